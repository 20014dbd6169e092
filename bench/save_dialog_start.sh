#!/usr/bin/env bash
# Time from start to the save dialog on screen, under Wine on a private X server: Selvor.exe
# (reading a request, sealing it, writing Selvor.bin, then the dialog) against bare_save_dialog.exe
# (the same dialog and nothing else), in turns, in one Wine prefix kept warm between runs. Both are
# timed stripped, as the packages ship them: the build's debugging sections are part of the image
# Wine loads, which would time 3.5 MB of Selvor.exe's symbols rather than the program.
# Prints each program's median and the ratio. Usage: save_dialog_start.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs=${1:-15}
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build build-windows --target Selvor bare_save_dialog >/dev/null
# The clock is a Linux program, the same one that times the Linux programs.
cmake -S . -B build -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build build --target stopwatch >/dev/null

# shellcheck source=dialog_start_timing.sh
source "$repo/bench/dialog_start_timing.sh"
start_bench "$repo"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" TMPDIR=$work/prefix/tmp
at_exit 'wineserver -k 2>/dev/null || true'
bash "$repo/scripts/wine-prefix" "$WINEPREFIX"
# The new prefix on the disk before anything is timed: its files would otherwise be written out,
# about half a minute on, inside whichever save of Selvor's flushes then, as on a desktop where
# Wine has long been set up they would not.
sync
# The server stays up between runs, as it would on a desktop where Wine is already running.
wineserver -p600 </dev/null >/dev/null 2>&1

for program in bin/Selvor.exe bench/bare_save_dialog.exe; do
  x86_64-w64-mingw32-strip --strip-all -o "$work/${program#*/}" "$repo/build-windows/$program"
done
compare_starts "$runs" "Selvor.exe" "bare_save_dialog.exe" \
  -- wine "$work/Selvor.exe" -- wine "$work/bare_save_dialog.exe"
