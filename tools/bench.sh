#!/bin/sh
# Runs every benchmark program of the release build (named bench_* or
# *_bench), then every benchmark script (tools/*/bench_*.sh) on it; each
# prints its own figures.
set -eu
cd "$(dirname "$0")/.."
for b in $(find build/release -type f \( -name 'bench_*' -o -name '*_bench' \) -perm -u+x | sort); do
  echo "== $b"
  "$b"
done
for s in tools/*/bench_*.sh; do
  echo "== $s"
  sh "$s" build/release
done
