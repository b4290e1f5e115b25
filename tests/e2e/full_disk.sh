#!/bin/sh
# A full disk at quit: changes the store could not write are reported (status 2, a message
# counting them), never passed off as saved with status 0; what was saved before stays saved.
# Needs a small file system of its own: a tmpfs, which only root may mount; otherwise the test
# is skipped (status 77) and says why.
set -u
bin=$1 work=$2
# G51_EMULATOR (set by ctest in a cross build, e.g. "qemu-aarch64 -L ROOT") starts the binary.
emu=${G51_EMULATOR:-}
rm -rf "$work"; mkdir -p "$work"
if [ "$(id -u)" -ne 0 ]; then echo "skipped: mounting a small tmpfs needs root"; exit 77; fi
mnt="$work/disk"
mkdir -p "$mnt"
if ! mount -t tmpfs -o size=512k tmpfs "$mnt" 2>"$work/mount.err"; then
  echo "skipped: cannot mount a tmpfs here: $(cat "$work/mount.err")"; exit 77
fi
trap 'umount "$mnt" 2>/dev/null' EXIT
fail=0
prefs="$mnt/prefs.sqlite"
expect_run() {  # expect_run WANT_STATUS WANT_TEXT SCRIPT
  printf '%s\n' "$3" > "$work/s.g51"
  out=$(timeout 60 $emu "$bin" --headless --scene test --prefs "$prefs" --script "$work/s.g51" 2>&1); got=$?
  if [ "$got" -ne "$1" ]; then echo "FAIL: exited $got, wanted $1: $out"; fail=1; fi
  case "$out" in *"$2"*) ;; *) echo "FAIL: said '$out', wanted '$2'"; fail=1 ;; esac
}
fill() { dd if=/dev/zero of="$mnt/filler" bs=4096 >/dev/null 2>&1; sync; }

# Case 1: space to spare: saved, status 0.
expect_run 0 "" 'frames 1
set pref saved 11
frames 2'
# Case 2: the disk fills up before the run writes: reported at quit, status 2, nothing claimed.
fill
expect_run 2 "change(s) to the preference store could not be saved" 'frames 1
set pref lost 5
frames 3'
# Case 3: space again: everything saved earlier is there; the unsaved write is not.
rm -f "$mnt/filler"
expect_run 0 "" 'expect pref saved == 11
expect pref lost == 0'
exit $fail
