# shellcheck shell=bash
# Timing a program from its start to its save dialog on screen, for the save dialog benches.
# Source it, then call start_bench.

# shellcheck source=../testing/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../testing/virtual_display.sh"

# A private X server, the watch ($timer), and a folder of its own ($work) whose run/ folder, now
# the current one, holds a request of 5,001 bytes. All of it goes when the script ends.
start_bench() {  # REPO: the repository, whose build/ holds the watch
  work=$(mktemp -d)
  at_exit 'rm -rf "$work"'
  export X11_HELPER=/bin/false  # no window is closed here
  start_virtual_display "$work"
  timer=$1/build/bench/stopwatch
  mkdir "$work/run"
  cd "$work/run" || return
  printf '01%s\r\n' "$(head -c 5001 /dev/urandom | xxd -p | tr -d '\n')" >GerarSelvor.txt
}

# The dialog's title: Qt's "Save As", the system's "Save As" or "Save".
dialog_titles='Save As|Save'

# Milliseconds from the program's start to its dialog's map; the dialog is then cancelled (asked to
# close) and the program waited for, so that runs never overlap.
time_to_dialog() {  # PROGRAM [ARGUMENT...]
  "$timer" window "$dialog_titles" "$@" 2>/dev/null
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# Times A and B in turns, RUNS times each after one unmeasured start of each, and prints both
# medians, every time and the ratio A / B, with the load average before and after. On a virtual
# machine a run's time also drifts with its host's load, by more than the gap measured: the median
# of the ratios of each A to the B timed beside it, which drift moves far less, is printed too.
compare_starts() {  # RUNS NAME_A NAME_B -- COMMAND_A... -- COMMAND_B...
  local runs=$1 name_a=$2 name_b=$3 a=() b=() a_times=() b_times=() i load_before ma mb
  shift 4
  while [[ $1 != -- ]]; do a+=("$1"); shift; done
  shift
  b=("$@")
  time_to_dialog "${a[@]}" >/dev/null  # the first start of each loads what later ones find ready
  time_to_dialog "${b[@]}" >/dev/null
  load_before=$(load_average)
  for ((i = 0; i < runs; i++)); do
    a_times+=("$(time_to_dialog "${a[@]}")")
    b_times+=("$(time_to_dialog "${b[@]}")")
  done
  ma=$(printf '%s\n' "${a_times[@]}" | median)
  mb=$(printf '%s\n' "${b_times[@]}" | median)
  printf '%-22s median %7.1f ms (%s)\n' "$name_a" "$ma" "${a_times[*]}"
  printf '%-22s median %7.1f ms (%s)\n' "$name_b" "$mb" "${b_times[*]}"
  echo "ratio: $(awk -v a="$ma" -v b="$mb" 'BEGIN {printf "%.3f", a / b}')" \
    "(load average $load_before before, $(load_average) after; $runs runs each)"
  echo "median of the paired ratios: $(for ((i = 0; i < runs; i++)); do
    awk -v a="${a_times[i]}" -v b="${b_times[i]}" 'BEGIN {printf "%.3f\n", a / b}'
  done | median)"
}
