// Whole runs with a regARIMA model: the forecasts and their files, the
// adjustment of the series extended by the forecasts, the random walk, the
// stage's printed lines and keys, its refusals, and runs that reach the
// limits of the calendar and of the series arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

using testing::hasline;

// The lines of out from the first line equal to first, n of them.
lines block(const lines& out, const std::string& first, std::size_t n) {
  const auto at = std::find(out.begin(), out.end(), first);
  if (at == out.end() || out.end() - at < static_cast<std::ptrdiff_t>(n)) return {};
  return lines(at, at + static_cast<std::ptrdiff_t>(n));
}

// The rows of a saved table: the date and the values after it.
struct row {
  std::string date;
  std::vector<double> v;
};
std::vector<row> rows(const fs::path& p) {
  std::vector<row> out;
  const lines l = split(slurp(p));
  for (std::size_t k = 2; k < l.size(); ++k) {
    row r;
    std::size_t at = l[k].find('\t');
    r.date = l[k].substr(0, at);
    while (at != std::string::npos) {
      const std::size_t nx = l[k].find('\t', at + 1);
      r.v.push_back(std::stod(l[k].substr(at + 1, nx == std::string::npos ? nx : nx - at - 1)));
      at = nx;
    }
    out.push_back(r);
  }
  return out;
}

const char* const airhead =
    "series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan period=12 }\n";
const char* const airline =
    "transform{ function=log }\n"
    "arima{ model=(0 1 1)(0 1 1) }\n"
    "forecast{ maxlead=12 save=(ftr fct) }\n";

struct airrun {
  tmpdir t;
  explicit airrun(const std::string& spec, const std::vector<std::string>& args = {"air", "-s"}) {
    fs::copy_file(sample / "AirPassengers.dat", t / "air.dat");
    write(t / "air.spc", spec);
    r = run(t.dir, args);
  }
  result r;
};

