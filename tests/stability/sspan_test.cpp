// The sliding spans: the span geometry, the filter code, the comparison of
// a small frame worked by hand, M7, the histogram bins and hinges, and
// whole runs with and without the analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "records/registry.h"
#include "records/spec.h"
#include "stability/analyses.h"
#include "stability/sspan.h"
#include "tests/util/runtool.h"
#include "tests/util/lines.h"

namespace tvka {
namespace {

using testing::hasline;

struct geocase {
  const char* what;
  i32 n, ny, ns, len, code, perfob, iperend;
  i32 wns, wlen, wfirst;
  const char* note;  // the last note line when the analysis is off
};

TEST(SsGeometry, CountLengthAndFirstSpan) {
  const geocase cases[] = {
      {"10 years, 3x5", 120, 12, 0, 0, 2, 1, 12, 3, 96, 0, ""},
      {"20 years, 3x9", 240, 12, 0, 0, 3, 1, 12, 4, 132, 72, ""},
      {"stable, 12 years", 144, 12, 0, 0, 5, 1, 12, 4, 108, 0, ""},
      {"stable, 4 years", 48, 12, 0, 0, 5, 1, 12, 2, 36, 0, ""},
      {"stable, 30 years: cut to 17 years", 360, 12, 0, 0, 5, 1, 12, 4, 204, 120, ""},
      {"stable, the series ends early in its year", 358, 12, 0, 0, 5, 1, 10, 4, 192, 130, ""},
      {"msr, 7 years: two spans of 6 years", 84, 12, 0, 0, 0, 1, 12, 2, 72, 0, ""},
      {"3x3 from April: back to the series start", 126, 12, 0, 0, 1, 4, 12, 4, 90, 0, ""},
      {"3x3 from April: back to January", 150, 12, 0, 0, 1, 4, 12, 4, 93, 21, ""},
      {"3x15 from April keeps its start", 262, 12, 0, 0, 4, 4, 12, 4, 204, 22, ""},
      {"length given, from April", 126, 12, 0, 60, 1, 4, 12, 4, 60, 30, ""},
      {"quarterly, 12 years, 3x5", 48, 4, 0, 0, 2, 1, 4, 4, 32, 4, ""},
      {"5 years, 3x5", 60, 12, 0, 0, 2, 1, 12, 0, 0, 0,
       "      Must be able to form at least two sliding spans."},
      {"length 60, 4 spans, 6 years", 72, 12, 4, 60, 2, 1, 12, 0, 0, 0,
       "NOTE: Not enough data to produce 4 sliding spans of length 60."},
      {"4 spans of 3x9 on 12 years", 144, 12, 4, 0, 3, 1, 12, 0, 0, 0,
       "NOTE: Not enough data to produce 4 sliding spans of length 132."},
      {"stable, 3 spans given, 4 years", 48, 12, 3, 0, 5, 1, 12, 0, 0, 0,
       "NOTE: Not enough data to produce 3 spans with at least 3 years of data."},
      {"stable, length 48 on 4 years", 48, 12, 0, 48, 5, 1, 12, 0, 0, 0,
       "      Must be able to form at least two spans of length 48."},
      {"stable, 2 years", 24, 12, 0, 0, 5, 1, 12, 0, 0, 0,
       "      sliding spans analysis for stable seasonal filters."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ssgeo g = ssgeom(c.n, c.ny, c.ns, c.len, c.code, c.perfob, c.iperend);
    EXPECT_EQ(g.ns, c.wns);
    EXPECT_EQ(g.len, c.wlen);
    if (g.ns > 0) {
      EXPECT_EQ(g.first, c.wfirst);
      EXPECT_EQ(g.lentot, g.len + (g.ns - 1) * c.ny);
      EXPECT_EQ(g.nnote, 0);
      // every span ends inside the series, the last at its end
      EXPECT_EQ(g.first + g.lentot, c.n);
    } else {
      ASSERT_GE(g.nnote, 1);
      EXPECT_EQ(std::string(g.note[g.nnote - 1].c, g.nlen(g.nnote)), c.note);
    }
  }
}

TEST(SsGeometry, FilterCodeScansEveryPeriod) {
  farr<i32, 1, 12> per = farr<i32, 1, 12>::of(sfstab);
  EXPECT_EQ(sfmax(sfstab, std::as_const(per).view(), 12), 5);
  // a longer filter in period 1 counts like any other period
  per(1) = sf3x9;
  EXPECT_EQ(sfmax(sfstab, std::as_const(per).view(), 12), 3);
  per(1) = sfstab;
  per(12) = sflntd;  // the default filter counts as 3x5
  EXPECT_EQ(sfmax(sfmsrc, std::as_const(per).view(), 12), 2);
  per = farr<i32, 1, 12>::of(sf3x1);
  EXPECT_EQ(sfmax(sf3x1, std::as_const(per).view(), 12), -1);
  per = farr<i32, 1, 12>::of(sf3x15);
  per(4) = sf3x3;
  EXPECT_EQ(sfmax(sf3x3, std::as_const(per).view(), 4), 4);
}

TEST(SsTests, M7OfTheSpans) {
  EXPECT_DOUBLE_EQ(ssm7(0.5, 2.0), 3.0);  // both terms capped at 9
  EXPECT_DOUBLE_EQ(ssm7(0.0, 1.0), 3.0);  // no division by zero
  EXPECT_DOUBLE_EQ(ssm7(14.0, 2.0), std::sqrt((0.5 + 6.0 / 14.0) / 2.0));
}

TEST(SsHistogram, BinsAndHinges) {
  // quarter-deviation bins of width 0.5: bin 1 below 0, bin i holds
  // [0.5(i-2), 0.5(i-1)), bin 12 from 5.0 on
  const struct {
    double x;
    i32 bin;
  } bins[] = {{-0.1, 1}, {0.0, 2}, {0.49, 2}, {0.5, 3}, {4.99, 11}, {5.0, 12}, {80.0, 12}};
  for (const auto& b : bins) EXPECT_EQ(ssbin(b.x, 0.5, 12), b.bin) << b.x;
  EXPECT_EQ(ssbin(7.25, 0.5, 15), 15);
  EXPECT_EQ(ssbin(6.9, 0.5, 15), 15);
  EXPECT_EQ(ssbin(6.49, 0.5, 15), 14);

  farr<double, 1, 8> x{{7.0, 1.0, 3.0, 5.0, 2.0, 6.0, 4.0, 8.0}};
  double a, h1, m, h2, b;
  sshinge(std::as_const(x).view(), 7, a, h1, m, h2, b);  // 1..7
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(h1, 2.5);
  EXPECT_DOUBLE_EQ(m, 4.0);
  EXPECT_DOUBLE_EQ(h2, 5.5);
  EXPECT_DOUBLE_EQ(b, 7.0);
  sshinge(std::as_const(x).view(), 8, a, h1, m, h2, b);  // 1..8
  EXPECT_DOUBLE_EQ(h1, 2.5);
  EXPECT_DOUBLE_EQ(m, 4.5);
  EXPECT_DOUBLE_EQ(h2, 6.5);
  sshinge(std::as_const(x).view(), 0, a, h1, m, h2, b);  // an empty list
  EXPECT_EQ(a + h1 + m + h2 + b, 0.0);
}

// A frame of three quarterly spans of 8 quarters from 2001.1 worked by
// hand: rows 1..16, span k covers rows 4(k-1)+1 .. 4(k-1)+8, compared rows
// 5..12.
class SsFrame : public ::testing::Test {
 protected:
  ssarr x = ssarr::of(-999.0);
  ssmpd mpd{};
  void SetUp() override {
    rstall();
    sspcmn.ny = 4;
    sspcmn.iyr1 = 2001;
    sspcmn.iper1 = 1;
    sspcmn.lentot = 16;
    sspcmn.ibase = 16 - 4 + 1;
    sspcmn.ic = 5;
    for (i32 k = 1; k <= 3; ++k)
      for (i32 t = 4 * (k - 1) + 1; t <= 4 * (k - 1) + 8; ++t) x(t, k) = 100.0;
  }
};

TEST_F(SsFrame, MaximumPercentDifferencesFlagsAndMarks) {
  // row 5: 100, 104 -> 4 % (level 3 of the cuts 3, 4, 5, 6 below)
  x(5, 2) = 104.0;
  // row 6: 99.5 and 100.5 -> sign change, MPD 1.005
  x(6, 1) = 99.5;
  x(6, 2) = 100.5;
  // row 9: three spans, up 2 %, then down 3 %: a turning point
  x(9, 2) = 100.0;
  x(9, 3) = 102.0;
  x(9, 1) = 100.0;
  x(9, 3) = 102.0;
  x(9, 2) = 104.0;
  x(9, 3) = 100.88;
  // row 10: up 2 %, then down 0.5 %: no turning point
  x(10, 2) = 102.0;
  x(10, 3) = 101.49;
  // row 12: 103 and 100 -> 3 %, level 1 exactly at the cut
  x(12, 3) = 103.0;
  sspcmn.cut(1, 1) = 3.0;
  sspcmn.cut(1, 2) = 4.0;
  sspcmn.cut(1, 3) = 5.0;
  sspcmn.cut(1, 4) = 6.0;
  kcnt(1, 2) = 8;
  mflag(x, 1, 0, 4, mpd, 3, false);
  EXPECT_DOUBLE_EQ(mpd(5, 1), 4.0);
  EXPECT_DOUBLE_EQ(mpd(6, 1), 100.0 * 1.0 / 99.5);
  EXPECT_DOUBLE_EQ(mpd(9, 1), 4.0);
  EXPECT_DOUBLE_EQ(mpd(12, 1), 3.0);
  EXPECT_DOUBLE_EQ(mpd(7, 1), 0.0);
  // rows outside the compared stretch
  for (i32 t : {1, 4, 13, 16}) EXPECT_EQ(mpd(t, 1), -999.0) << t;
  EXPECT_EQ(ssvec.iflev(5, 1), 2);
  EXPECT_EQ(ssvec.iflev(9, 1), 2);
  EXPECT_EQ(ssvec.iflev(12, 1), 1);
  EXPECT_EQ(ssvec.iflev(6, 1), 0);
  EXPECT_EQ(kcnt(1, 1), 3);  // flagged
  // exclusive level counts: one at level 1, two at level 2
  EXPECT_EQ(kcnt(1, 3), 1);
  EXPECT_EQ(kcnt(1, 4), 2);
  EXPECT_EQ(kcnt(1, 5), 0);
  EXPECT_EQ(ssvec.isgchg(6, 1), 1);
  EXPECT_EQ(ssvec.nsgchg(1), 1);
  EXPECT_EQ(ssvec.iturn(9, 1), 1);
  EXPECT_EQ(ssvec.iturn(10, 1), 0);
  EXPECT_EQ(ssvec.nturn(1), 1);
  // period means: quarter 1 has rows 5 and 9 (4 and 4), quarter 4 row 12 (3)
  EXPECT_DOUBLE_EQ(ssvec.avgper(1, 1), 4.0);
  EXPECT_DOUBLE_EQ(ssvec.avgper(4, 1), (0.0 + 3.0) / 2.0);
  EXPECT_DOUBLE_EQ(ssvec.avpmax(1), 4.0);
  EXPECT_EQ(ssvec.nflper(1, 1), 2);
  EXPECT_EQ(ssvec.nflyr(1, 1), 1);  // 2002: row 5
  EXPECT_EQ(ssvec.nflyr(2, 1), 2);  // 2003: rows 9 and 12
}

TEST_F(SsFrame, AdjustedSeriesHasNoSignChangeAndChangesUseDifferences) {
  x(6, 1) = 99.5;
  x(6, 2) = 100.5;
  mflag(x, 3, 0, 4, mpd, 3, false);
  EXPECT_EQ(ssvec.isgchg(6, 3), 0);
  EXPECT_EQ(ssvec.nsgchg(3), 0);
  // the changes of span values 100 -> 99.5 and 100 -> 100.5
  ssarr chg{};
  xchng(x, chg, 3, 16, 1, false);
  EXPECT_DOUBLE_EQ(chg(6, 1), -0.5);
  EXPECT_DOUBLE_EQ(chg(6, 2), 0.5);
  EXPECT_EQ(chg(1, 1), -999.0);  // no earlier value
  EXPECT_EQ(chg(9, 1), -999.0);  // the span ends at row 8
  mflag(chg, 4, 2, 5, mpd, 3, false);
  EXPECT_DOUBLE_EQ(mpd(6, 4), 1.0);  // a difference of the changes, not a percent
  EXPECT_EQ(ssvec.isgchg(6, 4), 1);  // the changes change sign around 0
  // a zero earlier value gives no percent change
  x(7, 1) = 0.0;
  xchng(x, chg, 3, 16, 1, false);
  EXPECT_EQ(chg(8, 1), -999.0);
}

TEST_F(SsFrame, NoDivisionByZero) {
  // levels that reach 0 from below, and that are all 0
  x(5, 1) = -5.0;
  x(5, 2) = 0.0;
  x(6, 1) = 0.0;
  x(6, 2) = 0.0;
  x(7, 1) = -4.0;
  x(7, 2) = -2.0;
  mflag(x, 3, 0, 4, mpd, 3, false);
  EXPECT_DOUBLE_EQ(mpd(5, 3), 100.0);
  EXPECT_DOUBLE_EQ(mpd(6, 3), 0.0);
  EXPECT_DOUBLE_EQ(mpd(7, 3), 100.0 * 2.0 / 2.0);  // divided by the largest, in size
  for (i32 t = 1; t <= 16; ++t) EXPECT_FALSE(std::isnan(mpd(t, 3))) << t;
  // a period with no compared row averages to 0
  sspcmn.ic = 13;
  mflag(x, 3, 0, 4, mpd, 3, false);
  EXPECT_DOUBLE_EQ(ssvec.avgper(1, 3), 0.0);
  EXPECT_DOUBLE_EQ(ssvec.avgyr(1, 3), 0.0);
}

TEST_F(SsFrame, RowsBeforeTheComparisonDateCountNowhere) {
  sspcmn.ic = 9;
  x(5, 2) = 110.0;
  kcnt(1, 2) = 4;
  mflag(x, 1, 0, 4, mpd, 3, false);
  EXPECT_DOUBLE_EQ(mpd(5, 1), 10.0);  // still computed
  EXPECT_EQ(ssvec.iflev(5, 1), -1);
  EXPECT_EQ(kcnt(1, 1), 0);
  EXPECT_DOUBLE_EQ(ssvec.avgper(1, 1), 0.0);
}

// Trading day on a monthly frame: Februaries of years that are not leap
// leave the compared count and the February and year counts, but are still
// flagged and summed.  Two spans of two years from 1899.jan: rows 13..24
// (1900) and 25..36 hold 1900 and 1901; 1900 is not a leap year.
TEST(SsLeap, NonLeapFebruariesGregorian) {
  rstall();
  sspcmn.ny = 12;
  sspcmn.iper1 = 1;
  sspcmn.ic = 13;
  ssarr x = ssarr::of(-999.0);
  ssmpd mpd{};
  const struct {
    i32 year;
    bool leap;
  } cases[] = {{1899, false}, {1999, true}, {1895, true}};  // Februaries of 1900, 2000, 1896
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    sspcmn.iyr1 = c.year;
    sspcmn.lentot = 36;
    sspcmn.ibase = 36 - 12 + 1;
    for (i32 t = 1; t <= 24; ++t) x(t, 1) = 100.0;
    for (i32 t = 13; t <= 36; ++t) x(t, 2) = 100.0;
    x(14, 2) = 110.0;  // February of the second year: 10 %
    sspcmn.cut(2, 1) = 3.0;
    kcnt(2, 2) = 12;
    mflag(x, 2, 0, 12, mpd, 2, false);
    EXPECT_EQ(kcnt(2, 2), c.leap ? 12 : 11);
    EXPECT_EQ(kcnt(2, 1), 1);  // flagged either way
    EXPECT_EQ(ssvec.nflper(2, 2), 1);
    // the February mean divides by the February count, 0 when left out
    EXPECT_DOUBLE_EQ(ssvec.avgper(2, 2), c.leap ? 10.0 : 0.0);
  }
}

// ---------------------------------------------------------------- whole runs

namespace fs = std::filesystem;
using runtest::lines;
using runtest::slurp;
using runtest::split;

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

// The main output from its first line to the first line of the analysis
// (the page heading before S 0 and everything after it aside), with the
// spec file's own name and its contents listing masked.
lines maintables(const lines& out) {
  lines l;
  for (const auto& s : out) {
    if (s == "  Sliding spans analysis ") break;
    l.push_back(s);
  }
  while (!l.empty() && (l.back().empty() || l.back().find("PAGE") != std::string::npos))
    l.pop_back();
  lines m;
  for (const auto& s : l) {
    if (s.find(".spc") != std::string::npos || s.find("slidingspans") != std::string::npos ||
        s.find("-Sliding spans analysis performed") != std::string::npos ||
        s.find("of all sliding spans") != std::string::npos ||
        s.find("program output file") != std::string::npos ||
        s.find("program error file") != std::string::npos ||
        s.find("diagnostics file") != std::string::npos)
      continue;
    m.push_back(runtest::nostamp(s));
  }
  return m;
}

const char* const base =
    "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan\n"
    "  span = (1949.jan, 1958.dec) }\n"
    "lnt{ mode = mult seasonalma = s3x5 }\n";

TEST(SsRuns, MainTablesEqualThoseOfARunWithoutTheAnalysis) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "plain.spc", base);
  runtest::write(t / "ss.spc", std::string(base) +
                                   "slidingspans{ save = (sfs chs ads) print = (sfspans) }\n");
  runtest::run(t.dir, {"plain", "-s"});
  runtest::run(t.dir, {"ss", "-s"});
  const lines po = split(slurp(t / "plain.out")), so = split(slurp(t / "ss.out"));
  const lines pm = maintables(po), sm = maintables(so);
  ASSERT_GT(pm.size(), 500u);
  EXPECT_EQ(pm.size(), sm.size());
  for (std::size_t k = 0; k < pm.size() && k < sm.size(); ++k)
    if (pm[k] != sm[k]) {
      ADD_FAILURE() << "line " << k << ": " << pm[k] << " | " << sm[k];
      break;
    }
  // the analysis' own lines
  EXPECT_TRUE(hasline(so, "  S 0.   Summary of options selected for this run"));
  EXPECT_TRUE(hasline(so, "  Number of spans :     3                "));
  EXPECT_TRUE(hasline(so, "  Length of spans :    96                "));
  EXPECT_TRUE(hasline(so, " WARNING: Due to the series length, fewer than four spans have been used"));
  EXPECT_TRUE(hasline(so, " S  7.a   Sliding spans analysis of Seasonal Factors for air."));
  // the diagnostics: the main run's keys as without the analysis
  const lines pd = split(slurp(t / "plain.udg")), sd = split(slurp(t / "ss.udg"));
  auto untimed = [](const lines& d) {
    lines k;
    for (const auto& s : d) {
      if (s.rfind("ss", 0) == 0 || s.rfind("s2.", 0) == 0 || s.rfind("s3.", 0) == 0 ||
          s.find("E-0") != std::string::npos || s.find("E+0") != std::string::npos ||
          s.rfind("date", 0) == 0 || s.rfind("time", 0) == 0 || s.rfind("historysa", 0) == 0)
        continue;
      k.push_back(s);
    }
    return k;
  };
  EXPECT_EQ(untimed(pd), untimed(sd));
  EXPECT_TRUE(hasline(sd, "sspans: yes"));
  EXPECT_TRUE(hasline(sd, "ssa:     3   96    1 1949"));
  EXPECT_TRUE(hasline(sd, "sstd: no"));
  // the main run's saved files are those of the run without the analysis
  EXPECT_EQ(split(slurp(t / "plain.err")).size(), split(slurp(t / "ss.err")).size());

