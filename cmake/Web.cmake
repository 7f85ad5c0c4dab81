# The page: the same window source (Doverar.cpp, Unit2) on the layer's DOM
# implementation (vcl/web), built by Emscripten; the build folder is the
# site (index.html, the script, the wasm, the manifest, the icons and the
# worker). Included by the top-level CMakeLists.txt when the target is the
# browser.

# The value rules throw EConvertError: Emscripten ignores exceptions unless
# told at both steps.
add_compile_options(-fexceptions)
add_link_options(-fexceptions $<$<CONFIG:Release,MinSizeRel>:-Os>)
# Emscripten's JS optimizer loads acorn from Debian's node modules, which a
# node that is not Debian's own does not search.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

add_subdirectory(vcl)
add_library(unit2 STATIC Unit2.cpp Unit2.h)
target_include_directories(unit2 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(unit2 PUBLIC vcl)

set(web_dir ${PROJECT_SOURCE_DIR}/desktop/web)
file(READ ${PROJECT_SOURCE_DIR}/vcl/web/Page.css PAGE_STYLE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/vcl/web/Page.css)

file(READ ${PROJECT_SOURCE_DIR}/vcl/web/PageStart.js page_start)
string(STRIP "${page_start}" page_start)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/vcl/web/PageStart.js)

# How a Content-Security-Policy allows one inline script: the base64 of its
# SHA-256 (32 bytes: ten groups of three, then two bytes and a pad).
function(csp_script_hash out text)
    string(SHA256 hex "${text}")
    set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    set(encoded "")
    foreach(at RANGE 0 60 6)
        if(at EQUAL 60)
            string(SUBSTRING ${hex} 60 4 group)
            math(EXPR bits "0x${group} << 8")
            set(count 3)
        else()
            string(SUBSTRING ${hex} ${at} 6 group)
            math(EXPR bits "0x${group}")
            set(count 4)
        endif()
        foreach(i RANGE 1 ${count})
            math(EXPR digit "(${bits} >> (24 - 6 * ${i})) & 63")
            string(SUBSTRING ${digits} ${digit} 1 c)
            string(APPEND encoded ${c})
        endforeach()
    endforeach()
    set(${out} "sha256-${encoded}=" PARENT_SCOPE)
endfunction()

# A page for a program: NAME.html (or index.html) that loads its script,
# and asks for its wasm at once (PageStart.js) rather than when the script
# does.
function(doverar_web_page target page title head)
    set(PAGE_TITLE ${title})
    set(PAGE_HEAD ${head})
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    set(PAGE_PROGRAM ${name})
    string(CONFIGURE "${page_start}" PAGE_START @ONLY)
    csp_script_hash(PAGE_START_HASH "${PAGE_START}")
    configure_file(${web_dir}/index.html.in ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
endfunction()

add_executable(Doverar Doverar.cpp)
target_link_libraries(Doverar PRIVATE unit2)
target_link_options(Doverar PRIVATE "SHELL:--pre-js ${web_dir}/offline.js")
set_property(TARGET Doverar APPEND PROPERTY LINK_DEPENDS ${web_dir}/offline.js)
doverar_web_page(Doverar index.html Doverar
    "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n<link rel=\"icon\" href=\"icon-192.png\">\n")
configure_file(${web_dir}/manifest.webmanifest.in manifest.webmanifest @ONLY)
foreach(size 192 512)
    configure_file(${web_dir}/icon-${size}.png icon-${size}.png COPYONLY)
endforeach()

# The worker keeps exactly the site's files; its cache is named for their contents.
set(site_files index.html Doverar.js Doverar.wasm manifest.webmanifest icon-192.png icon-512.png)
add_custom_command(OUTPUT sw.js
    COMMAND ${CMAKE_COMMAND} -DIN=${web_dir}/sw.js.in -DOUT=sw.js "-DFILES=${site_files}"
        -P ${web_dir}/make-worker.cmake
    DEPENDS Doverar ${web_dir}/sw.js.in ${web_dir}/make-worker.cmake index.html manifest.webmanifest icon-192.png icon-512.png
    COMMENT "Listing the page's files for its worker"
    VERBATIM)
add_custom_target(web_site ALL DEPENDS sw.js)

if(DOVERAR_TESTS)
    # A window on the layer whose handlers throw, for the exception box: its
    # script is THROWER.test.js, so its title is "Thrower".
    add_executable(thrower tests/windows/programs/thrower.cpp)
    set_target_properties(thrower PROPERTIES OUTPUT_NAME THROWER.test)
    target_link_libraries(thrower PRIVATE vcl)
    doverar_web_page(thrower thrower.html Thrower "")
endif()

# The download for any static host: the site's files in a ZIP, named for the version.
install(TARGETS Doverar RUNTIME DESTINATION .)
list(REMOVE_ITEM site_files Doverar.js)
list(TRANSFORM site_files PREPEND ${CMAKE_CURRENT_BINARY_DIR}/)
install(FILES ${site_files} ${CMAKE_CURRENT_BINARY_DIR}/sw.js DESTINATION .)
set(CPACK_PACKAGE_NAME Doverar)
set(CPACK_PACKAGE_VENDOR "The Doverar developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Doverar-${PROJECT_VERSION}-web)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
