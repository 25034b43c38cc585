#!/bin/sh
# Memory and heap calls of the real program under a private Xvfb, beside
# the smallest SDL2 program with the same window (bare_sdl_window):
#   - peak resident memory (VmHWM) 3 s after the window maps, a stored game
#     resumed and the window focused, so the pulse runs; the same for the
#     bare window; one warm-up of each, then `runs` of each in turn;
#   - where the resident memory of the last run of each lies (smaps);
#   - the heap calls over a scripted whole game: a stored game of two moves
#     (tools/e2e_state/two_pairs.board) marked and burst to its end, counted
#     by libvededuda_alloc_count.so from just before the first tap until the
#     result dialog stands, put down to the program's own code or to the
#     libraries (SDL2, X11, ...).
#
#   tools/bench_memory/bench_memory.sh [build-folder] [runs]
# Defaults: build/release and 5. Needs Xvfb and xdotool; addr2line
# (binutils) names the callers when the program's own code allocates.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
runs=${2:-5}
build=$(cd "$build" && pwd)
program="$build/shell/vededuda"
tools="$build/tools/bench_memory/tools.sh"  # where the build put bare and counter
[ -f "$tools" ] || { echo "bench_memory: missing $tools (make bench configures it)" >&2; exit 2; }
. "$tools"
state="$build/tools/e2e_state/e2e_state"
map_time="$build/tools/measure_game/map_time"
for f in "$program" "$bare" "$counter" "$state" "$map_time"; do
  [ -e "$f" ] || { echo "bench_memory: missing $f (build the release preset)" >&2; exit 2; }
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "bench_memory: skipped, needs $tool"; exit 0; }
done

. "$root/tools/e2e_state/xsession.sh"
figures=$(mktemp -d "${TMPDIR:-/tmp}/vededuda-bench-memory.XXXXXX")
trap 'StopSession; rm -rf "$figures"' EXIT
trap 'exit 1' INT TERM HUP

StoreGame() {
  { printf 'style 0\nscore 0\nbursts 0\n'; cat "$root/tools/e2e_state/two_pairs.board"; } | "$state" write
}

