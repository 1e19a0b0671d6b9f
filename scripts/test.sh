#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick and runs every test: once in a
# normal build, once with AddressSanitizer and UndefinedBehaviorSanitizer
# (the "default" and "sanitizers" presets of CMakePresets.json).
# Window tests run under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

run_suite() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  # A hung test must not hold CI until its own limit (the presets give each
  # test 300 seconds). Without -noreset the X server resets whenever its last
  # client leaves, and a window test that connects during the reset fails
  # with "Unable to initialize GTK+".
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --preset "$preset" -j"$jobs"
}

echo "== tests =="
run_suite default
echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer =="
run_suite sanitizers
