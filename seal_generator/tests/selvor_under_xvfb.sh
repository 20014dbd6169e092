#!/usr/bin/env bash
# Selvor end to end: the real program on a private X server, driven from the keyboard as a
# technician would, judged by the files it leaves, the windows it shows and its exit status.
# Usage: selvor_under_xvfb.sh SELVOR_BINARY X11_HELPER SCREENSHOT_FOLDER
set -euo pipefail

selvor=$(realpath "$1")
X11_HELPER=$(realpath "$2")
export X11_HELPER
shots=$(mkdir -p "$3" && realpath "$3")
# shellcheck source=../../testing/virtual_display.sh
source "$(dirname "$0")/../../testing/virtual_display.sh"
# shellcheck source=../../testing/cases.sh
source "$(dirname "$0")/../../testing/cases.sh"
export LC_ALL=C.UTF-8  # untranslated captions
unset LANGUAGE

run=$(mktemp -d)
chmod 755 "$run"  # the unprivileged user of the last case reaches its folder through here
at_exit 'rm -rf "$run"'
start_virtual_display "$run"
mkdir -m 700 "$run/runtime"
export XDG_RUNTIME_DIR=$run/runtime  # Qt warns on stderr without one

start_selvor() {  # [PREFIX...]: a command that runs the program as another user
  "$@" "$selvor" >"$log.stdout" 2>"$log.stderr" &
  app=$!
}

# shellcheck source=selvor_cases.sh
source "$(dirname "$0")/selvor_cases.sh"

# From here on Selvor runs as nobody where the script runs as root (root writes through any mode):
# $as is the command prefix, and the program and helper are copies nobody can reach.
run_as_nobody() {
  as=() helper=$X11_HELPER
  ((EUID == 0)) || return 0
  own=$(mktemp -d "$run/nobody.XXXX")
  chown 65534:65534 "$own"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$own" XDG_RUNTIME_DIR="$own")
  # The build tree may lie where nobody cannot reach.
  install -m 755 "$selvor" "$own/Selvor"
  install -m 755 "$X11_HELPER" "$own/x11_helper"
  selvor=$own/Selvor helper=$own/x11_helper
}
needs_root() { ((EUID == 0)) || { echo "  skipped: needs root to set up another user's files"; exit 0; }; }

# The scratch file cannot be written: the error box TEXT, and after OK the empty window stays.
expect_error_box() {  # TEXT
  [[ -n ${own:-} ]] || own=$(mktemp -d "$run/user.XXXX")
  # Drawn by the same user as the program, so the same fonts and settings apply.
  timeout "${EVENTUALLY_SECONDS:-60}" "${as[@]}" "$helper" box critical Selvor "$1" "$own/expected.png" ||
    fail "cannot draw the expected error box"

  start_selvor "${as[@]}"
  wait_only_window '^Selvor$'
  local box=$win
  if ! eventually looks_like "$box" "$own/expected.png" "$own/shown.png"; then
    cp "$own/shown.png" "$shots/error-box-shown.png" 2>/dev/null || true
    cp "$own/expected.png" "$shots/error-box-expected.png"
    fail "the error box is not a critical box \"Selvor\", \"$1\", OK (see $shots)"
  fi
  screenshot "$shots/error-box-${2:-$BASHPID}.png"
  press_enter "$box" || fail "cannot type into the error box"
  wait_empty_window
  close_like_the_window_manager "$win"
  wait_exit
}

unwritable_folder_case() {
  printf '01616263\r\n' >GerarSelvor.txt
  chmod 644 GerarSelvor.txt
  run_as_nobody
  if ((EUID == 0)); then chmod 755 .; else chmod 555 .; fi
  expect_error_box "File access denied." access-denied
  [[ $(files_here) == "GerarSelvor.txt|" ]] || fail "files written: $(files_here)"
}

# A Selvor.bin of the user's own that its mode protects is refused as a plain write refuses it.
read_only_scratch_case() {
  needs_root
  printf '01616263\r\n' >GerarSelvor.txt
  printf old >Selvor.bin
  chmod 755 . && chown 65534:65534 . Selvor.bin && chmod 444 Selvor.bin
  run_as_nobody
  expect_error_box "File access denied." read-only
  [[ $(cat Selvor.bin) == old && $(stat -c %a Selvor.bin) == 444 ]] || fail "Selvor.bin changed"
}

