#!/bin/sh
# The browser build's tests: builds it (scripts/build-web.sh), installs Debian's Chromium and
# chromedriver when they are missing, and runs tests/web/test_web.py against the page in
# headless Chromium. With a native build in build/ (./test makes one) the frame time is also
# compared with the native game's under Xvfb.
#   scripts/test-web.sh [BUILD_WEB_DIR]        (default build-web/)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-web}
"$root/scripts/build-web.sh" "$build"

packages="chromium chromium-driver python3 xvfb xauth"
"$root/scripts/install-missing.sh" test-web $packages

native=""
[ -x "$root/build/garage51" ] && native="$root/build/garage51"
rm -rf "$build/web-test"
# Debian's python3, whatever else is first on the PATH: the tests need only its standard library.
exec /usr/bin/python3 "$root/tests/web/test_web.py" "$build" "$build/web-test" $native
