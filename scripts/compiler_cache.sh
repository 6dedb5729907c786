# Sourced by ./test and the scripts that build an extra configuration.
# Paths below the repository top are hashed relative to it and the build
# folder is left out of the hash, so a clone in another folder (CI's) and each
# build folder of it (build, build-asan, ...) share one compiler cache, -g
# builds included.
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
# -Werror changes no object, only whether a warning stops the build, so the
# builds with and without it share their cached objects.
export CCACHE_IGNOREOPTIONS=-Werror
# Five builds of a large program do not fit ccache's default size; a size
# the machine's own configuration sets is kept.
if [ -z "${CCACHE_MAXSIZE:-}" ] && command -v ccache >/dev/null; then
  cache_config=$(ccache -p 2>/dev/null || true)
  grep -Eq '^\((/|environment)[^)]*\) max_size =' <<<"$cache_config" || export CCACHE_MAXSIZE=40G
  unset cache_config
fi

# cache_counts prints "hits misses" of the cache so far; cache_report BEFORE
# prints the hit rate since that snapshot.
cache_counts() {
  ccache --print-stats 2>/dev/null |
    awk '$1 ~ /^(direct|preprocessed)_cache_hit$/ {h += $2} $1 == "cache_miss" {m = $2} END {print h + 0, m + 0}'
}
cache_report() {
  local h0 m0 h1 m1
  read -r h0 m0 <<<"$1"
  read -r h1 m1 < <(cache_counts)
  local h=$((h1 - h0)) m=$((m1 - m0))
  [ $((h + m)) -gt 0 ] || return 0
  echo "compiler cache: $h hits, $m misses ($((100 * h / (h + m)))% hits)"
}
