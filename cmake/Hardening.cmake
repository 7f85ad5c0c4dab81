# The hardening Debian gives its own packages: position-independent
# executables, full RELRO, the strong stack protector, stack clash and
# control-flow protection where the compiler has them, and fortified libc
# calls where the optimiser can see buffer sizes.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(WARNING "The linker cannot make position-independent executables")
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "DOVERAR_HAVE${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
        add_compile_options(${flag})
    endif()
endforeach()
add_link_options(LINKER:-z,relro,-z,now)

# _FORTIFY_SOURCE does nothing without optimisation and warns about it, and
# its checked copies of the libc calls hide them from AddressSanitizer.
if(NOT DOVERAR_SANITIZE)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
