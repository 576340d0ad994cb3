#!/usr/bin/env bash
# The likelihood maxima of the estimation against R's arima from several
# starts, over four tables of fits of rich models (see README.md).
#
#     bash bench/estmax/run.sh TVKA [REF_TVKA]
#
# Needs R (r-base-core) and python3 with numpy; a measuring tool only, no
# test uses it.  WORK (default /tmp/tvka-estmax) holds the series, the
# tables, the fits and the runs.  The peers' results of the tables are kept
# beside this script (peers1.txt to peers4.txt); with PEERS=new they are
# computed afresh into WORK (some fifteen minutes on three cores).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
new="$1"
ref="${2:-}"
export WORK="${WORK:-/tmp/tvka-estmax}"
mkdir -p "$WORK"
py=/usr/bin/python3
Rscript "$here/export.R"
Rscript "$here/export3.R"
Rscript "$here/export4.R"
$py "$here/mkcases.py"
for t in ${TABLES:-1 2 3 4}; do
  peers="$here/peers$t.txt"
  if [ "${PEERS:-}" = new ]; then
    peers="$WORK/peers$t.txt"
    ids=$(tail -n +2 "$WORK/cases$t.csv" | cut -d, -f1)
    for k in 0 1 2; do
      sub=$(echo "$ids" | awk -v k=$k 'NR%3==k' | paste -sd,)
      Rscript "$here/peer.R" "$WORK/cases$t.csv" "$WORK/peers$t.$k.txt" "$sub" &
    done
    wait
    cat "$WORK"/peers$t.[012].txt > "$peers"
  fi
  # the best interior maxima in the likelihood of the program under test
  $py "$here/meas.py" best "$new" "$WORK/cases$t.json" "$WORK/best$t.json" "$peers"
  for b in ref new; do
    bin="$new"
    if [ $b = ref ]; then
      [ -n "$ref" ] || continue
      bin="$ref"
    fi
    $py "$here/meas.py" fit "$bin" "$WORK/cases$t.json" "$WORK/fit$t.$b.json"
    echo "table $t, $b:"
    $py "$here/report.py" "$WORK/cases$t.json" "$WORK/best$t.json" "$WORK/fit$t.$b.json"
  done
done
