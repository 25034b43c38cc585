#!/bin/sh
# Makes sure the Debian packages that the build, the tests, the game and its
# Debian package (dpkg-shlibdeps, and file, with which CPack finds the
# programs to give it; the validators of its files) need are
# present. As root it installs what is missing; otherwise it prints the
# exact command to run and stops.
set -eu

packages="cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
libsdl2-dev libfreetype-dev libfontconfig-dev fontconfig fonts-dejavu-core zlib1g-dev
libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev libdecor-0-dev
xvfb xauth xdotool x11-apps x11-utils openbox weston
dpkg-dev file appstream desktop-file-utils man-db"

missing=""
for p in $packages; do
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