TEST(Stage, AirlineForecastsTheirFilesAndKeys) {
  airrun a(std::string(airhead) + airline);
  EXPECT_EQ(a.r.out.back(), " Execution complete for air.spc");
  // The transformed forecasts and their standard errors: a header, then a
  // line of dashes under each column, then the rows of 1961.
  const lines ftr = split(slurp(a.t / "air.ftr"));
  ASSERT_EQ(ftr.size(), 14u);
  EXPECT_EQ(ftr[0], "date\tforecast\tstandarderror");
  EXPECT_EQ(ftr[1], "------\t" + std::string(22, '-') + "\t" + std::string(22, '-'));
  const std::vector<row> f = rows(a.t / "air.ftr");
  const std::vector<row> c = rows(a.t / "air.fct");
  ASSERT_EQ(f.size(), 12u);
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(split(slurp(a.t / "air.fct"))[0], "date\tforecast\tlowerci\tupperci");
  for (int k = 0; k < 12; ++k) {
    const std::string d = std::to_string(196101 + k);
    EXPECT_EQ(f[k].date, d);
    EXPECT_EQ(c[k].date, d);
    ASSERT_EQ(f[k].v.size(), 2u);
    ASSERT_EQ(c[k].v.size(), 3u);
    // the original scale: exp(F) and exp(F -+ z SE), z the 0.975 quantile
    const double fc = f[k].v[0], se = f[k].v[1];
    EXPECT_NEAR(c[k].v[0], std::exp(fc), 1e-10 * c[k].v[0]);
    EXPECT_NEAR(c[k].v[1], std::exp(fc - 1.959964 * se), 1e-6 * c[k].v[1]);
    EXPECT_NEAR(c[k].v[2], std::exp(fc + 1.959964 * se), 1e-6 * c[k].v[2]);
  }
  // The figures of a peer's fit of the airline model (estimates agree to
  // their last digits only).
  EXPECT_NEAR(c[0].v[0], 450.42, 450.42e-3);
  EXPECT_NEAR(c[11].v[0], 477.24, 477.24e-3);
  EXPECT_NEAR(f[0].v[1], 0.036716, 0.036716e-3);
  EXPECT_NEAR(f[11].v[1], 0.081571, 0.081571e-3);

  // The stage's printed lines.
  const lines out = unstamped(a.t / "air.out");
  EXPECT_EQ(join(block(out, " MODEL DEFINITION", 6)),
            join({" MODEL DEFINITION", " Transformation", "  Log(y)", "", " ARIMA Model",
                  "  (0 1 1)(0 1 1)"}));
  EXPECT_EQ(join(block(out, " Likelihood Statistics", 13)),
            join({" Likelihood Statistics",
                  " ------------------------------------------------------------------",
                  " Number of observations (nobs)                                  144",
                  " Effective number of observations (nefobs)                      131",
                  " Number of parameters estimated (np)                              3",
                  " Log likelihood                                            244.6965",
                  " Transformation Adjustment                                -735.2943",
                  " Adjusted Log likelihood (L)                              -490.5978",
                  " AIC                                                       987.1956 ",
                  " AICC (F-corrected-AIC)                                    987.3845 ",
                  " Hannan Quinn                                              990.7005 ",
                  " BIC                                                       995.8211 ",
                  " ------------------------------------------------------------------"}));
  EXPECT_EQ(join(block(out, " FORECASTING", 11)),
            join({" FORECASTING", "  Origin  1960.Dec", "  Number        12", "",
                  "  Forecasts and Standard Errors of the Transformed Data",
                  "   ------------------------------", "                         Standard",
                  "       Date   Forecast      Error", "   ------------------------------",
                  "   1961.Jan       6.11      0.037", "   1961.Feb       6.05      0.043"}));
  EXPECT_EQ(join(block(out, "  Confidence intervals with coverage probability (0.95000)", 6)),
            join({"  Confidence intervals with coverage probability (0.95000)",
                  "  On the Original Scale", "   ---------------------------------------",
                  "       Date      Lower  Forecast     Upper",
                  "   ---------------------------------------",
                  "   1961.Jan     419.15    450.42    484.03"}));
  EXPECT_TRUE(hasline(out, "   1961.Dec     406.73    477.24    559.98"));
  // No note says the model is not estimated.
  EXPECT_EQ(slurp(a.t / "air.err").find("NOTE"), std::string::npos) << slurp(a.t / "air.err");

  // The keys of the stage, in their order, between its timing keys.
  const lines u = split(slurp(a.t / "air.udg"));
  std::vector<std::string> want = {"modelspan:  1st month,1949 to 12th month,1960",
                                   "automodeltype: none",
                                   "arimamdl: (0 1 1)(0 1 1)",
                                   "maxiter:   1500",
                                   "outlier.total:  0",
                                   "loglikelihood:     244.6965",
                                   "nfinalreg:   1",
                                   "finalreg01: none"};
  auto b = std::find_if(u.begin(), u.end(), [](const std::string& l) { return l.rfind("barima:", 0) == 0; });
  auto e = std::find_if(u.begin(), u.end(), [](const std::string& l) { return l.rfind("earima:", 0) == 0; });
  ASSERT_TRUE(b != u.end() && e != u.end() && b < e);
  auto at = b;
  for (const auto& k : want) {
    at = std::find(at, e, k);
    EXPECT_TRUE(at != e) << k;
    if (at == e) at = b;
  }
  EXPECT_TRUE(hasline(u, "errorstop: no"));
}

