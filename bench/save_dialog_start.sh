#!/usr/bin/env bash
# Time from start to the save dialog on screen, under Wine on a private X server: Selvor.exe
# (reading a request, sealing it, writing Selvor.bin, then the dialog) against bare_save_dialog.exe
# (the same dialog and nothing else), in turns, in one Wine prefix kept warm between runs.
# Prints each program's median and the ratio. Usage: save_dialog_start.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs=${1:-15}
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build build-windows --target Selvor bare_save_dialog >/dev/null

work=$(mktemp -d)
export X11_HELPER=/bin/false  # no window is closed here
# shellcheck source=../testing/virtual_display.sh
source "$repo/testing/virtual_display.sh"
at_exit 'rm -rf "$work"'
start_virtual_display "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" TMPDIR=$work/prefix/tmp
at_exit 'wineserver -k 2>/dev/null || true'
bash scripts/wine-prefix "$WINEPREFIX"
# The server stays up between runs, as it would on a desktop where Wine is already running.
wineserver -p600 </dev/null >/dev/null 2>&1
mkdir "$work/run" && cd "$work/run"
printf '01%s\r\n' "$(head -c 5001 /dev/urandom | xxd -p | tr -d '\n')" >GerarSelvor.txt

dialog_shown() { [[ -n $(xdotool search --onlyvisible --name '^Save( As)?$' 2>/dev/null) ]]; }
# Milliseconds from start to the dialog on screen; the dialog is then cancelled.
time_to_dialog() {  # PROGRAM
  local start end id
  start=$(date +%s%N)
  wine "$1" >/dev/null 2>&1 &
  local pid=$!
  until dialog_shown; do sleep 0.005; done
  end=$(date +%s%N)
  id=$(xdotool search --onlyvisible --name '^Save( As)?$' | head -1)
  xdotool windowfocus --sync "$id" key Escape
  wait "$pid"
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

selvor=$repo/build-windows/bin/Selvor.exe
bare=$repo/build-windows/bench/bare_save_dialog.exe
time_to_dialog "$selvor" >/dev/null  # the first start of each loads what later starts find ready
time_to_dialog "$bare" >/dev/null
selvor_times=() bare_times=()
for ((i = 0; i < runs; i++)); do
  selvor_times+=("$(time_to_dialog "$selvor")")
  bare_times+=("$(time_to_dialog "$bare")")
done
s=$(printf '%s\n' "${selvor_times[@]}" | median)
b=$(printf '%s\n' "${bare_times[@]}" | median)
echo "Selvor.exe to the dialog:        median $s ms (${selvor_times[*]})"
echo "bare_save_dialog.exe to dialog:  median $b ms (${bare_times[*]})"
echo "ratio: $(awk -v s="$s" -v b="$b" 'BEGIN {printf "%.2f", s / b}')"
