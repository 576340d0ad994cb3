// The matrices of the estimated model: the levels of the fixed markers,
// the correlation matrices of the regression and ARMA estimates and their
// saved covariances, and the dated matrices printed and saved.
#include "mdlout/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "records/mdlout.h"
#include "tables/matrix.h"
#include "tests/mdlout/rptfix.h"
#include "util/packed.h"

namespace tvka {
namespace {

using namespace rpttest;

// The tests put a small model and its covariance into the shared cmdl and cmdldt, call one
// routine, and compare the printed lines or the fields of the saved file with values worked out
// from the same elements. Regression covariances are packed upper triangles reached through pkpos,
// with idx leading from a model column to its place among the estimated ones; ARMA covariances are
// full squares. Since the model records are shared, a test that builds a second model resets them
// first.
class Mtx : public Report {};

TEST_F(Mtx, FixedMarkerLevels) {
  // Factors are 1 to 2, wholly fixed, 3 alone, fixed, and 4 to 6, of which only 4 is free.
  farr<bool, 1, 6> f{{true, true, true, false, true, true}};
  ftext<7> mk;
  // The mark is a field of seven characters, exactly the length of the word, so it is read by
  // length and compared with seven blanks when nothing is marked.
  auto show = [&] { return std::string(mk.c, 7); };
  // a model with a free coefficient: factors of two fixed ones are marked
  // as factors, their coefficients not; a factor of one by itself
  isfixd(1, f.view(), 1, 6, mk);
  EXPECT_EQ(show(), "       ");
  // The calls must go from model to factor to coefficient. A coefficient call passes only its own
  // position, and yet 1 stays blank while 3 is marked, so the result rests on what the preceding
  // calls found.
  isfixd(2, f.view(), 1, 2, mk);
  EXPECT_EQ(show(), "(fixed)");
  isfixd(3, f.view(), 1, 1, mk);
  EXPECT_EQ(show(), "       ");
  isfixd(2, f.view(), 3, 3, mk);
  EXPECT_EQ(show(), "       ");
  isfixd(3, f.view(), 3, 3, mk);
  EXPECT_EQ(show(), "(fixed)");
  isfixd(2, f.view(), 4, 6, mk);
  EXPECT_EQ(show(), "       ");
  isfixd(3, f.view(), 4, 4, mk);
  EXPECT_EQ(show(), "       ");
  isfixd(3, f.view(), 5, 5, mk);
  EXPECT_EQ(show(), "(fixed)");
  // a wholly fixed model: marked once, at model level
  farr<bool, 1, 2> g{{true, true}};
  // The new call at level 1 starts another model. Once the model itself is marked, its factors and
  // coefficients stay blank even though they are fixed.
  isfixd(1, g.view(), 1, 2, mk);
  EXPECT_EQ(show(), "(fixed)");
  isfixd(2, g.view(), 1, 2, mk);
  EXPECT_EQ(show(), "       ");
  isfixd(3, g.view(), 1, 1, mk);
  EXPECT_EQ(show(), "       ");
  // any other level: whether the range is fixed; an empty range is
  isfixd(0, f.view(), 4, 4, mk);
  EXPECT_EQ(show(), "       ");
  isfixd(0, f.view(), 2, 1, mk);
  EXPECT_EQ(show(), "(fixed)");
}

TEST_F(Mtx, RegressionCorrelationsNumberTheEstimatedColumns) {
  newmdl();
  group("Trading Day", PRGTTD, {"Mon", "Tue", "Wed"});
  group("AO1990.Feb", PRGTAO, {"AO1990.Feb (user given)"});
  cmdl.regfxs = 2;
  // The second of the four columns is fixed, so idx has no place for it and the covariance has
  // only three rows. The printed and saved headings still use the model's numbers 1, 3 and 4.
  cmdl.colfix(2) = true;
  xpxarr xpx{};
  rgiarr idx{};
  idx(1) = 1;
  idx(2) = notset;
  idx(3) = 2;
  idx(4) = 3;
  // a covariance of three estimated columns
  const double a[3][3] = {{4, 1, 0.5}, {1, 9, -2}, {0.5, -2, 16}};
  // Only elements with i <= j are stored; the lower half of a is there for reading.
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= j; ++i) xpx(pkpos(i, j)) = a[i - 1][j - 1];
  // cormtx must leave the covariance as it was, because svrgcm below works on the same array; a
  // correlation left in it would be saved as a covariance. The whole packed array is compared, not
  // just the six elements in use.
  const xpxarr keep = xpx;
  cormtx(xpx, idx);
  for (int k = 1; k <= pxpx; ++k) ASSERT_EQ(xpx(k), keep(k));
  // Each element is divided by the roots of its two diagonal elements, which are 2, 3 and 4: Mon
  // with Wed gives 1 / (2 x 3), and the last row gives 0.5 / (2 x 4) and -2 / (3 x 4).
  const lines want = {
      "",
      " Correlation matrix",
      "  Variable" + std::string(9, ' ') + "     1     3     4",
      "  " + std::string(3 * 6 + 17, '-'),
      "  Mon" + std::string(14, ' ') + "  1.00",
      "  Wed" + std::string(14, ' ') + fx(1 / 6.0, 6, 2) + "  1.00",
      // a title of more than 17 characters is cut by the first value
      "  AO1990.Feb (user " + fx(0.5 / 8, 6, 2) + fx(-2 / 12.0, 6, 2) + "  1.00",
  };
  EXPECT_EQ(outl(), want);
  // the saved covariance names the columns by their numbers, with a gap
  cmdldt.var = 2.0;
  svrgcm(10, xpx, idx);
  const lines s = split(saved("rcm"));
  // A heading, a rule and three rows. The title is saved in full here, unlike in the printed
  // matrix.
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0], "variable\tvar1\tvar3\tvar4");
  const std::vector<std::string> f = split(s[4], '\t');
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0], "AO1990.Feb (user given)");
  // 10 x 2 / (10 - 3) times the element
  EXPECT_NEAR(std::stod(f[2]), 20.0 / 7 * -2, 1e-14);
}

