# Cross build for 64-bit ARM Linux with Debian's aarch64 cross compiler
# (g++-aarch64-linux-gnu) against the arm64 multiarch packages: their headers
# are in /usr/include (and /usr/include/aarch64-linux-gnu), their libraries
# and CMake package files in /usr/lib/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Searches look under lib/aarch64-linux-gnu of each prefix, never under the
# host's lib/x86_64-linux-gnu. The multiarch packages live under / itself and
# the cross C library under /usr/aarch64-linux-gnu; host programs (cmake's
# own tools, the shell) are found as usual.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
