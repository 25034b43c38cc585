#!/bin/sh
# The colourful set before and after a change of its hues: draws the
# artwork of an earlier revision with that revision's own generator, prints
# the table of its sheets and of the sheets the build carries, and draws
# docs/colour_vision.png, one board in the four visions, the earlier sheet
# above the carried one.
#
#   tools/colour_vision/before_after.sh REVISION [build-folder]
# The build folder (default build/dev) holds tools/colour_vision/colour_vision.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 REVISION [build-folder]" >&2; exit 2; }
revision=$1
build=${2:-$root/build/dev}
tool=$build/tools/colour_vision/colour_vision
[ -x "$tool" ] || { echo "before_after: no $tool; build it first" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git -C "$root" archive "$revision" tools/artgen platform/headless resources | tar -x -C "$scratch"
${CXX:-c++} -std=c++20 -O2 -ffp-contract=off -I"$scratch" "$scratch"/tools/artgen/*.cpp \
  "$scratch"/platform/headless/png.cpp -o "$scratch/artgen"
mkdir "$scratch/art"
"$scratch/artgen" "$scratch/art"

echo "Before ($revision):"
"$tool" "$scratch/art"
echo
echo "After (the build's sheets):"
"$tool"
echo
"$tool" --picture "$root/docs/colour_vision.png" "$scratch/art"