// The adjustment filters the series extended by the forecasts (and the
// backcasts when asked): its D 10 to D 13 over the span are those of a run
// without a model on the series with the forecasts (as saved in .fct) and
// backcasts (.bct) added as observations, and differ from those of the run
// without a model on the series alone.
TEST(Stage, AdjustmentFiltersTheSeriesExtendedByTheForecasts) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "backcasts" : "forecasts");
    airrun a(std::string(airhead) + "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n" +
             (back ? "forecast{ maxlead=12 maxback=12 save=(fct bct) }\n"
                   : "forecast{ maxlead=12 save=(fct) }\n") +
             "lnt{ save=(d10 d11 d12 d13) }\n");
    ASSERT_EQ(a.r.out.back(), " Execution complete for air.spc");
    auto values = [](const std::vector<row>& rs) {
      std::string s;
      char buf[40];
      for (const auto& r : rs) {
        std::snprintf(buf, sizeof buf, "%.17g\n", r.v[0]);
        s += buf;
      }
      return s;
    };
    const std::vector<row> c = rows(a.t / "air.fct");
    ASSERT_EQ(c.size(), 12u);
    std::string ext;
    if (back) {
      const std::vector<row> b = rows(a.t / "air.bct");
      ASSERT_EQ(b.size(), 12u);
      EXPECT_EQ(b[0].date, "194801");
      ext = values(b);
    }
    ext += slurp(a.t / "air.dat") + values(c);
    write(a.t / "ext.dat", ext);
    write(a.t / "ext.spc",
          std::string("series{ title=\"Airline passengers\" file=\"ext.dat\" start=") +
              (back ? "1948" : "1949") + ".jan period=12 }\nlnt{ save=(d10 d11 d12 d13) }\n");
    write(a.t / "raw.spc", std::string(airhead) + "lnt{ save=(d10 d11 d12 d13) }\n");
    run(a.t.dir, {"ext"});
    run(a.t.dir, {"raw"});
    const std::size_t off = back ? 12 : 0;
    for (const char* tb : {"d10", "d11", "d12", "d13"}) {
      SCOPED_TRACE(tb);
      const std::vector<row> m = rows(a.t / (std::string("air.") + tb));
      const std::vector<row> x = rows(a.t / (std::string("ext.") + tb));
      const std::vector<row> n = rows(a.t / (std::string("raw.") + tb));
      ASSERT_EQ(m.size(), 144u);
      ASSERT_EQ(x.size(), 156u + off);
      ASSERT_EQ(n.size(), 144u);
      double dmax = 0.0;
      for (std::size_t k = 0; k < 144; ++k) {
        EXPECT_EQ(m[k].date, x[k + off].date);
        EXPECT_NEAR(m[k].v[0], x[k + off].v[0], 1e-12 * std::fabs(x[k + off].v[0])) << m[k].date;
        dmax = std::max(dmax, std::fabs(m[k].v[0] - n[k].v[0]) / std::fabs(n[k].v[0]));
      }
      // the extension changes the ends of the filtered series
      EXPECT_GT(dmax, 1e-4);
    }
  }
}

// A random walk forecasts the last observation at every lead, with the
// standard error of lead h sqrt(h) times that of lead 1, which is the root
// mean square of the differences (the maximum-likelihood innovation
// variance).
TEST(Stage, RandomWalkForecasts) {
  airrun a(std::string(airhead) + "arima{ model=(0 1 0) }\nforecast{ maxlead=12 save=(ftr) }\n");
  ASSERT_EQ(a.r.out.back(), " Execution complete for air.spc");
  std::vector<double> y;
  for (const auto& l : split(slurp(a.t / "air.dat"))) y.push_back(std::stod(l));
  ASSERT_EQ(y.size(), 144u);
  double ss = 0.0;
  for (std::size_t k = 1; k < y.size(); ++k) ss += (y[k] - y[k - 1]) * (y[k] - y[k - 1]);
  const double se1 = std::sqrt(ss / 143.0);
  const std::vector<row> f = rows(a.t / "air.ftr");
  ASSERT_EQ(f.size(), 12u);
  for (int h = 1; h <= 12; ++h) {
    EXPECT_NEAR(f[h - 1].v[0], y.back(), 1e-9) << h;
    EXPECT_NEAR(f[h - 1].v[1], se1 * std::sqrt(static_cast<double>(h)), 1e-7 * se1) << h;
  }
  // no transformation: the plain title
  EXPECT_TRUE(hasline(unstamped(a.t / "air.out"), "  Forecasts and Standard Errors"));
}

// The log of a zero value stops the run: eleven messages, then the line
// that no more are printed; the screen and error file word it apart.
TEST(Stage, LogOfZeroStopsTheRun) {
  tmpdir t;
  std::string d;
  for (int k = 0; k < 60; ++k) d += (k >= 20 && k < 35 ? "0" : std::to_string(100 + k % 12 * 3)) + "\n";
  write(t / "z.dat", d);
  write(t / "z.spc",
        "series{ title=\"Zeros\" file=\"z.dat\" start=1990.jan period=12 }\n"
        "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n");
  result r = run(t.dir, {"z", "-s"});
  std::vector<std::string> scr, err;
  for (int k = 21; k <= 31; ++k) {
    char b[16];
    std::snprintf(b, sizeof b, "%5d", k);
    scr.push_back(std::string(" ERROR: Do not take log of zero, y(") + b + ")=  0.00000000D+00.");
    err.push_back(std::string(" ERROR: Do not take log of a zero, y(") + b + ")=  0.00000000D+00.");
  }
  for (auto* v : {&scr, &err}) {
    v->push_back(" ERROR: Maximum number of errors printed.  More errors may exist, but");
    v->push_back("        will not be specified.  The above values cannot be processed.");
  }
  const lines e = split(slurp(t / "z.err"));
  for (const auto* want : {&scr, &err}) {
    const lines& got = want == &scr ? r.out : e;
    auto at = std::find(got.begin(), got.end(), (*want)[0]);
    ASSERT_TRUE(at != got.end()) << join(got);
    ASSERT_GE(got.end() - at, static_cast<std::ptrdiff_t>(want->size()));
    EXPECT_EQ(join(lines(at, at + static_cast<std::ptrdiff_t>(want->size()))), join(*want));
  }
  EXPECT_TRUE(hasline(r.out, "  Program error(s) halt execution for z.spc"));
  EXPECT_TRUE(hasline(split(slurp(t / "z.udg")), "errorstop: yes"));
}

