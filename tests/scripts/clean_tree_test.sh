#!/usr/bin/env bash
# The README's and the user guide's commands leave a clean tree: in a git
# repository holding the project's .gitignore and examples/ (as a fresh
# clone has them), the command lines of the README's Running section, the
# guide's runs (its specs saved in examples/ as it says), a graphics
# directory, a batch and the set-up scripts' build folders leave nothing
# that git status shows.  Usage: clean_tree_test.sh TVKA
set -uo pipefail
export LC_ALL=C
tvka=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$(cd "$(dirname "$0")/../.." && pwd)
if ! command -v git >/dev/null 2>&1; then
  echo "SKIPPED: git is not installed"
  exit 77
fi
top=$(mktemp -d "${TMPDIR:-/tmp}/tvka-clean-tree.XXXXXX")
trap 'rm -rf "$top"' EXIT
nbad=0
bad() { echo "FAIL: $*"; nbad=$((nbad + 1)); }

t=$top/tree
mkdir -p "$t/examples" "$t/scripts"
cp "$src/.gitignore" "$t/"
cp "$src"/examples/* "$t/examples/"
cp "$src/scripts/batch.sh" "$t/scripts/"
cd "$t" || exit 1
git init -q . && git add -A && git -c user.name=t -c user.email=t@t commit -qm tree ||
  { echo "FAIL: cannot make the repository"; exit 1; }

# The spec the guide has one save as NAME in examples/: the first fenced
# block after "Save this as `NAME`".
gspec() {
  awk -v n="\`$1\`" '
    { line = $0 }
    prev ~ /Save this as$/ && index(line, n) == 1 { want = 1 }
    index(line, "Save this as " n) { want = 1 }
    want && line == "```" { if (inblk) exit; inblk = 1; next }
    inblk { print }
    { prev = line }' "$src/docs/guide.md"
}

cd examples || exit 1
gspec passengers.spc >passengers.spc
gspec airtd.spc >airtd.spc
[ -s passengers.spc ] && [ -s airtd.spc ] || bad "the guide's specs not found"
# the README's command lines, the names put in as its test does
run() { "$tvka" "$@" >/dev/null 2>&1 || bad "tvka $* ended with status $?"; }
while IFS= read -r l; do
  read -r -a w <<<"$l"
  args=()
  datameta=0
  for x in "${w[@]:1}"; do [ "$x" = -d ] && datameta=1; done
  for x in "${w[@]:1}"; do
    x=${x#[}
    x=${x%]}
    case $x in
      spec) [ $datameta = 1 ] && x=monthly || x=airline ;;
      output) x=out ;;
      runs) x=both ;;
      data) x=airline ;;
    esac
    args+=("$x")
  done
  run "${args[@]}"
done < <(awk '/^## /{ inrun = ($0 == "## Running") } inrun && /^    tvka /' "$src/README.md" |
  sed 's/^    //; s/  .*//')
# the guide's runs
run passengers -s
run airline -s
run airtd -s
run -m both
run passengers -v
# a graphics directory, and a batch here and one from the top
mkdir -p gfx
run airline -g gfx -s
if parallel --version 2>/dev/null | grep -q 'GNU parallel'; then
  bash ../scripts/batch.sh --tvka "$tvka" --jobs 2 airline ukgas >/dev/null 2>&1 ||
    bad "the batch in examples/ failed"
  # (its run fails: the spec's data file is named from examples/; the
  # files it writes must stay hidden all the same)
  (cd .. && bash scripts/batch.sh --tvka "$tvka" --jobs 2 examples/airline.spc >/dev/null 2>&1)
  ls -d ../tvka-batch.* >/dev/null 2>&1 || bad "no batch directory at the top"
fi
cd ..
# the build folders of the scripts and the byte comparison's work folder
mkdir -p build build-san/runfuzz build-bench build-fuzz/crashes bytecmp-work
for d in build build-san/runfuzz build-bench build-fuzz/crashes bytecmp-work; do : >"$d/x"; done

left=$(git status --porcelain --untracked-files=all)
[ -z "$left" ] || bad "git status shows: $(head -n 20 <<<"$left" | tr '\n' ' ')"
# and the runs did write what the patterns hide
ls examples/airline.out examples/passengers.d11 examples/gfx/airline.gmt >/dev/null 2>&1 ||
  bad "the runs did not write their files"

if [ $nbad -gt 0 ]; then
  echo "$nbad failures"
  exit 1
fi
echo "clean tree: every case passed"
