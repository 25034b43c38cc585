# Shared by the end-to-end scripts: counting failures, comparing values and
# reading the state file through e2e_state, starting the program on a stored
# game. Source it after tools/e2e_state/xsession.sh, with state (the
# e2e_state program) and here (the folder of these scripts) set.
#
#   RequireTools NAME TOOL...  ends the script as skipped (77) when a tool
#                            is not installed
#   Fail WHAT...             counts a failure and prints it
#   Expect WHAT WANT GOT     fails when the two differ
#   Field KEY                the value of one line of "e2e_state show"
#   WaitField KEY VALUE      waits up to 5 s for the state file to show it
#   StoreTwoPairs            stores a Standard game on the two-pairs board
#                            (tools/e2e_state/two_pairs.board), no score yet
#   StartAndWait PROGRAM     starts it and waits for its window, or fails the
#                            script at once with the program's output
#   Verdict NAME             exits 1 with the program's output after any
#                            failure, else prints that NAME passed

failures=0
RequireTools() {
  rt_name=$1
  shift
  for rt_tool in "$@"; do
    command -v "$rt_tool" >/dev/null 2>&1 || { echo "$rt_name: $rt_tool is not installed, skipped"; exit 77; }
  done
}
Fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
Expect() {
  [ "$2" = "$3" ] || Fail "$1: expected '$2', got '$3'"
}
Field() {
  "$state" show | awk -v key="$1" '$1 == key { print $2 }'
}
WaitField() {
  wf_i=0
  while [ "$(Field "$1")" != "$2" ] && [ $wf_i -lt 50 ]; do sleep 0.1; wf_i=$((wf_i + 1)); done
}
StoreTwoPairs() {
  { printf 'style 0\nscore 0\nbursts 0\n'; cat "$here/../../tools/e2e_state/two_pairs.board"; } |
    "$state" write
}
StartAndWait() {
  StartProgram "$1"
  if ! WaitWindow; then
    echo "FAIL: no window titled Vededuda within 10 s" >&2
    cat "$session/program.log" >&2
    exit 1
  fi
}
Verdict() {
  if [ "$failures" -gt 0 ]; then
    echo "--- program output" >&2
    cat "$session/program.log" >&2
    exit 1
  fi
  echo "$1: passed"
}
