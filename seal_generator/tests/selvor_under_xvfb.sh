#!/usr/bin/env bash
# Selvor end to end: the real program on a private X server, driven from the keyboard as a
# technician would, judged by the files it leaves, the windows it shows and its exit status.
# Usage: selvor_under_xvfb.sh SELVOR_BINARY SCREENSHOT_FOLDER
set -euo pipefail

selvor=$(realpath "$1")
shots=$(mkdir -p "$2" && realpath "$2")
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8  # X even inside a Wayland session; untranslated captions
unset WAYLAND_DISPLAY LANGUAGE

run=$(mktemp -d)
chmod 755 "$run"  # the unprivileged user of the last case reaches its folder through here
xvfb=
trap '[[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null; rm -rf "$run"' EXIT

# -displayfd picks a free display, so the test never meets a desktop or another test's server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
xvfb=$!
for ((i = 0; i < 100; i++)); do [[ -s $run/display ]] && break; sleep 0.1; done
[[ -s $run/display ]] || { cat "$run/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$run/display")
root_window=$(xwininfo -root -int | awk '/Window id:/ {print $4}')
mkdir -m 700 "$run/runtime"
export XDG_RUNTIME_DIR=$run/runtime  # Qt warns on stderr without one

# Without a window manager nothing offers a close button, and Qt's message box copies its text to
# the clipboard only on Windows. So this helper sends the close request a window manager would
# send, and draws the error box the user must see, for a pixel comparison with the one shown.
cat >"$run/xhelper.cpp" <<'EOF'
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return 2;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = std::strtoul(argv[2], nullptr, 0);
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
        XCloseDisplay(display);
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "errorbox") == 0) {  // CAPTION TEXT PNG
        QApplication app(argc, argv);
        QMessageBox box(QMessageBox::Critical, argv[2], argv[3], QMessageBox::Ok);
        box.show();
        QElapsedTimer shown;
        shown.start();
        while (!box.isActiveWindow() && shown.elapsed() < 5000) QApplication::processEvents();
        return box.grab().save(argv[4]) ? 0 : 1;
    }
    return 2;
}
EOF
# shellcheck disable=SC2046  # pkg-config's flags are meant to split
c++ -std=c++17 -fPIC -o "$run/xhelper" "$run/xhelper.cpp" $(pkg-config --cflags --libs Qt6Widgets x11) ||
  { echo "cannot build the X helper"; exit 1; }

fail() { echo "  $*" >&2; exit 1; }
hex_of() { xxd -p "$1" 2>/dev/null | tr -d '\n'; }
files_here() { ls -A | tr '\n' '|'; }

# A GUI reaches each state some time after the action; hangs are cut after 20 s.
eventually() { local i; for ((i = 0; i < 100; i++)); do "$@" && return 0; sleep 0.2; done; return 1; }

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$root_window" || true; }
describe_windows() {
  local id
  for id in $(visible_windows); do
    printf '"%s" %s  ' "$(xdotool getwindowname "$id")" \
      "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ')"
  done
}

