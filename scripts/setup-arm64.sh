#!/bin/sh
# Cross build for ARM64, run under qemu's user-mode emulator: installs the cross compiler, qemu
# and the :arm64 development packages (only when some are missing, so a second run goes
# straight to the build), then configures and builds through scripts/setup.sh.
#   scripts/setup-arm64.sh [BUILD_DIR [cmake options...]]    BUILD_DIR defaults to build-arm64/
# Then: cd build-arm64 && ctest    (every test runs through the emulator)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-arm64}
[ $# -gt 0 ] && shift

host="crossbuild-essential-arm64 qemu-user"
arm64="libsdl2-dev libbullet-dev libsqlite3-dev libstb-dev libgtest-dev libgmock-dev \
libbenchmark-dev libgles-dev libegl-dev"

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=""
for p in $host; do installed "$p" || missing="$missing $p"; done
for p in $arm64; do installed "$p:arm64" || missing="$missing $p:arm64"; done
if [ -n "$missing" ]; then
  echo "setup-arm64: installing Debian packages:$missing" >&2
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
  fi
  # Other builds on the machine may hold the package lock for a while: wait for it.
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends $missing >&2
fi

exec "$root/scripts/setup.sh" "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" "$@"
