# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the test
# programs run under qemu-user (qemu-user-static). There is no x87 there, so the
# core computes in the software extended format.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The target's libraries, and GoogleTest built for it by tools/cross-arm64.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${ZORVIK_ARM64_GTEST_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /usr/aarch64-linux-gnu)
