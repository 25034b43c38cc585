#!/bin/sh
# The game's idle cost with a game pad and without, each run under its own
# private Xvfb (tools/e2e_state/xsession.sh), a stored game on the screen:
#   - no pad: the game itself (shell/vededuda);
#   - a virtual pad: pad_game --virtual-pad, the game with SDL's virtual
#     joystick plugged in before it starts and left alone.
# Each case is measured twice, for `seconds` each after a second of
# settling: first with the focus taken away (given to the root window, as
# a desktop gives it to another window), then with the focus on the
# window, where the pulse runs.
# Wake-ups are the voluntary context switches of every thread
# (/proc/PID/task/*/status): each one is a sleep that ended. CPU is the run
# time of every thread (schedstat). The medians of the runs are printed.
#
#   tools/bench_pad/bench_pad.sh [build-folder] [seconds] [runs]
# Defaults: build/release, 10 s, 3 runs. A build of an older program
# without pad_game gives the figures with no pad only. Needs Xvfb and
# xdotool.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
seconds=${2:-10}
runs=${3:-3}
game="$build/shell/vededuda"
pad_game="$build/tools/bench_pad/pad_game"
state="$build/tools/e2e_state/e2e_state"
for f in "$game" "$state"; do
  [ -x "$f" ] || { echo "bench_pad: missing $f (build vededuda, pad_game, e2e_state)" >&2; exit 2; }
done
[ -x "$pad_game" ] || pad_game=
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "bench_pad: needs Xvfb and xdotool" >&2; exit 2; }

. "$root/tools/e2e_state/xsession.sh"
figures=$(mktemp -d "${TMPDIR:-/tmp}/vededuda-pad.XXXXXX")
. "$root/tools/e2e_state/figures.sh"
trap 'StopSession; rm -rf "$figures"' EXIT
trap 'exit 1' INT TERM HUP
export ASAN_OPTIONS=detect_leaks=0

Wakes() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }
Threads() { awk '/Threads/ { print $2 }' "/proc/$1/status"; }

# One measurement of the running program: case, focus.
Measure() {
  sleep 1
  w0=$(Wakes "$program_pid"); n0=$(RunNs "$program_pid")
  sleep "$seconds"
  w1=$(Wakes "$program_pid"); n1=$(RunNs "$program_pid")
  Record "$1.$2.wakes" "$(awk -v w=$((w1 - w0)) -v s="$seconds" 'BEGIN { printf "%.1f", w / s }')"
  Record "$1.$2.cpu" "$(awk -v n=$((n1 - n0)) -v s="$seconds" 'BEGIN { printf "%.4f", n / 1e9 / s * 100 }')"
  Record "$1.$2.threads" "$(Threads "$program_pid")"
}

Run() {  # case, program...
  name=$1; shift
  StartXvfb
  "$state" write <"$root/tools/e2e_state/two_pairs.board"
  "$@" >"$session/program.log" 2>&1 &
  program_pid=$!
  WaitWindow || { echo "bench_pad: no window for $name" >&2; cat "$session/program.log" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  sleep 0.3
  xdotool windowfocus --sync "$(xdotool search --maxdepth 0 '' 2>/dev/null | head -n 1)"
  Measure "$name" unfocused
  xdotool windowfocus --sync "$window"
  Measure "$name" focused
  StopSession
}

for run in $(seq "$runs"); do
  Run nopad "$game"
  [ -z "$pad_game" ] || Run pad "$pad_game" --virtual-pad
  echo "bench_pad: run $run of $runs done" >&2
done

echo "$runs runs of $seconds s each; median | min | max"
echo
echo "| figure | no pad: median | min | max | a virtual pad: median | min | max |"
echo "|---|---|---|---|---|---|---|"
for focus in unfocused focused; do
  echo "| wake-ups a second, focus $focus | $(Summary nopad.$focus.wakes) | $(Summary pad.$focus.wakes) |"
  echo "| CPU, % of a core, focus $focus | $(Summary nopad.$focus.cpu) | $(Summary pad.$focus.cpu) |"
  echo "| threads, focus $focus | $(Summary nopad.$focus.threads) | $(Summary pad.$focus.threads) |"
done
