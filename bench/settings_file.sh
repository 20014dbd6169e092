#!/usr/bin/env bash
# Peak memory and time of reading a 256 MiB dbxconnections.ini, in two shapes: an old log pasted
# around the section (comment lines), and the same log pasted inside it (lines the section keeps).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build build --target settings_file_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[Interbase]\nLibraryName=libabsent-driver.so\nVendorLib=libfbclient.so.2\n' >"$work/dbxdrivers.ini"
mib=${MIB:-256}
# About 40-byte lines, as a log's are.
log() { yes "$1 2025-03-05 14:07:01 conexao aberta ok" | head -c $((mib * 1024 * 1024 / 2)) || true; }
for shape in around inside; do
  {
    if [[ $shape == around ]]; then log ';'; echo; fi
    printf '[QuilvaneConnection]\nDriverName=Interbase\nDatabase=/data/quilvane.fdb\n'
    if [[ $shape == inside ]]; then log 'x'; echo; log 'y'; else log ';'; fi
  } >"$work/dbxconnections.ini"
  echo "$shape: $(du -m "$work/dbxconnections.ini" | cut -f1) MiB"
  /usr/bin/time -f "  peak RSS %M KiB, %e s wall" build/bench/settings_file_bench "$work"
done
