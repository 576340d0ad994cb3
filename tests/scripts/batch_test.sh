#!/usr/bin/env bash
# Batches of scripts/batch.sh over the example specs: the runs of several
# chunks, the failed runs collected from logs, screen and exit status (also
# from stand-ins for a tvka that reports failures in its status, refuses its
# command line or crashes), and the lists it refuses before it writes
# anything.  Usage: batch_test.sh TVKA
set -uo pipefail
export LC_ALL=C
tvka=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$(cd "$(dirname "$0")/../.." && pwd)
batch=$src/scripts/batch.sh
if ! parallel --version 2>/dev/null | grep -q 'GNU parallel'; then
  echo "SKIPPED: GNU parallel is not installed (bash scripts/setup.sh installs it)"
  exit 77
fi

top=$(mktemp -d "${TMPDIR:-/tmp}/tvka-batch-test.XXXXXX")
trap 'rm -rf "$top"' EXIT
nbad=0
bad() { echo "FAIL: $case: $*"; nbad=$((nbad + 1)); }

# A fresh directory holding the examples, a spec with an input error, and
# the stand-ins for tvka.
fresh() {
  w=$top/$1
  mkdir -p "$w/out dir"
  cp "$src"/examples/*.spc "$src"/examples/*.dat "$w"/
  printf '%s\n' 'series{ title="bad" file="AirPassengers.dat" start=1949.jan period=12 }' \
    'lnt{ mode=bogus }' >"$w/bad.spc"
  # exits 1 when a run failed, as a tvka with a meaningful status does
  printf '%s\n' '#!/usr/bin/env bash' "out=\$('$tvka' \"\$@\")" 'printf "%s\n" "$out"' \
    'grep -qe "Correct input and rerun" -e "halt execution" <<<"$out" && exit 1; exit 0' \
    >"$w/status1"
  # refuses its command line
  printf '%s\n' '#!/usr/bin/env bash' 'echo " ERROR: refused"; exit 2' >"$w/refuse"
  # dies after its runs
  printf '%s\n' '#!/usr/bin/env bash' "'$tvka' \"\$@\"" 'exit 139' >"$w/crash"
  chmod +x "$w/status1" "$w/refuse" "$w/crash"
  cd "$w" || exit 1
}

# Runs the batch in the current directory with the tvka under test (a later
# --tvka wins); sets rc, out, err.
runbatch() {
  "$batch" --tvka "$tvka" "$@" >"$top/out" 2>"$top/err"
  rc=$?
  out=$(cat "$top/out")
  err=$(cat "$top/err")
}

# The same as one scheduler job a chunk: prepare, run each, collect.
runjobs() {
  "$batch" --prepare "$@" >"$top/out" 2>"$top/err" || { rc=$?; return; }
  for k in $(seq 1 "$(wc -l <bd/chunks)"); do "$batch" --dir bd --run-chunk "$k" >/dev/null 2>&1; done
  runbatch --dir bd --collect
}

# The list with a failing run and a missing spec in the middle, names with a
# blank and with shell syntax.
mainlist() {
  printf '%s\n' 'airline a1' 'ukgas.spc u1' '"airline" "out dir/a 2"' 'bad b1' \
    'missing m1' 'ukgas "$(touch PWNED)"' 'airline' 'ukgas u;2' >"$w/runs.lst"
}
goodouts=(a1 u1 "out dir/a 2" '$(touch PWNED)' airline 'u;2')

# ------------------------------------------------------------ whole batches
# case | parallel or scheduler jobs | program | chunk size | extra arguments | status |
# failed runs (label: why)
while IFS='|' read -r case how prog size extra want fails; do
  fresh "$case"
  mainlist
  [ "$prog" = tvka ] && prog=$tvka || prog=$w/$prog
  read -r -a more <<<"$extra"
  run$how --tvka "$prog" --chunk "$size" --jobs 3 --dir bd --list runs.lst "${more[@]}"
  [ "$rc" = "$want" ] || bad "status $rc, not $want: $out $err"
  # every failed run reported, and only those
  got=$(awk -F'\t' '{ print ($1 == "!" ? "!: " $2 : $1 ": " $4) }' bd/failed.txt |
    sed 's/ (see .*//' | paste -sd'#')
  [ "$got" = "$fails" ] || bad "failed runs \"$got\", not \"$fails\""
  [ ! -e PWNED ] || bad "a name ran as a command"
  n=$(wc -l <bd/chunks)
  [ "$n" = $(((8 + size - 1) / size)) ] || bad "$n chunks for chunks of $size"
  for k in $(seq 1 "$n"); do
    c=$(sed -n "${k}p" bd/chunks)
    m=$(grep -c . "bd/$c.mta")
    [ "$m" -le "$size" ] || bad "$c holds $m runs"
  done
  if [ "$prog" != "$w/refuse" ]; then
    for k in $(seq 1 "$n"); do [ -s "bd/$(sed -n "${k}p" bd/chunks).log" ] || bad "chunk $k has no log"; done
    for o in "${goodouts[@]}"; do [ -s "$o.out" ] || bad "no output $o.out"; done
  fi
  case $fails in
    *b1*) grep -qx '"bad" "b1"' bd/failed.lst || bad "failed.lst lacks the failed run" ;;
  esac
