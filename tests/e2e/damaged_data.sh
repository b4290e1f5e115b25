#!/bin/sh
# Damaged and unusable data at start-up: each case gives a clear message and never a crash.
# A damaged store is set aside (kept, never deleted) and a fresh one used; an unusable
# location is exit status 2. A broken course file (GARAGE51_COURSE names another one) stops
# the game with status 2 and a message naming the entry.
set -u
bin=$1 work=$2
# G51_EMULATOR (set by ctest in a cross build, e.g. "qemu-aarch64 -L ROOT") starts the binary.
emu=${G51_EMULATOR:-}
course=$(dirname "$0")/../../assets/course.json
rm -rf "$work"; mkdir -p "$work"
fail=0
ok='frames 2
call TestCounter.Add 1
frames 1
expect pref count == 1
'
printf '%s' "$ok" > "$work/ok.g51"

run() {  # run WANT_STATUS WANT_TEXT PREFS_PATH [env...]
  want=$1 text=$2 prefs=$3
  out=$($emu "$bin" --headless --scene test --prefs "$prefs" --script "$work/ok.g51" 2>&1); got=$?
  if [ "$got" -ne "$want" ]; then echo "FAIL: prefs $prefs exited $got, wanted $want: $out"; fail=1; fi
  case "$out" in *"$text"*) ;; *) echo "FAIL: prefs $prefs said '$out', wanted '$text'"; fail=1 ;; esac
  case "$out" in *"Sanitizer"*|*"Segmentation"*|*"Aborted"*) echo "FAIL: crash: $out"; fail=1 ;; esac
}
damaged_kept() {  # the original bytes must survive next to the fresh store
  dir=$1 original=$2
  kept=$(ls "$dir" | grep -c 'damaged-' || true)
  if [ "$kept" -lt 1 ]; then echo "FAIL: no damaged copy kept in $dir"; fail=1; return; fi
  copy=$(ls "$dir"/*.damaged-* | grep -v -- '-wal$' | head -1)
  if ! cmp -s "$copy" "$original"; then echo "FAIL: the kept copy differs from the damaged file"; fail=1; fi
}

# Truncated: a real store cut in half.
mkdir -p "$work/trunc"
$emu "$bin" --headless --scene test --prefs "$work/trunc/prefs.sqlite" --script "$work/ok.g51" >/dev/null 2>&1
size=$(stat -c %s "$work/trunc/prefs.sqlite")
head -c $((size / 2)) "$work/trunc/prefs.sqlite" > "$work/trunc.orig"
cp "$work/trunc.orig" "$work/trunc/prefs.sqlite"
run 0 "damaged" "$work/trunc/prefs.sqlite"
damaged_kept "$work/trunc" "$work/trunc.orig"

# Random bytes.
mkdir -p "$work/random"
head -c 8192 /dev/urandom > "$work/random.orig"
cp "$work/random.orig" "$work/random/prefs.sqlite"
run 0 "damaged" "$work/random/prefs.sqlite"
damaged_kept "$work/random" "$work/random.orig"

# The wrong schema: a database of something else.
mkdir -p "$work/schema"
sqlite3 "$work/schema/prefs.sqlite" "CREATE TABLE prefs(name TEXT, score REAL); INSERT INTO prefs VALUES('x', 1.5);"
cp "$work/schema/prefs.sqlite" "$work/schema.orig"
run 0 "damaged" "$work/schema/prefs.sqlite"
damaged_kept "$work/schema" "$work/schema.orig"

# A missing data directory is created.
run 0 "" "$work/missing/deeper/prefs.sqlite"
[ -f "$work/missing/deeper/prefs.sqlite" ] || { echo "FAIL: the missing directory was not created"; fail=1; }

# A location that cannot be a directory: exit 2 with a clear message.
touch "$work/plainfile"
run 2 "cannot open the preference store" "$work/plainfile/prefs.sqlite"

# A read-only store, checked as an unprivileged user when running as root.
mkdir -p "$work/ro"
$emu "$bin" --headless --scene test --prefs "$work/ro/prefs.sqlite" --script "$work/ok.g51" >/dev/null 2>&1
chmod 0444 "$work/ro/prefs.sqlite"; chmod 0555 "$work/ro"
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null 2>&1; then
    chmod o+rx "$work" 2>/dev/null
    out=$(setpriv --reuid=nobody --regid=nogroup --clear-groups $emu "$bin" --headless --scene test \
          --prefs "$work/ro/prefs.sqlite" --script "$work/ok.g51" 2>&1); got=$?
    if [ "$got" -ne 2 ]; then echo "FAIL: read-only store exited $got: $out"; fail=1; fi
  else
    echo "read-only case skipped: running as root without setpriv"
  fi
else
  run 2 "cannot open the preference store" "$work/ro/prefs.sqlite"
fi
chmod 0755 "$work/ro"; chmod 0644 "$work/ro/prefs.sqlite"

# Course files. Each case edits a copy of the shipped course (one entry a line) with sed.
printf 'frames 2\n' > "$work/game.g51"
run_course() {  # run_course WANT_STATUS WANT_TEXT COURSE_FILE
  want=$1 text=$2 file=$3
  out=$(GARAGE51_COURSE="$file" $emu "$bin" --headless --scene game --prefs "$work/course-prefs.sqlite" \
        --script "$work/game.g51" 2>&1); got=$?
  if [ "$got" -ne "$want" ]; then echo "FAIL: course $file exited $got, wanted $want: $out"; fail=1; fi
  case "$out" in *"$text"*) ;; *) echo "FAIL: course $file said '$out', wanted '$text'"; fail=1 ;; esac
  case "$out" in *"Sanitizer"*|*"Segmentation"*|*"Aborted"*|*"terminate"*) echo "FAIL: crash: $out"; fail=1 ;; esac
}
broken() {  # broken NAME SED_PROGRAM: a copy of the course with one edit, which must change it
  sed "$2" "$course" > "$work/$1.json"
  if cmp -s "$work/$1.json" "$course"; then echo "FAIL: the $1 edit left the course unchanged"; fail=1; fi
}
cp "$course" "$work/intact.json"
run_course 0 "" "$work/intact.json"
head -c 4000 "$course" > "$work/truncated.json"
run_course 2 "truncated.json: not valid JSON" "$work/truncated.json"
broken comma 's/"cellsZ": 110,/"cellsZ": 110,,/'
run_course 2 "comma.json: not valid JSON" "$work/comma.json"
broken nostar '/"carnum": "17",/d'
run_course 2 'stars: numbered star "17" is missing' "$work/nostar.json"
broken nospawn '/^  "spawn": /d'
run_course 2 "spawn: missing" "$work/nospawn.json"
broken nogate '/"position": \[384.377, 0.041, 114.978\], "yaw"/d'
run_course 2 "checkpoints: expected 70 entries in course order, found 69" "$work/nogate.json"
broken cells '0,/"cellsX": 110,/s//"cellsX": 5000,/'
run_course 2 "terrain.cellsX: must lie in 1..1024" "$work/cells.json"
broken grid '0,/"cellsX": 110,/s//"cellsX": 111,/'
run_course 2 "terrain.heights[0]: expected an array of 112 heights" "$work/grid.json"
broken offmap 's/"carnum": "17", "position": \[-133.514,/"carnum": "17", "position": [-9133.514,/'
run_course 2 "stars[16].position: (-9133.51, 230.363) lies outside the terrain" "$work/offmap.json"
broken twice 's/"carnum": "17",/"carnum": "16",/'
run_course 2 'stars[16].carnum: "16" is already used by stars[15]' "$work/twice.json"
run_course 2 "cannot open the course file" "$work/no-such-course.json"
exit $fail
