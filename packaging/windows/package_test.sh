#!/usr/bin/env bash
# The Windows packages as a technician and an administrator get them: the zips hold exactly the
# package's files, built for their architecture, each with the product's version data and its
# icon, and importing no library Windows might take from the program's folder; the programs of
# the unpacked 64-bit zip do their job under Wine; both MSIs carry the entries, versions and
# rights Wine cannot show; the 64-bit one installs into the folder given with its entries, its
# Dravelin.exe does its job, a second build of the same version replaces it, an upgrade keeps its
# folder or moves to the one given, and removing it takes the program files and leaves the
# technician's own settings; either architecture's MSI installed over the other carries the
# settings into its own folder.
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
msi_x86=$(ls "$packages"/quilvane-rw-tools-*-windows-x86.msi)
readonly package_files="Dravelin.exe LEIA-ME.txt README.txt Selvor.exe dbxconnections.ini.sample dbxdrivers.ini dbxfb.dll"

fail() { echo "$*" >&2; exit 1; }
begin_case() { unset WINEPREFIX; }
end_case() {  # STATUS: the prefix's programs end with its server; their stderr shows on a failure
  if [[ -n ${WINEPREFIX:-} ]]; then wineserver -k 2>/dev/null || true; fi
  if (($1 != 0)); then sed 's/^/  wine: /' "$work/wine.stderr" 2>/dev/null || true; fi
  rm -rf "$work"
}

logged() { "$@" 2>>"$work/wine.stderr"; }

# A prefix for this case, its programs reaching Firebird through the bridge. The user's menus and
# icons it could reach are the case's own folders, which must stay empty.
with_prefix() {
  bash "$repo/scripts/wine-prefix" "$work/prefix"
  export WINEPREFIX=$work/prefix WINEDLLPATH=$work/prefix/fbclient-bridge TMPDIR=$work/prefix/tmp \
    XDG_DATA_HOME=$work/user-data XDG_CONFIG_HOME=$work/user-config
}

