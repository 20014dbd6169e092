#!/usr/bin/env bash
# The registration run against isql-fb running the same twelve statements on the same embedded
# database: both from process start to the end of the work.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=model_statements.sh
source bench/model_statements.sh
cmake -S . -B build -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build build --target registration_bench dbxfb >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/bin/libdbxfb.so build/bin/dbxdrivers.ini "$work/"
db=$work/quilvane.fdb
printf '[QuilvaneConnection]\nDriverName=Interbase\nDatabase=%s\nUser_Name=SYSDBA\n' "$db" >"$work/dbxconnections.ini"
echo "CREATE DATABASE '$db'; CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER); COMMIT;" >"$work/create.sql"
isql-fb -q -user SYSDBA -i "$work/create.sql"
model_statements >"$work/twelve.sql"
runs=${RUNS:-20}
echo "registration run ($runs runs):"
for ((i = 0; i < runs; i++)); do build/bench/registration_bench "$work"; done | awk '{t += $8} END {printf "  mean total %.1f ms\n", t / NR}'
echo "isql-fb, same statements ($runs runs):"
start=$(date +%s%N)
for ((i = 0; i < runs; i++)); do isql-fb -q -user SYSDBA -i "$work/twelve.sql" "$db"; done
echo "  mean total $(( ($(date +%s%N) - start) / runs / 1000000 )) ms"
