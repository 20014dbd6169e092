#!/usr/bin/env bash
# Time from start to the save dialog on screen, on a private X server: Selvor (reading a request,
# sealing it, writing Selvor.bin, then the dialog) against bare_save_dialog_qt (the same dialog
# and nothing else), in turns, then against bare_seal_dialog_qt (the same dialog after the digest
# and the durable write Selvor cannot do without: loading OpenSSL and the two fsyncs are most of
# what Selvor adds to the bare dialog on Linux). Prints each program's median and the ratio.
# Usage: save_dialog_start_linux.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs=${1:-15}
cmake -S . -B build -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build build --target Selvor bare_save_dialog_qt bare_seal_dialog_qt stopwatch >/dev/null

# shellcheck source=dialog_start_timing.sh
source "$repo/bench/dialog_start_timing.sh"
start_bench "$repo"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

compare_starts "$runs" "Selvor" "bare_save_dialog_qt" \
  -- "$repo/build/bin/Selvor" -- "$repo/build/bench/bare_save_dialog_qt"
echo
compare_starts "$runs" "Selvor" "bare_seal_dialog_qt" \
  -- "$repo/build/bin/Selvor" -- "$repo/build/bench/bare_seal_dialog_qt"
