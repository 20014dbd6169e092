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

fail() { echo "  $*" >&2; exit 1; }

# --- the installation and its database

# The layout an installation has: the program finds its settings and driver beside itself.
install_copy() {  # FOLDER
  mkdir -p "$1"
  cp "$built/Dravelin" "$built/libdbxfb.so" "$built/dbxdrivers.ini" "$1/"
}


# --- the program's copies and what they show

# The lock that keeps a second copy out is per login session: each copy has a session of its own
# unless RUNTIME_DIR and SESSION_ID say otherwise. Its log goes to the case's own state folder.
start_dravelin() {  # FOLDER [RUNTIME_DIR SESSION_ID]; the process id goes to $app
  local runtime=${2:-} session=${3:-}
  [[ -n $runtime ]] || { runtime=$(mktemp -d "$work/runtime.XXXX"); session=${runtime##*.}; }
  # A script's background command ignores SIGINT; a program started from a desktop does not.
  XDG_RUNTIME_DIR=$runtime XDG_SESSION_ID=$session XDG_STATE_HOME=$work/state \
    env --default-signal=INT "$1/Dravelin" >>"$1.stdout" 2>>"$1.stderr" &
  app=$!
  started+=("$app")
}

# A harmless stand-in for the previous version's left-over copy, which the program must end. A
# shell of its own waits for it, so that its end by a signal comes back as a status file rather
# than as a job notice in this script's output.
start_leftover() {  # FOLDER; the stand-in's files are named $leftover.*
  leftover=$1.leftover
  cp /bin/sleep "$1/Dravelin.tmp"
  (
    "$1/Dravelin.tmp" 60 &
    echo $! >"$leftover.pid"
    status=0
    wait $! || status=$?
    echo $status >"$leftover.status"
  ) 2>/dev/null &
  eventually test -s "$leftover.pid" || fail "Dravelin.tmp did not start"
  started+=("$(cat "$leftover.pid")")
}
leftover_runs() { [[ ! -e $leftover.status ]]; }
leftover_killed() {
  eventually test -s "$leftover.status" || fail "Dravelin.tmp still runs"
  local status
  status=$(cat "$leftover.status")
  ((status == 128 + 9)) || fail "Dravelin.tmp ended with status $status, not by SIGKILL"
}

has_ended() { ! kill -0 "$1" 2>/dev/null; }
wait_exit() {  # PID STATUS: the copy must end by itself, with STATUS
  local status=0
  eventually has_ended "$1" ||
    fail "still running ${EVENTUALLY_SECONDS:-60} s after the last action, visible: $(describe_windows)"
  wait "$1" || status=$?
  ((status == $2)) || fail "exit status $status, expected $2"
}
no_windows() { [[ -z $(visible_windows) ]]; }
wait_no_windows() { eventually no_windows || fail "windows left: $(describe_windows)"; }

wait_window() {
  eventually window_named "$1" || fail "no window named /$1/, visible: $(describe_windows)"
}

# No X tool reads a box's text: the box shown must equal, pixel for pixel, the one x11_helper
# draws with the same icon, caption and text. The box's id goes to $win; the screen to SHOT.png.
expect_box() {  # ICON CAPTION TEXT SHOT
  local expected box
  expected=$run/expected-$(printf '%s\n' "$1" "$2" "$3" | md5sum | cut -c1-16).png
  [[ -s $expected ]] || timeout "${EVENTUALLY_SECONDS:-60}" "$X11_HELPER" box "$1" "$2" "$3" "$expected" ||
    fail "cannot draw the expected box"
  wait_window "^$2\$"
  box=$win
  if ! eventually looks_like "$box" "$expected" "$work/shown.png"; then
    cp "$work/shown.png" "$shots/$4-shown.png" 2>/dev/null || true
    cp "$expected" "$shots/$4-expected.png"
    fail "the box \"$2\" differs from one with icon $1, text \"$3\" and OK (see $shots/$4-*.png)"
  fi
  screenshot "$shots/$4.png"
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

# --- the cases

# A run on a database that opens: the window, about a second later the run, its outcome in a box
# the window owns, and after OK the status that tells how it went.
outcome_case() {  # TABLES ICON TEXT STATUS SELECT ROWS SHOT_PREFIX
  local tables=$1 icon=$2 text=$3 status=$4 select=$5 rows=$6 prefix=$7 window
  install_copy "$work/app"
  create_database "$work/app" "$tables"
  start_dravelin "$work/app"
  wait_window '^Dudev Quilvane - Pacote RW$'
  window=$win
  screenshot "$shots/$prefix-window.png"
  [[ $(window_size "$window") == 'WIDTH=382 HEIGHT=79 ' ]] || fail "window $(window_size "$window")"

  expect_box "$icon" "Dudev Quilvane" "$text" "$prefix-done"
  local owner
  owner=$(xprop -id "$win" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
  [[ $owner == $(printf '0x%x' "$window") ]] || fail "the box's owner is \"$owner\", not the window"
  press_enter "$win" || fail "cannot type into the box"
  wait_exit "$app" "$status"
  wait_no_windows
  expect_rows "$work/app/quilvane.fdb" "$select" "$rows"
  local outcome=("concluída" "modelos não atualizados")
  expect_log "$app" "Biblioteca do driver carregada: $work/app/libdbxfb.so" \
    "Fim da execução: código de saída $status (${outcome[$status]})."
}

# Without settings the database cannot be opened: the plain error box, and after OK the program
# ends by itself with status 2. A left-over Dravelin.tmp is ended on the way.
database_not_found_case() {
  install_copy "$work/app"
  start_leftover "$work/app"
  start_dravelin "$work/app"
  expect_box none "Atualiza Dudev Quilvane" "       ERRO - Banco de Dados NÃO LOCALIZADO !   " \
    db-error
  [[ $(visible_windows) == "$win" ]] || fail "besides the box: $(describe_windows)"
  press_enter "$win" || fail "cannot type into the box"
  wait_exit "$app" 2
  wait_no_windows
  leftover_killed
  expect_log "$app" "Nenhuma outra cópia em execução nesta sessão." \
    "Arquivo de configuração $work/app/dbxconnections.ini: não encontrado." \
    "Banco de dados não aberto: settings file not found: $work/app/dbxconnections.ini" \
    "Processos Dravelin.tmp encerrados: 1." \
    "Fim da execução: código de saída 2 (banco de dados não aberto)."
}

# A copy started while another holds the session's lock only says so: no window, no database,
# nothing ended. Another login session of the same user is not held back.
second_copy_case() {
  local runtime=$work/runtime.shared first first_box
  mkdir -m 700 "$runtime"
  # Without settings the first copy waits in its error box, holding the lock as long as we like.
  install_copy "$work/first"
  start_dravelin "$work/first" "$runtime" 1
  first=$app
  wait_window '^Atualiza Dudev Quilvane$'
  first_box=$win

  install_copy "$work/second"
  create_database "$work/second" "$modelo $old_models"
  start_leftover "$work/second"
  start_dravelin "$work/second" "$runtime" 1
  expect_box none Dravelin "   ***ATENÇÃO***   Dudev Quilvane já está em Execução !!!" second-copy
  press_enter "$win" || fail "cannot type into the notice"
  wait_exit "$app" 0
  ! has_ended "$first" || fail "the first copy ended"
  leftover_runs || fail "the notice ended Dravelin.tmp"
  { eventually only_window '^Atualiza Dudev Quilvane$' && [[ $win == "$first_box" ]]; } ||
    fail "expected the first copy's box alone, visible: $(describe_windows)"
  expect_rows "$work/second/quilvane.fdb" "$models_by_code" "$old_rows"

  start_dravelin "$work/second" "$runtime" 2
  expect_box information "Dudev Quilvane" "$complete" other-session-done
  press_enter "$win" || fail "cannot type into the other session's box"
  wait_exit "$app" 0
  expect_rows "$work/second/quilvane.fdb" "$models_by_code" "$new_rows"

  press_enter "$first_box" || fail "cannot type into the first copy's box"
  wait_exit "$first" 2
  wait_no_windows
}

# Closed before the timer's first tick, the program ends without touching the database, with the
# status that says models were not replaced. The close must come within the second the window
# waits; on a busy machine the tick may win and the run go ahead, which its rows tell: such a try
# proves nothing and the case is tried again. A program that ignores the close fails every try.
early_close_try() {  # FOLDER: false when the run began before the close
  local status=0
  install_copy "$1"
  create_database "$1" "$modelo $old_models"
  start_dravelin "$1"
  wait_window '^Dudev Quilvane - Pacote RW$'
  close_like_the_window_manager "$win"
  eventually ended_or_boxed "$app" || fail "neither ended nor reported, visible: $(describe_windows)"
  kill "$app" 2>/dev/null || true  # a box, when the run went ahead
  wait "$app" || status=$?
  [[ $(query "$1/quilvane.fdb" "$models_by_code") == "$old_rows" ]] || return 1
  ((status == 1)) || fail "exit status $status, expected 1"
  wait_no_windows
}
ended_or_boxed() { has_ended "$1" || window_named '^Dudev Quilvane$'; }

# A signal while the outcome box waits for the user ends the program at once, the models replaced.
# Embedded, the database client's own handlers once left a program detaching there spinning.
signal_after_run_case() {  # SIGNAL
  install_copy "$work/app"
  create_database "$work/app" "$modelo $old_models"
  start_dravelin "$work/app"
  expect_box information "Dudev Quilvane" "$complete" "signal-$1"
  kill -s "$1" "$app"
  wait_exit "$app" $((128 + $(kill -l "$1")))
  wait_no_windows
  expect_rows "$work/app/quilvane.fdb" "$models_by_code" "$new_rows"
}

# The two questions are answered on standard output, with no display, no lock and no database: a
# left-over Dravelin.tmp and the models stay as they are.
question_case() {
  local answer
  install_copy "$work/app"
  create_database "$work/app" "$modelo $old_models"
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
run_case "no settings: database error box, status 2, Dravelin.tmp ended" database_not_found_case
run_case "second copy in the session: notice only; another session runs" second_copy_case
run_case "window closed before the run: database untouched" \
  tried_until_it_proves "the run began before the close came" early_close_try
run_case "SIGTERM while the box waits: ended, models replaced" signal_after_run_case TERM
run_case "SIGINT while the box waits: ended, models replaced" signal_after_run_case INT
run_case "--help and --version: answered, nothing touched" question_case

report_cases dravelin_under_xvfb "screenshots in $shots"
