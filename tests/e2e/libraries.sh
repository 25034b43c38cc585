#!/bin/sh
# The program takes nothing from the C++ runtime: no libstdc++ or libgcc_s
# among the libraries it needs, and no symbol of theirs among its imports
# (its code is built without exceptions and uses only the header-only
# parts of the standard library). Either would bring back the megabyte
# that the runtime's symbol tables and code keep resident.
#
#   libraries.sh VEDEDUDA
set -eu

program=$1
for tool in readelf nm; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: needs $tool (binutils)"; exit 77; }
done
failures=0
needed=$(readelf -d "$program" | awk '/\(NEEDED\)/ { print $NF }' | tr -d '[]')
for library in libstdc++ libgcc_s; do
  case "$needed" in *"$library"*)
    echo "FAIL: the program needs $library:" $needed >&2
    failures=$((failures + 1)) ;;
  esac
done
imports=$(nm -D --undefined-only "$program" | grep -E '@(GLIBCXX|CXXABI|GCC)_' || true)
if [ -n "$imports" ]; then
  echo "FAIL: the program imports from the C++ runtime:" >&2
  printf '%s\n' "$imports" | c++filt >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "needs:" $needed
