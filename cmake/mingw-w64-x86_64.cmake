# Cross-building the Windows exe on Debian: mingw-w64 for x86_64 with posix
# threads (g++-mingw-w64-x86-64-posix). Use with
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUINTAP_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUINTAP_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUINTAP_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUINTAP_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUINTAP_MINGW_PREFIX})
# Build tools (the text and icon converters) run here, on the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
