# shellcheck shell=bash disable=SC2154
# What Selvor's end-to-end scripts share, on Linux and under Wine: waiting for its windows and
# its end, and the cases that run alike on both. The sourcing script sets $selvor, $shots and $log
# and defines start_selvor and close_like_the_window_manager; testing/virtual_display.sh gives
# the rest.

shopt -s nullglob dotglob
# The save dialog's caption: "Save As" from Qt's dialog and Windows' own, "Save" from Wine's
# item dialog.
save_dialog='^Save( As)?$'
fail() { echo "  $*" >&2; exit 1; }
hex_of() { xxd -p "$1" 2>/dev/null | tr -d '\n'; }
files_here() { local names=(*); printf '%s|' "${names[@]}"; }

wait_only_window() {
  eventually only_window "$1" || fail "expected only a window named /$1/, visible: $(describe_windows)"
}
is_empty_window() {
  only_window '^Selvor$' && [[ $(window_size "$win") == 'WIDTH=469 HEIGHT=86 ' ]]
}
wait_empty_window() {
  eventually is_empty_window || fail "expected only the empty window, visible: $(describe_windows)"
}

has_ended() { ! kill -0 "$app" 2>/dev/null; }
wait_exit() {  # the program must end by itself, with status 0 and no window left
  eventually has_ended || fail "still running ${EVENTUALLY_SECONDS:-60} s after the last action"
  status=0
  wait "$app" || status=$?
  app=
  ((status == 0)) || fail "exit status $status"
  [[ -z $(visible_windows) ]] || fail "windows left: $(describe_windows)"
}

# A request that seals: the dialog proposes the dated name, Enter saves it, the program ends.
seal_case() {  # REQUEST_FILE(with \r\n escapes) PAYLOAD_HEX LETTER [SCREENSHOT_NAME]
  printf %b "$1" >GerarSelvor.txt
  local payload=${2,,} letter=$3 sealed
  sealed=$payload$(xxd -r -p <<<"$payload" | sha256sum | cut -c1-64)
  local before
  before=$(date +%s)
  start_selvor
  wait_only_window "$save_dialog"
  [[ $(hex_of Selvor.bin) == "$sealed" ]] || fail "Selvor.bin when the dialog shows: $(hex_of Selvor.bin)"
  screenshot "$shots/dialog-${4:-$letter}.png"
  press_enter "$win" || fail "cannot type into the dialog"
  wait_exit

  local seals=(DataHora\ ??-??-????\ ??h??_"$letter"_0000.bin)
  ((${#seals[@]} == 1)) || fail "expected one seal file named for $letter, folder: $(files_here)"
  local seal=${seals[0]} after minutes="" t
  after=$(date +%s)
  # The name carries the local time of the run, to the minute.
  for ((t = before / 60 * 60; t <= after; t += 60)); do minutes+="$(date -d "@$t" '+DataHora %d-%m-%Y %Hh%M')|"; done
  [[ "|$minutes" == *"|${seal%_"$letter"_0000.bin}|"* ]] || fail "\"$seal\" names no minute of the run ($minutes)"
  [[ $(hex_of "$seal") == "${sealed}0d0a" ]] || fail "seal file: $(hex_of "$seal")"
  [[ $(hex_of Selvor.bin) == "$sealed" ]] || fail "Selvor.bin: $(hex_of Selvor.bin)"
  [[ $(files_here) == "$seal|GerarSelvor.txt|Selvor.bin|" ]] || fail "stray files: $(files_here)"
}

# Escape in the dialog: Selvor.bin is written, no seal file, and the program ends.
cancel_case() {
  printf '02616263\r\n' >GerarSelvor.txt
  start_selvor
  wait_only_window "$save_dialog"
  type_into "$win" key Escape || fail "cannot type into the dialog"
  wait_exit
  [[ $(files_here) == "GerarSelvor.txt|Selvor.bin|" ]] || fail "files: $(files_here)"
}

# A payload that does not decode: nothing written, no dialog, the empty window until closed.
bad_request_case() {
  printf '01AB CD\r\n' >GerarSelvor.txt
  start_selvor
  wait_empty_window
  screenshot "$shots/empty-window.png"
  [[ $(files_here) == "GerarSelvor.txt|" ]] || fail "files written: $(files_here)"
  close_like_the_window_manager "$win"
  wait_exit
}
