#!/usr/bin/env bash
# Builds tvka into build/ (or the folder given as $1 with extra cmake args).
# TVKA_JOBS sets the number of parallel jobs (default: every core);
# TVKA_TARGET builds that target alone (default: all).
# The optimised builds carry line tables only (-g1): enough for the
# sanitizers' reports and a debugger's backtrace, and a fifth less compile
# time than full debug information (the code generated is the same).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null
cmake --build "$dir" -j"${TVKA_JOBS:-$(nproc)}" ${TVKA_TARGET:+--target "$TVKA_TARGET"}
