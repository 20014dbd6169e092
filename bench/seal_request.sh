#!/usr/bin/env bash
# Reading a 1 GiB request file of short lines that ends in a 10,002-digit request line, then
# sealing it: time against `wc -l` on the same cached file, and peak memory. Then the peak memory
# for 1 GiB single lines, which no payload buffer takes: hex digits without a line break, and a
# kind code followed by blanks (trimmed, so the line may still be sealed); memory must not grow
# with the line.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build build --target seal_request_bench >/dev/null
file=${1:-/tmp/seal-bench-request.txt}
single_hex=${2:-/tmp/seal-bench-single-line-hex.txt}
single_blanks=${3:-/tmp/seal-bench-single-line-blanks.txt}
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
[[ -f $single_hex ]] || { printf 01; head -c $((1 << 30)) /dev/zero | tr '\0' A; } >"$single_hex"
[[ -f $single_blanks ]] || { printf 01; head -c $((1 << 30)) /dev/zero | tr '\0' ' '; printf 'AB\r\n'; } >"$single_blanks"
cat "$file" "$single_hex" "$single_blanks" >/dev/null   # into the page cache
echo "wc -l:";      /usr/bin/time -f "  %e s, peak %M KiB" wc -l "$file"
echo "seal read:";  /usr/bin/time -f "  %e s, peak %M KiB" build/bench/seal_request_bench "$file"
echo "1 GiB line of hex digits, no line break:"
/usr/bin/time -f "  %e s, peak %M KiB" build/bench/seal_request_bench "$single_hex"
echo "01, 1 GiB of blanks, AB:"
/usr/bin/time -f "  %e s, peak %M KiB" build/bench/seal_request_bench "$single_blanks"
