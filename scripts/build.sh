#!/usr/bin/env bash
# Builds tvka into build/ (or the folder given as $1 with extra cmake args).
# TVKA_JOBS sets the number of parallel jobs (default: every core);
# TVKA_TARGET builds that target alone (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"${TVKA_JOBS:-$(nproc)}" ${TVKA_TARGET:+--target "$TVKA_TARGET"}