  // The span file: heading, rule, yyyypp dates, -999 placeholders, and the
  // MPD of each row recomputed from the saved span values.
  const lines f = split(slurp(t / "ss.sfs"));
  ASSERT_EQ(f.size(), 2u + 120u);
  EXPECT_EQ(f[0], "date\tSpan1\tSpan2\tSpan3\tMax_%_DIFF");
  EXPECT_EQ(f[1], "------\t" + std::string(23, '-') + "\t" + std::string(23, '-') + "\t" +
                      std::string(23, '-') + "\t" + std::string(23, '-'));
  i32 flagged = 0, compared = 0;
  for (std::size_t r = 2; r < f.size(); ++r) {
    std::istringstream is(f[r]);
    long date = 0;
    double v[4];
    is >> date >> v[0] >> v[1] >> v[2] >> v[3];
    const i32 row = static_cast<i32>(r) - 1;
    EXPECT_EQ(date, (1949 + (row - 1) / 12) * 100 + (row - 1) % 12 + 1) << f[r];
    double lo = 1e300, hi = -1e300;
    i32 n = 0;
    for (i32 k = 0; k < 3; ++k)
      if (v[k] != -999.0) {
        lo = std::min(lo, v[k]);
        hi = std::max(hi, v[k]);
        ++n;
      }
    if (row <= 12 || row > 108) {
      EXPECT_EQ(v[3], -999.0) << f[r];
      EXPECT_EQ(n, row <= 12 || row > 108 ? (row <= 12 ? 1 : (row > 108 ? 1 : n)) : n);
      continue;
    }
    ASSERT_GE(n, 2) << f[r];
    EXPECT_NEAR(v[3], 100.0 * (hi - lo) / lo, 1e-9) << f[r];
    ++compared;
    if (v[3] >= 3.0) ++flagged;
  }
  EXPECT_EQ(compared, 96);
  // the S 2 key holds the same count of flagged seasonal factors
  std::ostringstream want;
  want << "s2.a.per: " << (flagged < 10 ? "  " : " ") << flagged << "   96";
  bool found = false;
  for (const auto& s : sd)
    if (s.rfind(want.str(), 0) == 0) found = true;
  EXPECT_TRUE(found) << want.str();
  // the M7 of each span from its F statistics
  std::string fs, fm, m7;
  for (const auto& s : sd) {
    if (s.rfind("ssfstab: ", 0) == 0) fs = s.substr(9);
    if (s.rfind("ssfmov: ", 0) == 0) fm = s.substr(8);
    if (s.rfind("ssm7: ", 0) == 0) m7 = s.substr(6);
  }
  std::istringstream a(fs), b(fm), c(m7);
  for (i32 k = 0; k < 3; ++k) {
    double x1 = 0, x2 = 0, x3 = 0;
    a >> x1;
    b >> x2;
    c >> x3;
    EXPECT_NEAR(x3, ssm7(x1, x2), 0.006) << k;
  }
}

