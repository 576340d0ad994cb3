// Whole runs the whole-run fuzzer (fuzz/runs) found faulty, each kept as a
// spec over a sample series damaged as the fuzzer damaged it, and judged
// as the fuzzer judges a run: no internal error in any file, no field of
// asterisks, nan or inf in a saved table, a saved model or the diagnostics
// file.  Each case names too the line that showed the fault, which must now
// hold a number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/runs/judge.h"
#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// The sample series src multiplied by scale, one value a line, as dst.
void scaled(const std::string& src, double scale, const fs::path& dst) {
  std::istringstream in(slurp(sample / src));
  std::ofstream out(dst);
  out.precision(12);
  double x;
  while (in >> x) out << x * scale << "\n";
}

// The faults of a finished run in dir, the fuzzer's judge.
std::vector<runfuzz::finding> faults(const fs::path& dir, const std::set<std::string>& inputs) {
  return runfuzz::jdir(dir.string(), inputs);
}

std::string show(const std::vector<runfuzz::finding>& f) {
  std::string s;
  for (const auto& x : f) s += x.kind + ": " + x.file + ": " + x.line + "\n";
  return s;
}

// The first line of file that starts with key, and the number after it.
double keyval(const fs::path& file, const std::string& key, std::string& line) {
  for (const auto& l : split(slurp(file))) {
    if (l.rfind(key, 0) != 0) continue;
    line = l;
    std::istringstream is(l.substr(key.size()));
    double v = NAN;
    is >> v;
    return v;
  }
  line = "(no line " + key + ")";
  return NAN;
}

struct fcase {
  const char* what;
  const char* src;     // the sample series
  double scale;        // its damage
  const char* spec;    // the spec file t.spc, reading the series from s.dat
  const char* file;    // the file of the line that showed the fault
  const char* key;     // that line's start
};

// Finite values wider than the fixed field of their diagnostics key were
// written as asterisks; the key now holds the value, widened.
const fcase widened[] = {
    {"Ljung-Box Q above 999.999", "AirPassengers.dat", 1.0,
     "series{ file=\"s.dat\" start=1949.jan }\narima{ model=(0 0 0) }\ncheck{ }\n", "t.udg",
     "lbq$24:"},
    {"calendar sigmas of an additive adjustment of a large series", "AirPassengers.dat", 1e9,
     "series{ file=\"s.dat\" start=1949.jan }\nlnt{ mode=add calendarsigma=all }\n", "t.udg",
     "calendarsigma.01:"},
    {"daily weights of an additive irregular regression", "UKgas.dat", 1e10,
     "series{ file=\"s.dat\" start=1960.1 period=4 }\nlnt{ mode=add }\n"
     "lntregression{ variables=(td) }\n",
     "t.udg", "lnttdwt:"},
    {"sliding-spans summary of a large series", "UKgas.dat", 1e10,
     "series{ file=\"s.dat\" start=1960.1 period=4 }\nlnt{ mode=add }\nslidingspans{ }\n",
     "t.udg", "s3.a.hinge:"},
    {"forecast t-values of a model that fits its short span almost exactly", "UKgas.dat", 1.0,
     "series{ start=1967.4 period=4 data=(\n"
     "  1.409e-06 2.273e-06 1.953e-06 1.153e-06 1.425e-06 2.449e-06 2.145e-06 1.185e-06\n"
     "  1.537e-06 2.449e-06 2.161e-06 1.889e-06 1.425e-06 3.01e-06 3.01e-06 3.01e-06\n"
     "  3.01e-06 3.01e-06 3.01e-06 3.01e-06) span=(,1972.1) }\n"
     "transform{ function=log }\nregression{ variables=(ao1969.4 td) }\n"
     "arima{ model=(3 1 0)(1 1 1) }\nlnt{ }\n",
     "t.udg", "forctval01: 1972.2"},
};

TEST(FuzzFound, KeysHoldValuesWiderThanTheirFields) {
  for (const auto& c : widened) {
    SCOPED_TRACE(c.what);
    tmpdir t;
    scaled(c.src, c.scale, t / "s.dat");
    write(t / "t.spc", c.spec);
    result r = run(t.dir, {"t", "-s"});
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
    EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
    std::string line;
    const double v = keyval(t / c.file, c.key, line);
    EXPECT_TRUE(std::isfinite(v)) << line;
  }
}

// Rounding an adjusted series of values below one half gives zeros; the
// percent changes from them were infinite in E 6.R, its saved table and the
// key of its standard deviation.  They are missing now, as a change from a
// value the summary measures leave out.
TEST(FuzzFound, NoPercentChangeFromAZeroOfTheRoundedSeries) {
  tmpdir t;
  fs::copy(sample / "UKgas.dat", t / "s.dat");
  write(t / "t.spc",
        "series{ file=\"s.dat\" start=1960.1 period=4 divpower=3 }\n"
        "transform{ function=log }\nlnt{ }\nforce{ round=yes save=(e6r p6r) }\n");
  result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
  std::string line;
  EXPECT_TRUE(std::isfinite(keyval(t / "t.udg", "chsde6r:", line))) << line;
  // the saved changes are numbers or the missing code, nothing else
  for (const auto& row : savedrows(t / "t.e6r")) {
    ASSERT_EQ(row.size(), 2u);
    EXPECT_TRUE(std::isfinite(row[1]));
  }
}

