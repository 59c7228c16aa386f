# Cross-build for 32-bit Windows with Debian's MinGW-w64 (i686-w64-mingw32).
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(LXV_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${LXV_MINGW_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${LXV_MINGW_TRIPLET}-g++)
set(CMAKE_RC_COMPILER  ${LXV_MINGW_TRIPLET}-windres)
set(LXV_DLLTOOL        ${LXV_MINGW_TRIPLET}-dlltool)
set(CMAKE_FIND_ROOT_PATH /usr/${LXV_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Double arithmetic in SSE2 registers, so that every intermediate result is an
# IEEE double as on the 64-bit builds, not an 80-bit x87 value (the cents of
# an amount in words depend on it).
set(CMAKE_C_FLAGS_INIT   "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
