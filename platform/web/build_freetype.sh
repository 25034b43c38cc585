#!/bin/sh
# Builds FreeType for the page from Debian's own source of the version the
# desktop links (libfreetype-dev), so the page draws the same glyphs: the
# source is fetched with `apt-get source`, built with emcmake into a static
# library, and installed under the given folder. Needs a deb-src line for
# the machine's suites; as root it adds one in its own file, otherwise it
# prints what to do.
#
#   platform/web/build_freetype.sh <prefix>      (e.g. build/web-freetype)
set -eu

prefix=$(realpath -m "$1")
[ -f "$prefix/lib/libfreetype.a" ] && exit 0
work="$prefix/source"
mkdir -p "$work"

list=/etc/apt/sources.list.d/deb-src-freetype.sources
if ! apt-get source --print-uris freetype >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The page's FreeType is built from Debian's source, and apt finds no source line."
    echo "Add one (as root), then run make web again:"
    echo "  printf 'Types: deb-src\\nURIs: http://deb.debian.org/debian\\nSuites: bookworm bookworm-updates\\nComponents: main\\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\\n' | sudo tee $list"
    echo "  sudo apt-get update"
    exit 1
  fi
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >"$list"
  apt-get -o DPkg::Lock::Timeout=900 update -q
fi

cd "$work"
# apt-get source unpacks the source and applies Debian's patches, those of
# the library that the desktop build links among them.
ls -d freetype-*/ >/dev/null 2>&1 || apt-get source -q freetype >/dev/null
src=$(ls -d freetype-*/ | head -1)
export NODE_PATH=/usr/share/nodejs
# Only what the program's faces need: TrueType, no compressed or colour
# fonts, so no zlib, bzip2, png, brotli or HarfBuzz.
emcmake cmake -S "$src" -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS=OFF >/dev/null
cmake --build build --parallel
cmake --install build >/dev/null