// With a model re-estimated in every span the main run's tables, keys and
// error file stay those of the run without the analysis.
TEST(SsRuns, ModelRunsLeaveTheMainRunAsItWas) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  const std::string m =
      "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
      "transform{ function = log }\n"
      "regression{ variables = (td ao1951.may) }\n"
      "arima{ model = (0 1 1)(0 1 1) }\n"
      "forecast{ maxlead = 12 }\n"
      "lnt{ mode = mult }\n";
  runtest::write(t / "plain.spc", m);
  runtest::write(t / "ss.spc", m + "slidingspans{ fixmdl = no }\n");
  runtest::run(t.dir, {"plain", "-s"});
  runtest::run(t.dir, {"ss", "-s"});
  const lines pm = maintables(split(slurp(t / "plain.out")));
  const lines sm = maintables(split(slurp(t / "ss.out")));
  ASSERT_GT(pm.size(), 500u);
  EXPECT_EQ(pm, sm);
  lines pe = split(slurp(t / "plain.err")), se = split(slurp(t / "ss.err"));
  ASSERT_GE(pe.size(), 2u);
  ASSERT_GE(se.size(), 2u);
  pe.erase(pe.begin(), pe.begin() + 2);  // the heading names the spec file
  se.erase(se.begin(), se.begin() + 2);
  EXPECT_EQ(pe, se);
  auto keys = [](const lines& d) {
    lines k;
    for (const auto& s : d) {
      if (s.find("E-0") != std::string::npos || s.find("E+0") != std::string::npos ||
          s.rfind("ss", 0) == 0 || s.rfind("s2.", 0) == 0 || s.rfind("s3.", 0) == 0 ||
          s.rfind("historysa", 0) == 0 || s.rfind("date", 0) == 0 || s.rfind("time", 0) == 0)
        continue;
      k.push_back(s);
    }
    return k;
  };
  EXPECT_EQ(keys(split(slurp(t / "plain.udg"))), keys(split(slurp(t / "ss.udg"))));
}

