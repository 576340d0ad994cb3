// The regression spec: its arguments and end steps, the predefined
// regressor names with every check, the change-of-regime forms, the user
// regressors (inline and from files) and the order of the effect list.
#include <gtest/gtest.h>

#include <string>

#include "records/codes.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "regarima/effects.h"
#include "spec/getreg.h"
#include "tests/regarima/efflist.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

using Regression = SpecRead;

// n values v(i), twelve to a line.
template <class F>
std::string vals(int n, F v) {
  std::string d;
  // The index passed to v starts at 1. The text ends in a blank or a newline, so callers can put
  // the closing parenthesis straight after it.
  for (int i = 1; i <= n; ++i) d += std::to_string(v(i)) + (i % 12 == 0 ? "\n" : " ");
  return d;
}

// A monthly series of 120 values from 1990.Jan with a regression spec.
std::string reg(const std::string& args, int n = 120, const char* start = "1990.jan",
                const std::string& more = "") {
  // The extra text goes between the series spec and the regression spec, which is how a test sets
  // a transformation ahead of the regressors.
  return srs(n, "", start) + more + "regression{ " + args + " }\n";
}

TEST_F(Regression, EveryArgumentIsStored) {
  rdres r = read(reg("variables=(td easter[8] ao1992.jun)\n"
                     " user=(x1 x2) start=1990.jan\n"
                     " data=(" + vals(240, [](int i) { return i % 5; }) + ")\n"
                     " b=(0.1 0.2 0.3 0.4 0.5 0.6 0.7f 0.8 0.9 1.0f)\n"
                     " print=(none +regressionmatrix) save=rmx\n"
                     " aictest=(td easter user) eastermeans=no noapply=(ao user)\n"
                     " usertype=(holiday seasonal) tcrate=0.3 aicdiff=1.5 savelog=ats\n"
                     " centeruser=mean",
                     120, "1990.jan", "transform{ function=log }\n"));
  // The two results differ: ok turns false on an input error, which is reported and leaves fatal
  // off, while fatal means that the run itself was ended. Both have to be clear here before the
  // records are worth looking at.
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err;
  // td: six contrasts and the leap year; with the log transformation the
  // tail takes the leap year out (a prior adjustment instead).
  EXPECT_EQ(cols(), "Mon|Tue|Wed|Thu|Fri|Sat|Easter[8]|AO1992.jun|x1|x2");
  EXPECT_EQ(pradj.adjtyp, 4);
  // Each group is written as its title with its first and last column, so the ranges have to join
  // up and cover the ten columns without a gap.
  EXPECT_EQ(grps(),
            "Trading Day(1..6)|Easter(7..7)|AO1992.jun(8..8)|User-defined(9..10)");
  // One type code per column: six for trading day, then Easter, the outlier and the two user
  // regressors. The user columns keep 18 here although usertype gives them different types, which
  // are held in usrtyp.
  EXPECT_EQ(types(), "4,4,4,4,4,4,10,13,18,18");
  // b: under the log the list holds no leap-year value; one is put in for
  // the leap-year column, and goes with it.
  EXPECT_DOUBLE_EQ(cmdldt.b(1), 0.1);
  EXPECT_DOUBLE_EQ(cmdldt.b(6), 0.6);
  EXPECT_DOUBLE_EQ(cmdldt.b(7), 0.7);
  // The trailing f in 0.7f fixes the coefficient. The flag must stay with its value when the
  // leap-year entry is put in and taken out again, or it would end up on a neighbouring column.
  EXPECT_TRUE(cmdl.colfix(7));
  EXPECT_DOUBLE_EQ(cmdldt.b(8), 0.8);
  EXPECT_DOUBLE_EQ(cmdldt.b(9), 0.9);
  EXPECT_DOUBLE_EQ(cmdldt.b(10), 1.0);
  EXPECT_TRUE(cmdl.colfix(10));
  EXPECT_FALSE(cmdl.colfix(9));
  // 2 stands for a mix of fixed and free coefficients: columns 7 and 10 are fixed and the rest are
  // not.
  EXPECT_EQ(cmdl.regfxs, 2);
  EXPECT_TRUE(cpktd.tdon);
  // This stays on although the leap-year column has left the list, because the effect is still
  // handled, as a prior adjustment.
  EXPECT_TRUE(cpktd.tdlpy);
  EXPECT_EQ(usrreg.nusr, 2);
  // 240 values in two columns make 120 observations.
  EXPECT_EQ(armain.nusrob, 120);
  // With as many types as regressors, the types are matched to the names in order: holiday to x1,
  // seasonal to x2.
  EXPECT_EQ(usrreg.usrtyp(1), PRGUHL);
  EXPECT_EQ(usrreg.usrtyp(2), PRGUSE);
  EXPECT_EQ(numotl.nusrty, 2);
  EXPECT_EQ(aictst.itdaic, 1);
  EXPECT_TRUE(aictst.laices);
  EXPECT_TRUE(aictst.laicus);
  EXPECT_FALSE(armalg.leastm);
  // Three states appear in these flags: -1 when noapply names the effect, 1 when it is to be
  // applied, and 0 when it is not in the model, as the later noapply test shows.
  EXPECT_EQ(lntadj.adjao, -1);
  EXPECT_EQ(lntadj.adjusr, -1);
  EXPECT_EQ(lntadj.adjtd, 1);
  EXPECT_EQ(lntadj.adjhol, 1);
  EXPECT_DOUBLE_EQ(cmdl.tcrate, 0.3);
  EXPECT_DOUBLE_EQ(aictst.aicdiff, 1.5);
  // The means of the two regressors (values 0 1 2 3 4 repeating, row by
  // row) are taken out.
  double s1 = 0, s2 = 0;
  for (int i = 1; i <= 120; ++i) {
    // Regressor k of observation i sits at (i - 1) * 2 + k. Before centring each of the two
    // columns adds up to 240, as its values run through 0 to 4 in some order 24 times, so a sum
    // near zero shows that the mean of 2 was taken out.
    s1 += armadp.usrx.flat()((i - 1) * 2 + 1);
    s2 += armadp.usrx.flat()((i - 1) * 2 + 2);
  }
  EXPECT_NEAR(s1, 0.0, 1e-9);
  EXPECT_NEAR(s2, 0.0, 1e-9);
  i32 tf = 0, tc = 0;
  // The table is looked up by name within the range of the regression spec, so the test does not
  // depend on table numbers.
  tblslc("regression", tf, tc);
  i32 rmx = tblfnd("rmx", tf, tc);
  // A name that is not found must stop the test here, since the number is used as an index next.
  ASSERT_GT(rmx, 0);
  // After none, the plus sign puts this one table back. print uses its long name and save its
  // short one, and both have to reach the same table.
  EXPECT_TRUE(ctbllg.prttab(rmx));
  EXPECT_TRUE(ctbllg.savtab(rmx));
  EXPECT_TRUE(r.lmodel);
}