TEST(Stage, EightyOneOutliersAreRefused) {
  const char* mon[] = {"jan", "feb", "mar", "apr", "may", "jun",
                       "jul", "aug", "sep", "oct", "nov", "dec"};
  auto spec = [&](int n) {
    std::string v;
    for (int k = 0; k < n; ++k)
      v += std::string(k % 8 ? " " : "\n") + "ao" + std::to_string(1950 + k / 12) + "." + mon[k % 12];
    return std::string(airhead) + "transform{ function=log }\nregression{ variables=(" + v +
           ") }\narima{ model=(0 1 1)(0 1 1) }\n";
  };
  {
    airrun a(spec(80));
    EXPECT_EQ(a.r.out.back(), " Execution complete for air.spc") << join(a.r.out);
  }
  // The 81st ends the run with the effect list's message and its advice,
  // on the screen and in the error file, although each outlier is a group
  // of its own and the list of group titles is full too.
  airrun a(spec(81));
  const lines want = {" ERROR: Adding AO1956.sep exceeds the number of regression effects allowed",
                      "        in the model (80).",
                      " ",
                      "        Check the regression model, change the automatic outlier options,",
                      "        (e.g. method to ADDONE, raise the critical value, or change types",
                      "        to identify AOs only), or change the program limits (see Section 2.7",
                      "        of the Tavisk Reference Manual)."};
  const lines e = split(slurp(a.t / "air.err"));
  EXPECT_EQ(join(block(e, want[0], 7)), join(want)) << join(e);
  EXPECT_EQ(join(block(a.r.out, want[0], 7)), join(want)) << join(a.r.out);
  EXPECT_TRUE(hasline(a.r.out, "  Program error(s) halt execution for air.spc"));
  EXPECT_FALSE(hasline(e, " Line   14:  ao1956.sep) }"));
  EXPECT_FALSE(fs::exists(a.t / "air.out") && hasline(unstamped(a.t / "air.out"), " FORECASTING"));
}

// A metafile that runs the same spec twice leaves the same files twice:
// nothing of the first run's model, snapshots or extension leaks into the
// second.
TEST(Stage, RepeatedMetafileEntryGivesTheSameFiles) {
  tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "air.dat");
  const std::string s = std::string(airhead) + airline +
                        "regression{ variables=(td easter[8] ls1955.jan) }\n"
                        "lnt{ save=(d10 d11 d12 d13) }\n";
  write(t / "a.spc", s);
  write(t / "b.spc", s);
  write(t / "l.mta", "a\nb\n");
  run(t.dir, {"-m", "l", "-s"});
  // Every file, but for the spec's name, the series name and the times.
  auto clean = [](const lines& l, char n) {
    lines o;
    for (const auto& x : l) {
      std::string y = nodgtm(nostamp(x));
      if (y.find("Series Name-") != std::string::npos || y.find("SERIES ") != std::string::npos ||
          y.rfind("srsnam:", 0) == 0)
        continue;
      // the spec's name where it stands alone before a '.'
      for (std::size_t p = 0; p + 1 < y.size(); ++p)
        if (y[p] == n && y[p + 1] == '.' &&
            (p == 0 || !std::isalnum(static_cast<unsigned char>(y[p - 1]))))
          y[p] = '#';
      o.push_back(y);
    }
    return o;
  };
  for (const char* x : {"ftr", "fct", "d10", "d11", "d12", "d13", "err", "out", "udg"}) {
    SCOPED_TRACE(x);
    const lines fa = clean(split(slurp(t / (std::string("a.") + x))), 'a');
    const lines fb = clean(split(slurp(t / (std::string("b.") + x))), 'b');
    EXPECT_GT(fa.size(), 2u);
    EXPECT_TRUE(fa == fb) << join(fa) << "\n----\n" << join(fb);
  }
}

