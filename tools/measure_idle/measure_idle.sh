#!/bin/sh
# Idle cost of a program on the device layer in a real X server: runs it
# (the example window with its 142 ms timer unless told otherwise) under a
# private Xvfb and prints the time from start to the window being mapped,
# the CPU time per minute of the program and of the X server together, the
# program's peak resident memory and its threads.
#
#   tools/measure_idle/measure_idle.sh [program] [seconds] [window-title]
# Needs Xvfb, xdotool and a build of the example (build/release or build/wm-release).
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-}
seconds=${2:-60}
title=${3:-Example window}
if [ -z "$program" ]; then
  for dir in release wm-release dev wm; do
    if [ -x "$root/build/$dir/tools/example_window/example_window" ]; then
      program="$root/build/$dir/tools/example_window/example_window"
      break
    fi
  done
fi
[ -n "$program" ] && [ -x "$program" ] || { echo "measure_idle: no program to run" >&2; exit 2; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "measure_idle: needs Xvfb and xdotool" >&2; exit 2; }

display=
n=$(( 120 + $$ % 60 ))
while [ "$n" -lt 250 ]; do
  if [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  n=$((n + 1))
done
[ -n "$display" ] || { echo "measure_idle: no free display" >&2; exit 2; }

Xvfb "$display" -screen 0 800x700x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
cleanup() {
  [ -n "${ppid:-}" ] && kill "$ppid" 2>/dev/null || true
  kill "$xpid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 250 ]; do sleep 0.02; i=$((i + 1)); done
export DISPLAY="$display"

now_ms() { date +%s%3N; }
# utime + stime in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start=$(now_ms)
ASAN_OPTIONS=detect_leaks=0 "$program" &
ppid=$!
mapped=
while [ -z "$mapped" ]; do
  if xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; then mapped=$(now_ms); fi
  if [ $(( $(now_ms) - start )) -gt 10000 ]; then echo "measure_idle: no window within 10 s" >&2; exit 1; fi
done

sleep 1  # let start-up settle
p0=$(cpu_ticks "$ppid"); x0=$(cpu_ticks "$xpid")
sleep "$seconds"
p1=$(cpu_ticks "$ppid"); x1=$(cpu_ticks "$xpid")
hz=$(getconf CLK_TCK)
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$ppid/status")
threads=$(awk '/Threads/ { print $2 }' "/proc/$ppid/status")

awk -v p="$((p1 - p0))" -v x="$((x1 - x0))" -v hz="$hz" -v s="$seconds" \
    -v map="$((mapped - start))" -v peak="$peak" -v threads="$threads" -v prog="$program" 'BEGIN {
  pm = p / hz * 60 / s; xm = x / hz * 60 / s
  printf "program:              %s\n", prog
  printf "measured for:         %d s (clock tick %.0f ms)\n", s, 1000 / hz
  printf "start to mapped:      %d ms\n", map
  printf "program CPU:          %.3f s per minute (%.4f %% of one core)\n", pm, pm / 60 * 100
  printf "X server CPU:         %.3f s per minute (%.4f %% of one core)\n", xm, xm / 60 * 100
  printf "together:             %.3f s per minute (%.4f %% of one core)\n", pm + xm, (pm + xm) / 60 * 100
  printf "peak resident:        %.1f MB\n", peak / 1024
  printf "threads:              %d\n", threads
}'