// An AIC test whose models have no variance (a series too small for the
// likelihood) wrote its not-available AICCs as asterisks into the
// diagnostics file and the log.  The notes say so, and no key or log line
// is written for them.
TEST(FuzzFound, AicTestKeysOnlyForAICCsThatExist) {
  tmpdir t;
  scaled("AirPassengers.dat", 1e-13, t / "s.dat");
  write(t / "t.spc",
        "series{ file=\"s.dat\" start=1949.jan }\ntransform{ function=none }\n"
        "regression{ aictest=(td) savelog=aictest }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
  result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
  const lines err = split(slurp(t / "t.err"));
  EXPECT_NE(std::find(err.begin(), err.end(),
                      " NOTE: The AICC of the model without trading day could not be computed;"),
            err.end());
  std::string line;
  EXPECT_TRUE(std::isnan(keyval(t / "t.udg", "aictest.td.aicc", line))) << line;
  EXPECT_EQ(slurp(t / "t.log").find("***"), std::string::npos) << slurp(t / "t.log");
}

// The same of the test of the transformation: the fit of the series itself
// has no variance, that of its logs has.
TEST(FuzzFound, TransformationTestKeysOnlyForAICCsThatExist) {
  tmpdir t;
  scaled("AirPassengers.dat", 1e-13, t / "s.dat");
  write(t / "t.spc",
        "series{ file=\"s.dat\" start=1949.jan }\n"
        "transform{ function=auto savelog=autotransform }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
  result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
  std::string line;
  EXPECT_TRUE(std::isnan(keyval(t / "t.udg", "aictest.trans.aicc.nolog", line))) << line;
  EXPECT_LT(keyval(t / "t.udg", "aictest.trans.aicc.log:", line), 0.0) << line;
  const std::string log = slurp(t / "t.log");
  EXPECT_EQ(log.find("***"), std::string::npos) << log;
  EXPECT_EQ(log.find("AICC(no log)"), std::string::npos) << log;
  EXPECT_NE(log.find(" AICC(log)    : "), std::string::npos) << log;
}

// The cross-checks let a Henderson filter through when the series with its
// backcasts and forecasts can hold it, but a pass can lack them: a
// constant series gets no regARIMA model (51 terms over 36 quarters), and
// the first pass of the irregular regression comes before the model (33
// terms over 24 quarters).  The filter ran past the series (an internal
// error); the run now fails with the cross-checks' message, and the next
// entry of the metafile runs.
TEST(FuzzFound, HendersonFilterLongerThanThePassHasObservations) {
  struct {
    const char* what;
    std::string data;
    const char* spec;
    const char* len;
  } cases[] = {
      {"constant series", "", "series{ file=\"d.dat\" start=1979.3 period=4 }\n"
       "transform{ function=log }\nforecast{ maxback=36 }\nlnt{ trendma=51 }\n", "51"},
      {"first pass of the irregular regression", "",
       "series{ file=\"d.dat\" start=1960.1 period=4 }\ntransform{ function=none }\n"
       "arima{ model=(0 1 1)(1 1 0) }\nforecast{ maxlead=12 }\nlnt{ trendma=33 }\n"
       "lntregression{ variables=(easter[15]) }\n", "33"},
  };
  for (int k = 0; k < 36; ++k) cases[0].data += "87601\n";
  {
    std::istringstream in(slurp(sample / "UKgas.dat"));
    std::string v;
    for (int k = 0; k < 24 && in >> v; ++k) cases[1].data += v + "\n";
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tmpdir t;
    write(t / "d.dat", c.data);
    fs::copy(sample / "UKgas.dat", t / "s.dat");
    write(t / "a.spc", c.spec);
    write(t / "b.spc", "series{ file=\"s.dat\" start=1960.1 period=4 }\nlnt{ }\n");
    write(t / "ab.mta", "a\nb\n");
    result r = run(t.dir, {"-m", "ab"});
    EXPECT_EQ(show(faults(t.dir, {"d.dat", "s.dat", "a.spc", "b.spc", "ab.mta"})), "");
    const lines err = split(slurp(t / "a.err"));
    const lines want = {
        " ERROR: Not enough observations in the series to apply a Henderson filter",
        std::string("        of length ") + c.len + "."};
    EXPECT_NE(std::search(err.begin(), err.end(), want.begin(), want.end()), err.end())
        << join(err);
    EXPECT_NE(std::find(r.out.begin(), r.out.end(), " Execution complete for b.spc"), r.out.end())
        << join(r.out);
  }
}

// A history run whose forecasts cannot extend the series (a forecast at or
// below zero in a multiplicative adjustment) switched forecasts and
// backcasts off for every later run too, whose positions still counted
// them: their concurrent and final adjustments were infinite.  The series:
// 72 quarters of UK gas from 1964.3 with three years held at one value.
TEST(FuzzFound, HistoryRunsAfterOneThatCouldNotExtendTheSeries) {
  tmpdir t;
  std::istringstream in(slurp(sample / "UKgas.dat"));
  std::vector<std::string> v;
  for (std::string x; in >> x;) v.push_back(x);
  ASSERT_GE(v.size(), 90u);
  std::string d;
  for (std::size_t k = 0; k < 72; ++k) d += (k >= 57 && k <= 67 ? v[18 + 56] : v[18 + k]) + "\n";
  write(t / "s.dat", d);
  write(t / "t.spc",
        "series{ file=\"s.dat\" start=1964.3 period=4 }\narima{ model=([3 5] 1 0)(0 0 1)4 }\n"
        "lnt{ }\nhistory{ estimates=(sadj) start=1979.3 save=(sae) }\n");
  result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  const std::string err = slurp(t / "t.err");
  EXPECT_NE(err.find("Error/Warning Messages for history run ending 1979.3:\n"
                     " WARNING: Forecast extension cannot be done"),
            std::string::npos)
      << err;
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
  const auto rows = savedrows(t / "t.sae");
  EXPECT_EQ(rows.size(), 11u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    EXPECT_TRUE(std::isfinite(row[1]) && std::isfinite(row[2]));
  }
}

// A component with a missing observation added the value standing in for
// it (1e9) into the composite total, with -c (the components only read and
// checked) and without (the components adjusted).  Without -c the total
// now takes the component's estimate of the missing value; with -c the
// total is missing there, and the composite's own model estimates it.
TEST(FuzzFound, CompositeOfAComponentWithAMissingValue) {
  for (const bool cflag : {true, false}) {
    SCOPED_TRACE(cflag ? "-c" : "without -c");
    tmpdir t;
    std::istringstream in(slurp(sample / "AirPassengers.dat"));
    std::ostringstream m;
    std::string v;
    for (int k = 1; in >> v; ++k) m << (k == 51 ? "-99999" : v) << "\n";  // 1953.mar
    write(t / "m.dat", m.str());
    fs::copy(sample / "AirPassengers.dat", t / "s.dat");
    const std::string rest = "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n";
    write(t / "c1.spc", "series{ file=\"m.dat\" start=1949.jan comptype=add }\n" + rest);
    write(t / "c2.spc", "series{ file=\"s.dat\" start=1949.jan comptype=add }\n" + rest);
    write(t / "tot.spc", "composite{ title=\"Total\" save=(b1) }\n" + rest);
    write(t / "comp.mta", "c1\nc2\ntot\n");
    std::vector<std::string> args = {"-m", "comp"};
    if (cflag) args.push_back("-c");
    result r = run(t.dir, args);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), " Execution complete for tot.spc");
    bool seen = false;
    for (const auto& row : savedrows(t / "tot.b1")) {
      if (row.size() != 2 || row[0] != 195303) continue;
      seen = true;
      // 236 passengers of the second component and an estimate of the first
      EXPECT_GT(row[1], 400.0);
      EXPECT_LT(row[1], 520.0);
    }
    EXPECT_TRUE(seen);
  }
}

