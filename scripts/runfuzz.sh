#!/usr/bin/env bash
# Fuzzes whole runs: the generator of fuzz/runs makes COUNT cases of the
# given seed (spec files, data files, model files and metafiles over the
# sample series of fuzz/runs/series) and runs the program built with the
# address and undefined-behaviour sanitizers on each:
#     bash scripts/runfuzz.sh [seed] [count] [tvka_runfuzz options]
# seed 1 and 500 cases by default; TVKA_JOBS runs at a time (default: every
# core).  A case with a crash, a sanitizer report, a time-out, an internal
# error or a saved file holding asterisks, nan or inf is kept in
# build-san/runfuzz/seed-<seed>/findings/<seed>-<case>/ with finding.txt and
# replay.sh (TVKA=build-san/tvka bash replay.sh); the script then ends with
# status 1.  Options: --first N (the first case), --timeout SECS (per run,
# 300 by default), --all (no exclusion of the faults being mended), --keep
# (keep every case), --show N (write case N only).
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-1}
count=${2:-500}
shift $(( $# < 2 ? $# : 2 ))
bash scripts/setup.sh
bash scripts/build.sh build-san -DTVKA_SANITIZE=ON -DTVKA_WERROR=ON
work=build-san/runfuzz/seed-$seed
rm -rf "$work"
exec build-san/tvka_runfuzz --tvka build-san/tvka --seed "$seed" --count "$count" \
  --jobs "${TVKA_JOBS:-$(nproc)}" --work "$work" "$@"