TEST_F(Regression, BadArguments) {
  // Both ends of the tcrate range are shut, so 0 and 1.0 are refused alike. Data and file exclude
  // each other, with a different message depending on which is read second; that is why the pair
  // appears in both orders.
  struct c {
    const char* args;
    const char* msg;
  } cases[] = {
      {"tcrate=1.0", "Value of tcrate must be between 0 and 1."},
      {"tcrate=0", "Value of tcrate must be between 0 and 1."},
      {"aictest=(td tdstock)", "Can only specify one type of trading day in aictest."},
      {"aictest=(td xx)",
       " ERROR:  Choices for aictest are td, tdnolpyear, tdstock, td1coef, td1nolpyear\n"
       "         user, and easter.\n"},
      {"eastermeans=maybe", "Choices for eastermeans are yes and no."},
      {"noapply=(td seasonal)", "Choices for the noapply argument are td, ao, ls, holiday, or user."},
      {"usertype=(td bogus)", "Improper entry for usertype.  See Section 7 of Reference Manual."},
      {"centeruser=median", "Choices for centeruser are mean and seasonal."},
      {"user=(a b) data=(1 2 3) file='x.dat'", "Already have user regression"},
      {"user=(a b) file='x.dat' data=(1 2 3)", "Getting data from a file"},
  };
  // Each spec is read afresh, and the message has to appear somewhere in the error text, not be
  // all of it.
  for (const auto& k : cases) {
    rdres r = read(reg(k.args));
    EXPECT_FALSE(r.ok) << k.args;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.args << "\n" << r.err;
  }
  // tcrate in both the outlier and the regression spec.
  rdres r = read(srs(120) + "outlier{ tcrate=0.5 }\nregression{ tcrate=0.3 }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Cannot specify tcrate in both the regression and outlier specs")) << r.err;
  // The value from the first spec stays; the refused second one must not overwrite it.
  EXPECT_DOUBLE_EQ(cmdl.tcrate, 0.5);
  // The same argument alone is accepted, which also shows that the tcrate of the read before is
  // not carried over.
  r = read(reg("tcrate=0.3"));
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_DOUBLE_EQ(cmdl.tcrate, 0.3);
}

