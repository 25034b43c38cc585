#!/bin/sh
# The first start on a small display under a window manager (openbox on an
# 800 x 600 screen): the window, frame and all, fits the screen from the
# moment it is first shown, at scale 1, and keeps that size, whether the
# intro plays (no stored game) or a stored game resumes. At scale 2 the
# window alone (480 x 588) fits, but not with its title bar; a player who
# asks for scale 2 gets it all the same.
#
#   first_start.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
RequireTools first_start Xvfb xdotool xprop openbox

xvfb_screen=800x600x24
. "$here/../../tools/e2e_state/xsession.sh"
unset VEDEDUDA_SCALE  # the program's own choice
trap StopSession EXIT
trap 'exit 1' INT TERM HUP

# Every size the window shows from now for SECONDS, one a line, in order,
# each once; then whether the frame lies on the screen.
Watch() {
  w_end=$(($(date +%s%N) + $1 * 1000000000))
  w_last=
  while [ "$(date +%s%N)" -lt "$w_end" ]; do
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || break
    [ "${WIDTH}x${HEIGHT}" = "$w_last" ] || echo "${WIDTH}x${HEIGHT}"
    w_last="${WIDTH}x${HEIGHT}"
    sleep 0.02
  done
}
FrameOnScreen() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  set -- $(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  [ $# -eq 4 ] || { echo "no _NET_FRAME_EXTENTS"; return; }
  echo "$((X - $1)) $((Y - $3)) $((X + WIDTH + $2)) $((Y + HEIGHT + $4))" |
    awk '{ print ($1 >= 0 && $2 >= 0 && $3 <= 800 && $4 <= 600) ? "on the screen" : "frame at " $0 }'
}

StartXvfb
StartWindowManager || { echo "FAIL: no window manager" >&2; exit 1; }

# No state file: the intro plays (2.3 s) with the window up.
StartAndWait "$program"
Expect "sizes through the intro" "240x294" "$(Watch 3)"
Expect "the frame after the intro" "on the screen" "$(FrameOnScreen)"
StopProgram

# A stored game resumes at once.
StoreTwoPairs
StartAndWait "$program"
Expect "sizes of a resumed game" "240x294" "$(Watch 1)"
Expect "the frame of a resumed game" "on the screen" "$(FrameOnScreen)"
StopProgram

# The player's own scale stands, though the window with its title bar is
# then taller than the screen.
export VEDEDUDA_SCALE=2
StartAndWait "$program"
Expect "sizes at the player's scale 2" "480x588" "$(Watch 1)"

Verdict e2e.first_start
