#!/usr/bin/env bash
# Sets up, builds the program alone (target tvka, not the test suite) and
# runs the example spec in examples/.  TVKA_JOBS sets the number of parallel
# jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${TVKA_JOBS:-$(nproc)}" --target tvka
cd examples
../build/tvka "${1:-airline}"
