// Titles, subheadings, span lines and the table lines of the headings.
#include <gtest/gtest.h>

#include <string>

#include "records/codes.h"
#include "tables/titles.h"
#include "tests/tables/tabfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using tabtest::find;
using tabtest::lines;
using tabtest::TableTest;

// getdes fills a fixed 150-character buffer and reports the used length in n, so the string is
// built from the first n characters instead of up to a terminator. For a code without a title the
// call throws and nothing is returned.
std::string title(i32 code, bool lacc = false) {
  ftext<150> t;
  i32 n = 0;
  getdes(code, t, n, true, lacc);
  return std::string(t.c, static_cast<std::size_t>(n));
}

// Stores part in optxin.kiter, where mkshdr finds it, and leaves it there after the call; 1, 2, 4
// and 5 give parts A, B, D and E. "(none)" stands for has coming back false, which keeps that case
// apart from an empty subheading.
std::string sub(i32 part, i32 itbl, i32 ivar) {
  optxin.kiter = part;
  ftext<150> t;
  i32 n = -1;
  bool has = true;
  mkshdr(t, n, itbl, ivar, has);
  return has ? std::string(t.c, static_cast<std::size_t>(n)) : std::string("(none)");
}

class Titles : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    lntadj.adjtd = lntadj.adjhol = lntadj.adjao = lntadj.adjls = lntadj.adjtc = 0;
    lntadj.adjsea = lntadj.adjusr = 0;
  }
};

// hdrwds() derives the period and change words from nper and kmode, so it has to run again after
// either one changes; otherwise the titles would still be filled with the words of the previous
// setting.
TEST_F(Titles, TitlesFromTheTableCode) {
  optxin.kmode = mdadd;
  hdrwds();
  EXPECT_EQ(title(tc_lnt_e5), "E 5  Month-to-month differences in the original series");
  EXPECT_EQ(title(tc_lnt_ra1), "G.3  Month-to-month diff of the original series modified for extremes");
  optxin.kmode = mdmult;
  hdrwds();
  EXPECT_EQ(title(tc_lnt_e5), "E 5  Month-to-month percent change in the original series");
  EXPECT_EQ(title(tc_lnt_e4), "E 4  Ratios of annual totals");
  optxin.nper = 4;
  hdrwds();
  EXPECT_EQ(title(tc_lnt_e5), "E 5  Quarter-to-quarter percent change in the original series");
  EXPECT_EQ(title(tc_lnt_d10, true), "D10  Final seasonal factors");
  ftext<150> t;
  i32 n = 0;
  // makttl is handed the text itself instead of finding it by code. It capitalizes the first
  // letter and, with these flags, puts ".A" behind the table number.
  makttl("final seasonal component forecasts", tc_lnt_d10, t, n, true, true, true);
  EXPECT_EQ(std::string(t.c, static_cast<std::size_t>(n)), "D10.A  Final seasonal component forecasts");
}

// A failed lookup does three things: it raises fcnerr, writes the message and throws run_abort.
// The flag and the text are therefore still there to check once the exception is caught.
TEST_F(Titles, MissingTitleIsAnInternalError) {
  EXPECT_THROW(title(tc_lnt_tdy), run_abort);
  EXPECT_TRUE(fcnerr);
  EXPECT_EQ(errtext(),
            "  \n ERROR: Tavisk could not generate a table title (internal code #166).\n"
            "        Please send the input spec file that generated this error message,\n"
            "        along with any data files used, to tvka-support@example.org.\n");
}

