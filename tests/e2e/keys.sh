#!/bin/sh
# A whole game with the keyboard only, in the real program: a stored game is
# played out with the arrows and Enter, its result dialog is closed with
# Enter, F2 starts the next game, one group is found and burst with the
# arrows and Enter, and Ctrl+Q ends the program with 0.
#
#   keys.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
RequireTools keys Xvfb xdotool

. "$here/../../tools/e2e_state/xsession.sh"
trap StopSession EXIT
trap 'exit 1' INT TERM HUP

Games() {  # games counted in the statistics of style 0
  "$state" show | awk '$1 == "stats" && $2 == 0 { print $3 }'
}
Keys() {  # keys, one after another, with time for the program to take each
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.05
  done
}

StartXvfb

# Two upright pairs in a checkerboard (tools/e2e_state/two_pairs.board):
# one in column 2 at rows 4 and 5, one in column 8 at rows 7 and 8.
StoreTwoPairs

StartAndWait "$program"
# The keyboard focus to the window, as a click on its title would give it.
xdotool windowfocus --sync "$window"
sleep 0.3

# The cursor starts in the middle, at (5, 6). Up twice and Left three
# times reach (2, 4); Enter marks the pair and Enter bursts it.
Keys Up Up Left Left Left Return Return
WaitField bursts 1
Expect "first burst" 1 "$(Field bursts)"
Expect "score after the first pair" 2 "$(Field score)"

# The cursor stays at (2, 4), on the bubble that fell there. Down three
# times and Right six times reach (8, 7), the other pair, the last move.
sleep 0.3
Keys Down Down Down Right Right Right Right Right Right Return Return
WaitField in-progress 0
Expect "the game is played out" 0 "$(Field in-progress)"
Expect "counted" 1 "$(Games)"
Expect "final score" 4 "$(Field score)"

# The result dialog is up; Enter chooses its Done, and F2 starts the next
# game at once, since none is in progress.
sleep 0.5
Keys Return
sleep 0.3
Expect "Done starts no game" 0 "$(Field in-progress)"
Keys F2
WaitField in-progress 1
Expect "F2 starts a game" 1 "$(Field in-progress)"
Expect "a fresh game" 0 "$(Field bursts)"

# A fresh board: from the cursor, try Enter twice on each bubble of its
# row (Right), then of the next row (Down), until a group bursts.
tries=0
while [ "$(Field bursts)" = 0 ] && [ $tries -lt 60 ]; do
  Keys Return Return
  sleep 0.4
  [ "$(Field bursts)" = 0 ] || break
  tries=$((tries + 1))
  if [ $((tries % 11)) -eq 0 ]; then Keys Down; else Keys Right; fi
done
Expect "one burst in the new game" 1 "$(Field bursts)"

Keys ctrl+q
if ! WaitProgram; then
  Fail "the program still runs after Ctrl+Q"
else
  Expect "exit code" 0 "$program_status"
fi
Expect "the new game is kept" 1 "$(Field in-progress)"

Verdict e2e.keys
