#!/usr/bin/env bash
# Runs any number of spec files through tvka, on all cores of this machine
# and on further machines, with GNU parallel.
#
# The runs are split into input metafiles ("chunks") of at most 1000
# entries, the most one metafile holds; each chunk is one tvka process with
# its own log.  The runs' output names must be distinct over the whole list
# (two processes writing the same files would both report success while the
# files of one are lost), so a list with a clash is refused before anything
# runs.  At the end the failed runs are collected from the chunks' logs (the
# lists of failed runs and of runs whose files failed to open), from the
# runs' closing lines on the screen and from tvka's exit status.
#
# Exit status: 0 every run ran, 1 some run failed (or a chunk did not end
# normally), 2 the command line or the list was refused.
#
# Names from the list are outside input: they are only ever written into the
# chunk metafiles and compared, never put into a command, and a name that a
# metafile cannot hold exactly is refused.
set -euo pipefail
export LC_ALL=C

me=batch.sh
mxentr=1000  # entries of one metafile
namlen=256   # characters of a name in a metafile

usage() {
  cat <<'EOF'
Usage: scripts/batch.sh [options] [tvka flags] [--] [spec ...]

Runs every spec (spec.spc, given as spec or spec.spc) and every run of the
--list files, in chunks of at most 1000 runs, one tvka -m process a chunk.

  --list FILE      runs listed one a line as in an input metafile: the spec
                   name, then optionally the output name ("-": standard input)
  --chunk N        runs per chunk, 1 to 1000 (default: two chunks a job
                   slot, more when a chunk would hold over 1000 runs)
  --jobs N         chunks run at once on each machine (default: one a core)
  --sshlogin LOGIN run chunks on the machine LOGIN (repeatable; ":" is this
                   one, "8/host" 8 at a time on host); every machine must see
                   the files and the program under the same paths
  --dir DIR        the batch directory: chunks, their logs and screen output,
                   the report (default: a new ./tvka-batch.XXXXXX)
  --tvka PROGRAM   the tvka to run (default: build/tvka of this project,
                   else tvka on the PATH)
  --prepare        check and split the runs into --dir only
  --run-chunk K    run chunk K (1, 2, ...) of the batch in --dir
  --collect        collect the outcome of the batch in --dir
tvka flags passed to every run: -s -n -w -p -r -q -a -v, -g DIR.

Exit status: 0 every run ran, 1 some run failed, 2 usage error.
EOF
}

die() { # a refused command line or list
  printf '%s: %s\n' "$me" "$1" >&2
  [ $# -lt 2 ] || printf '%s\n' "${@:2}" >&2
  exit 2
}

# Tells why a name cannot go into a metafile as it is, or nothing.
badname() {
  local s=$1
  case $s in
    '') echo "is empty" ;;
    *[[:cntrl:]]*) echo "holds a control character (a tab, a line end, ...)" ;;
    *'"'*) echo "holds a double quote, which a metafile cannot hold" ;;
    ' '* | *' ') echo "begins or ends with a blank" ;;
    *) [ ${#s} -le $namlen ] || echo "is longer than $namlen characters" ;;
  esac
}

# ---------------------------------------------------------------- options
lists=() specs=() flags=() logins=()
chunk='' jobs='' dir='' tvka='' mode=run runid=''
gdir=0
while [ $# -gt 0 ]; do
  a=$1
  case $a in
    --list | --chunk | --jobs | --sshlogin | --dir | --tvka | --run-chunk)
      [ $# -ge 2 ] || die "$a needs a value"
      case $a in
        --list) lists+=("$2") ;;
        --chunk) chunk=$2 ;;
        --jobs) jobs=$2 ;;
        --sshlogin) logins+=("$2") ;;
        --dir) dir=$2 ;;
        --tvka) tvka=$2 ;;
        --run-chunk) mode=chunk runid=$2 ;;
      esac
      shift 2
      continue
      ;;
    --prepare) mode=prepare ;;
    --collect) mode=collect ;;
    -h | --help) usage; exit 0 ;;
    --) shift; specs+=("$@"); break ;;
    -[snwpraqvSNWPRAQV]) flags+=("$a") ;;
    -[gG])
      [ $# -ge 2 ] && [ "${2:0:1}" != - ] || die "a graphics directory must follow $a"
      why=$(badname "$2")
      [ -z "$why" ] || die "the graphics directory $why"
      flags+=("$a" "$2") gdir=1
      shift 2
      continue
      ;;
    -[mdioMDIO]) die "$a is not for a batch: the batch writes its own metafiles and names each run's output in them" ;;
    -[cC]) die "$a is not for a batch: a composite needs all its series in one metafile (tvka -c -m metafile)" ;;
    -*) die "unknown option $a (see --help)" ;;
    *) specs+=("$a") ;;
  esac
  shift
