#!/usr/bin/env bash
# Dravelin's run against its floor, on a private X server, on the same embedded database made
# anew and alike before every run (outside the timing):
#   A  Dravelin, from its start to the outcome box mapped, less the run's two fixed waits (the
#      timer's second and the pause before the box): 2000 ms;
#   B  isql-fb running the run's twelve statements (each model's delete and insert, then a commit)
#      on that database, embedded, from its start to its end; plus bench/bare_box_qt, a Qt
#      program that shows the outcome box and nothing else, from its start to the box mapped.
# B is what the run cannot do without: one program start, the Firebird client and its embedded
# engine, the statements and their commits, Qt and the box; it holds a second process start that
# A does not, and none of Dravelin's own work: its window, the log, the lock, the settings, the
# driver, the process scan, the check of each model. Runs A and B in turns, after one of each
# left out, and prints the medians, the ratio A/B and the load average before and after.
# Usage: dravelin_floor.sh [RUNS] (11 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs=${1:-11}
# shellcheck source=model_statements.sh
source bench/model_statements.sh
cmake -S . -B build -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build build -j2 --target Dravelin dbxfb bare_box_qt stopwatch >/dev/null

work=$(mktemp -d)
export X11_HELPER=/bin/false  # no window is closed through it here
# shellcheck source=../testing/virtual_display.sh
source "$repo/testing/virtual_display.sh"
at_exit 'rm -rf "$work"'
start_virtual_display "$work"
mkdir -m 700 "$work/app" "$work/runtime"
cp build/bin/Dravelin build/bin/libdbxfb.so build/bin/dbxdrivers.ini "$work/app/"
db=$work/quilvane.fdb
printf '[QuilvaneConnection]\nDriverName=Interbase\nDatabase=%s\nUser_Name=SYSDBA\n' "$db" \
  >"$work/app/dbxconnections.ini"
echo "CREATE DATABASE '$db'; CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER); COMMIT;" \
  >"$work/create.sql"
model_statements >"$work/twelve.sql"
export XDG_RUNTIME_DIR=$work/runtime XDG_SESSION_ID=bench XDG_STATE_HOME=$work/state
stopwatch=$repo/build/bench/stopwatch

fresh_database() { rm -f "$db" && isql-fb -q -user SYSDBA -i "$work/create.sql" </dev/null; }
dravelin() {
  fresh_database
  local shown
  shown=$(cd "$work/app" && "$stopwatch" window 'Dudev Quilvane' ./Dravelin 2>/dev/null)
  awk -v t="$shown" 'BEGIN {printf "%.1f\n", t - 2000}'
}
floor() {
  fresh_database
  local statements box
  statements=$("$stopwatch" exit isql-fb -q -user SYSDBA -i "$work/twelve.sql" "$db" </dev/null)
  box=$("$stopwatch" window 'Dudev Quilvane' "$repo/build/bench/bare_box_qt")
  echo "$statements $box"
}
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "load average before: $(load)"
dravelin >/dev/null  # the first start of each loads from disk what later starts find ready
floor >/dev/null
a=() b=() statements=() box=()
for ((i = 0; i < runs; i++)); do
  a+=("$(dravelin)")
  read -r s x < <(floor)
  statements+=("$s") box+=("$x") b+=("$(awk -v s="$s" -v x="$x" 'BEGIN {printf "%.1f", s + x}')")
done
ma=$(printf '%s\n' "${a[@]}" | median)
mb=$(printf '%s\n' "${b[@]}" | median)
echo "A  Dravelin to its box, less 2000 ms:  median $ma ms (${a[*]})"
echo "B  isql-fb + bare box:                 median $mb ms (${b[*]})"
echo "     isql-fb, the twelve statements:   median $(printf '%s\n' "${statements[@]}" | median) ms"
echo "     bare_box_qt to its box:           median $(printf '%s\n' "${box[@]}" | median) ms"
echo "ratio A/B: $(awk -v a="$ma" -v b="$mb" 'BEGIN {printf "%.2f", a / b}')"
echo "load average after: $(load)"
