#!/usr/bin/env bash
# The desktop's file type for .dff files, as `cmake --install` puts it in
# place: the shared MIME database recognises a container by its extension and
# by the clump chunk at its start, still tells DSDIFF audio (which shares the
# extension) apart, and the launcher passes the file and declares the type.
# Usage: file_type.sh BUILD_DIR SEED_WRITER
set -u
build="$1"
seedWriter="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null || exit 1
update-mime-database "$prefix/share/mime" || exit 1
export XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/home"

mkdir "$work/files"
"$seedWriter" "$work/files" || exit 1
cp "$work/files/three-clumps.dff" "$work/files/container without extension"
printf 'FRM8\0\0\0\0\0\0\0\x20DSD fver' >"$work/files/song.dff"

failures=0
expect() {
  local file="$1" type="$2" got
  got="$(gio info -a standard::content-type "$work/files/$file" | sed -n 's/^ *standard::content-type: //p')"
  if [ "$got" != "$type" ]; then
    echo "$file: $got, expected $type" >&2
    failures=$((failures + 1))
  fi
}
expect three-clumps.dff application/x-renderware-dff
expect one-clump.dff application/x-renderware-dff
expect "container without extension" application/x-renderware-dff
expect song.dff audio/x-dff

launcher="$prefix/share/applications/tarnwick.desktop"
for line in "Exec=tarnwick %f" "MimeType=application/x-renderware-dff;"; do
  grep -qx "$line" "$launcher" || { echo "launcher lacks $line" >&2; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "the file type and the launcher are in place"
exit $((failures > 0))
