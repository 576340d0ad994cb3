// Whole-run timings: the program over the airline series, in-process.
//
//   cmake -S . -B build-bench -DTVKA_BENCH=ON && cmake --build build-bench -j
//   build-bench/tvka_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "run/tvka.h"
#include "util/fio.h"

namespace {

// A scratch folder holding the airline spec, entered for the benchmark.
struct scratch {
  scratch() {
    char tmpl[] = "/tmp/tvka_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    std::string spc = dir + "/air.spc";
    std::FILE* f = std::fopen(spc.c_str(), "w");
    std::fprintf(f,
                 "series{ title=\"Airline passengers\" start=1949.jan period=12\n"
                 "  file=\"%s/AirPassengers.dat\" }\nlnt{ }\n",
                 TVKA_SAMPLEDATA);
    std::fclose(f);
    if (chdir(dir.c_str()) != 0) std::abort();
    // keep the screen out of the measurement
    tvka::uattach(6, std::fopen("/dev/null", "w"));
  }
  std::string dir;
};

void run(benchmark::State& state, std::initializer_list<const char*> args) {
  static scratch s;
  char* argv[8];
  int argc = 0;
  argv[argc++] = const_cast<char*>("tvka");
  for (const char* a : args) argv[argc++] = const_cast<char*>(a);
  for (auto _ : state) benchmark::DoNotOptimize(tvka::tvkmain(argc, argv));
}

void BM_InputCheck(benchmark::State& state) { run(state, {"air", "-v"}); }
void BM_WholeRun(benchmark::State& state) { run(state, {"air"}); }

}  // namespace

BENCHMARK(BM_InputCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMicrosecond);
