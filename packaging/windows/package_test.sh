#!/usr/bin/env bash
# The Windows packages as a technician and an administrator get them: the zips hold exactly the
# package's files, built for their architecture; the programs of the unpacked 64-bit zip do
# their job under Wine; the MSI installs into the folder given, its Dravelin.exe does its job,
# and removing it takes the program files and leaves the technician's own settings.
# Each case that runs a program has a Wine prefix of its own, with the Firebird test bridge.
# Usage: package_test.sh PACKAGES_FOLDER (what scripts/package-windows made)
set -euo pipefail
packages=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../testing/virtual_display.sh
source "$repo/testing/virtual_display.sh"
# shellcheck source=../../testing/cases.sh
source "$repo/testing/cases.sh"
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

zip_x64=$(ls "$packages"/quilvane-rw-tools-*-windows-x64.zip)
zip_x86=$(ls "$packages"/quilvane-rw-tools-*-windows-x86.zip)
msi=$(ls "$packages"/quilvane-rw-tools-*-windows-x64.msi)
readonly package_files="Dravelin.exe README.txt Selvor.exe dbxconnections.ini.sample dbxdrivers.ini dbxfb.dll"

fail() { echo "$*" >&2; exit 1; }
begin_case() { unset WINEPREFIX; }
end_case() {  # STATUS: the prefix's programs end with its server; their stderr shows on a failure
  if [[ -n ${WINEPREFIX:-} ]]; then wineserver -k 2>/dev/null || true; fi
  if (($1 != 0)); then sed 's/^/  wine: /' "$work/wine.stderr" 2>/dev/null || true; fi
  rm -rf "$work"
}

logged() { "$@" 2>>"$work/wine.stderr"; }

with_prefix() {  # a prefix for this case, its programs reaching Firebird through the bridge
  bash "$repo/scripts/wine-prefix" "$work/prefix"
  export WINEPREFIX=$work/prefix WINEDLLPATH=$work/prefix/fbclient-bridge TMPDIR=$work/prefix/tmp
}

unpack() {  # ZIP FOLDER
  mkdir -p "$2"
  (cd "$2" && cmake -E tar xf "$1")
}

architecture_is() {  # FOLDER FORMAT: every program and library in FOLDER is built for FORMAT
  local file
  for file in "$1"/*.exe "$1"/*.dll; do
    x86_64-w64-mingw32-objdump -f "$file" | grep -q "file format $2\$" ||
      fail "$(basename "$file") is not $2: $(x86_64-w64-mingw32-objdump -f "$file" | grep format)"
  done
}

windows_text() {  # FILE: CR LF throughout
  ! grep -q $'[^\r]$' "$1" || fail "$(basename "$1") has a line that does not end in CR LF"
}

zips_hold_the_package() {
  local zip listed
  for zip in "$zip_x64" "$zip_x86"; do
    listed=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
    [[ $listed == "$package_files " ]] || fail "$(basename "$zip") holds: $listed"
  done
  unpack "$zip_x64" x64
  unpack "$zip_x86" x86
  architecture_is x64 pei-x86-64
  architecture_is x86 pei-i386
  windows_text x64/dbxdrivers.ini
  windows_text x64/dbxconnections.ini.sample
  windows_text x64/README.txt
  grep -q '^VendorLib=fbclient.dll' x64/dbxdrivers.ini || fail "dbxdrivers.ini names no fbclient.dll"
  grep -q '^## On Windows' x64/README.txt || fail "README.txt has no Windows section"
}

# The application manifest PROGRAM carries, as text.
manifest_of() {  # PROGRAM
  x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$1" "$work/resources"
  LC_ALL=C sed -n '/<?xml/,/<\/assembly>/p' "$work/resources" |
    LC_ALL=C sed '1s/.*<?xml/<?xml/; $s/<\/assembly>.*/<\/assembly>/'
}
# The same, the program's name and description aside.
unnamed_manifest_of() {  # PROGRAM NAME
  manifest_of "$1" | sed -e "s/Quilvane\.RW\.$2\"/Quilvane.RW.NAME\"/" -e 's|<description>.*</description>||'
}

# Both programs of each zip ask Windows for the same things: the systems from Windows 7 to 11,
# per-monitor DPI and long paths.
programs_share_one_manifest() {
  local arch zip selvor id
  for arch in x64 x86; do
    zip=zip_$arch
    unpack "${!zip}" $arch
    selvor=$(unnamed_manifest_of $arch/Selvor.exe Selvor)
    [[ $selvor == "$(unnamed_manifest_of $arch/Dravelin.exe Dravelin)" ]] ||
      fail "$arch: Selvor.exe and Dravelin.exe differ in their manifests"
    for id in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
      1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
      grep -q "<supportedOS Id=\"{$id}\"/>" <<<"$selvor" || fail "$arch: no supportedOS $id"
    done
    grep -q '>PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$selvor" || fail "$arch: no per-monitor DPI"
    grep -q '>true</longPathAware>' <<<"$selvor" || fail "$arch: not long-path aware"
  done
}

