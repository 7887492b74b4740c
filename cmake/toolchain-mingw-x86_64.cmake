# 64-bit Windows; the rest is in mingw-toolchain.cmake.
set(MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