TEST_F(Regression, UserRegressorsEndSteps) {
  // 241 values cannot be split into two columns, as 241 = 2 * 120 + 1.
  const std::string d241 = vals(241, [](int) { return 1; });
  // 240 values are more than enough for one regressor, so in the case that uses them only the
  // start date can be at fault.
  const std::string d240 = vals(240, [](int) { return 1; });
  // These conditions concern several arguments together. In the case with b, td makes seven
  // columns without a log transformation, six contrasts and the leap year, so six values are one
  // too few.
  struct c {
    std::string args;
    const char* msg;
  } cases[] = {
      {"user=(x1 x2) data=(" + d241 + ")",
       "  \n ERROR: Number of user-defined X elements= 241\n"
       "        not equal to a multiple of the number of columns=  2.\n \n"},
      {"user=(x1 x2)",
       "  \n ERROR: Need to specify both user-defined regression variables (with user\n"
       "        argument) and X matrix (with file or data argument).\n"},
      {"variables=td b=(1 2 3 4 5 6)",
       " ERROR: Number of initial values is not the same as the number of regression\n"
       "        variables.\n"},
      {"usertype=(holiday) variables=const",
       " ERROR: Cannot specify group types for user-defined regression\n"
       "        variables if user-defined regression variables are not\n"
       "        defined in the regression spec.\n"},
      // The data start one period after the span.
      {"user=x1 start=1990.feb data=(" + d240 + ")",
       "span of the data start date, 1990.Jan, must begin on or after"},
  };
  for (const auto& k : cases) {
    rdres r = read(reg(k.args));
    EXPECT_FALSE(r.ok) << k.args;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.args << "\n" << r.err;
  }
}

