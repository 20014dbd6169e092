# shellcheck shell=bash disable=SC2154
# Timing a program from its start to its save dialog on screen, for the save dialog benches.
# Source it after start_virtual_display; the sourcing script sets $timer to the built
# dialog_start_timer and $work to a folder of its own.

# The dialog's title: Qt's "Save As", the system's "Save As" or "Save".
dialog_titles='Save As|Save'

# Milliseconds from the program's start to its dialog's map; the dialog is then cancelled and the
# program waited for, so that runs never overlap.
time_to_dialog() {  # PROGRAM [ARGUMENT...]
  local out=$work/timer.out ms id pid
  rm -f "$out"
  "$timer" "$dialog_titles" "$@" >"$out" 2>/dev/null &
  pid=$!
  until [[ -s $out ]]; do
    kill -0 "$pid" 2>/dev/null || { echo "$* ended before its dialog showed" >&2; return 1; }
    sleep 0.02
  done
  read -r ms id <"$out"
  xdotool windowfocus --sync "$id" key Escape
  wait "$pid"
  echo "$ms"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# Times A and B in turns, RUNS times each after one unmeasured start of each, and prints both
# medians, every time and the ratio A / B, with the load average before and after.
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
}
