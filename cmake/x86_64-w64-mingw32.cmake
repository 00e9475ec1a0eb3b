# Cross build for 64-bit Windows with Debian's MinGW-w64 cross compiler
# (g++-mingw-w64-x86-64-posix). The posix-threads variant, because the C++
# library's std::thread and std::mutex need it; its winpthread is linked in
# statically like the rest (cmake/Hardening.cmake), so the programs import
# system DLLs only. The cross C library and zlib (libz-mingw-w64-dev) live
# under /usr/x86_64-w64-mingw32.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(graph2d_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${graph2d_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${graph2d_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${graph2d_mingw}-windres)
set(CMAKE_AR ${graph2d_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${graph2d_mingw}-ranlib CACHE FILEPATH "")
set(CMAKE_OBJCOPY ${graph2d_mingw}-objcopy CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${graph2d_mingw}-objdump CACHE FILEPATH "")
set(CMAKE_STRIP ${graph2d_mingw}-strip CACHE FILEPATH "")

# Libraries, headers and CMake packages only from the cross prefix; host
# programs (cmake's own tools, the shell, wine) are found as usual.
set(CMAKE_FIND_ROOT_PATH /usr/${graph2d_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No pkg-config files of the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${graph2d_mingw}/lib/pkgconfig)
