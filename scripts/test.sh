#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick and runs every test: once in a
# normal build, once with AddressSanitizer and UndefinedBehaviorSanitizer.
# Window tests run under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

run_suite() {
  local dir="$1"; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  # A hung test must not hold CI until its own limit.
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 300
}

echo "== tests =="
run_suite build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON
