#!/bin/sh
# A game played in the real program: a stored game is resumed, one pair is
# marked and burst with two clicks, the state file must show it, and Exit in
# the menu must end the program with 0.
#
#   play.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
RequireTools play Xvfb xdotool xwd

. "$here/../../tools/e2e_state/xsession.sh"
trap StopSession EXIT
trap 'exit 1' INT TERM HUP

Board() {
  "$state" show | sed -n '/^board$/,/^end$/p' | sed '1d;$d'
}
Pixel() {  # colour of the centre of cell (column, row) in the dump
  set -- $("$state" point "$1" "$2")
  "$state" pixel "$session/screen.xwd" $(( $1 * scale )) $(( $2 * scale ))
}
Dump() {
  xwd -silent -id "$window" >"$session/screen.xwd"
}
Picture() {  # keeps the screen of a failure next to the test's output
  if [ "$failures" -gt 0 ] && command -v xwdtopnm >/dev/null 2>&1 && command -v pnmtopng >/dev/null 2>&1; then
    xwdtopnm "$session/screen.xwd" 2>/dev/null | pnmtopng >"${PWD}/e2e_play_$1.png" 2>/dev/null &&
      echo "screen: ${PWD}/e2e_play_$1.png" >&2
  fi
  return 0
}

StartXvfb

# A checkerboard of colours 0 and 1 with two upright pairs of colour 2, in
# columns 2 and 8 (tools/e2e_state/two_pairs.board). Bursting an upright
# pair lets the bubbles above fall by two rows, so the checkerboard stays
# without a group and the other pair is the one move left.
StoreTwoPairs

StartAndWait "$program"
eval "$(xdotool getwindowgeometry --shell "$window")"
Expect "window size" "$((240 * scale))x$((294 * scale))" "${WIDTH}x${HEIGHT}"

# The resumed board is on the screen: bubbles where the board is, each
# colour its own look, white in the margin left of it.
sleep 0.3
Dump
white=ffffff
Expect "margin left of the board" "$white" "$("$state" pixel "$session/screen.xwd" $((4 * scale)) $((150 * scale)))"
pair=$(Pixel 2 4)
first=$(Pixel 0 0)
second=$(Pixel 1 0)
for p in "$pair" "$first" "$second"; do
  [ "$p" != "$white" ] || Fail "a bubble of the resumed board is white"
done
[ "$pair" != "$first" ] && [ "$pair" != "$second" ] && [ "$first" != "$second" ] ||
  Fail "three colours look alike: $pair $first $second"
Expect "the other bubble of the pair" "$pair" "$(Pixel 2 5)"
Picture resumed

# First click marks the pair, the second bursts it; the file is rewritten
# after the burst.
set -- $("$state" point 2 5)
Click "$1" "$2"
sleep 0.3
Click "$1" "$2"
i=0
while [ "$(Field bursts)" != 1 ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
Expect "bursts" 1 "$(Field bursts)"
Expect "score" 2 "$(Field score)"
Expect "game in progress" 1 "$(Field in-progress)"
Expect "board after the burst" "01.10101010
10.01010101
01010101010
10101010101
01010101010
10101010101
01010101010
10101010201
01010101210
10101010101
01010101010
10101010101" "$(Board)"

# The screen shows it too: column 2 is empty at the top, and the bubbles
# that fell look like those of their colour.
sleep 0.3
Dump
Expect "emptied cell (2, 0)" "$white" "$(Pixel 2 0)"
Expect "emptied cell (2, 1)" "$white" "$(Pixel 2 1)"
Expect "the pair in column 8 is still there" "$pair" "$(Pixel 8 7)"
[ "$(Pixel 2 4)" != "$pair" ] || Fail "cell (2, 4) still shows the burst colour"
Picture burst

# Exit through the menu: "Menu" is the second button of the bar, and Exit
# the last item of the menu that opens above it.
Click 75 281
sleep 0.3
Click 65 256
if ! WaitProgram; then
  Dump
  failures=$((failures + 1))
  Picture exit
  echo "FAIL: the program still runs after Exit" >&2
  exit 1
fi
Expect "exit code" 0 "$program_status"
Expect "score kept after Exit" 2 "$(Field score)"

Verdict e2e.play
