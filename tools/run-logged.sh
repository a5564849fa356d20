#!/bin/sh
# Runs a command with its output in LOG, then prints the log whole, under a
# heading, so that lines of work run side by side do not mix their output.
#   run-logged.sh LOG COMMAND...
# Exits with the command's status; the heading says how long it took.
set -u
log=$1
shift
start=$(date +%s)
echo "== started: $* (output in $log)"
"$@" >"$log" 2>&1
status=$?
end=$(date +%s)
if [ "$status" = 0 ]; then result="passed"; else result="FAILED (exit $status)"; fi
echo "== $result after $((end - start)) s: $*"
cat "$log"
echo "== end of $log: $result"
exit "$status"
