#!/usr/bin/env bash
# Starts the program and checks that it maps a window titled "Velmora" of
# 370 x 300 pixels. Under a bare X server (Xvfb, no window manager) there are
# no frame decorations, so the mapped window's size is the whole outer size.
# The window tests may show frames of the same title on the same display at
# the same time: the program's own window is the one carrying its process id.
set -u
program="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: run under xvfb-run" >&2
  exit 1
fi
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

programWindow() {
  local id
  for id in $(xwininfo -root -tree | awk '/"Velmora"/ {print $1}'); do
    if xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $pid"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

for _ in $(seq 100); do
  if id="$(programWindow)" && info="$(xwininfo -id "$id")" && grep -q "IsViewable" <<<"$info"; then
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
echo "the program mapped no window titled Velmora within 10 seconds" >&2
exit 1
