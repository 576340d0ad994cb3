#!/usr/bin/env bash
# The batch benchmark: a batch of the usual mix of runs through
# scripts/batch.sh, its wall time and CPU time, and what a batch of 50,000
# runs would take on one machine of 15 cores at the CPU time a run takes.
#
#   bash bench/batchmix.sh [options]
#     --count N    runs in the batch (default 2000)
#     --tvka P     the tvka to time (default: build/tvka of this project)
#     --jobs N     chunks run at once (default 3: the machine is shared)
#     --dir D      the work folder, made anew (default: a new temporary one,
#                  removed at the end)
#     --keep       keep the work folder
#     --gen        write the specs and series into --dir only
#     --bykind     also the CPU time a run takes for each kind of the mix
#                  (its runs among the first 120, one metafile a kind)
#
# The mix, dealt out in turn over six sample series (four monthly, two
# quarterly; 72 to 476 observations), twenty runs to a round:
#   6  default adjustment (lnt{ } alone)
#   3  log transformation, multiplicative adjustment
#   5  the airline model of the logs with a year of forecasts
#   3  automatic modelling of the logs with forecasts
#   3  the airline model with a regressor (trading day for a monthly
#      series, an additive outlier for a quarterly one) and the outlier search
#
# It prints the batch's wall time, the CPU time (user + system) of the whole
# batch (the script, GNU parallel and every tvka process) and of the tvka
# processes alone (the chunks again, each under /usr/bin/time), the CPU
# time per run, the projection CPU * 50000 / N / 15 and the load of the
# machine before and after.
set -euo pipefail
export LC_ALL=C

top=$(cd "$(dirname "$0")/.." && pwd)
count=2000 tvka='' jobs=3 dir='' keep=0 genonly=0 bykind=0
while [ $# -gt 0 ]; do
  case $1 in
    --count) count=$2; shift 2 ;;
    --tvka) tvka=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --gen) genonly=1; shift ;;
    --bykind) bykind=1; shift ;;
    -h | --help) sed -n '2,30p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "batchmix.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ $count =~ ^[1-9][0-9]*$ ]] || { echo "batchmix.sh: --count needs a number" >&2; exit 2; }
[ -n "$tvka" ] || tvka=$top/build/tvka
tvka=$(cd "$(dirname "$tvka")" && pwd)/$(basename "$tvka")
[ -x "$tvka" ] || { echo "batchmix.sh: no program $tvka" >&2; exit 2; }

if [ -z "$dir" ]; then
  dir=$(mktemp -d "${TMPDIR:-/tmp}/tvka-batchmix.XXXXXX")
  [ $keep = 1 ] || [ $genonly = 1 ] || trap 'rm -rf "$dir"' EXIT
else
  rm -rf -- "$dir"
  mkdir -p -- "$dir"
fi
dir=$(cd "$dir" && pwd)

# ------------------------------------------------------------ the runs
# the series: file, start, period, year of the added outlier
series=(
  "AirPassengers.dat 1949 12 1955"
  "UKgas.dat 1960 4 1970"
  "USAccDeaths.dat 1973 12 1976"
  "gas.dat 1956 12 1980"
  "uscpi.dat 1959 4 1980"
  "ldeaths.dat 1974 12 1977"
)
cp "$top"/fuzz/runs/series/{AirPassengers,UKgas,USAccDeaths,gas,ldeaths}.dat "$dir"/
cp "$top"/tests/data/series/uscpi.dat "$dir"/
kinds=(def def def def def def mul mul mul air air air air air auto auto auto otl otl otl)
mkdir -p "$dir/specs" "$dir/out"
for ((k = 0; k < count; k++)); do
  read -r file year period oyear <<<"${series[k % ${#series[@]}]}"
  kind=${kinds[(k / ${#series[@]}) % ${#kinds[@]}]}
  if [ "$period" = 12 ]; then first=$year.jan ao=ao$oyear.jun reg=td
  else first=$year.1 ao=ao$oyear.2 reg=$ao
  fi
  {
    printf 'series{ title="%s %s" file="%s" start=%s period=%s }\n' "$kind" "$k" "$file" "$first" "$period"
    case $kind in
      def) printf 'lnt{ }\n' ;;
      mul) printf 'transform{ function=log }\nlnt{ mode=mult }\n' ;;
      air) printf 'transform{ function=log }\narima{ model=(0 1 1)(0 1 1)%s }\nforecast{ maxlead=%s }\nlnt{ mode=mult }\n' "$period" "$period" ;;
      auto) printf 'transform{ function=log }\nautomdl{ }\nforecast{ maxlead=%s }\nlnt{ mode=mult }\n' "$period" ;;
      otl) printf 'transform{ function=log }\nregression{ variables=(%s) }\narima{ model=(0 1 1)(0 1 1)%s }\noutlier{ }\nlnt{ mode=mult }\n' "$reg" "$period" ;;
    esac
  } >"$dir/specs/r$k.spc"
  printf '"specs/r%d" "out/r%d"\n' "$k" "$k"