done

posint() { [[ $1 =~ ^[1-9][0-9]*$ ]] && [ ${#1} -le 6 ]; }

# ------------------------------------------------------- running one chunk
# Runs chunk K of the batch in DIR in the batch's working directory, with
# the program and flags stored there, and keeps tvka's exit status.
runchunk() {
  local chunks cmd here status name
  [ -f "$dir/chunks" ] || die "$dir holds no batch"
  posint "$runid" || die "--run-chunk needs a chunk number 1, 2, ..."
  mapfile -t chunks <"$dir/chunks"
  [ "$runid" -le ${#chunks[@]} ] || die "$dir has no chunk $runid"
  name=$dir/${chunks[runid - 1]}
  mapfile -t cmd <"$dir/command"
  IFS= read -r here <"$dir/cwd"
  cd "$here" || die "cannot go to the batch's working directory $here"
  # an empty status: the chunk began and did not end
  : >"$name.status"
  : >"$name.log"
  status=0
  "${cmd[0]}" -m "$name" "${cmd[@]:1}" >"$name.stdout" 2>&1 || status=$?
  echo "$status" >"$name.status"
  exit "$status"
}

# ------------------------------------------------------------- collecting
# Judges every run of the batch in DIR and reports the failed ones.
collect() {
  [ -f "$dir/runs" ] || die "$dir holds no batch"
  local nrun nfail
  # One line a failed run: label, spec, output, why; "!" lines tell of a
  # chunk that did not end normally.
  TVKA_BATCH_DIR=$dir awk -F'\t' -v pok=" Execution complete for " \
    -v pchk="  Input checking complete for " -v pinp="  **Correct input and rerun " \
    -v phalt="  Program error(s) halt execution for " -v pcheck=" Check error file " \
    -v pgen="  error in genfor - unable to open input/output files" '
    BEGIN { dir = ENVIRON["TVKA_BATCH_DIR"] }
    function begins(s, p) { return substr(s, 1, length(p)) == p }
    function judge(c, i, k, f, s, line, status, haslog, lost, unop, o, why, bad, nam, msg) {
      f = dir "/" c ".status"
      status = ""
      if ((getline s < f) > 0) status = s
      close(f)
      # the failure lists of the log: the entries are known, so their
      # lines are matched whole
      split("", loglines)
      haslog = 0
      f = dir "/" c ".log"
      while ((getline line < f) > 0) { haslog = 1; loglines[line] = 1 }
      close(f)
      # one closing line a run on the screen, in the order of the entries;
      # the ERROR lines before it, and whether the run sent the user to its
      # error file (a run stopped before it opened its files writes none)
      split("", outcome)
      split("", errmsg)
      split("", errfile)
      lost = unop = 0
      msg = ""
      k = first[c]
      f = dir "/" c ".stdout"
      while ((getline line < f) > 0) {
        if (begins(line, pgen)) { unop = 1; continue }
        if (begins(line, pcheck)) {
          if (k > first[c] && line == pcheck out[k - 1] ".err") errfile[k - 1] = 1
          continue
        }
        if (begins(line, " ERROR:")) {
          gsub(/[[:cntrl:]]/, " ", line)
          if (length(msg) < 300) msg = msg (msg == "" ? "" : "; ") substr(line, 2)
          continue
        }
        if (begins(line, pok)) { nam = substr(line, length(pok) + 1); s = "ok" }
        else if (begins(line, pchk)) { nam = substr(line, length(pchk) + 1); s = "ok" }
        else if (begins(line, pinp) && line ~ /\*\*$/) {
          nam = substr(line, length(pinp) + 1, length(line) - length(pinp) - 2); s = "failed"
        } else if (begins(line, phalt)) { nam = substr(line, length(phalt) + 1); s = "failed" }
        else continue
        if (k > last[c] || nam != spc[k] ".spc") { lost = 1; break }
        errmsg[k] = msg
        outcome[k++] = unop ? "unopened" : s
        unop = 0
        msg = ""
      }
      close(f)
      bad = 0
      for (i = first[c]; i <= last[c]; i++) {
        why = ""
        o = (i in outcome) ? outcome[i] : ""
        if (("       Output filename: " out[i]) in loglines || o == "unopened")
          why = "its files failed to open"
        else if (o == "failed" && !(i in errfile))
          why = "failed; it wrote no error file (see " dir "/" c ".stdout" \
                (errmsg[i] == "" ? "" : ": " substr(errmsg[i], 1, 300)) ")"
        else if (("     " spc[i] ".spc  (Error messages stored in " out[i] ".err)") in loglines ||
                 o == "failed")
          why = "failed (see " out[i] ".err)"
        else if (o == "") {
          if (status == "") why = "not run: its chunk " c " did not run or did not end"
          else if (lost) why = "outcome unknown (see " dir "/" c ".stdout)"
          else if (status == 2 && !haslog) why = "not run: tvka refused the command line (see " dir "/" c ".stdout)"
          else if (!haslog) why = "not run: tvka stopped with status " status " before its log (see " dir "/" c ".stdout)"
          else why = "no end: tvka stopped with status " status " (see " dir "/" c ".stdout)"
        }
        if (why != "") { print at[i] "\t" lab[i] "\t" spc[i] "\t" out[i] "\t" why; bad++ }
      }
      if (status != "" && status != 0 && status != 1 && !(status == 2 && !haslog))
        print n + 1 "\t!\tchunk " c " ended with status " status " (see " dir "/" c ".stdout)"
      else if (status == 1 && bad == 0)
        print n + 1 "\t!\tchunk " c " ended with status 1 though every run ended: a run did not carry out the sliding spans or history it asked for (see the runs\047 .err files and " dir "/" c ".log)"
    }
    { n++; lab[n] = $1; spc[n] = $2; out[n] = $3; at[n] = $5
      if (!($4 in first)) { first[$4] = n; order[++nc] = $4 }
      last[$4] = n }
    END { for (c = 1; c <= nc; c++) judge(order[c]) }
  ' "$dir/runs" | sort -t "$(printf '\t')" -k1,1n -s | cut -f2- >"$dir/failed.txt"
  nrun=$(wc -l <"$dir/runs")
  nfail=$(grep -vc '^!' "$dir/failed.txt" || true)
  # the failed runs again as a list, to run them anew with --list
  awk -F'\t' '$1 != "!" { print "\"" $2 "\" \"" $3 "\"" }' "$dir/failed.txt" >"$dir/failed.lst"
  echo "tvka batch: $nrun runs in $(wc -l <"$dir/chunks") chunks, $((nrun - nfail)) ran, $nfail failed"
  awk -F'\t' '
    $1 == "!" { print "  " $2; next }
    ++n <= 50 { print "  " $1 ": " $2 ".spc, output " $3 ": " $4 }
    END { if (n > 50) print "  ... and " n - 50 " more" }' "$dir/failed.txt"
  if [ -s "$dir/failed.txt" ]; then
    echo "  failed runs in $dir/failed.txt; run them anew with --list $dir/failed.lst"
    return 1
  fi
  return 0
}

case $mode in
  chunk | collect)
    [ -n "$dir" ] || die "--run-chunk and --collect need the batch's --dir"
    dir=$(cd "$dir" 2>/dev/null && pwd) || die "no batch directory $dir"
    if [ $mode = chunk ]; then runchunk; fi
    status=0
    collect || status=$?
    exit $status
    ;;
esac

# -------------------------------------------------------- reading the runs
[ ${#specs[@]} -gt 0 ] || [ ${#lists[@]} -gt 0 ] || die "no spec files given (see --help)"
[ -z "$chunk" ] || { posint "$chunk" && [ "$chunk" -le $mxentr ]; } ||
  die "--chunk needs a number of runs from 1 to $mxentr"
[ -z "$jobs" ] || posint "$jobs" || die "--jobs needs a number of chunks run at once"
for l in "${logins[@]}"; do
  case $l in '' | *[[:cntrl:]]*) die "bad --sshlogin value" ;; esac
done

if [ -z "$tvka" ]; then
  top=$(cd "$(dirname "$0")/.." && pwd)
  if [ -x "$top/build/tvka" ]; then tvka=$top/build/tvka
  else tvka=$(command -v tvka) || die "no tvka found: build it (scripts/build.sh) or give --tvka"
  fi
fi
case $tvka in */*) ;; *) tvka=$(command -v -- "$tvka") || die "no program $tvka" ;; esac
[ -x "$tvka" ] && [ -f "$tvka" ] || die "$tvka is not a program"
tvka=$(cd "$(dirname "$tvka")" && pwd)/$(basename "$tvka")
why=$(badname "$tvka")
[ -z "$why" ] || [ "${why#is longer}" != "$why" ] || die "the tvka path $why"
here=$(pwd)
case $here in *[[:cntrl:]]*) die "the working directory's name holds a control character" ;; esac

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tvka-batch.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# Every run as one line: where it was given, spec, output (blank: the
# default, the spec name).
{
  k=0
  for s in "${specs[@]}"; do
    k=$((k + 1))
    why=$(badname "$s")
    [ -z "$why" ] || die "argument $k: the spec name $why"
    [ -n "${s%.spc}" ] || die "argument $k: the spec name is empty"
    printf 'argument %d\t%s\t\n' "$k" "${s%.spc}"
  done
} >"$tmp/given"
for f in "${lists[@]}"; do
  why=$(badname "$f")
  [ -z "$why" ] || [ "${why#is longer}" != "$why" ] || die "the list file name $why"
  if [ "$f" = - ]; then src=/dev/stdin lab=stdin
  else
    [ -f "$f" ] && [ -r "$f" ] || die "cannot read the list $f"
    src=$f lab=$f
  fi
  # the layout of an input metafile line
  TVKA_BATCH_LIST=$lab awk -v namlen=$namlen '
    BEGIN { lab = ENVIRON["TVKA_BATCH_LIST"] }
    function fail(m) { printf "batch.sh: %s:%d: %s\n", lab, NR, m > "/dev/stderr"; exit 2 }
    function check(s, what) {
      if (s == "") fail("the " what " is empty")
      if (s ~ /[[:cntrl:]]/) fail("the " what " holds a control character (a tab, ...)")
      if (s ~ /^ | $/) fail("the " what " begins or ends with a blank")
      if (length(s) > namlen) fail("the " what " is longer than " namlen " characters")
    }
    {
      sub(/\r$/, "")
      if ($0 ~ /^ *$/) next
      if ($0 ~ /^ /) fail("the spec name must start in the first column")
      if ($0 ~ /^"/) {
        q = index(substr($0, 2), "\"")
        if (q == 0) fail("no closing quote")
        spec = substr($0, 2, q - 1); rest = substr($0, q + 2)
      } else {
        q = index($0, " ")
        if (q == 0) { spec = $0; rest = "" } else { spec = substr($0, 1, q - 1); rest = substr($0, q) }
      }
      sub(/^ +/, "", rest)
      out = ""
      if (rest != "") {
        if (rest ~ /^"/) {
          q = index(substr(rest, 2), "\"")
          if (q == 0) fail("no closing quote")
          out = substr(rest, 2, q - 1)
          after = substr(rest, q + 2)
          check(out, "output name")
        } else {
          q = index(rest, " ")
          out = q ? substr(rest, 1, q - 1) : rest
          after = q ? substr(rest, q) : ""
          if (out ~ /"/) fail("the output name holds a double quote, which a metafile cannot hold")
          check(out, "output name")
        }
        # a metafile would drop it: the run would go on under a name cut short
        if (after ~ /[^ ]/)
          fail("text after the output name: a line holds a spec name and an output name, each quoted when it holds a blank")
      }
      if (spec ~ /"/) fail("the spec name holds a double quote, which a metafile cannot hold")
      check(spec, "spec name")
      sub(/\.spc$/, "", spec)
      if (spec == "") fail("the spec name is empty")
      printf "%s:%d\t%s\t%s\n", lab, NR, spec, out
    }' "$src" >>"$tmp/given" || exit 2
done

nrun=$(wc -l <"$tmp/given")
[ "$nrun" -gt 0 ] || die "the lists hold no runs"

# ------------------------------------------------- distinct output names
# The files of a run are its output name with an extension; two names write
# the same files when they lead to the same path.  With -g the graphics
# files of a run are named by the output name without its directory.
awk -F'\t' '{ printf "%s%c", ($3 == "" ? $2 : $3), 0 }' "$tmp/given" |
  xargs -0 realpath -m -z -- | tr '\0' '\n' >"$tmp/paths" || die "could not resolve the output names"
[ "$(wc -l <"$tmp/paths")" -eq "$nrun" ] || die "could not resolve the output names"
paste "$tmp/given" "$tmp/paths" | awk -F'\t' -v gdir=$gdir '
  function clash(key, what, i, j, n) {
    if (++seen[what, key] == 2) order[++nk] = what SUBSEP key
    runs[what, key] = runs[what, key] SUBSEP NR
  }
  { lab[NR] = $1; spc[NR] = $2; out[NR] = ($3 == "" ? $2 : $3)
    clash($4, "path")
    if (gdir) { b = $4; sub(/.*\//, "", b); clash(b, "base") } }
  END {
    for (k = 1; k <= nk; k++) {
      split(order[k], w, SUBSEP)
      if (w[1] == "path") printf "these runs would write the same files %s.*, and the files of all but one would be lost:\n", w[2]
      else printf "these runs would write the same files %s.* in the -g directory, and the files of all but one would be lost:\n", w[2]
      n = split(runs[order[k]], r, SUBSEP)
      for (j = 2; j <= n; j++) printf "  %s: spec %s, output %s\n", lab[r[j]], spc[r[j]], out[r[j]]
    }
    exit (nk > 0)
  }' >"$tmp/clash" || die "$(head -n 1 "$tmp/clash")" "$(tail -n +2 "$tmp/clash")"

# ----------------------------------------------------------------- chunks
# By default every job slot gets two chunks or more, the same number each,
# so that the slots end together.
if [ -n "$chunk" ]; then
  nchunk=$(((nrun + chunk - 1) / chunk))
else
  slots=${jobs:-$(nproc)}
  [ ${#logins[@]} -eq 0 ] || slots=$((slots * ${#logins[@]}))
  per=$(((nrun + slots * mxentr - 1) / (slots * mxentr)))
  [ "$per" -ge 2 ] || per=2
  nchunk=$((slots * per))
  [ "$nchunk" -le "$nrun" ] || nchunk=$nrun
fi

# GNU parallel, not the program of the same name in moreutils: its script
# names itself (a quick look, where asking it for its version costs a tenth
# of a second); otherwise it is asked.
if [ $mode = run ]; then
  pbin=$(command -v parallel 2>/dev/null) || pbin=''
  { [ -n "$pbin" ] && grep -qsF 'GNU parallel' -- "$pbin"; } ||
    parallel --version 2>/dev/null | grep -q 'GNU parallel' ||
    die "GNU parallel is missing: install it (bash scripts/setup.sh does)"
fi
if [ -z "$dir" ]; then
  dir=$(mktemp -d "$here/tvka-batch.XXXXXX") || die "cannot make a batch directory here"
else
  mkdir -p -- "$dir" 2>/dev/null || die "cannot make the batch directory $dir"
  [ -z "$(ls -A -- "$dir")" ] || die "$dir is not empty: give a new batch directory"
fi
dir=$(cd "$dir" && pwd)
case $dir in *[[:cntrl:]]*) die "the batch directory's name holds a control character" ;; esac
width=4
[ ${#nchunk} -le $width ] || width=${#nchunk}
[ $((${#dir} + width + 11)) -le $namlen ] || die "the batch directory's path is too long for a metafile name"

# The runs are dealt out to the chunks in a shuffled order (the same every
# time), the runs of one spec file in turn and the turn going on from one
# spec to the next: runs of one spec cost alike, so every chunk gets a like
# share of each spec and of long and short runs however the list is ordered.
# Each chunk keeps its runs in the list's order.  "runs" lists them chunk by
# chunk, each with its place in the list.
TVKA_BATCH_DIR=$dir awk -F'\t' -v OFS='\t' -v nc="$nchunk" -v w="$width" '
  BEGIN { dir = ENVIRON["TVKA_BATCH_DIR"] }
  { lab[NR] = $1; spc[NR] = $2; out[NR] = ($3 == "" ? $2 : $3) }
  END {
    srand(1)
    for (i = 1; i <= NR; i++) p[i] = i
    for (i = NR; i > 1; i--) { j = int(rand() * i) + 1; t = p[i]; p[i] = p[j]; p[j] = t }
    ng = 0
    for (k = 1; k <= NR; k++) {
      i = p[k]
      if (!(spc[i] in gi)) gi[spc[i]] = ++ng
      g = gi[spc[i]]
      gm[g, ++gn[g]] = i
    }
    t = 0
    for (g = 1; g <= ng; g++)
      for (m = 1; m <= gn[g]; m++) at[gm[g, m]] = (t++ % nc) + 1
    for (i = 1; i <= NR; i++) { c = at[i]; in_c[c, ++n[c]] = i }
    for (c = 1; c <= nc; c++) {
      name = sprintf("chunk-%0" w "d", c)
      print name > (dir "/chunks")
      f = dir "/" name ".mta"
      for (k = 1; k <= n[c]; k++) {
        i = in_c[c, k]
        print "\"" spc[i] "\" \"" out[i] "\"" > f
        print lab[i], spc[i], out[i], name, i > (dir "/runs")
      }
      close(f)
    }
  }' "$tmp/given"
printf '%s\n' "$tvka" "${flags[@]}" >"$dir/command"
printf '%s\n' "$here" >"$dir/cwd"

if [ $mode = prepare ]; then
  echo "tvka batch: $nrun runs in $nchunk chunks in $dir"
  echo "  run chunk K (1 to $nchunk): $0 --dir $dir --run-chunk K"
  echo "  then collect: $0 --dir $dir --collect"
  exit 0
fi

# ---------------------------------------------------------------- running
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
popt=(--will-cite --halt never --joblog "$dir/joblog")
[ -z "$jobs" ] || popt+=(--jobs "$jobs")
for l in "${logins[@]}"; do popt+=(--sshlogin "$l"); done
[ ! -t 2 ] || popt+=(--bar)
# --quote: parallel hands the words to the shell as they are
seq 1 "$nchunk" | parallel "${popt[@]}" --quote bash "$self" --dir "$dir" --run-chunk {} || true
status=0
collect || status=$?
exit $status
