#!/bin/sh
# The same sounds at the same moments on both desktops, heard from outside:
# SDL's disk audio driver writes what the program plays, each cue has a
# tone of its own in the data folder, and a Shifter guest game is played
# to its end by the same taps on X11 and natively on Wayland (weston). Its
# last burst pops, pauses for the burst and for the slide, and then the
# end cue plays: on either desktop the pop whole and the end cue after the
# pauses, each tone at the moment the other desktop plays it. Skipped (77)
# where Xvfb, xdotool or weston are not installed.
#
#   sounds.sh VEDEDUDA E2E_STATE DISK_AUDIO
set -eu

program=$1
state=$2
audio=$3
here=$(cd "$(dirname "$0")" && pwd)

. "$here/checks.sh"
RequireTools sounds Xvfb weston xdotool xwd

export SDL_AUDIODRIVER=disk
. "$here/../../tools/e2e_state/xsession.sh"
. "$here/../../tools/e2e_state/wsession.sh"
trap 'StopProgram; StopWeston; StopSession' EXIT
trap 'exit 1' INT TERM HUP

rate=22050
tone_ms=300
pop_hz=400
end_hz=1000
# Two pairs: the first bursts with nothing to slide; the last leaves three
# columns whose gaps the rows slide into, and no pair: the game ends.
Store() {
  { printf 'style 2\nguest\nscore 0\nbursts 0\nboard\n'
    for _ in 1 2 3 4 5 6 7 8 9; do echo ...........; done
    printf '........304\n.......3203\n.......3142\nend\n'; } | "$state" write
  mkdir -p "$XDG_DATA_HOME/vededuda"
  for cue in pop:$pop_hz woopop:600 end:$end_hz highscore:1400 undo:1800; do
    "$audio" tone "$XDG_DATA_HOME/vededuda/vaza_${cue%%:*}.wav" "${cue#*:}" "$tone_ms"
  done
}
# Plays the game with TAP COLUMN ROW (a tap on the centre of a cell) and
# leaves the timeline in $session/NAME.timeline, and in $session/NAME.tap
# the moment of the last tap in ms of the disk file.
Play() {
  pl_name=$1 pl_tap=$2
  set -- $("$state" point 7 11)
  "$pl_tap" "$1" "$2"
  sleep 0.3
  "$pl_tap" "$1" "$2"
  sleep 0.6
  set -- $("$state" point 9 10)
  "$pl_tap" "$1" "$2"
  sleep 0.4
  "$pl_tap" "$1" "$2"
  echo $(($(cat "$session/tap") * 500 / rate)) >"$session/$pl_name.tap"
  WaitField in-progress 0
  Expect "$pl_name: the game ended" 0 "$(Field in-progress)"
  # The end cue plays to its end.
  sleep 0.6
  StopProgram
  "$audio" timeline "$SDL_DISKAUDIOFILE" "$rate" >"$session/$pl_name.timeline" ||
    Fail "$pl_name: nothing was heard"
}
# A tap on WINDOW at (X, Y) of its pixels, the pointer moved there first;
# the size of the disk file at the press goes to $session/tap.
TapAt() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.1
  stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null >"$session/tap" || echo 0 >"$session/tap"
  xdotool click 1
}
TapX11() {
  TapAt "$window" $(($1 * scale)) $(($2 * scale))
}
TapWayland() {
  TapAt "$weston_window" $(($1 * scale)) $(($2 * scale))
}

StartXvfb
Store
export SDL_DISKAUDIOFILE="$session/x11.raw"
StartAndWait "$program"
sleep 0.3
Play x11 TapX11

Store
StartWeston 1
export SDL_DISKAUDIOFILE="$session/wayland.raw"
StartLogged 100 0.05
# A tap counts once the window has the focus, which weston gives it with
# the keyboard.
wf_i=0
while ! grep -q 'wl_keyboard@[0-9]*\.enter(' "$session/program.log" && [ $wf_i -lt 50 ]; do
  sleep 0.1
  wf_i=$((wf_i + 1))
done
sleep 0.2
Play wayland TapWayland

# Each desktop's timeline: the first pop, the last pop whole soon after
# its tap (the disk driver writes ahead by a few of its buffers of 46 ms),
# then the end cue after the burst's and the slide's pauses (200 and 250
# ms).
for desktop in x11 wayland; do
  tap=$(cat "$session/$desktop.tap")
  awk -v tap="$tap" -v pop="$pop_hz" -v end="$end_hz" -v whole="$tone_ms" '
    { start[NR] = $1; stop[NR] = $2; hz[NR] = $3 }
    END {
      if (NR != 3 || hz[1] != pop || hz[2] != pop || hz[3] != end) { print "tones", NR; exit }
      if (start[2] < tap || start[2] > tap + 200) { print "the last pop", start[2] - tap, "ms after its tap"; exit }
      if (stop[2] - start[2] < whole - 40) { print "the last pop cut off after", stop[2] - start[2], "ms"; exit }
      if (start[3] - start[2] < 420) { print "the end cue", start[3] - start[2], "ms after the pop"; exit }
      print "pop, pop, end"
      # The moments that the program makes: the last pop after its tap, the
      # length of each tone, the end cue after the last pop.
      print start[2] - tap, stop[1] - start[1], stop[2] - start[2], stop[3] - start[3], start[3] - start[2] >"/dev/stderr"
    }' "$session/$desktop.timeline" >"$session/$desktop.shape" 2>"$session/$desktop.moments"
  Expect "$desktop: the sounds" "pop, pop, end" "$(cat "$session/$desktop.shape")"
done
# And the two alike, to within two of SDL's buffers of 46 ms.
unlike=$(paste -d ' ' "$session/x11.moments" "$session/wayland.moments" | awk '
  { for (i = 1; i <= 5; ++i) if ($i - $(i + 5) > 100 || $(i + 5) - $i > 100) n++ } END { print n + 0 }')
Expect "moments unlike between the desktops" 0 "$unlike"
if [ "$failures" -gt 0 ]; then
  for desktop in x11 wayland; do
    echo "--- $desktop: tap at $(cat "$session/$desktop.tap") ms; start end hz:" >&2
    cat "$session/$desktop.timeline" >&2
  done
fi

Verdict e2e.sounds