// A series that ends in 2099 with two years of forecasts and a year of
// backcasts: the holiday regressors of 2100 and 2101 are built from their
// definitions and the run completes with the forecasts adjusted.
TEST(Stage, HolidaysAfterTheLastTabledYear) {
  tmpdir t;
  std::string d;
  for (int i = 0; i < 180; ++i)
    d += std::to_string(100.0 + 0.1 * i + 10 * std::sin(6.283185307179586 * i / 12) +
                        (i * 7919 % 13) / 10.0) +
         "\n";
  write(t / "late.dat", d);
  write(t / "late.spc",
        "series{ title=\"Late\" file=\"late.dat\" start=2085.jan period=12 }\n"
        "transform{ function=log }\n"
        "regression{ variables=(td easter[8] labor[8] thank[3]) }\n"
        "arima{ model=(0 1 1)(0 1 1) }\n"
        "forecast{ maxlead=24 maxback=12 save=(fct) }\n"
        "lnt{ save=(d11) }\n");
  result r = run(t.dir, {"late"});
  EXPECT_EQ(r.out.back(), " Execution complete for late.spc") << join(r.out);
  const std::vector<row> c = rows(t / "late.fct");
  ASSERT_EQ(c.size(), 24u);
  EXPECT_EQ(c.back().date, "210112");
  for (const auto& x : c) EXPECT_TRUE(std::isfinite(x.v[0]) && x.v[0] > 0.0) << x.date;
  EXPECT_EQ(rows(t / "late.d11").back().date, "209912");
}

// The longest series the arrays hold, 840 observations with regressors and
// no forecasts: the hand-over fits its arrays (the sanitizer build checks
// every index).
TEST(Stage, LongestSeriesWithoutForecasts) {
  tmpdir t;
  std::string d;
  for (int i = 0; i < 840; ++i)
    d += std::to_string(100.0 + 0.05 * i + 10 * std::sin(6.283185307179586 * i / 12) +
                        (i * 7919 % 13) / 10.0) +
         "\n";
  write(t / "long.dat", d);
  write(t / "long.spc",
        "series{ title=\"Long\" file=\"long.dat\" start=1930.jan period=12 }\n"
        "transform{ function=log }\n"
        "regression{ variables=(td easter[8] ao1960.jan) }\n"
        "arima{ model=(0 1 1)(0 1 1) }\n"
        "forecast{ maxlead=0 }\n"
        "lnt{ save=(d11) }\n");
  result r = run(t.dir, {"long"});
  EXPECT_EQ(r.out.back(), " Execution complete for long.spc") << join(r.out);
  const std::vector<row> s = rows(t / "long.d11");
  ASSERT_EQ(s.size(), 840u);
  EXPECT_EQ(s.back().date, "199912");
}

// Forecasting from an origin with fewer observations before it than the
// AR and differencing orders need is refused with an error.
TEST(Stage, ForecastOriginTooEarlyIsRefused) {
  airrun a(std::string(airhead) + "arima{ model=(2 1 0)(0 1 1) }\nforecast{ maxlead=12 exclude=130 }\n");
  const lines e = split(slurp(a.t / "air.err"));
  EXPECT_EQ(join(block(e, " ERROR: Forecasts cannot be made from an origin with 14 observations before it:", 3)),
            join({" ERROR: Forecasts cannot be made from an origin with 14 observations before it:",
                  "        the model needs at least 15 (the orders of its AR and",
                  "        differencing operators).  Exclude fewer observations from forecasting."}))
      << join(e);
  EXPECT_TRUE(hasline(a.r.out, "  Program error(s) halt execution for air.spc")) << join(a.r.out);
  // with an origin that has enough observations the run completes
  airrun b(std::string(airhead) + "arima{ model=(2 1 0)(0 1 1) }\nforecast{ maxlead=12 exclude=129 }\n");
  EXPECT_EQ(b.r.out.back(), " Execution complete for air.spc") << join(b.r.out);
}

}  // namespace
}  // namespace tvka::runtest

