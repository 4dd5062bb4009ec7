# Cross build for 64-bit Windows with Debian's MinGW-w64 (packages
# g++-mingw-w64-x86-64-posix and wine for the tests):
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# scripts/build-windows.sh does that and builds.
#
# The posix thread model. The game itself starts no thread and would do
# with the win32 model, but GoogleTest, built with the same compiler for the
# Windows unit tests, needs std::mutex and std::condition_variable, which
# GCC 12's win32 model lacks; one model serves both. winpthread is linked
# in statically with the C++ runtime and libgcc (-static, top-level
# CMakeLists.txt), so the executable needs no DLL beyond those Windows ships
# (scripts/test-windows.sh checks its imports).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELLMARCH_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VELLMARCH_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELLMARCH_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELLMARCH_MINGW_TRIPLE}-windres)
set(CMAKE_STRIP /usr/bin/${VELLMARCH_MINGW_TRIPLE}-strip)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VELLMARCH_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CLI11 and nlohmann/json are header-only: Debian's headers (libcli11-dev,
# nlohmann-json3-dev) serve the cross build as they are. Only their own
# folders go on the include path, never the build machine's /usr/include,
# whose C library headers would shadow MinGW's.
set(VELLMARCH_HOST_HEADER_DIRS /usr/include/CLI /usr/include/nlohmann)
# GoogleTest for Windows is built from Debian's sources (googletest).
set(VELLMARCH_GTEST_SOURCES /usr/src/googletest)

# The tests run under Wine; ctest puts it before each Windows program.
# Debian's 64-bit loader itself, else whatever `wine` there is.
find_program(VELLMARCH_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(VELLMARCH_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELLMARCH_WINE})
endif()
