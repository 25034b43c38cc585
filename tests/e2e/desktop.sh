#!/bin/sh
# The real program as a window among others under a window manager
# (openbox): it opens at the largest whole scale that fits the display, it
# shows the program's icon, the window manager keeps it no smaller than one
# logical screen, clicks land on the right cells after a resize, the click
# that brings it to the front also plays, and while a dialog is up that
# click only brings it to the front.
#
#   desktop.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
RequireTools desktop Xvfb xdotool xwd xprop xmessage openbox

. "$here/../../tools/e2e_state/xsession.sh"
# The scale is the program's own choice here.
unset VEDEDUDA_SCALE
scale=2

other_pid=
StopAll() {
  [ -z "$other_pid" ] || kill "$other_pid" 2>/dev/null || true
  StopSession
}
trap StopAll EXIT
trap 'exit 1' INT TERM HUP

Geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "${WIDTH}x${HEIGHT}"
}
# A click on a cell of the stored game, with the picture's corner at
# (left, top) of the window.
left=0
top=0
ClickCell() {
  set -- $("$state" point "$1" "$2")
  xdotool mousemove --window "$window" $((left + $1 * scale)) $((top + $2 * scale)) click 1
}
Pixel() {  # the colour of a cell's centre on the screen now
  xwd -silent -id "$window" >"$session/screen.xwd"
  set -- $("$state" point "$1" "$2")
  "$state" pixel "$session/screen.xwd" $((left + $1 * scale)) $((top + $2 * scale))
}
# Another program's window takes the front, as a click on it would.
OtherToTheFront() {
  xdotool windowactivate --sync "$other" 2>/dev/null || true
  sleep 0.3
}

StartXvfb
StartWindowManager || { echo "FAIL: no window manager" >&2; exit 1; }

StoreTwoPairs
StartAndWait "$program"
sleep 0.3
Expect "start size on an 800 x 700 display" "480x588" "$(Geometry)"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || Fail "no 64 x 64 icon in _NET_WM_ICON"

# The window manager keeps the least size.
xdotool windowsize --sync "$window" 100 100 2>/dev/null || true
sleep 0.3
Expect "least size" "240x294" "$(Geometry)"

# Larger again: scale 2 centred, the picture's corner at (60, 16).
xdotool windowsize --sync "$window" 600 620 2>/dev/null || true
sleep 0.3
Expect "resized" "600x620" "$(Geometry)"
left=60
top=16
Expect "white beside the picture" ffffff "$(Pixel 0 0 >/dev/null; "$state" pixel "$session/screen.xwd" 10 300)"
xdotool windowactivate --sync "$window"
ClickCell 2 5
sleep 0.3
ClickCell 2 5
WaitField bursts 1
Expect "a burst after the resize" 1 "$(Field bursts)"

# Another window in front; the first click on ours both activates it and
# marks the other pair, the second bursts it.
xmessage -name other -geometry 200x100+0+0 "another program" &
other_pid=$!
other=$(timeout 10 xdotool search --sync --onlyvisible --classname '^other$' 2>/dev/null | head -n 1) || true
[ -n "$other" ] || Fail "xmessage did not show"
OtherToTheFront
ClickCell 8 8
sleep 0.3
ClickCell 8 8
WaitField bursts 2
Expect "the activating click plays" 2 "$(Field bursts)"

# The game is over now and its result dialog up: the activating click on
# its Done button only brings the window to the front.
sleep 0.5
Expect "result dialog over the board" ffffff "$(Pixel 10 9)"
OtherToTheFront
xdotool mousemove --window "$window" $((left + 12 * scale)) $((top + 281 * scale)) click 1
sleep 0.5
Expect "the dialog is still up after the activating click" ffffff "$(Pixel 10 9)"
xdotool mousemove --window "$window" $((left + 12 * scale)) $((top + 281 * scale)) click 1
sleep 0.5
[ "$(Pixel 10 9)" != ffffff ] || Fail "a second click on Done did not close the dialog"

xdotool key --clearmodifiers ctrl+q
if ! WaitProgram; then
  Fail "the program still runs after Ctrl+Q"
else
  Expect "exit code" 0 "$program_status"
fi

Verdict e2e.desktop