# One start of "game" or "bare": its VmHWM in kB 3 s after the window maps
# goes to $figures/<case>.peak, its smaps to $figures/<case>.smaps.
Peak() {
  StartXvfb
  if [ "$1" = game ]; then StoreGame; what=$program; else what=$bare; fi
  set -- "$1" $("$map_time" "$what" 2>>"$session/program.log")
  program_pid=$2
  if [ "$1" = game ]; then
    WaitWindow || { echo "bench_memory: no window" >&2; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
  fi
  sleep 3
  awk '/^VmHWM/ { print $2 }' "/proc/$program_pid/status" >>"$figures/$1.peak"
  cp "/proc/$program_pid/smaps" "$figures/$1.smaps"
  StopSession
}

Peak game; Peak bare
: >"$figures/game.peak"; : >"$figures/bare.peak"
for run in $(seq "$runs"); do
  Peak game
  Peak bare
  echo "bench_memory: run $run of $runs done" >&2
done

Median() {
  sort -n "$figures/$1.peak" | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f", m / 1024 }'
}
Range() {
  sort -n "$figures/$1.peak" | awk '{ v[NR] = $1 } END { printf "%.2f - %.2f", v[1] / 1024, v[NR] / 1024 }'
}

# Resident kB of a smaps file by part.
Parts() {
  awk -v program="$program" '
    /^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
    /^Rss:/ {
      part = "SDL2, X11, libc and the libraries SDL2 pulls in"
      if (name == "[heap]") part = "heap"
      else if (name == "") part = "anonymous"
      else if (name == "[stack]") part = "stack"
      else if (name == program) part = "the program itself"
      else if (name ~ /libstdc\+\+|libgcc_s/) part = "libstdc++ + libgcc_s"
      else if (name ~ /libfontconfig|libexpat|fontconfig/) part = "fontconfig + expat + caches"
      else if (name ~ /libfreetype|libpng|libbrotli|libz\.so|libbz2/) part = "FreeType + its png/brotli/zlib/bz2"
      else if (name ~ /\.(ttf|otf|ttc|pcf|pfb)/) part = "font files"
      else if (name ~ /^\/SYSV/) part = "SDL framebuffer (shared memory)"
      kb[part] += $2
    }
    END { for (p in kb) printf "%s\t%d\n", p, kb[p] }' "$1" | sort
}

game_mb=$(Median game)
bare_mb=$(Median bare)
echo "program: $program; $runs runs of each after a warm-up"
echo
echo "| peak resident 3 s after the window maps (MB) | median | range |"
echo "|---|---|---|"
echo "| Vededuda, stored game resumed, pulse running | $game_mb | $(Range game) |"
echo "| bare SDL2 window, 480 x 588, 142 ms tick | $bare_mb | $(Range bare) |"
echo "| ratio (at most 1.15, aim 1.1) | $(awk -v g="$game_mb" -v b="$bare_mb" 'BEGIN { printf "%.2f", g / b }') | |"
echo
Parts "$figures/game.smaps" >"$figures/game.parts"
Parts "$figures/bare.smaps" >"$figures/bare.parts"
echo "| part (kB resident, last run) | Vededuda | bare SDL2 |"
echo "|---|---|---|"
cut -f1 "$figures/game.parts" "$figures/bare.parts" | sort -u | while IFS= read -r part; do
  g=$(awk -F'\t' -v p="$part" '$1 == p { print $2 }' "$figures/game.parts")
  b=$(awk -F'\t' -v p="$part" '$1 == p { print $2 }' "$figures/bare.parts")
  echo "| $part | ${g:-0} | ${b:-0} |"
done
echo "| total | $(awk -F'\t' '{ s += $2 } END { print s }' "$figures/game.parts") | $(awk -F'\t' '{ s += $2 } END { print s }' "$figures/bare.parts") |"

# The whole game with every heap call counted.
StartXvfb
StoreGame
report="$figures/report"
trace="$figures/trace"
VEDEDUDA_ALLOC_REPORT="$report" VEDEDUDA_ALLOC_TRACE="$trace" LD_PRELOAD="$counter" \
  "$program" >"$session/program.log" 2>&1 &
program_pid=$!
WaitWindow || { echo "bench_memory: no window" >&2; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1
Field() { "$state" show | awk -v key="$1" '$1 == key { print $2 }'; }
WaitField() {  # key value: up to 5 s
  i=0
  while [ "$(Field "$1")" != "$2" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
}
kill -USR1 "$program_pid"
set -- $("$state" point 2 5)
Click "$1" "$2"; sleep 0.3; Click "$1" "$2"
WaitField bursts 1
sleep 0.5
set -- $("$state" point 8 8)
Click "$1" "$2"; sleep 0.3; Click "$1" "$2"
WaitField in-progress 0
sleep 1  # the result dialog opens and is drawn
kill -USR1 "$program_pid"
sleep 0.2
bursts=$(Field bursts)
set -- $(sed -n 1p "$report") $(sed -n 2p "$report")
echo
echo "| heap calls from the first tap to the result dialog ($bursts bursts) | count |"
echo "|---|---|"
echo "| by the program's own code | $(($3 - $1)) |"
echo "| by the libraries (SDL2, X11, sound) | $(($4 - $2)) |"
if [ "$(($3 - $1))" -gt 0 ] && command -v addr2line >/dev/null 2>&1; then
  echo
  echo "Callers of the program's own allocations (innermost three frames):"
  while read -r line; do
    # shellcheck disable=SC2086
    echo "  $(addr2line -f -C -e "$program" $line | awk 'NR % 2 == 1' | sed 's/(anonymous namespace):://g; s/(.*//; s/<.*//' | head -3 | paste -sd '<' | sed 's/</ < /g')"
  done <"$trace" | sort | uniq -c | sort -rn
fi
