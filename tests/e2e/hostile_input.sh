#!/bin/sh
# Hostile input from outside, one table per family: script numbers and read errors, the frame
# time, and course files. Each case gives its status (0 done, 1 an expect failed, 2 unusable
# input) and a message naming what is wrong; none may crash, hang or pass a failure as success.
set -u
bin=$1 work=$2
# G51_EMULATOR (set by ctest in a cross build, e.g. "qemu-aarch64 -L ROOT") starts the binary.
emu=${G51_EMULATOR:-}
course=$(dirname "$0")/../../assets/course.json
rm -rf "$work"; mkdir -p "$work"
fail=0
n=0
# expect_run WANT_STATUS WANT_TEXT -- command...  (each run is bounded: a hang is a failure)
expect_run() {
  want=$1 text=$2; shift 3
  out=$(timeout 60 "$@" 2>&1); got=$?
  if [ "$got" -ne "$want" ]; then echo "FAIL: $* exited $got, wanted $want: $out" | head -c 2000; echo; fail=1; fi
  case "$out" in *"$text"*) ;; *) echo "FAIL: $* said '$out', wanted '$text'" | head -c 2000; echo; fail=1 ;; esac
}
# script_case WANT_STATUS WANT_TEXT SCRIPT [extra options...]: the script runs on the test scene.
script_case() {
  want=$1 text=$2 body=$3; shift 3
  n=$((n + 1))
  printf '%s\n' "$body" > "$work/s$n.g51"
  expect_run "$want" "$text" -- $emu "$bin" --headless --scene test --prefs :memory: --script "$work/s$n.g51" "$@"
}

# --- Script numbers: each is parsed once, range-checked, and named by its line.
script_case 2 "script line 1: tilt values are from -1000 to 1000 g" 'tilt 1e39 0 0'
script_case 2 "script line 2: tilt values are from -1000 to 1000 g" 'frames 1
tilt 3.5e38 0 0'
script_case 0 "" 'tilt 1e-50 0 0
frames 1'
script_case 2 "script line 1: seconds needs a number from 0 to 86400" 'seconds 1e-400'
script_case 2 "script line 1: seconds needs a number from 0 to 86400" 'seconds 1e400'
script_case 2 "script line 1: the number 1e39 is out of range" 'call TestCounter.Add 1e39'
script_case 2 "script line 2: TestCounter.Add: the argument 1e+10 is out of range for a whole number" 'frames 1
call TestCounter.Add 1e10'
script_case 2 "script line 2: TestCounter.Add: the argument" 'frames 1
call TestCounter.Add 99999999999999999999'
script_case 0 "" 'frames 1
call TestCounter.Add 2.0
expect pref count == 2'
script_case 2 "--dt needs a frame time from 0.0001 to 1 seconds" 'seconds 0.1' --dt 1e-300
script_case 2 "--dt needs a frame time from 0.0001 to 1 seconds" 'seconds 0.1' --dt 0.00001

# --- Script read errors: a script that cannot be read is never an empty one.
mkdir -p "$work/dir.g51"
expect_run 2 "cannot read script \"$work/dir.g51\": it is a directory" -- \
  $emu "$bin" --headless --scene test --prefs :memory: --script "$work/dir.g51"
expect_run 2 "cannot read script standard input" -- \
  sh -c "exec $emu \"\$0\" --headless --scene test --prefs :memory: --script - < \"\$1\"" "$bin" "$work/dir.g51"
head -c 70000 /dev/zero | tr '\0' 'x' > "$work/long.g51"
expect_run 2 "script line 1: longer than 65536 characters" -- \
  $emu "$bin" --headless --scene test --prefs :memory: --script "$work/long.g51"
# A line far past the limit on a pipe under a memory cap: refused, not swallowed as the end.
# (The sanitizers reserve terabytes of address space, so they run without the cap.)
cap="ulimit -v 4000000 2>/dev/null;"
[ -n "${G51_SANITIZED:-}" ] && cap=""
expect_run 2 "cannot read script standard input: larger than 16 MB" -- \
  sh -c "$cap (echo 'frames 1'; head -c 300000000 /dev/zero) | $emu \"\$0\" --headless --scene test --prefs :memory: --script -" "$bin"

# --- No time scale stalls a frame: physics steps per frame are capped.
printf 'frames 2\ncall ChoseCar.timescale 1e8\nframes 3\ncall ChoseCar.timescale 1\nframes 2\n' > "$work/timescale.g51"
expect_run 0 "" -- $emu "$bin" --headless --prefs :memory: --script "$work/timescale.g51"

# --- Course files (GARAGE51_COURSE names another one): each is status 2 naming the entry or
# the file, never a crash, an unbounded read or a wait for ever.
printf 'frames 1\n' > "$work/one.g51"
course_case() {  # course_case WANT_TEXT COURSE_PATH
  expect_run 2 "cannot load the course: $2: $1" -- \
    env GARAGE51_COURSE="$2" $emu "$bin" --headless --prefs :memory: --script "$work/one.g51"
}
sed 's/"width": *[0-9.]*/"width": 1e400/' "$course" > "$work/wide.json"
course_case "not valid JSON at road.width: " "$work/wide.json"
sed 's/"scale": *[0-9.]*/"scale": -1e999/' "$course" > "$work/scale.json"
course_case "not valid JSON at scenery[0].scale: " "$work/scale.json"
course_case "the course must be a regular file" /dev/zero
mkfifo "$work/fifo.json"
course_case "the course must be a regular file" "$work/fifo.json"
mkdir -p "$work/dir.json"
course_case "the course must be a regular file" "$work/dir.json"
{ cat "$course"; head -c 3000000 /dev/zero | tr '\0' ' '; } > "$work/padded.json"
course_case "the course file is larger than 2 MB" "$work/padded.json"
course_case "cannot open the course file" "$work/missing.json"

exit $fail
