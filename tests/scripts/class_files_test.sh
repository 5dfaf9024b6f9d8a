#!/usr/bin/env bash
# Every class with a base is in the files named after it, and the check notices each way one can leave
# them: a class declared in another class's header, its members defined in another class's source; a plain
# record beside what it serves and a source's own class of its anonymous namespace stay allowed.
set -euo pipefail
script=${1:?usage: class_files_test.sh <scripts/class-files> <repository>}
root=${2:?usage: class_files_test.sh <scripts/class-files> <repository>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The repository as it is.
perl "$script" "$root" || fail "a class is not in the files named after it"

# A copy of the sources to change.
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude=./tests --exclude=./bench --exclude=./fuzz \
    -cf - . | tar -C "$work" -xf -
copy="$work"
perl "$script" "$copy" > /dev/null || fail "the copy passes before any change"

# Allowed: a record without a base in a header of another name, a class of a source's anonymous namespace.
printf '#pragma once\nnamespace toolbar {\nstruct ToolbarRow {\n    int height;\n};\n}  // namespace toolbar\n' \
    >> "$copy/toolbar/uo_toolbar.h"
printf 'namespace toolbar {\nnamespace {\nclass local_edge : public rt::UserObject {\n};\n}  // namespace\n}  // namespace toolbar\n' \
    >> "$copy/toolbar/uo_toolbar.cpp"
perl "$script" "$copy" > /dev/null || fail "a record or a source's own class refused"

# The toolbar's edge declared in the toolbar's header again.
perl -0pi -e 's/(\nclass uo_toolbar : public)/\nclass uo_toolbar_edge : public rt::UserObject {\npublic:\n    uo_toolbar_edge();\n};\n$1/' \
    "$copy/toolbar/uo_toolbar.h"
rm "$copy/toolbar/uo_toolbar_edge.h"
out=$(perl "$script" "$copy" 2>&1) && fail "a class in another class's header passed"
case "$out" in *"toolbar/uo_toolbar.h:"*"class uo_toolbar_edge is declared in a file of another name"*) ;;
    *) fail "the refusal names the class and its header: $out" ;; esac

# Its members defined in the toolbar's source.
cat "$copy/toolbar/uo_toolbar_edge.cpp" >> "$copy/toolbar/uo_toolbar.cpp"
rm "$copy/toolbar/uo_toolbar_edge.cpp"
out=$(perl "$script" "$copy" 2>&1) && fail "members in another class's source passed"
case "$out" in *"toolbar/uo_toolbar.cpp:"*"members of uo_toolbar_edge (toolbar/uo_toolbar.h) are defined in a source of another name"*) ;;
    *) fail "the refusal names the source: $out" ;; esac
echo "class-files: ok"