TEST(SsRuns, NotEnoughDataLeavesTheRunGoingOn) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "s6.spc",
                 "series{ name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan\n"
                 "  span = (1949.jan, 1954.dec) }\n"
                 "lnt{ mode = mult seasonalma = s3x5 }\n"
                 "slidingspans{ length = 60 numspans = 4 }\n");
  const auto r = runtest::run(t.dir, {"s6", "-s"});
  const lines e = split(slurp(t / "s6.err"));
  EXPECT_TRUE(hasline(e, " NOTE: Not enough data to produce 4 sliding spans of length 60."));
  EXPECT_TRUE(hasline(r.out, " Execution complete for s6.spc")) << runtest::join(r.out);
  const lines o = split(slurp(t / "s6.out"));
  EXPECT_TRUE(hasline(o, " D 11  Final seasonally adjusted data"));
  EXPECT_FALSE(hasline(o, "  S 0.   Summary of options selected for this run"));
}

TEST(SsRuns, SummaryTypeWarnsAndGoesOn) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "sm.spc",
                 "series{ name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
                 "lnt{ mode = mult type = summary }\n"
                 "slidingspans{ }\n");
  const auto r = runtest::run(t.dir, {"sm"});
  const lines e = split(slurp(t / "sm.err"));
  EXPECT_TRUE(hasline(e, " WARNING: No seasonal adjustment has been done because type=summary"));
  EXPECT_TRUE(hasline(r.out, " Execution complete for sm.spc")) << runtest::join(r.out);
}

