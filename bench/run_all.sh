#!/bin/sh
# Runs every benchmark program and prints only the figure lines. A benchmark never fails
# the build or the suite: a program that fails is reported and the rest go on.
build=$1
status=0
for exe in "$build"/bench/*_bench; do
  [ -x "$exe" ] || continue
  out=$("$exe" --benchmark_min_time=0.2 2>/dev/null) || { echo "$(basename "$exe"): failed to run"; continue; }
  printf '%s\n' "$out" | grep -E '^[A-Za-z0-9_.]+: ' || true
done
exit $status
