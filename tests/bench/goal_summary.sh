#!/bin/sh
# The benchmark summary counts what it should: met, missed, relative and reference goals, a
# program that failed, and it never fails itself, however many goals are missed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
out=$(awk -f "$here/../../bench/goal_summary.awk" "$here/figures.txt")
rc=$?
[ "$rc" -eq 0 ] || { echo "summary exited with $rc"; exit 1; }
printf '%s\n' "$out" | diff -u "$here/expected.txt" - || exit 1
echo "summary as expected"
