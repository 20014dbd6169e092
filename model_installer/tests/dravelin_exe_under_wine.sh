#!/usr/bin/env bash
# Dravelin.exe end to end under Wine: the real program, installed in a folder of its own beside a
# Firebird database (embedded, or on the private server on 127.0.0.1) that it reaches through the
# test bridge, on a private X server, answered from the keyboard as a technician would; judged by
# its window and boxes, its exit status, the rows it leaves, the processes it ends and the log it
# leaves beside itself. Every case has a Wine prefix of its own, ended with it.
# Usage: dravelin_exe_under_wine.sh BUILT_BIN_FOLDER SCREENSHOT_FOLDER
set -euo pipefail

built=$(realpath "$1")  # Dravelin.exe, dbxfb.dll, dbxdrivers.ini and the test programs
shots=$(mkdir -p "$2" && realpath "$2")
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../testing/virtual_display.sh
source "$repo/testing/virtual_display.sh"
# shellcheck source=../../testing/cases.sh
source "$repo/testing/cases.sh"
# shellcheck source=installation_database.sh
source "$repo/model_installer/tests/installation_database.sh"
export WINEDEBUG=-all

run=$(mktemp -d)
at_exit 'rm -rf "$run"'
start_virtual_display "$run"

# --- the platform's part of dravelin_cases.sh

