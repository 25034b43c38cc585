#!/bin/sh
# Idle cost of a program on the device layer in a real X server, over
# several runs, each under its own private Xvfb (tools/e2e_state/xsession.sh):
#   - start to window mapped: map_time (tools/measure_game) takes the time
#     before it starts the program and the X server's MapNotify for its
#     window, so the figure is exact to a fraction of a millisecond;
#   - CPU of the program and of the X server over the measured seconds, from
#     /proc/PID/task/*/schedstat (run time in nanoseconds, every thread) and,
#     for comparison, utime + stime of /proc/PID/stat (10 ms clock ticks);
#   - the X server alone, with no client, as the floor of the CPU figure;
#   - the program's peak resident memory (VmHWM) and its threads.
# Each figure is printed as median, min and max.
#
#   tools/measure_idle/measure_idle.sh [program] [seconds] [runs] [starts]
# Defaults: the example window (its 142 ms timer redraws a 30 x 30 square)
# of the first of build/release, build/perf-rel, build/wm-release; 60 s;
# 3 runs of CPU; 15 starts for the map time (0 runs: the map time only).
# Needs Xvfb and map_time.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-}
seconds=${2:-60}
runs=${3:-3}
starts=${4:-15}
map_time=
for dir in release perf-rel wm-release dev perf e2e-rel; do
  if [ -z "$program" ] && [ -x "$root/build/$dir/tools/example_window/example_window" ]; then
    program="$root/build/$dir/tools/example_window/example_window"
  fi
  if [ -z "$map_time" ] && [ -x "$root/build/$dir/tools/measure_game/map_time" ]; then
    map_time="$root/build/$dir/tools/measure_game/map_time"
  fi
done
[ -n "$program" ] && [ -x "$program" ] || { echo "measure_idle: no program to run" >&2; exit 2; }
[ -n "$map_time" ] || { echo "measure_idle: build the map_time target first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "measure_idle: needs Xvfb" >&2; exit 2; }

. "$root/tools/e2e_state/xsession.sh"
figures=$(mktemp -d "${TMPDIR:-/tmp}/vededuda-idle.XXXXXX")
. "$root/tools/e2e_state/figures.sh"
trap 'StopSession; rm -rf "$figures"' EXIT
trap 'exit 1' INT TERM HUP
export ASAN_OPTIONS=detect_leaks=0

Ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
PerMinuteNs() { awk -v n="$1" -v s="$seconds" 'BEGIN { printf "%.4f", n / 1e9 * 60 / s }'; }
PerMinuteTicks() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f", t / hz * 60 / s }'; }

Start() {
  # To a file: the program keeps the output open, a pipe would never end.
  "$map_time" "$program" >"$session/map" 2>"$session/map.log"
  set -- $(cat "$session/map")
  program_pid=$1
  Record mapped "$2"
}

MeasureCpu() {
  sleep 1  # start-up settles
  p0=$(RunNs "$program_pid"); x0=$(RunNs "$xvfb_pid")
  pt0=$(Ticks "$program_pid"); xt0=$(Ticks "$xvfb_pid")
  sleep "$seconds"
  p1=$(RunNs "$program_pid"); x1=$(RunNs "$xvfb_pid")
  pt1=$(Ticks "$program_pid"); xt1=$(Ticks "$xvfb_pid")
  Record program "$(PerMinuteNs $((p1 - p0)))"
  Record xserver "$(PerMinuteNs $((x1 - x0)))"
  Record together "$(PerMinuteNs $((p1 - p0 + x1 - x0)))"
  Record together_ticks "$(PerMinuteTicks $((pt1 - pt0 + xt1 - xt0)))"
  Record peak "$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$program_pid/status")"
  Record threads "$(awk '/Threads/ { print $2 }' "/proc/$program_pid/status")"
}

# The X server alone: what no program can take away.
StartXvfb
sleep 1
x0=$(RunNs "$xvfb_pid"); sleep "$seconds"; x1=$(RunNs "$xvfb_pid")
Record xfloor "$(PerMinuteNs $((x1 - x0)))"
StopSession

for i in $(seq "$starts"); do
  StartXvfb
  sleep 0.2  # the server has finished its own start
  Start
  StopSession
done
echo "measure_idle: $starts starts done" >&2

for i in $(seq "$runs"); do
  StartXvfb
  sleep 0.2
  Start
  MeasureCpu
  StopSession
  echo "measure_idle: run $i of $runs done" >&2
done

# The median as per cent of one core.
Percent() { [ -s "$figures/$1" ] || { printf -- "-"; return; }; sort -n "$figures/$1" | awk '{ v[NR] = $1 } END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "%.4f", m / 60 * 100 }'; }

echo "program: $program"
echo "$starts starts, $runs runs of $seconds s; CPU in seconds per minute"
echo
echo "| figure | median | min | max |"
echo "|---|---|---|---|"
echo "| start to window mapped (ms) | $(Summary mapped) |"
echo "| CPU, program (s/min, schedstat) | $(Summary program) |"
echo "| CPU, X server (s/min, schedstat) | $(Summary xserver) |"
echo "| CPU, together (s/min, schedstat) | $(Summary together) |"
echo "| CPU, together (s/min, clock ticks) | $(Summary together_ticks) |"
echo "| CPU, X server with no client (s/min) | $(Summary xfloor) |"
echo "| peak resident (MB) | $(Summary peak) |"
echo "| threads | $(Summary threads) |"
echo
echo "together: $(Percent together) % of one core (median)"
