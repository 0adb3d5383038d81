# Cross-compiling for 32-bit Windows with Debian's mingw-w64 (i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TAVIRO_MINGW_PREFIX i686-w64-mingw32)
# The win32 thread model: no libwinpthread, whose imports (GetTickCount64 and others) the first
# 32-bit Windows systems do not have. Threads are the program's own CreateThread calls.
set(CMAKE_C_COMPILER ${TAVIRO_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${TAVIRO_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${TAVIRO_MINGW_PREFIX}-windres)
set(CMAKE_AR ${TAVIRO_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${TAVIRO_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

# Code for a Pentium: no cmov and no other instruction of later processors, in the program and in
# the libraries built with this file alike.
set(CMAKE_C_FLAGS_INIT "-march=i586")
set(CMAKE_CXX_FLAGS_INIT "-march=i586")

# Libraries and headers come from the cross-built prefix (CMAKE_PREFIX_PATH) and the mingw
# sysroot, never from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVIRO_MINGW_PREFIX} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
