#!/bin/sh
# The native Wayland window beside the X11 one, in one run, the same
# release program on the same stored game (tools/e2e_state/two_pairs.board)
# at scale 2, in turn:
#   - X11: a private Xvfb (tools/e2e_state/xsession.sh);
#   - Wayland: weston on its X11 backend in a private Xvfb, pixman renderer,
#     its desktop shell (which offers no server-side decoration, so the
#     program draws its own frame), one 1024 x 900 output
#     (tools/e2e_state/wsession.sh); no DISPLAY for the program, so it
#     cannot fall back on X11.
# Figures of each run:
#   - start to first frame, without a session bus and with one running
#     (dbus-run-session): X11, map_time's time to the X server's MapNotify
#     of the window (its first frame is white); Wayland, from the start to
#     the first wl_surface.attach in the protocol log (WAYLAND_DEBUG),
#     which is the white first frame; the other figures of Wayland come
#     from a start without the log and without a bus;
#   - peak resident memory (VmHWM) 3 s after that, the window focused
#     (activated), so the 142 ms pulse runs;
#   - CPU of the program over `seconds` with the pulse, from schedstat;
#   - the program's wakeups (context switches of all its threads) over
#     `seconds` with the focus elsewhere: X11, the X root window has it;
#     Wayland, weston-simple-shm is started and the shell activates it.
# After the figures: the libraries mapped in each, and where the resident
# memory of the last run went (Rss of /proc/PID/smaps by what is mapped).
#
#   tools/bench_wayland/bench_wayland.sh [build-folder] [runs] [seconds]
# Defaults: build/release, 3, 10. Needs Xvfb, xdotool, weston, dbus-run-session.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
runs=${2:-3}
seconds=${3:-10}
build=$(cd "$build" && pwd)
program="$build/shell/vededuda"
state="$build/tools/e2e_state/e2e_state"
map_time="$build/tools/measure_game/map_time"
for f in "$program" "$state" "$map_time"; do
  [ -e "$f" ] || { echo "bench_wayland: missing $f (build the release preset)" >&2; exit 2; }
done
for tool in Xvfb xdotool weston weston-simple-shm dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || { echo "bench_wayland: skipped, needs $tool"; exit 0; }
done

. "$root/tools/e2e_state/xsession.sh"
. "$root/tools/e2e_state/wsession.sh"
figures=$(mktemp -d "${TMPDIR:-/tmp}/vededuda-bench-wayland.XXXXXX")
trap 'StopOtherClient; StopProgram; StopWeston; StopSession; rm -rf "$figures"' EXIT
trap 'exit 1' INT TERM HUP
export VEDEDUDA_SCALE=2
xvfb_screen=1280x1024x24  # room for weston's output
unset DBUS_SESSION_BUS_ADDRESS  # a bus only where one is started

Record() { echo "$3" >>"$figures/$1.$2"; }  # desktop, metric, value
RunNs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d", n }'; }
Switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { printf "%d", n }'
}
StoreGame() {
  { printf 'style 0\nscore 0\nbursts 0\n'; cat "$root/tools/e2e_state/two_pairs.board"; } | "$state" write
}
NowUs() { date +%s%N | awk '{ printf "%s", substr($0, 1, length($0) - 3) }'; }

# What both desktops measure once the window shows: memory, CPU with the
# pulse, wakeups with the focus elsewhere ($1 the desktop, $2 the command
# that takes the focus away).
Measure() {
  sleep 3
  Record "$1" peak "$(awk '/VmHWM/ { printf "%.2f", $2 / 1024 }' "/proc/$program_pid/status")"
  Libraries "$program_pid" >"$figures/$1.libraries"
  Where "$program_pid" >"$figures/$1.where"
  Record "$1" threads "$(awk '/Threads/ { print $2 }' "/proc/$program_pid/status")"
  n0=$(RunNs "$program_pid")
  sleep "$seconds"
  n1=$(RunNs "$program_pid")
  Record "$1" cpu "$(awk -v n=$((n1 - n0)) -v s="$seconds" 'BEGIN { printf "%.3f", n / 1e9 / s * 100 }')"
  $2
  sleep 1  # the focus has gone, the pulse has stopped
  w0=$(Switches "$program_pid")
  sleep "$seconds"
  w1=$(Switches "$program_pid")
  Record "$1" wakeups $((w1 - w0))
}

# The shared libraries mapped, by file name.
Libraries() {
  awk '$6 ~ /\.so/ { n = split($6, p, "/"); print p[n] }' "/proc/$1/maps" | sort -u
}
# Resident kB by what is mapped: the program, its window's buffers, the
# pointer's images, X's shared memory, the heap and the other anonymous
# memory, stacks, fonts, and libraries by family.
Where() {
  awk '
    function Kind(name) {
      if (name ~ /\/vededuda$/) return "the program";
      if (name ~ /memfd:.*-window/) return "window buffers (wl_shm)";
      if (name ~ /memfd:cursor/) return "pointer images";
      if (name ~ /SYSV|\/dev\/shm/) return "X shared memory";
      if (name == "[heap]") return "heap";
      if (name == "") return "other anonymous memory";
      if (name ~ /^\[stack/) return "stacks";
      if (name ~ /\.ttf$/) return "font files";
      if (name ~ /libSDL2/) return "SDL2";
      if (name ~ /libwayland/) return "libwayland";
      if (name ~ /libxkbcommon/) return "xkbcommon";
      if (name ~ /libX|libxcb/) return "Xlib, xcb";
      if (name ~ /libc\.so|libm\.so|libstdc|libgcc_s|ld-linux/) return "C and C++ runtime";
      return "other libraries and files";
    }
    /^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : ""; next }
    /^Rss:/ { kb[Kind(name)] += $2 }
    END { for (k in kb) if (kb[k] > 0) printf "%s\t%d\n", k, kb[k] }' "/proc/$1/smaps" | sort
}

