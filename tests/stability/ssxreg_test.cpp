// The sliding spans with the irregular-component regression and with the
// Lunet Easter adjustment: every span fits the irregular regression as a
// run on that span alone would (its AOs outside the span out, those inside
// in), a regression span holds the coefficients fixed with its note, the
// main run is left as without the analysis, and a span without Easters of
// one window switches the Lunet Easter adjustment off for every span.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/util/runtool.h"
#include "tests/util/lines.h"
#include "util/base.h"

namespace tvka {
namespace {

using testing::hasline;

namespace fs = std::filesystem;
using runtest::lines;
using runtest::slurp;
using runtest::split;
using runtest::write;

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// A saved series file (date TAB value ...) by its yyyypp date.
std::map<std::string, std::vector<double>> table(const fs::path& p) {
  std::map<std::string, std::vector<double>> m;
  const lines f = split(slurp(p));
  for (std::size_t k = 2; k < f.size(); ++k) {
    std::istringstream is(f[k]);
    std::string d;
    if (!(is >> d)) continue;
    std::vector<double> v;
    double x;
    while (is >> x) v.push_back(x);
    m[d] = v;
  }
  return m;
}

// The largest difference between column k (1-based) of the span file sfs
// (factors in percent) and the D 10 factors of a run on that span alone;
// infinity when they do not cover the same months.
double spandiff(const fs::path& sfs, i32 k, const fs::path& d10) {
  const auto s = table(sfs), d = table(d10);
  if (d.empty()) return INFINITY;
  double mx = 0.0;
  for (const auto& [date, v] : d) {
    const auto it = s.find(date);
    if (it == s.end() || static_cast<i32>(it->second.size()) < k || it->second[k - 1] == -999.0)
      return INFINITY;
    mx = std::max(mx, std::fabs(it->second[k - 1] - 100.0 * v[0]));
  }
  return mx;
}

std::string series(const std::string& from, const std::string& to, i32 y0 = 1949) {
  return "series{ title=\"Air\" name=\"air\" file=\"AirPassengers.dat\" start=" +
         std::to_string(y0) + ".jan span=(" + from + "," + to + ") }\n";
}

// ---------------------------------------------------------------- irregular regression

const char* const arima =
    "transform{ function=log }\n"
    "regression{ variables=(ls1953.jan) }\n"
    "arima{ model=(0 1 1)(0 1 1) }\n";

// Ten years, three spans of eight years: the common stretch is 1951-1956,
// so the AO of 1950.Mar lies in spans 1 and 2 only and that of 1957.Jun in
// spans 2 and 3.  With the coefficients estimated in each span (and a
// model estimated from its default start) every span equals a run on the
// span alone with the AOs that lie in it: an AO left in a span without it
// would make its column zero, one not put back would change the fit.  The
// AO search is on (the AOs outside the common stretch are remembered only
// then) with a critical value that finds no other AO.
TEST(SsXreg, EverySpanFitsTheAOsOfItsOwnSpan) {
  const struct {
    const char* what;
    bool model;
    const char* ss;
  } cases[] = {
      {"no AO identification in the spans", false, "lntoutlier=no fixlntreg=no"},
      // the irregular regression takes the AOs outside the span out itself;
      // every span starts again from the stored model
      {"AO identification in the spans", false, "lntoutlier=yes fixlntreg=no"},
      {"with a regARIMA model", true, "lntoutlier=no fixlntreg=no fixmdl=clear"},
  };
  const struct {
    i32 span;
    const char *from, *to, *aos;
  } spans[] = {{1, "1949.jan", "1956.dec", "ao1950.mar"},
               {2, "1950.jan", "1957.dec", "ao1950.mar ao1957.jun"},
               {3, "1951.jan", "1958.dec", "ao1957.jun"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    runtest::tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    const std::string mdl = c.model ? arima : "";
    write(t / "ss.spc", series("1949.jan", "1958.dec") + mdl +
                            "lnt{ mode=mult seasonalma=s3x5 }\n"
                            "lntregression{ variables=(td ao1950.mar ao1957.jun) critical=99.0 }\n"
                            "slidingspans{ " + c.ss + " save=(sfs) }\n");
    const auto r = runtest::run(t.dir, {"ss"});
    ASSERT_TRUE(hasline(r.out, " Execution complete for ss.spc")) << runtest::join(r.out);
    for (const auto& s : spans) {
      SCOPED_TRACE(s.span);
      const std::string n = "s" + std::to_string(s.span);
      write(t / (n + ".spc"), series(s.from, s.to) + mdl +
                                  "lnt{ mode=mult seasonalma=s3x5 save=(d10) }\n"
                                  "lntregression{ variables=(td " + s.aos + ") critical=99.0 }\n");
      runtest::run(t.dir, {n});
      EXPECT_LT(spandiff(t / "ss.sfs", s.span, t / (n + ".d10")), 1e-10);
    }
    // and the AO outside span 3 counts: without it span 3 is another fit
    write(t / "s3b.spc", series("1951.jan", "1958.dec") + mdl +
                             "lnt{ mode=mult seasonalma=s3x5 save=(d10) }\n"
                             "lntregression{ variables=td critical=99.0 }\n");
    runtest::run(t.dir, {"s3b"});
    EXPECT_GT(spandiff(t / "ss.sfs", 3, t / "s3b.d10"), 1e-3);
  }
}

// A user regressor of the irregular regression that is zero over a span
// (a step that ends before the last span starts) is held fixed in that
// span, which then fits as a run without it: no singular matrix, and the
// note names it once.  The spans it is not zero in estimate it.
TEST(SsXreg, UserRegressorZeroOverASpanIsHeldFixed) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  std::string step;
  for (i32 i = 0; i < 156; ++i) step += i < 24 ? "1.0\n" : "0.0\n";
  write(t / "step.dat", step);
  const std::string user = " user=(step) file=\"step.dat\" start=1949.jan";
  write(t / "ss.spc", series("1949.jan", "1958.dec") + "lnt{ mode=mult seasonalma=s3x5 }\n" +
                          "lntregression{ variables=td" + user + " }\n" +
                          "slidingspans{ fixlntreg=no save=(sfs) }\n");
  const auto r = runtest::run(t.dir, {"ss"});
  ASSERT_TRUE(hasline(r.out, " Execution complete for ss.spc")) << slurp(t / "ss.err");
  for (const char* f : {"ss.out", "ss.err"}) {
    SCOPED_TRACE(f);
    const lines l = split(slurp(t / f));
    const auto at = std::find(l.begin(), l.end(),
                              " NOTE: The user defined regressors listed below were held fixed");
    ASSERT_NE(at, l.end());
    ASSERT_LT(at + 2, l.end());
    EXPECT_EQ(at[2], "    step");
    EXPECT_EQ(std::count(l.begin(), l.end(), "    step"), 1);
  }
  const struct {
    i32 span;
    const char *from, *to;
    bool with;
  } spans[] = {{1, "1949.jan", "1956.dec", true},
               {2, "1950.jan", "1957.dec", true},
               {3, "1951.jan", "1958.dec", false}};
  for (const auto& s : spans) {
    SCOPED_TRACE(s.span);
    const std::string n = "s" + std::to_string(s.span);
    write(t / (n + ".spc"), series(s.from, s.to) + "lnt{ mode=mult seasonalma=s3x5 save=(d10) }\n" +
                                "lntregression{ variables=td" + (s.with ? user : "") + " }\n");
    runtest::run(t.dir, {n});
    EXPECT_LT(spandiff(t / "ss.sfs", s.span, t / (n + ".d10")), 1e-10);
  }
}

// A regression span narrower than the series holds the irregular
// regression's coefficients fixed in the spans, fixlntreg=no or not: the
// note, on the screen and in the error file, and the spans of fixlntreg=yes.
TEST(SsXreg, RegressionSpanHoldsTheCoefficientsFixed) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  auto spec = [](const char* fix, const char* span) {
    return series("1949.jan", "1958.dec") + "lnt{ mode=mult seasonalma=s3x5 }\n" +
           "lntregression{ variables=td " + span + "}\n" + "slidingspans{ fixlntreg=" + fix +
           " save=(sfs) }\n";
  };
  write(t / "no.spc", spec("no", "span=(1950.jan,1958.dec) "));
  write(t / "yes.spc", spec("yes", "span=(1950.jan,1958.dec) "));
  write(t / "free.spc", spec("no", ""));
  const auto r = runtest::run(t.dir, {"no"});
  runtest::run(t.dir, {"yes"});
  runtest::run(t.dir, {"free"});
  const lines note = {" NOTE: Since a span is used in the lntregression spec, the irregular ",
                      "       regression coefficient estimates will be held fixed during the ",
                      "       sliding spans analysis."};
  const lines e = split(slurp(t / "no.err"));
  EXPECT_NE(std::search(e.begin(), e.end(), note.begin(), note.end()), e.end()) << slurp(t / "no.err");
  EXPECT_NE(std::search(r.out.begin(), r.out.end(), note.begin(), note.end()), r.out.end())
      << runtest::join(r.out);
  EXPECT_EQ(slurp(t / "no.sfs"), slurp(t / "yes.sfs"));
  EXPECT_NE(slurp(t / "no.sfs"), slurp(t / "free.sfs"));
  EXPECT_EQ(slurp(t / "free.err").find("lntregression spec"), std::string::npos);
  // the quiet option keeps the note off the screen only
  const auto q = runtest::run(t.dir, {"no", "-q"});
  EXPECT_EQ(std::search(q.out.begin(), q.out.end(), note.begin(), note.end()), q.out.end());
  const lines eq = split(slurp(t / "no.err"));
  EXPECT_NE(std::search(eq.begin(), eq.end(), note.begin(), note.end()), eq.end());
}

// Trading day of the irregular regression held fixed in the spans, by
// fixreg or because the user fixed every coefficient, is not analysed
// (status -1, its note, and in S 0 the group held fixed); estimated, it is.
TEST(SsXreg, TradingDayHeldFixedIsNotAnalysed) {
  const struct {
    const char *what, *xreg, *ss;
    bool analysed;
    const char* listed;  // the line under "Regressors held fixed ...", if any
  } cases[] = {
      {"estimated", "variables=td", "fixlntreg=no", true, nullptr},
      {"fixreg=td", "variables=td", "fixreg=td fixlntreg=no", false, nullptr},
      {"every coefficient fixed by the user",
       "variables=td b=(0.01f -0.005f 0.002f 0.0f 0.003f -0.001f 0.02f)",
       "fixmdl=no fixlntreg=no", false, "    -  Trading Day"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    runtest::tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    write(t / "td.spc", series("1949.jan", "1958.dec") + "lnt{ mode=mult seasonalma=s3x5 }\n" +
                            "lntregression{ " + c.xreg + " }\nslidingspans{ " + c.ss + " }\n");
    runtest::run(t.dir, {"td", "-s"});
    const lines d = split(slurp(t / "td.udg")), o = split(slurp(t / "td.out"));
    EXPECT_TRUE(hasline(d, c.analysed ? "sstd: yes" : "sstd: no"));
    EXPECT_EQ(hasline(o, "  Trading day factors analyzed"), c.analysed);
    EXPECT_EQ(hasline(o, " NOTE: Since the trading day coefficients are fixed in the sliding spans"),
              !c.analysed);
    if (c.listed) {
      const auto at = std::find(o.begin(), o.end(), "  Regressors held fixed during sliding spans analysis:");
      ASSERT_NE(at, o.end());
      EXPECT_EQ(at[1], c.listed);
    }
  }
}

// fixreg=td with a regARIMA model without regressors: the trading day of
// the irregular regression is held at its stored estimates (as with
// fixlntreg=yes, trading day being its only group), not at the "estimate
// again" mark, which made the spans' series negative and stopped the run.
TEST(SsXreg, FixregWithARegARIMAModelWithoutRegressors) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  auto spec = [](const char* ss) {
    return std::string("series{ title=\"Air\" name=\"air\" file=\"AirPassengers.dat\" "
                       "start=1979.jan }\n") +
           "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ mode=mult }\n"
           "lntregression{ variables=td }\nslidingspans{ " + ss + " save=(sfs) }\n";
  };
  write(t / "reg.spc", spec("fixreg=td fixlntreg=no"));
  write(t / "all.spc", spec("fixlntreg=yes"));
  const auto r = runtest::run(t.dir, {"reg"});
  runtest::run(t.dir, {"all"});
  ASSERT_TRUE(hasline(r.out, " Execution complete for reg.spc")) << slurp(t / "reg.err");
  EXPECT_EQ(slurp(t / "reg.err").find("ERROR"), std::string::npos);
  EXPECT_EQ(slurp(t / "reg.sfs"), slurp(t / "all.sfs"));
}

// The main run with the irregular regression (and its AOs, outside the
// common stretch too) prints, saves and keys what it would without the
// analysis.
TEST(SsXreg, MainRunIsThatOfARunWithoutTheAnalysis) {
  for (bool model : {false, true}) {
    SCOPED_TRACE(model);
    // the same spec name in two folders: the file names in the output agree
    runtest::tmpdir t;
    const fs::path p = t / "plain", a = t / "ss";
    for (const fs::path& d : {p, a}) {
      fs::create_directories(d);
      fs::copy_file(sample / "AirPassengers.dat", d / "AirPassengers.dat");
    }
    const std::string m = series("1949.jan", "1958.dec") + (model ? arima : "") +
                          "lnt{ mode=mult seasonalma=s3x5 save=(d11 d10) }\n"
                          "lntregression{ variables=(td ao1950.mar ao1957.jun) critical=4.0 "
                          "print=(+c15) }\n";
    write(p / "air.spc", m);
    write(a / "air.spc", m + "slidingspans{ lntoutlier=no fixlntreg=no fixmdl=no }\n");
    runtest::run(p, {"air", "-s"});
    runtest::run(a, {"air", "-s"});
    // the main output up to the analysis, its file names and stamps aside
    auto main = [](const lines& out) {
      lines l;
      for (const auto& s : out) {
        if (s == "  Sliding spans analysis ") break;
        if (s.find("slidingspans") != std::string::npos ||
            s.find("Sliding spans analysis performed") != std::string::npos)
          continue;
        l.push_back(runtest::nostamp(s));
      }
      // the page heading of the analysis
      while (!l.empty() && (l.back().empty() || l.back().find("PAGE") != std::string::npos))
        l.pop_back();
      return l;
    };
    const lines pm = main(split(slurp(p / "air.out"))), sm = main(split(slurp(a / "air.out")));
    ASSERT_GT(pm.size(), 300u);
    EXPECT_TRUE(hasline(pm, " C 15  Final irregular component regression"));
    EXPECT_EQ(pm, sm);
    EXPECT_EQ(slurp(p / "air.d11"), slurp(a / "air.d11"));
    EXPECT_EQ(slurp(p / "air.d10"), slurp(a / "air.d10"));
    auto keys = [](const lines& d) {
      lines k;
      for (const auto& s : d) {
        if (s.find("E-0") != std::string::npos || s.find("E+0") != std::string::npos ||
            s.rfind("ss", 0) == 0 || s.rfind("s2.", 0) == 0 || s.rfind("s3.", 0) == 0 ||
            s.rfind("date", 0) == 0 || s.rfind("time", 0) == 0 || s.rfind("historysa", 0) == 0)
          continue;
        k.push_back(s);
      }
      return k;
    };
    EXPECT_EQ(keys(split(slurp(p / "air.udg"))), keys(split(slurp(a / "air.udg"))));
    EXPECT_EQ(slurp(p / "air.err"), slurp(a / "air.err"));
  }
}

// ---------------------------------------------------------------- Lunet Easter

// Nine years, three spans of seven years.  Each series is placed so that
// the first span (only) has no Easter in one window while the whole series
// and the later spans have every window: the message of that window, then
// the Lunet Easter adjustment is off in every span, whose factors are then
// those of a run without it.
TEST(SsEaster, SpanWithoutAnEasterWindowSwitchesItOffForAllSpans) {
  const struct {
    i32 y0;
    const char* why;
  } cases[] = {
      {1979, "     No years with Easter before April 1st in span 1."},      // 1979-1985
      {1966, "     No years with Easter after April 16th in span 1."},      // 1966-1972
      {1962, "     No years with Easter between April 2nd and April 8th in span 1."},
      {1983, "     No years with Easter between April 8th and April 15th in span 1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    runtest::tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    const std::string y = std::to_string(c.y0), e = std::to_string(c.y0 + 8);
    auto spec = [&](const char* eas) {
      return series(y + ".jan", e + ".dec", c.y0) + "lnt{ mode=mult lnteaster=" + eas +
             " print=(+h1) }\nslidingspans{ length=84 numspans=3 save=(sfs chs) }\n";
    };
    write(t / "eas.spc", spec("yes"));
    write(t / "none.spc", spec("no"));
    const auto r = runtest::run(t.dir, {"eas"});
    runtest::run(t.dir, {"none"});
    // the main run has its Easter factors
    const lines out = split(slurp(t / "eas.out"));
    EXPECT_TRUE(hasline(out, " H 1  Lunet Easter adjustment factors")) << c.y0;
    EXPECT_FALSE(hasline(out, "          NO EASTER ADJUSTMENT PERFORMED."));
    const lines err = split(slurp(t / "eas.err"));
    const lines want = {"  Error/Warning Messages for sliding span # 1:",
                        "",
                        "     Easter adjustment cannot be performed during the sliding spans "
                        "analysis due to:",
                        "",
                        c.why,
                        "",
                        "     Either choose a longer span for the sliding spans analysis or",
                        "     preadjust the series using Easter effects estimated from a",
                        "     regARIMA model."};
    EXPECT_NE(std::search(err.begin(), err.end(), want.begin(), want.end()), err.end())
        << slurp(t / "eas.err");
    // one window of one span, nothing for the others
    EXPECT_EQ(std::count_if(err.begin(), err.end(),
                            [](const std::string& s) { return s.find("No years") != std::string::npos; }),
              1);
    const lines scr = {"",
                       "     Easter adjustment cannot be performed during the sliding spans "
                       "analysis.",
                       "",
                       "     Either choose a longer span for the sliding spans analysis or",
                       "     preadjust the series using Easter effects estimated from a",
                       "     regARIMA model."};
    EXPECT_NE(std::search(r.out.begin(), r.out.end(), scr.begin(), scr.end()), r.out.end())
        << runtest::join(r.out);
    EXPECT_FALSE(hasline(r.out, c.why));
    EXPECT_EQ(slurp(t / "eas.sfs"), slurp(t / "none.sfs"));
    EXPECT_EQ(slurp(t / "eas.chs"), slurp(t / "none.chs"));
  }
}

// Spans with every window: no message, and each span estimates its own
// Easter factors, as a run on the span alone does.
TEST(SsEaster, EverySpanEstimatesItsOwnFactors) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  auto spec = [](const char* from, const char* to, const char* eas, const char* rest) {
    return series(from, to, 1978) + "lnt{ mode=mult lnteaster=" + eas + rest;
  };
  const char* ss = " }\nslidingspans{ length=84 numspans=3 save=(sfs) }\n";
  write(t / "eas.spc", spec("1978.jan", "1986.dec", "yes", ss));
  write(t / "none.spc", spec("1978.jan", "1986.dec", "no", ss));
  write(t / "s1.spc", spec("1978.jan", "1984.dec", "yes", " save=(d10) }\n"));
  write(t / "s3.spc", spec("1980.jan", "1986.dec", "yes", " save=(d10) }\n"));
  for (const char* n : {"eas", "none", "s1", "s3"}) runtest::run(t.dir, {n});
  EXPECT_EQ(slurp(t / "eas.err").find("Easter"), std::string::npos) << slurp(t / "eas.err");
  EXPECT_NE(slurp(t / "eas.sfs"), slurp(t / "none.sfs"));
  EXPECT_LT(spandiff(t / "eas.sfs", 1, t / "s1.d10"), 1e-10);
  EXPECT_LT(spandiff(t / "eas.sfs", 3, t / "s3.d10"), 1e-10);
}

}  // namespace
}  // namespace tvka
