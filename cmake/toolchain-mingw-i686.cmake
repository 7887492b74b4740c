# 32-bit Windows; the rest is in mingw-toolchain.cmake.
set(MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
