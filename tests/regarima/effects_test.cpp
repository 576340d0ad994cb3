// The regression effect list: placement, duplicates, the 80-column limit,
// deletion, the title list print, trading-day names, the regime mask, the
// calendar values, and the outlier and regime names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "tests/regarima/efflist.h"
#include "tests/util/capture.h"
#include "tests/util/lines.h"
#include "util/errors.h"
#include "util/fio.h"
#include "tests/util/spnset.h"

namespace tvka::testing {
namespace {

// Fixture for the tests below. Each one starts from a cleared model, with the series starting at
// period 1 of 1990 and the compact print switched off; a test that needs another state sets it
// itself.
class Effects : public Captured {
 protected:
  void SetUp() override {
    Captured::SetUp();
    nomdl();
    spnset(armain.begsrs, 1, 1990);
    spnset(armain.begsrs, 2, 1);
    rote.lcmpct = false;
  }
  // Runs f; true when it ended the run (abend).
  template <class F>
  bool stops(F f) {
    try {
      f();
    } catch (const run_abort&) {
      // The flag belongs to the run that has just ended. Clearing it here lets a test go on to
      // further calls after an expected stop. When f returns normally the flag is left as it is.
      fcnerr = false;
      return true;
    }
    return false;
  }
};

// The order is by date first and by type only within a date: TC1989.Dec moves ahead of both
// outliers of March 1990 although it is added third, and AO stands before LS in that month.
TEST_F(Effects, UserOutliersInDateThenTypeOrder) {
  add("AO1990.Mar", "AO1990.Mar", PRGTAO);
  add("LS1990.Mar", "LS1990.Mar", PRGTLS);
  add("TC1989.Dec", "TC1989.Dec", PRGTTC);
  add("Constant", "Constant", PRGTCN);
  add("AO1991.Jan", "AO1991.Jan", PRGTAO);
  // The outliers stay together, in date and type order, before the groups
  // met after them.
  EXPECT_EQ(cols(), "TC1989.Dec|AO1990.Mar|LS1990.Mar|AO1991.Jan|Constant");
  EXPECT_EQ(types(), "39,13,14,13,1");
  // One more than the five effects, because the series itself takes the last column of [X:y].
  EXPECT_EQ(cmdl.ncxy, 6);
  // Each user outlier is added under its own title as group title, so four outliers and the
  // constant make five groups of one column each.
  EXPECT_EQ(cmdl.ngrp, 5);
  EXPECT_EQ(cmdl.ngrptl, 5);
}

TEST_F(Effects, NosortKeepsTheOrderOfTheSpec) {
  // The last argument switches the sorting off. With it LS stays ahead of AO on the same date, the
  // reverse of the order the test before expects.
  add("LS1990.Mar", "LS1990.Mar", PRGTLS, true);
  add("AO1990.Mar", "AO1990.Mar", PRGTAO, true);
  EXPECT_EQ(cols(), "LS1990.Mar|AO1990.Mar");
  // Titles are compared without regard to case, and the duplicate check still runs when sorting is
  // off.
  EXPECT_TRUE(stops([] { add("ao1990.mar", "ao1990.mar", PRGTAO, true); }));
  EXPECT_TRUE(contains(errfile(), " ERROR: ao1990.mar is already in the regression.\n"));
}

TEST_F(Effects, DuplicateOutliers) {
  struct c {
    const char* first;
    const char* second;
    i32 type;
    const char* msg;
  } cases[] = {
      // Same date and type, another title.
      {"AO1990.Mar", "AO1990.3", PRGTAO, " ERROR: AO1990.3 already exists.\n"},
      // Ramps: only the start and the type are compared.
      {"Rp1990.1-1990.6", "Rp1990.1-1991.2", PRGTRP, " ERROR: Rp1990.1-1991.2 already exists.\n"},
      // The same title joins its group and fails the title check.
      {"AO1990.Mar", "AO1990.Mar", PRGTAO, " ERROR: AO1990.Mar is already in the regression.\n"},
  };
  for (const auto& k : cases) {
    // Each case needs an empty model, or the outliers of the case before would take part in the
    // comparison.
    nomdl();
    add(k.first, k.first, k.type);
    std::fflush(err);
    // The error file grows from case to case. Its length before the second add marks where the
    // text of this case begins, so an earlier message cannot satisfy the check.
    const long before = std::ftell(err);
    EXPECT_TRUE(stops([&] { add(k.second, k.second, k.type); })) << k.second;
    const std::string e = errfile().substr(static_cast<size_t>(before));
    EXPECT_TRUE(contains(e, k.msg)) << e;
  }
}

TEST_F(Effects, SeasonalDummiesInCalendarOrder) {
  // The four months share one group title, so they form a single group of columns 1 to 4, sorted
  // by calendar position and not by the order of adding.
  for (const char* m : {"Mar", "Jan", "Nov", "Feb"}) add(m, "Seasonal", PRGTSE);
  EXPECT_EQ(cols(), "Jan|Feb|Mar|Nov");
  EXPECT_EQ(grps(), "Seasonal(1..4)");
  EXPECT_TRUE(stops([] { add("Feb", "Seasonal", PRGTSE); }));
  // With a period of 4 the seasonal columns are named by quarter, and the ordinals must be put in
  // order just as the month names are.
  nomdl(4);
  for (const char* m : {"3rd", "1st", "2nd"}) add(m, "Seasonal", PRGTSE);
  EXPECT_EQ(cols(), "1st|2nd|3rd");
}

TEST_F(Effects, TradingDayContrastsInWeekdayOrder) {
  for (const char* d : {"Sat", "Fri", "Mon", "Wed", "Thu", "Tue"}) add(d, "Trading Day", PRGTTD);
  EXPECT_EQ(cols(), "Mon|Tue|Wed|Thu|Fri|Sat");
  // A title of the same weekday is a duplicate; the same title, in any
  // case, fails the title check before.
  EXPECT_TRUE(stops([] { add("Monday", "Trading Day", PRGTTD); }));
  EXPECT_TRUE(contains(errfile(), " ERROR: Monday already exists.\n"));
  EXPECT_TRUE(stops([] { add("mon", "Trading Day", PRGTTD); }));
  EXPECT_TRUE(contains(errfile(), " ERROR: mon is already in the regression.\n"));
}

TEST_F(Effects, AutomaticOutliersInDateOrderWithinTheirGroup) {
  // Unlike user outliers, these three share one group title although their type codes differ. The
  // sorting therefore happens inside the group: June 1990 before January 1991, and AO before TC
  // within June.
  add("LS1991.Jan", "Automatically Identified Outliers", PRGTAL);
  add("AO1990.Jun", "Automatically Identified Outliers", PRGTAA);
  add("TC1990.Jun", "Automatically Identified Outliers", PRGTAT);
  EXPECT_EQ(cols(), "AO1990.Jun|TC1990.Jun|LS1991.Jan");
}

TEST_F(Effects, RegimeFamiliesKeepTheirFormsTogether) {
  // "(starting " forms after "(before " forms after the full span.
  add("Mon II", "Trading Day (starting 1995.Jan)", 32);
  // The constant is added while the family has only its last form, so the two forms that follow
  // must be inserted ahead of it rather than appended.
  add("Const", "Constant", PRGTCN);
  add("Mon I", "Trading Day (before 1995.Jan)", 21);
  add("Mon", "Trading Day", PRGTTD);
  EXPECT_EQ(grps(),
            "Trading Day(1..1)|Trading Day (before 1995.Jan)(2..2)|"
            "Trading Day (starting 1995.Jan)(3..3)|Constant(4..4)");
  // The group title matches in spite of its case, so the column joins the existing group and
  // nothing stops.
  EXPECT_TRUE(stops([] { add("Tue I", "trading day (BEFORE 1995.Jan)", 21); }) == false);
  // The same form of the family again is refused.
  EXPECT_TRUE(stops([] { add("Mon I", "Trading Day (before 1996.Jan)", 21); }));
  EXPECT_TRUE(contains(errfile(), " ERROR: Trading Day (before 1996.Jan) is already in the regression.\n"))
      << errfile();
}

TEST_F(Effects, EightyFirstColumnIsRefused) {
  for (int k = 1; k <= 80; ++k) add("u" + std::to_string(k), "User-defined", PRGTUD);
  ASSERT_EQ(cmdl.nreg, 80);
  EXPECT_TRUE(stops([] { add("u81", "User-defined", PRGTUD); }));
  // The refused column must leave the count as it was.
  EXPECT_EQ(cmdl.nreg, 80);
  const std::string e = errfile();
  EXPECT_TRUE(contains(e,
                  "  \n"
                  " ERROR: Adding u81 exceeds the number of regression effects allowed\n"
                  "        in the model (80).\n"
                  " \n"
                  "        Check the regression model, change the automatic outlier options,\n"
                  "        (e.g. method to ADDONE, raise the critical value, or change types\n"
                  "        to identify AOs only), or change the program limits (see Section 2.7\n"
                  "        of the Tavisk Reference Manual).\n"))
      << e;
}

TEST_F(Effects, EightyFirstGroupIsRefusedByTheLimitToo) {
  // Eighty outliers fill the columns and the group titles alike: the 81st
  // outlier gets the limit message, not the title list's, and no title.
  const char* mon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int k = 0; k < 81; ++k) {
    // The names run month by month from January 1990. The last, k = 80, gives 1990 + 6 and month
    // index 8, hence AO1996.Sep in the message.
    const std::string n = "AO" + std::to_string(1990 + k / 12) + "." + mon[k % 12];
    if (k < 80) {
      add(n, n, PRGTAO);
      continue;
    }
    EXPECT_TRUE(stops([&] { add(n, n, PRGTAO); }));
    EXPECT_TRUE(contains(errfile(),
                    " ERROR: Adding AO1996.Sep exceeds the number of regression effects allowed\n"
                    "        in the model (80).\n"))
        << errfile();
    EXPECT_FALSE(contains(errfile(), "Too many elements")) << errfile();
  }
  EXPECT_EQ(cmdl.nreg, 80);
  EXPECT_EQ(cmdl.ngrp, 80);
  EXPECT_EQ(cmdl.ngrptl, 80);
}

TEST_F(Effects, DeletingColumnsCompactsTheGroupsAndTheMatrix) {
  add("Constant", "Constant", PRGTCN);
  add("Easter[8]", "Easter", PRGTEA);
  for (const char* d : {"Mon", "Tue", "Wed", "Thu"}) add(d, "Trading Day", PRGTTD);
  ASSERT_EQ(cmdl.nreg, 6);
  // Two rows of [X:y]: columns 1..6 and the series.
  for (int r = 0; r < 2; ++r)
    for (int j = 1; j <= 7; ++j) cmdldt.xy(r * 7 + j) = 10 * (r + 1) + j;
  // Drops three columns starting at column 3 from a matrix of two rows: Mon, Tue and Wed go, and
  // Thu moves from column 6 to column 3.
  dlrgef(3, 2, 3);
  EXPECT_EQ(cmdl.nreg, 3);
  EXPECT_EQ(cmdl.ncxy, 4);
  EXPECT_EQ(cols(), "Constant|Easter[8]|Thu");
  EXPECT_EQ(grps(), "Constant(1..1)|Easter(2..2)|Trading Day(3..3)");
  // Old columns 1, 2, 6 and 7 remain, packed into rows of four. The series column has to move
  // along with the regressors.
  const double want[8] = {11, 12, 16, 17, 21, 22, 26, 27};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(cmdldt.xy(k + 1), want[k]) << k;
  // A group left empty goes with its title.
  dlrgef(2, 2, 1);
  EXPECT_EQ(grps(), "Constant(1..1)|Trading Day(2..2)");
  // Two regressors are left, so columns 2 to 3 reach past them into the series column, which must
  // not be deleted.
  EXPECT_TRUE(stops([] { dlrgef(2, 2, 2); }));
  EXPECT_TRUE(contains(errfile(), " ERROR: Deleted columns,  2: 3, not within  2 column regression matrix.\n"))
      << errfile();
}

TEST_F(Effects, ColaddOpensColumnsInEveryRow) {
  farr<double, 1, 12> m{};
  for (int k = 1; k <= 6; ++k) m(k) = k;  // 2 rows of 3
  i32 nc = 3;
  // The new columns are to be numbers 2 to 3, so two are added to each row. The rows become 1 _ _
  // 2 3 and 4 _ _ 5 6, which is where the checks below look; the contents of the opened places are
  // not checked.
  coladd(2, 3, 2, 12, m.view(), nc);
  EXPECT_EQ(nc, 5);
  EXPECT_EQ(m(1), 1);
  EXPECT_EQ(m(4), 2);
  EXPECT_EQ(m(5), 3);
  EXPECT_EQ(m(6), 4);
  EXPECT_EQ(m(9), 5);
  EXPECT_EQ(m(10), 6);
  // Columns 1 to 3 would add three to the present five: 2 rows of 8 need 16 places and the array
  // has 12.
  EXPECT_TRUE(stops([&] { coladd(1, 3, 2, 12, m.view(), nc); }));
  EXPECT_TRUE(contains(errfile(), " ERROR: nrxy*(noldc+naddc)=   2*(   5+   3)>    12.\n"));
}

TEST_F(Effects, DesregWrapsTheTitleList) {
  std::FILE* out = std::tmpfile();
  uattach(44, out);
  units.unout = 44;
  nomdl();
  desreg("Regression Model", cmdl.ngrp, fvec<char>(cmdl.grptxt.c, 1, pgrptx), cmdl.grptpt.view(),
         cmdl.ngrptl);
  rote.lcmpct = true;
  add("Constant", "Constant", PRGTCN);
  add("Easter[8]", "Easter", PRGTEA);
  for (int k = 1; k <= 6; ++k) add("AO199" + std::to_string(k) + ".Jan", "AO199" + std::to_string(k) + ".Jan", PRGTAO, true);
  desreg("Regression Model", cmdl.ngrp, fvec<char>(cmdl.grptxt.c, 1, pgrptx), cmdl.grptpt.view(),
         cmdl.ngrptl);
  rote.lcmpct = false;
  std::string s = slurp(out);
  // The unit is detached before the file is closed, so that it does not keep a closed stream.
  uattach(44, nullptr);
  units.unout = 0;
  std::fclose(out);
  // The list shows group titles, hence Easter and not Easter[8]. A full line ends in its plus sign
  // and the next starts with two blanks. The first line has 68 characters; another title with its
  // plus sign would make 81.
  EXPECT_EQ(s,
            "\n Regression Model\n \n"
            " Regression Model     Constant + Easter + AO1991.Jan + AO1992.Jan + \n"
            "  AO1993.Jan + AO1994.Jan + AO1995.Jan + AO1996.Jan\n");
}

TEST_F(Effects, TradingDayNames) {
  ftext<25> nm;
  i32 n = 0;
  idate d{{1995, 1}};
  mktdlb(nm, n, 3, 15, d, 2, 12);
  EXPECT_EQ(std::string(nm.c, n), "tdstock[15]//1995.Jan//");
  // A year of notset leaves the date out altogether. Kind 0 alone does not do that: with a date it
  // gives /1995.Jan/, as the first case below shows.
  idate none{{notset, 1}};
  mktdlb(nm, n, 1, 31, none, 0, 12);
  EXPECT_EQ(std::string(nm.c, n), "td");
  // The kind decides which side of the date gets a double slash: neither for 0, the right for 1,
  // both for 2 and the left for -1.
  const char* want[4] = {"td1coef/1995.Jan/", "td1coef/1995.Jan//", "td1coef//1995.Jan//",
                         "td1coef//1995.Jan/"};
  const i32 kinds[4] = {0, 1, 2, -1};
  for (int k = 0; k < 4; ++k) {
    mktdlb(nm, n, 4, 31, d, kinds[k], 12);
    EXPECT_EQ(std::string(nm.c, n), want[k]);
  }
}

TEST_F(Effects, RegimeMask) {
  farr<bool, 1, nobsmx> m{};
  idate s{{1990, 1}}, d{{1990, 1}};
  // The regime changes at the very start of the series, so no row lies before it and the whole
  // mask is false.
  gtrgpt(s, d, 1, m.view(), 24);
  for (int i = 1; i <= nobsmx; ++i) ASSERT_FALSE(m(i)) << i;
  idate d2{{1991, 1}};
  // January 1991 is row 13. Kind 1 marks the rows before it, 1 to 12, and kind -1 the rows from it
  // to the last of the 24; rows past the count stay false.
  gtrgpt(s, d2, 1, m.view(), 24);
  EXPECT_TRUE(m(12));
  EXPECT_FALSE(m(13));
  gtrgpt(s, d2, -1, m.view(), 24);
  EXPECT_FALSE(m(12));
  EXPECT_TRUE(m(13));
  EXPECT_TRUE(m(24));
  EXPECT_FALSE(m(25));
}

TEST_F(Effects, LengthOfPeriodAndLeapYearValues) {
  farr<double, 1, 24> x{};
  farr<bool, 1, nobsmx> on{};
  on.fill(true);
  idate jan2000{{2000, 1}};
  // Month length less the mean month of 30.4375 days: 31 gives 0.5625 and the leap February 29
  // gives -1.4375.
  td7var(jan2000, 12, 2, 1, 1, true, false, false, x.view(), on.view());
  EXPECT_DOUBLE_EQ(x(1), 0.5625);
  EXPECT_DOUBLE_EQ(x(2), -1.4375);
  // The stock form accumulates these deviations: 0.9375 - 1.4375 = -0.5 for February.
  td7var(jan2000, 12, 2, 1, 1, true, true, false, x.view(), on.view());
  EXPECT_DOUBLE_EQ(x(1), 0.9375);
  EXPECT_DOUBLE_EQ(x(2), -0.5);
  idate feb1900{{1900, 2}};
  td7var(feb1900, 12, 1, 1, 1, false, false, false, x.view(), on.view());
  // 1900 is no leap year, so February is 28 - 28.25.
  EXPECT_DOUBLE_EQ(x(1), -0.25);
  idate q1{{2000, 1}};
  td7var(q1, 4, 2, 2, 2, false, false, true, x.view(), on.view());
  // The first quarter of 2000 has 91 days against a mean of 31 + 28.25 + 31 = 90.25; the second
  // always has 91, hence 1. With two columns to a row, column 2 lies at places 2 and 4.
  EXPECT_DOUBLE_EQ(x(2), 91.0 / 90.25);
  EXPECT_DOUBLE_EQ(x(4), 1.0);
  // A masked row takes the neutral value.
  on(1) = false;
  // The ratio form multiplies, so its neutral value is 1 and not 0.
  td7var(jan2000, 12, 1, 1, 1, true, false, true, x.view(), on.view());
  EXPECT_DOUBLE_EQ(x(1), 1.0);
}

TEST_F(Effects, OutlierNames) {
  struct c {
    const char* name;
    i32 sp;
    bool ok;
    i32 type, k1, k2;
    const char* msg;
  } cases[] = {
      {"AO1990.Jan", 12, true, OTAO, 1, 0, nullptr},
      {"ao1990.jan", 12, true, OTAO, 1, 0, nullptr},
      {"ls1991.3", 12, true, OTLS, 15, 0, nullptr},
      {"rp1990.3-1990.1", 12, true, OTRP, 3, 1, nullptr},
      {"ao1990.jan", 4, false, OTAO, 0, 0, "Outlier \"ao1990.jan\" does not occur on a valid date."},
      {"ao1990.5", 4, false, OTAO, 0, 0, "Outlier \"ao1990.5\" does not occur on a valid date."},
      {"rp1990.3", 12, false, OTRP, 3, 0, "\"rp1990.3\" is an invalid ramp outlier."},
      {"rp1990.3-", 12, false, OTRP, 3, 0,
       "Ramp outlier \"rp1990.3-\" does not have a valid end date."},
      {"xx1990.1", 12, false, 0, 0, 0, "Outlier type, \"xx1990.1\" is not an AO, LS, TC, or Rp."},
  };
  // Positions count from this date, so March 1991 is 12 + 3 = 15. A ramp that ends before it
  // starts, positions 3 and 1, is still read without error.
  idate s{{1990, 1}};
  for (const auto& k : cases) {
    // Start values that no case expects, so a result the call fails to set is noticed.
    i32 ty = -1, k1 = -1, k2 = -1;
    bool ok = true;
    std::fflush(err);
    const long before = std::ftell(err);
    rdotlr(k.name, s, k.sp, ty, k1, k2, ok, static_cast<i32>(std::strlen(k.name)));
    EXPECT_EQ(ok, k.ok) << k.name;
    // The type is checked for failing names too: a recognized prefix is reported even when the
    // date is bad, and an unknown one gives 0.
    EXPECT_EQ(ty, k.type) << k.name;
    if (k.ok) {
      EXPECT_EQ(k1, k.k1) << k.name;
      EXPECT_EQ(k2, k.k2) << k.name;
    } else {
      const std::string e = errfile().substr(static_cast<size_t>(before));
      EXPECT_TRUE(contains(e, std::string(" ERROR:  ") + k.msg)) << e;
    }
  }
}

TEST_F(Effects, RegimeOfAGroupTitle) {
  struct c {
    const char* title;
    i32 kind, k;
    bool ok;
  } cases[] = {
      {"Seasonal (before 1990.Jan)", 1, 1, true},
      {"Trading Day (starting 1991.Mar)", -1, 15, true},
      {"Seasonal (change for before 1990.Jan)", 0, 0, true},
      {"Trading Day (after 1991.Jan)", 0, 0, true},
      {"Seasonal (before 1990.Jax)", 1, 0, false},
  };
  idate s{{1990, 1}};
  for (const auto& k : cases) {
    // Neither 9 is an expected result, so the zeros for titles without a regime must come from the
    // call.
    i32 kind = 9, kk = 9;
    bool ok = true;
    rdregm(k.title, static_cast<i32>(std::strlen(k.title)), s, 12, kind, kk, ok);
    // The kind comes from the wording alone, so it is 1 even for the title whose month cannot be
    // read; only ok tells that the date failed.
    EXPECT_EQ(kind, k.kind) << k.title;
    EXPECT_EQ(ok, k.ok) << k.title;
    if (k.ok) {
      EXPECT_EQ(kk, k.k) << k.title;
    }
    // ttlkind must agree with rdregm on the kind for each title, the one with the bad date
    // included.
    EXPECT_EQ(ttlkind(k.title, static_cast<i32>(std::strlen(k.title))), k.kind) << k.title;
  }
}

}  // namespace
}  // namespace tvka::testing
