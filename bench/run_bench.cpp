// Whole-run timings: the program over the airline series, in-process, with
// and without the airline model and its forecasts; the
// estimation of the airline model alone; and the printing and saving of the
// default tables of such a run.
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
#include <utility>
#include <vector>

#include "bench/scratch.h"
#include "io/files.h"
#include "records/adjust.h"
#include "records/codes.h"
#include "records/marks.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "records/spec.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "regarima/rgarma.h"
#include "run/tvka.h"
#include "spec/header.h"
#include "tables/fmts.h"
#include "tables/save.h"
#include "tables/special.h"
#include "tables/table.h"
#include "tables/titles.h"
#include "tests/util/spnset.h"
#include "util/fio.h"

namespace {

// A scratch folder holding the airline spec, entered for the benchmark.
struct scratch {
  tvka::bench::scratchdir tmp{"tvka_bench"};
  std::string dir = tmp.path();
  scratch() {
    std::string spc = dir + "/air.spc";
    std::FILE* f = std::fopen(spc.c_str(), "w");
    std::fprintf(f,
                 "series{ title=\"Airline passengers\" start=1949.jan period=12\n"
                 "  file=\"%s/AirPassengers.dat\" }\nlnt{ }\n",
                 TVKA_SAMPLEDATA);
    std::fclose(f);
    // the same series with the airline model of its logs and a year of
    // forecasts ahead of the adjustment
    spc = dir + "/airm.spc";
    f = std::fopen(spc.c_str(), "w");
    std::fprintf(f,
                 "series{ title=\"Airline passengers\" start=1949.jan period=12\n"
                 "  file=\"%s/AirPassengers.dat\" }\ntransform{ function=log }\n"
                 "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=12 }\nlnt{ }\n",
                 TVKA_SAMPLEDATA);
    std::fclose(f);
    if (chdir(dir.c_str()) != 0) std::abort();
    // keep the screen out of the measurement
    tvka::uattach(6, std::fopen("/dev/null", "w"));
  }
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
// The airline model, its forecasts and the adjustment of the extended series.
void BM_WholeRunWithModel(benchmark::State& state) { run(state, {"airm"}); }

// rgarma on the airline model (0 1 1)(0 1 1)12 of log AirPassengers, exact
// likelihood, from the default starting values: the model is set afresh
// for every fit.
void BM_AirlineFit(benchmark::State& state) {
  std::vector<double> y;
  std::ifstream f(std::string(TVKA_SAMPLEDATA) + "/AirPassengers.dat");
  for (double v; f >> v;) y.push_back(std::log(v));
  using namespace tvka;
  farr<double, 1, parmrw> res{};
  for (auto _ : state) {
    cmdl.nreg = 0;
    cmdl.ncxy = 1;
    cmdl.lexars = cmdl.lexmas = true;
    mdlint();
    estint();
    bool ok = false;
    mdlset(0, 1, 1, 0, 1, 1, ok);
    spnset(cmdldt.nspobs, static_cast<i32>(y.size()));
    runtch.cmdlwk = 1;  // [X:y] written here, as the regARIMA stage would
    for (size_t t = 0; t < y.size(); ++t) cmdldt.xy(static_cast<int>(t) + 1) = y[t];
    i32 m = 0, nef = 0;
    rgarma(true, 1500, 40, false, res.view(), m, nef, false);
    benchmark::DoNotOptimize(cmdldt.lnlkhd);
  }
}

}  // namespace

BENCHMARK(BM_InputCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRunWithModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AirlineFit)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ tables
//
// Printing and saving the default tables of a 144-month multiplicative
// adjustment, called directly with the records set as a run sets them:
// A 1, B 1, C 17, D 8 to D 13, D 16, E 4 to E 7, E 18, D 8.B and D 9.A.

namespace {

struct tblcase {
  tvka::i32 part, itbl, ivar, ntype, code;
};
constexpr tblcase deftbl[] = {
    {1, 1, 1, 1, 2},     {2, 1, 1, 1, 10},    {3, 17, 1, 5, 145},  {4, 8, 1, 1, 116},
    {4, 9, 1, 5, 122},   {4, 10, 1, 1, 125},  {4, 11, 1, 2, 132},  {4, 12, 1, 2, 135},
    {4, 13, 1, 1, 141},  {4, 16, 1, 1, 150},  {5, 5, 1, 1, 103},   {5, 6, 1, 1, 108},
    {5, 7, 1, 1, 113},   {5, 18, 1, 1, 154},
};

// The records of a monthly multiplicative run of 1949.Jan to 1960.Dec.
struct tblrun {
  tvka::srs840 x, w, e4a, e4b;
  // in memory when the machine has it: the file system's own cost of
  // creating files is not the program's
  tvka::bench::scratchdir tmp{"tvka_bench_tables", true};
  std::string dir = tmp.path();
  tblrun() {
    using namespace tvka;
    rstall();  // every record as in a fresh process: a full pool, nothing open
    optxin.nper = 12;
    optxin.kmode = mdmult;
    optxin.ndec = 0;
    optxin.iyrbeg = 1949;
    optxin.ksfcur = 3;
    optxin.nhend = 13;
    spnset(fctcmn.nfcst, 0);
    spnset(fctcmn.nbcst, 0);
    spnset(fctcmn.bgexyr, 1, 1949);
    spnset(fctcmn.bgexyr, 2, 1);
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, 144);
    spnset(foscmn.posffc, 144);
    goodob.lgood.fill(true);
    lntadj = lntadj_t{0, 0, 0, 0, 0, 0, 0, false};
    cxtrm.kcsig = 0;
    rote.lpage = true;
    rote.srsnam.set("air");
    rote.nsrsnm = 3;
    rote.srstit.set("Airline passengers");
    rote.ntitle = 18;
    rote.pghfmt.set("(a,8x,a,12x,'PAGE',i4,', SERIES ',a)");
    for (int t = 1; t <= nobsmx; ++t) {
      x(t) = 1.0 + 0.1 * std::sin(0.5236 * t) + 0.001 * (t % 7);
      w(t) = t % 17 == 0 ? 0.5 : 1.0;
    }
    for (int k = 1; k <= 12; ++k) {
      e4a(k) = 100.0 + 0.1 * k;
      e4b(k) = 100.0 - 0.1 * k;
    }
    bool ok = false;
    tfmts(12, 0, 1.1, 0.9, mdmult, false, ok);
    cstdc.outfil.set((dir + "/air").c_str());
    cstdio.lenout = cstdc.outfil.used();
    hdrwds();
    fopen((dir + "/air.out").c_str(), "main output", "UNKNOWN", units.unout, ok);
  }
  void print() {
    using namespace tvka;
    rote.npage = 1;
    for (const tblcase& c : deftbl) {
      optxin.kiter = c.part;
      table(x, 1, 144, c.itbl, c.ivar, c.ntype, fvec<const double>(), c.code);
    }
    optxin.kiter = 5;
    table(e4a, 1, 12, 4, 1, 1, std::as_const(e4b).view(), tc_lnt_e4);
    optxin.kiter = 4;
    prtd8b(x, w, 1, 144, tc_lnt_d8b, true, false, false);
    prtd9a(true);
    urewind(units.unout);  // keep the scratch output small
  }
  void save() {
    using namespace tvka;
    svinit();
    for (const tblcase& c : deftbl) punch(x, 1, 144, c.code, false, false);
  }
};

tblrun& tables() {
  static tblrun r;
  return r;
}

void BM_PrintDefaultTables(benchmark::State& state) {
  tblrun& r = tables();
  for (auto _ : state) r.print();
}
void BM_SaveDefaultTables(benchmark::State& state) {
  tblrun& r = tables();
  for (auto _ : state) r.save();
}

}  // namespace

BENCHMARK(BM_PrintDefaultTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDefaultTables)->Unit(benchmark::kMicrosecond);
