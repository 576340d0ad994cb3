// The model summaries: the roots of the AR and MA factors printed and
// saved, the daily weights of trading-day coefficients, the estimation
// options, the model span and the final regressors' keys.
#include "mdlout/prtsum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "regarima/oprs.h"
#include "tests/mdlout/rptfix.h"

namespace tvka {
namespace {

using namespace rpttest;

class Summ : public Report {};

TEST_F(Summ, RootsOfTheSeasonalFactor) {
  newmdl();
  // The two differences take factors 1 and 2, so the seasonal AR is factor 3 and the nonseasonal
  // MA factor 4. The MA factor 1 - 0.25 B is zero at B = 4, a positive real root, hence imaginary
  // part and frequency 0.
  mdltest::arima(0, 1, 1, 1, 1, 0);
  mdltest::setfac(3, {0.5});   // seasonal AR 1 - 0.5 B^12
  mdltest::setfac(4, {0.25});  // nonseasonal MA
  cmdl.mdlttl.set("ARIMA Model");
  cmdl.ttllen = 11;
  prtrts(true, true);
  const lines want = {
      "",
      " Roots of ARIMA Model",
      "  Root" + std::string(18, ' ') + "Real" + std::string(2, ' ') + "Imaginary" +
          std::string(4, ' ') + "Modulus" + std::string(2, ' ') + "Frequency",
      "  " + std::string(59, '-'),
      "  Seasonal AR",
      // the root 1 / 0.5 in B^12, with imaginary part 0
      "   Root  1" + std::string(7, ' ') + fx(2.0, 11, 4) + fx(0.0, 11, 4) + fx(2.0, 11, 4) +
          fx(0.0, 11, 4),
      "  Nonseasonal MA",
      "   Root  1" + std::string(7, ' ') + fx(4.0, 11, 4) + fx(0.0, 11, 4) + fx(4.0, 11, 4) +
          fx(0.0, 11, 4),
      "  " + std::string(59, '-'),
  };
  EXPECT_EQ(outl(), want);
  // Two heading lines, then one row for each root. The seasonal factor is solved in B^12, so its
  // single coefficient gives one row, not twelve.
  const lines s = split(saved("rts"));
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0], "Operator\tFactor\tRoot\tReal\tImaginary\tModulus\tFrequency");
  EXPECT_EQ(s[1], "--------\t------\t----\t----\t---------\t-------\t---------");
  EXPECT_EQ(s[2], "AR\tSeasonal\t01\t" + ex(2.0, 22, 15, true) + "\t" + ex(0.0, 22, 15, true) +
                      "\t" + ex(2.0, 22, 15, true) + "\t" + ex(0.0, 22, 15, true));
  EXPECT_EQ(s[3].substr(0, 18), "MA\tNonseasonal\t01\t");
}

// Differencing alone leaves nothing to solve: no heading is printed, and no file is created even
// though saving is requested.
TEST_F(Summ, NoRootsWithoutArOrMa) {
  newmdl();
  mdltest::arima(0, 1, 0, 0, 1, 0);
  prtrts(true, true);
  EXPECT_EQ(out(), "");
  EXPECT_FALSE(exists("rts"));
}

TEST_F(Summ, RootsOfAPeriodFactor) {
  newmdl();
  // an MA factor of span 5: 1 - 0.3 B^5
  farr<double, 1, 1> c{{0.3}};
  farr<i32, 1, 1> lg{{5}};
  farr<bool, 1, 1> fx1{{false}};
  ftext<60> ttl;
  i32 nt = 0;
  // The span 5 is neither 1 nor the seasonal period 12, so the factor is labelled by its period.
  // The title and its length nt must be made before insopr, which takes both.
  mkoprt(OPMA, 5, 12, ttl, nt);
  bool fok = true, ok = true;
  insopr(OPMA, c.view(), lg.view(), fx1.view(), 1, 5, ttl.c, fok, ok, nt);
  ASSERT_TRUE(ok);
  prtrts(false, true);
  const lines s = split(saved("rts"));
  // Two heading lines and one root: the factor is solved in B^5, as the seasonal one is in B^12.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[2].substr(0, 15), "MA\tPeriod 5\t01\t");
}

