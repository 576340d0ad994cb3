// The automatic model identification on the airline series (144 months):
// a whole run with automdl against the same run with the airline model
// given; the difference is the cost of the procedure.
//
//   cmake -S . -B build-bench -DTVKA_BENCH=ON && cmake --build build-bench -j
//   build-bench/tvka_bench --benchmark_filter=Automdl
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scratch.h"
#include "run/tvka.h"
#include "util/fio.h"

namespace {

struct amdscratch {
  tvka::bench::scratchdir tmp{"tvka_bench_amd"};
  std::string dir = tmp.path();
  amdscratch() {
    const char* body[2] = {"automdl{ }\n", "arima{ model=(0 1 1)(0 1 1) }\n"};
    const char* name[2] = {"/amd.spc", "/fix.spc"};
    for (int k = 0; k < 2; ++k) {
      std::FILE* f = std::fopen((dir + name[k]).c_str(), "w");
      std::fprintf(f,
                   "series{ title=\"Airline passengers\" start=1949.jan period=12\n"
                   "  file=\"%s/AirPassengers.dat\" }\ntransform{ function=log }\n%s"
                   "forecast{ maxlead=12 }\nlnt{ }\n",
                   TVKA_SAMPLEDATA, body[k]);
      std::fclose(f);
    }
    if (chdir(dir.c_str()) != 0) std::abort();
    tvka::uattach(6, std::fopen("/dev/null", "w"));
  }
};

void amdrun(benchmark::State& state, const char* spc) {
  static amdscratch s;
  char* argv[3] = {const_cast<char*>("tvka"), const_cast<char*>(spc), nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(tvka::tvkmain(2, argv));
}

void BM_AutomdlWholeRun(benchmark::State& state) { amdrun(state, "amd"); }
void BM_AutomdlFixedModelRun(benchmark::State& state) { amdrun(state, "fix"); }

}  // namespace

BENCHMARK(BM_AutomdlWholeRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomdlFixedModelRun)->Unit(benchmark::kMillisecond);
