#!/bin/sh
# Makes sure the Debian packages that one target of the Makefile needs are
# present. As root it installs what is missing; otherwise it prints the
# exact command to run and stops.
#
#   tools/deps.sh [game|test|package|bench|web]      (test when none is named)
#
# Each list names what its own target needs beyond the game's build; add a
# package to the list of the target that uses it. `test` runs everything
# (CI too), so it takes every list.
set -eu

# The game's build (`make game`, `make play`, a plain cmake build): the
# compiler, CMake, SDL2 and Xlib, libwayland with its protocols and
# xkbcommon, FreeType, fontconfig's headers, the font the program opens,
# and dpkg-buildflags for the release build's hardening flags.
game="cmake make g++ pkg-config dpkg-dev
libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev"
# The real program under a private X server, driven as a player would.
desktop="xvfb xauth xdotool x11-apps x11-utils"
# The tests and the benchmarks (VEDEDUDA_TESTS): GoogleTest, Google
# Benchmark, zlib for the PNG check, fontconfig's tools, a window manager,
# Wayland compositors (weston; sway, whose tree jq reads; kwin_wayland for
# its fractional scale), clang-format and clang-tidy for tools/lint.sh, and
# clang with its sanitizer runtimes for the libFuzzer drivers.
test_only="libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev fontconfig openbox weston
sway jq kwin-wayland clang-format clang-tidy clang libclang-rt-dev"
# `make package` and its check: dpkg-shlibdeps (dpkg-dev) and file, with
# which CPack finds the programs to give it; the validators of the
# package's files; lintian.
package_only="file appstream desktop-file-utils man-db lintian"
# `make web` and its tests: emscripten (with its node), fontTools to cut the
# font files the page carries, dpkg-dev for
# `apt-get source freetype` and its build, and headless Chromium, which the
# tests drive through the DevTools protocol from Python.
web_only="emscripten nodejs dpkg-dev python3 python3-fonttools chromium-headless-shell"

case "${1:-test}" in
  game) packages="$game" ;;
  package) packages="$game $desktop $package_only" ;;
  bench) packages="$game $desktop $test_only" ;;
  web) packages="$game $web_only" ;;
  test) packages="$game $desktop $test_only $package_only" ;;
  *)
    echo "usage: tools/deps.sh [game|test|package|bench|web]" >&2
    exit 2
    ;;
esac

missing=""
for p in $packages; do
  case " $missing " in *" $p "*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
else
  echo "These packages are missing:$missing"
  echo "Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
