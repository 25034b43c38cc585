#!/bin/sh
# The real program under kwin_wayland (its virtual output of 1200 x 900
# device pixels at scale 1.5), the one compositor here that tells a
# fractional preferred scale: the window takes 180 (1.5 x 120), draws its
# buffer at buffer scale 1, exactly its viewport's size times 1.5, and the
# picture in it a whole multiple of the logical screen, so the compositor
# copies it pixel for pixel: every rectangle the program damages after the
# first whole frames lies on the grid of that multiple. kwin runs from a
# copy of its binary (the installed one carries file capabilities that a
# machine may refuse to execute), as the ordinary user of
# tools/e2e_state/usession.sh when the test runs as root.
#
#   kwin.sh VEDEDUDA E2E_STATE
set -eu

here=$(cd "$(dirname "$0")" && pwd)
state=$2

. "$here/checks.sh"
RequireTools kwin kwin_wayland Xvfb setpriv

. "$here/../../tools/e2e_state/xsession.sh"
. "$here/../../tools/e2e_state/wsession.sh"
. "$here/../../tools/e2e_state/usession.sh"
kwin_pid=
StopKwin() {
  if [ -n "$kwin_pid" ]; then
    kill "$kwin_pid" 2>/dev/null || true
    wait "$kwin_pid" 2>/dev/null || true
  fi
  kwin_pid=
}
trap 'StopProgram; StopKwin; StopSession' EXIT
trap 'exit 1' INT TERM HUP

StartXvfb
# The start scale the program picks for itself on this output.
unset VEDEDUDA_SCALE
StoreTwoPairs
TakeSession
program=$(UserCopy "$1")
kwin=$(UserCopy "$(command -v kwin_wayland)")
# shellcheck disable=SC2086
env -u DISPLAY QT_QPA_PLATFORM=offscreen $as_user "$kwin" --virtual --width 1200 --height 900 \
  --scale 1.5 --socket vededuda-kwin >"$session/kwin.log" 2>&1 &
kwin_pid=$!
WaitServer kwin_wayland "$kwin_pid" "$session/kwin.log" 1000 0.01 test -S "$XDG_RUNTIME_DIR/vededuda-kwin" ||
  exit 1
export WAYLAND_DISPLAY=vededuda-kwin

StartLogged 100 0.1
# The pulse's first presents, after the window's size is settled.
sleep 1
grep -q 'wp_fractional_scale_v1@[0-9]*\.preferred_scale(180)' "$session/program.log" ||
  Fail "kwin told no preferred scale of 180"
# The last size the window was given, and its buffers'.
viewport=$(grep -- '-> wp_viewport@[0-9]*\.set_destination(' "$session/program.log" | tail -n 1 |
  sed 's/.*set_destination(\(.*\))/\1/' | tr -d ' ')
buffer=$(grep -- '-> wl_shm_pool@[0-9]*\.create_buffer(' "$session/program.log" | tail -n 1 |
  sed 's/.*create_buffer(new id wl_buffer@[0-9]*, [0-9]*, \([0-9]*\), \([0-9]*\),.*/\1,\2/')
Expect "the viewport's size" 640,784 "$viewport"
Expect "the buffer, the viewport times 1.5" \
  "$(echo "$viewport" | awk -F, '{ print $1 * 3 / 2 "," $2 * 3 / 2 }')" "$buffer"
grep -q -- '-> wl_surface@[0-9]*\.set_buffer_scale(1)' "$session/program.log" ||
  Fail "no buffer scale of 1 under the viewport"
# The largest whole multiple of 240 x 294 in the buffer, centred; each
# rectangle damaged once the window has its size must lie on its grid.
grid=$(grep -- '-> wl_surface@[0-9]*\.damage_buffer(' "$session/program.log" |
  sed 's/.*damage_buffer(\(.*\))/\1/' | tr -d ' ' | awk -F, -v size="$buffer" '
    BEGIN { split(size, b, ","); k = int(b[1] / 240); if (int(b[2] / 294) < k) k = int(b[2] / 294)
            x0 = int((b[1] - 240 * k) / 2); y0 = int((b[2] - 294 * k) / 2); whole = 0; off = 0 }
    $3 == b[1] && $4 == b[2] { whole = 1; next }
    whole && (($1 - x0) % k || ($2 - y0) % k || $3 % k || $4 % k) { off++ }
    END { print (whole ? "k=" k " off=" off : "no whole frame") }')
Expect "the damaged rectangles on the picture's grid" "k=4 off=0" "$grid"

Verdict e2e.kwin
