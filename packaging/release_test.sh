#!/usr/bin/env bash
# What a release adds to the packages the package tests install: packing again from one build
# gives the same bytes (the Debian package, the zips, the MSIs); every program and
# library shipped is stripped, its debugging information kept in symbols files that no technician
# gets; unpacked packages are said to be unsigned, and signed ones verify against their
# certificate's authority, the programs and libraries inside them too, while a changed byte fails,
# and the certificate's password shows on no command line, in no output and in no packed file.
# It packs the Windows packages itself (scripts/package-windows) and leaves them signed with a
# throwaway certificate in build-windows/packages, for packaging/windows/package_test.sh.
# Usage: release_test.sh LINUX_BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../testing/cases.sh
source "$repo/testing/cases.sh"
export LC_ALL=C.UTF-8
packages=$repo/build-windows/packages
readonly programs="Dravelin.exe Selvor.exe dbxfb.dll"

fail() { echo "$*" >&2; exit 1; }
end_case() { rm -rf "$work"; }

package_windows() {  # LOG [OPTION...]: scripts/package-windows, its output kept in LOG
  local log=$1
  shift
  bash "$repo/scripts/package-windows" "$@" >"$log" 2>&1 || { cat "$log"; fail "package-windows $* failed"; }
}

debian_packages() {  # FOLDER: the Debian package, made from the build
  (cd "$build" && cpack -G DEB -B "$1/cpack" >/dev/null) || fail "cpack failed"
  mv "$1"/cpack/*.deb "$1"
  rm -rf "$1/cpack"
}

same_bytes() {  # FOLDER_A FOLDER_B: the same files, byte for byte
  local file
  [[ $(cd "$1" && echo *) == "$(cd "$2" && echo *)" ]] ||
    fail "packed $(cd "$1" && echo *), then $(cd "$2" && echo *)"
  for file in "$1"/*; do
    cmp "$file" "$2/${file##*/}" || fail "${file##*/} differs when packed again"
  done
}

packing_again_gives_the_same_bytes() {
  package_windows first.log
  cp -r "$packages" windows-first
  mkdir deb-first deb-second
  debian_packages "$work/deb-first"
  package_windows second.log
  debian_packages "$work/deb-second"
  same_bytes windows-first "$packages"
  same_bytes deb-first deb-second
  [[ $(tail -n2 second.log) == *"NOT signed"* ]] || fail "package-windows did not end saying the packages are unsigned: $(tail -n2 second.log)"
}

pe_debug_link() {  # FILE: the name of the symbols file FILE names, and their CRC-32 (hex)
  x86_64-w64-mingw32-objcopy --dump-section .gnu_debuglink="$work/link" "$1" "$work/copy"
  printf '%s %s\n' "$(tr '\0' '\n' <"$work/link" | head -n1)" "$(tail -c4 "$work/link" | xxd -p)"
}

crc32() {  # FILE: its CRC-32, little-endian, in hex (gzip's trailer holds it)
  gzip -c "$1" | tail -c8 | head -c4 | xxd -p
}

