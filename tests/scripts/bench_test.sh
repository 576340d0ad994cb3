#!/usr/bin/env bash
# The benchmarks leave nothing behind: every benchmark of the program runs
# once, briefly, with a temporary folder of its own, which must be empty
# at the end, and no scratch folder of theirs is left in /dev/shm or /tmp.
#   Usage: bench_test.sh BENCH   (build-bench/tvka_bench; scripts/test.sh)
set -uo pipefail
bench=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tvka-bench-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
shm() { ls -d /dev/shm/tvka_bench_* /tmp/tvka_bench_* 2>/dev/null | sort; }
before=$(shm)
mkdir "$tmp/t"
if ! TMPDIR=$tmp/t "$bench" --benchmark_min_time=0.001 >"$tmp/out" 2>&1; then
  echo "FAIL: $bench failed:"
  tail -n 20 "$tmp/out"
  exit 1
fi
status=0
left=$(ls -A "$tmp/t")
if [ -n "$left" ]; then
  echo "FAIL: the benchmarks left in their temporary folder: $left"
  status=1
fi
new=$(comm -13 <(echo "$before") <(shm))
if [ -n "$new" ]; then
  echo "FAIL: the benchmarks left: $new"
  status=1
fi
[ $status = 0 ] && echo "bench: $(grep -c '^BM_' "$tmp/out") benchmarks ran and left nothing"
exit $status
