#!/usr/bin/env bash
# Reading a 1 GiB request file of short lines that ends in a 10,002-digit request line, then
# sealing it: time against `wc -l` on the same cached file, and peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target seal_request_bench >/dev/null
file=${1:-/tmp/seal-bench-request.txt}
if [[ ! -f $file ]]; then
  python3 - "$file" <<'PY'
import sys
line = b"0144AABBCCDDEEFF0011223344\r\n"            # 28 bytes, a typical short line
block = line * (1 << 16)
with open(sys.argv[1], "wb") as f:
    for _ in range((1 << 30) // len(block)):
        f.write(block)
    f.write(b"01" + b"AB" * 5001 + b"\r\n")
PY
fi
cat "$file" >/dev/null   # into the page cache
echo "wc -l:";      /usr/bin/time -f "  %e s, peak %M KiB" wc -l "$file"
echo "seal read:";  /usr/bin/time -f "  %e s, peak %M KiB" build/bench/seal_request_bench "$file"