TEST_F(Summ, DailyWeights) {
  newmdl();
  group("Trading Day", PRGTTD, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {0.01, -0.02, 0.03, 0.004, -0.005, 0.006});
  // A second group with large whole coefficients, so that its row cannot be mistaken for the first
  // and the derived Sunday is easy to check: the sum is 21.
  group("Trading Day (before 1990.Jan)", PRGTTD + 17,
        {"Mon I", "Tue I", "Wed I", "Thu I", "Fri I", "Sat I"}, {1, 2, 3, 4, 5, 6});
  // With the log transformation each weight is 1 + b and Sunday is 1 less the sum of the six. For
  // the first group the sum is 0.025, so Sunday is 0.9750.
  armalm.lam = 0.0;
  prtdwr();
  const lines l = outl();
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[0], "  ");
  EXPECT_EQ(l[1], " Regression Trading Day Weights");
  EXPECT_EQ(l[2], "     (Regression Trading Day Coefficients expressed as ");
  EXPECT_EQ(l[3], "      Lunet Trading Day Weights)");
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], " " + std::string(63, '-'));
  EXPECT_EQ(l[6], "            Mon     Tue     Wed     Thu     Fri     Sat    *Sun (derived)");
  EXPECT_EQ(l[8], " Trading Day");
  const double b[6] = {0.01, -0.02, 0.03, 0.004, -0.005, 0.006};
  std::string w = std::string(8, ' ');
  double s = 0;
  for (double v : b) {
    w += fx(1 + v, 8, 4);
    s += v;
  }
  EXPECT_EQ(l[9], w + fx(1 - s, 8, 4));
  EXPECT_EQ(l[10], " Trading Day (before 1990.Jan)");
  EXPECT_EQ(l[11].substr(0, 16), std::string(8, ' ') + fx(2.0, 8, 4));
  // Eight blanks and six fields of width 8 put the Sunday field at column 56; here it is 1 - 21 =
  // -20.
  EXPECT_EQ(l[11].substr(56), fx(1 - 21.0, 8, 4));
  EXPECT_EQ(l[7], " " + std::string(63, '-'));
  EXPECT_EQ(l[12], " " + std::string(63, '-'));
  // no transformation: -s with one decimal
  clearout();
  // Only the transformation changes; the groups stay in place. The coefficients are now shown as
  // they are, without the added 1, so Sunday is -21.0.
  armalm.lam = 1.0;
  prtdwr();
  EXPECT_EQ(outl()[11], std::string(8, ' ') + fx(1.0, 8, 1) + fx(2.0, 8, 1) + fx(3.0, 8, 1) +
                            fx(4.0, 8, 1) + fx(5.0, 8, 1) + fx(6.0, 8, 1) + fx(-21.0, 8, 1));
  // no trading-day group: nothing
  clearout();
  newmdl();
  group("Constant", PRGTCN, {"Constant"}, {1.0});
  prtdwr();
  EXPECT_EQ(out(), "");
}

