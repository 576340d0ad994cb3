#!/usr/bin/env bash
# Sets up, builds the program alone (target tvka, not the test suite) and
# runs the example spec in examples/.  TVKA_JOBS sets the number of parallel
# jobs (default: every core).  The build is build/ with the flags that
# scripts/test.sh gives it (scripts/build.sh, warnings as errors), so that
# the test suite's build reuses every object compiled here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
TVKA_TARGET=tvka bash scripts/build.sh build -DTVKA_WERROR=ON
cd examples
../build/tvka "${1:-airline}"