TEST_F(Mtx, CovarianceNeedsDegreesOfFreedom) {
  newmdl();
  group("Trading Day", PRGTTD, {"Mon", "Tue", "Wed"});
  xpxarr xpx{};
  rgiarr idx{};
  for (int k = 1; k <= 3; ++k) {
    idx(k) = k;
    xpx(pkpos(k, k)) = 1.0;
  }
  cmdldt.var = 1.0;
  // Three observations less three estimated columns leave 0 to divide by, so a note goes to the
  // error output and no file is made.
  svrgcm(3, xpx, idx);
  EXPECT_FALSE(exists("rcm"));
  EXPECT_TRUE(contains(err(), " NOTE: The covariance matrix of the regression estimates is not saved"));
  // one regression column: no file at all
  newmdl();
  group("Constant", PRGTCN, {"Constant"});
  svrgcm(100, xpx, idx);
  EXPECT_FALSE(exists("rcm"));
}

TEST_F(Mtx, WideCovarianceRowsAreWrittenWhole) {
  // 80 estimated columns: every row is one line
  newmdl();
  std::vector<std::string> cols;
  for (int k = 1; k <= 80; ++k) cols.push_back("x" + std::to_string(k));
  group("User-defined", PRGTUD, cols);
  xpxarr xpx{};
  rgiarr idx{};
  for (int k = 1; k <= 80; ++k) {
    idx(k) = k;
    // Small elements off a diagonal of 2 keep this a proper covariance matrix; the test looks only
    // at the shape of the file.
    for (int i = 1; i <= k; ++i) xpx(pkpos(i, k)) = i == k ? 2.0 : 0.01;
  }
  cmdldt.var = 1.0;
  svrgcm(200, xpx, idx);
  ASSERT_FALSE(fcnerr);
  const lines s = split(saved("rcm"));
  // A heading, a rule and 80 rows, each with a name and 80 values. The rows are written in full,
  // not just up to the diagonal.
  ASSERT_EQ(s.size(), 82u);
  EXPECT_EQ(split(s[1], '\t').size(), 81u);
  EXPECT_EQ(split(s[81], '\t').size(), 81u);
  EXPECT_EQ(split(s[81], '\t')[0], "x80");
}

