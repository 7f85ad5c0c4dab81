# Sourced by ./run and ./test: compile through ccache where it is installed.
# Paths are hashed relative to the checkout, so that clones and worktrees
# share their cache.
ccache_args=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    ccache_args=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
