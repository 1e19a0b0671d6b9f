#!/usr/bin/env bash
# Tests the Windows build under Wine, as unpacked from its zip:
# - tarnwick-cli.exe lists and extracts the sample containers with the same
#   standard output and error, the same files byte for byte and the same exit
#   statuses as the Linux build, also through paths that the ANSI code page
#   can't hold;
# - tarnwick.exe maps a window titled "Velmora", with a container given on
#   its command line open; its picture is saved.
# Runs under a virtual X server (scripts/windows.sh starts one).
# Usage: wine_tests.sh UNPACKED_DIR LINUX_CLI SEED_WRITER WORK_DIR SCREENSHOT
set -euo pipefail
unpacked="$1"
linuxCli="$2"
seedWriter="$3"
work="$4"
screenshot="$5"

export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export LC_ALL=C.UTF-8

if [ ! -d "$WINEPREFIX/drive_c" ]; then
  echo "Creating the Wine prefix"
  "$wine" wineboot --init >/dev/null 2>&1
  "$wineserver" -w
fi
# One server for every run below, instead of one started per program (it
# fails harmlessly when one is running already).
"$wineserver" -p 60 || true
trap '"$wineserver" -k 2>/dev/null || true' EXIT

# Runs one program in $dir: standard output, standard error and the exit
# status go to files in $dir/../$name.*
runIn() {
  local dir="$1" name="$2" status=0
  shift 2
  (cd "$dir" && "$@" >"../$name.out" 2>"../$name.err") || status=$?
  echo "$status" >"$dir/../$name.status"
}

cases="$work/cli-cases"
rm -rf "$cases"
mkdir -p "$cases/samples"
"$seedWriter" "$cases/samples"
# Clump names are decoded from the system's narrow encoding: UTF-8 here, the
# ANSI code page on Windows. A name that isn't UTF-8 is listed differently
# by design, so that sample is left out.
rm "$cases/samples/non-utf8-name.dff"
# A folder name that no single ANSI code page holds (Chinese and Greek)
# reaches the program only through the wide-character command line.
unicode="$cases/samples/模型 Ωμέγα"
mkdir "$unicode"
cp "$cases/samples/three-clumps.dff" "$unicode/容器.dff"

# Each case is a line of arguments separated by "|", run in a working
# directory of its own where "out" is the output folder.
cliCases() {
  local sample
  for sample in "$cases"/samples/*.dff; do
    sample="../../../samples/${sample#"$cases/samples/"}"
    echo "list|$sample"
    echo "list|--json|$sample"
    echo "extract|$sample|-o|out"
    echo "extract|$sample|--index|1|--index|0|-o|out"
  done
  echo "list|../../../samples/模型 Ωμέγα/容器.dff"
  echo "extract|../../../samples/模型 Ωμέγα/容器.dff|-o|out/出力"
  echo "list|../../../samples/missing.dff"
  echo "extract|../../../samples/smallest.dff|-o|out/missing/deeper"
  echo "extract|../../../samples/smallest.dff|--index|9|-o|out"
  echo "extract"
  echo "extract|../../../samples/smallest.dff|--all|--index|0"
  echo "--bogus"
  echo "--help"
  echo "--version"
}

failures=0
count=0
# Listing and extracting all of a well-formed sample must succeed.
mustSucceed='^(list|list\|--json|extract)\|[^|]*/(three-clumps|one-clump|many-frames|name-far-in|容器)\.dff(\|-o\|out(/出力)?)?$'
while IFS= read -r line; do
  count=$((count + 1))
  IFS='|' read -r -a args <<<"$line"
  for side in linux windows; do
    dir="$cases/$count/$side/work"
    mkdir -p "$dir/out/出力"
    if [ "$side" = linux ]; then
      runIn "$dir" result "$linuxCli" "${args[@]}"
    else
      runIn "$dir" result "$wine" "$unpacked/tarnwick-cli.exe" "${args[@]}"
    fi
  done
  # Where a job must succeed, a failure on both sides would hide everything.
  if [[ "$line" =~ $mustSucceed ]] && [ "$(cat "$cases/$count/linux/result.status")" != 0 ]; then
    echo "tarnwick-cli ${args[*]}: failed on Linux, so nothing is compared" >&2
    failures=$((failures + 1))
  elif ! diff -r "$cases/$count/linux" "$cases/$count/windows" >"$cases/$count.diff"; then
    echo "tarnwick-cli ${args[*]}: the Windows build differs:" >&2
    head -20 "$cases/$count.diff" >&2
    failures=$((failures + 1))
  fi
done < <(cliCases)
echo "tarnwick-cli.exe: $((count - failures)) of $count cases the same as on Linux" \
  "($(grep -lx 0 "$cases"/*/linux/result.status | wc -l) of them succeed there)"

# The window maps "Velmora", here with the sample in the Unicode folders
# opened at start, as Explorer's "Open with" starts it.
(cd "$unicode" && exec "$wine" "$unpacked/tarnwick.exe" 容器.dff) &
pid=$!
window=
for _ in $(seq 300); do
  window="$(xwininfo -root -tree | awk '/"Velmora"/ {print $1; exit}')"
  if [ -n "$window" ] && xwininfo -id "$window" | grep -q IsViewable; then
    break
  fi
  window=
  sleep 0.1
done
if [ -n "$window" ]; then
  sleep 1  # let it finish drawing
  if xwininfo -root -tree | grep -q '"Message box"'; then
    echo "tarnwick.exe: opening the container at start showed a message" >&2
    failures=$((failures + 1))
  fi
  import -window "$window" -strip "$screenshot"
  echo "tarnwick.exe: window \"Velmora\" mapped ($(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')), picture in $screenshot"
else
  echo "tarnwick.exe: no window titled \"Velmora\" within 30 seconds" >&2
  failures=$((failures + 1))
fi
kill "$pid" 2>/dev/null || true

[ "$failures" -eq 0 ] && echo "Wine tests passed" || echo "Wine tests: $failures failed" >&2
exit $((failures > 0))
