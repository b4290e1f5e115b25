#!/bin/sh
# Shared set-up for ./run, ./test and ./benchmark: installs the Debian packages the build
# needs (only when some are missing, so a second run goes straight to the build), then
# configures and builds in the directory given.
#   scripts/setup.sh BUILD_DIR [cmake options...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1; shift

packages="build-essential cmake pkg-config libsdl2-dev libbullet-dev libsqlite3-dev sqlite3 \
libstb-dev nlohmann-json3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev \
fonts-dejavu-core libgles-dev libegl-dev xvfb xauth"

"$root/scripts/install-missing.sh" setup $packages

# G51_JOBS caps the parallel compiles where memory is shorter than cores.
jobs=${G51_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "$@" >&2
else
  cmake -S "$root" -B "$build" "$@" >/dev/null
fi
cmake --build "$build" -j "$jobs" >&2
