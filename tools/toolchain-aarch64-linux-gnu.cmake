# Cross-build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu and the
# arm64 libraries of Debian's multiarch (qt6-base-dev:arm64, libgtest-dev:arm64,
# see tools/apt-packages-arm64.txt), found under /usr/lib/aarch64-linux-gnu. Qt's
# moc, rcc and uic are this machine's own (qt6-base-dev-tools). Programs built
# here run under qemu-user (qemu-user-static): the tests, and the drawing
# programs at build time. There is no x87 there, so the core computes in the
# software extended format.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The arm64 C library of the multiarch packages (libc6:arm64) is the one the
# emulator loads, with the loader at /lib/ld-linux-aarch64.so.1, like every arm64
# library the programs link. Not the cross compiler's own copy under
# /usr/aarch64-linux-gnu (qemu's -L): with that one, the drawing programs hang
# where Qt starts its first worker thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

# pkg-config reads the arm64 libraries' own .pc files, not this machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