TEST_F(Regression, OneUserTypeAppliesToAllAndSetsTheHolidayFlag) {
  // 360 values for three regressors give the 120 observations of the span.
  const std::string d = vals(360, [](int i) { return i % 3; });
  rdres r = read(reg("user=(a b c) data=(" + d + ") usertype=holiday"));
  ASSERT_TRUE(r.ok) << r.err;
  // A single type for several regressors is copied to each of them; it does not stop at the first.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(usrreg.usrtyp(k), PRGUHL) << k;
  EXPECT_EQ(lntadj.adjhol, 1);
  // No holiday anywhere: the holiday effect is not in the model.
  r = read(reg("user=(a b c) data=(" + d + ")"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(lntadj.adjhol, 0);
  // Without usertype each user regressor gets the plain user-defined type.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(usrreg.usrtyp(k), PRGTUD) << k;
}

TEST_F(Regression, SeasonalCentringZeroesEachCalendarMonth) {
  // The pattern repeats every 11 values and so runs out of step with the 12 months. Each calendar
  // month holds ten different numbers from 0 to 10, which add up to between 45 and 55, so the zero
  // sums below can only come from the centring.
  const std::string d = vals(120, [](int i) { return (i * 7) % 11; });
  rdres r = read(reg("user=x data=(" + d + ") centeruser=seasonal"));
  ASSERT_TRUE(r.ok) << r.err;
  for (int m = 1; m <= 12; ++m) {
    double s = 0;
    // With one regressor the index is the observation number, and since the data start in January,
    // stepping by 12 from m stays in calendar month m.
    for (int i = m; i <= 120; i += 12) s += armadp.usrx.flat()(i);
    EXPECT_NEAR(s, 0.0, 1e-9) << m;
  }
}

TEST_F(Regression, NoapplyAndEffectsNotInTheModel) {
  rdres r = read(reg("variables=td noapply=td"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(lntadj.adjtd, -1);
  r = read(reg("variables=const"));
  ASSERT_TRUE(r.ok) << r.err;
  // An effect that is not in the model is switched to 0, so that nothing later tries to apply it.
  EXPECT_EQ(lntadj.adjtd, 0);
  EXPECT_EQ(lntadj.adjhol, 0);
  // The outlier flag keeps its 1 although the model has no outlier; only the trading-day and
  // holiday flags drop to 0 here.
  EXPECT_EQ(lntadj.adjao, 1);
  r = read(reg("variables=const noapply=td"));
  ASSERT_TRUE(r.ok) << r.err;
  // The request in noapply wins over the absence of the effect: -1 is kept and not replaced by 0.
  EXPECT_EQ(lntadj.adjtd, -1);
}

TEST_F(Regression, FixedStateOfTheCoefficients) {
  struct c {
    const char* args;
    // 0 when no initial values are given, 1 when they are given but none is fixed, 2 when only
    // some are fixed, 3 when all are. An empty place in b counts as not fixed, so (1f ,) gives 2.
    i32 regfxs;
  } cases[] = {
      {"variables=(const easter[8])", 0},
      {"variables=(const easter[8]) b=(1 2)", 1},
      {"variables=(const easter[8]) b=(1f 2)", 2},
      {"variables=(const easter[8]) b=(1f 2f)", 3},
      {"variables=(const easter[8]) b=(1f ,)", 2},
  };
  for (const auto& k : cases) {
    rdres r = read(reg(k.args));
    ASSERT_TRUE(r.ok) << k.args << r.err;
    EXPECT_EQ(cmdl.regfxs, k.regfxs) << k.args;
  }
}

TEST_F(Regression, MixedVariablesListInTheEffectListsOrder) {
  rdres r = read(reg("variables=(ls1992.jan td ao1991.mar seasonal const easter[8] "
                     "ao1990.feb tc1991.mar)"));
  ASSERT_TRUE(r.ok) << r.err;
  // The outliers after the first are put in date and type order around it;
  // the other groups in the order named.
  EXPECT_EQ(grps(),
            "AO1990.feb(1..1)|AO1991.mar(2..2)|TC1991.mar(3..3)|LS1992.jan(4..4)|"
            "Trading Day(5..10)|Leap Year(11..11)|Seasonal(12..22)|Constant(23..23)|"
            "Easter(24..24)");
  // 4 outliers, 6 trading-day contrasts, 1 leap year, 11 seasonal dummies, the constant and Easter
  // make 24.
  EXPECT_EQ(cmdl.nreg, 24);
  // One more than the number of regressors.
  EXPECT_EQ(cmdl.ncxy, 25);
  EXPECT_TRUE(cmdl.lsreg);
}

TEST_F(Regression, ChangeOfRegimeForms) {
  // The slashes around the date choose the form. /date// keeps the effect before the date, //date/
  // from the date on, and //date// makes a separate set for each side. /date/ keeps a set for the
  // whole series and adds one for the change before the date. The stored codes are 1, -1, 2 and 0
  // in that order.
  struct c {
    const char* vars;
    const char* groups;
    i32 rgmtyp;
    bool tdon;
  } cases[] = {
      {"td/1995.jan//",
       "Trading Day (before 1995.Jan)(1..6)|Leap Year (before 1995.Jan)(7..7)", 1, false},
      {"td//1995.jan/",
       "Trading Day (starting 1995.Jan)(1..6)|Leap Year (starting 1995.Jan)(7..7)", -1, false},
      {"td//1995.jan//",
       "Trading Day (before 1995.Jan)(1..6)|Trading Day (starting 1995.Jan)(7..12)|"
       "Leap Year (before 1995.Jan)(13..13)|Leap Year (starting 1995.Jan)(14..14)",
       2, false},
      {"tdnolpyear/1995.jan/",
       "Trading Day (after 1995.Jan)(1..6)|Trading Day (change for before 1995.Jan)(7..12)", 0,
       true},
  };
  for (const auto& k : cases) {
    rdres r = read(reg(std::string("variables=") + k.vars));
    ASSERT_TRUE(r.ok) << k.vars << r.err;
    EXPECT_EQ(grps(), k.groups) << k.vars;
    EXPECT_EQ(cpktd.rgmtyp, k.rgmtyp) << k.vars;
    // Only the form with a set for the whole series counts as ordinary trading day. The others
    // leave this off and are seen through tdrgm alone, so code that asks about trading day has to
    // look at both flags.
    EXPECT_EQ(cpktd.tdon, k.tdon) << k.vars;
    EXPECT_TRUE(cpktd.tdrgm) << k.vars;
    EXPECT_EQ(cpktd.rgmdat(1), 1995) << k.vars;
  }
  // The stock length of month: both forms keep apart within the 23
  // characters of a column title.
  rdres r = read(srs(120, "type=stock") + "regression{ variables=(lomstock//1995.jan//) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // "Stock Length-of-Month" has 21 characters. With " I" it fills the 23 exactly; with " II" it
  // would need 24, so the base title loses a letter and the suffix stays whole.
  EXPECT_EQ(cols(), "Stock Length-of-Month I|Stock Length-of-Mont II");
  r = read(reg("variables=(seasonal/1995.jan//)"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(grps(), "Seasonal (before 1995.Jan)(1..11)");
  EXPECT_EQ(coltitle(1), "Jan I");
  EXPECT_TRUE(cmdl.lsrgm);
  // Seasonal regressors confined to one regime set lsrgm and not lsreg, whereas a plain seasonal
  // sets lsreg, as in the mixed list above.
  EXPECT_FALSE(cmdl.lsreg);
  r = read(reg("variables=(seasonal/1990.jan/)"));
  // A change at the very first observation would leave nothing before it, so the first period of
  // the series does not count as within it.
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Date given for change of regime not within the series.")) << r.err;
}

// Each predefined or outlier name with its checks: the message, or none
// and the column titles added.
TEST_F(Regression, PredefinedNames) {
  // The default series runs from 1990.jan to 1999.dec, and many names test its ends. An additive
  // outlier may fall on the first period but a level shift may not, and both may fall on the last.
  // For windows and days, the last accepted value is often paired with the first refused one, such
  // as tdstock[31] and tdstock[32]. sincos[6] gives a cosine alone, because sin(2pi*6t/12) is zero
  // in every month.
  struct c {
    const char* vars;
    const char* msg;    // an input error, or null
    const char* cols;   // the columns when there is none
    // This sets the series type, which decides between flow and stock regressors. If it is left
    // out, neither kind is refused.
    const char* extra = "";  // more of the series spec
    int n = 120;
    // Only the calendar limits need another start. With 120 months, 2095.jan runs to 2104.dec and
    // so passes the 2100 limit for holidays, though the start itself is allowed.
    const char* start = "1990.jan";
  } cases[] = {
      {"bogus", "Regression variable name \"bogus\" not found", nullptr},
      {"ls1990.jan", "Not within series", nullptr},
      {"ls1999.dec", nullptr, "LS1999.dec"},
      {"ls2000.jan", "Not within series", nullptr},
      {"ls1990.feb", nullptr, "LS1990.feb"},
      {"(ao1990.jan ao1999.dec)", nullptr, "AO1990.jan|AO1999.dec"},
      {"ao2000.jan", "Not within series", nullptr},
      {"rp1990.3-1990.3", "Begining and end of ramp reversed", nullptr},
      {"rp1990.3-2001.1", "End of ramp not within series", nullptr},
      {"rp1989.3-1990.5", "Begining of ramp not within series", nullptr},
      {"rp1990.3-1991.1", nullptr, "Rp1990.3-1991.1"},
      {"ao1990.jax", "See the above AO, LS, TC, or RP error.", nullptr},
      {"lom", nullptr, "Length-of-Month"},
      {"loq", nullptr, "Length-of-Month"},
      {"(td lpyear)", "the td or td1coef option.", nullptr},
      {"td", nullptr, "Mon|Tue|Wed|Thu|Fri|Sat|Leap Year"},
      {"td1coef", nullptr, "Weekday|Leap Year"},
      {"(tdnolpyear lpyear)", nullptr, "Mon|Tue|Wed|Thu|Fri|Sat|Leap Year"},
      {"(lpyear lom)", "Can't add a length of month variable when using the leap year", nullptr},
      {"(lom lpyear)", "Can't add a leap year variable when using the length of month", nullptr},
      {"(td td)", "Already have trading day effects.", nullptr},
      {"sincos[6]", nullptr, "cos(2pi*6t/12)"},
      {"sincos[1,6]", nullptr, "cos(2pi*1t/12)|sin(2pi*1t/12)|cos(2pi*6t/12)"},
      {"sincos", "Must specify the sine-cosine term explicitly.", nullptr},
      {"(seasonal sincos[1])", "Already have seasonal effects or seasonal difference", nullptr},
      {"(seasonal seasonal)", "Already have seasonal effects or seasonal difference.", nullptr},
      {"easter[25]", nullptr, "Easter[25]"},
      {"sceaster[25]", "The Statistics Canada Easter window must be from 1 to 24.", nullptr},
      {"easter[0]", "The Easter window must be from 1 to 25.", nullptr},
      {"easter", "Must specify the Easter window length explicitly", nullptr},
      {"(easter[1] easter[8])", nullptr, "Easter[1]|Easter[8]"},
      {"thank[0]", "The Thanksgiving day window must be from -8 to 17 (excluding 0)", nullptr},
      {"thank[18]", "The Thanksgiving day window must be from -8 to 17 (excluding 0)", nullptr},
      {"thank[-8]", nullptr, "Thanksgiving[-8]"},
      {"(labor[1] labor[8])", "A Labor Day regressor is already included in the regARIMA model.",
       nullptr},
      {"labor[26]", "The Labor Day window must be from 1 to 25.", nullptr},
      {"tdstock[31]", nullptr, "Mon|Tue|Wed|Thu|Fri|Sat"},
      {"tdstock[32]", "Stock TD sample day must be (1:31)", nullptr},
      {"tdstock", "Must specify the Stock TD sample day explicitly", nullptr},
      {"td", "Cannot use flow trading day regressors for stock series.", nullptr, "type=stock"},
      {"tdstock[15]", "Cannot use stock trading day regressors for flow series.", nullptr,
       "type=flow"},
      {"lomstock", "Cannot use stock length of month regressor for flow series.", nullptr,
       "type=flow"},
      {"easter[8]", "Cannot use Easter regressor for stock series.", nullptr, "type=stock"},
      {"td", "No trading variables before 1776.  Try including the century in", nullptr, "",
       120, "1700.jan"},
      {"easter[8]", "No Easter effect before 1901.  Try including the century in the", nullptr,
       "", 120, "1900.jan"},
      {"easter[8]", "Cannot compute holiday effect after 2100", nullptr, "", 120, "2095.jan"},
      {"thank[1]", "Thanksgiving-Christmas day effect not defined before 1939.", nullptr, "", 120,
       "1930.jan"},
  };
  for (const auto& k : cases) {
    const std::string extra = k.extra;
    std::string text = srs(k.n, extra, k.start) + "regression{ variables=" + k.vars + " }\n";
    rdres r = read(text);
    // The titles are null for a refused name, so they may be compared only in the other branch.
    if (k.msg != nullptr) {
      EXPECT_FALSE(r.ok) << k.vars;
      EXPECT_TRUE(contains(r.err, k.msg)) << k.vars << "\n" << r.err;
    } else {
      EXPECT_TRUE(r.ok) << k.vars << "\n" << r.err;
      // The label gives only the name; td and easter[8] each appear several times, with different
      // series types and starts, so a failure has to be traced through the error text as well.
      EXPECT_EQ(cols(), k.cols) << k.vars;
    }
  }
  // Quarterly data: the length of the quarter, ordinal dummies.
  rdres r = read("series{ start=1990.1 period=4 data=(" + std::string(40, ' ') +
                 "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20) }\n"
                 "regression{ variables=(lom seasonal) }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // The same name, lom, takes its title from the period of the series, and loq on monthly data
  // likewise gives Length-of-Month. Four quarters need only three dummies, as the last one is left
  // out.
  EXPECT_EQ(cols(), "Length-of-Quarter|1st|2nd|3rd");
  // A sin-cos frequency beyond the period ends the list with its message.
  r = read(reg("variables=sincos[7]"));
  // The highest frequency for monthly data is 12 / 2 = 6, so 7 is the first one refused.
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, " ERROR: Cannot have a sin-cos variable pair with, i=   7.\n")) << r.err;
}

TEST_F(Regression, DuplicateOutlierNamesEndTheRun) {
  rdres r = read(reg("variables=(AO1990.Jan ao1990.jan)"));
  // The two spellings differ only in case and have to count as the same outlier. Unlike most bad
  // input in these tests, this ends the run.
  EXPECT_TRUE(r.fatal);
  EXPECT_TRUE(contains(r.err, " ERROR: AO1990.jan is already in the regression.")) << r.err;
}

TEST_F(Regression, TooManyEffectsEndTheRun) {
  // 79 outliers and two more regressors: the 81st column, a predefined
  // regressor or a user-defined one, ends the run with the effect list's
  // message.
  std::string v;
  // The loop starts at 2 and so gives 79 dates, from 1990.2 to 1996.8, all inside the 120 months.
  // A line break after every eighth value of i splits the long list over several lines.
  for (int i = 2; i <= 80; ++i) {
    const int y = 1990 + (i - 1) / 12, m = (i - 1) % 12 + 1;
    v += "ao" + std::to_string(y) + "." + std::to_string(m) + (i % 8 == 0 ? "\n" : " ");
  }
  // The closing part of the message is the same for both kinds of regressor; only the name in its
  // first line changes.
  const std::string advice =
      "        in the model (80).\n"
      " \n"
      "        Check the regression model, change the automatic outlier options,\n"
      "        (e.g. method to ADDONE, raise the critical value, or change types\n"
      "        to identify AOs only), or change the program limits (see Section 2.7\n"
      "        of the Tavisk Reference Manual).\n";
  rdres r = read(reg("variables=(" + v + "const easter[8])"));
  // The constant is column 80 and still fits; Easter[8] is the 81st and is the one the message
  // must name.
  EXPECT_TRUE(r.fatal) << r.err;
  EXPECT_TRUE(contains(r.err, " ERROR: Adding Easter[8] exceeds the number of regression effects allowed\n" +
                             advice))
      << r.err;
  // The count must not pass the limit even when the run is ended, because it is used to index
  // lists of that size.
  EXPECT_LE(cmdl.nreg, 80);
  // 240 values fit two regressors over 120 observations, so the data give no cause of their own
  // for an error. The first regressor takes column 80 and the second, b, is refused.
  const std::string d = vals(240, [](int) { return 1; });
  r = read(reg("variables=(" + v + ") user=(a b) data=(" + d + ")"));
  EXPECT_TRUE(r.fatal) << r.err;
  EXPECT_TRUE(contains(r.err, " ERROR: Adding b exceeds the number of regression effects allowed\n" + advice))
      << r.err;
  EXPECT_LE(cmdl.nreg, 80);
}

TEST_F(Regression, LntregressionNames) {
  rdres r = read(srs(120) + "lntregression{ variables=(td ls1990.jan seasonal) }\n");
  EXPECT_FALSE(r.ok);
  // Both unsuitable names are reported from a single read, so the list is read on after the first
  // bad one.
  EXPECT_TRUE(contains(r.err, "Irregular Component Regression variable name \"ls1990.jan\" not found"))
      << r.err;
  EXPECT_TRUE(contains(r.err, "Irregular Component Regression variable name \"seasonal\" not found"))
      << r.err;
}

}  // namespace
}  // namespace tvka::testing

namespace tvka::testing {
namespace {

// User regressors read from a file, in the layouts of the series data
// reader.
class UserFiles : public SpecRead {
 protected:
  // Path of the temporary data file; each test has its own, created in SetUp and removed in
  // TearDown.
  std::string dat;
  void SetUp() override {
    SpecRead::SetUp();
    // mkstemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tvka_h11_usr_XXXXXX";
    int fd = mkstemp(tmpl);
    // Only the name is needed, as write() opens the file again by itself. Without the close, each
    // test would leave a descriptor open.
    if (fd >= 0) ::close(fd);
    dat = tmpl;
  }
  void TearDown() override {
    // The steps of SetUp are undone in reverse order: first the file, then what the base class set
    // up.
    std::remove(dat.c_str());
    SpecRead::TearDown();
  }
  void write(const std::string& text) {
    // Opening for writing empties the file, so a second write in the same test replaces the first.
    // Binary mode keeps the line ends as given.
    std::FILE* f = std::fopen(dat.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  // Two regressors, 132 observations from 1990.Jan: observation i holds i
  // and 1000 + i.
  static std::string rows(const char* how) {
    std::string s;
    for (int i = 1; i <= 132; ++i) {
      // i - 1 makes the division start at zero: i = 12 gives 1990.12, i = 13 gives 1991.1, and i =
      // 132 gives 2000.12.
      const int y = 1990 + (i - 1) / 12, m = (i - 1) % 12 + 1;
      const std::string a = std::to_string(i), b = std::to_string(1000 + i);
      // The conversion to std::string is needed, as comparing two char pointers would compare
      // addresses and not the text.
      if (std::string(how) == "free") s += a + " " + b + "\n";
      // freecomma: the comma is the decimal mark
      if (std::string(how) == "freecomma") s += a + ",0 " + b + ",0\n";
      if (std::string(how) == "datevalue")
        s += std::to_string(y) + " " + std::to_string(m) + " " + a + " " + b + "\n";
      // Year and month are joined into one number, 199001 for the first row, and the fields are
      // separated by tabs.
      if (std::string(how) == "tvksave")
        s += std::to_string(y * 100 + m) + "\t" + a + "\t" + b + "\n";
      if (std::string(how) == "record") {
        char l[32];
        // Two fields of ten columns each, which is what the format (2f10.0) in the test reads. The
        // 20 characters and the closing null fit in the 32 bytes.
        std::snprintf(l, sizeof l, "%10d%10d", i, 1000 + i);
        s += l;
        s += "\n";
      }
    }
    // This layout carries two heading lines, names and dashes, ahead of the values; they are put
    // in front once the rows are done.
    if (std::string(how) == "tvksave") s = "date\tx1\tx2\n----\t--\t--\n" + s;
    return s;
  }
};

TEST_F(UserFiles, EveryLayoutOfTheDataReader) {
  struct c {
    const char* layout;
    const char* format;
  } cases[] = {{"free", ""},
               {"freecomma", " format=freecomma"},
               {"datevalue", " format=datevalue"},
               {"tvksave", " format=tvksave"},
               {"record", " format='(2f10.0)'"}};
  for (const auto& k : cases) {
    write(rows(k.layout));
    rdres r = read(reg(std::string("user=(x1 x2) file=\"") + dat + "\"" + k.format +
                       " start=1990.jan"));
    // A layout that is not read ends the test, since the checks after it would only look at
    // records that were not filled.
    ASSERT_TRUE(r.ok) << k.layout << "\n" << r.err;
    EXPECT_EQ(usrreg.nusr, 2) << k.layout;
    // The file covers a year more than the span of 120, and the whole of it is kept.
    EXPECT_EQ(armain.nusrob, 132) << k.layout;
    EXPECT_DOUBLE_EQ(armadp.usrx.flat()(1), 1.0) << k.layout;
    EXPECT_DOUBLE_EQ(armadp.usrx.flat()(2), 1001.0) << k.layout;
    // (132 - 1) * 2 + 1 = 263 is the first regressor in the last row, so this shows that the rows
    // were read to the end and stayed in step.
    EXPECT_DOUBLE_EQ(armadp.usrx.flat()(263), 132.0) << k.layout;
    EXPECT_EQ(cols(), "x1|x2") << k.layout;
  }
  // The card layouts and tramo do not hold user regressors.
  write(rows("free"));
  rdres r = read(reg(std::string("user=(x1 x2) file=\"") + dat + "\" format=tramo"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Cannot use the tramo format to read in user-defined regressors."))
      << r.err;
  // A file with names and no user argument.
  r = read(reg(std::string("file=\"") + dat + "\""));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Need to specify both user-defined regression variables")) << r.err;
}

TEST_F(UserFiles, TooFewValuesForTheForecastsIsAnInputError) {
  // The data cover the span, but an adjustment forecasts a year.
  std::string s;
  for (int i = 1; i <= 120; ++i) s += std::to_string(i % 4) + "\n";
  write(s);
  rdres r = read(reg(std::string("user=x1 file=\"") + dat + "\""));
  // Nothing asks for forecasts here, so 120 observations that cover the span exactly are enough.
  EXPECT_TRUE(r.ok) << r.err;
  r = read(reg(std::string("user=x1 file=\"") + dat + "\"") + "lnt{ }\n");
  EXPECT_FALSE(r.ok);
  // The shortage is reported as an input error and must not end the run.
  EXPECT_FALSE(r.fatal);
  EXPECT_TRUE(contains(r.err, "  \n ERROR: The user-defined regression variables hold 120 observations "
                         "from 1990.Jan;\n"
                         "        the span with its backcasts and forecasts needs 132 from "
                         "1990.Jan.\n"
                         "        The values are read from " + dat + ".\n"))
      << r.err;
  // Inline values likewise.
  r = read(reg("user=x1 data=(" + vals(120, [](int i) { return i % 3; }) + ")") +
           "forecast{ maxlead=6 maxback=3 }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "The values are given in the data argument.")) << r.err;
  // The span of 120 with 6 forecasts and 3 backcasts needs 129 observations, and three months
  // before 1990.Jan is 1989.Oct. Backcasts thus move the required start as well as the count.
  EXPECT_TRUE(contains(r.err, "needs 129 from 1989.Oct.")) << r.err;
}

}  // namespace
}  // namespace tvka::testing