# True when the program's only visible window has a name matching $1; its id goes to $win.
only_window() {
  local ids
  ids=$(visible_windows)
  [[ -n $ids && $ids != *$'\n'* && $(xdotool getwindowname "$ids") =~ $1 ]] && win=$ids
}
wait_only_window() {
  eventually only_window "$1" || fail "expected only a window named /$1/, visible: $(describe_windows)"
}
is_empty_window() {
  only_window '^Selvor$' &&
    [[ $(xdotool getwindowgeometry --shell "$win" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ') == \
      'WIDTH=469 HEIGHT=86 ' ]]
}
wait_empty_window() {
  eventually is_empty_window || fail "expected only the empty 469x86 window, visible: $(describe_windows)"
}

screenshot() {
  sleep 0.3  # the first paint follows the map
  import -window root "$shots/$1"
}

start_selvor() {  # [PREFIX...]: a command that runs the program as another user
  "$@" "$selvor" >"$log.stdout" 2>"$log.stderr" &
  app=$!
}
wait_exit() {  # the status goes to $status
  eventually eval '! kill -0 "$app" 2>/dev/null' || fail "still running 20 s after the last action"
  status=0
  wait "$app" || status=$?
  app=
  ((status == 0)) || fail "exit status $status"
  [[ -z $(visible_windows) ]] || fail "windows left: $(describe_windows)"
}
close_like_the_window_manager() { "$run/xhelper" close "$1"; }

# A request that seals: the dialog proposes the dated name, Enter saves it, the program ends.
seal_case() {  # REQUEST_FILE(printf format) PAYLOAD_HEX LETTER
  printf "$1" >GerarSelvor.txt
  local payload=${2,,} letter=$3 sealed
  sealed=$payload$(xxd -r -p <<<"$payload" | sha256sum | cut -c1-64)
  local before
  before=$(date +%s)
  start_selvor
  wait_only_window '^Save As$'
  [[ $(hex_of Selvor.bin) == "$sealed" ]] || fail "Selvor.bin when the dialog shows: $(hex_of Selvor.bin)"
  screenshot "dialog-$letter.png"
  xdotool windowfocus --sync "$win" key Return
  wait_exit

  shopt -s nullglob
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

# A payload that does not decode: nothing written, no dialog, the empty window until closed.
bad_request_case() {
  printf '01AB CD\r\n' >GerarSelvor.txt
  start_selvor
  wait_empty_window
  screenshot empty-window.png
  [[ $(files_here) == "GerarSelvor.txt|" ]] || fail "files written: $(files_here)"
  close_like_the_window_manager "$win"
  wait_exit
}

# The scratch file cannot be written: the error box says so, and after OK the empty window stays.
unwritable_folder_case() {
  printf '01616263\r\n' >GerarSelvor.txt
  chmod 644 GerarSelvor.txt
  local as=() own
  if ((EUID == 0)); then
    # Root writes through any mode, so the folder is root's and the program runs as nobody.
    chmod 755 .
    own=$(mktemp -d "$run/nobody.XXXX")
    chown 65534:65534 "$own"
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$own" XDG_RUNTIME_DIR="$own")
    install -m 755 "$selvor" "$own/Selvor"  # the build tree may lie where nobody cannot reach
    selvor=$own/Selvor
  else
    chmod 555 .
    own=$(mktemp -d "$run/user.XXXX")
  fi
  # Drawn by the same user as the program, so the same fonts and settings apply.
  "${as[@]}" "$run/xhelper" errorbox Selvor "File access denied." "$own/expected.png" ||
    fail "cannot draw the expected error box"

  start_selvor "${as[@]}"
  wait_only_window '^Selvor$'
  local box=$win
  same_as_expected() {
    import -window "$box" "$own/shown.png" 2>/dev/null && compare -metric AE "$own/shown.png" "$own/expected.png" null: 2>/dev/null
  }
  if ! eventually same_as_expected; then
    cp "$own/shown.png" "$shots/error-box-shown.png"
    cp "$own/expected.png" "$shots/error-box-expected.png"
    fail "the error box differs from a critical box \"Selvor\" / \"File access denied.\" / OK (both in $shots)"
  fi
  screenshot error-box.png
  xdotool windowfocus --sync "$box" key Return
  wait_empty_window
  [[ $(files_here) == "GerarSelvor.txt|" ]] || fail "files written: $(files_here)"
  close_like_the_window_manager "$win"
  wait_exit
}

passed=0 failed=()
run_case() {  # NAME FUNCTION ARGS...: each case in a subshell of its own, in a fresh folder
  local name=$1 rc=0
  shift
  echo "--- $name"
  set +e
  (
    set -e
    log=$run/log.$BASHPID app=""
    work=$(mktemp -d)
    trap '[[ -z $app ]] || kill "$app" 2>/dev/null; [[ ! -s $log.stderr ]] || sed "s/^/  stderr: /" "$log.stderr";
          chmod -R u+w "$work"; rm -rf "$work"' EXIT
    cd "$work"
    "$@"
  )
  rc=$?
  set -e
  if ((rc == 0)); then passed=$((passed + 1)); echo "ok"; else failed+=("$name"); echo "FAILED"; fi
}

run_case "01 request: saved as the proposed _E_ name" seal_case '01616263\r\n' 616263 E
run_case "02 as the last of two lines: _F_ name" seal_case '01DEAD\r\n02C0ffee00\r\n' C0ffee00 F
run_case "undecodable payload: empty window only" bad_request_case
run_case "scratch file not writable: error box, then empty window" unwritable_folder_case

echo "selvor_under_xvfb: $passed passed, ${#failed[@]} failed${failed:+ (${failed[*]})}; screenshots in $shots"
((${#failed[@]} == 0))
