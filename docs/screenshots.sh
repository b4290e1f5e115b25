#!/bin/sh
# Makes the README's screenshots with the game's own screenshot support, each on a fresh
# preference store, under the current display or a private Xvfb:
#   docs/screenshots.sh [BUILD_DIR]      (default build/)
# Scripted and screenshot runs step a fixed frame time, so the pictures come out the same
# every time on the same machine.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build}/garage51
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() { name=$1; shift; "$root/scripts/with-display.sh" "$bin" --prefs "$work/$name.sqlite" "$@"; }

# The garage as it opens, after the showcase camera has drifted for a second and a half.
shot garage --screenshot "$root/docs/garage.png" --frames 90 >/dev/null

# A time trial four seconds in, full throttle from the start, still on the road before the
# first bend: the HUD, the trial's clock, the car's shadow and the next gate ahead.
cat > "$work/drive.g51" <<SCRIPT
frames 2
click butts1
frames 10
touch 0 down Throttle
seconds 4.2
screenshot $root/docs/drive.png
SCRIPT
shot drive --script "$work/drive.g51" >/dev/null

# The kit with the engine started on the key, D engaged, the telemetry figures and the chart
# shown, six seconds of full throttle down the lane.
cat > "$work/kit.g51" <<SCRIPT
frames 2
press start
frames 2
release
frames 2
press start
seconds 1
release
frames 2
click gearD
click telemetry
click charts
key w down
seconds 6
screenshot $root/docs/kit.png
SCRIPT
shot kit --scene kit --script "$work/kit.g51" >/dev/null
