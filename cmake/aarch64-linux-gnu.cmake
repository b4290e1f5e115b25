# Cross build for ARM64 (the phones' processor) with Debian's cross compiler and its multiarch
# :arm64 libraries, which live beside the host's in /usr/lib/aarch64-linux-gnu.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake ...  (scripts/setup-arm64.sh does it)
# Test programs run through qemu's user-mode emulator, so ctest and the end-to-end scripts run
# the ARM64 binaries on this machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers and libraries come from the shared /usr tree (multiarch), the C library from the
# cross compiler's own root; programs (pkg-config, moc-like tools) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config reading only the ARM64 .pc files, so SDL2 and Bullet resolve to the
# :arm64 packages and never to the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# The emulator's library root is / : the :arm64 packages put the ARM64 loader at
# /lib/ld-linux-aarch64.so.1 and their libraries in /usr/lib/aarch64-linux-gnu. Not the cross
# compiler's /usr/aarch64-linux-gnu: its loader comes from another glibc build than the libc
# the :arm64 packages install, and with that pair every fork() hangs in the child.
set(G51_ARM64_ROOT / CACHE PATH "Library root the emulator runs the ARM64 programs in")
find_program(G51_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${G51_QEMU_AARCH64} -L ${G51_ARM64_ROOT})
