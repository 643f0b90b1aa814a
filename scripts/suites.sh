#!/usr/bin/env bash
# Runs one stage of test suites in the instrumented tree (build-asan: AddressSanitizer and
# UndefinedBehaviorSanitizer) with /tmp and HOME watched (scripts/watched.sh): suites.sh unit|window.
# unit: each unit suite whole, in shuffled order (a fixed seed; SHUFFLE_SEED=0 picks a new one), one per core.
# window: the window tests, each on a display of its own, side by side, then the end-to-end runs alone, last.
# An address or leak report goes to a file of its own in build-asan/reports, so that one from a program a test
# started fails the stage as well as one from the test itself; an undefined behaviour report ends its process
# (halt_on_error) and goes to its output, which the end-to-end tests read. The last line says what ran.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
stage=$1
jobs=$(nproc)
tree=build-asan
reports=$PWD/$tree/reports
rm -rf "$reports"
# Open to all: one end-to-end test runs the installed program as an unprivileged user.
mkdir -p "$reports" && chmod 1777 "$reports" || exit 1
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:log_path=$reports/asan:${ASAN_OPTIONS:-}"
# Suppressions used are not listed: a file in the reports folder is a report.
export LSAN_OPTIONS="suppressions=$PWD/scripts/test.d/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
status=0
result=""

run_units() {
    local seed=${SHUFFLE_SEED:-1}
    local logs
    logs=$(mktemp -d "$tree/logs.XXXXXX") || return 1
    # Each suite prints its log only when it fails.
    scripts/watched.sh "$tree/watch-unit" xargs -P "$jobs" -I{} sh -c 'log="$1/$(basename "$2").log"
        if cmake/test_sandbox.sh "$4/sandbox" "$2" --gtest_shuffle --gtest_random_seed="$3" >"$log" 2>&1; then
            echo "passed $(basename "$2")"
        else
            tail -60 "$log"; echo "FAILED $(basename "$2")"; exit 1
        fi' _ "$PWD/$logs" {} "$seed" "$PWD/$tree" <"$tree/unit_tests.txt" | tee "$logs/summary"
    local rc=${PIPESTATUS[0]}
    local passed failed total
    passed=$(grep -c '^passed ' "$logs/summary")
    failed=$(grep -c '^FAILED ' "$logs/summary")
    total=$(grep -c . "$tree/unit_tests.txt")
    result="$passed of $total suites passed (shuffled, seed $seed), $failed failed"
    # A run that executed nothing, or not every suite, is a failure.
    if [ "$rc" -ne 0 ] || [ "$total" -eq 0 ] || [ "$passed" -ne "$total" ]; then
        status=1
    fi
    rm -rf "$logs"
}

run_windows() {
    # The end-to-end runs start the programs and enter notes, drag, play and export at a user's pace; among seven
    # other sanitizer programs their steps outlast their waits, so they run alone, one after the other, after the
    # others. So does the run of the installed converter, which starts it afresh as another user.
    local alone='end_to_end$|^converter_installed_settings$'
    local batch log selection
    for batch in others alone; do
        echo "-- window tests: $batch"
        log=$(mktemp)
        if [ "$batch" = others ]; then
            selection=(-E "$alone" -j "$jobs")
        else
            selection=(-R "$alone")
        fi
        scripts/watched.sh "$tree/watch-window" ctest --test-dir "$tree" -L window "${selection[@]}" \
            --output-on-failure --timeout 900 2>&1 | tee "$log"
        [ "${PIPESTATUS[0]}" -ne 0 ] && status=1
        # A run that executed nothing is a failure.
        if ! grep -qE 'tests passed, [0-9]+ tests failed out of [1-9]' "$log"; then
            echo "suites.sh: no $batch ran"
            status=1
        fi
        result+="${result:+; }$batch: $(grep -E 'tests passed|No tests were found|left outside' "$log" | tail -1)"
        rm -f "$log"
    done
}

case $stage in
unit) run_units ;;
window) run_windows ;;
*)
    echo "usage: suites.sh unit|window" >&2
    exit 2
    ;;
esac

found=$(find "$reports" -type f | sort)
if [ -n "$found" ]; then
    echo "-- sanitizer reports"
    for report in $found; do
        echo "== $report"
        head -80 "$report"
    done
    result+="; $(echo "$found" | wc -l) sanitizer report(s), kept in $reports"
    status=1
fi
echo "suites.sh: $stage: $result"
exit $status
