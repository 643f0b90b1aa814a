#!/usr/bin/env bash
# Keeps unused functions out: builds the programs and tools with every function in a section of its own (no
# optimisation, so that nothing is inlined away) and fails on a library function that no link keeps and that
# scripts/unused-functions.txt does not already list. -Wall's -Wunused covers the file-local ones in every build.
set -euo pipefail
cd "$(dirname "$0")/../.."
programs=(kestrin tonwick audiotool scorepng skindemo songtool windemo)
cmake -S . -B build-unused -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRIN_WERROR=ON \
    -DCMAKE_C_FLAGS="-ffunction-sections -g0" -DCMAKE_CXX_FLAGS="-ffunction-sections -g0" >/dev/null
cmake --build build-unused -j "$(nproc)" --target "${programs[@]}" >/dev/null
python3 scripts/unused-functions.py build-unused "${programs[@]}"