// The longest spans the spec admits (21 years) with three shifts, the
// first starting in December: every row of every span fits the frame.
TEST(SsRuns, LongestSpansFitTheFrame) {
  runtest::tmpdir t;
  std::ostringstream d;
  for (int k = 0; k < 300; ++k)
    d << 200.0 + 0.2 * k + 20.0 * std::sin(6.283185307179586 * k / 12.0) + (k * 37 % 11) * 0.3
      << "\n";
  runtest::write(t / "long.dat", d.str());
  runtest::write(t / "long.spc",
                 "series{ name = \"long\" file = \"long.dat\" start = 1970.dec }\n"
                 "lnt{ mode = mult seasonalma = s3x9 }\n"
                 "slidingspans{ length = 252 numspans = 4 save = (sfs) }\n");
  const auto r = runtest::run(t.dir, {"long", "-s"});
  EXPECT_TRUE(hasline(r.out, " Execution complete for long.spc")) << runtest::join(r.out);
  const lines dg = split(slurp(t / "long.udg"));
  EXPECT_TRUE(hasline(dg, "ssa:     4  252   12 1971"));
  const lines f = split(slurp(t / "long.sfs"));
  ASSERT_EQ(f.size(), 2u + 288u);
  EXPECT_EQ(f[2].substr(0, 7), "197112\t");
  EXPECT_EQ(f.back().substr(0, 7), "199511\t");
}

