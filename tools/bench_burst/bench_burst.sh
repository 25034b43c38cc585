#!/bin/sh
# What one burst costs the real program and the X server, at scale 2 and at
# scale 8, under a private Xvfb large enough for both (2000 x 2400):
#   - a group of five in the top row, where nothing falls after it;
#   - a large group of the right-hand columns, where the bubbles above fall
#     and the columns close (the board of docs/screenshots/game.png).
# The group is marked, and the CPU run time of the program's threads and
# of the X server is read; it is burst, and read again 1.5 s later (the
# burst's frames, the save, the sound). What the same two processes use in
# 1.5 s without a burst (the focus pulse runs) is taken off: the mean of the
# 1.5 s before the burst and of 1.5 s once the sound device has closed. libvededuda_present_area.so counts the rectangles and the
# desktop pixels the burst sent to the window.
#
#   tools/bench_burst/bench_burst.sh [build-folder] [runs]
# Defaults: build/release and 7. Needs Xvfb and xdotool.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
runs=${2:-7}
# The build names the program, e2e_state and the counter there.
[ -f "$build/tools/bench_burst/tools.sh" ] ||
  { echo "bench_burst: configure the release preset first" >&2; exit 2; }
. "$build/tools/bench_burst/tools.sh"
for f in "$program" "$state" "$counter"; do
  [ -e "$f" ] || { echo "bench_burst: missing $f (build the release preset)" >&2; exit 2; }
done
for tool in Xvfb xdotool od; do
  command -v "$tool" >/dev/null 2>&1 || { echo "bench_burst: skipped, needs $tool"; exit 0; }
done

xvfb_screen=2000x2400x24
. "$root/tools/e2e_state/xsession.sh"
figures=$(mktemp -d "${TMPDIR:-/tmp}/vededuda-bench-burst.XXXXXX")
trap 'StopSession; rm -rf "$figures"' EXIT
trap 'exit 1' INT TERM HUP

# The two-pairs board (tools/e2e_state/two_pairs.board) with a group of
# five in its top row: the game goes on after the burst.
TopRowGame() {
  printf 'style 0\nscore 0\nbursts 0\n'
  sed '2s/^...../22222/' "$root/tools/e2e_state/two_pairs.board"
}
FallsGame() {
  printf 'style 0\nscore 184\nbursts 6\nboard\n'
  printf '%s\n' ...43110034 ...44413334 .1444444333 02000444133 02004444233 03314414333 \
    03320044333 00002402320 21222040334 31212333121 22142202132 42242102021
  echo end
}

# Nanoseconds on the CPU of every thread of a process.
RunNs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d", n }'; }
Counts() { od -An -t u8 -N 16 "$figures/area" | awk '{ print $1, $2 }'; }

# One run: the case, its cell (column row), the scale.
Run() {
  scale=$4
  export VEDEDUDA_SCALE="$scale"
  StartXvfb
  "${1}Game" | "$state" write
  rm -f "$figures/area"
  LD_PRELOAD="$counter" VEDEDUDA_PRESENT_AREA="$figures/area" StartProgram "$program"
  WaitWindow || { echo "bench_burst: no window" >&2; cat "$session/program.log" >&2; exit 1; }
  sleep 1
  set -- "$1" $("$state" point "$2" "$3") "$scale"
  Click "$2" "$3"
  sleep 1
  pa=$(RunNs "$program_pid") xa=$(RunNs "$xvfb_pid")
  sleep 1.5
  p0=$(RunNs "$program_pid") x0=$(RunNs "$xvfb_pid")
  set -- "$@" $(Counts)
  Click "$2" "$3"
  sleep 1.5
  p1=$(RunNs "$program_pid") x1=$(RunNs "$xvfb_pid")
  set -- "$@" $(Counts)
  sleep 1.5
  p2=$(RunNs "$program_pid") x2=$(RunNs "$xvfb_pid")
  sleep 1.5
  p3=$(RunNs "$program_pid") x3=$(RunNs "$xvfb_pid")
  # What 1.5 s cost without a burst: the mean of the 1.5 s before it and
  # of 1.5 s once the sound device has closed.
  program_us=$(( (p1 - p0 - (p0 - pa + p3 - p2) / 2) / 1000 ))
  x_us=$(( (x1 - x0 - (x0 - xa + x3 - x2) / 2) / 1000 ))
  echo "$program_us" >>"$figures/$1.$4.program"
  echo "$x_us" >>"$figures/$1.$4.x"
  echo $(( program_us + x_us )) >>"$figures/$1.$4.both"
  echo $(( $7 - $5 )) >>"$figures/$1.$4.rects"
  echo $(( $8 - $6 )) >>"$figures/$1.$4.pixels"
  StopSession
}

for run in $(seq "$runs"); do
  for scale in 2 8; do
    Run TopRow 2 0 "$scale"
    Run Falls 9 2 "$scale"
  done
  echo "bench_burst: run $run of $runs done" >&2
done

Median() {
  sort -n "$figures/$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
Range() { sort -n "$figures/$1" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s - %s", lo, hi }'; }

echo "program: $program; $runs runs; CPU in microseconds, median (min - max)"
echo
echo "| burst | scale | program | X server | both | rectangles | desktop pixels presented | logical pixels |"
echo "|---|---|---|---|---|---|---|---|"
for burst in TopRow Falls; do
  for scale in 2 8; do
    pixels=$(Median "$burst.$scale.pixels")
    echo "| $burst | $scale | $(Median "$burst.$scale.program") ($(Range "$burst.$scale.program")) | $(Median "$burst.$scale.x") ($(Range "$burst.$scale.x")) | $(Median "$burst.$scale.both") ($(Range "$burst.$scale.both")) | $(Median "$burst.$scale.rects") | $pixels | $(awk -v p="$pixels" -v s="$scale" 'BEGIN { printf "%d", p / s / s }') |"
  done
  echo "| $burst | 8 / 2 | | | $(awk -v a="$(Median "$burst.8.both")" -v b="$(Median "$burst.2.both")" 'BEGIN { printf "%.2f", a / b }') | | | |"
done
