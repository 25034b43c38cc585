#!/bin/sh
# Desktops that stop answering. A start on a compositor that never answers
# (a socket that accepts and stays silent, and a weston stopped with
# SIGSTOP) gives up on it within its bound: with an X display it opens its
# window there, without one it ends with 16 and one line; either way the
# next start opens a window, so nothing was left holding the single copy.
# Then SIGTERM to a running game whose compositor, or X server, is stopped:
# the program ends with 0 within a second, its state file whole. Prints
# how long each took.
#
#   stalled.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
RequireTools stalled Xvfb weston xdotool xwd

. "$here/../../tools/e2e_state/xsession.sh"
. "$here/../../tools/e2e_state/wsession.sh"
silent_pid=
Resume() {  # whatever this script stopped goes on, so that it can end
  [ -n "$weston_pid" ] && kill -CONT "$weston_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill -CONT "$xvfb_pid" 2>/dev/null
  return 0
}
trap 'Resume; StopProgram; StopWeston; [ -z "$silent_pid" ] || kill "$silent_pid"; StopSession' EXIT
trap 'exit 1' INT TERM HUP

bound_ms=3000  # the start's patience with a compositor
slack_ms=2500  # X11's own start after it, and a loaded machine
Millis() { echo $(($(date +%s%N) / 1000000)); }

# A start with the compositor named $1 and the X display: the X11 window
# comes within the bound; then it is closed.
StartFallsToX11() {
  begin=$(Millis)
  env WAYLAND_DISPLAY="$1" "$program" >"$session/program.log" 2>&1 &
  program_pid=$!
  if WaitWindow; then
    took=$(($(Millis) - begin))
    echo "stalled: $2, with DISPLAY: an X11 window after $took ms"
    [ "$took" -le $((bound_ms + slack_ms)) ] || Fail "$2: the X11 window came after $took ms"
  else
    Fail "$2, with DISPLAY: no X11 window within 10 s"
    cat "$session/program.log" >&2
  fi
  StopProgram
}

# A start with the compositor named $1 and no X display: exit 16 within the
# bound, with one line that names the compositor and why it failed.
StartEndsWith16() {
  begin=$(Millis)
  status=0
  env -u DISPLAY WAYLAND_DISPLAY="$1" timeout 10 "$program" >"$session/out" 2>"$session/err" ||
    status=$?
  took=$(($(Millis) - begin))
  echo "stalled: $2, no DISPLAY: exit $status after $took ms: $(head -n 1 "$session/err")"
  Expect "$2, no DISPLAY: exit code" 16 "$status"
  [ "$took" -le $((bound_ms + slack_ms)) ] || Fail "$2, no DISPLAY: it ended after $took ms"
  [ "$(wc -l <"$session/err")" -eq 1 ] &&
    grep -q "cannot open a window.*wayland (WAYLAND_DISPLAY=$1): the compositor did not answer in time" \
      "$session/err" || Fail "$2, no DISPLAY: standard error is not the one line: $(cat "$session/err")"
}

# A normal start on X11 opens its window: no copy was left holding the name.
NextStartOpens() {
  env -u WAYLAND_DISPLAY sh -c 'exec "$0"' "$program" >"$session/program.log" 2>&1 &
  program_pid=$!
  WaitWindow || Fail "after $1, the next start opened no window"
  StopProgram
}

# Waits for the program to end after a signal; sets took (ms) and program_status.
EndsAfterTerm() {
  begin=$(Millis)
  kill -TERM "$program_pid"
  if WaitProgram; then
    took=$(($(Millis) - begin))
    echo "stalled: $1: exit $program_status $took ms after SIGTERM"
    Expect "$1: exit code after SIGTERM" 0 "$program_status"
    [ "$took" -le 1000 ] || Fail "$1: it ended $took ms after SIGTERM"
  else
    Fail "$1: the program still runs 10 s after SIGTERM"
    Resume
    StopProgram
  fi
  Expect "$1: the stored game, whole" "1 2" "$(Field in-progress) $(Field score)"
}

xvfb_screen=1024x768x24
StartXvfb
{ printf 'style 0\nscore 2\nbursts 1\n'; cat "$here/../../tools/e2e_state/two_pairs.board"; } |
  "$state" write

# A socket that accepts and never answers.
"$state" silent-socket "$XDG_RUNTIME_DIR/silent" &
silent_pid=$!
WaitServer "the silent socket" "$silent_pid" /dev/null 500 0.01 test -S "$XDG_RUNTIME_DIR/silent"
StartFallsToX11 silent "a silent socket"
StartEndsWith16 silent "a silent socket"
NextStartOpens "a silent socket"

# weston, stopped: then it goes on, and a start opens on it.
StartWeston 1 800 700
stopped=$WAYLAND_DISPLAY
unset WAYLAND_DISPLAY
kill -STOP "$weston_pid"
StartFallsToX11 "$stopped" "a stopped weston"
StartEndsWith16 "$stopped" "a stopped weston"
NextStartOpens "a stopped weston"
kill -CONT "$weston_pid"
export WAYLAND_DISPLAY="$stopped"
StartLogged 100 0.1
grep -q 'wl_surface@[0-9]*\.attach' "$session/program.log" ||
  Fail "weston resumed: the next start showed no picture on it"

# SIGTERM to the game on weston once weston is stopped: the pulse has
# presented into both buffers, and the compositor lets go of neither.
sleep 0.5
kill -STOP "$weston_pid"
sleep 1
EndsAfterTerm "Wayland, weston stopped"
kill -CONT "$weston_pid"
StopWeston

# The same on X11, the X server stopped while the game presents.
StartAndWait "$program"
sleep 0.5
kill -STOP "$xvfb_pid"
sleep 1
EndsAfterTerm "X11, Xvfb stopped"
kill -CONT "$xvfb_pid"

Verdict e2e.stalled