TEST_F(Titles, Subheadings) {
  // B 1 of a series with prior factors and a regARIMA trading-day effect
  pradj.adjtyp = 2;
  lntadj.adjtd = 1;
  EXPECT_EQ(sub(2, 1, 1), "     (adjusted for prior, regARIMA factors)");
  // every item: longer than 80 characters, and not cut
  spnset(hiddn.ixreg, 3);
  lxropt.axrtd = true;
  optxin.keaston = 2;
  optxin.kpritd = 1;
  // The result is 98 characters long, 5 of them indent, and still fits the 150-character buffer.
  EXPECT_EQ(sub(2, 1, 1),
            "     (adjusted for prior, regARIMA, irregular regression, Lunet Easter, prior trading "
            "day factors)");
  spnset(hiddn.ixreg, 0);
  lxropt.axrtd = false;
  optxin.keaston = 0;
  optxin.kpritd = 0;
  // D 11 with only final=tc
  pradj.adjtyp = 0;
  lntadj.adjtd = 0;
  lntadj.adjxhl = true;
  lntadj.fintc = true;
  EXPECT_EQ(sub(4, 11, 1), "      (also adjusted for TC outlier)");
  // The indent grows with the table number: 5 blanks for one digit (A 2), 6 for two digits (D 11),
  // and 2 more when ivar is 2, which makes 8 here and 7 for sub(1, 3, 2).
  EXPECT_EQ(sub(4, 11, 2), "        (also adjusted for TC outlier)");
  lntadj.finls = true;
  numotl.nls = 2;
  numotl.nramp = 1;
  lntadj.finusr = true;
  // The items come in a fixed order, not the order in which the flags were set: fintc was set
  // first, yet TC follows LS and ramp. finls alone brings in both LS and ramp here, as nls and
  // nramp are both above zero.
  EXPECT_EQ(sub(4, 11, 1),
            "      (also adjusted for LS, ramp, TC outlier, user-defined effects)");
  lntadj.fintc = lntadj.finls = lntadj.finusr = false;
  // trading day and holiday
  lntadj.adjtd = 1;
  lntadj.adjhol = 1;
  EXPECT_EQ(sub(4, 11, 1), "      (also adjusted for trading day, holiday)");
  EXPECT_EQ(sub(4, 16, 1), "      (includes seasonal, trading day, holiday factors)");
  EXPECT_EQ(sub(4, 18, 1), "      (includes trading day, holiday factors)");
  // With atsumm D 11 has no subheading at all, although the trading-day and holiday counts are
  // still 1.
  optxin.kadtyp = atsumm;
  EXPECT_EQ(sub(4, 11, 1), "(none)");
  optxin.kadtyp = atsa;
  // part A
  EXPECT_EQ(sub(1, 18, 1), "      (regARIMA trading day and holiday factors applied to A1)");
  // The value of adjtyp picks the wording: 3 gives length of quarter, -4 leap year and 2 length of
  // month. nprior stays at 1 through the cases below.
  pradj.adjtyp = 3;
  pradj.nprior = 1;
  EXPECT_EQ(sub(1, 2, 1), "     Length of quarter  and prior adjustments.");
  pradj.adjtyp = -4;
  EXPECT_EQ(sub(1, 6, 1), "     Leap year prior adjustments included from Table A2.");
  pradj.adjtyp = 2;
  EXPECT_EQ(sub(1, 3, 1), "     (Prior adjustments applied to A1)");
  EXPECT_EQ(sub(1, 3, 2), "       (Permanent prior adjustments applied to A1)");
  EXPECT_EQ(sub(1, 5, 1), "     (includes length of month preadjustment)");
  EXPECT_EQ(sub(1, 16, 1), "      (includes regARIMA holiday)");
  lntadj.adjhol = 0;
  EXPECT_EQ(sub(1, 16, 1), "(none)");
  lntadj.adjao = 1;
  lntadj.adjtc = 1;
  EXPECT_EQ(sub(1, 8, 1), "     (AO, TC outliers included)");
  // part E and the tables without one
  EXPECT_EQ(sub(5, 3, 1), "     (D13 with 1.0 substituted whenever C17 = 0)");
  EXPECT_EQ(sub(5, 6, 2), "(none)");
  // E 6 with ivar 2 has a subheading only once kfrc asks for forced totals.
  frccmn.kfrc = 1;
  EXPECT_EQ(sub(5, 6, 2), "       with forced yearly totals");
  EXPECT_EQ(sub(4, 10, 1), "(none)");
}

