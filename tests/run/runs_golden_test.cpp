// Whole runs against golden files: the screen and every file a run leaves
// (output, error file, log, diagnostics, graphics metafile, saved tables),
// compared byte for byte with the files kept in tests/data/golden/out, the
// date stamps and the diagnostics file's date, time and CPU-timing values
// masked.  The runs cover the examples under each option, every
// data-file layout, the spec fixtures, metafiles (composites among them)
// and a data metafile.
//
// With TVKA_GOLDEN_UPDATE set in the environment the golden files are
// written from the runs instead of compared (review the difference before
// committing it).
//
// The runs have the C library's mathematical functions without their FMA
// and AVX variants: x86-64 glibc picks those on a processor that has the
// instructions, and they round some results otherwise in the last bit, which
// an ill-conditioned estimation carries into printed digits.  So the golden
// files hold on every x86-64 processor.  The 32-bit build
// (scripts/build32.sh) has i386 glibc, without such variants, whose exp,
// log, log10 and erfc (x87 code) still round a few arguments otherwise in
// the last bit; none of the golden runs prints such a difference but the
// gas case's outlier search, whose singular regression matrices turn a
// last-bit difference into other choices of outliers: there the 32-bit
// build checks its exit status alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path golden = fs::path(TVKA_TESTDATA) / "golden";
const fs::path examples = fs::path(TVKA_TESTDATA) / ".." / ".." / "examples";

struct gcase {
  std::string name;  // folder of its golden files
  std::string dir;   // where it runs, inside the tree of inputs
  std::vector<std::string> args;
  int status = 0;    // the exit status: 1 when an entry fails, 2 for a
                     // refused command line
  bool x86_64 = false;  // its files hold on x86-64 only (see above)
};

// The tree of inputs: tests/data/golden/in, with the examples (specs,
// metafiles and their sample series) in ex/ex.  What a run of an example
// left in examples/ is not an input.
void inputs(const fs::path& t) {
  fs::copy(golden / "in", t, fs::copy_options::recursive);
  fs::create_directories(t / "ex" / "ex" / "gd");
  const std::set<std::string> kinds = {".spc", ".mta", ".dta", ".dat"};
  for (const auto& e : fs::directory_iterator(examples))
    if (e.is_regular_file() && kinds.count(e.path().extension().string()))
      fs::copy_file(e.path(), t / "ex" / "ex" / e.path().filename());
}

std::set<std::string> files(const fs::path& t) {
  std::set<std::string> s;
  for (const auto& e : fs::recursive_directory_iterator(t))
    if (e.is_regular_file()) s.insert(fs::relative(e.path(), t).generic_string());
  return s;
}

std::string masked(const std::string& text) {
  std::string out;
  for (const auto& l : split(text)) out += nodgtm(nostamp(l)) + "\n";
  return out;
}

const std::vector<gcase> cases = {
    {"ex_airline", "ex/ex", {"airline"}},
    {"ex_ukgas", "ex/ex", {"ukgas"}},
    {"ex_both", "ex/ex", {"-m", "both"}},
    {"ex_both_c", "ex/ex", {"-m", "both", "-c"}},
    {"ex_airline_s", "ex/ex", {"airline", "-s"}},
    {"ex_airline_v", "ex/ex", {"airline", "-v"}},
    {"ex_airline_a", "ex/ex", {"airline", "-a"}},
    {"ex_airline_nwp", "ex/ex", {"airline", "o2", "-n", "-w", "-p"}, 1},
    {"ex_airline_r", "ex/ex", {"-i", "airline", "-o", "o3", "-r"}},
    {"ex_ukgas_q", "ex/ex", {"ukgas", "-q"}},
    {"ex_airline_g", "ex/ex", {"airline", "-g", "gd"}},
    {"ex_both_gs", "ex/ex", {"-m", "both", "-g", "gd", "-s"}},
    {"fx_errors1", "fx", {"errors1"}, 1},
    // the history is not carried out (too short a series for its default
    // start): status 1
    {"fx_full", "fx", {"full"}, 1},
    {"fx_full_sa", "fx", {"full", "-s", "-a"}, 1},
    {"df_layouts", "df", {"-m", "layouts"}, 1},
    {"mx_mix", "mx", {"-m", "mix"}, 1},
    {"mx_mix_s", "mx", {"-m", "mix", "-s"}, 1},
    {"mx_comp", "mx", {"-m", "comp"}},
    {"mx_comp_c", "mx", {"-m", "comp", "-c"}},
    {"mx_comp0", "mx", {"-m", "comp0"}, 1},
    {"mx_compf", "mx", {"-m", "compf"}, 1},
    {"mx_prior_s", "mx", {"prior", "-s", "-v"}, 1},
    {"dm_list", "dm", {"dspec", "-d", "list"}, 1},
    // automdl with the outlier search on 417 months of a raw series with
    // four values missing: the search runs to the limit of 80 regression
    // effects (status 1)
    {"g46_gas", "g46", {"g"}, 1, true},
    {"opt_none", ".", {}, 2},
    {"opt_bad", ".", {"-x"}, 2},
    {"opt_vflags", "ex/ex", {"airline", "-v", "-c", "-n"}, 2},
};

// Sets GLIBC_TUNABLES for the runs of its lifetime so that glibc picks the
// variants of its functions without FMA and AVX; puts the old value back.
struct nofma {
  std::optional<std::string> old;
  nofma() {
    if (const char* v = std::getenv("GLIBC_TUNABLES")) old = v;
    setenv("GLIBC_TUNABLES", "glibc.cpu.hwcaps=-AVX,-AVX2,-FMA,-FMA4", 1);
  }
  ~nofma() {
    if (old)
      setenv("GLIBC_TUNABLES", old->c_str(), 1);
    else
      unsetenv("GLIBC_TUNABLES");
  }
  nofma(const nofma&) = delete;
  nofma& operator=(const nofma&) = delete;
};

TEST(Golden, WholeRunsLeaveTheGoldenFiles) {
  const bool update = std::getenv("TVKA_GOLDEN_UPDATE") != nullptr;
  const nofma pin;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    inputs(t.dir);
    const std::set<std::string> before = files(t.dir);
    result r = run(t.dir / c.dir, c.args);
    EXPECT_EQ(r.status, c.status);
#if !defined(__x86_64__)
    if (c.x86_64 && !update) continue;
#endif
    std::set<std::string> made;
    for (const auto& f : files(t.dir))
      if (!before.count(f)) made.insert(f);
    const fs::path want = golden / "out" / c.name;
    if (update) {
      fs::remove_all(want);
      write(want / "screen", masked(join(r.out)));
      for (const auto& f : made) write(want / "files" / f, masked(slurp(t.dir / f)));
      continue;
    }
    EXPECT_EQ(masked(join(r.out)), slurp(want / "screen"));
    std::set<std::string> kept;
    if (fs::exists(want / "files")) kept = files(want / "files");
    EXPECT_EQ(made, kept);
    for (const auto& f : made) {
      if (!kept.count(f)) continue;
      SCOPED_TRACE(f);
      EXPECT_EQ(masked(slurp(t.dir / f)), slurp(want / "files" / f));
    }
  }
}

}  // namespace
}  // namespace tvka::runtest
