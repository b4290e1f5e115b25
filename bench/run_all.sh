#!/bin/sh
# Runs every benchmark program and prints only the figure lines. A benchmark never fails
# the build or the suite: a program that fails is reported (with any figure line it printed
# first, such as the reason) and the rest go on.
build=$1
status=0
for exe in "$build"/bench/*_bench; do
  [ -x "$exe" ] || continue
  rc=0
  out=$("$exe" --benchmark_min_time=0.2 2>/dev/null) || rc=$?
  printf '%s\n' "$out" | grep -E '^[A-Za-z0-9_.]+: ' || true
  [ "$rc" -eq 0 ] || echo "$(basename "$exe"): failed to run (exit status $rc)"
done
exit $status
