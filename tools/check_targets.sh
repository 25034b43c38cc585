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

# The page's own targets are made only when the tree is configured for the
# web, with emscripten: those are renamed in that configure step.
web_targets="vededuda_backend_web vededuda_web_freetype"
configure() {  # configure host|web
  if [ "$1" = web ]; then
    NODE_PATH=/usr/share/nodejs emcmake cmake -S "$work/tree" -B "$work/tree/w" >/dev/null 2>&1
  else
    cmake -S "$work/tree" -B "$work/tree/b" -DVEDEDUDA_TESTS=ON >/dev/null 2>&1
  fi
}

copy
configure host || { echo "the tree itself does not configure"; exit 1; }
web=0
if command -v emcmake >/dev/null 2>&1; then
  configure web || { echo "the tree itself does not configure for the web"; exit 1; }
  web=1
fi

silent=0
# A library is made by add_library or, among the test helpers, by
# vededuda_test_helper (tests/support/CMakeLists.txt).
made='(add_library|vededuda_test_helper)'
for target in $(grep -rhoE "$made\\([a-z_]+" "$src" --include=CMakeLists.txt --exclude-dir=build |
                sed -E 's/.*\(//' | sort -u); do
  copy
  file=$(grep -rlE "$made\\($target[ )]" "$work/tree" --include=CMakeLists.txt | head -1)
  sed -i -E "s/$made\\($target([ )])/\\1(${target}_renamed\\2/" "$file"
  build=host
  if printf '%s\n' $web_targets | grep -qx "$target"; then
    build=web
    if [ $web -eq 0 ]; then
      echo "not checked, the web build's (no emscripten): $target"
      continue
    fi
  fi
  if configure $build; then
    echo "unnoticed: $target"
    silent=1
  else
    echo "stops the configure step: $target"
  fi
done
exit $silent
