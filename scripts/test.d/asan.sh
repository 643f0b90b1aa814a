#!/usr/bin/env bash
# Builds the unit tests, the window tests and both programs with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them: each unit suite whole, in shuffled order (a fixed seed; SHUFFLE_SEED=0 picks a new one), then
# the window tests, end-to-end tests included, each on a display of its own, side by side (the end-to-end
# runs alone, last), with /tmp and HOME watched (scripts/watched.sh). An address or leak report goes to a
# file of its own in build-asan/reports, so that one from a program a test started fails the stage as well as one
# from the test itself; an undefined behaviour report ends its process (halt_on_error) and goes to its output, which
# the end-to-end tests read.
set -uo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc)
cmake -S . -B build-asan -G Ninja -DKESTRIN_ASAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build build-asan -j "$jobs" --target unit_tests window_tests || exit 1
reports=$PWD/build-asan/reports
rm -rf "$reports"
# Open to all: one end-to-end test runs the installed program as an unprivileged user.
mkdir -p "$reports" && chmod 1777 "$reports" || exit 1
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:log_path=$reports/asan:${ASAN_OPTIONS:-}"
# Suppressions used are not listed: a file in the reports folder is a report.
export LSAN_OPTIONS="suppressions=$PWD/scripts/test.d/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
status=0

echo "-- unit suites"
seed=${SHUFFLE_SEED:-1}
logs=$(mktemp -d build-asan/logs.XXXXXX)
# One suite per core at a time; each prints its log only when it fails.
xargs -P "$jobs" -I{} sh -c 'log="$1/$(basename "$2").log"
    if cmake/test_sandbox.sh build-asan/sandbox "$2" --gtest_shuffle --gtest_random_seed="$3" >"$log" 2>&1; then
        echo "passed $(basename "$2")"
    else
        tail -60 "$log"; echo "FAILED $(basename "$2")"; exit 1
    fi' _ "$logs" {} "$seed" < build-asan/unit_tests.txt || status=1
rm -rf "$logs"

# The end-to-end runs start the programs and enter notes, drag, play and export at a user's pace; among seven other
# sanitizer programs their steps outlast their waits, so they run alone, one after the other, after the others.
alone='end_to_end$'
for batch in others alone; do
    echo "-- window tests: $batch"
    log=$(mktemp)
    if [ "$batch" = others ]; then
        selection=(-E "$alone" -j "$jobs")
    else
        selection=(-R "$alone")
    fi
    scripts/watched.sh build-asan/watch-window ctest --test-dir build-asan -L window "${selection[@]}" \
        --output-on-failure --timeout 900 2>&1 | tee "$log"
    [ "${PIPESTATUS[0]}" -ne 0 ] && status=1
    # A run that executed nothing is a failure.
    grep -qE 'tests passed, [0-9]+ tests failed out of [1-9]' "$log" || { echo "asan.sh: no $batch ran"; status=1; }
    rm -f "$log"
done

found=$(find "$reports" -type f | sort)
if [ -n "$found" ]; then
    echo "-- sanitizer reports"
    for report in $found; do
        echo "== $report"
        head -80 "$report"
    done
    echo "asan.sh: $(echo "$found" | wc -l) sanitizer report(s), kept in $reports"
    status=1
fi
exit $status
