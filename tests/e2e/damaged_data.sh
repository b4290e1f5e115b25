#!/bin/sh
# Damaged and unusable data at start-up: each case gives a clear message and never a crash.
# A damaged store is set aside (kept, never deleted) and a fresh one used; an unusable
# location is exit status 2.
set -u
bin=$1 work=$2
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
  out=$("$bin" --headless --scene test --prefs "$prefs" --script "$work/ok.g51" 2>&1); got=$?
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
"$bin" --headless --scene test --prefs "$work/trunc/prefs.sqlite" --script "$work/ok.g51" >/dev/null 2>&1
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
"$bin" --headless --scene test --prefs "$work/ro/prefs.sqlite" --script "$work/ok.g51" >/dev/null 2>&1
chmod 0444 "$work/ro/prefs.sqlite"; chmod 0555 "$work/ro"
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null 2>&1; then
    chmod o+rx "$work" 2>/dev/null
    out=$(setpriv --reuid=nobody --regid=nogroup --clear-groups "$bin" --headless --scene test \
          --prefs "$work/ro/prefs.sqlite" --script "$work/ok.g51" 2>&1); got=$?
    if [ "$got" -ne 2 ]; then echo "FAIL: read-only store exited $got: $out"; fail=1; fi
  else
    echo "read-only case skipped: running as root without setpriv"
  fi
else
  run 2 "cannot open the preference store" "$work/ro/prefs.sqlite"
fi
chmod 0755 "$work/ro"; chmod 0644 "$work/ro/prefs.sqlite"
exit $fail
