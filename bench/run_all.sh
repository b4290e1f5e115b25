#!/bin/sh
# Runs every benchmark program and prints only its figure lines, then the goal summary
# (bench/goal_summary.awk): "goals: N of M met" and a "MISSED NAME" line per goal not met.
# A benchmark never fails the build or the suite: a program that fails is reported (with
# any figure line it printed first, such as the reason), counted as a missed goal, and the
# rest go on.
build=$1
here=$(cd "$(dirname "$0")" && pwd)
for exe in "$build"/bench/*_bench; do
  [ -x "$exe" ] || continue
  rc=0
  out=$("$exe" --benchmark_min_time=0.2 2>/dev/null) || rc=$?
  printf '%s\n' "$out" | grep -E '^[A-Za-z0-9_.]+: ' || true
  [ "$rc" -eq 0 ] || echo "FAILED $(basename "$exe") (exit status $rc)"
done | awk -f "$here/goal_summary.awk"
exit 0
