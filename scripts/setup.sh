#!/usr/bin/env bash
# Installs what the build and the tests need, when it is missing (GNU
# parallel runs the batches of scripts/batch.sh).  With the
# argument "fuzz" also clang and its sanitizer and fuzzer runtime, which the
# fuzz targets of fuzz/ are built with (scripts/fuzz.sh).  With the argument
# "m32" also the 32-bit x86 build's (scripts/build32.sh): the multilib
# compiler and the 32-bit runtimes, and the i386 architecture's GoogleTest.
set -euo pipefail
need=()
addarch=no
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v g++ >/dev/null 2>&1 || need+=(g++)
command -v make >/dev/null 2>&1 || need+=(make)
# moreutils has a program of the same name
parallel --version 2>/dev/null | grep -q "GNU parallel" || need+=(parallel)
for pkg in libgtest-dev libgmock-dev libblas-dev libbenchmark-dev; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
# the Fortran runtime's static archive, which the static link of the
# program needs beside libblas.a (without it the program links BLAS shared)
gccv=$(g++ -dumpversion 2>/dev/null | cut -d. -f1 || true)
dpkg -s "libgfortran-${gccv:-12}-dev" >/dev/null 2>&1 || need+=("libgfortran-${gccv:-12}-dev")
if [ "${1:-}" = "fuzz" ]; then
  command -v clang++ >/dev/null 2>&1 || need+=(clang)
  dpkg -s libclang-rt-dev >/dev/null 2>&1 || need+=(libclang-rt-dev)
fi
if [ "${1:-}" = "m32" ]; then
  for pkg in g++-multilib libgtest-dev:i386 libgmock-dev:i386; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
  done
  dpkg --print-foreign-architectures 2>/dev/null | grep -qx i386 || addarch=yes
fi
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" = "0" ] && command -v apt-get >/dev/null 2>&1; then
    [ $addarch = no ] || dpkg --add-architecture i386
    apt-get update -qq
    apt-get install -y -qq "${need[@]}"
  else
    echo "Please install: ${need[*]}" >&2
    exit 1
  fi
fi
