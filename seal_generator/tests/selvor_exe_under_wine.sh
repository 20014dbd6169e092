#!/usr/bin/env bash
# Selvor.exe end to end: the real Windows program under Wine on a private X server, driven from
# the keyboard as a technician would, judged by the files it leaves, the windows it shows and its
# exit status. Each case runs in a Wine prefix of its own, ended with the case.
# Usage: selvor_exe_under_wine.sh SELVOR_EXE WINDOW_PROBE_EXE SCREENSHOT_FOLDER PLANTED_LIBRARY
#        WINDOW_TAKEN_EXE
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
selvor=$(realpath "$1")
window_probe=$(realpath "$2")
shots=$(mkdir -p "$3" && realpath "$3")
planted_library=$(realpath "$4")
window_taken=$(realpath "$5")
# shellcheck source=../../testing/virtual_display.sh
source "$(dirname "$0")/../../testing/virtual_display.sh"
# shellcheck source=../../testing/cases.sh
source "$(dirname "$0")/../../testing/cases.sh"
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset LANGUAGE

run=$(mktemp -d)
at_exit 'rm -rf "$run"'
start_virtual_display "$run"

start_selvor() {
  wine "$selvor" >"$log.stdout" 2>"$log.stderr" &
  app=$!
}
# The system's close shortcut: no window manager runs to offer a close box.
close_like_the_window_manager() { type_into "$1" key alt+F4; }

# shellcheck source=selvor_cases.sh
source "$(dirname "$0")/selvor_cases.sh"

# The text of the message box captioned Selvor, as the program shows it.
box_text() { wine "$window_probe" text Selvor; }
# Wine draws the frames itself (see begin_case), so X sees whole windows: the client area is
# Windows' to tell.
is_empty_window() {
  only_window '^Selvor$' && [[ $(wine "$window_probe" client TFrmPrincipal) == "$client" ]]
}

# An error box with TEXT, where "…" stands for the system's own words, and after OK the empty
# window until it is closed.
expect_error_box() {  # TEXT NAME
  wait_only_window '^Selvor$'
  local box=$win shown
  eventually box_text >/dev/null || fail "no message box captioned Selvor"
  shown=$(box_text)
  if [[ $1 == *…* ]]; then
    [[ $shown == "${1%%…*}"?*"${1#*…}" ]] || fail "error box says \"$shown\", expected \"$1\""
  else
    [[ $shown == "$1" ]] || fail "error box says \"$shown\", expected \"$1\""
  fi
  screenshot "$shots/error-box-$2.png"
  press_enter "$box" || fail "cannot type into the error box"
  wait_empty_window
  screenshot "$shots/empty-window-after-$2.png"
  close_like_the_window_manager "$win"
  wait_exit
}

# A typed name gets no extension, and an existing file of that name is replaced without a question.
typed_name_case() {
  printf '01616263\r\n' >GerarSelvor.txt
  printf old >teste
  start_selvor
  wait_only_window "$save_dialog"
  type_into "$win" key ctrl+a type --delay 20 teste ||
    fail "cannot type into the dialog"
  press_enter "$win" || fail "cannot type into the dialog"
  wait_exit
  local sealed
  sealed=616263$(printf abc | sha256sum | cut -c1-64)
  [[ $(hex_of teste) == "${sealed}0d0a" ]] || fail "teste: $(hex_of teste)"
  [[ $(files_here) == "GerarSelvor.txt|Selvor.bin|teste|" ]] || fail "files: $(files_here)"
}

# A read-only Selvor.bin is refused as Windows refuses writing it, and stays as it was.
read_only_scratch_case() {
  printf '01616263\r\n' >GerarSelvor.txt
  printf old >Selvor.bin
  chmod 444 Selvor.bin
  start_selvor
  expect_error_box "File access denied." read-only-scratch
  [[ $(cat Selvor.bin) == old ]] || fail "Selvor.bin changed"
}

