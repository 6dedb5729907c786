#!/usr/bin/env bash
# scripts/build says nothing when the targets are up to date, and shows a
# build that has work, its errors included, as ninja gives it. Run on a copy
# of the script over a project of two small programs in a folder of its own
# (one globbed source folder, as the project's own build globs its sources).
set -u
source_top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top=$work/top
mkdir -p "$top/scripts" "$top/src"
cp "$source_top/scripts/build" "$source_top/scripts/build_jobs.sh" "$source_top/scripts/compiler_cache.sh" \
  "$top/scripts/"
cat > "$top/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(quiet CXX)
file(GLOB sources CONFIGURE_DEPENDS src/*.cpp)
add_executable(first ${sources})
add_executable(second second.cpp)
CMAKE
echo 'int main() { return 0; }' > "$top/src/main.cpp"
echo 'int main() { return 0; }' > "$top/second.cpp"
failed=0
# build EXPECTED-STATUS PATTERN [TARGET...]: PATTERN is a grep -E pattern the
# output must match, or empty for no output at all.
build() {
  local expected=$1 pattern=$2 out status
  shift 2
  out=$(HOME=$work CMAKE_BUILD_PARALLEL_LEVEL=2 "$top/scripts/build" "$@" 2>&1)
  status=$?
  if [ $status != "$expected" ] || { [ -z "$pattern" ] && [ -n "$out" ]; } ||
    { [ -n "$pattern" ] && ! grep -Eq "$pattern" <<<"$out"; }; then
    echo "scripts/build $* after $step: status $status, $expected expected; output:"
    echo "$out"
    failed=1
  fi
}
step="a fresh checkout"; build 0 'Linking CXX executable first' first
step="nothing changed"; build 0 '' first
step="nothing changed, every target"; build 0 'Linking CXX executable second'
step="nothing changed, every target"; build 0 ''
echo 'int helper() { return 1; }' > "$top/src/helper.cpp"
step="a file added to the globbed folder"; build 0 'Building CXX object .*helper\.cpp\.o' first
step="nothing changed"; build 0 '' first
echo 'int helper() { return nothing; }' > "$top/src/helper.cpp"
step="a compile error"; build 1 'error: .*nothing.* was not declared' first
exit $failed
