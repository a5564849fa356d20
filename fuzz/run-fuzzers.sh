#!/bin/bash
# Runs every fuzz target of a build for a while, two or more at a time, and
# says per target how many inputs it ran and whether it crashed.
#
#   [FUZZ_SEED=N] fuzz/run-fuzzers.sh BUILD SECONDS JOBS [READER...]
#
# With FUZZ_SEED every target mutates from that seed, so a run mostly replays
# the inputs of an earlier one with the same seed, as far as it gets in its time.
#
# Each target starts from its seeds (fuzz/corpus/READER) and the kept crash
# inputs (tests/fixtures/fuzz-regressions/READER), copied into a scratch corpus
# under BUILD that keeps growing from run to run; the repository's corpus only
# grows when someone copies inputs back on purpose. A crashing input is saved
# under BUILD/fuzz-artifacts/READER/ and the end of the target's log is shown.
set -u
cd "$(dirname "$0")/.."
# The sandboxes' game folders go to memory when there is some to spare: the
# game writes its files durably (synced), which on a disk costs more than a run.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
build=$1
seconds=$2
jobs=$3
shift 3

if [ $# -gt 0 ]; then
    readers="$*"
else
    readers=$(for target in "$build"/fuzz/*_fuzzer; do basename "$target" _fuzzer; done)
fi

run_one() {
    reader=$1
    target="$build/fuzz/${reader}_fuzzer"
    scratch="$build/fuzz-corpus/$reader"
    artifacts="$build/fuzz-artifacts/$reader"
    log="$build/fuzz-logs/$reader.log"
    mkdir -p "$scratch" "$artifacts" "$(dirname "$log")"
    [ -d "fuzz/corpus/$reader" ] && cp -r "fuzz/corpus/$reader/." "$scratch/"
    corpora="$scratch"
    [ -d "tests/fixtures/fuzz-regressions/$reader" ] && corpora="$corpora tests/fixtures/fuzz-regressions/$reader"
    options=""
    case "$reader" in bitmap | sounddecode) ;; *) options="-dict=fuzz/text.dict" ;; esac
    [ -n "${FUZZ_SEED:-}" ] && options="$options -seed=$FUZZ_SEED"
    # The sanitizers stop at the first report; a run longer than the timeout is a hang.
    # The sandbox's folder lives for the whole run and the fuzzer may end without
    # removing it: give each run its own temporary folder and remove that after.
    sandbox_tmp=$(mktemp -d)
    TMPDIR="$sandbox_tmp" "$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" $options $corpora >"$log" 2>&1
    status=$?
    rm -rf "$sandbox_tmp"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')
    if [ "$status" -eq 0 ]; then
        echo "fuzz $reader: ${runs:-0} inputs in ${seconds} s, no crash"
    else
        echo "fuzz $reader: CRASHED after ${runs:-0} inputs (exit $status); log $log"
        ls "$artifacts" | sed "s|^|    input: $artifacts/|"
        # The report from its first line, which names the fault, to its summary.
        first=$(grep -n -m 1 -E '==[0-9]+==ERROR|ALARM|runtime error|\[verify\]|out-of-memory|deadly signal' "$log" | cut -d: -f1)
        sed -n "${first:-1},\$p" "$log" | head -n 30 | sed 's/^/    /'
        grep -m 1 '^SUMMARY' "$log" | sed 's/^/    /'
        return 1
    fi
}

failed=0
passed=0
running=0
results=$(mktemp)
for reader in $readers; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
    ( if run_one "$reader"; then echo pass >>"$results"; else echo fail >>"$results"; fi ) &
    running=$((running + 1))
done
wait
passed=$(grep -c pass "$results")
failed=$(grep -c fail "$results")
rm -f "$results"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