# A read-only seal file chosen in the dialog: the create message names it, and it stays as it was.
read_only_seal_case() {
  printf '01616263\r\n' >GerarSelvor.txt
  printf old >locked.BIN
  chmod 444 locked.BIN
  start_selvor
  wait_only_window "$save_dialog"
  type_into "$win" key ctrl+a type --delay 20 locked.BIN ||
    fail "cannot type into the dialog"
  press_enter "$win" || fail "cannot type into the dialog"
  local folder=Z:${PWD//\//\\}
  expect_error_box "Cannot create file \"$folder\\locked.BIN\". …." read-only-seal
  [[ $(cat locked.BIN) == old ]] || fail "locked.BIN changed"
}

# On a display of 192 DPI the window is twice its size in pixels, and the error box grows with it.
high_dpi_case() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
    fail "cannot set the prefix's DPI"
  client=938x172
  printf '01616263\r\n' >GerarSelvor.txt
  printf old >Selvor.bin
  chmod 444 Selvor.bin
  start_selvor
  expect_error_box "File access denied." high-dpi
}

# True when the dialog's middle is the desktop's work area's, where Selvor's window stands when
# shown; Wine draws the frames itself (see begin_case), so X's rectangles are Windows' own.
is_centred_on_desktop() {  # DIALOG
  local x y w h X Y WIDTH HEIGHT
  read -r x y w h <<<"$(wine "$window_probe" workarea)" && [[ -n $h ]] || return 1
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  local dx=$((2 * X + WIDTH - 2 * x - w)) dy=$((2 * Y + HEIGHT - 2 * y - h))
  ((dx * dx <= 4 && dy * dy <= 4))
}

