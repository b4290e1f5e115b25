#!/bin/sh
# The game in a real window: start a free drive by clicking its button, hold the throttle
# pedal for three seconds of game time, take a screenshot and check that it shows a picture
# (not a blank frame), that the car casts its shadow (the road left of the car, where the
# sun throws it, darker than the road right of it) and that the HUD's speed label shows a
# speed above zero.
#   windowed_drive.sh GARAGE51 PNG_VARIANCE WORK_DIR
# Needs a display: the current one, or a private Xvfb (scripts/with-display.sh). With
# neither it says why and exits 77, which ctest reports as skipped.
set -u
bin=$1 checker=$2 work=$3
# G51_EMULATOR (set by ctest in a cross build, e.g. "qemu-aarch64 -L ROOT") starts the binary.
emu=${G51_EMULATOR:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${DISPLAY:-}" ] && ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: no DISPLAY and no Xvfb to start one (install the xvfb package, or set DISPLAY)"
  exit 77
fi
rm -rf "$work"; mkdir -p "$work"
# Windowed scripts step the default fixed frame time (1/60 s), so the run repeats.
cat > "$work/drive.g51" <<SCRIPT
frames 2
click butts0
frames 10
expect exists tag:Player == true
expect active hud == true
touch 0 down Throttle
seconds 3
print text speedText
screenshot $work/drive.png
touch 0 up
frames 1
SCRIPT
"$root/scripts/with-display.sh" $emu "$bin" --prefs "$work/prefs.sqlite" --size 1280x720 --script "$work/drive.g51" \
  >"$work/out.txt" 2>"$work/err.txt"
status=$?
cat "$work/out.txt" "$work/err.txt"
if [ "$status" -ne 0 ]; then
  echo "FAIL: garage51 exited $status"
  exit 1
fi
fail=0
# The label reads like "23 MPH": take its first number, which must be there and above 0
# after three seconds of full throttle.
speed=$(sed -n 's/^text speedText = "[^0-9"]*\([0-9][0-9]*\)\(\.[0-9]*\)\{0,1\}[^"]*"$/\1/p' "$work/out.txt")
if [ -z "$speed" ]; then
  echo "FAIL: the speed label shows no number"
  fail=1
elif [ "$speed" -le 0 ]; then
  echo "FAIL: the speed label shows $speed after three seconds of throttle"
  fail=1
fi
# The chase camera keeps the car at the bottom middle; the sun stands to its right, behind.
$emu "$checker" "$work/drive.png" 200 1280 720 465 395 520 435 765 395 820 435 || fail=1
exit $fail
