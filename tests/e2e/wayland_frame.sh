#!/bin/sh
# The program's own frame under weston's desktop shell, which offers no
# server-side decoration, driven by real pointer input through weston's X
# window: on a 1024 x 900 output the framed window fits below the panel
# (scale 2, not 3); the window that has the focus pulses, and while another
# window has taken the focus the frame shows it and the pulse stops, until
# the shell gives the focus back; every configure acknowledged is followed by a commit
# of the window's surface; dragging the title strip moves the window,
# dragging the corner resizes it with the corner's cursor shown, a
# double-click maximises it without the edge and another brings it back,
# the right button asks for the window menu, and the close button ends the
# program with 0. At output scale 2 the framed picture is whole 2 x 2
# blocks of device pixels.
#
#   wayland_frame.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
RequireTools wayland_frame Xvfb weston weston-simple-shm xdotool xwd

. "$here/../../tools/e2e_state/xsession.sh"
. "$here/../../tools/e2e_state/wsession.sh"
trap 'StopOtherClient; StopProgram; StopWeston; StopSession' EXIT
trap 'exit 1' INT TERM HUP

# The frame's rim (the window's outermost line), with and without the focus.
rim_active=9a9a9a
rim_inactive=c4c4c4

# Sets wx wy to the window's top-left corner on the output: where its top
# rim, RIM, begins (the window is at least 488 wide).
FindWindow() {
  DumpWeston "$dump"
  set -- $("$state" run "$dump" "$1" 480 2>/dev/null) || true
  wx=${1:-}
  wy=${2:-}
  [ -n "$wx" ]
}
# Waits up to 5 s for the window's rim in that colour.
WaitWindowRim() {
  fw_i=0
  until FindWindow "$1"; do
    fw_i=$((fw_i + 1))
    [ $fw_i -lt 50 ] || return 1
    sleep 0.1
  done
}
# The presents of the picture (damage inside the frame) over one second.
Presents() {
  p0=$(grep -c 'wl_surface@[0-9]*\.damage_buffer' "$session/program.log" || true)
  sleep 1
  p1=$(grep -c 'wl_surface@[0-9]*\.damage_buffer' "$session/program.log" || true)
  echo $((p1 - p0))
}
Drag() {
  PointDevice "$1" "$2"
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove --window "$weston_window" "$3" "$4"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}

xvfb_screen=1280x1024x24
StartXvfb
dump="$session/desktop.xwd"
unset VEDEDUDA_SCALE
StartWeston 1 1024 900 desktop
StoreTwoPairs
StartLogged 100 0.1
grep -q 'xdg_toplevel@[0-9]*\.configure' "$session/program.log" ||
  { cat "$session/program.log" >&2; Fail "no configure"; Verdict e2e.wayland_frame; }
WaitWindowRim "$rim_active" || Fail "no framed window with the focus on the output"

# Scale 2 with the frame's 34 rows: 488 x 622, inside the output and below
# weston's 32-row panel.
grep -q -- '-> wl_shm_pool@[0-9]*\.create_buffer(new id wl_buffer@[0-9]*, 0, 488, 622, 1952, 1)' \
  "$session/program.log" || Fail "no framed buffer of scale 2 on a 1024 x 900 output"
if [ -n "$wx" ]; then
  [ "$wx" -ge 0 ] && [ "$wy" -ge 32 ] && [ $((wx + 488)) -le 1024 ] && [ $((wy + 622)) -le 900 ] ||
    Fail "the framed window at $wx, $wy does not fit the output below its panel"
  Expect "the title strip's colour" dedede "$("$state" pixel "$dump" $((wx + 100)) $((wy + 10)))"
fi

# The focus goes to another window: the frame shows it and the pulse stops.
[ "$(Presents)" -gt 0 ] || Fail "no pulse while the window has the focus"
StartOtherClient
WaitWindowRim "$rim_inactive" || Fail "the frame does not show the focus gone"
sleep 0.5
Expect "presents in a second without the focus" 0 "$(Presents)"
# The other window goes: the shell gives the focus back to the game.
StopOtherClient
WaitWindowRim "$rim_active" || Fail "the frame does not show the focus back"
# The whole frame, sides and bottom too: each part of the frame's damage is
# told to the compositor, which repaints only what it is told.
Expect "the frame's rims with the focus back" "$rim_active $rim_active $rim_active" \
  "$("$state" pixel "$dump" "$wx" $((wy + 300)) $((wx + 487)) $((wy + 300)) $((wx + 200)) $((wy + 621)) |
    tr '\n' ' ' | sed 's/ $//')"
sleep 0.3
[ "$(Presents)" -gt 0 ] || Fail "no pulse once the window has the focus again"

# Moved by its title strip.
FindWindow "$rim_active"
x0=$wx y0=$wy
Drag $((wx + 150)) $((wy + 12)) $((wx + 50)) $((wy + 2))
grep -q -- '-> xdg_toplevel@[0-9]*\.move(' "$session/program.log" || Fail "no xdg_toplevel.move"
FindWindow "$rim_active" || Fail "no window after the move"
Expect "the window's place after the move" "$((x0 - 100)) $((y0 - 10))" "$wx $wy"

