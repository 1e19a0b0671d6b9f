#!/usr/bin/env bash
# Builds the container fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs it for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS] [WORKERS]   (defaults: 600 seconds, 1 worker)
# The corpus grows in build-fuzz/corpus; a faulty input is saved as
# build-fuzz/crash-* (or leak-*, oom-*, timeout-*) and the run stops.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

seconds="${1:-600}"
workers="${2:-1}"
install_missing "${BUILD_PACKAGES[@]}" clang-14 libclang-rt-14-dev

build=build-fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

mkdir -p "$build/seeds" "$build/corpus"
"$build/fuzz_seed_writer" "$build/seeds"

# Inputs go through a real file: keep it in memory, in a directory of this run.
scratch="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cd "$build"
options=(-max_total_time="$seconds" -max_len=262144 -timeout=10 -print_final_stats=1 -artifact_prefix=./)
if [ "$workers" -gt 1 ]; then
  # Parallel jobs log to build-fuzz/fuzz-N.log.
  options+=(-jobs="$workers" -workers="$workers")
fi
./fuzz/container_fuzzer corpus seeds "${options[@]}"
