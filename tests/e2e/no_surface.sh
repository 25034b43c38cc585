#!/bin/sh
# A start on a display whose window cannot show a picture: the window has
# no surface, or its first frame cannot be shown (failing_surface.so takes
# them away). The start must end by itself with 16 and one line on
# standard error, let go of the single-copy name, and the next start, on
# the same display, must open its window. Skipped (77) without Xvfb or
# xdotool.
#
#   no_surface.sh VEDEDUDA FAILING_SURFACE_SO
set -eu

program=$1
failing=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
. "$here/../../tools/e2e_state/xsession.sh"
trap StopSession EXIT
StartXvfb

failures=0
Fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for what in surface present; do
  status=0
  # The sanitizers' runtime is not the first library when another is preloaded.
  env LD_PRELOAD="$failing" VEDEDUDA_TEST_FAIL="$what" ASAN_OPTIONS=verify_asan_link_order=0 \
    timeout 10 "$program" >"$session/out" 2>"$session/err" || status=$?
  echo "no_surface: $what: exit $status: $(head -n 1 "$session/err")"
  [ "$status" -eq 16 ] || Fail "$what: exit $status, not 16"
  if [ "$(wc -l <"$session/err")" -ne 1 ] || ! grep -q 'cannot open a window' "$session/err"; then
    Fail "$what: standard error is not the one line:"
    cat "$session/err" >&2
  fi

  StartProgram "$program"
  if WaitWindow; then
    echo "no_surface: after $what, the next start opened its window"
  else
    Fail "after $what, the next start opened no window"
    cat "$session/program.log" >&2
  fi
  StopProgram
done
[ "$failures" -eq 0 ]
