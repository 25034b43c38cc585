#!/bin/sh
# The command line: --help (or -h) and --version answer on standard output
# and end with 0; anything else is told in one line, then the usage, on
# standard error, and ends with 2. None of them needs a display or touches
# the state folder. Every option the usage names is in the manual page's
# OPTIONS. A VEDEDUDA_SCALE outside 1 to 8 is dropped with one line.
#
#   options.sh VEDEDUDA VERSION MANUAL_PAGE_SOURCE
set -eu

program=$1
version=$2
manual=$3
session=$(mktemp -d "${TMPDIR:-/tmp}/vededuda-options.XXXXXX")
trap 'rm -rf "$session"' EXIT
export XDG_DATA_HOME="$session/data" XDG_RUNTIME_DIR="$session/run"
unset DISPLAY WAYLAND_DISPLAY

failures=0
Fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the program with the arguments; sets status, and out and err (files).
Run() {
  status=0
  timeout 10 "$program" "$@" >"$session/out" 2>"$session/err" || status=$?
  out="$session/out"
  err="$session/err"
}

# arguments | exit code | the stream that holds the answer | its first line
# clang-format off
cases="--help|0|out|Usage: vededuda [--help | --version]
--version|0|out|vededuda $version
--version --help|0|out|vededuda $version
--bogus|2|err|vededuda: unknown option '--bogus'
-h|0|out|Usage: vededuda [--help | --version]
-x|2|err|vededuda: unknown option '-x'
--help --bogus|2|err|vededuda: unknown option '--bogus'
board.dat|2|err|vededuda: unexpected argument 'board.dat'"
# clang-format on

printf '%s\n' "$cases" | while IFS='|' read -r arguments code stream first; do
  # shellcheck disable=SC2086
  Run $arguments
  [ "$status" = "$code" ] || Fail "$arguments: exit $status, not $code"
  if [ "$stream" = out ]; then answer=$out silent=$err; else answer=$err silent=$out; fi
  [ "$(head -n 1 "$answer")" = "$first" ] ||
    Fail "$arguments: first line '$(head -n 1 "$answer")', not '$first'"
  [ ! -s "$silent" ] || Fail "$arguments: wrote to the other stream: $(cat "$silent")"
  # A mistake is one line, then the usage.
  if [ "$code" = 2 ]; then
    [ "$(sed -n 2p "$answer")" = "Usage: vededuda [--help | --version]" ] ||
      Fail "$arguments: the usage does not follow the one line"
  fi
  echo "$failures" >"$session/failures"
done
failures=$(cat "$session/failures")

Run --help
for variable in VEDEDUDA_SCALE VEDEDUDA_HELP_DIR XDG_DATA_HOME XDG_RUNTIME_DIR SDL_VIDEODRIVER; do
  grep -q "^  $variable " "$out" || Fail "--help does not name $variable"
done
# Each option of the usage's lines ("  -h, --help  ..."), as a word of a
# .B or .BR line of the manual page's OPTIONS.
for option in $(sed -n 's/^  \(-[-a-z, ]*[a-z]\)  .*/\1/p' "$out" | tr -d ','); do
  awk -v option="$(printf '%s' "$option" | sed 's/-/\\\\-/g')" '
    /^\.SH OPTIONS/ { on = 1; next }
    /^\.SH/ { on = 0 }
    on && ($1 == ".B" || $1 == ".BR") { for (i = 2; i <= NF; i++) if ($i == option) found = 1 }
    END { exit !found }' "$manual" || Fail "the manual page's OPTIONS lack $option"
done
[ ! -e "$session/data" ] || Fail "an answered request made the state folder"

# A scale setting outside 1 to 8 is dropped with one line that names the
# range, before the window is looked for (here there is none: exit 16).
# The starts hold the single copy in a runtime folder of their own, so that
# a copy that runs elsewhere is not found instead.
mkdir -p "$session/run"
chmod 700 "$session/run"
for value in 0 9 abc 8; do
  status=0
  env VEDEDUDA_SCALE="$value" timeout 10 "$program" >"$session/out" 2>"$session/err" || status=$?
  [ "$status" = 16 ] || Fail "VEDEDUDA_SCALE=$value: exit $status without a display, not 16"
  if [ "$value" = 8 ]; then
    [ "$(wc -l <"$session/err")" -eq 1 ] || Fail "VEDEDUDA_SCALE=8 is told of: $(cat "$session/err")"
  else
    head -n 1 "$session/err" | grep -q "^vededuda: VEDEDUDA_SCALE=$value is dropped: .* from 1 to 8" ||
      Fail "VEDEDUDA_SCALE=$value: no line that drops it: $(cat "$session/err")"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "e2e.options: passed"
