# The Windows program: the same window source (Doverar.cpp, Unit2) on the
# layer's Win32 implementation (vcl/win32), with its resources; and, for the
# tests, the programs that the Linux test tree runs under Wine. Included by
# the top-level CMakeLists.txt when the target is Windows.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
# Release builds ship stripped: the size that users download.
add_link_options($<$<CONFIG:Release,MinSizeRel>:-s>)

# The layer's public headers, and its Win32 implementation (vcl/win32).
add_subdirectory(vcl)
add_library(unit2 STATIC Unit2.cpp Unit2.h)
target_include_directories(unit2 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(unit2 PUBLIC vcl)

set(DOVERAR_RC_DIR ${PROJECT_SOURCE_DIR}/desktop/windows)
configure_file(desktop/windows/Doverar.rc.in Doverar.rc @ONLY)
add_executable(Doverar WIN32 Doverar.cpp ${CMAKE_CURRENT_BINARY_DIR}/Doverar.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/Doverar.rc APPEND PROPERTY OBJECT_DEPENDS
    ${DOVERAR_RC_DIR}/doverar.ico ${DOVERAR_RC_DIR}/Doverar.manifest)
target_link_libraries(Doverar PRIVATE unit2)

if(DOVERAR_TESTS)
    # GoogleTest from Debian's sources, built with the cross compiler.
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    add_subdirectory(tests/colorvalue)
    add_subdirectory(tests/windows/programs)
    add_subdirectory(bench/windows)
endif()

# The download: a ZIP of the program and its short German and English texts
# (CRLF and a UTF-8 mark, as Notepad reads them), named for the version and
# the processor; `cpack`, or the package step of the windows-* workflow
# presets, makes it in the build folder. Nothing to unpack into a folder of
# its own: the program is one file.
install(TARGETS Doverar RUNTIME DESTINATION .)
foreach(text LIESMICH README)
    configure_file(desktop/windows/${text}.txt.in ${text}.txt @ONLY NEWLINE_STYLE WIN32)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${text}.txt DESTINATION .)
endforeach()
set(CPACK_PACKAGE_NAME Doverar)
set(CPACK_PACKAGE_VENDOR "The Doverar developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Doverar-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
