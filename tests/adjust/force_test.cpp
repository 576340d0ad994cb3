// Forcing of yearly totals (both methods, monthly and quarterly, short and
// 60-year series) and the rounding that keeps the yearly totals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "adjust/force.h"
#include "records/adjust.h"
#include "records/registry.h"
#include "records/spec.h"
#include "util/errors.h"
#include "util/fio.h"
#include "util/records.h"

namespace tvka {
namespace {

// A positive seasonal series and a target that differs from it year by
// year (by a few percent) and period by period.
void mkser(srs840& sa, srs840& tgt, i32 n, i32 p) {
  for (i32 t = 1; t <= n; ++t) {
    const i32 j = (t - 1) % p, y = (t - 1) / p;
    sa(t) = 100.0 + 0.5 * t + 10.0 * std::sin(0.7 * j) + 3.0 * std::cos(1.3 * t);
    tgt(t) = sa(t) * (1.0 + 0.03 * std::sin(1.1 * y) + 0.01 * std::cos(2.3 * t));
  }
}

struct fcase {
  const char* name;
  i32 kfrc;   // 1 denton, 2 regress
  i32 p;
  i32 years;
  i32 start;  // first period of a forcing year
  double rho;
  double lambda;
  i32 mode;   // 0 ratio, 1 difference
};

class Forcing : public ::testing::Test {
 protected:
  void SetUp() override {
    rstall();
    mq11.icmpst = 0;
    optxin.kmode = mdmult;
  }
};

// Every complete forcing year of the forced series adds up to the
// target's total.
TEST_F(Forcing, ForcedYearsMeetTheTargetTotals) {
  const fcase cases[] = {
      {"denton monthly, 5 years", 1, 12, 5, 1, 0, 0, 0},
      {"denton quarterly, 7 years", 1, 4, 7, 1, 0, 0, 0},
      {"denton monthly, 60 years", 1, 12, 60, 1, 0, 0, 0},
      {"denton quarterly, 60 years", 1, 4, 60, 1, 0, 0, 0},
      {"denton monthly from April, 8 years", 1, 12, 8, 4, 0, 0, 0},
      {"regress identity", 2, 12, 6, 1, 0.0, 0.0, 1},
      {"regress rho 0.9, difference", 2, 12, 10, 1, 0.9, 0.0, 1},
      {"regress rho 0.9, ratio, lambda 1", 2, 12, 10, 1, 0.9, 1.0, 0},
      {"regress rho 0.729, quarterly", 2, 4, 12, 1, 0.729, 0.0, 1},
      {"regress first differences, ratio", 2, 12, 10, 1, 1.0, 0.0, 0},
      {"regress first differences, difference, quarterly", 2, 4, 9, 1, 1.0, 0.0, 1},
      {"regress monthly, 60 years", 2, 12, 60, 1, 0.9, 0.0, 1},
      {"regress first differences, 60 years", 2, 12, 60, 1, 1.0, 0.5, 0},
      {"regress from October", 2, 12, 8, 10, 0.9, 0.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    srs840 sa{}, tgt{}, frc{};
    const i32 n = c.years * c.p;
    mkser(sa, tgt, n, c.p);
    frccmn.kfrc = c.kfrc;
    frccmn.ifrcst = c.start;
    frccmn.frho = c.rho;
    frccmn.flamda = c.lambda;
    frccmn.kfrmod = c.mode;
    i32 ff = 1, fl = n;
    if (c.kfrc == 1) {
      qmap(tgt, sa, frc, 1, n, c.p, ff, fl, c.start);
    } else {
      qmap2(tgt, sa, frc, 1, n, c.p, 0);
      while ((ff - 1) % c.p + 1 != c.start) ++ff;
      while (fl % c.p != (c.start - 1) % c.p) --fl;
    }
    if (c.start == 1) {
      EXPECT_EQ(ff, 1);
      EXPECT_EQ(fl, n);
    } else {
      EXPECT_EQ(ff, c.start);
      EXPECT_EQ(fl, n - c.p + c.start - 1);
    }
    i32 ny = 0;
    for (i32 b = ff; b + c.p - 1 <= fl; b += c.p) {
      double st = 0.0, sf = 0.0, ss = 0.0;
      for (i32 t = b; t < b + c.p; ++t) {
        st += tgt(t);
        sf += frc(t);
        ss += sa(t);
      }
      EXPECT_NEAR(sf, st, 1e-9 * st) << "year from " << b;
      EXPECT_GT(std::fabs(st - ss), 1e-3);  // the year needed forcing
      ++ny;
    }
    EXPECT_EQ(ny, c.start == 1 ? c.years : c.years - 1);
  }
}

// Equal discrepancies every year need no change from period to period:
// the denton weights of each row add up to 1/p, and the first-difference
// form of the regression spreads them evenly.
TEST_F(Forcing, EqualDiscrepanciesAreSpreadEvenly) {
  for (i32 p : {4, 12}) {
    SCOPED_TRACE(p);
    srs840 sa{}, tgt{}, frc{};
    const i32 n = 9 * p;
    mkser(sa, tgt, n, p);
    for (i32 t = 1; t <= n; ++t) tgt(t) = sa(t) + 0.25;
    i32 ff = 0, fl = 0;
    qmap(tgt, sa, frc, 1, n, p, ff, fl, 1);
    for (i32 t = 1; t <= n; ++t) EXPECT_NEAR(frc(t) - sa(t), 0.25, 1e-12) << t;
    frccmn.frho = 1.0;
    frccmn.flamda = 0.0;
    frccmn.kfrmod = 1;
    frccmn.ifrcst = 1;
    qmap2(tgt, sa, frc, 1, n, p, 0);
    for (i32 t = 1; t <= n; ++t) EXPECT_NEAR(frc(t) - sa(t), 0.25, 1e-9) << t;
  }
}

// Fewer than five forcing years (five calendar years forced from April)
// stop the run with an error rather than reading past the discrepancies.
TEST_F(Forcing, DentonNeedsFiveForcingYears) {
  srs840 sa{}, tgt{}, frc{};
  mkser(sa, tgt, 60, 12);
  i32 ff = 0, fl = 0;
  fcnerr = false;
  EXPECT_THROW(qmap(tgt, sa, frc, 1, 60, 12, ff, fl, 4), run_abort);
  fcnerr = false;
}

// The solver refuses a system beyond its bound instead of leaving it
// unsolved, and solves one at the bound.
TEST_F(Forcing, SolverBound) {
  farr<double, 1, 72 * 72> a{};
  farr<double, 1, 72> b{};
  for (i32 i = 1; i <= 71; ++i) {
    a(i + (i - 1) * 71) = 2.0;
    if (i > 1) a(i + (i - 2) * 71) = 1.0;
    b(i) = 2.0 + (i > 1 ? 1.0 : 0.0);
  }
  bool ok = false;
  simul(71, a.view(), b.view(), ok, 71);
  EXPECT_TRUE(ok);
  for (i32 i = 1; i <= 71; ++i) EXPECT_NEAR(b(i), 1.0, 1e-12);
  fcnerr = false;
  EXPECT_THROW(simul(72, a.view(), b.view(), ok, 72), run_abort);
  fcnerr = false;
}

// Rounding keeps the yearly (and partial-year) totals, correcting the
// values whose rounding went furthest the wrong way.
TEST_F(Forcing, RoundingKeepsTheTotals) {
  struct rcase {
    const char* name;
    i32 ndec;
    i32 first, last;
  } cases[] = {{"whole numbers, whole years", 0, 1, 48},
               {"two decimals, partial years at both ends", 2, 4, 41},
               {"large values", 1, 1, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    optxin.nper = 12;
    optxin.ndec = c.ndec;
    srs840 sa{}, rnd{};
    for (i32 t = 1; t <= 48; ++t) {
      sa(t) = 100.0 + 0.37 * t + 0.45 * std::sin(2.0 * t);
      if (c.ndec == 1) sa(t) *= 1.0e5;
    }
    bool ok = false;
    rndsa(sa, rnd, c.first, c.last, ok);
    EXPECT_TRUE(ok);
    const double sc = std::pow(10.0, c.ndec);
    for (i32 b = c.first; b <= c.last;) {
      i32 e = b;
      while (e < c.last && e % 12 != 0) ++e;
      double sx = 0.0, sr = 0.0;
      for (i32 t = b; t <= e; ++t) {
        sx += sa(t) * sc;
        sr += rnd(t) * sc;
        EXPECT_NEAR(rnd(t) * sc, std::round(rnd(t) * sc), 1e-6);  // on the grid
        EXPECT_LT(std::fabs(rnd(t) - sa(t)), 1.0 / sc);           // within one unit
      }
      EXPECT_NEAR(sr, std::floor(sx + 0.5), 1e-6) << "year from " << b;
      b = e + 1;
    }
  }
}

// A year whose rounded values already add up is only rounded; a high part
// does not change the rounding (1234.5 to 1235, 1234.4 to 1234).
TEST_F(Forcing, RoundingByHand) {
  optxin.nper = 4;
  optxin.ndec = 0;
  srs840 sa{}, rnd{};
  const double v[8] = {1234.5, 1234.4, 10.2, 20.2, 0.4, 0.4, 0.4, 0.4};
  for (i32 t = 1; t <= 8; ++t) sa(t) = v[t - 1];
  bool ok = false;
  rndsa(sa, rnd, 1, 8, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(rnd(1), 1235.0);
  EXPECT_EQ(rnd(2), 1234.0);
  EXPECT_EQ(rnd(3), 10.0);
  EXPECT_EQ(rnd(4), 20.0);
  // 1.6 rounds to 2: two of the four 0.4 values (all rounded down by as
  // much) go up
  EXPECT_EQ(rnd(5) + rnd(6) + rnd(7) + rnd(8), 2.0);
  // a total that the rounding overshoots: 0.6 four times is 2.4, to 2
  for (i32 t = 5; t <= 8; ++t) sa(t) = 0.6;
  rndsa(sa, rnd, 1, 8, ok);
  EXPECT_EQ(rnd(5) + rnd(6) + rnd(7) + rnd(8), 2.0);
}

// A series holding a value that is not a finite number (or one that is no
// longer finite once scaled to the decimals) is not rounded: the note says
// so, the flag is cleared and the rounded series is left as it was, so that
// no such value is ever made a whole number.
TEST_F(Forcing, RoundingRefusesValuesThatAreNotFinite) {
  const struct {
    const char* name;
    double v;
    i32 ndec;
  } cases[] = {{"NaN", std::nan(""), 0},
               {"infinity", HUGE_VAL, 0},
               {"minus infinity", -HUGE_VAL, 2},
               {"too large for the decimals", 1.0e308, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* scr = std::tmpfile();
    uattach(6, scr);
    cstdio.unscr = 6;
    cstdlg.lquiet = false;
    units.unerr = 0;
    optxin.nper = 12;
    optxin.ndec = c.ndec;
    srs840 sa{}, rnd{};
    for (i32 t = 1; t <= 36; ++t) {
      sa(t) = 100.0 + t;
      rnd(t) = -5.0;
    }
    sa(17) = c.v;
    bool ok = true;
    rndsa(sa, rnd, 1, 36, ok);
    EXPECT_FALSE(ok);
    for (i32 t = 1; t <= 36; ++t) EXPECT_EQ(rnd(t), -5.0) << t;
    std::fflush(scr);
    std::rewind(scr);
    std::string out;
    for (int ch; (ch = std::fgetc(scr)) != EOF;) out.push_back(static_cast<char>(ch));
    uattach(6, nullptr);
    std::fclose(scr);
    EXPECT_EQ(out,
              "  \n"
              " NOTE: The seasonally adjusted series holds values that are not finite\n"
              "       numbers; the series is not rounded.\n");
  }
}

}  // namespace
}  // namespace tvka
