#!/bin/sh
# Installs a built Debian package of the game with apt-get, as a player
# would, checks what it put where and that the installed program answers,
# then removes it and checks that nothing of it is left. Changes the
# machine's installed packages: CI runs it on its fresh machine; run it by
# hand only where that is wanted. Needs root.
#
#   install_check.sh PACKAGE.deb
set -eu

deb=$(realpath "$1")
[ "$(id -u)" -eq 0 ] || { echo "install_check: needs root" >&2; exit 2; }
if dpkg-query -W -f='${Status}' vededuda 2>/dev/null | grep -q "ok installed"; then
  echo "install_check: vededuda is installed already; not touching it" >&2
  exit 2
fi
failures=0
Fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
export DEBIAN_FRONTEND=noninteractive

apt-get install -y -q -o DPkg::Lock::Timeout=300 --no-install-recommends "$deb" >/dev/null || { echo "FAIL: apt-get install" >&2; exit 1; }
installed=$(dpkg -L vededuda)
version=$(dpkg-deb -f "$deb" Version)
[ "$(/usr/games/vededuda --version | head -n 1)" = "vededuda $version" ] ||
  Fail "the installed program does not answer --version with $version"
man -w 6 vededuda >/dev/null 2>&1 || Fail "man does not find vededuda(6)"
[ -f /usr/share/applications/org.vededuda.Vededuda.desktop ] || Fail "no desktop entry"

apt-get remove -y -q -o DPkg::Lock::Timeout=300 vededuda >/dev/null || Fail "apt-get remove"
for path in $installed; do
  [ -d "$path" ] || [ ! -e "$path" ] || Fail "left after removal: $path"
done

[ "$failures" -eq 0 ] || exit 1
echo "install_check: $deb installs and removes cleanly"
