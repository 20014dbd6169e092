#!/usr/bin/env bash
# Dravelin end to end: the real program, installed in a folder of its own beside an embedded
# Firebird database, on a private X server, answered from the keyboard as a technician would;
# judged by its boxes, its exit status, the rows it leaves, the processes it ends and its log.
# Usage: dravelin_under_xvfb.sh DRAVELIN_BINARY X11_HELPER SCREENSHOT_FOLDER
set -euo pipefail

built=$(dirname "$(realpath "$1")")  # the driver and dbxdrivers.ini are built beside the program
X11_HELPER=$(realpath "$2")
export X11_HELPER
shots=$(mkdir -p "$3" && realpath "$3")
# shellcheck source=../../testing/virtual_display.sh
source "$(dirname "$0")/../../testing/virtual_display.sh"
# shellcheck source=../../testing/cases.sh
source "$(dirname "$0")/../../testing/cases.sh"
# shellcheck source=installation_database.sh
source "$(dirname "$0")/installation_database.sh"
export LC_ALL=C.UTF-8  # untranslated buttons, as the reference boxes have them
unset LANGUAGE

run=$(mktemp -d)
at_exit 'rm -rf "$run"'
start_virtual_display "$run"
mkdir -m 700 "$run/runtime"
export XDG_RUNTIME_DIR=$run/runtime  # for x11_helper; each copy of the program gets its own

# --- the platform's part of dravelin_cases.sh

driver_library=libdbxfb.so
native_path() { echo "$1"; }

# The layout an installation has: the program finds its settings and driver beside itself.
install_copy() {  # FOLDER
  mkdir -p "$1"
  cp "$built/Dravelin" "$built/libdbxfb.so" "$built/dbxdrivers.ini" "$1/"
}

# The lock that keeps a second copy out is per login session, in the user's runtime folder: each
# copy has a session and a runtime folder of its own, but those given a SESSION share a runtime
# folder, where only the session tells them apart. Its log goes to the case's own state folder.
start_dravelin() {  # FOLDER [SESSION]; the process id goes to $app
  local runtime=$work/runtime.sessions session=${2:-}
  if [[ -n $session ]]; then
    [[ -d $runtime ]] || mkdir -m 700 "$runtime"
  else
    runtime=$(mktemp -d "$work/runtime.XXXX")
    session=${runtime##*.}
  fi
  # A script's background command ignores SIGINT; a program started from a desktop does not.
  XDG_RUNTIME_DIR=$runtime XDG_SESSION_ID=$session XDG_STATE_HOME=$work/state \
    env --default-signal=INT "$1/Dravelin" >>"$1.stdout" 2>>"$1.stderr" &
  app=$!
  started+=("$app")
}

has_ended() { ! kill -0 "$1" 2>/dev/null; }
wait_exit() {  # PID STATUS: the copy must end by itself, with STATUS
  local status=0
  eventually has_ended "$1" ||
    fail "still running ${EVENTUALLY_SECONDS:-60} s after the last action, visible: $(describe_windows)"
  wait "$1" || status=$?
  ((status == $2)) || fail "exit status $status, expected $2"
}
stop_dravelin() { kill "$1" 2>/dev/null || true; }

# A harmless stand-in for the previous version's left-over copy. A shell of its own waits for it,
# so that its end by a signal comes back as a status file rather than as a job notice in this
# script's output.
start_leftover() {  # FOLDER; the stand-in's files are named $leftover.*
  leftover=$1.leftover
  cp /bin/sleep "$1/Dravelin.tmp"
  (
    "$1/Dravelin.tmp" 60 &
    echo $! >"$leftover.pid"
    status=0
    wait $! || status=$?
    echo "$status" >"$leftover.status"
  ) 2>/dev/null &
  eventually test -s "$leftover.pid" || fail "Dravelin.tmp did not start"
  started+=("$(cat "$leftover.pid")")
}
leftover_runs() { [[ ! -e $leftover.status ]]; }
leftover_ended() {
  eventually test -s "$leftover.status" || fail "Dravelin.tmp still runs"
  local status
  status=$(cat "$leftover.status")
  ((status == 128 + 9)) || fail "Dravelin.tmp ended with status $status, not by SIGKILL"
}

client_size() {  # CAPTION
  window_named "^$1\$" || return 0
  xdotool getwindowgeometry --shell "$win" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x
}

# No X tool reads a box's text: the box shown must equal, pixel for pixel, the one x11_helper
# draws with the same icon, caption and text. Its owner is checked where one is named: Qt gives a
# box without one a hidden window of its own. The screen goes to SHOT.png.
expect_box() {  # CAPTION TEXT ICON OWNER SHOT
  local expected box owner
  expected=$run/expected-$(printf '%s\n' "$3" "$1" "$2" | md5sum | cut -c1-16).png
  [[ -s $expected ]] || timeout "${EVENTUALLY_SECONDS:-60}" "$X11_HELPER" box "$3" "$1" "$2" "$expected" ||
    fail "cannot draw the expected box"
  wait_window "$1"
  box=$win
  if ! eventually looks_like "$box" "$expected" "$work/shown.png"; then
    cp "$work/shown.png" "$shots/$5-shown.png" 2>/dev/null || true
    cp "$expected" "$shots/$5-expected.png"
    fail "the box \"$1\" differs from one with icon $3, text \"$2\" and OK (see $shots/$5-*.png)"
  fi
  if [[ -n $4 ]]; then
    wait_window "$4"
    owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
    [[ $owner == $(printf '0x%x' "$win") ]] || fail "the box's owner is \"$owner\", not \"$4\""
  fi
  screenshot "$shots/$5.png"
  win=$box
}

# The log of the run of process PID holds each LINE, after its time.
expect_log() {  # PID LINE...
  local log=("$work"/state/quilvane-rw/Dravelin-*-"$1".log) line
  [[ -f ${log[0]} ]] || fail "no log of process $1 in $work/state/quilvane-rw"
  shift
  for line in "$@"; do
    sed 's/^[0-9-]* [0-9:.]* //' "${log[0]}" | grep -qxF -- "$line" ||
      fail "the log lacks \"$line\": $(cat "${log[0]}")"
  done
}

settings_not_found_logged() {  # PID FOLDER
  expect_log "$1" "Arquivo de configuração $2/dbxconnections.ini: não encontrado." \
    "Banco de dados não aberto: arquivo de configuração não encontrado: $2/dbxconnections.ini"
}

# shellcheck source=dravelin_cases.sh
source "$(dirname "$0")/dravelin_cases.sh"

# --- the cases only Linux has

# A copy of another login session of the same user is not held back.
second_copy_case() {
  second_copy_notice second-copy
  start_dravelin "$work/second" two
  expect_box "Dudev Quilvane" "$complete" information "$form" other-session-done
  press_enter "$win" || fail "cannot type into the other session's box"
  wait_exit "$app" 0
  expect_rows "$work/second/quilvane.fdb" "$models_by_code" "$new_rows"
  first_copy_ends
}

# A signal while the outcome box waits for the user ends the program at once, the models replaced.
# Embedded, the database client's own handlers once left a program detaching there spinning.
signal_after_run_case() {  # SIGNAL
  create_installation "$work/app" "$modelo $old_models"
  start_dravelin "$work/app"
  expect_box "Dudev Quilvane" "$complete" information "$form" "signal-$1"
  kill -s "$1" "$app"
  wait_exit "$app" $((128 + $(kill -l "$1")))
  wait_no_windows
  expect_rows "$work/app/quilvane.fdb" "$models_by_code" "$new_rows"
}

# The two questions are answered on standard output, with no display, no lock and no database: a
# left-over Dravelin.tmp and the models stay as they are.
question_case() {
  local answer
  create_installation "$work/app" "$modelo $old_models"
  start_leftover "$work/app"
  answer=$(env -u DISPLAY "$work/app/Dravelin" ignored --help 2>>"$work/app.stderr") ||
    fail "--help failed"
  [[ $answer == "Uso: Dravelin [--help | --version]"* ]] || fail "--help answered: $answer"
  answer=$(env -u DISPLAY "$work/app/Dravelin" --version 2>>"$work/app.stderr") ||
    fail "--version failed"
  [[ $answer =~ ^Dravelin\ [0-9]+\.[0-9]+\.[0-9]+\ \(Quilvane\ RW\ Tools\)$ ]] ||
    fail "--version answered: $answer"
  leftover_runs || fail "a question ended Dravelin.tmp"
  expect_rows "$work/app/quilvane.fdb" "$models_by_code" "$old_rows"
}

end_case() {  # STATUS: whatever the case started ends; its programs' stderr shows when it failed
  local pid log
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait
  if (($1 != 0)); then
    for log in "$work"/*.stderr; do sed "s/^/  ${log##*/}: /" "$log" 2>/dev/null || true; done
  fi
  rm -rf "$work"
}