// With -c the components are only read and checked, and each was added
// into the total at the span position of its own checks, which counts its
// backcasts: a component with maxback=12 beside one without was added a
// year off, and a first component with backcasts moved the composite's
// dates by as much.  Each total is now twice the series, at its dates.
TEST(FuzzFound, CompositeOfComponentsWithDifferentBackcasts) {
  for (const auto& mb : std::vector<std::pair<int, int>>{{0, 12}, {12, 0}, {7, 24}}) {
    SCOPED_TRACE(std::to_string(mb.first) + " and " + std::to_string(mb.second) + " backcasts");
    tmpdir t;
    fs::copy(sample / "AirPassengers.dat", t / "s.dat");
    auto comp = [](int n) {
      return "series{ file=\"s.dat\" start=1949.jan comptype=add }\ntransform{ function=log }\n"
             "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxback=" +
             std::to_string(n) + " }\nlnt{ }\n";
    };
    write(t / "c1.spc", comp(mb.first));
    write(t / "c2.spc", comp(mb.second));
    write(t / "tot.spc",
          "composite{ title=\"Total\" save=(b1) }\ntransform{ function=log }\n"
          "arima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
    write(t / "comp.mta", "c1\nc2\ntot\n");
    result r = run(t.dir, {"-m", "comp", "-c"});
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), " Execution complete for tot.spc");
    const auto rows = savedrows(t / "tot.b1");
    ASSERT_EQ(rows.size(), 144u);
    EXPECT_EQ(rows.front(), (std::vector<double>{194901, 224}));
    EXPECT_EQ(rows.back(), (std::vector<double>{196012, 864}));
  }
}

// The nonlinear holiday model of the irregular regression divides the
// holiday factors by K, which the refit computed over the span only: at the
// forecasts K was zero, and the holiday and combined calendar factors there
// (with appendfcst) and the forecasts on the original scale were infinite.
TEST(FuzzFound, NonlinearHolidayFactorsOverTheForecasts) {
  tmpdir t;
  fs::copy(sample / "AirPassengers.dat", t / "s.dat");
  write(t / "t.spc",
        "series{ file=\"s.dat\" start=1949.jan }\ntransform{ function=log }\n"
        "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=12 save=(fct) }\n"
        "lnt{ appendfcst=yes save=(d18) }\n"
        "lntregression{ variables=(td easter[15]) holidaynonlin=yes save=(xhl) }\n");
  result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
  const auto f = savedrows(t / "t.fct");
  ASSERT_EQ(f.size(), 12u);
  for (const auto& row : f) {
    ASSERT_EQ(row.size(), 4u);
    EXPECT_GT(row[1], 300.0);  // the passengers of 1961, in thousands
    EXPECT_LT(row[1], 700.0);
  }
  // the Easter months of the forecast year have their own holiday factors
  for (const auto& row : savedrows(t / "t.xhl")) {
    if (row[0] == 196103 || row[0] == 196104) {
      EXPECT_NE(row[1], 1.0);
    }
  }
}

