// Models from orders, their designations and titles, and their refusals.
#include <gtest/gtest.h>

#include <string>

#include "records/regarima.h"
#include "regarima/oprs.h"
#include "regarima/roots.h"
#include "tests/regarima/mdlfix.h"
#include "tests/regarima/oprdesc.h"
#include "tests/regarima/runfix.h"

namespace tvka {
namespace {

using namespace mdltest;

// Fixture that gives each test a clean model. The model lives in global records, so without the
// reset one test's factors and flags would carry over into the next.
class Mdlset : public RunFiles {
 protected:
  void SetUp() override {
    RunFiles::SetUp();
    resetmdl();
  }
  // Returns the verdict of mdlset. The flag starts false, so a call that never sets it counts as a
  // refusal. The seasonal period is not an argument here; it comes from cmdl.sp, which the
  // expected texts show as 12.
  bool set(int p, int d, int q, int bp = 0, int bd = 0, int bq = 0) {
    bool ok = false;
    mdlset(p, d, q, bp, bd, bq, ok);
    return ok;
  }
};

TEST_F(Mdlset, AirlineModel) {
  ASSERT_TRUE(set(0, 1, 1, 0, 1, 1));
  // Differences enter with their coefficient fixed at 1, hence "1F", while the MA coefficients
  // stay not set ("?") until something estimates or assigns them.
  EXPECT_EQ(oprdesc(),
            "Nonseasonal Difference{1:1F} Seasonal Difference{12:1F} Nonseasonal MA{1:?} "
            "Seasonal MA{12:?}");
  // Orders add up over the factors of a type, the seasonal one counted in lags: 1 + 1 * 12 = 13
  // for the differences and likewise for the MA part.
  EXPECT_EQ(cmdl.dford, 13);
  EXPECT_EQ(cmdl.maord, 13);
  EXPECT_EQ(cmdl.arord, 0);
  EXPECT_EQ(cmdl.nlost, 13);
  EXPECT_EQ(cmdl.mnlen, 13);
  EXPECT_TRUE(cmdl.lexma);
  EXPECT_FALSE(cmdl.lexar);
  EXPECT_TRUE(cmdl.lsdiff);
  EXPECT_EQ(cmdl.nmodel, 1);
  EXPECT_EQ(std::string(cmdl.mdldsn.data(), cmdl.dsnlen), "(0 1 1)(0 1 1)");
  EXPECT_EQ(screen(), "");
}

TEST_F(Mdlset, OrdersAndCounts) {
  ASSERT_TRUE(set(0, 2, 0));
  // (1 - B)^2 = 1 - 2B + B^2, and the coefficients are stored with the sign of the form 1 - sum,
  // which gives 2 at lag 1 and -1 at lag 2.
  EXPECT_EQ(oprdesc(), "Nonseasonal Difference{1:2F 2:-1F}");
  EXPECT_EQ(std::string(cmdl.mdldsn.data(), cmdl.dsnlen), "(0 2 0)");
  EXPECT_EQ(cmdl.nlost, 2);
  EXPECT_EQ(cmdl.mnlen, 0);
  resetmdl();
  ASSERT_TRUE(set(2, 0, 0, 2, 0, 0));
  // 2 + 2 * 12 = 26; the full difference below is 1 + 2 * 12 = 25.
  EXPECT_EQ(cmdl.arord, 26);
  resetmdl();
  ASSERT_TRUE(set(0, 1, 0, 0, 2, 0));
  EXPECT_EQ(cmdl.dford, 25);
  // exact=none: the AR order is lost too, no minimum length
  resetmdl();
  // Both switches are set after resetmdl, which would put them back to their defaults, and before
  // mdlset, which derives lexar and lexma from them.
  cmdl.lexars = false;
  cmdl.lexmas = false;
  ASSERT_TRUE(set(2, 1, 1));
  // AR order 2 plus difference order 1.
  EXPECT_EQ(cmdl.nlost, 3);
  EXPECT_EQ(cmdl.mnlen, 0);
  EXPECT_FALSE(cmdl.lexar);
  EXPECT_FALSE(cmdl.lexma);
}

TEST_F(Mdlset, Refusals) {
  // The cases separate limits on one factor from limits on the product. 12 + 3 * 12 = 48 is too
  // large for the AR or MA operator, and 100 + 4 * 12 = 148 for the full difference, though
  // neither difference factor is refused by itself. 145 differences draw two messages.
  struct rcase {
    int p, d, q, bp, bd, bq;
    const char* msg;
  } cases[] = {
      {37, 0, 0, 0, 0, 0, "  \n ERROR: Maximum number of AR lags, 36, exceeded.\n"},
      {12, 0, 0, 3, 0, 0, "  \n ERROR: Order of the AR operator is too large.\n"},
      {0, 0, 12, 0, 0, 3, "  \n ERROR: Order of the MA operator is too large.\n"},
      {0, 145, 0, 0, 0, 0,
       "  \n ERROR: Maximum number of DIFF lags, 144, exceeded.\n"
       "  \n ERROR: Order of the differencing operator is too large.\n"},
      {0, 100, 0, 0, 4, 0, "  \n ERROR: Order of the full differencing operator is too large.\n"},
  };
  for (const rcase& c : cases) {
    // The framework builds the fixture once per test, not once per case. Running both steps by
    // hand starts the captured output afresh, which the exact comparisons of screen() and err()
    // depend on.
    TearDown();
    SetUp();
    EXPECT_FALSE(set(c.p, c.d, c.q, c.bp, c.bd, c.bq)) << c.msg;
    EXPECT_EQ(screen(), c.msg);
    EXPECT_EQ(err(), c.msg);
    EXPECT_EQ(cmdl.nmodel, 0);
  }
}

TEST_F(Mdlset, CoefficientLimitAndSeasonalRegressors) {
  // 133 coefficients in all are accepted, 134 refused
  ASSERT_TRUE(set(36, 61, 36));
  // oprptr(nopr) points one past the last coefficient, so subtracting 1 gives the total: 36 + 61 +
  // 36 = 133.
  EXPECT_EQ(cmdl.oprptr(cmdl.nopr) - 1, 133);
  resetmdl();
  EXPECT_FALSE(set(36, 62, 36));
  EXPECT_NE(screen().find(" ERROR: Maximum number of ARIMA coefficients, 133, exceeded.  Reduce "
                          "the model order.\n"),
            std::string::npos);
  // a seasonal difference beside seasonal regressors: refused, but inserted
  TearDown();
  SetUp();
  // Has to follow SetUp, whose model reset would clear it.
  cmdl.lsreg = true;
  EXPECT_FALSE(set(0, 1, 1, 0, 1, 1));
  EXPECT_EQ(screen(),
            "  \n ERROR: Cannot have a seasonal difference with seasonal regression effects.\n");
  EXPECT_EQ(oprdesc().find("Seasonal Difference{12:1F}") != std::string::npos, true);
}

TEST_F(Mdlset, DesignationTitleLine) {
  ftext<pmdsn> d;
  i32 n = 0;
  mkmdsn(2, 1, 0, 0, 0, 0, d, n);
  EXPECT_EQ(std::string(d.data(), n), "(2 1 0)");
  mkmdsn(0, 1, 1, 0, 1, 1, d, n);
  EXPECT_EQ(std::string(d.data(), n), "(0 1 1)(0 1 1)");
  // No factor has been inserted yet, so this call prints (0 0 0). With true the designation
  // follows the heading on the same line, with false it stands on a line of its own.
  dsarma(true);
  ASSERT_TRUE(set(0, 1, 1));
  dsarma(false);
  dsarma(true);
  EXPECT_EQ(out(), " ARIMA Model:  (0 0 0)\n\n ARIMA Model\n  (0 1 1)\n ARIMA Model:  (0 1 1)\n");
}

// chkrt2 prints the factors with roots inside the unit circle, with the
// iteration-errors switch on.
TEST_F(Mdlset, RootTablesOfFactorsInsideTheCircle) {
  ASSERT_TRUE(set(1, 0, 1));
  // The AR factor 1 - 0.5B has its root at 2, outside the circle; the MA factor 1 - 2B has it at
  // 0.5, inside. Only the second may appear in the table.
  setfac(1, {0.5});
  setfac(2, {2.0});
  chkrt2(true, false);
  EXPECT_EQ(out(), "");
  cmdl.lprtpm = true;
  chkrt2(true, false);
  EXPECT_EQ(screen(), "  \n Nonseasonal MA roots inside the unit circle.  Will attempt to invert them.\n");
  EXPECT_EQ(out(),
            " Nonseasonal MA Roots\n"
            "  Root                  Real  Imaginary    Modulus  Frequency\n"
            "  " + std::string(59, '-') + "\n"
            "   Root  1            0.5000     0.0000     0.5000     0.0000\n");
}

}  // namespace
}  // namespace tvka
