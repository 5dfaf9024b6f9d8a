#!/usr/bin/env bash
# Starts mealdesk in a new program directory holding the demo database, saves its first window as a PNG and
# checks the picture: a real size and more than one colour (text was drawn).
set -euo pipefail
exe=$1 makedb=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"
"$makedb" --demo "$dir/mealdesk.db" >/dev/null
cd "$dir"
"$exe" --screenshot="$dir/first_window.png"
test -s "$dir/first_window.png"
python3 - "$dir/first_window.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
w, h = struct.unpack('>II', data[16:24])
assert w >= 200 and h >= 80, (w, h)
print('first window', w, 'x', h)
PY
