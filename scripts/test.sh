#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in a normal build and
# once under the address and undefined-behaviour sanitizers.  The benchmarks
# are built too, so that they keep compiling (run build-bench/tvka_bench).
# Every build treats warnings as errors (TVKA_WERROR).  build/ gets the
# flags scripts/example.sh gives it, so that after the example only the
# tests are compiled here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build-bench -DTVKA_BENCH=ON -DTVKA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
  -DTVKA_WERROR=ON
# every benchmark once, briefly: they run and leave no scratch folder
bash tests/scripts/bench_test.sh build-bench/tvka_bench
bash scripts/build.sh build-san -DTVKA_SANITIZE=ON -DTVKA_WERROR=ON
(cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"${TVKA_JOBS:-$(nproc)}")
bash scripts/build.sh build -DTVKA_WERROR=ON
(cd build && ctest --output-on-failure -j"${TVKA_JOBS:-$(nproc)}")
