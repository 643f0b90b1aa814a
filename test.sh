#!/usr/bin/env bash
# Builds everything once, instrumented (AddressSanitizer and UndefinedBehaviorSanitizer, tree build-asan, warnings
# as errors), and runs every test in that one tree: unit suites whole and shuffled, then window tests (each on a
# virtual display of its own, the end-to-end runs alone at the end), with /tmp and HOME watched for leftovers and
# any sanitizer report failing its stage (scripts/suites.sh); then the format check (.clang-format), the include-edge
# check (scripts/include-map.txt), the internal-header marks (scripts/internal-headers.py), the layer diagram of
# docs/ARCHITECTURE.md against that map, then the extra steps in scripts/test.d/ (fuzz replay and fixed-seed runs
# in a clang tree, ThreadSanitizer runs). The programs ./run.sh starts are built plain in build/, apart from this.
# The summary gives each stage's time.
set -uo pipefail
cd "$(dirname "$0")"
status=0
summary=()
started=$SECONDS
stage_start=$SECONDS
took=""
stage_time() {  # sets $took to the time since the last call, as "(M:SS)"; not in a subshell, so the clock moves on
    local seconds=$((SECONDS - stage_start))
    stage_start=$SECONDS
    took=$(printf '(%d:%02d)' $((seconds / 60)) $((seconds % 60)))
}

./scripts/deps.sh || exit 1
jobs=$(nproc)
# Warnings are errors here, so that none is left behind; a developer's own build only shows them.
cmake -S . -B build-asan -G Ninja -DKESTRIN_ASAN=ON -DKESTRIN_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null || exit 1
cmake --build build-asan -j "$jobs" || exit 1
stage_time
summary+=("build: done $took")

for label in unit window; do
    echo "== $label"
    log=$(mktemp)
    scripts/suites.sh "$label" 2>&1 | tee "$log"
    if [ "${PIPESTATUS[0]}" -eq 0 ]; then result=passed; else result=FAILED; status=1; fi
    stage_time
    summary+=("$label: $result: $(grep '^suites.sh: ' "$log" | tail -1 | sed 's/^suites.sh: [a-z]*: //') $took")
    rm -f "$log"
done

echo "== format"
if scripts/check-format.sh; then result=passed; else result=FAILED; status=1; fi
stage_time
summary+=("format: $result $took")

echo "== include edges"
if python3 scripts/check-includes.py; then result=passed; else result=FAILED; status=1; fi
stage_time
summary+=("include edges: $result $took")

echo "== internal headers"
if python3 scripts/internal-headers.py; then result=passed; else result=FAILED; status=1; fi
stage_time
summary+=("internal headers: $result $took")

echo "== layer diagram"
if python3 scripts/layer-diagram.py --check docs/ARCHITECTURE.md; then result=passed; else result=FAILED; status=1; fi
stage_time
summary+=("layer diagram: $result $took")

for step in scripts/test.d/*.sh; do
    [ -e "$step" ] || continue
    echo "== $(basename "$step")"
    if bash "$step"; then result=passed; else result=FAILED; status=1; fi
    stage_time
    summary+=("$(basename "$step"): $result $took")
done

echo
printf '%s\n' "${summary[@]}"
stage_start=$started
stage_time
echo "total $took"
[ "$status" -eq 0 ] && echo "ALL TESTS PASSED" || echo "SOME TESTS FAILED"
exit "$status"
