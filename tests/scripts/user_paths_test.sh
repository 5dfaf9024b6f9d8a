#!/usr/bin/env bash
# Paths a person names, through the real program (the scenario runner on user_paths.scn), then the files
# themselves: a pipe named as a backup or a print file is still a pipe, /dev/full and /dev/null are still
# devices, install.ini is as it was, every file that carries the restaurant's data is its owner's alone
# (0600), and the bookings saved as text read as the list shows them: its headings, one line a booking, no
# cell a spreadsheet would run.
#   user_paths_test.sh MD_SCENARIO WORKDIR
set -euo pipefail
runner=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A device or a pipe taken for a file made the program grow without end or wait for ever: a bound on both
# (the sanitizers reserve address space of their own, so no bound on it there).
[ -n "${MD_SANITIZED:-}" ] || ulimit -v 8000000
status=0
out=$(timeout 300 "$runner" --keep --workdir "$work" "$here/user_paths.scn" 2>&1) || status=$?
dir=$(printf '%s\n' "$out" | sed -n 's/^  program directory: //p' | tail -1)
[ -z "$dir" ] || trap 'rm -rf "$dir"' EXIT
[ "$status" = 0 ] || { echo "$out"; fail "the scenario failed"; }
[ -d "$dir" ] || { echo "$out"; fail "no program directory"; }

[ -p "$dir/pipe.db" ] || fail "pipe.db is no longer a pipe"
[ -p "$dir/pipe.pdf" ] || fail "pipe.pdf is no longer a pipe"
[ -c /dev/full ] || fail "/dev/full is no longer a device"
[ -c /dev/null ] || fail "/dev/null is no longer a device"
grep -q '^probe=kept' "$dir/install.ini" || fail "install.ini was written over"
[ ! -e "$dir/setup.ini" ] || [ "$(head -c 4 "$dir/setup.ini")" != "$(printf '\xd0\xcf\x11\xe0')" ] || fail "setup.ini became a workbook"

for f in 备份.db 预定.xls 预定.csv 预定.txt 报表.pdf; do
  [ -f "$dir/$f" ] || fail "$f was not written"
  mode=$(stat -c %a "$dir/$f")
  [ "$mode" = 600 ] || fail "$f has mode $mode, not 600"
done
leftover=$(find "$dir" -maxdepth 1 -name '.*tmp*' | head -1)
[ -z "$leftover" ] || fail "a temporary file stayed: $leftover"

# The bookings as text: the list's headings, one line a booking, nine cells each.
bookings=$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from reservation").fetchone()[0])' "$dir/mealdesk.db")
heading='预定编号	宾客姓名	联系方式	预定规格	餐台编号	开始时间	结束时间	备注	标志'
[ "$(head -1 "$dir/预定.txt" | tr -d '\r')" = "$heading" ] || fail "预定.txt is headed $(head -1 "$dir/预定.txt")"
[ "$(head -1 "$dir/预定.csv" | tr -d '\r')" = "$(printf '%s' "$heading" | tr '\t' ',')" ] || fail "预定.csv is headed $(head -1 "$dir/预定.csv")"
lines=$(wc -l <"$dir/预定.txt")
[ "$lines" = $((bookings + 1)) ] || fail "预定.txt has $lines lines for $bookings bookings"
awk -F'\t' 'NF != 9 { bad = 1 } END { exit bad }' "$dir/预定.txt" || fail "a line of 预定.txt is not nine cells"
python3 - "$dir/预定.csv" "$bookings" <<'EOF' || fail "预定.csv does not read as the list"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
assert len(rows) == int(sys.argv[2]) + 1, len(rows)
assert all(len(r) == 9 for r in rows)
cells = [c for r in rows[1:] for c in r]
assert not any(c[:1] in "=+-@" and c for c in cells), [c for c in cells if c[:1] in "=+-@" and c]
assert "'=HYPERLINK(\"http://x.example/?q=\"&A1,\"点这里\")" in cells
assert "'+1 孙女士" in cells and "'@SUM(A1)" in cells
assert "139 0000" in cells and "两行 备注" in cells
EOF
for f in 预定.txt; do
  if grep -q "^=\|	=\|	+\|	@" "$dir/$f"; then fail "$f holds a cell a spreadsheet would run"; fi
done
echo "user paths: refused and written as they should be"
