#!/bin/sh
# Start, burst, SIGKILL and restart, round after round, in a private Xvfb:
# every start must show its window within 2 s and print nothing, and the
# state file a kill leaves must be whole (the state before the burst or after it, never
# anything else). Run by hand, not in CI; prints a line every 50 rounds and
# a summary, and ends non-zero when any round failed.
#
#   soak.sh VEDEDUDA E2E_STATE [ROUNDS]     (1000 rounds unless given)
#
# e.g. after `make game` and
#   cmake --build --preset release --target e2e_state
#   sh tools/soak_restart/soak.sh build/release/shell/vededuda build/release/tools/e2e_state/e2e_state
set -eu

program=$1
state=$2
rounds=${3:-1000}
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "soak: $tool is not installed" >&2; exit 77; }
done

. "$here/../e2e_state/xsession.sh"
trap StopSession EXIT
trap 'exit 1' INT TERM HUP
StartXvfb

Field() { "$state" show | awk -v key="$1" '$1 == key { print $2 }'; }
NowMs() { echo $(( $(date +%s%N) / 1000000 )); }
Random() { od -An -N2 -tu2 /dev/urandom | tr -d ' '; }  # 0..65535
Store() {  # the two-pairs board of the end-to-end test, no burst yet
  { printf 'style 0\nscore 0\nbursts 0\n'; cat "$here/../e2e_state/two_pairs.board"; } | "$state" write
}

slow=0          # starts without a window within 2 s
damaged=0       # files that were not whole after a kill
burst_kept=0    # kills after which the file held the burst
talked=0        # starts that printed something though their window came
slowest=0
Store
set -- $("$state" point 2 5)
x=$1 y=$2
round=1
while [ "$round" -le "$rounds" ]; do
  start=$(NowMs)
  StartProgram "$program"
  window=$(timeout 2 xdotool search --sync --onlyvisible --name '^Vededuda$' 2>/dev/null | head -n 1) || true
  took=$(( $(NowMs) - start ))
  [ "$took" -gt "$slowest" ] && slowest=$took
  if [ -z "$window" ]; then
    slow=$((slow + 1))
    echo "round $round: no window within 2 s ($(cat "$session/program.log" | head -n 3))" >&2
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Vededuda$' 2>/dev/null | head -n 1) || true
  fi
  # Mark and burst the pair, then kill at a moment somewhere in the burst
  # and its save (the burst frame shows 200 ms before the file is written).
  sleep 0.15
  Click "$x" "$y"
  sleep 0.05
  Click "$x" "$y"
  sleep "0.$(printf '%03d' $(( $(Random) % 400 )))"
  kill -9 "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  # The server drops the window of the dead client; the next search must
  # not find it.
  i=0
  while xdotool search --onlyvisible --name '^Vededuda$' >/dev/null 2>&1 && [ $i -lt 100 ]; do
    sleep 0.01
    i=$((i + 1))
  done
  if [ -s "$session/program.log" ]; then
    talked=$((talked + 1))
    echo "round $round: the program printed: $(head -n 3 "$session/program.log")" >&2
  fi
  # The file must be whole: 8152 bytes, read back as one of the two states.
  size=$(stat -c %s "$session/data/vededuda/Vededuda.dat" 2>/dev/null || echo 0)
  shown="$(Field score)/$(Field bursts)/$(Field in-progress)"
  case "$size:$shown" in
    8152:0/0/1) ;;
    8152:2/1/1) burst_kept=$((burst_kept + 1)) ;;
    *) damaged=$((damaged + 1)); echo "round $round: state file $size bytes, score/bursts/in-progress $shown" >&2 ;;
  esac
  # The next start loads the file as the kill left it every other round;
  # otherwise it finds the pair again.
  if [ $((round % 2)) -eq 0 ] || [ "$shown" != "0/0/1" ]; then Store; fi
  if [ $((round % 50)) -eq 0 ]; then
    echo "soak: $round rounds: $slow without a window in 2 s, $damaged damaged files, burst saved before $burst_kept kills, slowest window $slowest ms"
  fi
  round=$((round + 1))
done
leftovers=$(find "$session/data/vededuda" -name '.Vededuda.dat.*' | wc -l)
echo "soak: $rounds rounds: $slow starts without a window within 2 s, $damaged damaged files," \
  "$talked that printed, burst saved before $burst_kept kills, slowest window $slowest ms," \
  "$leftovers temporary files left"
[ "$slow" -eq 0 ] && [ "$damaged" -eq 0 ] && [ "$talked" -eq 0 ]
