#!/bin/sh
# Runs one end-to-end script through the real binary, headless.
# A script may hold several runs separated by a line "%% new process"; each run is a
# fresh process on the same preference file, which is how persistence across launches is
# checked. A line "%% args ..." before the first command adds command-line options.
set -eu
bin=$1 script=$2 work=$3
# G51_EMULATOR (set by ctest in a cross build, e.g. "qemu-aarch64 -L ROOT") starts the binary.
emu=${G51_EMULATOR:-}
rm -rf "$work"; mkdir -p "$work"
awk -v dir="$work" '
  BEGIN { part = 0; file = dir "/part0.g51"; args = dir "/part0.args"; printf "" > args }
  /^%% new process/ { part++; file = dir "/part" part ".g51"; args = dir "/part" part ".args"; printf "" > args; next }
  /^%% args / { sub(/^%% args /, ""); print > args; next }
  { print > file }
' "$script"
i=0
while [ -f "$work/part$i.g51" ]; do
  extra=$(cat "$work/part$i.args")
  echo "== run $i: $emu $bin --headless --prefs $work/prefs.sqlite $extra --script part$i.g51"
  # shellcheck disable=SC2086
  $emu "$bin" --headless --prefs "$work/prefs.sqlite" $extra --script "$work/part$i.g51"
  i=$((i + 1))
done
