#!/bin/sh
# The real program under sway (wlroots), nested in Xvfb, on the paths that
# weston 10 does not offer: the frame is the compositor's (server-side
# mode asked for and taken, no frame of the program's own in its buffer),
# and xdg-activation raises the window. A launcher's token, asked for by a
# client that had the keyboard (tools/activation_token), gives the window
# the focus at the first start, where sway's rules would not, and at a
# second start after another window took the focus; a second start with no
# token takes the focus from nobody (the program's own token is tied to an
# input of a window that no longer has the keyboard, which wlroots
# refuses). sway refuses to run as root: as root the session runs as the
# ordinary user of tools/e2e_state/usession.sh.
#
#   sway.sh VEDEDUDA E2E_STATE ACTIVATION_TOKEN
set -eu

here=$(cd "$(dirname "$0")" && pwd)
state=$2

. "$here/checks.sh"
RequireTools sway sway swaymsg Xvfb xdotool xwd xwininfo jq setpriv

. "$here/../../tools/e2e_state/xsession.sh"
. "$here/../../tools/e2e_state/wsession.sh"
. "$here/../../tools/e2e_state/usession.sh"
sway_pid=
tokens=0
token_pids=
StopSway() {
  for t in $token_pids; do kill "$t" 2>/dev/null || true; done
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
  fi
  sway_pid=
}
trap 'StopProgram; StopSway; StopSession' EXIT
trap 'exit 1' INT TERM HUP

# One output filling the Xvfb screen; the windows tile it side by side.
# The window sway would focus as it maps is left unfocused, and the focus
# follows only the keyboard and activation, never the pointer.
StartSway() {
  cat >"$session/sway.config" <<EOF
xwayland disable
default_border normal
focus_follows_mouse no
focus_on_window_activation smart
no_focus [app_id="org.vededuda.Vededuda"]
EOF
  # shellcheck disable=SC2086
  env WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_X11_OUTPUTS=1 $as_user sway -c "$session/sway.config" \
    >"$session/sway.log" 2>&1 &
  sway_pid=$!
  WaitServer sway "$sway_pid" "$session/sway.log" 500 0.01 \
    sh -c 'ls "$0"/wayland-[0-9] "$0"/sway-ipc.*.sock' "$XDG_RUNTIME_DIR" >/dev/null 2>&1 || exit 1
  WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-[0-9])")
  SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
  export WAYLAND_DISPLAY SWAYSOCK
  # sway's output is the one window on the X screen.
  WaitServer sway "$sway_pid" "$session/sway.log" 500 0.01 \
    sh -c 'xwininfo -root -children | grep -q "^ *0x"' || exit 1
  sway_window=$(xwininfo -root -children | awk '/^ +0x/ { print $1; exit }')
}

# The toplevel of APP_ID in sway's tree: "focused urgent border" and its
# rectangles "x y width height" and the title bar's "x y width height".
Node() {
  swaymsg -t get_tree | jq -r --arg id "$1" '.. | objects | select(.app_id? == $id) |
    "\(.focused) \(.urgent) \(.border) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.deco_rect.x) \(.deco_rect.y) \(.deco_rect.width) \(.deco_rect.height)"' |
    head -n 1
}
Focused() {
  Node "$1" | cut -d ' ' -f 1
}
# Waits up to 3 s for APP_ID's "focused" to be WANT.
WaitFocus() {
  wf_i=0
  while [ "$(Focused "$1")" != "$2" ] && [ $wf_i -lt 30 ]; do sleep 0.1; wf_i=$((wf_i + 1)); done
}

