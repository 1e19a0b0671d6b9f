# Sourced by scripts/windows.sh: a static wxMSW for the MinGW-w64 cross
# compiler, built from Debian's own wxwidgets3.2 source package (Debian ships
# no wxMSW). The build takes several minutes, so it is kept in a cache
# directory outside the checkout, one directory per configuration, and reused
# while the configuration is unchanged.
# Usage: wxmsw_prefix   prints the install prefix, building it first if needed.

WXMSW_HOST=x86_64-w64-mingw32
# Debian's source lacks the bundled image and compression libraries: what
# needs them is switched off, and so is every part Tarnwick doesn't use.
WXMSW_CONFIGURE_OPTIONS=(
  --host="$WXMSW_HOST" --build=x86_64-pc-linux-gnu --with-msw --disable-shared
  --without-libpng --without-libjpeg --without-libtiff --without-zlib --without-expat --disable-svg
  --without-nanosvg --without-liblzma --without-regex --without-opengl --without-libcurl --without-libmspack
  --disable-html --disable-htmlhelp --disable-xrc --disable-aui --disable-propgrid --disable-ribbon
  --disable-stc --disable-richtext --disable-mediactrl --disable-webview --disable-webrequest
  --disable-help --disable-mshtmlhelp --disable-debugreport --disable-secretstore --disable-sound
  --disable-joystick --disable-precomp-headers
)

# Installs a deb-src entry beside Debian's deb entries, once, so that
# `apt-get source` finds the package.
wxmsw_enable_sources() {
  local listed
  listed="$(find /etc/apt/sources.list /etc/apt/sources.list.d -maxdepth 1 \( -name '*.list' -o -name '*.sources' \) \
    -exec grep -lE '^(deb-src |Types:.*deb-src)' {} + 2>/dev/null || true)"
  [ -n "$listed" ] && return 0
  echo "Adding deb-src entries for Debian's source packages"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee /etc/apt/sources.list.d/tarnwick-deb-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/tarnwick-deb-src.list >/dev/null
  fi
  as_root apt-get update -qq
}

# The source version is the one of the installed Linux wxWidgets, so that both
# builds use the same wxWidgets.
wxmsw_source_version() {
  dpkg-query -W -f='${source:Version}' libwxgtk3.2-dev
}

wxmsw_key() {
  {
    wxmsw_source_version
    printf '%s\n' "${WXMSW_CONFIGURE_OPTIONS[@]}"
    "$WXMSW_HOST-g++" --version | head -1
    "$WXMSW_HOST-g++" -v 2>&1 | grep '^Thread model'
  } | sha256sum | cut -c1-16
}

wxmsw_cache_dir() {
  echo "${TARNWICK_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick}/wxmsw-$(wxmsw_key)"
}

wxmsw_build() {
  local cache="$1" version work
  version="$(wxmsw_source_version)"
  wxmsw_enable_sources
  work="$cache.work"
  rm -rf "$work" "$cache"
  mkdir -p "$work"
  (
    cd "$work"
    # Package lists older than the deb-src entry know no sources yet.
    apt-get source -qq --download-only "wxwidgets3.2=$version" 2>/dev/null ||
      { as_root apt-get update -qq && apt-get source -qq --download-only "wxwidgets3.2=$version"; }
    # apt has checked the files against the archive's signed index.
    dpkg-source --no-check -x ./*.dsc source >/dev/null
    mkdir build && cd build
    echo "Configuring wxMSW $version (log: $work/build/configure.log)"
    ../source/configure --prefix="$cache/prefix" "${WXMSW_CONFIGURE_OPTIONS[@]}" >configure.log 2>&1 ||
      { tail -30 configure.log; exit 1; }
    echo "Building wxMSW (log: $work/build/make.log)"
    nice -n 10 make -j2 >make.log 2>&1 || { tail -30 make.log; exit 1; }
    make install >install.log 2>&1 || { tail -30 install.log; exit 1; }
  )
  echo "$version" >"$cache/prefix/source-version"
  rm -rf "$work"
}

wxmsw_prefix() {
  local cache
  cache="$(wxmsw_cache_dir)"
  if [ ! -f "$cache/prefix/source-version" ]; then
    local start=$SECONDS
    wxmsw_build "$cache" >&2
    echo "wxMSW built in $((SECONDS - start)) s, kept in $cache" >&2
  fi
  echo "$cache/prefix"
}
