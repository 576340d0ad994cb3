#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (warnings as errors, as every
# build) and runs each for a given time on all cores (TVKA_JOBS sets the
# number of parallel jobs of the build and of the fuzzer):
#     bash scripts/fuzz.sh [seconds per target] [target ...]
# Targets: spec (a spec file read with -v), data (a data file in each
# layout), meta (an input or data metafile); all three by default, 60 s
# each.  Each target starts from the seed corpus kept in the project (its
# fuzz/seeds/<target>, and for spec the example specs and the test
# fixtures) and keeps what it learns in build-fuzz/corpus/<target>.  A crash
# is written to build-fuzz/crashes/<target>/ and its log to
# build-fuzz/logs/<target>.log; the script then goes on with the next
# target and ends with status 1.  To replay a crash:
#     build-fuzz/fuzz/fuzz_<target> build-fuzz/crashes/<target>/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(spec data meta)
bash scripts/setup.sh fuzz
jobs=${TVKA_JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTVKA_FUZZ=ON -DTVKA_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVKA_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")
status=0
# The targets work in a directory of their own (in memory when /dev/shm
# is there: a run writes several small files), so every path given to them
# is absolute.
top=$PWD
b=$top/build-fuzz
work=$b/work
if [ -d /dev/shm ] && [ -w /dev/shm ]; then work=/dev/shm/tvka_fuzz_$$; fi
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  seeds=("$top"/fuzz/seeds/"$t")
  if [ "$t" = spec ]; then
    mkdir -p "$b"/seeds-spec
    find examples tests/data -name '*.spc' -exec cp {} "$b"/seeds-spec/ \;
    seeds+=("$b"/seeds-spec)
  fi
  mkdir -p "$b"/corpus/"$t" "$b"/crashes/"$t" "$b"/logs "$work"
  echo "fuzz_$t: ${secs} s on $jobs cores"
  if TVKA_FUZZ_DIR="$work" "$b"/fuzz/fuzz_"$t" \
       -fork="$jobs" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
       -dict="$top"/fuzz/"$t".dict -artifact_prefix="$b"/crashes/"$t"/ \
       "$b"/corpus/"$t" "${seeds[@]}" </dev/null >"$b"/logs/"$t".log 2>&1; then
    grep -E '^#[0-9]+: .*(exec/s|DONE)' build-fuzz/logs/"$t".log | tail -1 || true
  else
    status=1
    echo "fuzz_$t found a fault: see build-fuzz/logs/$t.log and build-fuzz/crashes/$t/"
    grep -E 'ERROR|SUMMARY|internal error' build-fuzz/logs/"$t".log | head -5 || true
  fi
done
exit $status
