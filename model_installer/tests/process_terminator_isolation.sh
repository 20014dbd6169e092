#!/usr/bin/env bash
# The world each test of Dravelin runs in (testing/own_process_world), tried with the terminator
# Dravelin calls at its start: a program in a world ends no Dravelin.tmp outside it, and, where
# root makes the world, a program root runs outside ends none in it. Each stand-in runs from a
# path of this test's own, and each terminator is given that whole path, so that a world that
# lets them meet ends nothing but this test's stand-in.
# Usage: process_terminator_isolation.sh TERMINATE_BY_NAME
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
terminate=$(realpath "$1")
world=(bash "$repo/testing/own_process_world")
# shellcheck source=../../testing/virtual_display.sh
source "$repo/testing/virtual_display.sh"
# shellcheck source=../../testing/cases.sh
source "$repo/testing/cases.sh"

fail() { echo "  $*" >&2; exit 1; }

if [[ $("${world[@]}" printenv OWN_PROCESS_WORLD 2>/dev/null) != 1 ]]; then
  echo "skipped: this system makes no worlds"
  exit 77
fi

start_stand_in() {  # FOLDER [WORLD...]: a harmless program named Dravelin.tmp, its path in $stand_in
  stand_in=$1/Dravelin.tmp
  mkdir "$1"
  cp /bin/sleep "$stand_in"
  # Its end by SIGKILL is the test's to tell, not a job notice's.
  "${@:2}" "$stand_in" infinity &
  started+=("$!")
  disown
  eventually running_from "$stand_in" >/dev/null || fail "$stand_in did not start"
}
running_from() {  # PATH: the process id of the program running from PATH, as this world sees it
  local found
  found=$(find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$1" -printf '%h\n' 2>/dev/null)
  [[ -n $found ]] && echo "${found#/proc/}"
}
ends_it() {  # [PREFIX...]: the terminator, run through PREFIX, ended the stand-in
  local status=0
  "$@" "$terminate" "$stand_in" || status=$?
  ((status == 0 || status == 1)) || fail "the terminator failed with status $status"
  ((status == 0))
}

# The stand-in outside runs as the world's own programs do, so that only the world's walls keep
# them apart: the world's uid, as its stand-in shows it outside, where root makes the world.
outside_case() {
  start_stand_in "$work/inside" "${world[@]}"
  local pid as_the_world=()
  pid=$(running_from "$stand_in")
  if [[ $(stat -c %u "/proc/$pid") != "$EUID" ]]; then
    as_the_world=(setpriv --reuid="$(stat -c %u "/proc/$pid")" --regid="$(stat -c %g "/proc/$pid")"
      --clear-groups)
    # The build tree may lie where that user cannot reach: the terminator goes with a copy.
    chmod 755 "$work"
    install -m 755 "$terminate" "$work/terminate_by_name"
    terminate=$work/terminate_by_name
  fi
  start_stand_in "$work/outside" "${as_the_world[@]}"
  ! ends_it "${world[@]}" || fail "the world's terminator ended the stand-in outside"
  running_from "$stand_in" >/dev/null || fail "the stand-in outside ended"
  # The same call, outside the world, ends it: the world kept them apart, not the name.
  ends_it "${as_the_world[@]}" || fail "the terminator outside the world did not end the stand-in"
}

inside_case() {
  if ((EUID != 0)); then
    echo "  skipped: only root gives a world a uid of its own; as any other user, a program of the"
    echo "  same user outside still ends the world's Dravelin.tmp"
    return 0
  fi
  start_stand_in "$work/inside" "${world[@]}"
  local pid
  pid=$(running_from "$stand_in")  # root sees it outside, at the path the terminator is given
  ! ends_it || fail "root's terminator outside ended the stand-in in the world"
  kill -0 "$pid" || fail "the stand-in in the world ended"
  # What kept them apart: outside, the world's programs run as another user.
  [[ $(stat -c %u "/proc/$pid") != 0 ]] || fail "the stand-in in the world runs as root"
}

begin_case() { started=(); }
end_case() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

run_case "a program in a world ends no Dravelin.tmp outside it" outside_case
run_case "a program of root's outside a world ends no Dravelin.tmp in it" inside_case

report_cases process_terminator_isolation