done <<'EOF'
several chunks|batch|tvka|3||1|runs.lst:4: failed#runs.lst:5: its files failed to open
status from tvka|jobs|status1|2||1|runs.lst:4: failed#runs.lst:5: its files failed to open
one run a chunk|jobs|tvka|1||1|runs.lst:4: failed#runs.lst:5: its files failed to open
input checks only|jobs|tvka|3|-v -q|1|runs.lst:4: failed#runs.lst:5: its files failed to open
refused command line|jobs|refuse|4||1|runs.lst:1: not run: tvka refused the command line#runs.lst:2: not run: tvka refused the command line#runs.lst:3: not run: tvka refused the command line#runs.lst:4: not run: tvka refused the command line#runs.lst:5: not run: tvka refused the command line#runs.lst:6: not run: tvka refused the command line#runs.lst:7: not run: tvka refused the command line#runs.lst:8: not run: tvka refused the command line
crash after the runs|batch|crash|4||1|runs.lst:4: failed#runs.lst:5: its files failed to open#!: chunk chunk-0001 ended with status 139#!: chunk chunk-0002 ended with status 139
EOF

# A run stopped before it opened its files (here: its -g directory does not
# exist) writes no error file: the report sends the user to the chunk's
# screen output and quotes its ERROR line, never to an error file that an
# earlier run left.
case="no error file"
fresh "no error file"
printf '%s\n' 'airline a1' 'ukgas u1' 'bad b1' >runs.lst
: >a1.err
runbatch --jobs 2 --chunk 2 --dir bd -g nosuchgfx --list runs.lst
[ "$rc" = 1 ] || bad "status $rc: $out $err"
for o in a1 u1 b1; do
  l=$(grep -F "	$o	" bd/failed.txt)
  case $l in
    *"	failed; it wrote no error file (see $w/bd/chunk-000"[12]".stdout: ERROR: Unable to open graphical meta file, nosuchgfx/$o.gmt.)") ;;
    *) bad "run $o reported as: $l" ;;
  esac
  c=${l##*(see }
  c=${c%%: ERROR*}
  grep -qxF " ERROR: Unable to open graphical meta file, nosuchgfx/$o.gmt." "$c" ||
    bad "$c does not hold the message of $o"
done
grep -qF 'failed; it wrote no error file (see ' <<<"$out" || bad "the report: $out"
# with the directory there, the failed run points to its error file again
mkdir nosuchgfx
runbatch --jobs 2 --chunk 2 --dir bd2 -g nosuchgfx --list runs.lst
[ "$rc" = 1 ] || bad "status $rc: $out $err"
[ "$(cut -f1,4 bd2/failed.txt)" = "runs.lst:3	failed (see b1.err)" ] || bad "$(cat bd2/failed.txt)"

# Two machines reached through a stand-in for ssh that runs the command it
# is given here: the chunks' commands survive the remote shell unchanged,
# a batch directory with shell syntax in its name included.  Like a login
# through sshd, the stand-in sets SHELL (parallel's remote side runs the
# command through it); a CI job may have none.
case="two machines"
fresh "two machines"
mainlist
printf '%s\n' '#!/usr/bin/env bash' 'while [ "${1:0:1}" = - ]; do shift; done' \
  'shift; [ "${1:-}" != -- ] || shift' 'export SHELL=/bin/bash' 'exec bash -c "$*"' >"$top/fakessh"
chmod +x "$top/fakessh"
# (parallel splits the ssh command at blanks)
PARALLEL_SSH=$top/fakessh runbatch --sshlogin 2/hostA --sshlogin 2/hostB --chunk 2 \
  --dir 'b d;$(touch PWNED)' --list runs.lst
[ "$rc" = 1 ] || bad "status $rc: $out $err"
got=$(cut -f1,4 'b d;$(touch PWNED)/failed.txt' | sed 's/\t/: /; s/ (see .*//' | paste -sd'#')
[ "$got" = "runs.lst:4: failed#runs.lst:5: its files failed to open" ] || bad "failed runs \"$got\""
[ "$(cut -f2 'b d;$(touch PWNED)/joblog' | sort -u | paste -sd' ')" = "Host hostA hostB" ] ||
  bad "the chunks did not run on both machines"
for o in "${goodouts[@]}"; do [ -s "$o.out" ] || bad "no output $o.out"; done
[ ! -e PWNED ] || bad "a name ran as a command"

# The failed runs of a batch run anew from its list of them, with a spec
# whose name begins with a dash; a status that says every run ran.
case="failed runs anew"
w="$top/several chunks"
cd "$w" || exit 1
cp ukgas.spc missing.spc
cp airline.spc bad.spc
cp airline.spc ./-odd.spc
runbatch --tvka "$w/status1" --list bd/failed.lst -- -odd.spc
[ "$rc" = 0 ] || bad "status $rc: $out $err"
grep -q '^tvka batch: 3 runs in .* 3 ran, 0 failed$' <<<"$out" || bad "summary: $out"
[ -s b1.out ] && [ -s m1.out ] && [ -s ./-odd.out ] || bad "outputs missing"
ls -d tvka-batch.* >/dev/null 2>&1 || bad "no batch directory"

# ----------------------------------------------------- refused before a run
# case | arguments (";" between them) | list | what the message names
while IFS='|' read -r case args list names; do
  fresh "refused $case"
  printf '%b' "$list" >runs.lst
  before=$(ls -A)
  IFS=';' read -r -a a <<<"$args"
  runbatch "${a[@]}"
  [ "$rc" = 2 ] || bad "status $rc, not 2"
  [ "$(ls -A)" = "$before" ] || bad "wrote $(comm -13 <(echo "$before") <(ls -A) | paste -sd' ')"
  IFS='#' read -r -a want <<<"$names"
  for n in "${want[@]}"; do grep -qF -- "$n" <<<"$err" || bad "message lacks \"$n\": $err"; done
done <<'EOF'
same output|--list;runs.lst|airline x\nukgas y\nukgas x\n|same files#runs.lst:1: spec airline, output x#runs.lst:3: spec ukgas, output x
default output|--list;runs.lst|ukgas airline\nairline.spc\n|runs.lst:1: spec ukgas, output airline#runs.lst:2: spec airline, output airline
same path|--list;runs.lst|airline x\nukgas "./out dir/../x"\n|runs.lst:1:#runs.lst:2: spec ukgas, output ./out dir/../x
argument and list|airline.spc;--list;runs.lst|airline\n|argument 1: spec airline#runs.lst:1: spec airline
graphics base names|-g;gd;--list;runs.lst|airline "out dir/x"\nukgas x\n|in the -g directory#runs.lst:1#runs.lst:2
quote in a name|--list;runs.lst|airline a"b\n|runs.lst:1: the output name holds a double quote
tab in a name|--list;runs.lst|airline "a\tb"\n|runs.lst:1: the output name holds a control character
not in column 1|--list;runs.lst|airline\n ukgas\n|runs.lst:2: the spec name must start in the first column
no closing quote|--list;runs.lst|"airline x\n|runs.lst:1: no closing quote
text after a quoted name|--list;runs.lst|airline a1\nairline "we"ird"\n|runs.lst:2: text after the output name
text after a name|--list;runs.lst|airline a1 extra\n|runs.lst:1: text after the output name
text after quoted names|--list;runs.lst|"airline""a 1" x\n|runs.lst:1: text after the output name
metafile flag|-m;both|\n|-m is not for a batch
composite flag|-c;airline|\n|-c is not for a batch
chunk too large|--chunk;1001;airline|\n|--chunk needs a number of runs from 1 to 1000
EOF
# (an argument holding a line end: the table above cannot hold one)
case="line end in an argument"
fresh lineend
before=$(ls -A)
runbatch "$(printf 'air\nline')"
[ "$rc" = 2 ] && [ "$(ls -A)" = "$before" ] || bad "status $rc"
grep -q 'argument 1: the spec name holds a control character' <<<"$err" || bad "message: $err"

# Runs of one spec cost alike: a list of each spec's runs in a block is dealt
# so that every chunk gets the same share of each spec.
case="like shares of each spec"
fresh shares
for k in 1 2 3 4 5 6; do echo "airline a$k"; done >runs.lst
for k in 1 2 3 4 5 6; do echo "ukgas u$k"; done >>runs.lst
"$batch" --tvka "$tvka" --prepare --dir bd --chunk 4 --list runs.lst >/dev/null 2>"$top/err" ||
  bad "prepare refused: $(cat "$top/err")"
for c in bd/chunk-*.mta; do
  [ "$(grep -c '^"airline"' "$c")" = 2 ] && [ "$(grep -c '^"ukgas"' "$c")" = 2 ] ||
    bad "$(basename "$c"): $(tr '\n' ' ' <"$c")"
done
[ "$(ls bd/chunk-*.mta | wc -l)" = 3 ] || bad "chunks: $(ls bd)"

if [ $nbad -gt 0 ]; then
  echo "$nbad failures"
  exit 1
fi
echo "batch: every case passed"
