// A process pays only for the work areas of what it runs: after an
// adjustment-only run, no whole page of the model's work records (the
// estimation's, the ARMA filter's, the forecasts', the regARIMA stage's
// series and results) is mapped in the process, so that none was written,
// read or zero-filled; after a run that fits a model some are (the check
// sees a touched page), and of the stage's series only those the stage
// fills, over the model's span (the airline model of a series of 144
// months: its effect series, of no regressor, stay untouched).
// Each run is made in-process in a fresh process (this program run again
// with the one test case), and the process reads its own page map.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "records/marks.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "run/tvka.h"
#include "tests/util/runtool.h"
#include "util/fio.h"

namespace tvka::runtest {
namespace {

const fs::path data = fs::path(TVKA_TESTDATA);

struct area {
  const char* name;
  const void* at;
  std::size_t size;
};

std::vector<area> areas() {
  return {{"estwk", &estwk, sizeof estwk},
          {"armawk", &armawk, sizeof armawk},
          {"fcstwk", &fcstwk, sizeof fcstwk},
          {"arimwk", &arimwk, sizeof arimwk}};
}

// The effect series of the regARIMA stage past position 200, where a run
// over a span of 144 months writes and reads nothing (each holds at least
// one whole page there).
std::vector<area> tails() {
  std::vector<area> r;
  for (const auto* s : {&arimwk.ftd, &arimwk.fhol, &arimwk.fao, &arimwk.fls, &arimwk.ftc,
                        &arimwk.fusr, &arimwk.fsea, &arimwk.fmv})
    r.push_back({"arimwk.tails", &(*s)(200), sizeof(double) * (nobsmx - 199)});
  return r;
}

// The whole pages of [at, at + size) present in this process's page map.
long present(const void* at, std::size_t size) {
  const long pg = sysconf(_SC_PAGESIZE);
  const auto a = reinterpret_cast<std::uintptr_t>(at);
  const std::uintptr_t first = (a + pg - 1) / pg, end = (a + size) / pg;
  const int fd = open("/proc/self/pagemap", O_RDONLY);
  if (fd < 0) return -1;
  long n = 0;
  for (std::uintptr_t p = first; p < end; ++p) {
    std::uint64_t e = 0;
    if (pread(fd, &e, sizeof e, static_cast<off_t>(p * sizeof e)) != sizeof e) {
      n = -1;
      break;
    }
    if (e >> 63) ++n;
  }
  close(fd);
  return n;
}

// The case run in the fresh process: the spec TVKA_WORKAREA_SPEC run in
// the folder TVKA_WORKAREA_DIR, then one line "name pages" per work area
// written to pages.txt there.
TEST(WorkAreas, OneRunInAFreshProcess) {
  const char* dir = std::getenv("TVKA_WORKAREA_DIR");
  const char* spec = std::getenv("TVKA_WORKAREA_SPEC");
  if (dir == nullptr || spec == nullptr) GTEST_SKIP() << "run by WorkAreas.ModelOnlyWhereAModelIsRun";
  ASSERT_EQ(chdir(dir), 0);
  std::FILE* scr = std::tmpfile();
  uattach(6, scr);
  std::string a0 = "tvka", a1 = spec;
  char* argv[] = {a0.data(), a1.data(), nullptr};
  const int rc = tvkmain(2, argv);
  uflush();
  uattach(6, nullptr);
  std::fclose(scr);
  ASSERT_EQ(rc, 0);
  std::ofstream o("pages.txt");
  for (const area& w : areas()) o << w.name << " " << present(w.at, w.size) << "\n";
  long n = 0;
  for (const area& w : tails()) n += present(w.at, w.size);
  o << "arimwk.tails " << n << "\n";
}

// The pages of each work area after the spec's run in a fresh process.
std::vector<std::pair<std::string, long>> pages(const fs::path& dir, const char* spec) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  self[n] = '\0';
  const std::string cmd = "TVKA_WORKAREA_DIR=" + quote(dir.string()) + " TVKA_WORKAREA_SPEC=" +
                          spec + " " + quote(self) +
                          " --gtest_filter=WorkAreas.OneRunInAFreshProcess > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return {};
  std::vector<std::pair<std::string, long>> r;
  std::ifstream in(dir / "pages.txt");
  std::string name;
  long k = 0;
  while (in >> name >> k) r.emplace_back(name, k);
  return r;
}

TEST(WorkAreas, ModelOnlyWhereAModelIsRun) {
  tmpdir t;
  fs::copy_file(data / ".." / ".." / "examples" / "AirPassengers.dat", t / "AirPassengers.dat");
  const std::string series =
      "series{ title=\"Airline\" file=\"AirPassengers.dat\" start=1949.jan period=12 }\n";
  write(t / "adj.spc", series + "lnt{ }\n");
  write(t / "mdl.spc", series + "arima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
  if (present(&estwk, sizeof estwk) < 0) GTEST_SKIP() << "no readable page map";
  const auto adj = pages(t.dir, "adj");
  ASSERT_EQ(adj.size(), areas().size() + 1);
  // Built with the check of the resets (TVKA_RSTCHK, on under the
  // sanitizers), every reset reads the unmarked lazy areas, the stage's
  // record among them, to compare them with their defaults.
#ifdef TVKA_RSTCHK
  constexpr bool lazyread = true;
#else
  constexpr bool lazyread = false;
#endif
  const auto lazy = [](const std::string& name) { return name.rfind("arimwk", 0) == 0; };
  for (const auto& [name, k] : adj) {
    if (lazyread && lazy(name)) continue;
    EXPECT_EQ(k, 0) << name << ": pages touched by a run without a model";
  }
  const auto mdl = pages(t.dir, "mdl");
  ASSERT_EQ(mdl.size(), areas().size() + 1);
  long all = 0;
  for (const auto& [name, k] : mdl) {
    all += k;
    if (name == "arimwk.tails" && !lazyread) {
      EXPECT_EQ(k, 0) << "pages of the stage's series past the model's span";
    }
  }
  EXPECT_GT(all, 0) << "a model run touches its work areas: the check sees them";
}

// The marks of the model's lazy areas after a run of spec in dir, made
// in-process: cmdldt's work areas of the regression and the estimation,
// the user regressors of the model and of the irregular regression.  The
// reset of the next run reads those areas only where these are set.
struct mdlmarks {
  i32 cmdlwk, usrx, xusrdt;
};
mdlmarks marksafter(const fs::path& dir, const char* spec) {
  char old[4096];
  if (getcwd(old, sizeof old) == nullptr || chdir(dir.c_str()) != 0) return {-1, -1, -1};
  std::FILE* scr = std::tmpfile();
  uattach(6, scr);
  std::string a0 = "tvka", a1 = spec;
  char* argv[] = {a0.data(), a1.data(), nullptr};
  const int rc = tvkmain(2, argv);
  uflush();
  uattach(6, nullptr);
  std::fclose(scr);
  const mdlmarks m{runtch.cmdlwk, runtch.usrx, runtch.xusrdt};
  if (chdir(old) != 0 || rc != 0) return {-1, -1, -1};
  return m;
}

// An adjustment-only run leaves the marks of the model's work areas and of
// the user regressors' data clear, so that the reset of the next run
// neither compares nor clears their 1.5 MB; a run that fits a model marks
// the model's areas, one with user regressors those regressors too (and
// the resets then bring them back: under the check of the resets,
// TVKA_RSTCHK, every reset of the suite proves that no writer left an
// unmarked area written).
TEST(WorkAreas, ModelAreasMarkedOnlyWhereAModelIsRun) {
  tmpdir t;
  fs::copy_file(data / ".." / ".." / "examples" / "AirPassengers.dat", t / "AirPassengers.dat");
  const std::string series =
      "series{ title=\"Airline\" file=\"AirPassengers.dat\" start=1949.jan period=12 }\n";
  write(t / "adj.spc", series + "lnt{ }\n");
  write(t / "mdl.spc", series + "arima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
  std::string usr = series + "regression{ user=(blip) start=1949.jan data=(";
  for (int i = 0; i < 160; ++i) usr += std::string(i == 70 ? "1" : "0") + (i % 20 == 19 ? "\n" : " ");
  write(t / "usr.spc", usr + ") }\ntransform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
  struct mcase {
    const char* spec;
    mdlmarks want;
  };
  for (const mcase& c : {mcase{"adj", {0, 0, 0}}, mcase{"mdl", {1, 0, 0}}, mcase{"usr", {1, 1, 0}},
                         mcase{"adj", {0, 0, 0}}}) {
    SCOPED_TRACE(c.spec);
    const mdlmarks m = marksafter(t.dir, c.spec);
    EXPECT_EQ(m.cmdlwk, c.want.cmdlwk) << "the model's work areas";
    EXPECT_EQ(m.usrx, c.want.usrx) << "the user regressors";
    EXPECT_EQ(m.xusrdt, c.want.xusrdt) << "the irregular regression's user regressors";
  }
  rstall();
}

}  // namespace
}  // namespace tvka::runtest
