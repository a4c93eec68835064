# Cross-build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix);
# the test programs run under wine64. long double is the x87's 80-bit format
# there, so the core computes on the hardware as on x86-64 Linux. The one
# toolchain of every Windows build: ZORVIK's, and Qt's and the libraries' from
# Debian's sources (tools/build-qt-windows, tools/build-windows-libs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The target's libraries: MinGW's own, GoogleTest, and Qt, zlib, libpng and
# dxflib built for it from Debian's sources (tools/build-windows, which passes
# their folders; a build of the core alone needs only GoogleTest's).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZORVIK_WINDOWS_GTEST_PREFIX ZORVIK_WINDOWS_QT_PREFIX
     ZORVIK_WINDOWS_LIBS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ZORVIK_WINDOWS_GTEST_PREFIX} ${ZORVIK_WINDOWS_QT_PREFIX}
    ${ZORVIK_WINDOWS_LIBS_PREFIX})
if(ZORVIK_WINDOWS_LIBS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${ZORVIK_WINDOWS_LIBS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
if(ZORVIK_WINDOWS_QT_PREFIX)
  # Qt's tools (moc, rcc, uic) are this machine's, from Debian's packages.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program carries its C and C++ runtime and the threads library, so that
# it runs under wine, or on a Windows machine, without DLLs copied beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 package puts the loader outside PATH; tools/wine-run starts
# the programs with it and copes with its rare silent start-up failures.
find_program(ZORVIK_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZORVIK_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
endif()
