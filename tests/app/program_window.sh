#!/usr/bin/env bash
# Starts the program and checks that it maps a window titled "Velmora" of
# 370 x 300 pixels. Under a bare X server (Xvfb, no window manager) there are
# no frame decorations, so the mapped window's size is the whole outer size.
set -u
program="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: run under xvfb-run" >&2
  exit 1
fi
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

for _ in $(seq 100); do
  if info="$(xwininfo -name Velmora 2>/dev/null)" && grep -q "IsViewable" <<<"$info"; then
    width="$(awk '/Width:/ {print $2}' <<<"$info")"
    height="$(awk '/Height:/ {print $2}' <<<"$info")"
    if [ "$width" = 370 ] && [ "$height" = 300 ]; then
      echo "window Velmora mapped at 370x300"
      exit 0
    fi
    echo "window Velmora mapped at ${width}x${height}, expected 370x300" >&2
    exit 1
  fi
  kill -0 "$pid" 2>/dev/null || { echo "the program ended before mapping its window" >&2; exit 1; }
  sleep 0.1
done
echo "no window titled Velmora was mapped within 10 seconds" >&2
exit 1
