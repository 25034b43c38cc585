#!/bin/sh
# The real program on a Wayland compositor (weston, tools/e2e_state/wsession.sh):
# with WAYLAND_DISPLAY set and no DISPLAY it opens a native xdg-shell
# window; its picture at scale 2 is the X11 program's, pixel for pixel,
# centred on white in a window larger than it; a whole stored game is
# played by keys and clicks; a second start raises the first and ends with
# 0; SIGTERM ends it with the game kept; on an output of scale 2 the
# picture is whole 2 x 2 blocks of device pixels, and where the shell
# leaves the size to the program the window is one screen at the start
# scale in device pixels.
#
#   wayland.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
RequireTools wayland Xvfb weston xdotool xwd

. "$here/../../tools/e2e_state/xsession.sh"
. "$here/../../tools/e2e_state/wsession.sh"
trap 'StopProgram; StopWeston; StopSession' EXIT
trap 'exit 1' INT TERM HUP

Keys() {
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.05
  done
}
Games() {
  "$state" show | awk '$1 == "stats" && $2 == 0 { print $3 }'
}
# Where the picture's corner lies on weston's output: set with each output.
ox=0
oy=0
# Clicks the centre of a cell of the stored game, at scale 2.
ClickCell() {
  set -- $("$state" point "$1" "$2")
  ClickDevice $((ox + $1 * 2)) $((oy + $2 * 2))
}
# Compares a dump of weston with the X11 picture, leaving out the cell of
# the keyboard's cursor, whose bubble pulses (and grows past the cell by a
# few pixels) in the window that has the focus, and the pointer's arrow (at
# most 48 device pixels, its hot spot a few pixels in), which weston draws
# and which is moved just inside that corner for the dump.
UnlikeX11() {
  set -- "$1" $("$state" point 5 6)
  set -- "$1" $(($2 * 2 - 22)) $(($3 * 2 - 22))
  PointDevice $((ox + $2 + 8)) $((oy + $3 + 8))
  sleep 0.1
  DumpWeston "$1"
  "$state" compare "$session/x11.xwd" 0 0 "$1" "$ox" "$oy" 480 588 "$2" "$3" 100 100
}
# Starts the program on the compositor alone (no X display to fall back on)
# and waits up to 10 s for its picture: the white left of the board where
# weston shows black before a client draws.
StartNative() {
  env -u DISPLAY "$@" "$program" >"$session/program.log" 2>&1 &
  program_pid=$!
  sn_i=0
  while [ $sn_i -lt 100 ]; do
    DumpWeston "$session/wayland.xwd"
    [ "$("$state" pixel "$session/wayland.xwd" 8 300)" = ffffff ] && return 0
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
    sn_i=$((sn_i + 1))
  done
  echo "FAIL: no picture of the program on weston within 10 s" >&2
  cat "$session/program.log" >&2
  exit 1
}

xvfb_screen=1024x768x24
StartXvfb

# The X11 program's picture of the stored game, the yardstick.
StoreTwoPairs
env -u WAYLAND_DISPLAY VEDEDUDA_SCALE=2 sh -c 'exec "$0"' "$program" >"$session/program.log" 2>&1 &
program_pid=$!
WaitWindow || { echo "FAIL: no X11 window" >&2; cat "$session/program.log" >&2; exit 1; }
sleep 0.5
xwd -silent -id "$window" >"$session/x11.xwd"
StopProgram

# Natively on weston: an xdg_toplevel, and the same picture, centred in
# the 800 x 700 window the kiosk shell gives it: scale 2 fits, 3 does not.
StartWeston 1 800 700
ox=160
oy=56
StartNative WAYLAND_DEBUG=1
grep -q 'xdg_toplevel@[0-9]*\.configure' "$session/program.log" ||
  Fail "no xdg_toplevel configured in the protocol log"
# Its title, and the desktop entry that gives the dock its icon.
for request in 'set_title("Vededuda")' 'set_app_id("org.vededuda.Vededuda")'; do
  grep -q "xdg_toplevel@[0-9]*\.$request" "$session/program.log" || Fail "no xdg_toplevel.$request"