// No regARIMA model is estimated for a constant series, so its missing
// value kept its stand-in (1e9): D 11 held 2.4e8 there, with negative
// trends.  The missing value now takes the series' value.
TEST(FuzzFound, MissingValueOfAConstantSeries) {
  tmpdir t;
  std::string d;
  for (int k = 1; k <= 144; ++k) d += k == 51 ? "-99999\n" : "500\n";
  write(t / "s.dat", d);
  write(t / "t.spc",
        "series{ file=\"s.dat\" start=1949.jan }\narima{ model=(0 1 1)(0 1 1) }\n"
        "lnt{ save=(d11) }\n");
  result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
  const auto rows = savedrows(t / "t.d11");
  ASSERT_EQ(rows.size(), 144u);
  for (const auto& row : rows) EXPECT_EQ(row[1], 500.0) << row[0];
}

// The Lunet Easter adjustment is estimated in a first pass, before the
// regARIMA model estimates the missing values, so it ran on their stand-in
// values: Easter factors of 4.4 and 8.8, D 11 2.8e8 at the missing month,
// an infinite transformation adjustment (asterisks in the AIC keys), or
// logs of negative values.  It is refused as the first pass of the
// irregular regression is.
TEST(FuzzFound, LunetEasterWithMissingValuesIsRefused) {
  for (const char* tr : {"transform{ function=log }\n", ""}) {
    SCOPED_TRACE(tr);
    tmpdir t;
    std::istringstream in(slurp(sample / "AirPassengers.dat"));
    std::ostringstream m;
    std::string v;
    for (int k = 1; in >> v; ++k) m << (k == 51 ? "-99999" : v) << "\n";
    write(t / "m.dat", m.str());
    write(t / "t.spc", "series{ file=\"m.dat\" start=1949.jan }\n" + std::string(tr) +
                           "arima{ model=(0 1 1)(0 1 1) }\nlnt{ lnteaster=yes }\n");
    run(t.dir, {"t", "-s"});
    EXPECT_EQ(show(faults(t.dir, {"m.dat", "t.spc"})), "");
    const lines err = split(slurp(t / "t.err"));
    const lines want = {
        " ERROR: An Lunet holiday adjustment cannot be performed with a regARIMA",
        "        model when the Missing Value procedure is used."};
    EXPECT_NE(std::search(err.begin(), err.end(), want.begin(), want.end()), err.end())
        << join(err);
  }
}

// A model span that ends before the span is widened back before the
// forecasts, but the transformed series was reloaded over the span only:
// the data after it, which the forecast table compares with the forecasts,
// read as zeros (errors of -476 and t-values of -50 for AirPassengers, and
// the keys forctval).  They are reloaded as the stage first loads them.
TEST(FuzzFound, ForecastTableDataAfterAShorterModelSpan) {
  for (const char* ms : {"modelspan=(,1957.dec)", "modelspan=(1950.jan,1957.dec)"}) {
    SCOPED_TRACE(ms);
    tmpdir t;
    fs::copy(sample / "AirPassengers.dat", t / "s.dat");
    write(t / "t.spc", "series{ file=\"s.dat\" start=1949.jan span=(,1958.jun) " + std::string(ms) +
                           " }\narima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=4 }\n");
    result r = run(t.dir, {"t", "-s"});
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
    const std::string out = slurp(t / "t.out");
    // 491 passengers in July 1958, the first month after the span
    EXPECT_NE(out.find("   1958.Jul     491.00"), std::string::npos) << out;
    std::string line;
    const double tv = keyval(t / "t.udg", "forctval01: 1958.Jul", line);
    EXPECT_GT(tv, 0.0) << line;
    EXPECT_LT(tv, 4.0) << line;
  }
}

// A pseudo-additive trend run (type=trend) of a series with a zero: the
// irregular is zero there, and the series modified for extremes took the
// irregular over its extreme value as 0 / 0, so C 1 and the 13 values of C 6
// around it were not numbers.  That ratio is 1 + (I - 1) w, whose value at
// I = 0 is taken.
TEST(FuzzFound, PseudoAdditiveTrendRunOfASeriesWithAZero) {
  tmpdir t;
  std::istringstream in(slurp(sample / "AirPassengers.dat"));
  std::string d, v;
  for (int k = 1; in >> v; ++k) d += (k == 99 ? "0" : v) + "\n";  // 1957.mar
  write(t / "s.dat", d);
  write(t / "t.spc",
        "series{ file=\"s.dat\" start=1949.jan }\ntransform{ function=none }\n"
        "arima{ model=(0 1 1)(0 1 1) }\nlnt{ mode=pseudoadd type=trend save=(c1 c6) }\n");
  result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
  for (const char* f : {"t.c1", "t.c6"}) {
    const auto rows = savedrows(t / f);
    EXPECT_EQ(rows.size(), 144u) << f;
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 2u) << f;
      EXPECT_TRUE(std::isfinite(row[1]) && row[1] > 0.0) << f << row[0];
    }
  }
}

