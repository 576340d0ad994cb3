// The stability analyses on the airline series (144 months, airline model
// with trading day): a plain run, the same run with sliding spans, and with
// a revision history of the adjusted series, trend, likelihoods and
// forecasts from 1957 on (48 span ends).  A spans run re-runs the
// adjustment up to four times, a history run once per span end.
//
//   cmake -S . -B build-bench -DTVKA_BENCH=ON && cmake --build build-bench -j
//   build-bench/tvka_bench --benchmark_filter=Analyses
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scratch.h"
#include "run/tvka.h"
#include "util/fio.h"

namespace {

struct anscratch {
  tvka::bench::scratchdir tmp{"tvka_bench_ans"};
  std::string dir = tmp.path();
  anscratch() {
    const char* body[3] = {"", "slidingspans{ }\n",
                           "history{ estimates=(sadj trend aic fcst) start=1957.jan }\n"};
    const char* name[3] = {"plain", "spans", "hist"};
    for (int k = 0; k < 3; ++k) {
      spec[k] = dir + "/" + name[k];
      std::FILE* f = std::fopen((spec[k] + ".spc").c_str(), "w");
      std::fprintf(f,
                   "series{ title=\"Airline passengers\" start=1949.jan period=12\n"
                   "  file=\"%s/AirPassengers.dat\" }\ntransform{ function=log }\n"
                   "regression{ variables=td }\narima{ model=(0 1 1)(0 1 1) }\n"
                   "forecast{ maxlead=12 }\nlnt{ }\n%s",
                   TVKA_SAMPLEDATA, body[k]);
      std::fclose(f);
    }
    tvka::uattach(6, std::fopen("/dev/null", "w"));
  }
  std::string spec[3];
};

void anrun(benchmark::State& state, int k) {
  static anscratch s;
  char* argv[3] = {const_cast<char*>("tvka"), s.spec[k].data(), nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(tvka::tvkmain(2, argv));
}

void BM_AnalysesPlainRun(benchmark::State& state) { anrun(state, 0); }
void BM_AnalysesSlidingSpans(benchmark::State& state) { anrun(state, 1); }
void BM_AnalysesHistory(benchmark::State& state) { anrun(state, 2); }

}  // namespace

BENCHMARK(BM_AnalysesPlainRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysesSlidingSpans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysesHistory)->Unit(benchmark::kMillisecond);
