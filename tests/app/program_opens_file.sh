#!/usr/bin/env bash
# `tarnwick FILE`, as a file manager's "Open with" runs it: the program opens
# FILE at start as the open command does. A container that opens is held
# open by the window and shows no message; one that fails shows the message
# box. Run under a virtual X server.
# Usage: program_opens_file.sh TARNWICK SEED_WRITER
set -u
program="$1"
seedWriter="$2"
if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: run under xvfb-run" >&2
  exit 1
fi
work="$(mktemp -d)"
pid=
cleanup() {
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
  rm -rf "$work"
}
trap cleanup EXIT
# A directory name with a space and a letter outside ASCII, as file managers
# pass them, read in a UTF-8 locale.
samples="$work/Modèles 1"
mkdir "$samples"
"$seedWriter" "$samples" || exit 1
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE

# The ids of the windows titled $1 that belong to process $pid.
windowsOf() {
  local id
  for id in $(xwininfo -root -tree | awk -v title="\"$1\"" 'index($0, title) {print $1}'); do
    xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $pid" && echo "$id"
  done
}

isOpen() {
  local fd
  for fd in /proc/"$pid"/fd/*; do
    [ "$(readlink "$fd")" = "$1" ] && return 0
  done
  return 1
}

# Starts the program on $1 and waits until its main window is mapped and,
# if $2 is "message", its message box too.
start() {
  "$program" "$1" &
  pid=$!
  for _ in $(seq 100); do
    if [ -n "$(windowsOf Velmora)" ] && { [ "$2" != message ] || [ -n "$(windowsOf "Message box")" ]; }; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "$1: the program ended early" >&2; return 1; }
    sleep 0.1
  done
  echo "$1: no main window$([ "$2" = message ] && echo " or message box") within 10 seconds" >&2
  return 1
}

stop() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

failures=0
check() {
  local file="$1" outcome="$2"
  if start "$file" "$outcome"; then
    sleep 0.5  # a message box would have come up by now
    if [ "$outcome" = opened ]; then
      isOpen "$file" || { echo "$file: not held open" >&2; failures=$((failures + 1)); }
      [ -z "$(windowsOf "Message box")" ] || { echo "$file: unexpected message box" >&2; failures=$((failures + 1)); }
    fi
  else
    failures=$((failures + 1))
  fi
  stop
}

check "$samples/three-clumps.dff" opened
check "$samples/not-a-clump.dff" message
check "$samples/missing.dff" message
[ "$failures" -eq 0 ] && echo "tarnwick FILE opens FILE at start"
exit $((failures > 0))
