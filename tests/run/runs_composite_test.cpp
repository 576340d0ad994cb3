// Whole composite runs of a metafile: components and the composite entry
// that adjusts their total directly and indirectly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

using testing::contains;
using testing::hasline;


// A component spec: n values of the series in file from its observation
// first on, starting at start.
std::string compspc(const std::string& title, const std::string& start, const std::string& period,
                    const lines& v, std::size_t first, std::size_t n) {
  std::string s = "series{ title=\"" + title + "\" start=" + start + " period=" + period +
                  " comptype=add data=(\n";
  for (std::size_t k = first; k < first + n && k <= v.size(); ++k) s += v[k - 1] + "\n";
  return s + ") }\nlnt{ save=(d11) }\n";
}

// Components too short to give every period two year-to-year changes over
// their complete years (44 months from February, 13 quarters from the
// second): the indirect adjustment takes the moving seasonality ratio of
// the whole span, and its adjusted series is the sum of the components'.
TEST(CompositeRuns, ShortComponentsAdjustIndirectly) {
  struct tcase {
    const char* name;
    const char* file;
    const char* period;
    const char* start;
    std::size_t n;
  };
  const tcase cases[] = {
      {"feb44", "AirPassengers.dat", "12", "1990.feb", 44},
      {"apr44", "AirPassengers.dat", "12", "1990.apr", 44},
      {"jan44", "AirPassengers.dat", "12", "1990.jan", 44},
      {"q2x13", "UKgas.dat", "4", "1990.2", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    const lines v = split(slurp(sample / c.file));
    write(t / "ca.spc", compspc("A", c.start, c.period, v, 1, c.n));
    write(t / "cb.spc", compspc("B", c.start, c.period, v, c.n + 1, c.n));
    write(t / "ct.spc", "composite{ title=\"Total\" save=(isa) }\nlnt{ }\n");
    write(t / "c.mta", "ca\ncb\nct\n");
    const result r = run(t.dir, {"-m", "c"});
    EXPECT_FALSE(contains(r.out, "Internal error"));
    EXPECT_TRUE(hasline(r.out, " Execution complete for ct.spc"));
    const auto a = savedrows(t / "ca.d11"), b = savedrows(t / "cb.d11");
    const auto s = savedrows(t / "ct.isa");
    ASSERT_EQ(a.size(), c.n);
    ASSERT_EQ(b.size(), c.n);
    ASSERT_EQ(s.size(), c.n);
    for (std::size_t k = 0; k < c.n; ++k) {
      ASSERT_EQ(s[k].size(), 2u);
      EXPECT_NEAR(s[k][1], a[k][1] + b[k][1], 1e-9 * std::fabs(s[k][1]));
    }
    // the indirect adjustment's I/S ratio, from the ratios of the whole span
    const lines out = split(slurp(t / "ct.out"));
    const std::string is = "          The final I/S Ratio from Table D10:";
    const auto n = std::count_if(out.begin(), out.end(),
                                 [&](const std::string& l) { return l.rfind(is, 0) == 0; });
    EXPECT_EQ(n, 2);
    for (const auto& l : out) {
      if (l.rfind(is, 0) == 0) {
        EXPECT_TRUE(std::isfinite(std::stod(l.substr(is.size())))) << l;
      }
    }
  }
}

// A composite whose components all failed in their runs (an input error, a
// fatal stop) is refused at its run with the lines of a composite of
// failed components, on the screen and in its error file; its own spec,
// which has no fault, gets no caret and no input error, nor do the specs
// after it, which without a total have no series to be checked against;
// the status is 1.  The same when some component did reach the total.  A
// series after the refused composite runs as it runs alone.
TEST(CompositeRuns, FailedComponentsRefuseTheComposite) {
  const lines v = split(slurp(sample / "AirPassengers.dat"));
  const std::string good = compspc("Good", "1949.jan", "12", v, 1, 48);
  // an argument the lnt spec does not know: an input error
  const std::string badinp = "series{ title=\"Input\" start=1949.jan period=12 comptype=add "
                             "file=\"air.dat\" }\nlnt{ bogus=1 }\n";
  // a model needing more observations than 36 months hold: a fatal stop
  std::string badrun = compspc("Fatal", "1949.jan", "12", v, 1, 36);
  badrun.insert(badrun.find("lnt{"), "arima{ model=(3 1 3)(2 1 1) }\n");
  const std::string tot =
      "composite{ title=\"Total\" }\ntransform{ function=log }\noutlier{ }\nlnt{ save=(d11) }\n";
  const std::string plain = "series{ title=\"After\" start=1949.jan period=12 file=\"air.dat\" }\n"
                            "lnt{ save=(d11) }\n";
  const struct {
    const char* what;
    const char* mta;
  } cases[] = {
      {"a component with an input error", "badinp\ntot\nplain\n"},
      {"a component stopped by a fatal error", "badrun\ntot\nplain\n"},
      {"both", "badinp\nbadrun\ntot\nplain\n"},
      {"one good component after a failed one", "badrun\ngood\ntot\nplain\n"},
  };
  const lines refusal = {
      "  ",
      " ERROR: Error(s) were found while executing the spec file(s) of component ",
      "        series used for this composite adjustment.  The direct and indirect",
      "        seasonal adjustment of the total series will not be performed.",
      "  ",
      "        Correct the error(s) for the component series and rerun the ",
      "        metafile m.mta.",
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tmpdir t, alone;
    for (const tmpdir* d : {&t, &alone}) fs::copy_file(sample / "AirPassengers.dat", d->dir / "air.dat");
    write(t / "good.spc", good);
    write(t / "badinp.spc", badinp);
    write(t / "badrun.spc", badrun);
    write(t / "tot.spc", tot);
    write(t / "plain.spc", plain);
    write(t / "m.mta", c.mta);
    const result r = run(t.dir, {"-m", "m"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(std::search(r.out.begin(), r.out.end(), refusal.begin(), refusal.end()), r.out.end())
        << join(r.out);
    EXPECT_TRUE(hasline(r.out, "  Program error(s) halt execution for tot.spc")) << join(r.out);
    EXPECT_FALSE(hasline(r.out, "  **Correct input and rerun tot.spc**")) << join(r.out);
    const lines err = split(slurp(t / "tot.err"));
    EXPECT_NE(std::search(err.begin(), err.end(), refusal.begin(), refusal.end()), err.end())
        << join(err);
    EXPECT_FALSE(contains(err, "^")) << join(err);
    EXPECT_FALSE(contains(err, "Line ")) << join(err);
    EXPECT_FALSE(fs::exists(t / "tot.d11"));
    // the series after the composite as alone
    EXPECT_TRUE(hasline(r.out, " Execution complete for plain.spc")) << join(r.out);
    write(alone / "plain.spc", plain);
    EXPECT_EQ(run(alone.dir, {"plain"}).status, 0);
    for (const char* f : {"plain.err", "plain.d11"}) EXPECT_EQ(slurp(t / f), slurp(alone / f)) << f;
    EXPECT_EQ(nostamp(slurp(t / "plain.out")), nostamp(slurp(alone / "plain.out")));
  }
}

}  // namespace
}  // namespace tvka::runtest
