#!/usr/bin/env bash
# Every file and folder that docs/CHANGING.md, docs/GLOSSARY.md and bench/MEASUREMENTS.md name (a path in
# backquotes) is there, so a file moved or renamed takes its mention along. Paths with a placeholder
# (<folder>) or a pattern (*) are left out.
set -euo pipefail
root=${1:?usage: doc_paths_test.sh <repository>}
missing=0
for doc in docs/CHANGING.md docs/GLOSSARY.md bench/MEASUREMENTS.md; do
  [ -f "$root/$doc" ] || { echo "FAIL: $doc is missing"; exit 1; }
  while read -r path; do
    case "$path" in *'<'*|*'*'*) continue ;; esac
    if [ ! -e "$root/$path" ]; then
      echo "FAIL: $doc names $path, which is not in the repository"
      missing=1
    fi
  done < <(grep -oE '`[A-Za-z0-9_.<>*-]+(/[A-Za-z0-9_.<>*-]+)+/?`' "$root/$doc" | tr -d '`' | sort -u)
done
exit $missing
