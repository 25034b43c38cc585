#!/bin/sh
# pad_tests on the native Wayland window: a private weston with one output
# of 480 x 588 and its kiosk shell, in a private Xvfb
# (tools/e2e_state/wsession.sh), and the tests run with no X display.
# Skipped (77) where weston or Xvfb is not installed.
#
#   pad_on_wayland.sh PAD_TESTS [gtest options]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/checks.sh"
RequireTools pad_on_wayland Xvfb weston xdotool

. "$here/../../tools/e2e_state/xsession.sh"
. "$here/../../tools/e2e_state/wsession.sh"
trap 'StopWeston; StopSession' EXIT
trap 'exit 1' INT TERM HUP

StartXvfb
StartWeston 1
env -u DISPLAY "$@"
