#!/bin/sh
# Standard error on a pipe whose reader has gone: the line that a set-aside
# writes there (a folder at the state file's name, moved aside at the first
# save) is lost, and the game plays on: the new game is saved, a burst is
# saved, and SIGTERM ends it with 0.
#
#   closed_pipe.sh VEDEDUDA E2E_STATE
set -eu

program=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/e2e_state/xsession.sh"
. "$here/checks.sh"
RequireTools closed_pipe Xvfb xdotool
trap 'exec 4<&- 2>/dev/null; StopSession' EXIT
trap 'exit 1' INT TERM HUP

# The first cell of the stored board, "column row", whose right or lower
# neighbour has its colour: a group of two at least.
AGroup() {
  "$state" show | awk '
    /^board$/ { on = 1; next }
    /^end$/ { on = 0 }
    on { row[n++] = $0 }
    END {
      for (r = 0; r < n; r++)
        for (c = 1; c <= length(row[r]); c++) {
          k = substr(row[r], c, 1)
          if (k == ".") continue
          if (substr(row[r], c + 1, 1) == k || (r + 1 < n && substr(row[r + 1], c, 1) == k)) {
            print c - 1, r
            exit
          }
        }
    }'
}

StartXvfb
folder="$XDG_DATA_HOME/vededuda"
mkdir -p "$folder/Vededuda.dat"

# The pipe's only reader is the script's; the program is started without it.
mkfifo "$session/stderr"
exec 4<>"$session/stderr"
"$program" >"$session/program.log" 2>"$session/stderr" 4<&- &
program_pid=$!
WaitWindow || { echo "FAIL: no window titled Vededuda within 10 s" >&2; exit 1; }
exec 4<&-

xdotool key --clearmodifiers F2
sleep 0.3
xdotool key --clearmodifiers Return
WaitField in-progress 1
[ -d "$folder/Vededuda.dat.unreadable" ] || Fail "the folder was not set aside"
Expect "a new game saved beside it" 1 "$(Field in-progress)"
kill -0 "$program_pid" 2>/dev/null || Fail "the program ended at the line it could not write"

# Enter marked the group at the cursor, if any; Escape takes the mark away.
xdotool key --clearmodifiers Escape
set -- $(AGroup)
set -- $("$state" point "$1" "$2")
Click "$1" "$2"
sleep 0.3
Click "$1" "$2"
WaitField bursts 1
Expect "the burst saved" 1 "$(Field bursts)"

kill -TERM "$program_pid" 2>/dev/null || true
if WaitProgram; then
  Expect "exit code after SIGTERM" 0 "$program_status"
else
  Fail "the program still runs 10 s after SIGTERM"
fi
Verdict e2e.closed_pipe
