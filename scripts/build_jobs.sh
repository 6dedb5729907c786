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