done
sleep 0.5
Expect "pixels unlike the X11 picture" 0 "$(UnlikeX11 "$session/wayland.xwd")"
Expect "the white round the picture" "ffffff ffffff ffffff ffffff" \
  "$("$state" pixel "$session/wayland.xwd" 0 0 159 699 640 350 799 55 | tr '\n' ' ' | sed 's/ $//')"
# The pulse presents the cursor's bubble alone: damage no larger than it.
pulse=$(grep 'wl_surface@[0-9]*\.damage_buffer' "$session/program.log" | tail -n 1 |
  sed 's/.*damage_buffer(\(.*\))/\1/' | tr -d ' ')
echo "$pulse" | awk -F, '{ exit !($3 * $4 > 0 && $3 * $4 <= 60 * 60) }' ||
  Fail "the pulse's present damages more than its bubble: $pulse"
StopProgram

# A whole game: the first pair by keys, the second by clicks (a click on
# the white beside the picture does nothing).
StartNative
Keys Up Up Left Left Left Return Return
WaitField bursts 1
Expect "burst by keys" 1 "$(Field bursts)"
Expect "score after the first pair" 2 "$(Field score)"
sleep 0.3
ClickDevice 100 300
ClickCell 8 8
sleep 0.3
ClickDevice 100 300
ClickCell 8 8
WaitField in-progress 0
Expect "the game is played out" 0 "$(Field in-progress)"
Expect "final score" 4 "$(Field score)"
Expect "counted" 1 "$(Games)"
sleep 0.5
Keys Return
sleep 0.3
Keys F2
WaitField in-progress 1
Expect "F2 starts a game" 1 "$(Field in-progress)"

# A second start finds the first, asks it to come forward and ends with 0.
second=0
env -u DISPLAY XDG_ACTIVATION_TOKEN=e2e-token timeout 10 "$program" >"$session/second.log" 2>&1 ||
  second=$?
Expect "the second start's exit code" 0 "$second"
kill -0 "$program_pid" 2>/dev/null || Fail "the first copy ended when the second started"

# SIGTERM: the program ends by itself, the new game kept.
kill -TERM "$program_pid"
if WaitProgram; then
  Expect "exit code after SIGTERM" 0 "$program_status"
else
  Fail "the program still runs 10 s after SIGTERM"
fi
Expect "the game kept after SIGTERM" 1 "$(Field in-progress)"
Expect "its bursts" 0 "$(Field bursts)"

# An output of scale 2: the window is 240 x 294 on it, its buffer 480 x 588
# device pixels, and the picture is the X11 one at scale 2 again.
StopWeston
StartWeston 2
ox=0
oy=0
StoreTwoPairs
StartNative
sleep 0.5
Expect "pixels unlike the X11 picture at output scale 2" 0 "$(UnlikeX11 "$session/scaled.xwd")"
mixed=$("$state" blocks "$session/scaled.xwd" 40 40 400 508 2)
awk -v m="$mixed" 'BEGIN { exit !(m <= 2) }' || Fail "mixed 2 x 2 blocks at output scale 2: $mixed %"
StopProgram

# The desktop shell leaves the size to the program: at scale 2 on an output
# of scale 2, the picture's 480 x 588 device pixels in the program's own
# frame (8 a side, a title strip of 52), a buffer of 496 x 656; its least
# size one screen in device pixels with the frame.
StopWeston
StartWeston 2 960 800 desktop
StoreTwoPairs
StartLogged 100 0.1
for request in 'wl_surface@[0-9]*\.set_buffer_scale(2)' \
  'wl_shm_pool@[0-9]*\.create_buffer(new id wl_buffer@[0-9]*, 0, 496, 656, 1984, 1)' \
  'xdg_toplevel@[0-9]*\.set_min_size(128, 181)'; do
  grep -q -- "-> $request" "$session/program.log" || Fail "no $request on the desktop shell"
done
StopProgram

Verdict e2e.wayland
