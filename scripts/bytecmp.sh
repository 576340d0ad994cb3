#!/usr/bin/env bash
# Compares the outputs of two builds of tvka byte for byte over the
# whole-run mix of the run fuzzer: the same cases (specs, data files, model
# files, metafiles, composites) are run by both programs, and every file
# each run leaves, with its screen, is compared, the date stamps and the
# diagnostics file's date, time and CPU-timing values masked.
#
#     bash scripts/bytecmp.sh REF_TVKA NEW_TVKA [seed] [count] [first]
#
# seed 1, 300 cases from case 0 by default; TVKA_JOBS runs at a time (default:
# every core).  The fuzzer itself comes from the build of NEW_TVKA
# (tvka_runfuzz beside it) or from build/.  The outputs are kept in
# bytecmp-work/ (ref/ and new/); the differing files are listed, and the
# script ends with status 1 when any file differs or is left by one program
# only.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
ref=$(realpath "$1")
new=$(realpath "$2")
seed=${3:-1}
count=${4:-300}
first=${5:-0}
fz=$(dirname "$new")/tvka_runfuzz
[ -x "$fz" ] || fz=build/tvka_runfuzz
[ -x "$fz" ] || { echo "bytecmp: no tvka_runfuzz beside $new or in build/" >&2; exit 2; }
work=${TVKA_BYTECMP_WORK:-bytecmp-work}
rm -rf "$work"
mkdir -p "$work"
for side in ref new; do
  bin=$ref
  [ $side = new ] && bin=$new
  "$fz" --tvka "$bin" --seed "$seed" --first "$first" --count "$count" --all --keep --quiet \
    --timeout 120 --jobs "${TVKA_JOBS:-$(nproc)}" --work "$work/$side" > "$work/$side.txt" || true
  # findings are moved out of the case folders: put them back, so that both
  # sides list the same cases
  if [ -d "$work/$side/findings" ]; then
    for d in "$work/$side"/findings/*/; do
      [ -d "$d" ] || continue
      id=$(basename "$d")
      rm -f "$d/finding.txt"
      mv "$d" "$work/$side/case-$id"
    done
    rm -rf "$work/$side/findings" "$work/$side/findings.txt"
  fi
done
mask() {
  sed -E -e 's/ [A-Z][a-z]{2} [ 1-3][0-9], [0-9]{4}  [0-9]{2}\.[0-9]{2}\.[0-9]{2} /<stamp>/g' \
    -e 's/^date: .{14}$/date:<t>/' -e 's/^time: .{9}$/time:<t>/' \
    -e 's/^([^:]+): 0\.[0-9]{8}E[-+][0-9]{2}$/\1:<t>/' "$1"
}
# The lists and the masked copies go through files: process substitutions
# inside a loop fed by one can leave bash waiting on a child whose pipe
# nobody reads.
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
(cd "$work/ref" && find . -type f ! -name replay.sh | sort) > "$lists/ref"
(cd "$work/new" && find . -type f ! -name replay.sh | sort) > "$lists/new"
n=0
bad=0
while IFS= read -r f; do
  n=$((n + 1))
  a=$work/ref/$f
  b=$work/new/$f
  if [ ! -f "$b" ]; then
    echo "only in ref: $f"
    bad=$((bad + 1))
  elif ! cmp -s "$a" "$b"; then
    mask "$a" > "$lists/a"
    mask "$b" > "$lists/b"
    if ! cmp -s "$lists/a" "$lists/b"; then
      echo "differs: $f"
      bad=$((bad + 1))
    fi
  fi
done < "$lists/ref"
while IFS= read -r f; do
  [ -f "$work/ref/$f" ] || { echo "only in new: $f"; bad=$((bad + 1)); }
done < "$lists/new"
echo "bytecmp: seed $seed, cases $first to $((first + count - 1)): files compared: $n; differing or unmatched: $bad"
[ $bad -eq 0 ]
