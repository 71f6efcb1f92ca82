#!/bin/sh
# Runs every libFuzzer target for a bounded time; any finding (crash, sanitizer report, broken invariant, hang)
# fails the run. The corpus grows in <build-dir>/fuzz-corpus, so later runs start where earlier ones stopped.
# Usage: run-fuzzers.sh <build-dir> [seconds-per-target]
set -eu

build=${1:?usage: run-fuzzers.sh <build-dir> [seconds-per-target]}
seconds=${2:-60}
case "$seconds" in
    '' | *[!0-9]*) echo "run-fuzzers: seconds must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
targets="fuzz_kwl_reader fuzz_text_import fuzz_text_model fuzz_typing fuzz_marks"

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
findings="$build/fuzz-findings"
mkdir -p "$findings" "$build/fuzz-logs"

failed=""
summary=""
for t in $targets; do
    binary="$build/fuzz/$t"
    if [ ! -x "$binary" ]; then
        echo "run-fuzzers: $binary is missing; build the fuzz targets first" >&2
        exit 2
    fi
    corpus="$build/fuzz-corpus/$t"
    mkdir -p "$corpus"
    # The window targets keep Qt's font and layout caches, which a per-input leak check takes for leaks (and
    # slows down tenfold); address and undefined-behaviour checks stay on. Key scripts may be long from the start,
    # and ASan's quarantine with Qt's caches keeps the typing target's memory high on long runs.
    extra=""
    case "$t" in
        fuzz_text_model) extra="-detect_leaks=0" ;;
        fuzz_typing | fuzz_marks) extra="-detect_leaks=0 -max_len=256 -len_control=0 -rss_limit_mb=4096" ;;
    esac
    log="$build/fuzz-logs/$t.log"
    echo "run-fuzzers: $t for ${seconds}s"
    status=ok
    # shellcheck disable=SC2086
    if ! "$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$findings/$t-" $extra "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
        status=FINDING
        failed="$failed $t"
        echo "---- $t: last lines of $log"
        tail -n 40 "$log"
        echo "----"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    summary="$summary$(printf '%-18s %12s inputs  %s' "$t" "${runs:-?}" "$status")
"
done

echo
printf '%s' "$summary"
if [ -n "$failed" ]; then
    echo "run-fuzzers: findings in:$failed (inputs saved in $findings; rerun one with: $build/fuzz/<target> <file>)" >&2
    exit 1
fi