namespace tvka::runtest {
namespace {

// The extension of a multiplicative adjustment is refused for forecasts
// that are not positive on the original scale (a falling series with a
// drift), and kept for a power transformation whose transformed forecasts
// are negative while the forecasts themselves are positive.
TEST(Stage, ExtensionRefusedOnlyForNonPositiveForecasts) {
  tmpdir t;
  std::string dn, sm;
  for (int i = 0; i < 72; ++i) {
    const double s = std::sin(6.283185307179586 * i / 12), e = (i * 7919 % 13);
    if (i < 60) dn += std::to_string(200.0 - 3 * i + 5 * s + e / 10) + "\n";
    sm += std::to_string(0.5 + 0.2 * s + e / 100) + "\n";
  }
  write(t / "dn.dat", dn);
  write(t / "sm.dat", sm);
  write(t / "dn.spc",
        "series{ title=\"Down\" file=\"dn.dat\" start=1990.jan period=12 }\n"
        "regression{ variables=const }\narima{ model=(0 1 0) }\n"
        "forecast{ maxlead=12 save=(fct) }\nlnt{ mode=mult }\n");
  write(t / "sm.spc",
        "series{ title=\"Small\" file=\"sm.dat\" start=1990.jan period=12 }\n"
        "transform{ power=0.5 }\narima{ model=(0 1 1)(0 1 1) }\n"
        "forecast{ maxlead=12 save=(ftr fct) }\nlnt{ mode=mult }\n");
  run(t.dir, {"dn"});
  run(t.dir, {"sm"});
  const std::string warn =
      " WARNING: Forecast extension cannot be done for multiplicative or log-\n"
      "          additive seasonal adjustment due to negative or zero values \n"
      "          found in forecasts.\n";
  EXPECT_NE(slurp(t / "dn.err").find(warn), std::string::npos) << slurp(t / "dn.err");
  EXPECT_LT(rows(t / "dn.fct").back().v[0], 0.0);
  // without the extension there are no forecasts of the series to adjust
  const lines dout = unstamped(t / "dn.out");
  EXPECT_FALSE(hasline(dout, " B 1.A  Forecasts of (prior adjusted) original series"));
  EXPECT_EQ(slurp(t / "sm.err").find("WARNING"), std::string::npos) << slurp(t / "sm.err");
  EXPECT_LT(rows(t / "sm.ftr")[0].v[0], 0.0);
  for (const auto& r : rows(t / "sm.fct")) EXPECT_GT(r.v[0], 0.0) << r.date;
  EXPECT_TRUE(hasline(unstamped(t / "sm.out"), " B 1.A  Forecasts of (prior adjusted) original series"));
}

}  // namespace
}  // namespace tvka::runtest

namespace tvka::runtest {
namespace {

// A straight line with a drift fits exactly: the innovation variance and
// every forecast standard error are 0.  The tables divide by neither: the
// t-values are shown as not computed and the regression share as 0.
TEST(Stage, ForecastTablesOfAnExactFit) {
  tmpdir t;
  std::string d;
  for (int i = 0; i < 60; ++i) d += std::to_string(100 + 2 * i) + "\n";
  write(t / "lin.dat", d);
  write(t / "lin.spc",
        "series{ title=\"Line\" file=\"lin.dat\" start=1990.jan period=12 }\n"
        "regression{ variables=const }\narima{ model=(0 1 0) }\n"
        "forecast{ maxlead=12 exclude=12 print=(+ftr +fvr) }\n");
  result r = run(t.dir, {"lin"});
  EXPECT_EQ(r.out.back(), " Execution complete for lin.spc") << join(r.out);
  const lines out = unstamped(t / "lin.out");
  EXPECT_TRUE(hasline(out, "   1994.Jan     196.00    196.00      0.00      0.000  -999.00")) << join(out);
  EXPECT_TRUE(hasline(out, "   1994.Dec     218.00    218.00      0.00      0.000  -999.00"));
  EXPECT_TRUE(hasline(out, "   1994.Jan       0.00E+00      0.00E+00      0.00E+00          0.00"));
  EXPECT_TRUE(hasline(out, "   1994.Jan     196.00    196.00    196.00"));
}

}  // namespace
}  // namespace tvka::runtest