// An ARMA model of twelve estimated coefficients with a diagonal-dominant
// covariance.
void arma12() {
  mdltest::resetmdl();
  mdltest::arima(12, 0, 0, 0, 0, 0);
  cmdl.nestpm = 12;
  cmdldt.var = 0.5;
  // Both halves are filled since the array is a full square. The diagonal runs from 2 to 13,
  // different for each lag, so a value taken from the wrong row or column shows up.
  for (int e = 1; e <= 12; ++e)
    for (int c = 1; c <= 12; ++c) cmdldt.armacv(e, c) = e == c ? 1.0 + e : 0.1;
}

TEST_F(Mtx, ArmaCorrelationsContinueAtColumn15) {
  arma12();
  armacr();
  const lines l = outl();
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[1], " ARMA Parameter Correlation matrix");
  std::string h = "  Parameter" + std::string(3, ' ');
  // A line takes ten values of width 6. The eleventh and twelfth go to a second line, after 14
  // blanks that stand for the label, and the rows below break in the same way.
  for (int k = 1; k <= 10; ++k) h += fx(k, 6, 0);
  EXPECT_EQ(l[2], h);
  EXPECT_EQ(l[3], std::string(14, ' ') + fx(11, 6, 0) + fx(12, 6, 0));
  EXPECT_EQ(l[4], "  " + std::string(72, '-'));
  EXPECT_EQ(l[5], "  Nonseasonal AR");
  EXPECT_EQ(l[6], "   Lag  1     " + fx(1.0, 6, 2));
  // Looked up by its text, since its place depends on how many rows before it needed a second
  // line. The element at lag c is 0.1 / sqrt((1 + 12) x (1 + c)).
  const int r12 = find(l, "   Lag 12     " + [] {
    std::string s;
    for (int c = 1; c <= 10; ++c) s += fx(0.1 / std::sqrt(13.0 * (1 + c)), 6, 2);
    return s;
  }());
  ASSERT_GE(r12, 0);
  EXPECT_EQ(l[r12 + 1], std::string(14, ' ') + fx(0.1 / std::sqrt(13.0 * 12), 6, 2) + "  1.00");
}

TEST_F(Mtx, ArmaCovarianceSaved) {
  arma12();
  svamcm();
  const lines s = split(saved("acm"));
  ASSERT_EQ(s.size(), 14u);
  std::string h = "parameter\tlag";
  for (int e = 1; e <= 12; ++e) h += "\tparm" + std::to_string(e);
  EXPECT_EQ(s[0], h);
  EXPECT_EQ(s[1].substr(0, 14), "---------\t---\t");
  // The third line is the row of lag 2: label, lag, then twelve values. Elements are multiplied by
  // var alone, with no correction for degrees of freedom as in svrgcm: 0.5 x 3 = 1.5 on the
  // diagonal and 0.5 x 0.1 = 0.05 beside it.
  const std::vector<std::string> f = split(s[3], '\t');
  ASSERT_EQ(f.size(), 14u);
  EXPECT_EQ(f[0], "Nonseasonal AR");
  EXPECT_EQ(f[1], "2");
  EXPECT_DOUBLE_EQ(std::stod(f[3]), 0.5 * 3.0);
  EXPECT_DOUBLE_EQ(std::stod(f[2]), 0.5 * 0.1);
}

TEST_F(Mtx, ArmaMatricesSkipWhollyFixedFactors) {
  mdltest::resetmdl();
  mdltest::arima(1, 0, 2, 0, 0, 0);
  mdltest::setfac(2, {0.3, 0.2}, true);
  // Both MA coefficients are fixed, which leaves one estimated coefficient and no correlation to
  // show.
  cmdl.nestpm = 1;
  armacr();
  EXPECT_EQ(out(), "");  // one estimated coefficient: nothing
  mdltest::resetmdl();
  mdltest::arima(2, 0, 2, 0, 0, 0);
  mdltest::setfac(2, {0.3, 0.2}, true);
  cmdl.nestpm = 2;
  cmdldt.armacv(1, 1) = 1.0;
  cmdldt.armacv(2, 2) = 4.0;
  // With variances 1 and 4 this covariance gives 1 / (1 x 2) = 0.5.
  cmdldt.armacv(1, 2) = cmdldt.armacv(2, 1) = 1.0;
  armacr();
  const lines l = outl();
  EXPECT_EQ(find(l, "  Nonseasonal MA"), -1);
  EXPECT_GE(find(l, "   Lag  2     " + fx(0.5, 6, 2) + "  1.00"), 0);
}

