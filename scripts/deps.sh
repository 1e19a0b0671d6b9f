# Sourced by the other scripts: installs the Debian packages that are missing.
# Usage: install_missing PACKAGE...

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

BUILD_PACKAGES=(build-essential cmake pkg-config libwxgtk3.2-dev libgtest-dev)
# dosfstools and fusefat mount a FAT file system for the case-insensitive names test.
TEST_PACKAGES=(xvfb xauth x11-utils shared-mime-info libglib2.0-bin dosfstools fusefat)
BENCH_PACKAGES=(libbenchmark-dev)
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 wine64 dpkg-dev imagemagick)
