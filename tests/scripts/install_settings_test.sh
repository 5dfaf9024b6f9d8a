#!/usr/bin/env bash
# The new installation's settings: both default operation passwords written into [install] (kept when
# already set, the section made when missing, other sections left alone), never shown on the terminal.
set -euo pipefail
script=${1:?usage: install_settings_test.sh <scripts/install-settings>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
value() { awk -F= -v k="$1" '/^\[/ { s = $0 } s == "[install]" && $1 == k { print $2 }' "$2/install.ini"; }

# An empty program directory: the section and both keys are made.
mkdir "$work/a"
out=$("$script" "$work/a")
v1=$(value operation_password_1 "$work/a"); v2=$(value operation_password_2 "$work/a")
[ -n "$v1" ] && [ -n "$v2" ] || fail "both passwords written: $(cat "$work/a/install.ini")"
case "$out" in *"$v1"*|*"$v2"*) fail "a password on the terminal: $out" ;; esac
case "$out" in *"$work/a/install.ini"*) ;; *) fail "the message names the file: $out" ;; esac
[ "$(stat -c %a "$work/a/install.ini")" = 600 ] || fail "readable by others"

# Run again: nothing changes, nothing said.
before=$(cat "$work/a/install.ini")
out=$("$script" "$work/a")
[ -z "$out" ] && [ "$before" = "$(cat "$work/a/install.ini")" ] || fail "a second run changed the file"

# An existing file: the set password kept, the missing one added under [install], other sections kept.
mkdir "$work/b"
printf '[other]\noperation_password_2=x\n[install]\nadmin_password=a1\noperation_password_1=keep\n' > "$work/b/install.ini"
"$script" "$work/b" > /dev/null
[ "$(value operation_password_1 "$work/b")" = keep ] || fail "a set password replaced"
[ -n "$(value operation_password_2 "$work/b")" ] && [ "$(value operation_password_2 "$work/b")" != x ] ||
  fail "the missing one under [install]: $(cat "$work/b/install.ini")"
grep -q '^admin_password=a1$' "$work/b/install.ini" && grep -q '^\[other\]$' "$work/b/install.ini" || fail "other lines lost"
echo ok
