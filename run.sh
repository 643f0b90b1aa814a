#!/usr/bin/env bash
# Builds and starts the composer (./run.sh) or the converter (./run.sh converter): only that program and the
# files it needs beside it (data, skin pictures, music font), not the tests, tools and benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
program=kestrin
if [ "${1:-}" = "converter" ]; then program=tonwick; shift; fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target "$program"
exec "build/bin/$program" "$@"
