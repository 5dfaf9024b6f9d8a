#!/usr/bin/env bash
# The program loads its print library on the first print: Qt PrintSupport and CUPS (and the libraries they
# bring) are not among the libraries loaded at its start, and the print library sits next to the program.
set -euo pipefail
exe=$1
test -f "$(dirname "$exe")/libmealdesk-print.so" || { echo "no print library next to $exe"; exit 1; }
loaded=$(ldd "$exe")
if grep -E 'libQt6PrintSupport|libcups' <<<"$loaded"; then
  echo "the program loads the print libraries at its start"
  exit 1
fi
grep -q libQt6Widgets <<<"$loaded" || { echo "ldd listed nothing useful: $loaded"; exit 1; }