begin_case() { started=() app=""; }

run_case "all six models replaced: information box, status 0" outcome_case \
  "$modelo $old_models" information "$complete" 0 "$models_by_code" "$new_rows" dravelin
run_case "no MODELO table: every model named, status 1, nothing created" outcome_case \
  "CREATE TABLE CLIENTE (NOME VARCHAR(40));" critical \
  "$incomplete RW POINTLINE, RW DUOCARD, RW IPOINTLINE, RW CARD, RW BLUE, RW BLUE 671" 1 \
  "$user_tables" CLIENTE no-table
# The table refuses the new RW CARD and RW BLUE 671 rows: their old rows must survive the deletes.
run_case "two models refused: named, their old rows kept, the others replaced" outcome_case \
  "CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER
     CHECK (CODIGO NOT IN (22, 46) OR EQUIP = 'OUTRO')); $old_models" \
  critical "$incomplete RW CARD, RW BLUE 671" 1 "$models_by_code" \
  "RW CARD|1;RW CARD|2;RW POINTLINE|7;RW DUOCARD|19;RW IPOINTLINE|20;OUTRO|22;RW BLUE|35;RW BLUE 671|99" \
  refused
run_case "no settings: database error box, status 2, Dravelin.tmp ended" no_settings_case db-error
run_case "second copy in the session: notice only; another session runs" second_copy_case
run_case "window closed before the run: database untouched" \
  tried_until_it_proves "the run began before the close came" early_close_try
run_case "SIGTERM while the box waits: ended, models replaced" signal_after_run_case TERM
run_case "SIGINT while the box waits: ended, models replaced" signal_after_run_case INT
run_case "--help and --version: answered, nothing touched" question_case

report_cases dravelin_under_xvfb "screenshots in $shots"
