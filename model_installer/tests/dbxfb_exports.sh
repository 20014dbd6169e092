#!/usr/bin/env bash
# True when each driver library given exports exactly getSQLDriverINTERBASE, under that name:
# what dbxdrivers.ini names must be what GetProcAddress finds, on 64-bit and 32-bit Windows alike.
# Usage: dbxfb_exports.sh DLL...
set -euo pipefail
for dll in "$@"; do
  exports=$(x86_64-w64-mingw32-objdump -p "$dll" |
    sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p')
  if [[ $exports != getSQLDriverINTERBASE ]]; then
    echo "$dll exports: ${exports:-nothing}; expected getSQLDriverINTERBASE alone" >&2
    exit 1
  fi
  echo "$dll: getSQLDriverINTERBASE"
done
