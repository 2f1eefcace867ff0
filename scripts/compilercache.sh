# Sourced by the build scripts: compile through ccache when it is there, so a second build of the
# same sources (another clone, a CI run) reuses what was compiled before. Paths are made relative to
# the clone, so clones in different folders share the cache.
CACHE_VLAGGEN=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  CACHE_VLAGGEN=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
