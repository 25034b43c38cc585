#!/bin/sh
# Renames each library target of the build, one at a time, in a copy of the
# tree and configures it: every rename must make the configure step fail,
# so that no target can drop out of the build without a word. Prints one
# line a target and exits 1 when a rename went unnoticed.
#   sh tools/check_targets.sh
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  (cd "$src" && git ls-files -co --exclude-standard | grep -v '^build/' | tar -cf - -T -) |
    tar -xf - -C "$work/tree"
}

copy
cmake -S "$work/tree" -B "$work/tree/b" -DVEDEDUDA_TESTS=ON >/dev/null 2>&1 || { echo "the tree itself does not configure"; exit 1; }

silent=0
# A library is made by add_library or, among the test helpers, by
# vededuda_test_helper (tests/support/CMakeLists.txt).
made='(add_library|vededuda_test_helper)'
for target in $(grep -rhoE "$made\\([a-z_]+" "$src" --include=CMakeLists.txt --exclude-dir=build |
                sed -E 's/.*\(//' | sort -u); do
  copy
  file=$(grep -rlE "$made\\($target[ )]" "$work/tree" --include=CMakeLists.txt | head -1)
  sed -i -E "s/$made\\($target([ )])/\\1(${target}_renamed\\2/" "$file"
  if cmake -S "$work/tree" -B "$work/tree/b" -DVEDEDUDA_TESTS=ON >/dev/null 2>&1; then
    echo "unnoticed: $target"
    silent=1
  else
    echo "stops the configure step: $target"
  fi
done
exit $silent
