#!/usr/bin/env bash
# The Debian package as a technician gets it: built, installed (as root with apt, which also
# proves its dependencies resolve; otherwise unpacked into a folder), and both installed programs
# doing their job on a virtual display: Dravelin on an embedded database, Selvor on a request.
# Usage: package_test.sh BUILD_FOLDER X11_HELPER
set -euo pipefail
build=$(realpath "$1")
export X11_HELPER=$(realpath "$2")
# shellcheck source=../testing/virtual_display.sh
source "$(dirname "$0")/../testing/virtual_display.sh"
export LC_ALL=C.UTF-8

run=$(mktemp -d)
chmod 755 "$run"
installed=
# The virtual display ends by its own action; this one would stop at an unset $xvfb_pid when the
# test fails before starting it, and leave the package installed.
cleanup() {
  [[ $installed == apt ]] && dpkg --purge quilvane-rw-tools >/dev/null 2>&1
  rm -rf "$run"
}
at_exit cleanup
fail() { echo "package_test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$run/package" >/dev/null) || fail "cpack failed"
deb=$(ls "$run"/package/quilvane-rw-tools_*.deb)
if ((EUID == 0)) && ! dpkg-query -W quilvane-rw-tools >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null || fail "apt could not install $deb"
  installed=apt
  prefix=/opt/quilvane-rw
else
  dpkg-deb -x "$deb" "$run/root"
  installed=unpacked
  prefix=$run/root/opt/quilvane-rw
fi
for file in Selvor Dravelin libdbxfb.so dbxdrivers.ini doc/dbxconnections.ini.sample; do
  [[ -e $prefix/$file ]] || fail "the package lacks $file"
done
cmp -s "$(dirname "$0")/LEIA-ME.txt" "$prefix/doc/LEIA-ME.txt" || fail "the package lacks the guide LEIA-ME.txt"

start_virtual_display "$run"
mkdir -m 700 "$run/runtime"
export XDG_RUNTIME_DIR=$run/runtime XDG_SESSION_ID=package-test

# Dravelin reads its settings beside itself: the installed folder gets one for this test.
database=$run/quilvane.fdb
echo "CREATE DATABASE '$database'; CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);
      INSERT INTO MODELO VALUES ('RW CARD', 1); COMMIT;" >"$run/create.sql"
isql-fb -q -user SYSDBA -i "$run/create.sql"
sed "s|^Database=.*|Database=$database|" "$prefix/doc/dbxconnections.ini.sample" >"$prefix/dbxconnections.ini"
"$prefix/Dravelin" 2>"$run/dravelin.log" &
app=$!
box_shown() { only_window '^Dudev Quilvane$' || { local id; for id in $(visible_windows); do [[ $(xdotool getwindowname "$id") == 'Dudev Quilvane' ]] && win=$id && return 0; done; return 1; }; }
eventually box_shown || fail "Dravelin reported nothing: $(describe_windows) $(cat "$run/dravelin.log")"
press_enter "$win" || fail "cannot answer Dravelin's box"
status=0
wait "$app" || status=$?
((status == 0)) || fail "Dravelin ended with status $status"
rm -f "$prefix/dbxconnections.ini"
echo "SET HEADING OFF; SELECT EQUIP || '|' || CODIGO FROM MODELO ORDER BY CODIGO;" >"$run/models.sql"
models=$(isql-fb -q -user SYSDBA -i "$run/models.sql" "$database" | tr -s ' \n' ' ')
[[ $models == " RW POINTLINE|7 RW DUOCARD|19 RW IPOINTLINE|20 RW CARD|22 RW BLUE|35 RW BLUE 671|46 " ]] ||
  fail "MODELO after Dravelin: $models"

mkdir "$run/seal" && cd "$run/seal"
printf '02616263\r\n' >GerarSelvor.txt
"$prefix/Selvor" 2>"$run/selvor.log" &
app=$!
eventually only_window . || fail "Selvor showed no dialog"
press_enter "$win" || fail "cannot answer Selvor's dialog"
wait "$app" || fail "Selvor ended with a failure"
seal=(DataHora*_F_0000.bin)
[[ -f ${seal[0]} && $(xxd -p "${seal[0]}" | tr -d '\n') == 616263ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad0d0a ]] ||
  fail "no seal file, or a wrong one: $(ls)"
echo "package_test: 2 passed, 0 failed ($installed at $prefix)"
