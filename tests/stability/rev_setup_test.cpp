// Whole history runs of the model set-up of the span ends: outliers that
// leave the model and come back, automatic outliers kept or deleted, user
// regressors held fixed where they are zero, regressor groups held fixed,
// change-of-regime regressors and the Lunet Easter check.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/io/chanfix.h"
#include "tests/util/lines.h"

namespace tvka {
namespace {

using testing::hasline;

namespace fs = std::filesystem;
using runtest::slurp;

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

std::string air(const char* reg, const char* hist, const char* more = "") {
  return std::string(
             "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = "
             "1949.jan }\n"
             "transform{ function = log }\n") +
         reg +
         "arima{ model = (0 1 1)(0 1 1) }\n"
         "forecast{ maxlead = 12 }\n"
         "lnt{ mode = mult seasonalma = s3x5 }\n" +
         more + "history{ estimates = (sadj aic) start = 1957.jan " + hist + " }\n";
}

i32 count(const runtest::lines& l, const std::string& s) {
  return static_cast<i32>(std::count(l.begin(), l.end(), s));
}

// The printed outlier-history table: the lines after its heading up to the
// next blank or page line.
runtest::lines otltab(const runtest::lines& out) {
  runtest::lines r;
  bool in = false;
  for (const auto& s : out) {
    if (s == "    -----------     ------         --------") {
      in = true;
      continue;
    }
    if (!in) continue;
    if (s.empty() || s.find("PAGE") != std::string::npos) break;
    r.push_back(s);
  }
  return r;
}

class RevSetup : public ::testing::Test {
 protected:
  runtest::tmpdir t;
  void SetUp() override { fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat"); }
  runtest::result go(const std::string& name, const std::string& spc) {
    runtest::write(t / (name + ".spc"), spc);
    return runtest::run(t.dir, {name, "-s"});
  }
  runtest::lines file(const std::string& n) { return runtest::split(slurp(t / n)); }
};

TEST_F(RevSetup, OutliersAfterTheFirstSpanEndComeBackWithKeepOnlyAndAreLogged) {
  const char* reg = "regression{ variables = (ao1951.may ao1958.jun ls1959.mar) }\n";
  go("keep", air(reg, "save = (rot lkh)"));
  const runtest::lines tab = {"    1957.Jan        deleted        LS1959.mar+AO1958.jun",
                              "    1958.Jun        added          AO1958.jun",
                              "    1959.Mar        added          LS1959.mar"};
  const auto out = file("keep.out");
  EXPECT_EQ(otltab(out), tab);
  EXPECT_TRUE(hasline(out, " Actions on regARIMA outlier regressors from full data span"));
  EXPECT_FALSE(hasline(out, "   No outliers kept or deleted during this history analysis."));
  const runtest::lines rot = {"date\taction\tregressors", "----\t------\t----------",
                              "1957.Jan\tdeleted\tLS1959.mar+AO1958.jun",
                              "1958.Jun\tadded\tAO1958.jun", "1959.Mar\tadded\tLS1959.mar"};
  EXPECT_EQ(file("keep.rot"), rot);
  // remove: deleted at the start and never back
  go("rem", air(reg, "save = (rot lkh) outlier = remove"));
  const runtest::lines rot2 = {"date\taction\tregressors", "----\t------\t----------",
                               "1957.Jan\tdeleted\tLS1959.mar+AO1958.jun"};
  EXPECT_EQ(file("rem.rot"), rot2);
  EXPECT_EQ(otltab(file("rem.out")).size(), 1u);
  // the likelihoods of the span ends after the outlier dates differ: the
  // model of the runs holds them with keep and not with remove
  const auto lk = runtest::savedrows(t / "keep.lkh"), lr = runtest::savedrows(t / "rem.lkh");
  ASSERT_EQ(lk.size(), lr.size());
  ASSERT_EQ(lk.size(), 48u);
  EXPECT_DOUBLE_EQ(lk[0][1], lr[0][1]);  // 1957.Jan: neither model has them
  EXPECT_NE(lk.back()[1], lr.back()[1]);
}

TEST_F(RevSetup, OutliersThatNeedNoActionLeaveTheNoActionLine) {
  go("one", air("regression{ variables = (ao1951.may) }\n", "save = rot"));
  const auto out = file("one.out");
  EXPECT_TRUE(hasline(out, "   No outliers kept or deleted during this history analysis."));
  EXPECT_FALSE(hasline(out, " Actions on regARIMA outlier regressors from full data span"));
  EXPECT_FALSE(fs::exists(t / "one.rot"));
}

TEST_F(RevSetup, AutoWithAWindowKeepsOldAutomaticOutliersAndDeletesRecentOnes) {
  go("auto", air("", "save = rot outlier = auto outlierwin = 12",
                 "outlier{ types = (ao ls) critical = 3.0 }\n"));
  const auto tab = otltab(file("auto.out"));
  ASSERT_GE(tab.size(), 3u);
  // at the first span end the outliers of the main run dated up to 1956.Jan
  // become fixed-date outliers, the later one is searched for again
  EXPECT_EQ(tab[0], "    1957.Jan        kept           AO1954.Feb+LS1953.Jun+LS1952.Mar+AO1951.May+");
  EXPECT_EQ(tab[1], "                                   AO1950.Nov");
  EXPECT_EQ(tab[2], "    1957.Jan        deleted(auto)  AO1960.Mar");
  const auto rot = file("auto.rot");
  ASSERT_GE(rot.size(), 4u);
  EXPECT_EQ(rot[2], "1957.Jan\tkept\tAO1954.Feb+LS1953.Jun+LS1952.Mar+AO1951.May+AO1950.Nov");
  EXPECT_EQ(rot[3], "1957.Jan\tdeleted(auto)\tAO1960.Mar");
  // every later action line is a pair: kept (none here) then deleted(auto)
  for (std::size_t k = 4; k + 1 < rot.size(); k += 2) {
    EXPECT_NE(rot[k].find("\tkept\t"), std::string::npos) << rot[k];
    EXPECT_NE(rot[k + 1].find("\tdeleted(auto)\t"), std::string::npos) << rot[k + 1];
  }
  // an automatic outlier found in a run of the last 12 months is deleted
  // for the next
  EXPECT_TRUE(std::find(rot.begin(), rot.end(), "1960.Mar\tdeleted(auto)\tAO1960.Mar") != rot.end());
}

// A user regressor that is zero up to 1957.Dec.
void zerothen(const fs::path& p) {
  std::string s;
  for (int i = 0; i < 156; ++i) {
    const int y = 1949 + i / 12;
    const double v = y < 1958 ? 0.0 : std::sin(i * 0.7) + (i % 12 == 5 ? 1.0 : 0.0);
    char b[32];
    std::snprintf(b, sizeof b, "%.4f\n", v);
    s += b;
  }
  runtest::write(p, s);
}

TEST_F(RevSetup, AUserRegressorZeroOverTheFirstSpansIsHeldFixedThereOnly) {
  zerothen(t / "u.dat");
  const char* reg = "regression{ user = (blip) file = \"u.dat\" start = 1949.jan }\n";
  go("held", air(reg, "save = lkh"));
  go("fixed", air(reg, "save = lkh fixreg = user"));
  const auto out = file("held.out");
  const runtest::lines note = {" NOTE: The user defined regressors listed below were held fixed",
                               "       for at least one span during the history analysis:",
                               "    blip"};
  auto at = std::search(out.begin(), out.end(), note.begin(), note.end());
  EXPECT_NE(at, out.end());
  EXPECT_EQ(count(out, "    blip"), 1);  // listed once
  const auto err = file("held.err");
  EXPECT_EQ(count(err, "    blip"), 1);
  EXPECT_FALSE(hasline(file("fixed.out"), note[0]));  // fixed by fixreg: not this note
  // held fixed while zero: the runs to 1957.Dec equal those of the run that
  // holds it fixed throughout; free again once it is not zero
  const auto lh = runtest::savedrows(t / "held.lkh"), lf = runtest::savedrows(t / "fixed.lkh");
  ASSERT_EQ(lh.size(), 48u);
  ASSERT_EQ(lf.size(), 48u);
  for (std::size_t r = 0; r < 12; ++r) {
    EXPECT_NEAR(lh[r][1], lf[r][1], 1e-9) << r;
    EXPECT_NEAR(lh[r][2], lf[r][2], 1e-9) << r;
  }
  bool differ = false;
  for (std::size_t r = 13; r < 48; ++r)
    if (std::fabs(lh[r][2] - lf[r][2]) > 1e-6) differ = true;
  EXPECT_TRUE(differ);
}

TEST_F(RevSetup, AnIrregularRegressionUserRegressorZeroOverTheFirstSpansIsListedToo) {
  zerothen(t / "u.dat");
  go("xr",
     "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
     "lnt{ mode = mult seasonalma = s3x5 }\n"
     "lntregression{ variables = td user = (blip) file = \"u.dat\" start = 1949.jan }\n"
     "history{ estimates = sadj start = 1957.jan }\n");
  const auto err = file("xr.err");
  EXPECT_TRUE(hasline(err, " NOTE: The user defined regressors listed below were held fixed"))
      << slurp(t / "xr.err");
  EXPECT_EQ(count(err, "    blip"), 1);
}

TEST_F(RevSetup, FixedTradingDayKeepsTheFullSpanLikelihoodWithFewerParameters) {
  const char* reg = "regression{ variables = (td) }\n";
  go("free", air(reg, "save = lkh"));
  go("fix", air(reg, "save = lkh fixreg = td"));
  EXPECT_TRUE(hasline(file("fix.out"), "     Trading Day"));
  const auto lf = runtest::savedrows(t / "free.lkh"), lx = runtest::savedrows(t / "fix.lkh");
  ASSERT_EQ(lf.size(), 48u);
  ASSERT_EQ(lx.size(), 48u);
  // the last span end is the whole series: the fixed coefficients are its
  // estimates, so the likelihood is the same and the AICC lower
  EXPECT_NEAR(lf.back()[1], lx.back()[1], 1e-4);
  EXPECT_LT(lx.back()[2], lf.back()[2]);
  // earlier span ends differ
  EXPECT_GT(std::fabs(lf[0][1] - lx[0][1]), 1e-6);
}

TEST_F(RevSetup, ATrendRunWithTradingDayHeldFixedHasNoAdjustedSeriesHistory) {
  const std::string spc =
      "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
      "transform{ function = log }\nregression{ variables = td }\n"
      "arima{ model = (0 1 1)(0 1 1) }\nlnt{ type = trend }\n";
  const char* e1 = " ERROR: Cannot calculate revision statistics for seasonally adjusted data";
  const auto r = go("tr", spc + "history{ estimates = (sadj aic) start = 1957.jan fixreg = td }\n");
  EXPECT_TRUE(hasline(r.out, e1)) << runtest::join(r.out);
  EXPECT_TRUE(hasline(r.out, "        if a trend estimation run is specified inthe lnt spec and"));
  EXPECT_TRUE(hasline(file("tr.err"), e1));
  // the likelihood history goes on
  EXPECT_TRUE(hasline(file("tr.out"),
                  " R 7.  Likelihood statistics from estimating regARIMA model over spans with"));
  const auto r2 = go("tf", spc + "history{ estimates = (sadj aic) start = 1957.jan }\n");
  EXPECT_FALSE(hasline(r2.out, e1));
}

TEST_F(RevSetup, ChangeOfRegimeRegressorsStartingNearTheHistoryAreHeldFixed) {
  go("reg", air("regression{ variables = (td//1956.jan/) }\n", ""));
  const runtest::lines note = {
      " NOTE: The following change of regime regression variables are not",
      "       defined for at least one year before the startup period of the",
      "       history analysis:",
      "    Trading Day (starting 1956.Jan)",
      "    Leap Year (starting 1956.Jan)",
      "       The regressors listed above will be fixed to their estimated",
      "       values from the original series."};
  for (const char* f : {"reg.out", "reg.err"}) {
    const auto l = file(f);
    EXPECT_NE(std::search(l.begin(), l.end(), note.begin(), note.end()), l.end()) << f;
  }
  // a regime two years before the start needs no note
  go("old", air("regression{ variables = (td//1955.jan/) }\n", ""));
  EXPECT_FALSE(hasline(file("old.out"), note[0]));
}

TEST_F(RevSetup, TheLunetEasterCheckSwitchesTheAdjustmentOffWithItsMessages) {
  // Easter of 1980 to 1984 falls after April 1st every year
  const auto r = go("eas",
     "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = 1980.jan }\n"
     "lnt{ mode = mult seasonalma = s3x3 lnteaster = yes }\n"
     "history{ estimates = (sadj) start = 1985.jan }\n");
  const runtest::lines err = {
      " ERROR: Lunet Easter adjustment cannot be estimated for the history",
      "        analysis specified in this run because there are:",
      "",
      "         No years of data with Easter before April 1st.",
      "",
      "         Either choose a later starting date for the history analysis",
      "         or preadjust the series using Easter effects estimated from a",
      "         regARIMA model."};
  const auto e = file("eas.err");
  EXPECT_NE(std::search(e.begin(), e.end(), err.begin(), err.end()), e.end()) << slurp(t / "eas.err");
  EXPECT_TRUE(hasline(e, "  Error/Warning Messages for history run ending 1985.Jan:"));
  // once, for the first span end; the screen's second line ends in "."
  EXPECT_EQ(count(e, err[0]), 1);
  EXPECT_TRUE(hasline(r.out, "        analysis specified in this run because there are."))
      << runtest::join(r.out);
  // a later start has years of every window: no message
  go("late",
     "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = 1980.jan }\n"
     "lnt{ mode = mult seasonalma = s3x3 lnteaster = yes }\n"
     "history{ estimates = (sadj) start = 1987.jan }\n");
  EXPECT_FALSE(hasline(file("late.err"), err[0]));
}

}  // namespace
}  // namespace tvka
