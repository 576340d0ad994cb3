#!/usr/bin/env bash
# The 32-bit x86 build, the nearest these machines come to the 32-bit Mac
# build: sets up what it needs (scripts/setup.sh m32), builds the program
# and the test suite with -m32 into build32/ (or the folder given as $1,
# with extra cmake arguments after it) and runs the suite.  Pointers, long
# and size_t are 32 bits wide there, as in the 32-bit Mac ABI.
#     bash scripts/build32.sh [dir] [cmake args]
# TVKA_JOBS sets the number of parallel jobs (default: every core).
#
# Doubles are done in SSE2 (-msse2 -mfpmath=sse, scripts/m32.cmake): gcc's
# default on i386 is the x87 unit, whose 80-bit intermediates change last
# digits, while the 32-bit Mac ABI does its doubles in SSE2 as the 64-bit
# build does.  The BLAS is the program's own level-1 routines in the
# reference order (TVKA_REFBLAS, tools/refblas.cpp): the i386 reference BLAS
# of the distro is built for the x87 unit and gives other last bits.  The C
# library's mathematical functions are i386 glibc's: its exp, log, log10
# and erfc (x87 code) round a few arguments otherwise in the last bit than
# x86-64 glibc does, and x86-64 glibc's FMA variants round others otherwise
# again (the golden test runs without them: runs_golden_test.cpp).  So a run
# whose estimation is ill-conditioned may print other last digits here than
# on the 64-bit build.  -DTVKA_PORTABLE=ON builds the scalar fallback of the
# SSE2 kernels in place of their SSE2 paths.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh m32
dir=${1:-build32}
shift || true
bash scripts/build.sh "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/m32.cmake" -DTVKA_REFBLAS=ON \
  -DTVKA_WERROR=ON "$@"
# a 64-bit program here would be a build that ignored the toolchain file
readelf -h "$dir/tvka" | grep -q 'Class: *ELF32' || { echo "build32: $dir/tvka is not 32-bit" >&2; exit 1; }
(cd "$dir" && ctest --output-on-failure -j"${TVKA_JOBS:-$(nproc)}")