driver_library=dbxfb.dll
# The settings are written as a Windows editor writes them; the database's name in them is a
# Linux path, which the bridge hands to the Linux client.
settings_line_end='\r\n'
# Wine shows the Linux root as drive Z:, and the program names its own files so.
native_path() { local path=${1//\//\\}; echo "Z:$path"; }

install_copy() {  # FOLDER
  mkdir -p "$1"
  cp "$built/Dravelin.exe" "$built/dbxfb.dll" "$built/dbxdrivers.ini" "$1/"
}

# Started in its folder, as from Explorer, or in $start_in when set; its exit status goes to
# FOLDER.status.N. The prefix is one login session: every copy is in the same one.
start_dravelin() {  # FOLDER [SESSION [ARGUMENT...]]; the status file goes to $app
  app=$1.status.${#started[@]}
  started+=("$app")
  (
    cd "${start_in:-$1}"
    status=0
    wine "$1/Dravelin.exe" "${@:3}" >>"$1.stdout" 2>>"$1.stderr" </dev/null || status=$?
    echo "$status" >"$app"
  ) &
}

has_ended() { test -s "$1"; }
wait_exit() {  # STATUS_FILE STATUS: the copy must end by itself, with STATUS
  eventually has_ended "$1" || fail "still running ${EVENTUALLY_SECONDS:-60} s after the last action, visible: $(describe_windows)"
  [[ $(cat "$1") == "$2" ]] || fail "exit status $(cat "$1"), expected $2"
}
# Every program of the prefix ends with it.
stop_dravelin() {
  wineserver -k 2>/dev/null || true
  eventually has_ended "$1" || fail "Dravelin.exe did not end with its prefix"
}

# The previous version's left-over copy: a small Windows program that would end by itself, with
# status 3, only after a minute. Ended by the program, its status is 0.
start_leftover() {  # FOLDER
  leftover=$1.leftover.status
  cp "$built/idle_program.exe" "$1/Dravelin.tmp"
  (
    cd "$1"
    status=0
    wine Dravelin.tmp >/dev/null 2>&1 </dev/null || status=$?
    echo "$status" >"$leftover"
  ) &
  eventually leftover_listed || fail "Dravelin.tmp did not start"
}
# Running in this case's prefix (Wine's tasklist lists nothing).
leftover_listed() {
  local pid
  for pid in $(pgrep -f 'Dravelin\.tmp'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}
leftover_runs() { [[ ! -e $leftover ]]; }
leftover_ended() {
  eventually test -s "$leftover" || fail "Dravelin.tmp still runs"
  [[ $(cat "$leftover") == 0 ]] || fail "Dravelin.tmp ended with status $(cat "$leftover"), not ended"
}

# What Windows itself says of the window captioned CAPTION: its text, icon, owner and client size.
read_window() { wine "$built/window_reader.exe" "$1" 2>/dev/null | tr -d '\r'; }
client_size() { read_window "$1" | sed -n 's/^client=//p'; }

# Windows tells the box's icon only as shown or not.
expect_box() {  # CAPTION TEXT ICON OWNER SHOT
  local seen expected icon=shown
  [[ $3 != none ]] || icon=none
  wait_window "$1"
  seen=$(read_window "$1")
  expected=$(printf 'text=%s\nicon=%s\nowner=%s' "$2" "$icon" "$4")
  [[ $(sed '/^client=/d' <<<"$seen") == "$expected" ]] ||
    fail "the box \"$1\" shows: $(paste -sd '|' <<<"$seen"); expected: $(paste -sd '|' <<<"$expected")"
  screenshot "$shots/$5.png"
}

# The log the run of APP left beside the program, the only one there, holds each TEXT, after its
# time, on one line.
expect_log() {  # APP TEXT...
  local log=("${1%.status.*}"/Dravelin-*.log) text
  [[ ${#log[@]} == 1 && -f ${log[0]} ]] || fail "not one log in ${1%.status.*}: ${log[*]}"
  shift
  for text in "$@"; do
    sed '1s/^\xEF\xBB\xBF//; s/\r$//; s/^[0-9-]* [0-9:.]* //' "${log[0]}" | grep -qF -- "$text" ||
      fail "the log lacks \"$text\": $(cat "${log[0]}")"
  done
}

# The file's whole path, in Windows' own form: backslashes only.
settings_not_found_logged() {  # APP FOLDER
  expect_log "$1" "Arquivo de configuração $(native_path "$2/dbxconnections.ini"): não encontrado." \
    "Banco de dados não aberto: arquivo de configuração não encontrado: $(native_path "$2/dbxconnections.ini")"
}

# No window manager runs to offer a close box: the system's close shortcut, as a user would.
close_like_the_window_manager() { type_into "$1" key alt+F4; }

# shellcheck source=dravelin_cases.sh
source "$repo/model_installer/tests/dravelin_cases.sh"

# Windows' own view of the window comes first: the X window may come before Windows made it whole.
wait_window() {  # CAPTION; the X window's id goes to $win
  eventually read_window "$1" >/dev/null || fail "no window \"$1\", visible: $(describe_windows)"
  eventually window_named "^$1\$" || fail "no X window \"$1\""
}

begin_case() {
  started=() app="" leftover=""
  export WINEPREFIX=$work/prefix WINEDLLPATH=$work/prefix/fbclient-bridge TMPDIR=$work/prefix/tmp
  bash "$repo/scripts/wine-prefix" --no-window-manager "$WINEPREFIX"
}

end_case() {  # STATUS: the prefix's programs end with it; their stderr shows when the case failed
  local log
  wineserver -k 2>/dev/null || true
  wait
  if (($1 != 0)); then
    for log in "$work"/*.stderr; do sed "s/^/  ${log##*/}: /" "$log" 2>/dev/null || true; done
  fi
  rm -rf "$work"
}

# --- the cases only Windows has

# On a display of 192 DPI the window is twice its size in pixels, and its outcome box grows with it.
high_dpi_case() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
    fail "cannot set the prefix's DPI"
  client=764x158
  outcome_case "$modelo $old_models" information "$complete" 0 "$models_by_code" "$new_rows" \
    exe-high-dpi
}

# Settings naming a database that is not there, refused by Firebird through the bridge.
missing_database_case() {
  install_copy "$work/app"
  printf '[QuilvaneConnection]\r\nDriverName=Interbase\r\nDatabase=%s\r\nUser_Name=SYSDBA\r\n' \
    "$work/app/missing.fdb" >"$work/app/dbxconnections.ini"
  start_dravelin "$work/app"
  expect_database_error exe-db-error-missing
  expect_log "$app" "Biblioteca do driver carregada: " "\\dbxfb.dll" \
    "Biblioteca cliente carregada pelo driver: " "\\fbclient.dll" \
    "Banco de dados não aberto: falha ao conectar: o Firebird disse: \"" "$work/app/missing.fdb" \
    "Fim da execução: código de saída 2 (banco de dados não aberto)."
}

# --- where the client is found when dbxdrivers.ini names it without a folder. The prefix's
# client is the bridge, a 64-bit library in the system folder, which these cases move elsewhere or
# remove; the 32-bit library stands for a client of the other width.

remove_bridge() { rm "$WINEPREFIX/drive_c/windows/system32/fbclient.dll"; }
# The bridge moved from the system folder to FOLDER, a folder of drive C: as Windows names it.
move_bridge() {  # FOLDER
  local folder=${1#C:\\}
  folder=$WINEPREFIX/drive_c/${folder//\\//}
  mkdir -p "$folder"
  mv "$WINEPREFIX/drive_c/windows/system32/fbclient.dll" "$folder/"
}
# As Firebird's installers register an instance: its folder, in the registry's 64-bit view.
register_instance() {  # NAME FOLDER
  wine reg add 'HKLM\SOFTWARE\Firebird Project\Firebird Server\Instances' /v "$1" /d "$2" /f \
    >/dev/null 2>&1 || fail "cannot register the Firebird instance $1"
}
expect_models_replaced() {  # SHOT
  expect_box "Dudev Quilvane" "$complete" information "$form" "$1"
  press_enter "$win" || fail "cannot type into the box"
  wait_exit "$app" 0
  expect_rows "$work/app/quilvane.fdb" "$models_by_code" "$new_rows"
}

# Firebird 3 and later keep the client in the instance's folder. A 32-bit client beside the
# program, as a technician may have copied one there, is passed over.
firebird3_instance_case() {
  create_installation "$work/app" "$modelo $old_models"
  cp "$built/wrong_width_library.dll" "$work/app/fbclient.dll"
  move_bridge 'C:\Firebird\Firebird_3_0'
  register_instance DefaultInstance "C:\\Firebird\\Firebird_3_0\\"
  start_dravelin "$work/app"
  expect_models_replaced exe-client-firebird3
  expect_log "$app" "Biblioteca cliente fbclient.dll procurada:" \
    "    ao lado do programa: $(native_path "$work/app/fbclient.dll"): é de 32 bits; não serve a este Dravelin." \
    "    na pasta do sistema: C:\\windows\\system32\\fbclient.dll: não existe." \
    "    na instância DefaultInstance do Firebird: C:\\Firebird\\Firebird_3_0\\fbclient.dll: achada; é de 64 bits." \
    "Biblioteca cliente carregada pelo driver: C:\\Firebird\\Firebird_3_0\\fbclient.dll"
}

# Firebird 2.5 keeps it in the instance's "bin".
firebird25_instance_case() {
  create_installation "$work/app" "$modelo $old_models"
  move_bridge 'C:\Firebird_2_5\bin'
  register_instance DefaultInstance 'C:\Firebird_2_5'
  start_dravelin "$work/app"
  expect_models_replaced exe-client-firebird25
  expect_log "$app" \
    "    na instância DefaultInstance do Firebird: C:\\Firebird_2_5\\fbclient.dll: não existe." \
    "    na instância DefaultInstance do Firebird: C:\\Firebird_2_5\\bin\\fbclient.dll: achada; é de 64 bits." \
    "Biblioteca cliente carregada pelo driver: C:\\Firebird_2_5\\bin\\fbclient.dll"
}

# A client only on PATH; an entry that is not a full path is passed over.
path_case() {
  create_installation "$work/app" "$modelo $old_models"
  move_bridge 'C:\Cliente Firebird'
  WINEPATH='cliente;C:\Cliente Firebird' start_dravelin "$work/app"
  expect_models_replaced exe-client-path
  expect_log "$app" "    no PATH: \"cliente\" não é um caminho completo; passado." \
    "    no PATH: C:\\Cliente Firebird\\fbclient.dll: achada; é de 64 bits." \
    "Biblioteca cliente carregada pelo driver: C:\\Cliente Firebird\\fbclient.dll"
}

# Only clients of the other width, as a technician who took the other zip would have: the same box
# and status, and the log names each file and the package to take.
wrong_width_case() {
  create_installation "$work/app" "$modelo $old_models"
  remove_bridge
  cp "$built/wrong_width_library.dll" "$work/app/fbclient.dll"
  mkdir -p "$WINEPREFIX/drive_c/Firebird"
  cp "$built/wrong_width_library.dll" "$WINEPREFIX/drive_c/Firebird/fbclient.dll"
  register_instance DefaultInstance "C:\\Firebird\\"
  start_dravelin "$work/app"
  expect_database_error exe-db-error-wrong-width
  expect_log "$app" \
    "Banco de dados não aberto: biblioteca cliente fbclient.dll achada só na outra arquitetura: $(native_path "$work/app/fbclient.dll") é de 32 bits; C:\\Firebird\\fbclient.dll é de 32 bits; este Dravelin é de 64 bits: use o pacote x86 (quilvane-rw-tools-" \
    "-windows-x86.zip)"
  expect_rows "$work/app/quilvane.fdb" "$models_by_code" "$old_rows"
}

# A client in the folder Dravelin is started from, which PATH names as ".", is never loaded. The
# bridge's Linux part is out of reach, so that Wine has no client of its own to fall back on; the
# client there is the driver itself, which would fail for want of the client's functions.
current_folder_case() {
  create_installation "$work/app" "$modelo $old_models"
  remove_bridge
  mkdir "$work/started-here"
  cp "$built/dbxfb.dll" "$work/started-here/fbclient.dll"
  WINEDLLPATH='' WINEPATH='.' start_in=$work/started-here start_dravelin "$work/app"
  expect_database_error exe-db-error-current-folder
  expect_log "$app" "    no PATH: \".\" não é um caminho completo; passado." \
    "Biblioteca cliente fbclient.dll não achada: o driver a recebe pelo nome, como está em dbxdrivers.ini." \
    "Banco de dados não aberto: o driver Interbase não iniciou com a biblioteca cliente fbclient.dll: não foi possível carregar fbclient.dll: o sistema disse: \"" \
    "(erro 126)"
  expect_rows "$work/app/quilvane.fdb" "$models_by_code" "$old_rows"
}

# The prefix is the one login session: the notice only, and Windows knows no window of the
# second copy.
second_copy_case() {
  second_copy_notice exe-second-copy
  read_window "$form" >/dev/null && fail "the second copy showed its window"
  first_copy_ends
}

# --version is answered in a box captioned Dravelin: no lock, no database, nothing ended.
question_case() {
  local seen
  create_installation "$work/app" "$modelo $old_models"
  start_leftover "$work/app"
  start_dravelin "$work/app" "" ignored --version
  wait_window Dravelin
  seen=$(read_window Dravelin)
  local version_box=$'^text=Dravelin [0-9]+\\.[0-9]+\\.[0-9]+ \\(Quilvane RW Tools\\)\nicon=shown'
  [[ $seen =~ $version_box ]] ||
    fail "the box shows: $(paste -sd '|' <<<"$seen")"
  screenshot "$shots/exe-version-box.png"
  press_enter "$win" || fail "cannot type into the box"
  wait_exit "$app" 0
  wait_no_windows
  leftover_runs || fail "the question ended Dravelin.tmp"
  expect_rows "$work/app/quilvane.fdb" "$models_by_code" "$old_rows"
}

# The private Firebird server on 127.0.0.1, reached over the network with a password.
server_case() {
  local env=$work/server/server.env database
  bash "$repo/scripts/firebird-test-server" start "$work/server" >/dev/null
  at_exit 'bash "$repo/scripts/firebird-test-server" stop "$work/server"'
  # shellcheck disable=SC1090
  source "$env"
  database=$FIREBIRD_HOST/$FIREBIRD_PORT:$FIREBIRD_DATABASE
  install_copy "$work/app"
  printf '[QuilvaneConnection]\r\nDriverName=Interbase\r\nDatabase=%s\r\nUser_Name=SYSDBA\r\nPassword=%s\r\n' \
    "$database" "$FIREBIRD_PASSWORD" >"$work/app/dbxconnections.ini"
  start_dravelin "$work/app"
  expect_box "Dudev Quilvane" "$complete" information "$form" exe-server-done
  press_enter "$win" || fail "cannot type into the box"
  wait_exit "$app" 0
  expect_log "$app" "    Password=***" "Modelo RW BLUE 671 (código 46): substituído."
  ! grep -qF -- "$FIREBIRD_PASSWORD" "$work"/app/Dravelin-*.log || fail "the log holds the password"
  ISC_PASSWORD=$FIREBIRD_PASSWORD expect_rows "$database" "$models_by_code" \
    'RW POINTLINE|7;RW DUOCARD|19;RW IPOINTLINE|20;RW CARD|22;RW BLUE|35;RW BLUE 671|46'
}

run_case "all six models replaced, Dravelin.tmp ended: information box, status 0" outcome_case \
  "$modelo $old_models" information "$complete" 0 "$models_by_code" "$new_rows" exe
run_case "no MODELO table: every model named, status 1, nothing created" outcome_case \
  "CREATE TABLE CLIENTE (NOME VARCHAR(40));" critical \
  "$incomplete RW POINTLINE, RW DUOCARD, RW IPOINTLINE, RW CARD, RW BLUE, RW BLUE 671" 1 \
  "$user_tables" CLIENTE exe-no-table
run_case "192 DPI: the window twice its size, the box too" high_dpi_case
run_case "no settings: database error box, status 2, Dravelin.tmp ended" no_settings_case \
  exe-db-error-none
run_case "no such database: database error box, status 2" missing_database_case
run_case "a Firebird 3 instance's client, a 32-bit one beside the program passed over" \
  firebird3_instance_case
run_case "a Firebird 2.5 instance's client, in its bin" firebird25_instance_case
run_case "a client on PATH" path_case
run_case "only 32-bit clients: database error box, status 2, the package to take logged" \
  wrong_width_case
run_case "a client in the current folder only: not loaded, database error box, status 2" \
  current_folder_case
run_case "second copy in the prefix: notice only, nothing touched" second_copy_case
run_case "window closed before the run: database untouched" \
  tried_until_it_proves "the run began before the close came" early_close_try
run_case "--version: answered in a box, nothing touched" question_case
run_case "on the Firebird server at 127.0.0.1" server_case

report_cases dravelin_exe_under_wine "screenshots in $shots"