# Resized by its bottom-right corner, with the corner's cursor over it.
cursors0=$(grep -c -- '-> wl_shm_pool@[0-9]*\.create_buffer(.*, 0)$' "$session/program.log" || true)
PointDevice $((wx + 486)) $((wy + 620))
sleep 0.2
cursors1=$(grep -c -- '-> wl_shm_pool@[0-9]*\.create_buffer(.*, 0)$' "$session/program.log" || true)
[ "$cursors1" -gt "$cursors0" ] || Fail "no cursor image made for the corner"
Drag $((wx + 486)) $((wy + 620)) $((wx + 586)) $((wy + 680))
grep -q -- '-> xdg_toplevel@[0-9]*\.resize(wl_seat@[0-9]*, [0-9]*, 10)' "$session/program.log" ||
  Fail "no xdg_toplevel.resize by the bottom-right corner"
# The size weston gave last, larger (by as much of the drag as weston
# followed), which the buffer takes.
set -- $(sed -n 's/.*xdg_toplevel@[0-9]*\.configure(\([0-9]*\), \([0-9]*\),.*/\1 \2/p' \
  "$session/program.log" | tail -n 1)
rw=${1:-0}
rh=${2:-0}
[ "$rw" -gt 488 ] && [ "$rh" -gt 622 ] || Fail "the window is $rw x $rh after the resize"
grep -q -- "-> wl_shm_pool@[0-9]*\.create_buffer(new id wl_buffer@[0-9]*, 0, $rw, $rh, $((rw * 4)), 1)" \
  "$session/program.log" || Fail "no buffer of the resized window, $rw x $rh"

# A double-click on the strip maximises the window (no edge: the strip's
# colour from the output's left), another brings it back.
FindWindow "$rim_active"
PointDevice $((wx + 200)) $((wy + 12))
xdotool click --repeat 2 --delay 100 1
sleep 0.8
grep -q -- '-> xdg_toplevel@[0-9]*\.set_maximized()' "$session/program.log" || Fail "no set_maximized"
grep -q -- '-> wl_shm_pool@[0-9]*\.create_buffer(new id wl_buffer@[0-9]*, 0, 1024, [0-9]*, 4096, 1)' \
  "$session/program.log" || Fail "no buffer of the maximised window"
DumpWeston "$dump"
Expect "the maximised strip at the output's left" dedede "$("$state" pixel "$dump" 0 45)"
PointDevice 300 45
xdotool click --repeat 2 --delay 100 1
sleep 0.8
grep -q -- '-> xdg_toplevel@[0-9]*\.unset_maximized()' "$session/program.log" ||
  Fail "no unset_maximized"
WaitWindowRim "$rim_active" || Fail "no framed window after the second double-click"

# The right button on the strip asks for the compositor's window menu.
ClickDevice $((wx + 200)) $((wy + 12)) 3
grep -q -- '-> xdg_toplevel@[0-9]*\.show_window_menu(wl_seat@[0-9]*, [0-9]*, 200, 12)' \
  "$session/program.log" || Fail "no show_window_menu at the pointer"
xdotool key Escape

# Every configure acknowledged is followed by a commit of the window's
# surface before the next configure comes (it is what tells the shell the
# window took the configure), the last one too.
main=$(sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, \(wl_surface@[0-9]*\)).*/\1/p' \
  "$session/program.log" | head -n 1)
unacked=$(awk -v commit="-> $main.commit()" '
  /-> xdg_surface@[0-9]*\.ack_configure/ { owed = 1; next }
  index($0, commit) { owed = 0; next }
  /xdg_surface@[0-9]*\.configure\(/ { if (owed) n++ }
  END { print n + owed }' "$session/program.log")
Expect "configures acknowledged with no commit after them" 0 "$unacked"

# The close button, at the strip's right end.
FindWindow "$rim_active"
ClickDevice $((wx + rw - 4 - 13)) $((wy + 4 + 13))
if WaitProgram; then
  Expect "exit code after the close button" 0 "$program_status"
else
  Fail "the program still runs 10 s after its close button was clicked"
fi

# At output scale 2: the framed window in device pixels, its picture whole
# 2 x 2 blocks, drawn by the program at the buffer's scale.
StopWeston
StartWeston 2 1024 900 desktop
StoreTwoPairs
export VEDEDUDA_SCALE=2
StartLogged 100 0.1
if WaitWindowRim "$rim_active"; then
  grep -q -- '-> wl_surface@[0-9]*\.set_buffer_scale(2)' "$session/program.log" ||
    Fail "no buffer scale 2"
  mixed=$("$state" blocks "$dump" $((wx + 8)) $((wy + 60)) 480 588 2)
  awk -v m="$mixed" 'BEGIN { exit !(m <= 2) }' || Fail "mixed 2 x 2 blocks in the framed picture: $mixed %"
else
  Fail "no framed window at output scale 2"
fi

Verdict e2e.wayland_frame
