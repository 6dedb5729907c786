# Sourced by the scripts that build. build_jobs NAME prints the number of jobs
# of a build: CMAKE_BUILD_PARALLEL_LEVEL when set, every core otherwise. A
# value that is no number of jobs is refused in one line that begins with
# NAME, rather than by cmake with its whole usage.
build_jobs() {
  local jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
  if [ -z "$jobs" ]; then nproc; return 0; fi
  case $jobs in
    0* | *[!0-9]*)
      echo "$1: CMAKE_BUILD_PARALLEL_LEVEL is the number of build jobs, a whole number from 1, not $jobs" >&2
      return 2 ;;
  esac
  echo "$jobs"
}

# build_quietly NAME DIR [ARG...] builds in DIR (cmake --build DIR ARG...)
# with its steps in DIR/build.log rather than on the screen. A failed build
# says so in a line that begins with NAME, followed by its errors, so that a
# stage never ends with nothing said.
build_quietly() {
  local name=$1 dir=$2
  shift 2
  cmake --build "$dir" "$@" >"$dir/build.log" 2>&1 && return 0
  local status=$?
  echo "$name: the build in $dir failed; see $dir/build.log" >&2
  grep -E '^FAILED: |error|No space left' "$dir/build.log" | head -n 40 >&2 || tail -n 40 "$dir/build.log" >&2
  return $status
}