TEST_F(Mtx, DatedMatrixPrinted) {
  // titles of at most 11 characters: 5 columns a line, 9 with -w
  ftext<128> t;
  farr<i32, 0, 13> p{};
  i32 n = 0;
  // Starts an empty list of titles; putstr then adds each one to the text t and its limits to p,
  // and counts it in n.
  intlst(13, p, n);
  for (int k = 1; k <= 10; ++k) {
    const std::string s = "col" + std::to_string(k);
    putstr(s.c_str(), static_cast<i32>(s.size()), 13, t, p, n);
  }
  farr<double, 1, 40> x{};
  // The values lie date by date: 1 to 10 belong to 1990.Nov and 11 to 20 to 1990.Dec.
  for (int k = 1; k <= 20; ++k) x(k) = k * 1.5;
  prtmtx(idate{{1990, 11}}, 12, x.view(), 2, 10, lstwin(t), p.view(), 10);
  std::string h1 = "      Date", h2(10, ' '), r1 = "  1990.Nov", c1(10, ' ');
  for (int k = 1; k <= 5; ++k) {
    h1 += std::string(13 - 3 - (k >= 10 ? 2 : 1), ' ') + "col" + std::to_string(k);
    h2 += std::string(13 - 3 - (k + 5 >= 10 ? 2 : 1), ' ') + "col" + std::to_string(k + 5);
    r1 += ex(k * 1.5, 13, 4);
    c1 += ex((k + 5) * 1.5, 13, 4);
  }
  const lines l = outl();
  // Ten columns at five a line double the heading and each of the two dates: 2 + 1 + 2 x 2 lines.
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], h1);
  EXPECT_EQ(l[1], h2);
  // All five blanks are replaced, so the rule is that of the date followed by five groups of two
  // blanks and 11 dashes.
  EXPECT_EQ(l[2], "      ----" + std::string(5, ' ').replace(0, 5, [] {
                    std::string s;
                    for (int k = 0; k < 5; ++k) s += "  " + std::string(11, '-');
                    return s;
                  }()));
  EXPECT_EQ(l[3], r1);
  EXPECT_EQ(l[4], c1);
  EXPECT_EQ(l[5].substr(0, 10), "  1990.Dec");
  // The captured output builds up over calls, so it is emptied before the wide form is read from
  // its first line.
  clearout();
  rote.lwide = true;
  prtmtx(idate{{1990, 11}}, 12, x.view(), 1, 10, lstwin(t), p.view(), 10);
  const lines w = outl();
  EXPECT_EQ(w[0].size(), 10u + 9 * 13);
  EXPECT_EQ(w[1], std::string(10, ' ') + std::string(8, ' ') + "col10");
}

TEST_F(Mtx, DatedMatrixSaved) {
  ftext<128> t;
  farr<i32, 0, 13> p{};
  i32 n = 0;
  intlst(13, p, n);
  putstr("Total Reg", 9, 13, t, p, n);
  putstr("Reg Resids", 10, 13, t, p, n);
  farr<double, 1, 6> x{{1.0, -2.0, 3.0, -4.0, 5.0, -6.0}};
  // Quarterly from the third quarter of 1990: the year advances after period 4, so the third row
  // is 199101. Each row takes the next two values of x.
  savmtx(65, idate{{1990, 3}}, 4, x.view(), 3, 2, lstwin(t), p.view(), 2);
  const lines s = split(saved("ref"));
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0], "Date\tTotal Reg\tReg Resids");
  EXPECT_EQ(s[1], "----\t" + std::string(22, '-') + "\t" + std::string(22, '-'));
  EXPECT_EQ(s[2], "199003\t" + ex(1.0, 22, 15, true) + "\t" + ex(-2.0, 22, 15, true));
  EXPECT_EQ(s[3].substr(0, 7), "199004\t");
  EXPECT_EQ(s[4].substr(0, 7), "199101\t");
  // annual data: the year alone
  savmtx(65, idate{{1990, 0}}, 1, x.view(), 2, 2, lstwin(t), p.view(), 2);
  const lines a = split(saved("ref"));
  EXPECT_EQ(a[2].substr(0, 5), "1990\t");
  EXPECT_EQ(a[3].substr(0, 5), "1991\t");
}

}  // namespace
}  // namespace tvka
