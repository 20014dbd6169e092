#!/usr/bin/env bash
# Dravelin.exe under Wine against the Linux Dravelin on the same embedded database: from process
# start to the outcome box on screen, less the run's two fixed waits (the timer's second and the
# pause before the box). Under Wine once with the prefix's server already up, once with Wine
# starting from nothing. Needs both builds (scripts/build, scripts/build-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=../testing/virtual_display.sh
source testing/virtual_display.sh
runs=${RUNS:-10}
work=$(mktemp -d)
at_exit 'rm -rf "$work"'
start_virtual_display "$work"
at_exit 'WINEPREFIX=$work/prefix TMPDIR=$work/prefix/tmp wineserver -k 2>/dev/null || true'

mkdir "$work/linux" "$work/windows"
cp build/bin/Dravelin build/bin/libdbxfb.so build/bin/dbxdrivers.ini "$work/linux/"
cp build-windows/bin/Dravelin.exe build-windows/bin/dbxfb.dll build-windows/bin/dbxdrivers.ini \
  "$work/windows/"
db=$work/quilvane.fdb
echo "CREATE DATABASE '$db'; CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER); COMMIT;" |
  isql-fb -q -user SYSDBA
for folder in linux windows; do
  printf '[QuilvaneConnection]\nDriverName=Interbase\nDatabase=%s\nUser_Name=SYSDBA\n' "$db" \
    >"$work/$folder/dbxconnections.ini"
done
bash scripts/wine-prefix "$work/prefix"
export WINEPREFIX=$work/prefix WINEDLLPATH=$work/prefix/fbclient-bridge WINEDEBUG=-all
export TMPDIR=$work/prefix/tmp
export XDG_RUNTIME_DIR=$work XDG_SESSION_ID=bench XDG_STATE_HOME=$work

# Milliseconds from the start of COMMAND until the box is on screen, less the fixed 2000 ms; the
# box is then answered and the program waited for.
time_to_box() {  # FOLDER COMMAND...
  local folder=$1 start box
  shift
  start=$(date +%s%N)
  (cd "$folder" && exec "$@" >/dev/null 2>&1) &
  until box=$(xdotool search --onlyvisible --name '^Dudev Quilvane$' 2>/dev/null); do :; done
  echo $((($(date +%s%N) - start) / 1000000 - 2000))
  xdotool windowfocus --sync "$box" key Return
  wait
}

mean() { awk '{t += $1; if (NR == 1 || $1 < m) m = $1} END {printf "mean %.0f ms, best %d ms\n", t / NR, m}'; }

echo "Linux Dravelin ($runs runs):"
for ((i = 0; i < runs; i++)); do time_to_box "$work/linux" ./Dravelin; done | mean
echo "Dravelin.exe under Wine, the prefix's server up ($runs runs):"
wineserver -p
for ((i = 0; i < runs; i++)); do time_to_box "$work/windows" wine Dravelin.exe; done | mean
wineserver -k
echo "Dravelin.exe under Wine, Wine started from nothing ($runs runs):"
for ((i = 0; i < runs; i++)); do
  time_to_box "$work/windows" wine Dravelin.exe
  wineserver -w
done | mean
