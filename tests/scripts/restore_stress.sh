#!/usr/bin/env bash
# Many runs of the restore raced by a second program (tests/sysadmin/restore_stress_test.cpp), more than CI
# affords: a restore while a second program connects at a random moment and tops a card up 60 times.
#   tests/scripts/restore_stress.sh [RUNS] [BUILD_DIR]     (default 200 runs, build/)
# Prints the runs that lost a commit, reported wrongly or broke a record rule, then the totals; exits 1 when
# any did.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-200}
build=${2:-$root/build}
binary=$build/tests/test_sysadmin
[ -x "$binary" ] || { echo "no $binary: build the target test_sysadmin first" >&2; exit 2; }
MD_RESTORE_STRESS_RUNS=$runs MD_RESTORE_STRESS_SEED=${MD_RESTORE_STRESS_SEED:-$RANDOM} \
  "$binary" --gtest_filter='RestoreStressTest.*' --gtest_brief=1