# A client of the test's own takes the focus, as a launcher's window does,
# and asks for a token with it; sets token, and launcher to its app_id.
TakeFocus() {
  tokens=$((tokens + 1))
  launcher=launcher$tokens
  $as_user "$token_client" "$launcher" >"$session/token$tokens" 2>&1 &
  token_pids="$token_pids $!"
  tf_i=0
  while [ ! -s "$session/token$tokens" ] && [ $tf_i -lt 100 ]; do sleep 0.05; tf_i=$((tf_i + 1)); done
  token=$(head -n 1 "$session/token$tokens")
  [ -n "$token" ] || { cat "$session/token$tokens" >&2; Fail "no activation token"; exit 1; }
}
# A second start of the program, with the given environment.
SecondStart() {
  ss_status=0
  # shellcheck disable=SC2086
  env -u DISPLAY "$@" $as_user timeout 10 "$program" >"$session/second.log" 2>&1 || ss_status=$?
  Expect "the second start's exit code" 0 "$ss_status"
}

xvfb_screen=1024x768x24
StartXvfb
StoreTwoPairs
TakeSession
program=$(UserCopy "$1")
token_client=$(UserCopy "$3")
StartSway

# The first start, with a launcher's token: the window takes the focus
# that sway would have left to the launcher.
TakeFocus
export XDG_ACTIVATION_TOKEN="$token"
StartLogged 100 0.1
unset XDG_ACTIVATION_TOKEN
WaitFocus org.vededuda.Vededuda true
Expect "the first start with a launcher's token is focused" true "$(Focused org.vededuda.Vededuda)"

# The frame is sway's: server-side mode asked for, a title bar of sway's
# above the window, and the window's own first rows the white round the
# picture, with no title strip of the program's own.
grep -q -- '-> zxdg_toplevel_decoration_v1@[0-9]*\.set_mode(2)' "$session/program.log" ||
  Fail "no server-side mode asked for"
Expect "the mode sway configures" "configure(2)" \
  "$(grep -o 'zxdg_toplevel_decoration_v1@[0-9]*\.configure([0-9]*)' "$session/program.log" | tail -n 1 |
    sed 's/.*\.//')"
sleep 0.3
set -- $(Node org.vededuda.Vededuda)
Expect "sway's border of the window" normal "$3"
[ "${11}" -gt 0 ] || Fail "no title bar of sway's above the window"
xwd -silent -id "$sway_window" >"$session/sway.xwd"
Expect "sway's title bar" false \
  "$(test "$("$state" pixel "$session/sway.xwd" $(($8 + ${10} / 2)) $(($9 + ${11} / 2)))" = ffffff && echo true || echo false)"
Expect "the window's first rows" "ffffff ffffff ffffff ffffff" \
  "$("$state" pixel "$session/sway.xwd" $(($4 + 2)) "$5" $(($4 + $6 / 2)) "$5" $(($4 + $6 - 3)) "$5" \
    $(($4 + $6 / 2)) $(($5 + 12)) | tr '\n' ' ' | sed 's/ $//')"

# A click of the player's on the white beside the picture: the program's
# last input, which its own token would be tied to.
xdotool mousemove --window "$sway_window" $(($4 + 4)) $(($5 + 4)) click 1

# Another window takes the focus; a second start given its launcher's
# token raises the first, which takes the focus.
TakeFocus
WaitFocus "$launcher" true
Expect "the focus taken by another window" false "$(Focused org.vededuda.Vededuda)"
SecondStart XDG_ACTIVATION_TOKEN="$token"
WaitFocus org.vededuda.Vededuda true
Expect "a second start with a launcher's token is focused" true "$(Focused org.vededuda.Vededuda)"

# With no token the window is raised with one of its own, which sway's
# wlroots refuses once the window has lost the keyboard: the focus stays.
TakeFocus
WaitFocus "$launcher" true
SecondStart
sleep 0.3
Expect "a second start without a token takes the focus" false "$(Focused org.vededuda.Vededuda)"
Expect "the other window keeps the focus" true "$(Focused "$launcher")"
grep -q -- '-> xdg_activation_token_v1@[0-9]*\.set_serial(' "$session/program.log" ||
  Fail "the program's own token is not tied to its last input"

kill -0 "$program_pid" 2>/dev/null || Fail "the first copy ended"
Verdict e2e.sway
