# shellcheck shell=bash disable=SC2154
# What Dravelin's end-to-end scripts share, on Linux and under Wine: its captions and texts,
# waiting for its windows, and the cases that run alike on both. The sourcing script sets $shots
# and $driver_library (the driver's file name), and $settings_line_end where its settings files
# end their lines otherwise than with LF; and it defines, for its platform:
#   install_copy FOLDER                 the program, its driver and dbxdrivers.ini in FOLDER
#   start_dravelin FOLDER [SESSION]     a copy started in FOLDER, its handle in $app; copies given
#                                       the same SESSION share a login session, and so the lock
#                                       that keeps a second copy out
#   has_ended APP, wait_exit APP STATUS, stop_dravelin APP
#   start_leftover FOLDER, leftover_runs, leftover_ended: the previous version's left-over copy,
#                                       "Dravelin.tmp", which the program must end
#   expect_box CAPTION TEXT ICON OWNER SHOT: the box shown, its window in $win; ICON is
#                                       information, critical or none, OWNER the caption of the
#                                       window that owns it, or "" for none (told where the
#                                       platform can tell)
#   client_size CAPTION                 the client area of the window captioned CAPTION, WxH
#   native_path PATH                    PATH as the program names it
#   expect_log APP LINE...              the run's log holds each LINE, after its time
#   settings_not_found_logged APP FOLDER  the log tells that FOLDER holds no settings file
# testing/virtual_display.sh, testing/cases.sh and installation_database.sh give the rest; the
# script may replace virtual_display.sh's close_like_the_window_manager and this file's
# wait_window with its platform's own.

form='Dudev Quilvane - Pacote RW'
client=382x79
not_found="       ERRO - Banco de Dados NÃO LOCALIZADO !   "
fail() { echo "  $*" >&2; exit 1; }

no_windows() { [[ -z $(visible_windows) ]]; }
wait_no_windows() { eventually no_windows || fail "windows left: $(describe_windows)"; }
wait_window() {  # CAPTION; the window's id goes to $win
  eventually window_named "^$1\$" || fail "no window \"$1\", visible: $(describe_windows)"
}

create_installation() {  # FOLDER TABLES: a copy of the program beside its database
  install_copy "$1"
  create_database "$1" "$2" "${settings_line_end:-}"
}

# The plain error box of a database that cannot be opened, and after OK the program ends by
# itself with status 2.
expect_database_error() {  # SHOT
  expect_box "Atualiza Dudev Quilvane" "$not_found" none "" "$1"
  press_enter "$win" || fail "cannot type into the box"
  wait_exit "$app" 2
  wait_no_windows
}

# --- the cases

# A run on a database that opens: the window, about a second later the run, its outcome in a box
# the window owns, and after OK the status that tells how it went. A left-over copy is ended.
outcome_case() {  # TABLES ICON TEXT STATUS SELECT ROWS SHOT_PREFIX
  local tables=$1 icon=$2 text=$3 status=$4 select=$5 rows=$6 prefix=$7
  create_installation "$work/app" "$tables"
  start_leftover "$work/app"
  start_dravelin "$work/app"
  wait_window "$form"
  [[ $(client_size "$form") == "$client" ]] ||
    fail "client area $(client_size "$form"), expected $client"
  screenshot "$shots/$prefix-window.png"
  expect_box "Dudev Quilvane" "$text" "$icon" "$form" "$prefix-done"
  leftover_ended
  press_enter "$win" || fail "cannot type into the box"
  wait_exit "$app" "$status"
  wait_no_windows
  expect_rows "$work/app/quilvane.fdb" "$select" "$rows"
  local outcome=("concluída" "modelos não atualizados")
  expect_log "$app" "Biblioteca do driver carregada: $(native_path "$work/app/$driver_library")" \
    "Fim da execução: código de saída $status (${outcome[$status]})."
}

# Without settings the database cannot be opened: the error box alone, and after OK the program
# ends by itself with status 2. A left-over Dravelin.tmp is ended on the way.
no_settings_case() {  # SHOT
  install_copy "$work/app"
  start_leftover "$work/app"
  start_dravelin "$work/app"
  expect_box "Atualiza Dudev Quilvane" "$not_found" none "" "$1"
  [[ $(visible_windows) == "$win" ]] || fail "besides the box: $(describe_windows)"
  press_enter "$win" || fail "cannot type into the box"
  wait_exit "$app" 2
  wait_no_windows
  leftover_ended
  expect_log "$app" "Nenhuma outra cópia em execução nesta sessão." \
    "Processos Dravelin.tmp encerrados: 1." \
    "Fim da execução: código de saída 2 (banco de dados não aberto)."
  settings_not_found_logged "$app" "$work/app"
}

# A copy started while another holds the session's lock only says so: no window, no database,
# nothing ended. The first copy, without settings, waits in its error box (its id in $first_box,
# its handle in $first), holding the lock as long as the case likes; first_copy_ends answers it.
second_copy_notice() {  # SHOT
  install_copy "$work/first"
  start_dravelin "$work/first" one
  first=$app
  wait_window "Atualiza Dudev Quilvane"
  first_box=$win

  create_installation "$work/second" "$modelo $old_models"
  start_leftover "$work/second"
  start_dravelin "$work/second" one
  expect_box Dravelin "   ***ATENÇÃO***   Dudev Quilvane já está em Execução !!!" none "" "$1"
  press_enter "$win" || fail "cannot type into the notice"
  wait_exit "$app" 0
  ! has_ended "$first" || fail "the first copy ended"
  leftover_runs || fail "the notice ended Dravelin.tmp"
  { eventually only_window '^Atualiza Dudev Quilvane$' && [[ $win == "$first_box" ]]; } ||
    fail "expected the first copy's box alone, visible: $(describe_windows)"
  expect_rows "$work/second/quilvane.fdb" "$models_by_code" "$old_rows"
}
first_copy_ends() {
  press_enter "$first_box" || fail "cannot type into the first copy's box"
  wait_exit "$first" 2
  wait_no_windows
}

# Closed before the timer's first tick, the program ends without touching the database, with the
# status that says models were not replaced. The close must come within the second the window
# waits; on a busy machine the tick may win and the run go ahead, which its rows tell: such a try
# proves nothing and the case is tried again. A program that ignores the close fails every try.
early_close_try() {  # FOLDER: false when the run began before the close
  create_installation "$1" "$modelo $old_models"
  start_dravelin "$1"
  wait_window "$form"
  close_like_the_window_manager "$win"
  eventually ended_or_boxed "$app" || fail "neither ended nor reported, visible: $(describe_windows)"
  has_ended "$app" || stop_dravelin "$app"  # a box: the run went ahead
  [[ $(query "$1/quilvane.fdb" "$models_by_code") == "$old_rows" ]] || return 1
  wait_exit "$app" 1
  wait_no_windows
}
ended_or_boxed() { has_ended "$1" || window_named '^Dudev Quilvane$'; }
