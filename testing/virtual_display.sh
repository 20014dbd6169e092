# shellcheck shell=bash disable=SC2034
# Shell functions for driving a program on a private X server like a user would. Source it, then
# call start_virtual_display FOLDER; the server ends with the shell that started it.
# Needs: Xvfb, xdotool, xwininfo, ImageMagick's import and compare, and X11_HELPER set to the
# built x11_helper.

# shellcheck source=exit_actions.sh
source "$(dirname "${BASH_SOURCE[0]}")/exit_actions.sh"

# -displayfd picks a free display, so a run never meets a desktop or another run's server;
# -noreset, because a server resetting after its last client left refuses the next one.
start_virtual_display() {  # FOLDER: where the server's notes go
  local folder=$1 i
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  xvfb_pid=$!
  at_exit 'kill "$xvfb_pid" 2>/dev/null || true'
  eventually test -s "$folder/display" || { cat "$folder/xvfb.log"; echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=:$(cat "$folder/display")
  export DISPLAY QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  root_window=$(xwininfo -root -int | awk '/Window id:/ {print $4}')
}

# A program reaches each state some time after the action, later on a busy machine: a state is
# looked for every 0.2 s, and given up only after EVENTUALLY_SECONDS (60 unless set), which ends
# hangs and is no measure of speed.
eventually() {
  local i
  for ((i = 0; i < ${EVENTUALLY_SECONDS:-60} * 5; i++)); do "$@" && return 0; sleep 0.2; done
  return 1
}

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$root_window" || true; }

window_size() { xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }

describe_windows() {
  local id
  for id in $(visible_windows); do printf '"%s" %s  ' "$(xdotool getwindowname "$id")" "$(window_size "$id")"; done
}

# True when the only visible window has a name matching $1; its id goes to $win.
only_window() {
  local ids
  ids=$(visible_windows)
  [[ -n $ids && $ids != *$'\n'* && $(xdotool getwindowname "$ids") =~ $1 ]] && win=$ids
}

# A program may show several windows at once (a box over its window, or several copies). True
# when exactly one visible window has a name matching $1; its id goes to $win.
window_named() {
  local id found=()
  for id in $(visible_windows); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) =~ $1 ]] && found+=("$id")
  done
  ((${#found[@]} == 1)) && win=${found[0]}
}

screenshot() {  # FILE
  sleep 0.3  # the first paint follows the map
  import -window root "$1"
}

# True when the window shows exactly the picture; the window's own grab goes to $3.
looks_like() { import -window "$1" "$3" 2>/dev/null && compare -metric AE "$3" "$2" null: 2>/dev/null; }

close_like_the_window_manager() { "$X11_HELPER" close "$1"; }

# Keys typed into a window once it has the focus: XDOTOOL_COMMANDS such as key Return, type text.
type_into() {  # WINDOW XDOTOOL_COMMANDS...
  timeout "${EVENTUALLY_SECONDS:-60}" xdotool windowfocus --sync "$1" "${@:2}"
}

press_enter() { type_into "$1" key Return; }