# The product database with one old row, and Dravelin's settings made from the package's sample.
# The bridge hands the database's name to the Linux client, so it is a Linux path.
sample_database() {  # SAMPLE SETTINGS
  database=$work/quilvane.fdb
  echo "CREATE DATABASE '$database'; CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);
        INSERT INTO MODELO VALUES ('RW CARD', 1); COMMIT;" >"$work/create.sql"
  isql-fb -q -user SYSDBA -i "$work/create.sql"
  sed "s|^Database=.*|Database=$database\r|" "$1" >"$2"
}

dravelin_installs_the_models() {  # COMMAND...: Dravelin.exe, its settings naming $database
  local app status=0 models
  "$@" &
  app=$!
  eventually window_named '^Dudev Quilvane$' || fail "Dravelin.exe reported nothing: $(describe_windows)"
  press_enter "$win" || fail "cannot answer Dravelin.exe's box"
  wait "$app" || status=$?
  ((status == 0)) || fail "Dravelin.exe ended with status $status"
  echo "SET HEADING OFF; SELECT EQUIP || '|' || CODIGO FROM MODELO ORDER BY CODIGO;" >"$work/models.sql"
  models=$(isql-fb -q -user SYSDBA -i "$work/models.sql" "$database" | tr -s ' \n' ' ')
  [[ $models == " RW POINTLINE|7 RW DUOCARD|19 RW IPOINTLINE|20 RW CARD|22 RW BLUE|35 RW BLUE 671|46 " ]] ||
    fail "MODELO after Dravelin.exe: $models"
}

unpacked_programs_do_their_job() {
  with_prefix
  unpack "$zip_x64" product
  sample_database product/dbxconnections.ini.sample product/dbxconnections.ini
  dravelin_installs_the_models logged wine product/Dravelin.exe

  # Selvor works in the folder it is started in, wherever it lies.
  mkdir request && cd request
  printf '02616263\r\n' >GerarSelvor.txt
  logged wine ../product/Selvor.exe &
  local app=$! seal
  eventually only_window '^Save( As)?$' || fail "Selvor.exe showed no save dialog: $(describe_windows)"
  press_enter "$win" || fail "cannot answer Selvor.exe's dialog"
  wait "$app" || fail "Selvor.exe ended with a failure"
  seal=(DataHora*_F_0000.bin)
  [[ -f ${seal[0]} && $(xxd -p "${seal[0]}" | tr -d '\n') == 616263ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad0d0a ]] ||
    fail "no seal file, or a wrong one: $(ls)"
}

msi_installs_runs_and_leaves_the_settings() {
  with_prefix
  local folder="$WINEPREFIX/drive_c/Programas/Quilvane RW" file menu
  logged wine msiexec /i "$msi" /qn 'INSTALLDIR=C:\Programas\Quilvane RW\' || fail "msiexec /i failed"
  [[ $(cd "$folder" && ls | tr '\n' ' ') == "$package_files " ]] ||
    fail "installed: $(ls "$folder" 2>&1 | tr '\n' ' ')"
  menu=$(find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name '*.lnk' -printf '%f ')
  [[ $menu == "Dravelin.lnk " ]] || fail "Start-menu entries: $menu"

  sample_database "$folder/dbxconnections.ini.sample" "$folder/dbxconnections.ini"
  cp "$folder/dbxconnections.ini" settings
  dravelin_installs_the_models logged wine 'C:\Programas\Quilvane RW\Dravelin.exe'

  logged wine msiexec /x "$msi" /qn || fail "msiexec /x failed"
  for file in $package_files; do
    [[ ! -e $folder/$file ]] || fail "$file is still installed"
  done
  [[ -z $(find "$WINEPREFIX/drive_c" -name 'Dravelin.lnk') ]] || fail "the Start-menu entry is still there"
  cmp -s settings "$folder/dbxconnections.ini" || fail "the user's dbxconnections.ini was not kept as it was"
}

display_notes=$(mktemp -d)
at_exit 'rm -rf "$display_notes"'
start_virtual_display "$display_notes"
run_case "the zips hold exactly the package, built for their architecture" zips_hold_the_package
run_case "both programs carry one manifest: Windows 7 to 11, per-monitor DPI, long paths" \
  programs_share_one_manifest
run_case "the unpacked zip's Dravelin.exe and Selvor.exe do their job" unpacked_programs_do_their_job
run_case "the MSI installs into INSTALLDIR, its Dravelin.exe runs, removal keeps the settings" \
  msi_installs_runs_and_leaves_the_settings
report_cases "windows package_test"
