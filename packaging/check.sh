#!/bin/sh
# Checks a built Debian package of the game the way a packager and a
# software centre would: its control fields, its exact file list, lintian
# (any E: or W: line fails, and so does an I: line that no override of the
# package explains), the metainfo, desktop entry and manual page through
# their validators, and the packaged program itself, started from an
# extracted tree under Xvfb by the desktop entry's command with no help
# folder set: F1 must open the packaged help page, Exit must end it with 0.
#
#   check.sh PACKAGE.deb
set -eu

deb=$1
id=org.vededuda.Vededuda  # the AppStream id, which names the desktop entry too
here=$(cd "$(dirname "$0")" && pwd)
failures=0
Fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
Field() { dpkg-deb -f "$deb" "$1"; }

# Control fields: named and versioned as the metainfo says, in games, with
# the libraries the program links and the font it opens, and nothing that
# only the tests or the sanitizers use, nor the C++ runtime, which the
# program does without.
version=$(Field Version)
[ "$(Field Package)" = vededuda ] || Fail "package name: $(Field Package)"
[ "$(Field Section)" = games ] || Fail "section: $(Field Section)"
[ "$(basename "$deb")" = "vededuda_${version}_$(Field Architecture).deb" ] || Fail "file name: $deb"
depends=$(Field Depends)
for needed in libsdl2 libfreetype6 fonts-dejavu-core libc6 libwayland-client0 libxkbcommon0; do
  case "$depends" in *"$needed"*) ;; *) Fail "Depends lacks $needed: $depends" ;; esac
done
# fontconfig is only the fallback for missing font files, loaded when needed.
case "$(Field Suggests)" in *libfontconfig1*) ;; *) Fail "Suggests lacks libfontconfig1: $(Field Suggests)" ;; esac
for unwanted in gtest gmock benchmark libasan libubsan libdecor libstdc++ libgcc-s; do
  case "$depends" in *"$unwanted"*) Fail "Depends names $unwanted: $depends" ;; esac
done

# Exactly these files, and no others.
expected="./usr/games/vededuda
./usr/share/applications/$id.desktop
./usr/share/doc/vededuda/changelog.gz
./usr/share/doc/vededuda/copyright
./usr/share/icons/hicolor/128x128/apps/vededuda.png
./usr/share/icons/hicolor/16x16/apps/vededuda.png
./usr/share/icons/hicolor/256x256/apps/vededuda.png
./usr/share/icons/hicolor/32x32/apps/vededuda.png
./usr/share/icons/hicolor/48x48/apps/vededuda.png
./usr/share/icons/hicolor/64x64/apps/vededuda.png
./usr/share/lintian/overrides/vededuda
./usr/share/man/man6/vededuda.6.gz
./usr/share/metainfo/$id.metainfo.xml
./usr/share/vededuda/vededuda.htm"
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | LC_ALL=C sort)
if [ "$listed" != "$expected" ]; then
  Fail "the package's files differ from the expected ones:"
  printf '%s\n' "$expected" >"${TMPDIR:-/tmp}/vededuda-expected.$$"
  printf '%s\n' "$listed" | diff -u "${TMPDIR:-/tmp}/vededuda-expected.$$" - >&2 || true
  rm -f "${TMPDIR:-/tmp}/vededuda-expected.$$"
fi

# Debian's own judgement, every tag down to the pedantic ones shown; an
# overridden one is shown with O: and passes.
if command -v lintian >/dev/null 2>&1; then
  findings=$(lintian -I --pedantic "$deb" 2>&1) || Fail "lintian ended with an error: $findings"
  flagged=$(printf '%s\n' "$findings" | grep -E '^[EWIPX]: ' || true)
  [ -z "$flagged" ] || Fail "lintian: $flagged"
else
  Fail "lintian is not installed (sh tools/deps.sh package)"
fi

. "$here/../tools/e2e_state/xsession.sh"
trap StopSession EXIT
trap 'exit 1' INT TERM HUP
StartXvfb
tree="$session/tree"
dpkg-deb -x "$deb" "$tree"

# What a software centre, a menu and man read.
appstreamcli validate --no-net "$tree/usr/share/metainfo/$id.metainfo.xml" >&2 ||
  Fail "appstreamcli validate"
desktop-file-validate "$tree/usr/share/applications/$id.desktop" >&2 ||
  Fail "desktop-file-validate"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$tree/usr/share/metainfo/$id.metainfo.xml")
[ "$release" = "$version" ] || Fail "metainfo release $release, package $version"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
  man --warnings -E UTF-8 -l -Tutf8 -Z "$tree/usr/share/man/man6/vededuda.6.gz" 2>&1 >/dev/null) ||
  Fail "man could not format the manual page"
[ -z "$warnings" ] || Fail "manual page warnings: $warnings"
zcat "$tree/usr/share/man/man6/vededuda.6.gz" | grep -q "^\.TH VEDEDUDA 6 .*\"Vededuda $version\"" ||
  Fail "the manual page does not name version $version"
zcat "$tree/usr/share/man/man6/vededuda.6.gz" | grep -q '^\.I /usr/games/vededuda$' ||
  Fail "the manual page does not name the program /usr/games/vededuda"

# The packaged program: a help viewer that only writes down what it was
# asked to open stands in for xdg-open.
mkdir "$session/bin"
cat >"$session/bin/xdg-open" <<VIEWER
#!/bin/sh
printf '%s\n' "\$*" >>"$session/opened"
VIEWER
chmod +x "$session/bin/xdg-open"
# The menu starts the command of the desktop entry, which names the
# program by its installed path.
command=$(sed -n 's/^Exec=//p' "$tree/usr/share/applications/$id.desktop")
[ "$command" = /usr/games/vededuda ] || Fail "the desktop entry starts '$command'"
unset VEDEDUDA_HELP_DIR
PATH="$session/bin:$PATH" StartProgram "$tree$command"
if ! WaitWindow; then
  Fail "the packaged program shows no window within 10 s"
  cat "$session/program.log" >&2
else
  # The keys go to the window under the pointer (no window manager).
  xdotool mousemove --window "$window" $((120 * scale)) $((140 * scale)) key F1
  i=0
  while [ ! -s "$session/opened" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  page=$(realpath "$tree/usr/share/vededuda/vededuda.htm")
  [ "$(cat "$session/opened" 2>/dev/null)" = "$page" ] ||
    Fail "F1 opened '$(cat "$session/opened" 2>/dev/null)', not $page"
  # Exit: "Menu" is the second button of the bar, Exit the last item above it.
  Click 75 281
  sleep 0.3
  Click 65 256
  if WaitProgram; then
    [ "$program_status" = 0 ] || Fail "the packaged program ended with $program_status"
  else
    Fail "the packaged program still runs after Exit"
  fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "package: $deb passed"