// Quarterly series: the quarter names, words and keys.
// With forcing the spans compare the forced adjusted series: their
// period-to-period changes are in the span file and S 2 counts them.
TEST(SsRuns, ForcedSeriesIsCompared) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "f.spc",
                 "series{ title=\"Air\" name=\"air\" file=\"AirPassengers.dat\" start=1949.jan }\n"
                 "lnt{ mode=mult seasonalma=s3x5 }\nforce{ type=denton }\n"
                 "slidingspans{ save=(chs) }\n");
  runtest::run(t.dir, {"f", "-s"});
  const lines f = split(slurp(t / "f.chs"));
  ASSERT_GT(f.size(), 30u);
  int present = 0;
  for (std::size_t r = 2; r < f.size(); ++r) {
    std::istringstream is(f[r]);
    long date = 0;
    double v = 0;
    is >> date >> v;
    if (v != -999.0) ++present;
  }
  EXPECT_GT(present, 50);
  const lines d = split(slurp(t / "f.udg"));
  EXPECT_FALSE(hasline(d, "s2.d.per:   0  107    0.000"));
}

TEST(SsRuns, QuarterlyTables) {
  runtest::tmpdir t;
  fs::copy_file(sample / "UKgas.dat", t / "UKgas.dat");
  runtest::write(t / "q.spc",
                 "series{ name = \"gas\" file = \"UKgas.dat\" start = 1960.1 period = 4 }\n"
                 "lnt{ mode = mult }\n"
                 "slidingspans{ length = 84 numspans = 4 }\n");
  runtest::run(t.dir, {"q", "-s"});
  const lines o = split(slurp(t / "q.out"));
  EXPECT_TRUE(hasline(o, "  Quarter of first observation in first span :     1"));
  EXPECT_TRUE(hasline(o, " S  2.  Percentage of quarters flagged as unstable."));
  bool first = false;
  for (const auto& s : o)
    if (s.rfind(" First  ", 0) == 0) first = true;
  EXPECT_TRUE(first);
  const lines dg = split(slurp(t / "q.udg"));
  bool key = false;
  for (const auto& s : dg)
    if (s.rfind("ssran.p01: 1st ", 0) == 0) key = true;
  EXPECT_TRUE(key);
  EXPECT_TRUE(hasline(dg, "ssa:     4   84    1 1963"));  // the spans end at the series end
}

