#!/usr/bin/env bash
# Cross-builds Tarnwick for 64-bit Windows and tests it under Wine:
# - installs what is missing (MinGW-w64, Wine, ...);
# - builds a static wxMSW from Debian's wxwidgets3.2 source, once: it is kept
#   in ~/.cache/tarnwick (or $TARNWICK_CACHE_DIR) while its configuration
#   is unchanged (scripts/wxmsw.sh);
# - builds tarnwick.exe and tarnwick-cli.exe (the "windows" preset) and packs
#   them with the README into build-windows/tarnwick-<version>-windows-x64.zip;
# - runs the Wine tests (tests/windows/wine_tests.sh) on the unpacked zip
#   against the Linux build, and saves the window's picture in
#   docs/window-windows.png.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/wxmsw.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
jobs="$(nproc)"

TARNWICK_WXMSW="$(wxmsw_prefix)"
export TARNWICK_WXMSW
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"
cpack --preset windows >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)"
zip="build-windows/tarnwick-$version-windows-x64.zip"
echo "Made $zip"

# Explorer shows the program file with its first icon group, "A".
x86_64-w64-mingw32-windres -i build-windows/app/tarnwick.exe -O rc | grep '^"A" 14 /\* RT_GROUP_ICON' >/dev/null ||
  { echo "tarnwick.exe carries no icon group A" >&2; exit 1; }

# What a user unpacks.
unpacked=build-windows/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "../$(basename "$zip")")
unpacked="$PWD/$unpacked/tarnwick-$version-windows-x64"
for file in tarnwick.exe tarnwick-cli.exe README.md; do
  [ -f "$unpacked/$file" ] || { echo "$zip lacks $file" >&2; exit 1; }
done

# The Linux build that the Windows build is compared with.
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target tarnwick-cli fuzz_seed_writer

xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash tests/windows/wine_tests.sh "$unpacked" "$PWD/build/cli/tarnwick-cli" \
  "$PWD/build/fuzz_seed_writer" "$PWD/build-windows" "$PWD/docs/window-windows.png"
