// The automatic outlier search inside automdl on a long raw series with
// missing values: 417 months of the gas series of the golden runs (four
// values missing), automdl{ maxorder=(4,1) } and outlier{ }, the search
// re-estimating the model at each step until it meets the limit of 80
// regression effects.
//
//   cmake -S . -B build-bench -DTVKA_BENCH=ON && cmake --build build-bench -j
//   build-bench/tvka_bench --benchmark_filter=Outlier
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scratch.h"
#include "run/tvka.h"
#include "util/fio.h"

namespace {

struct otlscratch {
  tvka::bench::scratchdir tmp{"tvka_bench_otl"};
  std::string dir = tmp.path();
  otlscratch() {
    std::FILE* f = std::fopen((dir + "/g.spc").c_str(), "w");
    std::fprintf(f,
                 "series{ file=\"%s/../tests/data/golden/in/g46/gas417.dat\" start=1956.nov "
                 "period=12 }\nautomdl{ maxorder=(4,1) }\noutlier{ }\n",
                 TVKA_SAMPLEDATA);
    std::fclose(f);
    if (chdir(dir.c_str()) != 0) std::abort();
    tvka::uattach(6, std::fopen("/dev/null", "w"));
  }
};

void BM_OutlierSearchAutomdlGas(benchmark::State& state) {
  static otlscratch s;
  char* argv[3] = {const_cast<char*>("tvka"), const_cast<char*>("g"), nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(tvka::tvkmain(2, argv));
}

}  // namespace

BENCHMARK(BM_OutlierSearchAutomdlGas)->Unit(benchmark::kMillisecond);
