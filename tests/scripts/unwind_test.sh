#!/usr/bin/env bash
# The unwind index of a static program: the program carries its sorted
# index of unwind entries (the PT_GNU_EH_FRAME header), and the unwinder
# uses it, not a registered copy of the entries that the first exception
# would sort: under callgrind (where valgrind is installed) a failing run,
# whose fatal stop throws, stays far below the cost of that sort (9 M
# instructions), and it still fails with its message and status 1.
# Usage: unwind_test.sh TVKA
set -uo pipefail
export LC_ALL=C
tvka=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
command -v readelf >/dev/null || { echo "SKIPPED: no readelf"; exit 77; }
if readelf -lW "$tvka" | grep -q INTERP; then
  echo "SKIPPED: the program is not static"
  exit 77
fi
readelf -lW "$tvka" | grep -q GNU_EH_FRAME || { echo "FAIL: no PT_GNU_EH_FRAME header"; exit 1; }
top=$(mktemp -d "${TMPDIR:-/tmp}/tvka-unwind-test.XXXXXX")
trap 'rm -rf "$top"' EXIT
cd "$top" || exit 1
printf '%s\n' 'series{' '  data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24)' \
  '  start=1990.jam' '  period=12' '}' > bad.spc
"$tvka" bad > screen 2>&1
rc=$?
[ "$rc" = 1 ] || { echo "FAIL: a failing run exits with $rc"; exit 1; }
grep -q 'ERROR:  Not a valid date' screen || { echo "FAIL: no message of the bad date"; cat screen; exit 1; }
if command -v valgrind >/dev/null; then
  valgrind --tool=callgrind --callgrind-out-file=cg.out "$tvka" bad > /dev/null 2> vg.txt
  ir=$(sed -n 's/.*refs: *//p' vg.txt | tr -d ',')
  [ -n "$ir" ] || { echo "FAIL: no count from callgrind"; cat vg.txt; exit 1; }
  if [ "$ir" -gt 3000000 ]; then
    echo "FAIL: a failing run takes $ir instructions (the unwind entries sorted?)"
    exit 1
  fi
fi
echo OK
