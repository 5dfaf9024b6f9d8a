#!/usr/bin/env bash
# docs/MENUS.md is what toolbar/m_main.cpp and the sources give, and the check notices each way the two can
# part: a menu text changed, a class declared in another file, a menu item naming a class nobody registers.
set -euo pipefail
script=${1:?usage: menus_test.sh <scripts/menus> <repository>}
root=${2:?usage: menus_test.sh <scripts/menus> <repository>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The repository as it is.
perl "$script" --check "$root" || fail "docs/MENUS.md disagrees with the sources: run scripts/menus"

# A copy of the sources to change.
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude=./tests --exclude=./bench --exclude=./fuzz \
    -cf - . | tar -C "$work" -xf -
copy="$work"
perl "$script" --check "$copy" > /dev/null || fail "the copy agrees before any change"

# A menu text changed.
sed -i 's/"营业日销售汇总（Q）", C::LogOpen/"营业日汇总（Q）", C::LogOpen/' "$copy/toolbar/m_main.cpp"
out=$(perl "$script" --check "$copy" 2>&1) && fail "a changed menu text passed"
case "$out" in *"营业日汇总（Q）"*) ;; *) fail "the difference shows the new text: $out" ;; esac
cp "$root/toolbar/m_main.cpp" "$copy/toolbar/m_main.cpp"

# A class moved into a file of another name: the file column follows the sources, not a list.
grep -q 'class w_sys_user_down_money\b' "$copy/sysmanager/w_sys_user_down_money.h" || fail "fixture: w_sys_user_down_money in its own file"
rm "$copy/sysmanager/w_sys_user_down_money.h"
perl -0pi -e 's/\n\}  \/\/ namespace sysmanager\n/\nclass w_sys_user_down_money : public w_cash_handover {\n};\n\n}  \/\/ namespace sysmanager\n/s' \
    "$copy/sysmanager/w_cash_form.h"
grep -q 'class w_sys_user_down_money\b' "$copy/sysmanager/w_cash_form.h" || fail "fixture: the class is in w_cash_form.h"
out=$(perl "$script" --check "$copy" 2>&1) && fail "a moved class passed"
case "$out" in *"sysmanager/w_cash_form.h"*) ;; *) fail "the difference names the new file: $out" ;; esac
perl "$script" "$copy" > /dev/null
grep -q '| 下放营业款（B） | logs, opens | `w_sys_user_down_money` | `sysmanager::w_sys_user_down_money` | `sysmanager/w_cash_form.h` |' \
    "$copy/docs/MENUS.md" || fail "the written table names the new file: $(grep 下放营业款 "$copy/docs/MENUS.md")"
perl "$script" --check "$copy" > /dev/null || fail "written again, the copy agrees"

# A menu item naming a class no library registers, and one declared twice in the same namespace.
sed -i 's/C::LogOpen, "w_xshz_yyr"/C::LogOpen, "w_xshz_nowhere"/' "$copy/toolbar/m_main.cpp"
out=$(perl "$script" --check "$copy" 2>&1) && fail "an unregistered class passed"
case "$out" in *"w_xshz_nowhere: no library registers"*) ;; *) fail "the refusal names the class: $out" ;; esac
cp "$root/toolbar/m_main.cpp" "$copy/toolbar/m_main.cpp"
cp "$root/sysmanager/w_cash_form.h" "$root/sysmanager/w_sys_user_down_money.h" "$copy/sysmanager/"
printf 'namespace sysmanager {\nclass w_sys_user_down_money : public w_cash_handover {\n};\n}  // namespace sysmanager\n' \
    > "$copy/sysmanager/w_second.h"
sed -i 's|#include "sysmanager/w_sys_user_down_money.h"|&\n#include "sysmanager/w_second.h"|' "$copy/sysmanager/registration.cpp"
out=$(perl "$script" --check "$copy" 2>&1) && fail "a class declared twice passed"
case "$out" in *"declared in"*"w_second.h"*) ;; *) fail "the refusal names both files: $out" ;; esac
echo "menus: ok"