namespace tvka::runtest {
namespace {

// The regression effects leave the series as factors: the level shift is
// one factor before its date and 1 from it on, the AO differs from 1 at its
// date only, the combined outlier factors are their product, and B 1 is
// the series divided by the trading-day, holiday and outlier factors.
TEST(Stage, RegressionEffectsBecomeFactors) {
  airrun a(std::string("series{ title=\"Airline passengers\" file=\"air.dat\" start=1949.jan "
                       "period=12 save=(a1 b1) }\n") +
           "transform{ function=log }\n"
           "regression{ variables=(td easter[8] ls1955.jan ao1952.mar) save=(td hol ls ao otl) }\n"
           "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=12 }\nlnt{ }\n");
  ASSERT_EQ(a.r.out.back(), " Execution complete for air.spc");
  auto tab = [&](const char* x) { return rows(a.t / (std::string("air.") + x)); };
  const auto a1 = tab("a1"), b1 = tab("b1"), td = tab("td"), hol = tab("hol"), ls = tab("ls"),
             ao = tab("ao"), otl = tab("otl");
  for (const auto* v : {&a1, &b1, &td, &hol, &ls, &ao, &otl}) ASSERT_EQ(v->size(), 144u);
  const double lsf = ls[0].v[0];
  EXPECT_LT(std::fabs(lsf - 1.0), 0.5);
  EXPECT_NE(lsf, 1.0);
  for (int t = 0; t < 144; ++t) {
    SCOPED_TRACE(a1[t].date);
    EXPECT_DOUBLE_EQ(ls[t].v[0], t < 72 ? lsf : 1.0);
    if (t == 38) {
      EXPECT_NE(ao[t].v[0], 1.0);
    } else {
      EXPECT_DOUBLE_EQ(ao[t].v[0], 1.0);
    }
    EXPECT_NEAR(otl[t].v[0], ls[t].v[0] * ao[t].v[0], 1e-14);
    EXPECT_NEAR(b1[t].v[0], a1[t].v[0] / (td[t].v[0] * hol[t].v[0] * otl[t].v[0]), 1e-9 * b1[t].v[0]);
    // the Easter factors lie in March and April only (March 22 .. April 24
    // less the eight days before)
    const int m = t % 12 + 1;
    if (m != 3 && m != 4) {
      EXPECT_DOUBLE_EQ(hol[t].v[0], 1.0);
    }
  }
}

}  // namespace
}  // namespace tvka::runtest

namespace tvka::runtest {
namespace {

// The likelihood statistics asked for in the log follow the series line.
TEST(Stage, LikelihoodStatisticsInTheLog) {
  airrun a(std::string(airhead) + airline + "estimate{ savelog=(aicc aic bic) }\n");
  ASSERT_EQ(a.r.out.back(), " Execution complete for air.spc");
  const lines l = unstamped(a.t / "air.log");
  const auto at = std::find_if(l.begin(), l.end(), [](const std::string& s) {
    return s.rfind("  M-NONE   air", 0) == 0;
  });
  ASSERT_TRUE(at != l.end()) << join(l);
  ASSERT_GE(l.end() - at, 4);
  EXPECT_EQ(join(lines(at + 1, at + 4)),
            join({"   AIC  :     987.1956", "   AICC :     987.3845", "   BIC  :     995.8211"}));
}

}  // namespace
}  // namespace tvka::runtest

