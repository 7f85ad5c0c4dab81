# The build folders, one per purpose, and how each is configured. Sourced
# from the checkout's root by ./run, ./test, bench/*/run, tools/screenshot and
# the tests that build a tree of their own.
#
#   configure_tree PURPOSE   configures the folder of that purpose (quietly)
build_test=build/test        # ./test: Debug, sanitizers, warnings as errors, every test
build_release=build/release  # ./run and the hardening test: the program as it ships
build_bench=build/bench      # the benchmarks and tools/screenshot: Release with the tests' helpers
build_nogui=build/nogui      # the value rules alone, without Qt, flagged as for ./test

source "$(dirname "${BASH_SOURCE[0]}")/ccache.sh"

configure_tree() {
    local purpose=$1 build args
    case $purpose in
        test)    build=$build_test
                 args=(-DCMAKE_BUILD_TYPE=Debug -DDOVERAR_TESTS=ON -DDOVERAR_SANITIZE=ON -DDOVERAR_WERROR=ON) ;;
        release) build=$build_release
                 args=(-DCMAKE_BUILD_TYPE=Release) ;;
        bench)   build=$build_bench
                 args=(-DCMAKE_BUILD_TYPE=Release -DDOVERAR_TESTS=ON) ;;
        nogui)   build=$build_nogui
                 args=(-DCMAKE_BUILD_TYPE=Debug -DDOVERAR_GUI=OFF -DDOVERAR_TESTS=ON -DDOVERAR_SANITIZE=ON -DDOVERAR_WERROR=ON) ;;
        *) echo "configure_tree: no build purpose \"$purpose\"" >&2; return 1 ;;
    esac
    cmake -S . -B "$build" -G Ninja "${args[@]}" "${ccache_args[@]}" >/dev/null
}