done >"$dir/runs.lst"
if [ $genonly = 1 ]; then
  echo "batchmix: $count specs in $dir/specs, the list in $dir/runs.lst"
  exit 0
fi

# ------------------------------------------------------------ the batch
cd "$dir"
load0=$(uptime)
tf=$dir/time.txt
status=0
/usr/bin/time -f '%e %U %S' -o "$tf" \
  bash "$top/scripts/batch.sh" --tvka "$tvka" --jobs "$jobs" --dir "$dir/batch" --list runs.lst \
  >"$dir/batch.txt" 2>&1 || status=$?
read -r wall usr sys <"$tf"
ran=$(head -n 1 "$dir/batch.txt")

# the tvka processes alone: the same chunks again, each timed
: >"$dir/chunks.time"
xargs -P "$jobs" -I{} /usr/bin/time -a -o "$dir/chunks.time" -f '%U %S' \
  "$tvka" -m "$dir/batch/{}" <"$dir/batch/chunks" >/dev/null 2>&1 || true
read -r tusr tsys < <(awk '{u += $1; s += $2} END {printf "%.2f %.2f\n", u, s}' "$dir/chunks.time")
load1=$(uptime)

awk -v n="$count" -v w="$wall" -v u="$usr" -v s="$sys" -v tu="$tusr" -v ts="$tsys" -v j="$jobs" '
  BEGIN {
    c = u + s; tc = tu + ts
    printf "runs %d, %d at once: wall %.2f s, batch CPU %.2f s (user %.2f, sys %.2f), tvka alone %.2f s (user %.2f, sys %.2f)\n", n, j, w, c, u, s, tc, tu, ts
    printf "CPU a run: batch %.2f ms, tvka alone %.2f ms\n", 1000 * c / n, 1000 * tc / n
    printf "50,000 runs on 15 cores: %.1f s (batch CPU), %.1f s (tvka alone)\n", c * 50000 / n / 15, tc * 50000 / n / 15
  }'
echo "$ran"
if [ $bykind = 1 ]; then
  # each kind's runs among the first 120 (each kind over each series), one
  # metafile a kind, timed alone
  for kind in def mul air auto otl; do
    grep -l "title=\"$kind " $(seq -f "specs/r%g.spc" 0 $((count < 120 ? count - 1 : 119))) |
      sed 's/\.spc$//' | awk '{ print "\"" $0 "\" \"out/" substr($0, 7) "\"" }' >"kind-$kind.mta"
    nk=$(wc -l <"kind-$kind.mta")
    [ "$nk" -gt 0 ] || continue
    /usr/bin/time -f '%U %S' -o "$tf" "$tvka" -m "kind-$kind" >/dev/null 2>&1 || true
    read -r ku ks <"$tf"
    awk -v k=$kind -v n="$nk" -v u="$ku" -v s="$ks" \
      'BEGIN { printf "  %-5s %3d runs: %.2f ms a run\n", k, n, 1000 * (u + s) / n }'
  done
fi
echo "load before: $load0"
echo "load after:  $load1"
exit $status
