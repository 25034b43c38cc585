#!/bin/sh
# What the real program costs under a private Xvfb, over several runs:
#   - the time from its start to its window being mapped (map_time);
#   - its peak resident memory (VmHWM);
#   - the CPU of the program and of the X server together, with a resumed
#     game on the screen and the focus pulse running, and on the splash that
#     a start without a state file leaves after the intro.
# CPU is utime + stime of /proc/PID/stat (clock ticks) and, where the kernel
# keeps it, the run time of /proc/PID/schedstat (nanoseconds).
#
#   tools/measure_game/measure_game.sh [build-folder] [runs] [seconds]
# Defaults: the first of build/release, build/e2e-rel that holds vededuda,
# e2e_state and map_time; 5 runs; 20 s of each measurement.
# Needs Xvfb and xdotool.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-}
runs=${2:-5}
seconds=${3:-20}
intro_seconds=6  # the intro (about 3 s) has ended and the splash stands by then
if [ -z "$build" ]; then
  for dir in release e2e-rel; do
    if [ -x "$root/build/$dir/tools/measure_game/map_time" ]; then build="$root/build/$dir"; break; fi
  done
fi
[ -n "$build" ] || { echo "measure_game: build vededuda, e2e_state and map_time first" >&2; exit 2; }
program="$build/shell/vededuda"
state="$build/tools/e2e_state/e2e_state"
map_time="$build/tools/measure_game/map_time"
for f in "$program" "$state" "$map_time"; do
  [ -x "$f" ] || { echo "measure_game: missing $f" >&2; exit 2; }
done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "measure_game: needs Xvfb and xdotool" >&2; exit 2; }

. "$root/tools/e2e_state/xsession.sh"
figures=$(mktemp -d "${TMPDIR:-/tmp}/vededuda-measure.XXXXXX")
. "$root/tools/e2e_state/figures.sh"
trap 'StopSession; rm -rf "$figures"' EXIT
trap 'exit 1' INT TERM HUP
hz=$(getconf CLK_TCK)

Ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# One run: the case ("game" or "splash").
Run() {
  StartXvfb
  if [ "$1" = game ]; then
    # A stored game: a checkerboard with two pairs, resumed at the start.
    "$state" write <"$root/tools/e2e_state/two_pairs.board"
  fi
  set -- "$1" $("$map_time" "$program" 2>>"$session/program.log")
  program_pid=$2
  Record "$1.mapped" "$3"
  WaitWindow || { echo "measure_game: no window" >&2; exit 1; }
  # The focus goes to the window as a desktop would give it; the pulse runs
  # while the main window is active.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  if [ "$1" = game ]; then sleep 1; else sleep "$intro_seconds"; fi
  p0=$(Ticks "$program_pid"); x0=$(Ticks "$xvfb_pid")
  pn0=$(RunNs "$program_pid"); xn0=$(RunNs "$xvfb_pid")
  sleep "$seconds"
  p1=$(Ticks "$program_pid"); x1=$(Ticks "$xvfb_pid")
  pn1=$(RunNs "$program_pid"); xn1=$(RunNs "$xvfb_pid")
  Record "$1.peak" "$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$program_pid/status")"
  # Per cent of one core.
  Record "$1.cpu" "$(awk -v t=$((p1 - p0 + x1 - x0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f", t / hz / s * 100 }')"
  Record "$1.cpu_ns" "$(awk -v n=$((pn1 - pn0 + xn1 - xn0)) -v s="$seconds" 'BEGIN { printf "%.4f", n / 1e9 / s * 100 }')"
  Record "$1.cpu_program_ns" "$(awk -v n=$((pn1 - pn0)) -v s="$seconds" 'BEGIN { printf "%.4f", n / 1e9 / s * 100 }')"
  StopSession
}

for run in $(seq "$runs"); do
  Run game
  Run splash
  echo "measure_game: run $run of $runs done" >&2
done

echo "program: $program; $runs runs, $seconds s of each measurement, clock tick $((1000 / hz)) ms"
echo
echo "| figure | median | min | max | aim |"
echo "|---|---|---|---|---|"
echo "| start to window mapped, resumed game (ms) | $(Summary game.mapped) | under 45 |"
echo "| start to window mapped, first start (ms) | $(Summary splash.mapped) | under 45 |"
echo "| peak resident, resumed game after ${seconds} s (MB) | $(Summary game.peak) | under 15 |"
echo "| peak resident, splash after the intro (MB) | $(Summary splash.peak) | under 15 |"
echo "| CPU, game with the pulse, program + X (% of a core, stat) | $(Summary game.cpu) | under 0.1 |"
echo "| CPU, game with the pulse, program + X (% of a core, schedstat) | $(Summary game.cpu_ns) | under 0.1 |"
echo "| CPU, game with the pulse, program alone (% of a core, schedstat) | $(Summary game.cpu_program_ns) | |"
echo "| CPU, splash, program + X (% of a core, stat) | $(Summary splash.cpu) | 0 |"
echo "| CPU, splash, program + X (% of a core, schedstat) | $(Summary splash.cpu_ns) | 0 |"
echo "| CPU, splash, program alone (% of a core, schedstat) | $(Summary splash.cpu_program_ns) | |"