// In a second pass of automatic modelling, the reference model came back
// with the ARIMA bookkeeping of the model the pass started from: after
// (1 0 1)(0 1 1) without outliers, the change to the default model
// (0 1 1)(0 1 1) kept the differencing order of (x 0 x)(x 1 x), and the
// forecasts of the forecast-error diagnostic ran before the series (an
// internal error).  The default model now has its own orders.
TEST(FuzzFound, AutomaticModelChangedToTheReferenceInALaterPass) {
  tmpdir t;
  std::istringstream in(slurp(sample / "UKgas.dat"));
  std::string d, v;
  for (int k = 1; in >> v; ++k)
    if (k >= 5 && k <= 108) d += v + "\n";  // 1961.1 to 1986.4
  write(t / "s.dat", d);
  write(t / "t.spc",
        "series{ file=\"s.dat\" start=1961.1 period=4 span=(1965.1,1979.4) }\n"
        "transform{ function=sqrt }\nregression{ variables=(td1nolpyear//1979.2//) }\n"
        "automdl{ }\noutlier{ critical=3.332475269 }\nlnt{ mode=add }\n");
  result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
  const std::string out = slurp(t / "t.out");
  EXPECT_NE(out.find("   Model changed to    ( 0, 1, 1) ( 0, 1, 1) without constant term"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Average absolute percentage error in within-sample forecasts:"),
            std::string::npos);
}

// A first pass of the irregular regression over a span that ends before
// the series: the regression of the pass set the model's span counts over
// the cut span, and the model stage after the pass kept them, so the model
// was fit to the cut span and the adjustment divided by the zeros it left
// after it (infinite D 11 from 1951.Nov).  The pass now gives them back.
TEST(FuzzFound, ModelAfterAFirstPassOfTheIrregularRegression) {
  for (const char* sp : {"(1951.nov,1957.may)", "(,1957.may)"}) {
    SCOPED_TRACE(sp);
    tmpdir t;
    std::istringstream in(slurp(sample / "AirPassengers.dat"));
    std::string d, v;
    for (int k = 1; in >> v; ++k)
      if (k >= 33 && k <= 104) d += v + "\n";  // 1951.sep to 1957.aug
    write(t / "s.dat", d);
    write(t / "t.spc", "series{ file=\"s.dat\" start=1951.sep }\narima{ model=(0 1 1)(0 1 1) }\n"
                       "lnt{ save=(d11) }\nlntregression{ variables=(td) span=" +
                           std::string(sp) + " }\n");
    result r = run(t.dir, {"t", "-s"});
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
    EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
    const std::string out = slurp(t / "t.out");
    EXPECT_NE(out.find(" Number of observations (nobs)                                   72"),
              std::string::npos);
    const auto rows = savedrows(t / "t.d11");
    ASSERT_EQ(rows.size(), 72u);
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 2u);
      EXPECT_TRUE(std::isfinite(row[1]) && row[1] > 100.0 && row[1] < 500.0) << row[0];
    }
  }
}

// A missing value with a model that asks for no forecasts: a forecast spec
// of no forecasts (with or without an arima spec) made the model one that
// is not estimated, so nothing estimated the missing value and its
// stand-in (1e9) stayed in the series (D 11 3e8 in 1950.Aug).  The model
// now estimates it.
TEST(FuzzFound, MissingValueWithAModelOfNoForecasts) {
  for (const char* mdl : {"arima{ model=(0 1 1)(0 1 1) }\n", ""}) {
    SCOPED_TRACE(mdl);
    tmpdir t;
    std::istringstream in(slurp(sample / "AirPassengers.dat"));
    std::string d, v;
    for (int k = 1; in >> v; ++k) d += (k == 20 ? "-99999" : v) + "\n";  // 1950.aug
    write(t / "s.dat", d);
    write(t / "t.spc", "series{ file=\"s.dat\" start=1949.jan }\ntransform{ function=log }\n" +
                           std::string(mdl) + "forecast{ maxlead=0 }\nlnt{ save=(d11) }\n");
    result r = run(t.dir, {"t", "-s"});
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
    EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
    const std::string out = slurp(t / "t.out");
    EXPECT_NE(out.find("MV1950.Aug"), std::string::npos) << out;
    const auto rows = savedrows(t / "t.d11");
    ASSERT_EQ(rows.size(), 144u);
    // (the model of no ARIMA part and no mean puts the logged value at 0)
    const double lo = *mdl ? 100.0 : 0.5;
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 2u);
      EXPECT_TRUE(row[1] > lo && row[1] < 700.0) << row[0] << " " << row[1];
    }
  }
}

