#!/bin/sh
# The binary's exit statuses: 0 finished, 1 a failed expect, 2 malformed input or an
# unusable set-up; each error names what went wrong.
set -u
bin=$1 work=$2
# G51_EMULATOR (set by ctest in a cross build, e.g. "qemu-aarch64 -L ROOT") starts the binary.
emu=${G51_EMULATOR:-}
rm -rf "$work"; mkdir -p "$work"
fail=0
check() {  # check EXPECTED_STATUS EXPECTED_TEXT -- args...
  want=$1 text=$2; shift 3
  out=$("$@" 2>&1); got=$?
  if [ "$got" -ne "$want" ]; then echo "FAIL: $* exited $got, wanted $want: $out"; fail=1; fi
  case "$out" in *"$text"*) ;; *) echo "FAIL: $* said '$out', wanted '$text'"; fail=1 ;; esac
}
printf 'frames 2\nexpect pref count == 0\n' > "$work/ok.g51"
printf 'frames 1\nexpect pref count == 7\n' > "$work/expect.g51"
printf 'frames 1\nclick Nowhere\n' > "$work/unknown.g51"
check 0 "" -- $emu "$bin" --headless --scene test --prefs "$work/p.sqlite" --script "$work/ok.g51"
check 1 "expected 7, got 0" -- $emu "$bin" --headless --scene test --prefs "$work/p.sqlite" --script "$work/expect.g51"
check 2 "script line 2: no object named \"Nowhere\"" -- $emu "$bin" --headless --scene test --prefs "$work/p.sqlite" --script "$work/unknown.g51"
check 2 "no scene named \"moon\"" -- $emu "$bin" --headless --scene moon --prefs "$work/p.sqlite" --script "$work/ok.g51"
check 2 "unknown option" -- $emu "$bin" --warp 9
check 2 "--dt needs" -- $emu "$bin" --headless --dt -1 --script "$work/ok.g51"
# Headless nothing is drawn: asking for a picture there is refused, not ended as a success.
check 2 "--screenshot needs a window" -- $emu "$bin" --headless --frames 1 --screenshot "$work/none.png"
check 2 "cannot read script" -- $emu "$bin" --headless --scene test --prefs "$work/p.sqlite" --script "$work/missing.g51"
mkdir -p "$work/ro"; touch "$work/ro/blocker"
check 2 "cannot open the preference store" -- $emu "$bin" --headless --scene test --prefs "$work/ro/blocker/prefs.sqlite" --script "$work/ok.g51"
printf 'frames 1\nset pref count 4\n' | $emu "$bin" --headless --scene test --prefs "$work/s.sqlite" --script - >/dev/null 2>&1
printf 'expect pref count == 4\n' > "$work/kept.g51"
check 0 "" -- $emu "$bin" --headless --scene test --prefs "$work/s.sqlite" --script "$work/kept.g51"
exit $fail
