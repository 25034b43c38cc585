#!/bin/sh
# The close that comes from outside, while a burst is under way: the end of
# the session (SIGHUP), SIGTERM, and the window destroyed by another client
# (xdotool windowclose, an XDestroyWindow) each let the burst finish, save
# it, and end the program with 0.
#
#   signal.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/e2e_state/xsession.sh"
. "$here/checks.sh"
RequireTools signal Xvfb xdotool
trap StopSession EXIT
trap 'exit 1' INT TERM HUP

StartXvfb

# SIGINT and SIGQUIT are not among them: a shell without job control starts
# its background commands with both ignored, and an ignored signal is left so.
for signal in HUP TERM windowclose; do
  StoreTwoPairs
  StartAndWait "$program"
  # The upright pair in column 2 of the two-pairs board: marked, then burst,
  # and the signal comes during the burst's pause.
  set -- $("$state" point 2 5)
  Click "$1" "$2"
  sleep 0.3
  Click "$1" "$2"
  sleep 0.1
  if [ "$signal" = windowclose ]; then
    xdotool windowclose "$window"
  else
    kill -s "$signal" "$program_pid"
  fi
  if ! WaitProgram; then
    Fail "$signal: the program still runs"
    StopProgram
    continue
  fi
  Expect "$signal: exit code" 0 "$program_status"
  Expect "$signal: bursts saved" 1 "$(Field bursts)"
  Expect "$signal: score saved" 2 "$(Field score)"
done

Verdict e2e.signal
