#!/usr/bin/env bash
# Builds and runs the benchmark of opening, listing and "extract all"
# (bench/), then writes its table of ratios into docs/performance.md. The
# containers it reads are generated once into build-bench/ (about 1.1 GB)
# and kept there; extraction writes into /dev/shm and into
# build-bench/extract-out, both removed at the end. Extra arguments go to the
# benchmark program, e.g.
#   bash scripts/bench.sh --benchmark_filter=index
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
dir=build-bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"

table="$PWD/$dir/bench-table.md"
(cd "$dir" && TARNWICK_BENCH_DATA="$PWD" ./bench/tarnwick_bench \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true --table="$table" "$@")

{
  echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores of $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)," \
       "$(free -g | awk '/^Mem:/ {print $2}') GiB of memory; medians of 5 runs."
  echo
  cat "$table"
} >"$table.dated"
# The table goes between its two marker lines in docs/performance.md.
awk -v table="$table.dated" '
  /<!-- bench table -->/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
  /<!-- end bench table -->/ { skip = 0 }
  !skip { print }' docs/performance.md >docs/performance.md.new
mv docs/performance.md.new docs/performance.md
echo "Table written to docs/performance.md"
