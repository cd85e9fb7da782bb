#!/usr/bin/env bash
# The sanitizer pass: builds the game, its data generators and every test with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer, runs the whole CTest suite with them (replays and window tests too),
# and fails on any report. Arguments are passed on to ctest (for example: scripts/sanitize.sh -R replay).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
# Built with clang (its sanitizer run time comes with the fuzzing packages), while ./test builds with gcc: every
# change is compiled by both.
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

build=build/sanitize
# A folder configured before the pass moved to clang is configured afresh: its cache names another compiler.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake --preset sanitize "${launcher[@]}" >/dev/null
fi
cmake --build --preset sanitize

# Every report goes to a file of its own instead of standard error, so that none is lost in a process whose
# output a test drops; they are all printed at the end.
reports=$PWD/$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
suppressions=$PWD/tests/sanitize/lsan.supp
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:\
check_initialization_order=1:strict_init_order=1:log_path=$reports/asan"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
# Undefined behaviour is only ever found in our own code (the only code built with the check): nothing to suppress.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"

status=0
ctest --test-dir "$build" --output-on-failure -j2 "$@" || status=$?

count=$(find "$reports" -type f | wc -l)
for report in "$reports"/*; do
  [ -f "$report" ] || continue
  echo "=== $report"
  cat "$report"
done
echo "sanitizer reports: $count"
[ "$count" = 0 ] || status=1
exit "$status"