# Nothing an installer did in the prefix reached the user's own menus or icons.
no_user_menu_entries() {
  local leaked
  leaked=$({ find "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" -type f 2>/dev/null || true; } | sed "s|^$work/||")
  [[ -z $leaked ]] || fail "the install wrote into the user's menus: $leaked"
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

# The technician's guide, as Notepad on any Windows shows it: UTF-8 behind its mark, CR LF.
is_the_guide() {  # FILE
  cmp -s <(printf '\xEF\xBB\xBF'; sed 's/\r*$/\r/' "$repo/packaging/LEIA-ME.txt") "$1" ||
    fail "$1 is not packaging/LEIA-ME.txt in Windows' form"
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
  is_the_guide x64/LEIA-ME.txt
  is_the_guide x86/LEIA-ME.txt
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

msi_property() {  # MSI NAME
  msiinfo export "$1" Property | awk -F'\t' -v name="$2" '$1 == name { print $2 }' | tr -d '\r'
}

version_value() {  # FILE KEY: a text of the file's version resource
  # Each text ends in a NUL, each key's header in a type below 32: every text on a line.
  wrestool -x --raw -t16 "$1" | iconv -f UTF-16LE -t UTF-8 | tr '\000-\037' '\n' |
    awk -v key="$2" 'found && NF { print; exit } $0 == key { found = 1 }'
}

file_type() {  # FILE: the fixed version data's file type, 32 bytes after its signature
  wrestool -x --raw -t16 "$1" | od -An -v -tx1 | tr -d ' \n' |
    sed -n 's/.*bd04effe.\{64\}\(..\).*/\1/p'
}

# Every file's version data names the product and its maker as the MSI does, in one version.
version_data_agrees() {  # FOLDER MSI
  local file name key value
  local product company version
  product=$(msi_property "$2" ProductName)
  company=$(msi_property "$2" Manufacturer)
  version=$(msi_property "$2" ProductVersion)
  for file in "$1"/*.exe "$1"/*.dll; do
    name=$(basename "$file")
    for key in CompanyName:"$company" ProductName:"$product" FileVersion:"$version" \
      ProductVersion:"$version" OriginalFilename:"$name" InternalName:"${name%.*}"; do
      value=$(version_value "$file" "${key%%:*}")
      [[ $value == "${key#*:}" ]] || fail "$name: ${key%%:*} is '$value', not '${key#*:}'"
    done
    for key in FileDescription LegalCopyright; do
      [[ -n $(version_value "$file" "$key") ]] || fail "$name has no $key"
    done
    # VFT_APP for a program, VFT_DLL for a library.
    value=$(file_type "$file")
    [[ $name == *.exe && $value == 01 || $name == *.dll && $value == 02 ]] ||
      fail "$name has file type $value"
  done
}

# Explorer shows a program's first icon group: ours, with every size Windows draws it at.
programs_have_their_icon() {  # FOLDER
  local file sizes
  for file in "$1"/*.exe; do
    [[ $(wrestool -l -t14 "$file" | head -n1) == *"--name=1 "* ]] ||
      fail "$(basename "$file")'s first icon group is not 1: $(wrestool -l -t14 "$file")"
    wrestool -x -t14 -n1 "$file" >"$work/icon.ico"
    sizes=$(icotool -l "$work/icon.ico" | sed 's/.*--width=\([0-9]*\) .*/\1/' | sort -n | tr '\n' ' ')
    [[ $sizes == "16 24 32 48 256 " ]] || fail "$(basename "$file")'s icon has the sizes $sizes"
  done
}

# Windows looks for an imported DLL in the program's folder first unless it is a known DLL (or
# comes from the side-by-side store, as comctl32 does through the manifest): a planted copy
# beside the program would run.
readonly safe_imports=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll \
ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll "
imports_are_safe() {  # FOLDER
  local file dll
  for file in "$1"/*.exe "$1"/*.dll; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]'); do
      [[ $safe_imports == *" $dll "* ]] || fail "$(basename "$file") imports $dll, which Windows may load from its folder"
    done
  done
}

# Every resource, the version data's texts too, in Portuguese (Brazil): 1046, 0x0416.
resources_are_portuguese() {  # FOLDER
  local file others
  for file in "$1"/*.exe "$1"/*.dll; do
    others=$(wrestool -l "$file" | grep -v -- '--language=1046 ' || true)
    [[ -z $others ]] || fail "$(basename "$file") has resources in another language: $others"
    [[ $(wrestool -x --raw -t16 "$file" | iconv -f UTF-16LE -t UTF-8 | tr -d '\000') == *StringFileInfo*041604E4* ]] ||
      fail "$(basename "$file")'s version texts are not Portuguese (Brazil)"
  done
}

programs_carry_version_data_and_icon() {
  unpack "$zip_x64" x64
  unpack "$zip_x86" x86
  version_data_agrees x64 "$msi"
  version_data_agrees x86 "$msi_x86"
  programs_have_their_icon x64
  programs_have_their_icon x86
  resources_are_portuguese x64
  resources_are_portuguese x86
}

# The sample the technician copies describes every key the README's table lists.
sample_names_every_key() {
  local key missing=()
  while IFS= read -r key; do
    grep -qiF -- "$key=" "$repo/packaging/windows/dbxconnections.ini.sample" || missing+=("$key")
  done < <(sed -n '/^### dbxconnections.ini/,/^### /p' "$repo/README.md" | sed -n 's/^| \(`[^|]*\) |.*/\1/p' |
             sed 's/` *, *`/\n/g; s/`//g')
  ((${#missing[@]} == 0)) || fail "the Windows sample lacks: ${missing[*]}"
}

programs_import_only_safe_libraries() {
  unpack "$zip_x64" x64
  unpack "$zip_x86" x86
  imports_are_safe x64
  imports_are_safe x86
}

msi_row() {  # MSI TABLE FIELD...: the table's rows, their fields joined by "|"
  local msi=$1 table=$2
  shift 2
  msiinfo export "$msi" "$table" | tail -n +4 | tr -d '\r' |
    awk -F'\t' -v fields="$*" '{ n = split(fields, f, " "); line = $f[1]; for (i = 2; i <= n; i++) line = line "|" $f[i]; print line }'
}

# The texts an MSI shows or is listed with, in Portuguese, and its registry key under the maker's.
msi_speaks_portuguese() {  # MSI
  local text product
  text=$(basename "$1")
  product=$(msi_property "$1" ProductName)
  [[ $(msi_property "$1" ProductLanguage) == 1046 ]] || fail "$text: product language $(msi_property "$1" ProductLanguage)"
  [[ $(msi_row "$1" LaunchCondition 1 2) == "NOT WIX_DOWNGRADE_DETECTED|Já está instalada uma versão mais nova do $product. "* ]] ||
    fail "$text: the downgrade's message: $(msi_row "$1" LaunchCondition 1 2)"
  [[ $(msiinfo suminfo "$1" | sed -n 's/^Subject: //p') == "$product $(msi_property "$1" ProductVersion) ("[0-9][0-9]" bits)" &&
     $(msiinfo suminfo "$1" | sed -n 's/^Comments: //p') == "Ferramentas RW do Dudev Quilvane: "* ]] ||
    fail "$text: summary: $(msiinfo suminfo "$1")"
  [[ $(msi_row "$1" Registry 3 4) == "Software\\$(msi_property "$1" Manufacturer)\\$product|InstallDir" ]] ||
    fail "$text: the install folder is kept under $(msi_row "$1" Registry 3 4)"
}

# What Windows does and Wine may not of the settings' carry-over: the earlier install removed
# before this one is laid down (its Start-menu entry is this one's file), the settings moved before
# the files are removed (when the emptied folder goes), the moving component looked at again at a
# repair, and the folder actions run once, in the first sequence.
msi_carries_the_settings() {  # MSI
  local text order
  text=$(basename "$1")
  order=$(msi_row "$1" InstallExecuteSequence 3 1 | sort -n | cut -d'|' -f2 |
    grep -xE 'InstallValidate|RemoveExistingProducts|InstallInitialize|MoveFiles|RemoveFiles' | tr '\n' ' ')
  [[ $order == "InstallValidate RemoveExistingProducts InstallInitialize MoveFiles RemoveFiles " ]] ||
    fail "$text: the install's order: $order"
  [[ $(msi_row "$1" MoveFile 1 3 5 6 7 | sort | tr '\n' ' ') == \
    "CarriedLogs|Dravelin-*.log|SETTINGSFROM|INSTALLDIR|1 CarriedSettings|dbxconnections.ini|SETTINGSFROM|INSTALLDIR|1 " &&
    $(msi_row "$1" RemoveFile 2 3 4 5) == "CarriedSettings||SETTINGSFROM|1" ]] ||
    fail "$text: what moves: $(msi_row "$1" MoveFile 1 3 5 6 7) / $(msi_row "$1" RemoveFile 2 3 4 5)"
  [[ $(msi_row "$1" Component 1 5 | grep '^CarriedSettings|') == "CarriedSettings|SETTINGSFROM AND NOT NEWSETTINGS" &&
    $(($(msi_row "$1" Component 1 4 | sed -n 's/^CarriedSettings|//p') & 64)) == 64 ]] ||
    fail "$text: the moving component: $(msi_row "$1" Component 1 4 5 | grep '^CarriedSettings|')"
  [[ $(msi_row "$1" CustomAction 1 2 | grep -vE '^(SetInstallLocation|SetHelpLink|SetReadme)\|' | cut -d'|' -f2 | sort -u) == 307 ]] ||
    fail "$text: the folder actions: $(msi_row "$1" CustomAction 1 2)"
}

# What the list of installed programs, Explorer and Windows' installer read from each MSI, which
# Wine does not show or use: read back from its tables.
msi_tables_hold_the_entries() {
  local file version guids_x64 guids_x86 text
  version=$(msi_property "$msi" ProductVersion)
  for file in "$msi" "$msi_x86"; do
    text=$(basename "$file")
    [[ $(msi_property "$file" ARPPRODUCTICON) == Dravelin.ico ]] || fail "$text: no product icon"
    [[ $(msi_row "$file" Icon 1) == Dravelin.ico ]] || fail "$text: Icon table: $(msi_row "$file" Icon 1)"
    [[ -n $(msi_property "$file" ARPCONTACT) ]] || fail "$text: no contact"
    [[ $(msi_row "$file" CustomAction 3 4 | grep '^ARP' | sort | tr '\n' ' ') == \
      "ARPHELPLINK|[INSTALLDIR]LEIA-ME.txt ARPINSTALLLOCATION|[INSTALLDIR] ARPREADME|[INSTALLDIR]LEIA-ME.txt " ]] ||
      fail "$text: install location or help: $(msi_row "$file" CustomAction 1 3 4)"
    [[ $(msi_row "$file" Shortcut 3 7 5) == "Dravelin - Quilvane RW|Instala os modelos RW no banco de dados do Dudev Quilvane|[INSTALLDIR]Dravelin.exe" ]] ||
      fail "$text: shortcut: $(msi_row "$file" Shortcut 3 7 5)"
    [[ $(msi_row "$file" Shortcut 9) == Dravelin.ico ]] || fail "$text: the shortcut has no icon"
    [[ $(msi_row "$file" File 1 5 | sort | tr '\n' ' ') == \
      "Dravelin.exe|$version.0 LEIA_ME.txt| README.txt| Selvor.exe|$version.0 dbxconnections.ini.sample| dbxdrivers.ini| dbxfb.dll|$version.0 " ]] ||
      fail "$text: file versions: $(msi_row "$file" File 1 5 | tr '\n' ' ')"
    ! msi_row "$file" MsiFileHash 1 | grep -qE '\.(exe|dll)$' || fail "$text: a versioned file has a hash"
    [[ $(msi_row "$file" MsiLockPermissionsEx 2 3 4) == \
      "INSTALLDIR|CreateFolder|D:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FRFX;;;BU)" ]] ||
      fail "$text: install folder's rights: $(msi_row "$file" MsiLockPermissionsEx 2 3 4)"
    [[ $(msi_row "$file" CreateFolder 1) == INSTALLDIR ]] || fail "$text: the install folder is not created"
    [[ $(msi_row "$file" Upgrade 5 7 | grep UPGRADE) == "513|WIX_UPGRADE_DETECTED" ]] ||
      fail "$text: the same version is not replaced: $(msi_row "$file" Upgrade 2 3 5 7)"
    msi_speaks_portuguese "$file"
    msi_carries_the_settings "$file"
  done
  [[ $(msiinfo suminfo "$msi" | sed -n 's/^Template: //p') == "x64;1046" &&
     $(msiinfo suminfo "$msi_x86" | sed -n 's/^Template: //p') == "Intel;1046" ]] || fail "the MSIs' platforms are wrong"
  # Each MSI finds an earlier install of its own architecture in its registry view, of the other
  # one in the other view (16: the 64-bit one), under the maker's key or 1.0.0's.
  [[ $(msi_row "$msi" RegLocator 1 3 5 | sort | tr '\n' ' ') == \
    "OtherFolder_1_0|Software\\Dudev Quilvane\\RW Tools|0 OtherFolder|Software\\Dudev\\Quilvane RW Tools|0 PreviousFolder_1_0|Software\\Dudev Quilvane\\RW Tools|16 PreviousFolder|Software\\Dudev\\Quilvane RW Tools|16 " &&
    $(msi_row "$msi_x86" RegLocator 1 5 | sort | tr '\n' ' ') == "OtherFolder_1_0|16 OtherFolder|16 PreviousFolder_1_0|0 PreviousFolder|0 " ]] ||
    fail "the registry searches: $(msi_row "$msi" RegLocator 1 3 5) / $(msi_row "$msi_x86" RegLocator 1 3 5)"
  [[ $(msi_row "$msi_x86" Directory 1 | grep ProgramFiles) == ProgramFilesFolder ]] ||
    fail "the 32-bit MSI installs under $(msi_row "$msi_x86" Directory 1 | grep ProgramFiles)"
  guids_x64=$(msi_row "$msi" Component 2 | sort)
  guids_x86=$(msi_row "$msi_x86" Component 2 | sort)
  [[ -z $(comm -12 <(echo "$guids_x64") <(echo "$guids_x86")) ]] ||
    fail "components shared by both MSIs: $(comm -12 <(echo "$guids_x64") <(echo "$guids_x86"))"
  [[ $(msi_property "$msi" ProductName) == "$(msi_property "$msi_x86" ProductName)" ]] ||
    fail "the MSIs' product names differ"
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
  local folder="$WINEPREFIX/drive_c/Programas/Quilvane RW" file entry
  # shellcheck disable=SC1003 # a Windows folder, its last backslash included
  logged wine msiexec /i "$msi" /qn 'INSTALLDIR=C:\Programas\Quilvane RW\' || fail "msiexec /i failed"
  [[ $(cd "$folder" && printf '%s ' *) == "$package_files " ]] ||
    fail "installed: $(cd "$folder" 2>&1 && printf '%s ' *)"
  is_the_guide "$folder/LEIA-ME.txt"
  [[ $(start_menu) == "Dravelin - Quilvane RW.lnk " ]] || fail "Start-menu entries: $(start_menu)"
  no_user_menu_entries

  one_installed_entry
  # Wine lists no product icon: the tables' case reads it.
  for entry in 'InstallLocation .*C:\\Programas\\Quilvane RW\\$' \
    'HelpLink .*C:\\Programas\\Quilvane RW\\LEIA-ME.txt$' "Contact .*$(msi_property "$msi" Manufacturer)"; do
    grep -q "^ *$entry" entries || fail "no $entry among the installed program's entries: $(cat entries)"
  done

  sample_database "$folder/dbxconnections.ini.sample" "$folder/dbxconnections.ini"
  cp "$folder/dbxconnections.ini" settings
  dravelin_installs_the_models logged wine 'C:\Programas\Quilvane RW\Dravelin.exe'

  logged wine msiexec /x "$msi" /qn || fail "msiexec /x failed"
  for file in $package_files; do
    [[ ! -e $folder/$file ]] || fail "$file is still installed"
  done
  [[ -z $(find "$WINEPREFIX/drive_c" -name '*Dravelin*.lnk') ]] || fail "the Start-menu entry is still there"
  cmp -s settings "$folder/dbxconnections.ini" || fail "the user's dbxconnections.ini was not kept as it was"
}

installed_entries() {  # the list of installed programs' entries, as Windows keeps them
  local view
  # Each registry view's own list: a 32-bit MSI's entry lies in the 32-bit one, which has no list
  # before the first.
  for view in 64 32; do
    { logged wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /reg:$view || true; } |
      tr -d '\r'
  done
}

one_installed_entry() {  # [PRODUCT_CODE]: the list of installed programs shows the product once
  installed_entries >entries
  [[ $(grep -c '^ *DisplayName ' entries) == 1 && $(cat entries) == *"${1:-}"* ]] ||
    fail "installed programs: $(cat entries)"
}

msi_installed() {  # MSI [PROPERTY=VALUE...]
  logged wine msiexec /i "$@" /qn || fail "msiexec /i $* failed"
}

folder_holds() {  # FOLDER FILES: exactly those files, their names apart by spaces, in any order
  local held
  held=$(cd "$1" 2>&1 && printf '%s\n' * | sort | tr '\n' ' ')
  [[ $held == "$(tr ' ' '\n' <<<"$2" | sort | tr '\n' ' ')" ]] || fail "$1 holds: $held"
}

start_menu() {  # the Start menu's entries
  find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name '*.lnk' -printf '%f '
}

# A rebuild of one version differs from the first build by its product and package codes only.
# An upgrade stays in the earlier install's folder, or moves into the INSTALLDIR given, the
# technician's settings and Dravelin's logs with it, and the emptied folder goes.
msi_installed_twice_is_one_entry() {
  with_prefix
  local first="$WINEPREFIX/drive_c/Programas/Quilvane RW" then="$WINEPREFIX/drive_c/Ferramentas/Quilvane"
  cp "$msi" rebuilt.msi
  msibuild rebuilt.msi -q "UPDATE \`Property\` SET \`Value\` = '{6F1D2C3B-0000-4000-8000-00000000000A}'
                           WHERE \`Property\` = 'ProductCode'" \
    -s "$(msi_property "$msi" ProductName)" "$(msi_property "$msi" Manufacturer)" "x64;1046" \
    "{6F1D2C3B-0000-4000-8000-00000000000B}"
  # shellcheck disable=SC1003 # Windows folders, their last backslash included
  msi_installed "$msi" 'INSTALLDIR=C:\Programas\Quilvane RW\'
  printf '[QuilvaneConnection]\r\nDatabase=C:\\Dados\\A.FDB\r\n' >"$first/dbxconnections.ini"
  cp "$first/dbxconnections.ini" settings
  echo log >"$first/Dravelin-20261201-120000-42.log"
  msi_installed rebuilt.msi
  one_installed_entry 6F1D2C3B-0000-4000-8000-00000000000A
  folder_holds "$first" "Dravelin-20261201-120000-42.log $package_files dbxconnections.ini"
  [[ ! -e $WINEPREFIX/drive_c/Program\ Files/Quilvane\ RW\ Tools ]] || fail "the rebuild left its earlier folder for the default one"

  # shellcheck disable=SC1003
  msi_installed "$msi" 'INSTALLDIR=C:\Ferramentas\Quilvane\'
  one_installed_entry "$(msi_property "$msi" ProductCode)"
  folder_holds "$then" "Dravelin-20261201-120000-42.log $package_files dbxconnections.ini"
  cmp -s settings "$then/dbxconnections.ini" || fail "the settings changed on their way"
  [[ ! -e $first ]] || fail "the earlier folder is still there: $(ls "$first")"
}

# The programs of the other width need the other MSI (a client library of the other width): it
# replaces the installed one, in its own folder, and the technician's settings and Dravelin's logs
# follow from the other's, which goes; settings already in the new folder stay as they are, and
# the other's then stay where they were.
msi_of_the_other_width_carries_the_settings() {
  with_prefix
  local x64="$WINEPREFIX/drive_c/Program Files/Quilvane RW Tools" x86="$WINEPREFIX/drive_c/Program Files (x86)/Quilvane RW Tools"
  local log=Dravelin-20261201-120000-42.log
  msi_installed "$msi"
  printf '[QuilvaneConnection]\r\nDatabase=C:\\Dados\\A.FDB\r\n' >"$x64/dbxconnections.ini"
  cp "$x64/dbxconnections.ini" settings
  echo log >"$x64/$log"

  msi_installed "$msi_x86"
  one_installed_entry "$(msi_property "$msi_x86" ProductCode)"
  folder_holds "$x86" "$log $package_files dbxconnections.ini"
  architecture_is "$x86" pei-i386
  cmp -s settings "$x86/dbxconnections.ini" || fail "the settings changed on their way to the 32-bit folder"
  [[ ! -e $x64 ]] || fail "the 64-bit folder is still there: $(ls "$x64")"
  [[ $(start_menu) == "Dravelin - Quilvane RW.lnk " ]] || fail "Start-menu entries: $(start_menu)"

  msi_installed "$msi"
  one_installed_entry "$(msi_property "$msi" ProductCode)"
  folder_holds "$x64" "$log $package_files dbxconnections.ini"
  architecture_is "$x64" pei-x86-64
  cmp -s settings "$x64/dbxconnections.ini" || fail "the settings changed on their way back"
  [[ ! -e $x86 ]] || fail "the 32-bit folder is still there: $(ls "$x86")"

  mkdir -p "$x86"
  printf '[QuilvaneConnection]\r\nDatabase=C:\\Dados\\B.FDB\r\n' >"$x86/dbxconnections.ini"
  cp "$x86/dbxconnections.ini" own_settings
  msi_installed "$msi_x86"
  one_installed_entry "$(msi_property "$msi_x86" ProductCode)"
  cmp -s own_settings "$x86/dbxconnections.ini" || fail "the settings in the 32-bit folder were replaced"
  folder_holds "$x64" "$log dbxconnections.ini"
  cmp -s settings "$x64/dbxconnections.ini" || fail "the settings left behind changed"
}

display_notes=$(mktemp -d)
at_exit 'rm -rf "$display_notes"'
start_virtual_display "$display_notes"
run_case "the zips hold exactly the package, built for their architecture" zips_hold_the_package
run_case "both programs carry one manifest: Windows 7 to 11, per-monitor DPI, long paths" \
  programs_share_one_manifest
run_case "every program and library has the product's version data, each program its icon" \
  programs_carry_version_data_and_icon
run_case "no program or library imports a DLL Windows would look for beside it" \
  programs_import_only_safe_libraries
run_case "the Windows sample settings name every key Dravelin reads" sample_names_every_key
run_case "both MSIs hold the icon, entries, versions, folder rights and same-version rule" \
  msi_tables_hold_the_entries
run_case "the unpacked zip's Dravelin.exe and Selvor.exe do their job" unpacked_programs_do_their_job
run_case "the MSI installs into INSTALLDIR, its Dravelin.exe runs, removal keeps the settings" \
  msi_installs_runs_and_leaves_the_settings
run_case "the same version built twice installs as one entry; an upgrade keeps its folder or moves to INSTALLDIR" \
  msi_installed_twice_is_one_entry
run_case "the other width's MSI replaces the installed one and carries the settings, both ways" \
  msi_of_the_other_width_carries_the_settings
report_cases "windows package_test"
