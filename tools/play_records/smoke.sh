#!/bin/sh
# A whole game of one style on the records: play_records must end with the
# final score of its last board plus the bonus, after at least one burst.
#   smoke.sh <play_records> <style>
set -eu
out=$("$1" "$2" 7)
first=$(printf '%s\n' "$out" | head -n 1)
case "$first" in
  "$2, seed 7, 11 x 12") ;;
  *) echo "unexpected first line: $first"; exit 1 ;;
esac
last_score=$(printf '%s\n' "$out" | sed -n 's/^-- burst [0-9]*: score \([0-9]*\)$/\1/p' | tail -n 1)
bursts=$(printf '%s\n' "$out" | grep -c '^-- burst ')
bonus=$(printf '%s\n' "$out" | sed -n 's/^bonus \([0-9]*\)$/\1/p')
final=$(printf '%s\n' "$out" | tail -n 1)
expected="final score $((last_score + bonus)) after $((bursts - 1)) bursts"
if [ "$final" != "$expected" ] || [ "$bursts" -lt 2 ]; then
  printf '%s\n' "$out" | tail -n 16
  echo "expected '$expected', got '$final'"
  exit 1
fi
echo "$2: $final"