// A pseudo-additive adjustment of a series with a year or more of zeros:
// the centred trend of the zeros is zero, and every table from B 3 on held
// the SI ratios 0 / 0 (B 3 and E 18 saved as asterisks, the F-test for
// stable seasonality of B 1 not a number).  The run stops with a message
// instead, as it does for a zero seasonal factor.
TEST(FuzzFound, PseudoAdditiveAdjustmentOfAYearOfZeros) {
  struct zcase {
    const char* what;
    std::string data;
    const char* spec;
  };
  std::string q;
  for (int k = 1; k <= 36; ++k)  // zeros from 1953.1 to 1954.1
    q += std::to_string(k >= 13 && k <= 17 ? 0 : 400 + 10 * k + 60 * (k % 4)) + "\n";
  std::string g, v;
  std::istringstream in(slurp(sample / "UKgas.dat"));
  for (int k = 0; in >> v; ++k) g += (k >= 23 && k <= 30 ? "0" : v) + "\n";  // 1965.4 to 1967.3
  const zcase cases[] = {
      {"five zero quarters, no model", q,
       "series{ file=\"s.dat\" start=1950.1 period=4 }\nlnt{ mode=pseudoadd save=(b3 e18 d11) }\n"},
      {"two years of zeros, a model", g,
       "series{ file=\"s.dat\" start=1960.1 period=4 }\ntransform{ function=none }\n"
       "arima{ model=(0 1 3)(0 1 0) }\nlnt{ mode=pseudoadd save=(b3 d11) }\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tmpdir t;
    write(t / "s.dat", c.data);
    write(t / "t.spc", c.spec);
    result r = run(t.dir, {"t", "-s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
    const std::string err = slurp(t / "t.err");
    EXPECT_NE(err.find(" ERROR: Preliminary trend cycle is equal to zero - cannot continue with\n"
                       "        pseudo-additive seasonal adjustment.\n"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(t / "t.d11"));
  }
}

// A composite whose every component failed in its run (a model needing
// more observations than its 36 months have): no component reached the
// total, yet the composite spec was taken, its series made of an empty
// span (a misleading "3 complete years" error, and with user regressors an
// internal error).  It is refused as a composite of failed components, at
// its run: its own spec is read for its errors only.
TEST(FuzzFound, CompositeOfComponentsThatAllFailed) {
  tmpdir t;
  std::istringstream in(slurp(sample / "AirPassengers.dat"));
  std::string d, v;
  for (int k = 1; k <= 36 && in >> v; ++k) d += v + "\n";
  write(t / "s.dat", d);
  write(t / "c1.spc", "series{ file=\"s.dat\" start=1949.jan comptype=add name=\"a\" }\n"
                      "arima{ model=(3 1 3)(2 1 1) }\nlnt{ }\n");
  write(t / "tot.spc", "composite{ title=\"Total\" name=\"total\" }\narima{ model=(0 1 1)(0 1 1) }\n"
                       "lnt{ save=(d11) }\n");
  write(t / "m.mta", "c1\ntot\n");
  result r = run(t.dir, {"-m", "m", "-s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(show(faults(t.dir, {"s.dat", "c1.spc", "tot.spc", "m.mta"})), "");
  const std::string err = slurp(t / "tot.err");
  EXPECT_NE(err.find(" ERROR: Error(s) were found while executing the spec file(s) of component \n"
                     "        series used for this composite adjustment."),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("complete years"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(t / "tot.d11"));
}

// The first n values of the sample series src, one a line, as dst.
void head(const std::string& src, int n, const fs::path& dst) {
  std::istringstream in(slurp(sample / src));
  std::ofstream out(dst);
  std::string v;
  for (int k = 0; k < n && in >> v; ++k) out << v << "\n";
}

// An entry of a metafile, after another one, against the same spec run
// alone: the fuzzer's judge of the two (every file of the entry, stamps and
// timings masked).  Each later entry once read what the entry before it
// had left where its own run wrote nothing: the model's differencing order
// in the heading of a model without one, the series column of [X:y] past
// the span in the saved regression effects, the forecast error of the
// automatic model's forecast test where the span was too short for it,
// the combined outlier factors past the span in the A 8 table with the
// forecasts appended, the robust adjusted series past the span in the
// E 11 table with the forecasts appended (the final ratios of E 18 of the
// entry before).
TEST(FuzzFound, MetafileEntryAsIfAlone) {
  const std::string air = "series{ title=\"Air\" file=\"air.dat\" start=1949.jan }\n";
  const std::string gas = "series{ title=\"Gas\" file=\"gas.dat\" start=1960.1 period=4 }\n";
  const struct {
    const char* what;
    std::string first, second;
    std::vector<std::string> flags;
  } cases[] = {
      {"the differences of a model without them",
       air + "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n",
       gas + "transform{ function=log }\nregression{ variables=(td) }\nlnt{ }\n", {}},
      {"the series column of [X:y] past the span",
       air + "transform{ function=log }\nregression{ variables=(td easter[8]) }\n"
             "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=36 }\nlnt{ }\n",
       "series{ title=\"Air60\" file=\"air60.dat\" start=1949.jan }\ntransform{ function=log }\n"
       "arima{ model=(0 1 0)(1 0 0) }\nestimate{ save=(ref) }\nlnt{ }\n", {}},
      {"the forecast error of a span too short for the test",
       air + "transform{ function=log }\nautomdl{ rejectfcst=yes }\nlnt{ }\n",
       "series{ title=\"Air48\" file=\"air48.dat\" start=1949.jan }\ntransform{ function=log }\n"
       "automdl{ rejectfcst=yes }\nlnt{ }\n", {"-s"}},
      {"the outlier factors past the span",
       gas + "transform{ function=log }\nregression{ variables=(ao1965.4 td) }\n"
             "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=24 maxback=24 }\nlnt{ }\n",
       "series{ title=\"Gas24\" file=\"gas24.dat\" start=1960.1 period=4 appendfcst=yes }\n"
       "transform{ function=none }\nregression{ variables=(tc1963.4 seasonal) }\nlnt{ }\n", {}},
      {"the robust adjusted series past the span",
       air + "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n",
       "series{ title=\"Air60\" file=\"air60.dat\" start=1949.jan appendfcst=yes }\n"
       "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ save=(e11) }\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tmpdir t;
    fs::create_directories(t / "solo");
    std::set<std::string> in = {"a.spc", "b.spc", "m.mta"};
    for (const fs::path& d : {t.dir, t / "solo"}) {
      fs::copy_file(sample / "AirPassengers.dat", d / "air.dat");
      fs::copy_file(sample / "UKgas.dat", d / "gas.dat");
      head("AirPassengers.dat", 60, d / "air60.dat");
      head("AirPassengers.dat", 48, d / "air48.dat");
      head("UKgas.dat", 24, d / "gas24.dat");
      write(d / "b.spc", c.second);
    }
    for (const char* f : {"air.dat", "gas.dat", "air60.dat", "air48.dat", "gas24.dat"}) in.insert(f);
    write(t / "a.spc", c.first);
    write(t / "m.mta", "a\nb\n");
    std::vector<std::string> args = {"-m", "m"}, alone = {"b"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    alone.insert(alone.end(), c.flags.begin(), c.flags.end());
    EXPECT_EQ(run(t.dir, args).status, 0);
    EXPECT_EQ(run(t / "solo", alone).status, 0);
    EXPECT_TRUE(fs::exists(t / "b.out"));
    EXPECT_EQ(show(runfuzz::jsolo(t.dir.string(), (t / "solo").string(), "b", in)), "");
  }
}

// Messages whose joined or odd words the fuzzer's runs showed ("isspecified",
// "An model estimation error", "theautomatic model") are the program's own
// texts, printed as they stand; each case brings one out.
TEST(FuzzFound, MessagesKeepTheirOwnWords) {
  struct {
    const char* spec;
    std::vector<std::string> want;  // consecutive lines of t.err
  } cases[] = {
      {"series{ file=\"s.dat\" start=1949.jan }\ntransform{ function=log adjust=lpyear }\n"
       "lnt{ mode=add }\n",
       {" ERROR: Leap Year prior adjustment (adjust=lpyear) can only be specified",
        "        when a multiplicative seasonal adjustment isspecified in the lnt spec."}},
      {"series{ file=\"s.dat\" start=1949.jan }\ntransform{ function=log }\n"
       "regression{ aictest=(td) }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ maxiter=1 }\n",
       {" ERROR: An model estimation error has occurred during the AIC testing of",
        "        trading day regressor(s).  The error message appears below."}},
      {"series{ file=\"m.dat\" start=1949.jan }\ntransform{ function=log }\n"
       "pickmdl{ file=\"m.pml\" qlim=100 fcstlim=0 }\nlnt{ }\n",
       {" ERROR: Cannot perform seasonal adjustment if theautomatic model",
        "        selection procedure cannot select an ARIMA model and missing",
        "        value regressors are part of the model."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want[0]);
    tmpdir t;
    fs::copy(sample / "AirPassengers.dat", t / "s.dat");
    // the series with its 51st value missing
    std::istringstream in(slurp(sample / "AirPassengers.dat"));
    std::ostringstream m;
    std::string v;
    for (int k = 1; in >> v; ++k) m << (k == 51 ? "-99999" : v) << "\n";
    write(t / "m.dat", m.str());
    write(t / "m.pml", "(0 1 1)(0 1 1) X\n(1 1 0)(0 1 1) X\n");
    write(t / "t.spc", c.spec);
    run(t.dir, {"t"});
    const lines err = split(slurp(t / "t.err"));
    auto at = std::search(err.begin(), err.end(), c.want.begin(), c.want.end());
    EXPECT_NE(at, err.end()) << join(err);
  }
}

const fs::path fixtures = fs::path(TVKA_TESTDATA) / "runs";

// The diagnostics lines of file that start with prefix.
std::vector<std::string> keylines(const fs::path& file, const std::string& prefix) {
  std::vector<std::string> v;
  for (const auto& l : split(slurp(file)))
    if (l.rfind(prefix, 0) == 0) v.push_back(l);
  return v;
}

// Whether each field of a key line after its key is a number.
bool numbers(const std::string& line, std::size_t skip = 0) {
  std::istringstream is(line.substr(line.find(':') + 1));
  std::string w;
  std::size_t n = 0;
  for (std::size_t k = 0; is >> w; ++k) {
    if (k < skip) continue;
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    ++n;
  }
  return n > 0;
}

// A composite of quarterly accidental deaths in units of 1e9, adjusted
// log-additively, and a quarterly series that is flat in its last three
// years: the indirect adjustment is many orders rougher than the direct one
// over those years, and the percentage changes of the roughness measures
// filled their diagnostics fields with asterisks.  The keys hold them.
TEST(FuzzFound, CompositeRoughnessChangesWiderThanTheirFields) {
  tmpdir t;
  fs::copy(fixtures / "usaccdeaths-q-1e9.dat", t / "c1.dat");
  write(t / "c1.spc",
        "series{ start=1961.3 period=4 file=\"c1.dat\" comptype=add }\n"
        "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
        "lnt{ mode=logadd seasonalma=s3x9 }\n");
  write(t / "c2.spc",
        "series{ start=1961.3 period=4 comptype=add data=(\n"
        "  362 385 432 341 382 409 498 387 473 513 582 474 544 582 681 557\n"
        "  628 707 773 592 627 725 854 661 742 854 1023 789 878 1005 1173 883\n"
        "  972 1125 1336 988 1020 1146 1400 1006 1108 0 1570 1174 1227 1468 1736 1283\n"
        "  1283 1283 1283 1283 1283 1283 1283 1283 1283 1283 1283 1283) }\n"
        "transform{ function=none }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
  write(t / "tot.spc",
        "composite{ title=\"Total\" }\ntransform{ function=log }\n"
        "arima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n");
  write(t / "comp.mta", "c1\nc2\ntot\n");
  const result r = run(t.dir, {"-m", "comp", "-s"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(show(faults(t.dir, {"c1.dat", "c1.spc", "c2.spc", "tot.spc", "comp.mta"})), "");
  const auto keys = keylines(t / "tot.udg", "r");
  std::size_t n = 0;
  for (const auto& l : keys) {
    if (l.rfind("r1mse:", 0) != 0 && l.rfind("r1rmse:", 0) != 0 && l.rfind("r2mse:", 0) != 0 &&
        l.rfind("r2rmse:", 0) != 0)
      continue;
    ++n;
    EXPECT_TRUE(numbers(l)) << l;
  }
  EXPECT_EQ(n, 4u);
}

// A constant series adjusted additively has an irregular of zeros, which has
// no logarithm: the log scales of the extreme values (wmadlog, taulog) were
// infinite or not a number, written as asterisks in the calendar sigmas.  No
// scale can be computed there, so it is zero, as for a multiplicative
// constant series.
TEST(FuzzFound, LogScaleOfTheExtremesOfAnIrregularOfZeros) {
  for (const char* m : {"taulog", "wmadlog"}) {
    SCOPED_TRACE(m);
    tmpdir t;
    std::string d;
    for (int k = 0; k < 24; ++k) d += "2.6041\n";
    write(t / "s.dat", d);
    write(t / "t.spc", std::string("series{ file=\"s.dat\" start=1973.1 period=4 }\n"
                                   "transform{ function=none }\nlnt{ extremeadj=") +
                           m + " calendarsigma=all }\n");
    const result r = run(t.dir, {"t", "-s"});
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
    EXPECT_EQ(show(faults(t.dir, {"s.dat", "t.spc"})), "");
    const auto keys = keylines(t / "t.udg", "calendarsigma.0");
    ASSERT_EQ(keys.size(), 4u);
    for (const auto& l : keys) EXPECT_EQ(l.substr(l.find(':')), ":       0.00") << l;
  }
}

// Monthly deaths with missing values, whose automatic model choice finds no
// model: the run refuses the adjustment ("Cannot perform seasonal
// adjustment ..."), yet its sliding spans went on adjusting the series
// with the missing values left in, and the spans' seasonal factors (0.00
// and 629 per cent) made the maximum percentage differences of table S 1
// asterisks.  The spans now follow the run's refusal, and adjust nothing.
TEST(FuzzFound, SlidingSpansOfARunWhoseAdjustmentWasRefused) {
  tmpdir t;
  write(t / "m.pml", "(0 1 0)(1 1 1) X\n(2 1 1)(0 0 1) *\n");
  write(t / "m1.spc",
        "series{ start=1977.jan period=12 data=(\n"
        "  30.35 25.52 27.04 25.54 20.14 16.55 17.21 15.24 15.96 20.74 -99999 25.12\n"
        "  29.33 28.89 29.38 24.97 18.7 -99999 16.07 15.45 13.96 17.87 20.76 28.37\n"
        "  27.87 38.91 31.79 20.11 16.36 15.8 14.89 13 13.56 16.53 20.13 28.23\n"
        "  31.02 22.94 23.85 24.44 17.48 15.54 14.98 13.61 13.46 15.64 16.4 22.93\n"
        "  28.15 31.37 26.79 19.69 18.7 16.33 15.29 13.66 13.57 15.7 15.35 24.91\n"
        "  30.84 26.05 25.73 21.43 -99999 15.04 14.61 13.54 13.33 14.92 17.81 19.15) }\n"
        "transform{ function=log }\npickmdl{ file=\"m.pml\" }\nlnt{ }\n"
        "slidingspans{ length=36 }\n");
  run(t.dir, {"m1", "-s"});
  EXPECT_NE(slurp(t / "m1.err").find(" ERROR: Cannot perform seasonal adjustment if theautomatic"),
            std::string::npos);
  EXPECT_EQ(show(faults(t.dir, {"m1.spc", "m.pml"})), "");
  const auto keys = keylines(t / "m1.udg", "ssran.p");
  ASSERT_EQ(keys.size(), 12u);
  for (const auto& l : keys) EXPECT_TRUE(numbers(l, 1)) << l;
}

// A quarterly series from its fourth quarter with user prior factors, whose
// sliding spans start in a first quarter: the spans counted the place of
// their start in the prior factors from their own year padding, three
// quarters past the run's, and so read the factors of another quarter, and
// for a constant series (whose spans take their prior factors anew) read
// before the first factor (an internal error).  They now read the factors
// of their own dates.
TEST(FuzzFound, SlidingSpansStartingInAnotherQuarterThanTheSeries) {
  tmpdir t;
  std::string d, p;
  for (int k = 0; k < 39; ++k) {
    d += "123.3\n";
    p += "1\n";
  }
  write(t / "c.dat", d);
  write(t / "p.dat", p);
  write(t / "t.spc",
        "series{ file=\"c.dat\" start=1962.4 period=4 }\n"
        "transform{ function=log file=\"p.dat\" type=permanent }\n"
        "regression{ variables=(td) }\narima{ model=(0 1 1)(0 1 1) }\nlnt{ }\nslidingspans{ }\n");
  const result r = run(t.dir, {"t", "-s"});
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for t.spc");
  EXPECT_EQ(show(faults(t.dir, {"c.dat", "p.dat", "t.spc"})), "");
  std::string line;
  keyval(t / "t.udg", "sspans:", line);
  EXPECT_EQ(line, "sspans: yes");
}

}  // namespace
}  // namespace tvka::runtest