TEST_F(Titles, SpanLinesAndTableLines) {
  optxin.kmode = mdadd;
  formats(100.0, 1.0);
  ftext<150> t;
  t.set("D 12  Final trend cycle");
  idate d;
  d(1) = 1990;
  d(2) = 1;
  optxin.kiter = 4;
  optxin.nhend = 13;
  optxdp.rtic = 3.21;
  // The last argument is the length of the title, 23 characters. The 120 observations from January
  // 1990 make ten full years, hence the end in 1999.Dec.
  tblhdr(12, 1, 0, 120, d, 12, fvec<const double>(), t, 23);
  lines want = {"",
                " D 12  Final trend cycle",
                "  From  1990.Jan to 1999.Dec",
                "  Observations        120",
                "  Trend filter    13-term Henderson moving average",
                "  I/C ratio        3.21"};
  EXPECT_EQ(output(), want);
  // numbers too wide for their field print as asterisks
  reopen();
  // The ratio has a field of 6 with two decimals, and 1234.50 needs 7 characters. In the same way
  // 120 backcasts overflow a field of 2, and a sigma limit of 1000.00 a field of 5.
  optxdp.rtic = 1234.5;
  optxin.kiter = 2;
  spnset(fctcmn.nbcst, 120);
  tblhdr(12, 1, 0, 120, d, 12, fvec<const double>(), t, 23);
  tblhdr(1, 1, 0, 120, d, 12, fvec<const double>(), t, 23);
  optxdp.siglo = 1000.0;
  tblhdr(17, 1, 0, 120, d, 12, fvec<const double>(), t, 23);
  lines l = output();
  EXPECT_GE(find(l, "  I/C ratio      ******"), 0);
  EXPECT_GE(find(l, "  Includes ** backcasts."), 0);
  EXPECT_GE(find(l, "  Lower sigma limit   *****"), 0);
  EXPECT_GE(find(l, "  Upper sigma limit    2.50"), 0);
  // the daily weights of C 16, filters by period
  reopen();
  optxin.kiter = 3;
  // The weights run from Monday to Sunday, and the view gives them the indices 1 to 7.
  const double w[7] = {1.0, 1.1, 0.9, 1.0, 1.2, 0.8, 1.0};
  tblhdr(16, 1, 0, 12, d, 12, fvec<const double>(w, 1, 7), t, 23);
  optxin.ksfilt = sf3x3;
  optxin.ksfper.fill(sf3x3);
  // One month with a filter unlike the others is enough for the heading to name no single filter.
  optxin.ksfper(5) = sf3x9;
  tblhdr(10, 1, 0, 12, d, 12, fvec<const double>(), t, 23);
  optxin.kiter = 4;
  optxin.ksfper(5) = sf3x3;
  // ksfilt and all of ksfper now hold sf3x3, yet the line expected is 3 x 15, so in part D the
  // heading follows ksfcur.
  optxin.ksfcur = 5;
  optxin.kshrnk = 2;
  tblhdr(10, 1, 0, 12, d, 12, fvec<const double>(), t, 23);
  l = output();
  EXPECT_GE(find(l, "  Daily weights   Mon     Tue     Wed    Thur     Fri     Sat     Sun"), 0);
  EXPECT_GE(find(l, "                1.000   1.100   0.900   1.000   1.200   0.800   1.000"), 0);
  EXPECT_GE(find(l, "  Seasonal filter    Different moving averages used for each month"), 0);
  EXPECT_GE(find(l, "  Seasonal filter    3 x 15   moving average"), 0);
  EXPECT_GE(find(l, "  Local shrinkage technique applied to seasonal."), 0);
}

TEST_F(Titles, PageHeaderOfThePriorFactorTables) {
  rote.lpage = true;
  rote.npage = 2;
  rote.srstit.set("Prices");
  rote.ntitle = 6;
  rote.pghfmt.set("(a,8x,a,12x,'PAGE',i4,', SERIES ',a)");
  priusr.tmpttl.set("strike");
  ftext<150> t;
  t.set("A 2.T  Temporary prior-adjustment factors");
  idate d;
  d(1) = 1990;
  d(2) = 1;
  optxin.kiter = 1;
  tblhdr(2, 2, 0, 12, d, 12, fvec<const double>(), t, 40);
  // compact printout: no header, the page counted
  rote.lcmpct = true;
  tblhdr(2, 3, 0, 12, d, 12, fvec<const double>(), t, 40);
  const lines l = output();
  EXPECT_EQ(l[0], "\f        Prices            PAGE   2, SERIES strike");
  EXPECT_EQ(find(l, "\f        Prices            PAGE   3, SERIES "), -1);
  // Both calls count a page, 2 to 3 and then 3 to 4, though only the first prints its header.
  EXPECT_EQ(rote.npage, 4);
}

}  // namespace
}  // namespace tvka
