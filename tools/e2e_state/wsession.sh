# Shared by the scripts that run the real program under a Wayland
# compositor: weston on its X11 backend inside the private Xvfb of
# xsession.sh (which gives it a seat, so xdotool on weston's own X window
# reaches its clients), with the pixman renderer and a socket of its own in
# the session's runtime folder. Source it after xsession.sh; the caller's
# EXIT trap must call StopWeston before StopSession.
#
#   StartWeston SCALE [WIDTH HEIGHT [SHELL]]
#                         starts weston with one output of WIDTH x HEIGHT
#                         device pixels (480 x 588 unless given) at that
#                         scale (1 or 2) and the kiosk shell (every window
#                         fills the output), or SHELL (desktop: windows of
#                         the size their programs choose); exports
#                         WAYLAND_DISPLAY; sets weston_pid and weston_window
#                         (its X window)
#   StopWeston            ends weston if it runs
#   DumpWeston FILE       an xwd dump of weston's output, in device pixels
#   PointDevice X Y       the pointer to device pixel (X, Y) of the output,
#                         coming in from outside weston's window
#   ClickDevice X Y [B]   a click of button B (1 unless given) there
#   StartOtherClient      starts weston-simple-shm, another client, which
#                         the shell gives the focus; sets other_pid
#   StopOtherClient       ends it if it runs (call it before StopWeston)
#   StartLogged TRIES PAUSE
#                         starts $program with no DISPLAY and its protocol
#                         log (WAYLAND_DEBUG) in $session/program.log, as
#                         the user of usession.sh where that is sourced; sets
#                         program_pid; waits up to TRIES pauses of PAUSE
#                         seconds for its first buffer to be attached

weston_pid=
weston_window=
other_pid=

StartWeston() {
  ws_socket="vededuda-e2e-$$"
  weston --backend=x11-backend.so --use-pixman --shell="${4:-kiosk}-shell.so" --socket="$ws_socket" \
    --width=$((${2:-480} / $1)) --height=$((${3:-588} / $1)) --scale="$1" --idle-time=0 --log="$session/weston.log" \
    >"$session/weston.out" 2>&1 &
  weston_pid=$!
  ws_i=0
  while [ ! -S "$XDG_RUNTIME_DIR/$ws_socket" ]; do
    if [ $ws_i -ge 1000 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
      echo "weston did not start:" >&2
      cat "$session/weston.log" "$session/weston.out" >&2
      return 1
    fi
    sleep 0.01
    ws_i=$((ws_i + 1))
  done
  export WAYLAND_DISPLAY="$ws_socket"
  weston_window=$(timeout 10 xdotool search --sync --onlyvisible --class '^weston' 2>/dev/null | head -n 1) || true
  [ -n "$weston_window" ] || { echo "no X window of weston" >&2; return 1; }
  # The keys typed go to the output's window, and through weston to its client.
  xdotool windowfocus --sync "$weston_window"
}

StopWeston() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=
  fi
  unset WAYLAND_DISPLAY
}

StartOtherClient() {
  weston-simple-shm >/dev/null 2>&1 &
  other_pid=$!
}

StopOtherClient() {
  if [ -n "$other_pid" ]; then
    kill "$other_pid" 2>/dev/null || true
    wait "$other_pid" 2>/dev/null || true
    other_pid=
  fi
}

DumpWeston() {
  xwd -silent -id "$weston_window" >"$1"
}

StartLogged() {
  # shellcheck disable=SC2086
  env -u DISPLAY WAYLAND_DEBUG=1 ${as_user:-} "$program" >"$session/program.log" 2>&1 &
  program_pid=$!
  sl_i=0
  while ! grep -q 'wl_surface@[0-9]*\.attach' "$session/program.log" && [ $sl_i -lt "$1" ]; do
    sleep "$2"
    sl_i=$((sl_i + 1))
  done
}

# weston's X backend takes the pointer's place when it enters its window
# and follows it by the moves from there, which it can lose track of under
# load: each pointing comes in afresh from the X screen's far corner,
# outside weston's window.
PointDevice() {
  set -- "$1" "$2" $(xdotool getdisplaygeometry)
  xdotool mousemove $(($3 - 1)) $(($4 - 1))
  sleep 0.05
  xdotool mousemove --window "$weston_window" "$1" "$2"
  sleep 0.1
}

ClickDevice() {
  PointDevice "$1" "$2"
  xdotool click "${3:-1}"
}
