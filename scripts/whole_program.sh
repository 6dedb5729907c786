# Sourced by scripts/sanitize, scripts/ubsan and scripts/windows, which run
# each test program whole (one process for all its tests) with no ctest around
# it to bound it.
# run_whole_program NAME PROGRAM LOG runs the test program at the path PROGRAM
# in its own folder, its output in LOG, for at most whole_program_seconds;
# its status is the program's. One that runs out is ended with its children
# (SIGTERM, then SIGKILL), and a line that begins with NAME says so, naming
# the program and the test it was in (the last one the log shows started),
# with status 124: a hang fails the stage with its reason instead of holding
# it. The bound is far past any whole run, which ctest would allow 900 s per
# test.
whole_program_seconds=1800

run_whole_program() {
  local name=$1 program=$2 log=$3 start=$SECONDS status
  (cd "$(dirname "$program")" && exec timeout --kill-after=30 "$whole_program_seconds" "./$(basename "$program")" >"$log" 2>&1) &
  local pid=$!
  # timeout keeps the program in a process group of its own, out of reach of
  # the terminal's Ctrl-C: a stop signal that ends the stage goes on to it,
  # and timeout hands it to the whole group.
  local s
  for s in INT TERM HUP; do trap "kill -$s $pid 2>/dev/null" "$s"; done
  # A trapped signal ends the wait early, the program still running.
  while :; do
    status=0
    wait "$pid" 2>/dev/null || status=$?
    if [ $status -le 128 ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
  done
  trap - INT TERM HUP
  if { [ $status = 124 ] || [ $status = 137 ]; } && [ $((SECONDS - start)) -ge "$whole_program_seconds" ]; then
    # Tests run one after another: the last one started, and whether a verdict followed it.
    local where
    where=$(awk '/^\[ RUN      \] /{test=substr($0, 14); ended=0; next}
      /^\[ +(OK|FAILED|SKIPPED) +\] /{ended=1}
      END{if (test == "") print "before its first test"; else print (ended ? "after its last test, " : "in ") test}' "$log")
    echo "$name: $(basename "$program") ran out of its ${whole_program_seconds} s $where; see $log" >&2
    return 124
  fi
  return $status
}
export whole_program_seconds
export -f run_whole_program
