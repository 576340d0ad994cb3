// The quality statistics M1 to M11, Q and Q2 from a small set of F 2
// values worked by hand, the verdicts of table F 3 at their edges, and the
// change statistics and durations of run of F 2 against their definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "adjust/qstats.h"
#include "filters/stests.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/run.h"
#include "records/spec.h"
#include "tests/util/tmpbase.h"
#include "util/fio.h"
#include "util/records.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

class Qstats : public ::testing::Test {
 protected:
  srs840 sf{};
  std::string out;

  void SetUp() override {
    rstall();
    optxin.nper = 12;
    optxin.kmode = mdadd;
    optxin.kadtyp = atsa;
    spnset(foscmn.pos1ob, 1);
    spnset(foscmn.posfob, 1);
    spnset(foscmn.poslob, 72);  // six years
    goodob.lgood.fill(true);
    tstint();
    work2.l3x5 = true;
    work2.lstbl = false;
    // F 2.B at span 3: the irregular's share 0.05, the prior factors' 0.5.
    inpt2.f2tbl(12 * 8 + 3) = 0.05;
    work2.f2wrk2(3) = 0.5;
    // F 2.F: I 5 percent, P 0.
    inpt2.f2scl(1) = 5.0;
    inpt2.f2scl(4) = 0.0;
    inpt2.f2scl(8) = 1.5;  // duration of run of I
    optxdp.rtic = 1.2;
    optxdp.gmsr = 4.0;
    optxin.mcd = 2;
    inpt2.icspan(1) = 1.5;
    inpt2.icspan(2) = 0.5;
    tests.t1 = 0.5;
    tests.t2 = 0.3;
    // Seasonal differences +-3 by period, drifting by 0.2 a year.
    for (i32 t = 1; t <= 72; ++t) {
      const i32 j = (t - 1) % 12, k = (t - 1) / 12;
      sf(t) = (j % 2 == 0 ? 3.0 : -3.0) + 0.2 * k;
    }
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    out = ::tvka::testing::tmpbase() + "qstats_" + name + "_out.txt";
    ASSERT_TRUE(uopen(41, out.c_str(), -1, 'w'));
    mq3.cper.set("month");
  }
  void TearDown() override {
    uclose(41);
    std::remove(out.c_str());
  }
  std::string outtext() {
    uflush();
    std::ifstream f(out);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
};

// By hand:
//   M1 = 0.05 / (1 - 0.5) / 0.1 = 1.0 (fails: 1.0 counts)
//   M2 = 5 / 100 / 0.1 = 0.5
//   M3 = (1.2 - 1) / 2 = 0.1
//   M4 = |3 * 71 / 1.5 + 1 - 144| / (2.577 sqrt(1.6 * 72 - 2.9)) = 1 / (2.577 sqrt(112.3))
//   M5: E = 2 + (0.5 - 1) / (1.5 - 0.5) = 1.5, M5 = (1.5 - 0.5) / 5 = 0.2
//   M6 = |4 - 4| / 2.5 = 0
//   M7 = sqrt((0.5 + 0.3) / 2)
//   M8 .. M11: the factors' root mean square is sqrt(9 + 0.04 * 55 / 6); every
//   year-to-year step of the normalised factors is 0.2 / sigma, so all four
//   are 2 / sigma.
TEST_F(Qstats, FullSetAgainstHandValues) {
  i32 nfail = -1;
  f3cal(sf, nfail);
  const double sig = std::sqrt(9.0 + 0.04 * 55.0 / 6.0);
  const double m4 = 1.0 / (2.577 * std::sqrt(112.3));
  const double m7 = std::sqrt(0.4), m8 = 2.0 / sig;
  const double want[11] = {1.0, 0.5, 0.1, m4, 0.2, 0.0, m7, m8, m8, m8, m8};
  EXPECT_EQ(work2.nmstat, 11);
  EXPECT_EQ(work2.nyrs, 6);
  for (i32 i = 1; i <= 11; ++i) EXPECT_NEAR(work2.mstat(i), want[i - 1], 1e-12) << "M" << i;
  EXPECT_EQ(nfail, 1);
  EXPECT_EQ(work2.nfail, 1);
  const double q =
      (10 * 1.0 + 11 * 0.5 + 10 * 0.1 + 8 * m4 + 11 * 0.2 + 10 * 0.0 + 18 * m7 + 22 * m8) / 100;
  EXPECT_NEAR(work2.q, q, 1e-12);
  EXPECT_NEAR(work2.qm2, (q * 100 - 11 * 0.5) / 89, 1e-12);
}

// The reduced set (under six years, a stable filter, or the trend type):
// M7 stands in for M8 and M9, M1 for M10, M2 for M11; Q2 takes out 15.
TEST_F(Qstats, ReducedSetStandsInForM8ToM11) {
  struct cse {
    const char* name;
    i32 lob;
    bool stbl;
    i32 type;
  } cases[] = {{"five years", 60, false, atsa},
               {"stable filter", 72, true, atsa},
               {"trend type", 72, false, attrnd}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    spnset(foscmn.poslob, c.lob);
    work2.lstbl = c.stbl;
    optxin.kadtyp = c.type;
    for (i32 i = 8; i <= 11; ++i) work2.mstat(i) = 7.0;  // left from a run before
    i32 nfail = 0;
    f3cal(sf, nfail);
    EXPECT_EQ(work2.nmstat, 7);
    const i32 n = c.lob;
    const double m4 = std::fabs(3.0 * (n - 1) / 1.5 + 1 - 2.0 * n) / (2.577 * std::sqrt(1.6 * n - 2.9));
    const double m7 = std::sqrt(0.4);
    // M6 enters Q only with the 3x5 filter outside the trend type
    const double w6 = c.type == attrnd ? 0.0 : 10.0;
    const double sw = 14 + 15 + 10 + 8 + 11 + w6 + 32;
    const double q = (14 * 1.0 + 15 * 0.5 + 10 * 0.1 + 8 * m4 + 11 * 0.2 + 32 * m7) / sw;
    EXPECT_NEAR(work2.q, q, 1e-12);
    EXPECT_NEAR(work2.qm2, (q * sw - 15 * 0.5) / (sw - 15), 1e-12);
    EXPECT_EQ(nfail, 1);
  }
}

// Without the 3x5 filter M6 is computed (and may fail) but Q weighs 90.
TEST_F(Qstats, M6OutsideQWithoutThe3x5Filter) {
  work2.l3x5 = false;
  optxdp.gmsr = 7.0;  // M6 = 1.2: fails
  i32 nfail = 0;
  f3cal(sf, nfail);
  EXPECT_NEAR(work2.mstat(6), 1.2, 1e-12);
  EXPECT_EQ(nfail, 2);
  const double sig = std::sqrt(9.0 + 0.04 * 55.0 / 6.0);
  const double m4 = 1.0 / (2.577 * std::sqrt(112.3)), m7 = std::sqrt(0.4), m8 = 2.0 / sig;
  const double q = (10 * 1.0 + 11 * 0.5 + 10 * 0.1 + 8 * m4 + 11 * 0.2 + 18 * m7 + 22 * m8) / 90;
  EXPECT_NEAR(work2.q, q, 1e-12);
}

// The edges of M5 and the divisions that have no value: a statistic that
// cannot be computed is not available (-999), is not counted as failed and
// takes no part in Q.
TEST_F(Qstats, PolesAndMissingValuesAreNotAvailable) {
  struct cse {
    const char* name;
    void (*set)();
    i32 m;
    double want;  // -999: not available
  } cases[] = {
      {"M1: prior factors take the whole change", [] { work2.f2wrk2(3) = 1.0; }, 1, -999},
      {"M1: missing F 2.B value", [] { inpt2.f2tbl(12 * 8 + 3) = -999; }, 1, -999},
      {"M2: prior factors take the whole variance", [] { inpt2.f2scl(4) = 100.0; }, 2, -999},
      {"M2: missing F 2.F value", [] { inpt2.f2scl(1) = -999; }, 2, -999},
      {"M4: no duration of run", [] { inpt2.f2scl(8) = -999; }, 4, -999},
      {"M5: c = 1, r(1) = r(2)",
       [] {
         optxin.mcd = 1;
         inpt2.icspan(1) = inpt2.icspan(2) = 0.7;
       },
       5, 0.1},
      {"M5: c = 1 bounded below",
       [] {
         optxin.mcd = 1;
         inpt2.icspan(1) = 0.2;
         inpt2.icspan(2) = 0.1;
       },
       5, 0.0},
      {"M5: still above 1 at the longest span",
       [] {
         optxin.mcd = 12;
         for (i32 k = 1; k <= 12; ++k) inpt2.icspan(k) = 1.5 + 0.1 * k;
       },
       5, 3.0},
      {"M5: missing ratio", [] { inpt2.icspan(2) = -999; }, 5, -999},
      {"M8: constant seasonal factors", [] {}, 8, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.set();
    if (c.m == 8) sf.fill(0.0);
    i32 nfail = 0;
    f3cal(sf, nfail);
    EXPECT_NEAR(work2.mstat(c.m), c.want, 1e-12);
    EXPECT_FALSE(std::isnan(work2.q));
    EXPECT_GE(work2.q, 0.0);
    EXPECT_LE(work2.q, 3.0);
    if (c.want == -999 && c.m == 1) {
      EXPECT_EQ(nfail, 0);  // M1 was the one that failed
    }
  }
}

// The verdicts at their edges: 0.8 is conditionally accepted, 1.2
// rejected; the failure count and Q2's verdict.
TEST_F(Qstats, VerdictsAtTheirEdges) {
  struct cse {
    double q;
    const char* line;
  } cases[] = {{0.79, "          *** ACCEPTED *** at the level  0.79"},
               {0.80, "          *** CONDITIONALLY ACCEPTED *** at the level 0.80"},
               {1.00, "          *** CONDITIONALLY REJECTED *** at the level 1.00"},
               {1.19, "          *** CONDITIONALLY REJECTED *** at the level 1.19"},
               {1.20, "          *** REJECTED *** at the level 1.20"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.q);
    uclose(41);
    ASSERT_TRUE(uopen(41, out.c_str(), -1, 'w'));
    work2.nmstat = 7;
    for (i32 i = 1; i <= 7; ++i) work2.mstat(i) = 0.5;
    work2.mstat(3) = 1.0;
    work2.q = c.q;
    work2.qm2 = c.q;
    work2.nfail = 3;
    f3gen(41, 12, atsa, false, false);
    const std::string t = outtext();
    EXPECT_NE(t.find(std::string("\n") + c.line + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\n          *** Check the  3 above measures which failed.\n"),
              std::string::npos);
    EXPECT_NE(t.find("       (from Table F 2.E).                                         M5  = 0.500"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("M8  ="), std::string::npos);
  }
  const std::string t = outtext();
  EXPECT_NE(t.find("          *** Q (without M2) = 1.20  REJECTED.\n"), std::string::npos);
}

TEST_F(Qstats, Q2VerdictAndNotAvailableValues) {
  work2.nmstat = 11;
  for (i32 i = 1; i <= 11; ++i) work2.mstat(i) = 0.2;
  work2.mstat(1) = -999;
  work2.q = 0.2;
  work2.qm2 = 0.85;
  work2.nfail = 0;
  f3gen(41, 12, atsa, false, false);
  const std::string t = outtext();
  EXPECT_NE(t.find("M1  = *****"), std::string::npos) << t;
  EXPECT_NE(t.find("*** Q (without M2) = 0.85  CONDITIONALLY ACCEPTED."), std::string::npos);
  EXPECT_EQ(t.find("Check the"), std::string::npos);
  EXPECT_NE(t.find("   10. Same as 8, calculated for recent years only."), std::string::npos);
}

// The change statistics of one series against their definitions: the span
// 2 changes of 1, 2, 4, 8 (in percent: 300, 300) and of an additive series.
TEST_F(Qstats, SumryByDefinition) {
  srs840 x{};
  x(1) = 1;
  x(2) = 2;
  x(3) = 4;
  x(4) = 8;
  optxin.kmode = mdmult;
  optxin.nper = 4;
  farr<double, 1, 12> aa{}, mn{}, ms{}, sd{};
  sumry(x, aa.view(), mn.view(), ms.view(), sd.view(), 0, 1, 4);
  EXPECT_DOUBLE_EQ(aa(1), 100.0);
  EXPECT_DOUBLE_EQ(aa(2), 300.0);
  EXPECT_DOUBLE_EQ(ms(2), 90000.0);
  EXPECT_DOUBLE_EQ(aa(3), 700.0);
  EXPECT_DOUBLE_EQ(sd(1), 0.0);
  EXPECT_DOUBLE_EQ(aa(4), -999.0);  // no pair of span 4 in four values
  EXPECT_DOUBLE_EQ(ms(4), -999.0);
  optxin.kmode = mdadd;
  x(4) = 3;  // changes 1, 2, -1
  sumry(x, aa.view(), mn.view(), ms.view(), sd.view(), 1, 1, 4);
  EXPECT_DOUBLE_EQ(aa(1), 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(mn(1), 2.0 / 3.0);
  const double m = 2.0 / 3.0;
  EXPECT_DOUBLE_EQ(sd(1), std::sqrt(((1 - m) * (1 - m) + (2 - m) * (2 - m) + (1 + m) * (1 + m)) / 3));
}

// A change from a position that is not a good observation is left out of
// every statistic of its span, the standard deviation included.
TEST_F(Qstats, SumrySkipsChangesFromBadPositions) {
  srs840 x{};
  const double v[] = {10, 12, 9, 15, 11, 14, 8};
  for (int t = 1; t <= 7; ++t) x(t) = v[t - 1];
  goodob.lgood(3) = false;
  goodob.lgood(5) = false;
  optxin.kmode = mdadd;
  optxin.nper = 4;
  farr<double, 1, 12> aa{}, mn{}, ms{}, sd{};
  sumry(x, aa.view(), mn.view(), ms.view(), sd.view(), 0, 1, 7);
  for (int k = 1; k <= 4; ++k) {
    std::vector<double> c;
    for (int t = 1; t + k <= 7; ++t)
      if (t != 3 && t != 5) c.push_back(v[t + k - 1] - v[t - 1]);
    double sa = 0.0, sm = 0.0;
    for (double d : c) {
      sa += std::fabs(d);
      sm += d;
    }
    const double n = static_cast<double>(c.size());
    double ss = 0.0;
    for (double d : c) ss += (d - sm / n) * (d - sm / n);
    EXPECT_DOUBLE_EQ(aa(k), sa / n) << k;
    EXPECT_DOUBLE_EQ(mn(k), sm / n) << k;
    EXPECT_DOUBLE_EQ(ms(k), (sa / n) * (sa / n)) << k;
    EXPECT_DOUBLE_EQ(sd(k), std::sqrt(ss / n)) << k;
  }
}

// Twelve spans of a multiplicative monthly series with bad positions: every
// statistic has the bits of the span taken alone, the changes divided anew
// for the squared deviations (the kept changes must line up with them).
TEST_F(Qstats, SumryAllSpansHaveTheBitsOfOneSpanAlone) {
  srs840 x{};
  const int n = 150;
  for (int t = 1; t <= n; ++t) x(t) = 100.0 + 7.0 * std::sin(0.7 * t) + 0.3 * t;
  for (int t : {1, 13, 14, 77, 140, 149}) goodob.lgood(t) = false;
  optxin.kmode = mdmult;
  optxin.nper = 12;
  for (int kind : {0, 1}) {
    farr<double, 1, 12> aa{}, mn{}, ms{}, sd{};
    sumry(x, aa.view(), mn.view(), ms.view(), sd.view(), kind, 3, n);
    for (int k = 1; k <= 12; ++k) {
      auto chg = [&](int t) { return 100.0 * (x(t + k) - x(t)) / x(t); };
      double sa = 0.0, sm = 0.0, ss = 0.0;
      int m = 0;
      for (int t = 3; t + k <= n; ++t)
        if (goodob.lgood(t)) {
          sa += std::fabs(chg(t));
          sm += chg(t);
          ++m;
        }
      const double mean = sm / m;
      for (int t = 3; t + k <= n; ++t)
        if (goodob.lgood(t)) ss += (chg(t) - mean) * (chg(t) - mean);
      EXPECT_EQ(aa(k), sa / m) << kind << " " << k;
      EXPECT_EQ(mn(k), mean) << kind << " " << k;
      EXPECT_EQ(sd(k), std::sqrt(ss / m)) << kind << " " << k;
    }
  }
}

}  // namespace
}  // namespace tvka