# Each program and library: no symbol table, no debugging information, and a link to its
# symbols file, which holds them; the driver still exports its entry point.
windows_programs_are_stripped() {  # ZIP SYMBOLS_ZIP
  local file link shipped=$work/${1##*/} symbols=$work/${2##*/}
  mkdir "$shipped" "$symbols"
  (cd "$shipped" && cmake -E tar xf "$1")
  (cd "$symbols" && cmake -E tar xf "$2")
  [[ $(cd "$symbols" && echo *) == "Dravelin.exe.debug Selvor.exe.debug dbxfb.dll.debug" ]] ||
    fail "${2##*/} holds: $(cd "$symbols" && echo *)"
  for file in $programs; do
    x86_64-w64-mingw32-objdump -t "$shipped/$file" | grep -qx 'no symbols' ||
      fail "${1##*/}: $file has a symbol table"
    ! x86_64-w64-mingw32-objdump -h "$shipped/$file" | grep -q ' \.debug_' ||
      fail "${1##*/}: $file has debugging information"
    link=$(pe_debug_link "$shipped/$file")
    [[ $link == "$file.debug $(crc32 "$symbols/$file.debug")" ]] ||
      fail "${1##*/}: $file links to '$link', not to its symbols file"
    x86_64-w64-mingw32-objdump -h "$symbols/$file.debug" | grep -q ' \.debug_info ' ||
      fail "${2##*/}: $file.debug holds no debugging information"
  done
  bash "$repo/model_installer/tests/dbxfb_exports.sh" "$shipped/dbxfb.dll" >/dev/null
}

elf_section_names() {  # FILE
  readelf -SW "$1" 2>/dev/null | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p'
}

# The Debian package's programs and driver have no symbol table and no debugging information.
debian_programs_are_stripped() {  # DEB
  local file
  dpkg-deb -x "$1" shipped
  for file in Dravelin Selvor libdbxfb.so; do
    ! elf_section_names "shipped/usr/lib/quilvane-rw/$file" | grep -Eq '^\.(symtab|debug_)' ||
      fail "the Debian package's $file has symbols"
  done
}

programs_are_stripped_with_symbols_apart() {
  local arch
  for arch in x64 x86; do
    windows_programs_are_stripped "$(echo "$packages"/quilvane-rw-tools-*-windows-$arch.zip)" \
      "$(echo "$packages"/quilvane-rw-tools-*-windows-$arch-symbols.zip)"
  done
  debian_packages "$work"
  debian_programs_are_stripped "$(echo "$work"/quilvane-rw-tools_*.deb)"
}

# A throwaway authority and a code-signing certificate it issued, in signer.pfx, whose random
# password is the only line of the file password, which only its owner reads.
throwaway_certificate() {
  (
    umask 077
    openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 \
      -subj "/CN=Quilvane test authority" -addext "basicConstraints=critical,CA:TRUE" \
      -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Quilvane test signer" 2>/dev/null
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >signer.ext
    openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile signer.ext \
      -out signer.pem 2>/dev/null
    od -An -tx1 -N16 /dev/urandom | tr -d ' \n' >password
    echo >>password
    openssl pkcs12 -export -inkey signer.key -in signer.pem -passout file:password -out signer.pfx
    rm signer.key
  )
}

verifies() {  # FILE: its signature, SHA-256 and named for the product, verifies against ca.pem
  local report
  report=$(osslsigncode verify -CAfile "$work/ca.pem" -in "$1" 2>&1) || return 1
  grep -q 'Signature verification: ok' <<<"$report" && grep -q 'Message digest algorithm *: SHA256' <<<"$report" &&
    grep -q 'Quilvane RW Tools' <<<"$report"
}

with_a_changed_byte() {  # FILE COPY: COPY is FILE with the byte in its middle changed
  local middle
  cp "$1" "$2"
  middle=$(($(stat -c %s "$1") / 2))
  printf '%02x' $((0x$(xxd -s "$middle" -l1 -p "$1") ^ 0xff)) | xxd -r -p |
    dd of="$2" bs=1 seek="$middle" conv=notrunc status=none
}

signed_packages_verify() {
  local password file msi arch
  throwaway_certificate
  password=$(head -n1 password)
  # Every program package-windows starts, with its arguments, is on record.
  strace -f -qq -e trace=execve -s 4096 -o "$work/commands" bash "$repo/scripts/package-windows" \
    --sign "$work/signer.pfx" --password-file "$work/password" >signed.log 2>&1 ||
    { cat signed.log; fail "package-windows --sign failed"; }
  [[ $(tail -n1 signed.log) == *"signed by CN=Quilvane test signer"* ]] ||
    fail "package-windows did not end saying who signed: $(tail -n1 signed.log)"
  ! grep -qF "$password" commands signed.log || fail "the password shows in a command line or the output"
  ! grep -rqF "$password" "$packages" "$repo/build-windows/package-staging" || fail "the password was packed"

  for arch in x64 x86; do
    mkdir "zip-$arch" "msi-$arch"
    (cd "zip-$arch" && cmake -E tar xf "$(echo "$packages"/quilvane-rw-tools-*-windows-$arch.zip)")
    msi=$(echo "$packages"/quilvane-rw-tools-*-windows-$arch.msi)
    msiextract -C "msi-$arch" "$msi" >/dev/null
    verifies "$msi" || fail "${msi##*/}'s signature does not verify: $(osslsigncode verify -CAfile ca.pem -in "$msi" 2>&1)"
  done
  for file in zip-*/*.exe zip-*/*.dll msi-*/*/*/*.exe msi-*/*/*/*.dll; do
    verifies "$file" || fail "$file's signature does not verify: $(osslsigncode verify -CAfile ca.pem -in "$file" 2>&1)"
  done
  [[ $(find zip-* msi-* -name '*.exe' -o -name '*.dll' | wc -l) == 12 ]] ||
    fail "checked $(find zip-* msi-* -name '*.exe' -o -name '*.dll' | tr '\n' ' ')"
  for file in zip-x64/Dravelin.exe "$msi"; do
    with_a_changed_byte "$file" changed
    ! verifies changed || fail "${file##*/} with a changed byte still verifies"
  done
}

run_case "packing again from one build gives the same bytes; unsigned packages are said to be" \
  packing_again_gives_the_same_bytes
run_case "programs and libraries are stripped, their symbols in files of their own" \
  programs_are_stripped_with_symbols_apart
run_case "signed, every program, library and MSI verifies, a changed byte fails, the password stays hidden" \
  signed_packages_verify
report_cases "release_test"
