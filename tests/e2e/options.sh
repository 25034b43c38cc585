#!/bin/sh
# The command line: --help and --version answer on standard output and end
# with 0; anything else is told in one line, then the usage, on standard
# error, and ends with 2. None of them needs a display or touches the state
# folder. Every option the usage names is in the manual page's OPTIONS.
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
-h|2|err|vededuda: unknown option '-h'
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
for option in $(sed -n 's/^  \(--[a-z]*\) .*/\1/p' "$out"); do
  awk '/^\.SH OPTIONS/ { on = 1; next } /^\.SH/ { on = 0 } on' "$manual" |
    grep -q -- "^\.B $(printf '%s' "$option" | sed 's/-/\\\\-/g')\$" ||
    Fail "the manual page's OPTIONS lack $option"
done
[ ! -e "$session/data" ] || Fail "an answered request made the state folder"

[ "$failures" -eq 0 ] || exit 1
echo "e2e.options: passed"
