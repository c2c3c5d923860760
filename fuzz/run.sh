#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time from its committed seeds and prints
# the executions per target. The seeds stay as committed: each run grows a corpus of its own in
# the build folder. A finding (crash, leak, sanitizer report) is saved under <build>/findings and
# makes the run fail; turn it into a fixture test of the normal tests.
set -u
build="$1"
seconds="${2:-60}"
here=$(cd "$(dirname "$0")" && pwd)
status=0
summary=""
mkdir -p "$build/findings"
for bin in "$build"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  name=${name#fuzz_}
  work="$build/corpus/$name"
  mkdir -p "$work"
  log="$build/findings/$name.log"
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$name-" "$work" "$here/corpus/$name" >"$log" 2>&1
  rc=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ $rc -ne 0 ]; then
    status=1
    summary+=$(printf '%-14s FINDING (see %s)' "$name" "$log")$'\n'
  else
    summary+=$(printf '%-14s %12s executions in %ss' "$name" "${execs:-?}" "$seconds")$'\n'
  fi
done
printf '%s' "$summary"
exit $status
