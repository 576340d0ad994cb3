// Whole-run timings: the program over the airline series, in-process; and
// the estimation of the airline model alone.
//
//   cmake -S . -B build-bench -DTVKA_BENCH=ON && cmake --build build-bench -j
//   build-bench/tvka_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "regarima/model.h"
#include "regarima/oprs.h"
#include "regarima/rgarma.h"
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

// rgarma on the airline model (0 1 1)(0 1 1)12 of log AirPassengers, exact
// likelihood, from the default starting values: the model is set afresh
// for every fit.
void BM_AirlineFit(benchmark::State& state) {
  std::vector<double> y;
  std::ifstream f(std::string(TVKA_TESTDATA) + "/regarima/AirPassengers.dat");
  for (double v; f >> v;) y.push_back(std::log(v));
  using namespace tvka;
  farr<double, 1, 912> res{};
  for (auto _ : state) {
    cmdl.nreg = 0;
    cmdl.ncxy = 1;
    cmdl.lexars = cmdl.lexmas = true;
    mdlint();
    estint();
    bool ok = false;
    mdlset(0, 1, 1, 0, 1, 1, ok);
    cmdldt.nspobs = static_cast<i32>(y.size());
    for (size_t t = 0; t < y.size(); ++t) cmdldt.xy(static_cast<int>(t) + 1) = y[t];
    i32 m = 0, nef = 0;
    bool laut = false;
    rgarma(true, 1500, 40, false, res.view(), m, nef, laut);
    benchmark::DoNotOptimize(cmdldt.lnlkhd);
  }
}

}  // namespace

BENCHMARK(BM_InputCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AirlineFit)->Unit(benchmark::kMicrosecond);
