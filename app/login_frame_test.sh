#!/usr/bin/env bash
# Prepares a program directory with the demo database and pictures, then logs in and saves the login window
# and the main frame (mealdesk-login-test checks each step).
set -euo pipefail
exe=$1 makedb=$2 makepics=$3 dir=$4
rm -rf "$dir" && mkdir -p "$dir/prog"
printf '[install]\nadmin_password=admin\n' > "$dir/prog/install.ini"
"$makedb" --demo "$dir/prog/mealdesk.db" >/dev/null
"$makepics" "$dir/prog/pics"
cd "$dir/prog"
"$exe" "$dir"
