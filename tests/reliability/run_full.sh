#!/bin/sh
# The reliability run at full settings: 100000 monkey frames on every scene, 50 SIGKILLs per
# scene, one hour of game time in the soak, and the damaged-data cases. Prints the figures at
# the end and fails when a test fails or a byte was lost.
#
#   tests/reliability/run_full.sh             builds ./build (as ./test does) and runs there
#   tests/reliability/run_full.sh BUILD_DIR   runs in a build made already (e.g. an ASan build;
#                                             set ASAN_OPTIONS, LSAN_OPTIONS and G51_SANITIZED
#                                             as .ci/run does)
# G51_MONKEY_FRAMES, G51_KILLS and G51_SOAK_SECONDS override the settings.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -ge 1 ]; then
  build=$(cd "$1" && pwd)
else
  build="$root/build"
  "$root/scripts/setup.sh" "$build" || exit 1
fi
[ -x "$build/tests/reliability_tests" ] || { echo "run_full: no $build/tests/reliability_tests" >&2; exit 1; }
log="$build/reliability-full.log"

status=0
G51_MONKEY_FRAMES=${G51_MONKEY_FRAMES:-100000} G51_KILLS=${G51_KILLS:-50} G51_SOAK_SECONDS=${G51_SOAK_SECONDS:-3600} \
  "$root/scripts/with-display.sh" "$build/tests/reliability_tests" > "$log" 2>&1 || status=1
if "$root/tests/e2e/damaged_data.sh" "$build/garage51" "$build/e2e/damaged_data_full" >> "$log" 2>&1; then
  damaged=passed
else
  damaged=FAILED; status=1
fi

grep -E '^\[  (FAILED|SKIPPED) |Failure' "$log"
grep -E '^(monkey|kill)\.[a-z]+: |^soak: ' "$log"
# Sums over the figure lines: "monkey.S: frames F, inputs I, checks C",
# "kill.S: kills survived S of K, steps committed N, writes checked W, bytes lost B",
# "soak: ... frames F, ... writes checked W, ...".
awk -v damaged="$damaged" '
  function field(name,   i, n, parts) {
    n = split($0, parts, ", ")
    for (i = 1; i <= n; ++i) {
      sub(/^[a-z.]+: /, "", parts[i])
      if (index(parts[i], name " ") == 1) return substr(parts[i], length(name) + 2) + 0
    }
    return 0
  }
  /^monkey\.[a-z]+: / { frames += field("frames"); inputs += field("inputs"); writes += field("checks") }
  /^kill\.[a-z]+: / {
    split($0, w, "kills survived "); split(w[2], sk, " of "); survived += sk[1]; kills += sk[2] + 0
    writes += field("writes checked"); lost += field("bytes lost")
  }
  /^soak: / { frames += field("frames"); soak = field("game seconds"); writes += field("writes checked") }
  END {
    printf "reliability: frames played %d, inputs tried %d, kills survived %d of %d, writes checked %d, bytes lost %d\n",
           frames, inputs, survived, kills, writes, lost
    printf "reliability: soak game seconds %d, damaged data cases %s\n", soak, damaged
    if (lost > 0 || survived < kills) exit 1
  }' "$log" || status=1
echo "full log: $log"
exit $status
