#!/bin/sh
# A start that cannot reach a display: DISPLAY unset, naming nothing, no
# runtime folder (as under su or ssh), no Wayland compositor where one is
# asked for, or SDL asked for its offscreen or dummy driver. Each start must end by
# itself, non-zero, with one line on standard error, and leave nothing
# behind that would make the next start believe a copy runs. Prints how
# long each start took.
#
#   no_display.sh VEDEDUDA
set -eu

program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/e2e_state/xsession.sh"
trap StopSession EXIT
# With XDG_RUNTIME_DIR unset the lock goes to the private folder under
# $TMPDIR, which MakeSession keeps in the session too.
MakeSession nodisplay
unset WAYLAND_DISPLAY

failures=0
Start() {  # what, then the environment settings of the start
  what=$1
  shift
  begin=$(date +%s%N)
  status=0
  env "$@" timeout 10 "$program" >"$session/out" 2>"$session/err" || status=$?
  took=$(( ($(date +%s%N) - begin) / 1000000 ))
  lines=$(wc -l <"$session/err")
  echo "no_display: $what: exit $status after $took ms: $(head -n 1 "$session/err")"
  if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "FAIL: $what: exit $status (0 is a copy that believes another runs, 124 one that ran on)" >&2
    failures=$((failures + 1))
  fi
  if [ "$lines" -ne 1 ] || ! grep -q 'cannot open a window' "$session/err"; then
    echo "FAIL: $what: standard error is not the one line:" >&2
    cat "$session/err" >&2
    failures=$((failures + 1))
  fi
}

for round in 1 2; do
  Start "DISPLAY unset ($round)" -u DISPLAY
  Start "DISPLAY naming nothing ($round)" DISPLAY=not-a-display
  Start "DISPLAY and XDG_RUNTIME_DIR unset ($round)" -u DISPLAY -u XDG_RUNTIME_DIR
  Start "Wayland asked for, no compositor ($round)" -u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=wayland-9
  Start "offscreen asked for ($round)" -u DISPLAY SDL_VIDEODRIVER=offscreen
  Start "dummy asked for ($round)" DISPLAY=not-a-display SDL_VIDEODRIVER=dummy
done
if [ -e "$session/data/vededuda/Vededuda.dat" ]; then
  echo "FAIL: a start without a window wrote the state file" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
