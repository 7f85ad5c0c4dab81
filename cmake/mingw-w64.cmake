# What both mingw-w64 toolchain files share; they set DOVERAR_MINGW_TRIPLET first.
# The posix flavour of the compilers (std::thread, std::mutex); everything
# linked statically, so that the program needs only Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${DOVERAR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOVERAR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DOVERAR_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${DOVERAR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Clones and worktrees share the compiler cache, as the Linux trees do.
find_program(DOVERAR_CCACHE ccache)
if(DOVERAR_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER ${DOVERAR_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${DOVERAR_CCACHE})
endif()