namespace tvka::runtest {
namespace {

// A missing value gets the model's estimate, which for a random walk is
// the mean of its two neighbours and for a seasonal random walk the mean of
// the same month a year before and after (the estimate is the placeholder
// less a regression coefficient, so it is exact to about 1e-9).
TEST(Stage, MissingValuesGetTheModelsEstimate) {
  struct c {
    const char* model;
    int before, after;  // the neighbours, as lines of the data (1 the first)
  } cases[] = {{"(0 1 0)", 40, 42}, {"(0 0 0)(0 1 0)", 29, 53}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.model);
    tmpdir t;
    const lines y = split(slurp(sample / "AirPassengers.dat"));
    std::string d;
    for (int i = 0; i < 144; ++i) d += (i == 40 ? std::string("-99999") : y[i]) + "\n";
    write(t / "mv.dat", d);
    write(t / "mv.spc",
          std::string("series{ title=\"Missing\" file=\"mv.dat\" start=1949.jan period=12\n"
                      "  missingcode=-99999 save=(mv) }\narima{ model=") +
              k.model + " }\nestimate{ }\n");
    result r = run(t.dir, {"mv"});
    EXPECT_EQ(r.out.back(), " Execution complete for mv.spc") << join(r.out);
    const std::vector<row> mv = rows(t / "mv.mv");
    ASSERT_EQ(mv.size(), 144u);
    EXPECT_EQ(mv[40].date, "195205");
    const double want = (std::stod(y[k.before - 1]) + std::stod(y[k.after - 1])) / 2.0;
    EXPECT_NEAR(mv[40].v[0], want, 1e-9 * want);
    for (int i = 0; i < 144; ++i) {
      if (i != 40) {
        EXPECT_EQ(mv[i].v[0], std::stod(y[i])) << mv[i].date;
      }
    }
    EXPECT_TRUE(hasline(unstamped(t / "mv.out"),
                    " MV 1  Original series with missing values replaced by regARIMA estimates"));
  }
}

// The spectrum of the model residuals, saved by check{save=spr}: the
// grid's 61 points under the residual label, every value finite, and no
// file when it is not asked for.
TEST(Stage, ResidualSpectrumSaved) {
  airrun a(std::string(airhead) + airline + "check{ save=(spr) }\n");
  EXPECT_EQ(a.r.out.back(), " Execution complete for air.spc");
  const lines s = split(slurp(a.t / "air.spr"));
  ASSERT_EQ(s.size(), 63u);
  EXPECT_EQ(s[0], "Pos\tFrequency\tSpectrum_Rsd");
  for (std::size_t k = 2; k < s.size(); ++k) {
    const std::size_t t1 = s[k].find('\t');
    const std::size_t t2 = s[k].find('\t', t1 + 1);
    ASSERT_NE(t2, std::string::npos) << s[k];
    EXPECT_EQ(std::stoi(s[k].substr(0, t1)), static_cast<int>(k) - 2);
    EXPECT_TRUE(std::isfinite(std::stod(s[k].substr(t2 + 1)))) << s[k];
  }
  EXPECT_EQ(s[44].substr(0, s[44].find('\t', 3)), "42\t+0.348200000000000E+00");
  airrun b(std::string(airhead) + airline);
  EXPECT_FALSE(fs::exists(b.t / "air.spr"));
}


// A power transformation in the additive mode, with the irregular
// regression's calendar effects taken out of the series before the model:
// the transformation adjustment is (power - 1) times the sum of the logs of
// the series the model saw.  (A zero of the series as read, which the
// calendar effects moved and which once made it infinite, is now refused as
// it is without the irregular regression.)
TEST(Stage, TransformationAdjustmentOfTheSeriesTheModelSaw) {
  tmpdir t;
  write(t / "q.spc",
        "series{ title=\"quarterly deaths\" start=1974.1 period=4 data=(\n"
        "  8291 6223 4841 6785 8760 6093 4548 6700 9857 5227 4145 6489\n"
        "  7781 5746 4205 5497 8631 5472 4252 5596 8262 5340 4148 5188) }\n"
        "transform{ power=0.5 save=(trn) }\n"
        "arima{ model=(0 1 1)(0 1 1) }\n"
        "lnt{ mode=add }\n"
        "lntregression{ variables=(td ao1975.3) }\n");
  const result r = run(t.dir, {"q", "-s"});
  EXPECT_EQ(r.status, 0);
  // the series the model saw, from its transform lam^2 + (z^lam - 1) / lam
  const std::vector<row> trn = rows(t / "q.trn");
  ASSERT_EQ(trn.size(), 24u);
  const double lam = 0.5;
  double tadj = 0.0;
  for (std::size_t i = 5; i < trn.size(); ++i) {  // d + D = 5 observations lost
    const double z = std::pow(lam * (trn[i].v[0] - lam * lam) + 1.0, 1.0 / lam);
    ASSERT_GT(z, 0.0);
    tadj += (lam - 1.0) * std::log(z);
  }
  const lines out = unstamped(t / "q.out");
  const auto at = std::find_if(out.begin(), out.end(), [](const std::string& l) {
    return l.rfind(" Transformation Adjustment", 0) == 0;
  });
  ASSERT_NE(at, out.end());
  const std::string v = at->substr(26);
  ASSERT_EQ(v.find('*'), std::string::npos) << *at;
  EXPECT_NEAR(std::stod(v), tadj, 1e-4);
  // and every criterion after it printable
  for (auto l = at; l != out.end() && l->rfind(" ---", 0) != 0; ++l)
    EXPECT_EQ(l->find("***"), std::string::npos) << *l;
}

}  // namespace
}  // namespace tvka::runtest