// An LS on the first observation of the last span lies outside the stretch
// common to all spans: it is taken out of the spans' model and put back
// only where a span holds it; an AO on that date stays in every span.
TEST(SsRuns, OutliersOutsideTheCommonStretch) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "ot.spc",
                 "series{ name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
                 "transform{ function = log }\n"
                 "regression{ variables = (ls1953.jan ao1953.jan ao1949.mar) }\n"
                 "arima{ model = (0 1 1)(0 1 1) }\n"
                 "lnt{ mode = mult seasonalma = s3x5 }\n"
                 "slidingspans{ fixmdl = no }\n");
  const auto r = runtest::run(t.dir, {"ot", "-s"});
  EXPECT_TRUE(hasline(r.out, " Execution complete for ot.spc")) << runtest::join(r.out);
  const std::string e = slurp(t / "ot.err");
  // four spans of 8 years from 1950: the last starts at the LS
  EXPECT_NE(e.find("  Error/Warning Messages for sliding span # 4:\n\n"
                   " NOTE: Removing LS1953.jan from the regression because it occurs at the\n"
                   "       first data point of the span of the data."),
            std::string::npos)
      << e;
  // the AO before the first span is dropped without a note, the AO on the
  // LS date is kept
  EXPECT_EQ(e.find("AO1949.mar"), std::string::npos) << e;
  EXPECT_EQ(e.find("AO1953.jan"), std::string::npos) << e;
  EXPECT_EQ(e.find("sliding span # 1:"), std::string::npos) << e;
  const lines dg = split(slurp(t / "ot.udg"));
  EXPECT_TRUE(hasline(dg, "ssa:     4   96    1 1950"));
}

