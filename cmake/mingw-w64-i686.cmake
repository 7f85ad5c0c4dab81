# 32-bit Windows, cross-built with Debian's mingw-w64; it runs on 32- and 64-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(DOVERAR_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
