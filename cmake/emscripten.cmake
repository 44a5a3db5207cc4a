# Building the page with Debian's emscripten (package emscripten): its own
# CMake platform file, found where Debian puts it. Use with
#   cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
find_file(QUINTAP_EMSCRIPTEN_PLATFORM Emscripten.cmake
          PATHS /usr/share/emscripten/cmake/Modules/Platform $ENV{EMSCRIPTEN}/cmake/Modules/Platform
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUINTAP_EMSCRIPTEN_PLATFORM)
  message(FATAL_ERROR "emscripten's Emscripten.cmake not found: install Debian's emscripten (scripts/web.sh does)")
endif()
include(${QUINTAP_EMSCRIPTEN_PLATFORM})

# emcc's JavaScript tools need Debian's node modules (node-acorn), which a
# node from elsewhere on PATH does not look for.
if(IS_DIRECTORY /usr/share/nodejs)
  set(quintap_node_path /usr/share/nodejs)
  if(DEFINED ENV{NODE_PATH})
    string(APPEND quintap_node_path ":$ENV{NODE_PATH}")
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${quintap_node_path})
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${quintap_node_path})
endif()
