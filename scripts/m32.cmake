# The toolchain file of the 32-bit x86 build (scripts/build32.sh): the
# host's compiler with -m32, and the libraries of the i386 architecture.
#
# -msse2 -mfpmath=sse: gcc's default floating point on i386 is the x87 unit,
# whose 80-bit intermediates round differently in the last bits; the 32-bit
# Mac ABI does its doubles in SSE2, as the 64-bit build does, so with these
# each operation rounds as on the 64-bit build.  No x86 target of these
# builds has a fused multiply-add, so no contraction changes a result
# either way (-ffp-contract=off makes that explicit).
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -ffp-contract=off")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