# The dialog opens in the middle of the desktop, with no window of Selvor's made behind it, and
# in the request's folder on every run, even after the last save went elsewhere.
dialog_place_and_folder_case() {
  mkdir elsewhere
  printf '01616263\r\n' >GerarSelvor.txt
  start_selvor
  wait_only_window "$save_dialog"
  is_centred_on_desktop "$win" ||
    fail "dialog at $(xdotool getwindowgeometry --shell "$win" | tr '\n' ' '), work area $(wine "$window_probe" workarea)"
  ! wine "$window_probe" frame TFrmPrincipal >/dev/null || fail "Selvor's window made behind the dialog"
  screenshot "$shots/dialog-centred.png"
  type_into "$win" key ctrl+a type --delay 20 "Z:${PWD//\//\\}\\elsewhere\\first.BIN" ||
    fail "cannot type into the dialog"
  press_enter "$win" || fail "cannot type into the dialog"
  wait_exit
  [[ -f elsewhere/first.BIN ]] || fail "not saved elsewhere: $(files_here) / $(cd elsewhere && files_here)"

  start_selvor
  wait_only_window "$save_dialog"
  press_enter "$win" || fail "cannot type into the dialog"
  wait_exit
  local seals=(DataHora\ *_E_0000.bin)
  ((${#seals[@]} == 1)) || fail "second run saved elsewhere: $(files_here) / $(cd elsewhere && files_here)"
}

# A system without the item dialog (its class unregistered): the old dialog does the same job.
old_dialog_case() {
  wine reg delete 'HKCR\CLSID\{C0B4E2F3-BA21-4773-8DBA-335EC946EB8B}' /f >/dev/null 2>&1 ||
    fail "cannot unregister the item dialog"
  seal_case '01616263\r\n' 616263 E old-dialog
}

# Selvor.exe as PROGRAM, started with ARGS beside REQUEST, shows only a box captioned Selvor
# whose text matches PATTERN, and once it is answered ends with STATUS, nothing written.
box_only_case() {  # PROGRAM REQUEST PATTERN STATUS SHOT [ARGS...]
  printf '%b' "$2" >GerarSelvor.txt
  set -- "$1" "${@:3}"
  cp "$1" Selvor.exe
  wine ./Selvor.exe "${@:5}" >"$log.stdout" 2>"$log.stderr" &
  app=$!
  wait_only_window '^Selvor$'
  local box=$win shown
  eventually box_text >/dev/null || fail "no message box captioned Selvor"
  shown=$(box_text)
  [[ $shown =~ $2 ]] || fail "the box says \"$shown\""
  screenshot "$shots/$4.png"
  press_enter "$box" || fail "cannot type into the box"
  eventually has_ended || fail "still running after the box"
  local status=0
  wait "$app" || status=$?
  app=
  ((status == $3)) || fail "exit status $status"
  [[ $(files_here) == "GerarSelvor.txt|Selvor.exe|" ]] || fail "files: $(files_here)"
}

# Selvor's window cannot be made when the run needs it, after an undecodable payload (the program
# running Selvor's run took its window class first): the reason in the error box, then status 1.
no_window_case() {
  box_only_case "$window_taken" '01AB CD\r\n' '^Class already exists\.$' 1 error-box-no-window
}

# --version is answered in a box, and nothing else is done.
question_case() {
  box_only_case "$selvor" '01616263\r\n' '^Selvor [0-9]+\.[0-9]+\.[0-9]+ \(Quilvane RW Tools\)$' 0 \
    version-box ignored --version
}

# A folder named in other scripts: the request is found and the seal saved beside it.
non_ascii_folder_case() {
  mkdir "Relógios ÁREA 2" && cd "Relógios ÁREA 2"
  seal_case '01616263\r\n' 616263 E
}

# A hidden Selvor.bin stays hidden: the save keeps what the technician set on the file.
hidden_scratch_case() {
  printf old >Selvor.bin
  wine cmd /c attrib +h Selvor.bin || fail "cannot hide Selvor.bin"
  seal_case '01616263\r\n' 616263 E
  local shown
  shown=$(wine cmd /c attrib Selvor.bin)
  [[ ${shown:0:11} == *H* ]] || fail "Selvor.bin is no longer hidden: $shown"
}

# A bcrypt.dll beside Selvor.exe (in Downloads, on a USB stick) never runs, even where Windows
# would prefer it to its own: the request is sealed with the system's.
planted_library_case() {
  local beside=$run/program.$BASHPID
  mkdir "$beside"
  cp "$selvor" "$beside/Selvor.exe"
  cp "$planted_library" "$beside/bcrypt.dll"
  local selvor=$beside/Selvor.exe
  WINEDLLOVERRIDES+=";bcrypt=n,b" seal_case '01616263\r\n' 616263 E
  [[ ! -e planted-library-ran && ! -e $beside/planted-library-ran ]] || fail "the planted bcrypt.dll ran"
}

begin_case() {
  log=$run/log.$BASHPID app="" client=469x86
  export WINEPREFIX=$run/prefix.$BASHPID TMPDIR=$run/prefix.$BASHPID/tmp
  bash "$repo/scripts/wine-prefix" --no-window-manager "$WINEPREFIX" || fail "cannot make a Wine prefix"
}
end_case() {  # whatever the case started ends, with its prefix; its stderr shows
  { kill "$app" && wait "$app"; } 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  grep -v '^wine: Read access denied for device' "$log.stderr" 2>/dev/null | sed "s/^/  stderr: /" || true
  chmod -R u+w "$work" "$WINEPREFIX"
  rm -rf "$work" "$WINEPREFIX"
}

run_case "01 request: saved as the proposed _E_ name" seal_case '01616263\r\n' 616263 E
run_case "02 as the last of two lines: _F_ name" seal_case '01DEAD\r\n02C0ffee00\r\n' C0ffee00 F
run_case "folder named in other scripts: saved beside the request" non_ascii_folder_case
run_case "typed name over an existing file: replaced, no extension added" typed_name_case
run_case "hidden Selvor.bin: replaced, still hidden" hidden_scratch_case
run_case "bcrypt.dll planted beside Selvor.exe: never loaded" planted_library_case
run_case "cancel: nothing but Selvor.bin" cancel_case
run_case "without the item dialog: the old one, saved as proposed" old_dialog_case
run_case "dialog centred, no window behind it, in the request's folder after a save elsewhere" dialog_place_and_folder_case
run_case "undecodable payload: empty window only" bad_request_case
run_case "window cannot be made after a stop: error box, status 1, nothing written" no_window_case
run_case "--version: answered in a box, nothing read or written" question_case
run_case "read-only Selvor.bin: error box, file unchanged" read_only_scratch_case
run_case "read-only seal file chosen: error box, file unchanged" read_only_seal_case
run_case "192 DPI: the window twice its size, the error box too" high_dpi_case

report_cases selvor_exe_under_wine "screenshots in $shots"
