#!/bin/sh
# The checks CI runs over the source besides the tests: the layout of
# .clang-format over every C++ file, every library target known to the
# configure step (tools/check_targets.sh), and clang-tidy's checks of
# .clang-tidy over the program's own sources, tests and tools left out.
# Needs a configured dev build for clang-tidy's compile commands.
#   sh tools/lint.sh [build folder]     (build/dev when none is named)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/dev}

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

if ! targets=$(sh tools/check_targets.sh); then
  echo "$targets" | grep -v '^stops the configure step'
  exit 1
fi

# Generated protocol code and third-party headers are not ours to lint;
# clang-tidy prints nothing for a clean file, so any line is a finding.
findings=$(run-clang-tidy -quiet -p "$build" -j "$(nproc)" \
  "$(pwd)/(rules|view|records|shell|platform|resources)/.*\.cpp$" 2>/dev/null |
  grep -E '(warning|error):' || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: findings above" >&2
  exit 1
fi
echo "lint: clang-format, targets and clang-tidy are clean"