// Change-of-regime trading day that a span cannot identify: dated before
// the last span's start it is not defined in that span; dated after the
// first span's end it stands beside the trading day of the whole series.
TEST(SsRuns, ChangeOfRegimeRegressorsHeldFixed) {
  const struct {
    const char* date;
    const char* head;
  } cases[] = {
      {"1952.jan", " NOTE: The following change of regime regression variables are not"},
      {"1958.jun", " NOTE: The following change of regime regression variables could cause"},
      {"1955.jan", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    runtest::tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    runtest::write(t / "cr.spc",
                   std::string("series{ name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
                               "transform{ function = log }\n"
                               "regression{ variables = (tdnolpyear tdnolpyear/") +
                       c.date +
                       "/) }\n"
                       "arima{ model = (0 1 1)(0 1 1) }\n"
                       "lnt{ mode = mult seasonalma = s3x5 }\n"
                       "slidingspans{ fixmdl = no }\n");
    runtest::run(t.dir, {"cr", "-s"});
    const lines e = split(slurp(t / "cr.err")), o = split(slurp(t / "cr.out"));
    if (*c.head == '\0') {
      EXPECT_EQ(slurp(t / "cr.err").find("change of regime"), std::string::npos);
      continue;
    }
    for (const lines* l : {&e, &o}) {
      const auto at = std::find(l->begin(), l->end(), c.head);
      ASSERT_NE(at, l->end());
      ASSERT_GE(l->end() - at, 5);
      std::string d = c.date;
      d[5] = static_cast<char>(d[5] - 'a' + 'A');
      EXPECT_EQ(at[3], "    Trading Day (change for before " + d + ")");
      EXPECT_EQ(at[4], "     Change of regime regressor will be fixed.");
    }
  }
}

// fixreg=td with the other coefficients estimated (fixmdl=clear): the
// spans hold the trading-day coefficients at the main run's estimates, so
// the first span equals a run on it alone with those coefficients given
// fixed.
TEST(SsRuns, FixregHoldsTheGroupAtTheMainEstimates) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  auto spec = [](const std::string& span, const std::string& b, const std::string& rest) {
    return "series{ name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan" + span +
           " }\ntransform{ function = log }\nregression{ variables = (td)" + b +
           " }\narima{ model = (0 1 1)(0 1 1) }\n" + rest;
  };
  runtest::write(t / "ss.spc", spec("", "", "estimate{ save = (est) }\n"
                                            "lnt{ mode = mult seasonalma = s3x5 }\n"
                                            "slidingspans{ fixmdl = clear fixreg = td save = (sfs) }\n"));
  runtest::run(t.dir, {"ss", "-s"});
  // the six estimates of the main run, given fixed, one a line
  std::string b = " b = (\n";
  for (const auto& l : split(slurp(t / "ss.est")))
    if (l.rfind("Trading Day\t", 0) == 0) {
      std::istringstream is(l.substr(12));
      std::string day, v;
      is >> day >> v;
      b += v + "f\n";
    }
  b += ")";
  ASSERT_EQ(std::count(b.begin(), b.end(), 'f'), 6) << b;
  // four spans of eight years from 1950
  runtest::write(t / "s1.spc", spec(" span = (1950.jan, 1957.dec)", b,
                                    "lnt{ mode = mult seasonalma = s3x5 save = (d10) }\n"));
  runtest::run(t.dir, {"s1"});
  const lines d10 = split(slurp(t / "s1.d10")), sfs = split(slurp(t / "ss.sfs"));
  ASSERT_EQ(d10.size(), 2u + 96u);
  ASSERT_GE(sfs.size(), 2u + 96u);
  for (std::size_t k = 2; k < d10.size(); ++k) {
    std::istringstream a(d10[k]), s(sfs[k]);
    std::string da, ds;
    double va = 0, vs = 0;
    a >> da >> va;
    s >> ds >> vs;
    ASSERT_EQ(da, ds);
    EXPECT_NEAR(vs, 100.0 * va, 1e-9) << da;
  }
  EXPECT_TRUE(hasline(split(slurp(t / "ss.udg")), "sstd: no"));
}

}  // namespace
}  // namespace tvka
