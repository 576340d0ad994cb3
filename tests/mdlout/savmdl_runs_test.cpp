// A saved model read back, every value fixed, through whole runs: each
// coefficient of the second run's model is the one the first run estimated
// for that regressor.  A model file lists trading day with its leap-year or
// length-of-period part as td or td1coef alone, and its reader builds that
// part where the trading-day line puts it, wherever the saving model held
// it: a leap year given before td, the length of month of the trend type,
// a trading day the AIC test added.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "tests/util/mdlrt.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// The regression coefficients of a run's main output by their printed
// names: the estimated table (name, estimate, standard error, t-value) or,
// with fixed the table of a model whose values are all fixed (name, value,
// "(fixed)").  Derived coefficients are left out.
std::map<std::string, std::string> coefs(const std::string& out, bool fixed) {
  std::map<std::string, std::string> m;
  bool in = false;
  for (const std::string& l : split(out)) {
    std::istringstream is(l);
    std::vector<std::string> w;
    for (std::string x; is >> x;) w.push_back(x);
    if (!in) {
      in = w.size() >= 2 && w[0] == "Variable" && (w[1] == "Estimate" || w[1] == "Value");
      continue;
    }
    if (l.rfind(" ARIMA Model:", 0) == 0) break;
    if (l.find("derived") != std::string::npos) continue;
    const std::size_t tail = fixed ? 2 : 3;
    if (w.size() < tail + 1 || (fixed && w.back() != "(fixed)")) continue;
    const std::string& v = w[w.size() - tail];
    char* end = nullptr;
    std::strtod(v.c_str(), &end);
    if (v.find('.') == std::string::npos || *end != '\0') continue;
    std::string n = w[0];
    for (std::size_t k = 1; k + tail < w.size(); ++k) n += " " + w[k];
    m[n] = v;
  }
  return m;
}

std::string show(const std::map<std::string, std::string>& m) {
  std::string s;
  for (const auto& [k, v] : m) s += k + " = " + v + "\n";
  return s;
}

// A user regressor over the series and its forecasts.
std::string usrdata(int n) {
  std::string s;
  for (int t = 0; t < n; ++t) {
    std::ostringstream o;
    o << std::sin(t / 5.0) + (t % 7) / 10.0;
    s += o.str() + (t % 8 == 7 ? "\n" : " ");
  }
  return s;
}

const char* const monthly = "series{ file=\"y.dat\" start=1949.jan }\n";
const char* const quarterly = "series{ file=\"y.dat\" start=1960.1 period=4 }\n";
const char* const logs = "transform{ function=log }\n";
const char* const trend = "lnt{ type=trend mode=add }\n";
const char* const airline = "arima{ model=(0 1 1)(0 1 1) }\nestimate{ save=(mdl) }\n";

struct rtcase {
  const char* what;
  bool qtr;                 // the quarterly series, else the monthly one
  std::string common;       // after the series spec
  std::string regression;   // the regression spec of the saving run
  std::size_t ncoef;        // coefficients of its model
};

TEST(SavedModelReadsBack, EachCoefficientToItsRegressor) {
  const std::string usr = "regression{ variables=(td easter[8]) user=(u1) start=1949.jan "
                          "data=(" + usrdata(144 + 24) + ") }\n";
  const rtcase cases[] = {
      {"td", false, "", "regression{ variables=(td) }\n", 7},
      {"leap year given before td", false, "", "regression{ variables=(lpyear td) }\n", 7},
      {"leap year before td of a quarterly series", true, "",
       "regression{ variables=(lpyear td) }\n", 7},
      {"leap year before td, logs", false, logs, "regression{ variables=(lpyear td) }\n", 6},
      {"leap year before td1coef", false, "", "regression{ variables=(lpyear td1coef) }\n", 2},
      {"td1coef", false, "", "regression{ variables=(td1coef easter[8]) }\n", 3},
      {"tdnolpyear with lpyear", false, "", "regression{ variables=(lpyear tdnolpyear) }\n", 7},
      {"tdnolpyear with lom", false, "", "regression{ variables=(tdnolpyear lom) }\n", 7},
      {"tdnolpyear with loq", true, "", "regression{ variables=(tdnolpyear loq) }\n", 7},
      {"length of month of the trend type", false, trend,
       "regression{ variables=(td easter[8]) }\n", 8},
      {"length of month of the trend type, leap year first", false, trend,
       "regression{ variables=(lpyear td easter[8]) }\n", 8},
      {"length of quarter of the trend type", true, trend,
       "regression{ variables=(td easter[8]) }\n", 8},
      {"td1coef with the length of month of the trend type", false, trend,
       "regression{ variables=(td1coef easter[8]) }\n", 3},
      {"full change of regime with the trend type", false, trend,
       "regression{ variables=(td/1955.jan/ easter[8]) }\n", 15},
      {"both partial sets of a change of regime", false, "",
       "regression{ variables=(td//1955.jan// easter[8]) }\n", 15},
      {"trading day the AIC test added", false, "",
       "regression{ variables=(easter[8]) aictest=(td) }\n", 8},
      {"trading day the AIC test added, trend type", false, trend,
       "regression{ variables=(easter[8]) aictest=(td) }\n", 8},
      {"td with Easter and a user regressor", false, "", usr, 9},
      {"td with Easter and a user regressor, logs", false, logs, usr, 8},
  };
  for (const rtcase& c : cases) {
    SCOPED_TRACE(c.what);
    tmpdir d;
    fs::copy_file(sample / (c.qtr ? "UKgas.dat" : "AirPassengers.dat"), d / "y.dat");
    const std::string common = std::string(c.qtr ? quarterly : monthly) + c.common;
    const mdlrt r = saveread(d, common, c.regression + airline);
    ASSERT_TRUE(complete(r.a, "a")) << join(r.a.out);
    ASSERT_TRUE(complete(r.b, "b")) << join(r.b.out) << slurp(d / "b.err");
    const auto a = coefs(slurp(d / "a.out"), false), b = coefs(slurp(d / "b.out"), true);
    EXPECT_EQ(a.size(), c.ncoef) << show(a);
    EXPECT_EQ(show(b), show(a)) << r.amdl;
    EXPECT_EQ(r.bmdl, r.amdl);
  }
}

// A leap year that no trading-day line of its span brings keeps its place
// in the file, and the reader refuses the file for the count of its values
// instead of giving the values to other regressors.
TEST(SavedModelReadsBack, LeapYearOfAnotherSpanIsRefused) {
  for (const char* v : {"lpyear td/1955.jan//", "lpyear/1955.jan// td"}) {
    SCOPED_TRACE(v);
    tmpdir d;
    fs::copy_file(sample / "AirPassengers.dat", d / "y.dat");
    const mdlrt r = saveread(d, monthly, std::string("regression{ variables=(") + v + ") }\n" +
                                             airline);
    ASSERT_TRUE(complete(r.a, "a")) << join(r.a.out);
    EXPECT_EQ(r.b.status, 1);
    EXPECT_NE(slurp(d / "b.err").find(
                  " ERROR: Number of initial values is not the same as the number of regression"),
              std::string::npos)
        << slurp(d / "b.err");
  }
}

}  // namespace
}  // namespace tvka::runtest