// Six calls append to one output, compared as a whole at the end, so the order of the calls and of
// the changes to cmdl between them must match the list. The blocks have 4, 5, 1, 1, 2 and 3 lines.
TEST_F(Summ, EstimationOptions) {
  newmdl();
  cmdl.ncxy = 3;
  prtopt(true, 1500, 40);
  // An ARMA tolerance that differs from the general one adds a line of its own; setting nltol back
  // to tol below removes it.
  cmdl.nltol = 1e-6;
  prtopt(true, 1500, 40);
  cmdl.lexars = false;
  // With false as first argument the text says evaluation instead of estimation, and neither
  // iteration limits nor tolerances follow.
  prtopt(false, 1500, 40);
  cmdl.lexmas = false;
  cmdl.regfxs = 0;
  prtopt(false, 1500, 40);
  // ncxy counts the series with the regressors, so 1 means no regressor and the line on IGLS
  // iterations goes.
  cmdl.ncxy = 1;
  cmdl.lexmas = true;
  cmdl.lexars = true;
  cmdl.nltol = cmdl.tol;
  // A last argument of 0 drops the line of the total limit too, though 1500 is still passed.
  prtopt(true, 1500, 0);
  prtopt(true, 1500, 40);
  const lines want = {
      "  Exact ARMA likelihood estimation",
      "  Max total ARMA iterations" + std::string(11, ' ') + "    1500",
      "  Max ARMA iter's w/in an IGLS iteration         40",
      "  Convergence tolerance" + std::string(15, ' ') + "1.00D-05",
      "  Exact ARMA likelihood estimation",
      "  Max total ARMA iterations" + std::string(11, ' ') + "    1500",
      "  Max ARMA iter's w/in an IGLS iteration         40",
      "  Convergence tolerance" + std::string(15, ' ') + "1.00D-05",
      "  ARMA convergence tolerance" + std::string(10, ' ') + "1.00D-06",
      "  Exact MA, conditional AR likelihood evaluation",
      "  Conditional likelihood evaluation with GLS regression estimates",
      "  Exact ARMA likelihood estimation",
      "  Convergence tolerance" + std::string(15, ' ') + "1.00D-05",
      "  Exact ARMA likelihood estimation",
      "  Max total ARMA iterations" + std::string(11, ' ') + "    1500",
      "  Convergence tolerance" + std::string(15, ' ') + "1.00D-05",
  };
  EXPECT_EQ(outl(), want);
}

// The third argument sets the date form: month names for period 12, plain numbers for period 4.
// The last one chooses the heading of the irregular component regression. With lcmpct set, heading
// and dates share one line and the empty line before them goes.
TEST_F(Summ, ModelSpan) {
  prtmsp(idate{{1990, 1}}, idate{{1999, 12}}, 12, false);
  prtmsp(idate{{1990, 1}}, idate{{1999, 4}}, 4, true);
  rote.lcmpct = true;
  prtmsp(idate{{1990, 1}}, idate{{1999, 12}}, 12, false);
  EXPECT_EQ(outl(), (lines{"", " regARIMA Model Span", "  From  1990.Jan to 1999.Dec", "",
                           " Irregular Component Regression Span", "  From  1990.1 to 1999.4",
                           " regARIMA Model Span: 1990.Jan to 1999.Dec"}));
}

TEST_F(Summ, FinalRegressorsWrapAt77) {
  ftext<400> t;
  farr<i32, 0, 20> p{};
  i32 n = 0;
  // intlst starts an empty list; each putstr then appends a title to the text t, with its bounds
  // in p and the count in n, so it must come first.
  intlst(20, p, n);
  const char* g[] = {"Trading Day", "Leap Year", "Easter[8]", "AO1990.Jan", "LS1991.Feb",
                     "TC1992.Mar", "AO1993.Apr", "LS1994.May", "TC1995.Jun", "AO1996.Jul",
                     "Seasonal (before 1997.Aug)"};
  for (const char* s : g) putstr(s, static_cast<i32>(std::strlen(s)), 20, t, p, n);
  svfnrg("finalreg", n, lstwin(t), p.view(), n, 8);
  // The count is of the lines written, not of the 11 groups, and tells a reader how many numbered
  // keys follow.
  EXPECT_EQ(key("nfinalreg"), "  3");
  const std::string l1 = key("finalreg01"), l2 = key("finalreg02");
  EXPECT_EQ(l1, "Trading Day + Leap Year + Easter[8] + AO1990.Jan + LS1991.Feb + TC1992.Mar + ");
  // The seven titles and their separators take 77 characters, 74 without the closing " + "; an
  // eighth title of 10 would pass the limit.
  EXPECT_LE(l1.size() - 3, 77u);
  // 52 characters and a title of 26 pass 77: the title starts a line
  EXPECT_EQ(l2, "AO1993.Apr + LS1994.May + TC1995.Jun + AO1996.Jul + ");
  EXPECT_EQ(key("finalreg03"), "Seasonal (before 1997.Aug)");
  // one group
  svfnrg("finalxreg", 1, lstwin(t), p.view(), n, 9);
  EXPECT_EQ(key("nfinalxreg"), "  1");
  EXPECT_EQ(key("finalxreg01"), "Trading Day");
}

}  // namespace
}  // namespace tvka
