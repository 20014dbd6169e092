#!/usr/bin/env bash
# The Debian package as a technician gets it: built, checked by lintian (an error or a warning
# fails), installed (as root with apt, which also proves its dependencies resolve; otherwise
# unpacked into a folder), its files where a Debian user looks for them, and both installed
# programs, started by their commands on PATH, doing their job on a virtual display: Dravelin on
# an embedded database through the installed settings, Selvor on a request.
# Usage: package_test.sh BUILD_FOLDER X11_HELPER
set -euo pipefail
build=$(realpath "$1")
X11_HELPER=$(realpath "$2")
export X11_HELPER
world=$(realpath "$(dirname "$0")/../testing/own_process_world")
# shellcheck source=../testing/virtual_display.sh
source "$(dirname "$0")/../testing/virtual_display.sh"
export LC_ALL=C.UTF-8

run=$(mktemp -d)
chmod 755 "$run"
installed=
# The virtual display, once started, is ended by an action of its own.
cleanup() {
  [[ $installed == apt ]] && dpkg --purge quilvane-rw-tools >/dev/null 2>&1
  rm -rf "$run"
}
at_exit cleanup
fail() { echo "package_test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$run/package" >/dev/null) || fail "cpack failed"
deb=$(ls "$run"/package/quilvane-rw-tools_*.deb)
# lintian leaves a file of its own in the temporary folder on every run: it goes in the run's.
TMPDIR=$run lintian --fail-on error,warning "$deb" >"$run/lintian.log" 2>&1 ||
  fail "lintian: $(grep -E '^[EW]: ' "$run/lintian.log" || cat "$run/lintian.log")"
if ((EUID == 0)) && ! dpkg-query -W quilvane-rw-tools >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null || fail "apt could not install $deb"
  installed=apt
  root=
else
  dpkg-deb -x "$deb" "$run/root"
  installed=unpacked
  root=$run/root
fi
prefix=$root/usr/lib/quilvane-rw
settings=$root/etc/quilvane-rw/dbxconnections.ini
doc=$root/usr/share/doc/quilvane-rw-tools
for file in Selvor Dravelin libdbxfb.so dbxdrivers.ini; do
  [[ -f $prefix/$file ]] || fail "the package lacks $prefix/$file"
done
for program in Selvor Dravelin; do
  [[ $(readlink "$root/usr/bin/$program") == "../lib/quilvane-rw/$program" ]] ||
    fail "/usr/bin/$program is no link to the installed program"
done
[[ $(readlink "$prefix/dbxconnections.ini") == /etc/quilvane-rw/dbxconnections.ini ]] ||
  fail "Dravelin's settings beside it do not lead to /etc"
cmp -s "$(dirname "$0")/dbxconnections.ini.sample" "$settings" || fail "the package lacks $settings"
[[ $(dpkg-deb -I "$deb" conffiles) == /etc/quilvane-rw/dbxconnections.ini ]] ||
  fail "the settings are no conffile: $(dpkg-deb -I "$deb" conffiles 2>&1)"
for file in LEIA-ME.txt dbxconnections.ini.sample; do
  cmp -s "$(dirname "$0")/$file" "$doc/$file" || fail "the package lacks $doc/$file"
done
cmp -s "$(dirname "$0")/debian/copyright" "$doc/copyright" || fail "the package lacks its copyright file"
# Each program's help sends the technician to the guide where the package put it.
for program in Selvor Dravelin; do
  [[ $("$root/usr/bin/$program" --help | tail -n 2) == "Mais informações em"$'\n'"$doc/LEIA-ME.txt." ]] ||
    fail "$program --help names no installed guide: $("$root/usr/bin/$program" --help | tail -n 2)"
done
version=$(dpkg-deb -f "$deb" Version)
[[ $(zcat "$doc/changelog.gz" | head -1) == "quilvane-rw-tools ($version) "* ]] ||
  fail "the changelog's last entry is not version $version"
desktop-file-validate "$root/usr/share/applications/dravelin.desktop" ||
  fail "Dravelin's desktop entry is invalid"
for icon in scalable/apps/dravelin.svg 48x48/apps/dravelin.png 256x256/apps/dravelin.png; do
  [[ -s $root/usr/share/icons/hicolor/$icon ]] || fail "the package lacks Dravelin's icon $icon"
done

start_virtual_display "$run"
mkdir -m 700 "$run/runtime"
export XDG_RUNTIME_DIR=$run/runtime XDG_SESSION_ID=package-test
# Dravelin's diagnosis log goes to the user's state folder: this test's own.
export XDG_STATE_HOME=$run/state

# Dravelin reads its settings beside itself, through the link to /etc: the installed settings get
# this test's database (purged with the package; an unpacked copy's link is led to its own file).
database=$run/quilvane.fdb
echo "CREATE DATABASE '$database'; CREATE TABLE MODELO (EQUIP VARCHAR(40), CODIGO INTEGER);
      INSERT INTO MODELO VALUES ('RW CARD', 1); COMMIT;" >"$run/create.sql"
isql-fb -q -user SYSDBA -i "$run/create.sql"
[[ $installed == apt ]] || ln -sfn "$settings" "$prefix/dbxconnections.ini"
sed -i "s|^Database=.*|Database=$database|" "$settings"
# Dravelin ends every Dravelin.tmp of its user: it runs in a world of its own, started in this
# test's folder so that the world keeps it in view (see own_process_world). There the runtime
# folder made here may be another user's: it makes its own.
(cd "$run" && exec bash "$world" env -u XDG_RUNTIME_DIR "$root/usr/bin/Dravelin") \
  2>"$run/dravelin.log" &
app=$!
box_shown() { only_window '^Dudev Quilvane$' || { local id; for id in $(visible_windows); do [[ $(xdotool getwindowname "$id") == 'Dudev Quilvane' ]] && win=$id && return 0; done; return 1; }; }
eventually box_shown || fail "Dravelin reported nothing: $(describe_windows) $(cat "$run/dravelin.log")"
press_enter "$win" || fail "cannot answer Dravelin's box"
status=0
wait "$app" || status=$?
((status == 0)) || fail "Dravelin ended with status $status"
grep -qs "Fim da execução: código de saída 0" "$run"/state/quilvane-rw/Dravelin-*.log ||
  fail "Dravelin's diagnosis log does not tell its end: $(ls -R "$run/state" 2>&1)"
echo "SET HEADING OFF; SELECT EQUIP || '|' || CODIGO FROM MODELO ORDER BY CODIGO;" >"$run/models.sql"
models=$(isql-fb -q -user SYSDBA -i "$run/models.sql" "$database" | tr -s ' \n' ' ')
[[ $models == " RW POINTLINE|7 RW DUOCARD|19 RW IPOINTLINE|20 RW CARD|22 RW BLUE|35 RW BLUE 671|46 " ]] ||
  fail "MODELO after Dravelin: $models"

mkdir "$run/seal" && cd "$run/seal"
printf '02616263\r\n' >GerarSelvor.txt
"$root/usr/bin/Selvor" 2>"$run/selvor.log" &
app=$!
eventually only_window . || fail "Selvor showed no dialog"
press_enter "$win" || fail "cannot answer Selvor's dialog"
wait "$app" || fail "Selvor ended with a failure"
seal=(DataHora*_F_0000.bin)
[[ -f ${seal[0]} && $(xxd -p "${seal[0]}" | tr -d '\n') == 616263ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad0d0a ]] ||
  fail "no seal file, or a wrong one: $(ls)"
echo "package_test: 2 passed, 0 failed ($installed at ${root:-/})"
