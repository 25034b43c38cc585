# Shared by the scripts that run the real program under Xvfb: a private X
# server and private folders, cleaned up on every way out. Source it, then
# call StartXvfb (or MakeSession alone, without a display); the caller's
# EXIT trap must call StopSession.
#
#   MakeSession NAME      makes the private folder (session) and exports the
#                         data, runtime, cache and temporary folders inside
#                         it, so that nothing the program or its lock leaves
#                         is shared with another run on the machine
#   StartXvfb             makes the session, starts Xvfb (screen
#                         $xvfb_screen, 800x700x24 unless set) on a display
#                         it picks itself, exports DISPLAY; sets xvfb_pid
#   StartWindowManager    starts openbox on it and waits until it manages
#                         the screen; sets wm_pid
#   StartProgram PROGRAM  starts the program in the background; sets program_pid
#   WaitWindow            waits for the mapped window titled Vededuda; sets window
#   Click X Y             a click at the logical point (X, Y) of the window
#   StopProgram           ends the program if it still runs
#   StopSession           ends the program and the X server, removes the folder

scale=${VEDEDUDA_SCALE:-2}
export VEDEDUDA_SCALE="$scale"
# No sound card under Xvfb; the dummy driver keeps SDL from asking ALSA.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

session=
xvfb_pid=
wm_pid=
program_pid=
window=

# Waits for a server started in the background (NAME PID LOG TRIES PAUSE,
# then a command) until the command succeeds; fails, printing the server's
# log, when the server ends or TRIES looks PAUSE seconds apart pass first.
WaitServer() {
  ws_name=$1 ws_pid=$2 ws_log=$3 ws_tries=$4 ws_pause=$5
  shift 5
  ws_i=0
  until "$@"; do
    if [ $ws_i -ge "$ws_tries" ] || ! kill -0 "$ws_pid" 2>/dev/null; then
      echo "$ws_name did not start:" >&2
      cat "$ws_log" >&2
      return 1
    fi
    sleep "$ws_pause"
    ws_i=$((ws_i + 1))
  done
}

MakeSession() {
  # The folder sessions are made in is the one TMPDIR named before the
  # first: a script that runs one session after another (the benchmarks)
  # makes the next one beside the last, not inside its removed folder.
  session_parent=${session_parent:-${TMPDIR:-/tmp}}
  session=$(mktemp -d "$session_parent/vededuda-$1.XXXXXX")
  mkdir -p "$session/data" "$session/run" "$session/cache" "$session/tmp"
  chmod 700 "$session/run"
  export XDG_DATA_HOME="$session/data" XDG_RUNTIME_DIR="$session/run" \
    XDG_CACHE_HOME="$session/cache" TMPDIR="$session/tmp"
}

StartXvfb() {
  MakeSession x
  # Xvfb picks a free display itself and writes its number to the fd.
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-800x700x24}" -nolisten tcp 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 &
  xvfb_pid=$!
  WaitServer Xvfb "$xvfb_pid" "$session/xvfb.log" 500 0.01 test -s "$session/display" || return 1
  export DISPLAY=":$(tr -d '\n' <"$session/display")"
}

# openbox runs its startup command once it manages the screen; a window
# mapped before that may never see its MapNotify.
StartWindowManager() {
  openbox --sm-disable --startup "touch $session/openbox.ready" >"$session/openbox.log" 2>&1 &
  wm_pid=$!
  WaitServer openbox "$wm_pid" "$session/openbox.log" 600 0.05 test -e "$session/openbox.ready"
}

StartProgram() {
  "$1" >"$session/program.log" 2>&1 &
  program_pid=$!
}

WaitWindow() {
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Vededuda$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ]
}

Click() {
  xdotool mousemove --window "$window" $(( $1 * scale )) $(( $2 * scale )) click 1
}

# Waits up to 10 s for the program to end by itself; sets program_status.
WaitProgram() {
  xs_i=0
  while kill -0 "$program_pid" 2>/dev/null && [ $xs_i -lt 1000 ]; do sleep 0.01; xs_i=$((xs_i + 1)); done
  if kill -0 "$program_pid" 2>/dev/null; then return 1; fi
  program_status=0
  wait "$program_pid" || program_status=$?
  program_pid=
}

# SIGTERM, then SIGKILL when the program has not ended within 2 s.
StopProgram() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    xs_i=0
    while kill -0 "$program_pid" 2>/dev/null && [ $xs_i -lt 200 ]; do sleep 0.01; xs_i=$((xs_i + 1)); done
    kill -9 "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
  fi
}

StopSession() {
  StopProgram
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
  [ -n "$session" ] && rm -rf "$session"
  session=
}