X11Unfocus() { xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id/ { print $4 }')"; }

# X11 with and without a session bus for the start; the rest without one.
RunX11() {
  StartXvfb
  StoreGame
  set -- $(env -u WAYLAND_DISPLAY dbus-run-session -- "$map_time" "$program" 2>"$session/program.log")
  program_pid=$1
  Record x11 busstart "$2"
  StopProgram
  set -- $(env -u WAYLAND_DISPLAY "$map_time" "$program" 2>"$session/program.log")
  program_pid=$1
  Record x11 start "$2"
  WaitWindow || { echo "bench_wayland: no X11 window" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  Measure x11 X11Unfocus
  StopProgram
  StopSession
}

# Starts the program with its protocol log, under a session bus of its own
# when told (bus), and records the time from its start to its first
# attach. The log's clock is microseconds of the real-time clock cut to 32
# bits, written as milliseconds.
TimeWayland() {
  : >"$session/program.log"
  rm -f "$session/started"
  if [ "$1" = bus ]; then
    dbus-run-session -- sh -c 'date +%s%N >"$1/started"; exec env -u DISPLAY WAYLAND_DEBUG=1 "$0"' \
      "$program" "$session" >"$session/program.log" 2>&1 &
  else
    sh -c 'date +%s%N >"$1/started"; exec env -u DISPLAY WAYLAND_DEBUG=1 "$0"' \
      "$program" "$session" >"$session/program.log" 2>&1 &
  fi
  tw_pid=$!
  tw_i=0
  while ! grep -q 'wl_surface@[0-9]*\.attach' "$session/program.log" && [ $tw_i -lt 2000 ]; do
    sleep 0.005
    tw_i=$((tw_i + 1))
  done
  started=$(awk '{ printf "%s", substr($0, 1, length($0) - 3) }' "$session/started")
  first=$(grep -m 1 'wl_surface@[0-9]*\.attach' "$session/program.log" | sed 's/^\[ *\([0-9]*\)\.\([0-9]*\)\].*/\1.\2/')
  Record wayland "$2" "$(awk -v f="$first" -v s="$started" 'BEGIN {
    d = f * 1000 - s % 4294967296; if (d < 0) d += 4294967296; printf "%.1f", d / 1000 }')"
  pkill -TERM -P "$tw_pid" 2>/dev/null || true  # the program, under the bus's runner
  kill "$tw_pid" 2>/dev/null || true
  wait "$tw_pid" 2>/dev/null || true
}

RunWayland() {
  StartXvfb
  StartWeston 1 1024 900 desktop
  StoreGame
  TimeWayland bus busstart
  TimeWayland none start
  env -u DISPLAY "$program" >"$session/program.log" 2>&1 &
  program_pid=$!
  Measure wayland StartOtherClient
  StopOtherClient
  StopProgram
  StopWeston
  StopSession
}

for run in $(seq "$runs"); do
  RunX11
  RunWayland
  echo "bench_wayland: run $run of $runs done" >&2
done

Median() {
  sort -n "$figures/$1.$2" | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s", m }'
}
Range() { sort -n "$figures/$1.$2" | awk '{ v[NR] = $1 } END { printf "%s - %s", v[1], v[NR] }'; }
Ratio() {
  awk -v w="$(Median wayland "$1")" -v x="$(Median x11 "$1")" 'BEGIN {
    if (x == 0) printf (w == 0 ? "1.00" : "-"); else printf "%.2f", w / x }'
}
Row() {
  echo "| $2 | $(Median wayland "$1") ($(Range wayland "$1")) | $(Median x11 "$1") ($(Range x11 "$1")) | $(Ratio "$1") |"
}

echo "program: $program; $runs runs of each desktop in turn, $seconds s a measure"
echo
echo "| figure: median (range) | Wayland | X11 | Wayland / X11 |"
echo "|---|---|---|---|"
Row start "start to first frame, no session bus (ms)"
Row busstart "start to first frame, a session bus running (ms)"
Row peak "peak resident 3 s after the first frame (MB)"
Row cpu "CPU of the program with the pulse (% of a core)"
Row wakeups "wakeups of the program in $seconds s with the focus elsewhere"
Row threads "threads"

echo
echo "Libraries mapped on Wayland that X11 does not map:"
comm -23 "$figures/wayland.libraries" "$figures/x11.libraries" | sed 's/^/  /'
echo "Libraries mapped on X11 that Wayland does not map:"
comm -13 "$figures/wayland.libraries" "$figures/x11.libraries" | sed 's/^/  /'
echo "Libraries both map:"
comm -12 "$figures/wayland.libraries" "$figures/x11.libraries" | tr '\n' ' ' | sed 's/^/  /; s/ $/\n/'
echo
echo "Where the resident memory goes, the last run (kB):"
echo
echo "| mapped | Wayland | X11 |"
echo "|---|---|---|"
cut -f 1 "$figures/wayland.where" "$figures/x11.where" | sort -u | while IFS= read -r kind; do
  w=$(awk -F '\t' -v k="$kind" '$1 == k { print $2 }' "$figures/wayland.where")
  x=$(awk -F '\t' -v k="$kind" '$1 == k { print $2 }' "$figures/x11.where")
  echo "| $kind | ${w:-0} | ${x:-0} |"
done
