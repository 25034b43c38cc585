#!/bin/sh
# Pictures of the real program for the documentation, at scale 2, each made
# under a private Xvfb from a prepared state file:
#   game.png             a game in progress with a marked group and its label
#   result_1000.png ..   the result dialogs: game over (1000), its feeding
#                        variant (1007), new high score (1010, 1017), guest (1080)
#   options.png          the Options dialog
#   statistics.png       the Statistics dialog
#   about.png            the About dialog
#   window_scale3.png    the window at scale 3 on a larger display
#
#   tools/screenshots/take.sh [build-folder] [output-folder]
# The build folder holds shell/vededuda and tools/e2e_state/e2e_state
# (default: the first of build/release, build/e2e-rel, build/dev that has
# both); the pictures go to docs/screenshots unless told otherwise.
# Needs Xvfb, xdotool, xwd (x11-apps), xwdtopnm and pnmtopng (netpbm).
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-}
out=${2:-$root/docs/screenshots}
if [ -z "$build" ]; then
  for dir in release e2e-rel dev e2e; do
    if [ -x "$root/build/$dir/shell/vededuda" ] && [ -x "$root/build/$dir/tools/e2e_state/e2e_state" ]; then
      build="$root/build/$dir"
      break
    fi
  done
fi
[ -n "$build" ] || { echo "take: no build with vededuda and e2e_state; build both first" >&2; exit 2; }
program="$build/shell/vededuda"
state="$build/tools/e2e_state/e2e_state"
for tool in Xvfb xdotool xwd xwdtopnm pnmtopng; do
  command -v "$tool" >/dev/null 2>&1 || { echo "take: needs $tool" >&2; exit 2; }
done
mkdir -p "$out"
export VEDEDUDA_SCALE=2
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
. "$root/tools/e2e_state/xsession.sh"
trap StopSession EXIT
trap 'exit 1' INT TERM HUP

# Logical points of the menu bar and the menu that opens above "Menu".
menu_button="75 281"
menu_statistics="85 189"
menu_options="80 209"

# Writes the picture of the window to $out/NAME.png, cut from a dump of the
# whole screen: the window's own dump carries the colour map of its
# DirectColor visual, which xwdtopnm reads wrongly (white comes out yellow).
Shoot() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut "$X" "$Y" "$WIDTH" "$HEIGHT" |
    pnmtopng >"$out/$1.png" 2>/dev/null
  echo "take: $out/$1.png"
}

# Runs the program on the state the description on stdin gives, waits for
# its window, lets it settle; the caller then clicks and shoots.
Begin() {
  StartXvfb
  "$state" write
  StartProgram "$program"
  WaitWindow || { echo "take: no window" >&2; cat "$session/program.log" >&2; exit 1; }
  sleep 0.5
}

ClickCell() {
  set -- $("$state" point "$1" "$2")
  Click "$1" "$2"
}

# A game in progress, the group of 3s at the right marked.
Begin <<'BOARD'
score 184
bursts 6
board
...43110034
...44413334
.1444444333
02000444133
02004444233
03314414333
03320044333
00002402320
21222040334
31212333121
22142202132
42242102021
end
BOARD
ClickCell 9 2
sleep 0.6
Shoot game
StopSession

# Played out by one last burst of the pair of 2s in the last column: the
# dialog depends on the style, the style's high score and the guest flag.
# The Standard boards leave one bubble (a bonus of 80); the feeding styles
# would refill an emptied column, so their board is a checkerboard where
# the pair's burst empties nothing.
small_board='board
...........
...........
...........
...........
...........
...........
...........
...........
...........
...........
..........2
.........02
end'
feeding_board='board
01010101010
10101010101
01010101010
10101010101
01010101010
10101010101
01010101010
10101010101
01010101012
10101010102
01010101010
end'
Result() {  # name, column and row of a bubble of the last pair; description on stdin
  name=$1 column=$2 row=$3
  Begin
  ClickCell "$column" "$row"
  sleep 0.4
  ClickCell "$column" "$row"
  sleep 1.2
  Shoot "$name"
  StopSession
}

Result result_1000 10 11 <<EOF2
score 1180
bursts 40
stats 0 11 2466 13000 56 420
$small_board
EOF2

Result result_1010 10 11 <<EOF2
score 2520
bursts 40
stats 0 11 2466 13000 56 420
$small_board
EOF2

Result result_1007 10 8 <<EOF2
style 1
score 3410
bursts 70
stats 1 4 9120 24400 90 300
$feeding_board
EOF2

Result result_1017 10 8 <<EOF2
style 1
score 9530
bursts 70
stats 1 4 9120 24400 90 300
$feeding_board
EOF2

Result result_1080 10 11 <<EOF2
score 1180
bursts 40
guest
stats 0 11 2466 13000 56 420
$small_board
EOF2

# The dialogs of the menu, over a game in progress; the next game's style
# is Continuous, the longest name the Options dialog's spinner shows.
dialog_state="next-style 1
decimals 1
stats 0 11 2466 13000 56 420
stats 1 4 9120 24400 90 300
stats 2 2 1210 2000 30 80
stats 3 0 0 0 0 0
$feeding_board"
for dialog in options statistics; do
  Begin <<EOF2
$dialog_state
EOF2
  Click $menu_button
  sleep 0.4
  if [ "$dialog" = options ]; then Click $menu_options; else Click $menu_statistics; fi
  sleep 0.8
  Shoot "$dialog"
  StopSession
done

# About, opened from the keyboard: F10, then Up from the first item to
# Exit and once more to About.
Begin <<EOF2
$dialog_state
EOF2
xdotool windowfocus --sync "$window"
xdotool key F10 Up Up Return
sleep 0.8
Shoot about
StopSession

# The same game at scale 3, on a display large enough for it.
xvfb_screen=1024x1000x24
export VEDEDUDA_SCALE=3
Begin <<EOF2
$dialog_state
EOF2
Shoot window_scale3
StopSession
