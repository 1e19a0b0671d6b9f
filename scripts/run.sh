#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_APP=ON -DTARNWICK_BUILD_CLI=ON -DTARNWICK_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tarnwick is built (build/app/tarnwick), but it is a desktop program and needs a graphical display:" >&2
  echo "no DISPLAY or WAYLAND_DISPLAY is set here. Run this command again from a desktop session." >&2
  exit 1
fi
exec build/app/tarnwick