# A FIFO nobody reads must not hang the program.
fifo_scratch_case() {
  printf '01616263\r\n' >GerarSelvor.txt
  mkfifo Selvor.bin
  as=() helper=$X11_HELPER
  expect_error_box "No such device or address." fifo
}

# A link planted by another user in a folder of theirs, Selvor run by root: never written through.
planted_link_case() {
  needs_root
  printf '01616263\r\n' >GerarSelvor.txt
  local victim=$run/victim.$BASHPID
  printf 'root program' >"$victim" && chmod 4755 "$victim"
  chmod 755 . && chown 65534:65534 .
  setpriv --reuid=65534 --regid=65534 --clear-groups ln -s "$victim" Selvor.bin
  as=() helper=$X11_HELPER
  expect_error_box "Too many levels of symbolic links." planted-link
  [[ $(cat "$victim") == 'root program' && $(stat -c '%a %U' "$victim") == '4755 root' ]] ||
    fail "the link's destination changed: $(stat -c '%a %U' "$victim")"
  rm -f "$victim"
}

# The folder takes no new file from the user, but Selvor.bin is theirs: it is rewritten in place.
in_place_case() {
  needs_root
  printf '01616263\r\n' >GerarSelvor.txt
  printf old >Selvor.bin
  chmod 755 . && chown 65534:65534 Selvor.bin
  local inode
  inode=$(stat -c %i Selvor.bin)
  run_as_nobody
  start_selvor "${as[@]}"
  wait_only_window "$save_dialog"
  local sealed
  sealed=616263$(printf abc | sha256sum | cut -c1-64)
  [[ $(hex_of Selvor.bin) == "$sealed" ]] || fail "Selvor.bin when the dialog shows: $(hex_of Selvor.bin)"
  [[ $(stat -c %i Selvor.bin) == "$inode" ]] || fail "Selvor.bin was replaced, not rewritten"
  type_into "$win" key Escape || fail "cannot type into the dialog"
  wait_exit
}

# No display to show the window on: the reason on standard error, exit status 1, nothing written.
no_display_case() {
  printf '01616263\r\n' >GerarSelvor.txt
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$selvor" >"$log.stdout" 2>"$log.stderr" ||
    status=$?
  ((status == 1)) || fail "exit status $status"
  grep -q '^Selvor: cannot show its window: ' "$log.stderr" || fail "no reason on standard error"
  [[ $(files_here) == "GerarSelvor.txt|" ]] || fail "files written: $(files_here)"
}

# The two questions are answered on standard output, with no display needed and the request left
# unread.
question_case() {
  printf '01616263\r\n' >GerarSelvor.txt
  local answer
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$selvor" ignored --help 2>"$log.stderr") ||
    fail "--help failed"
  [[ $answer == "Uso: Selvor [--help | --version]"* ]] || fail "--help answered: $answer"
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$selvor" --version 2>>"$log.stderr") ||
    fail "--version failed"
  [[ $answer =~ ^Selvor\ [0-9]+\.[0-9]+\.[0-9]+\ \(Quilvane\ RW\ Tools\)$ ]] ||
    fail "--version answered: $answer"
  [[ $(files_here) == "GerarSelvor.txt|" ]] || fail "files written: $(files_here)"
}

begin_case() { log=$run/log.$BASHPID app=""; }
end_case() {  # whatever the case started ends; its stderr shows
  { kill "$app" && wait "$app"; } 2>/dev/null || true
  sed "s/^/  stderr: /" "$log.stderr" 2>/dev/null || true
  chmod -R u+w "$work"
  rm -rf "$work"
}

run_case "01 request: saved as the proposed _E_ name" seal_case '01616263\r\n' 616263 E
run_case "02 as the last of two lines: _F_ name" seal_case '01DEAD\r\n02C0ffee00\r\n' C0ffee00 F
run_case "undecodable payload: empty window only" bad_request_case
run_case "scratch file not writable: error box, then empty window" unwritable_folder_case
run_case "read-only Selvor.bin: error box, file unchanged" read_only_scratch_case
run_case "Selvor.bin a FIFO without a reader: error box, no hang" fifo_scratch_case
run_case "Selvor.bin a link planted by another user, run as root: error box" planted_link_case
run_case "folder not writable, Selvor.bin writable: rewritten in place" in_place_case
run_case "no display: the reason on standard error, exit status 1" no_display_case
run_case "--help and --version: answered, nothing read or written" question_case

report_cases selvor_under_xvfb "screenshots in $shots"
