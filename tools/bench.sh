#!/bin/sh
# Runs every benchmark program of the release build and the measuring
# scripts beside them; each prints its own figures.
set -eu
cd "$(dirname "$0")/.."
for b in $(find build/release/tools -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $b"
  "$b"
done
