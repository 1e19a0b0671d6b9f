#!/usr/bin/env bash
# Installs what is missing, builds Tarnwick (the "default" preset) and starts
# its window. Arguments go to the program: `scripts/run.sh FILE` opens FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target tarnwick tarnwick-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tarnwick is built (build/app/tarnwick), but it is a desktop program and needs a graphical display:" >&2
  echo "no DISPLAY or WAYLAND_DISPLAY is set here. Run this command again from a desktop session." >&2
  exit 1
fi
exec build/app/tarnwick "$@"
