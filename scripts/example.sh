#!/usr/bin/env bash
# Sets up, builds tvka and runs the example spec in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
cd examples
../build/tvka "${1:-airline}"
