// The ARIMA model notation: accepted forms and each error.
#include <cstdio>
#include <string>
#include <vector>

#include "io/files.h"
#include "records/regarima.h"
#include "regarima/mdlint.h"
#include "spec/mdlnot.h"
#include "tests/spec/speclex.h"
#include "tests/regarima/oprdesc.h"

namespace tvka::testing {
namespace {

// Lags from..to with one blank between them and none at the ends: lagrun(1, 3) gives "1 2 3". The
// table runs it from 1 to 37, one lag more than an MA list may hold.
std::string lagrun(int from, int to) {
  std::string s;
  for (int k = from; k <= to; ++k) s += (k > from ? " " : "") + std::to_string(k);
  return s;
}

class Mdlnot : public SpecLex {
 protected:
  // Takes the messages out of the captured screen text, in the order shown. A line starting with
  // ERROR or WARNING opens a message, and a following line indented by at least nine blanks is
  // joined on as its rest. The echoed input, the caret and the "Problem was" lines drop out, so a
  // case lists message texts alone.
  std::vector<std::string> msgs() {
    std::vector<std::string> v;
    bool inmsg = false;
    for (const auto& l : lines(screen())) {
      const size_t ind = l.rfind(" ERROR:  ", 0) == 0 ? 0 : (l.rfind(" WARNING:  ", 0) == 0 ? 0 : 1);
      if (ind == 0) {
        v.push_back(l);
        inmsg = true;
      } else if (inmsg && l.rfind("         ", 0) == 0 && l.find("Problem was") == std::string::npos) {
        // No blank is put in at the joint: the spacing there comes from the end of the line
        // before.
        v.back() += l.substr(l.find_first_not_of(' '));  // the wrapped second part
      } else {
        // Closing the message here keeps the caret line of the next report, which is deeply
        // indented too, from being joined to this message: the echoed " Line" text stands between
        // them and lands in this branch.
        inmsg = false;
      }
    }
    return v;
  }
};

struct mcase {
  std::string text;
  // Goes into cmdl.sp. A second group without a written period takes it, and a written period
  // equal to it makes the group seasonal. With 1 there is no seasonal period to take, so "(0 1
  // 1)(0 1 1)" is refused.
  i32 sp;
  bool ok;
  // Each factor lists lag:coefficient, with "?" where the notation gives no value. Differencing
  // twice is 1 - 2B + B^2, held as the lag terms 2 and -1, hence {1:2F 2:-1F} for "(0 2 0)".
  std::string fac;  // factors when accepted
  // ndiff and nsdiff count differences given as plain orders at period 1 and at sp, so "(0 [1] 0)"
  // and "(0 1 1)5" leave both 0. The other three are the highest lags of the whole operators,
  // where the factors' orders times their periods add up: "(0 1 1)(0 1 1)" with sp 12 gives 1 + 12
  // = 13.
  std::vector<i32> orders;  // ndiff, nsdiff, arord, dford, maord when accepted
  std::vector<std::string> msg;
};

TEST_F(Mdlnot, AcceptedFormsAndErrors) {
  const std::string nsma = "Nonseasonal MA{1:?}";
  // Several cases sit right at a limit. "(0 133 0)" fills the 133 coefficients and passes, while
  // "(1 133 0)" asks for 134 and "(0 132 [1 2])" has room for lag 1 but not for lag 2. "(0 0 1)(0
  // 0 3)12" comes to an MA order of 1 + 36 = 37. Among the products, 1073741824 * 4 is 2^32, which
  // 32 bits would hold as 0.
  const mcase cases[] = {
      {"(0 1 1)(0 1 1)", 12, true,
       "Nonseasonal Difference{1:1F} Seasonal Difference{12:1F} Nonseasonal MA{1:?} Seasonal MA{12:?}",
       {1, 1, 0, 13, 13}, {}},
      {"(0,1,1)", 12, true, "Nonseasonal Difference{1:1F} " + nsma, {1, 0, 0, 1, 1}, {}},
      {"(0 1 1)12", 12, true, "Seasonal Difference{12:1F} Seasonal MA{12:?}", {0, 1, 0, 12, 12}, {}},
      {"(0 1 1)(0 1 1)12(1 0 0)", 12, true,
       "Nonseasonal Difference{1:1F} Seasonal Difference{12:1F} Seasonal AR{12:?} "
       "Nonseasonal MA{1:?} Seasonal MA{12:?}",
       {1, 1, 12, 13, 13}, {}},
      {"(2 1 0)(0 1 1)", 4, true,
       "Nonseasonal Difference{1:1F} Seasonal Difference{4:1F} Nonseasonal AR{1:? 2:?} "
       "Seasonal MA{4:?}",
       {1, 1, 2, 5, 4}, {}},
      {"([1 3] 0 0)", 12, true, "Nonseasonal AR{1:? 3:?}", {0, 0, 3, 0, 0}, {}},
      {"([3,1] 0 0)", 12, true, "Nonseasonal AR{1:? 3:?}", {0, 0, 3, 0, 0},
       {" WARNING:  Lags must be specified from smallest to largest; lags will be sorted."}},
      {"(0 2 0)", 12, true, "Nonseasonal Difference{1:2F 2:-1F}", {2, 0, 0, 2, 0}, {}},
      {"(0 [1] 0)", 12, true, "Nonseasonal Difference{1:?F}", {0, 0, 0, 1, 0}, {}},
      {"(0 1 1)5", 12, true, "Period 5 Difference{5:1F} Period 5 MA{5:?}", {0, 0, 0, 5, 5}, {}},
      {"(0 133 0)", 12, true, "", {133, 0, 0, 133, 0}, {}},
      {"(0 0 0)", 12, true, "", {0, 0, 0, 0, 0}, {}},
      // errors
      {"5", 12, false, "", {}, {" ERROR:  Expected \"(\" in  (AR DIFF MA)"}},
      {"(0 1 1", 12, false, "", {}, {" ERROR:  Expected \")\" after (AR DIFF MA"}},
      {"(0 1 1)(0 1 1)(1 0 0)", 12, false, "", {},
       {" ERROR:  Must explicitly specify the period in (AR DIFF MA)period"}},
      {"(0 1 1)(0 1 1)", 1, false, "", {},
       {" ERROR:  Must explicitly specify the period in (AR DIFF MA)period"}},
      {"(0 1 1)0", 12, false, "", {},
       {" ERROR:  Period specified in (AR DIFF MA)period must be greater than zero."}},
      {"(37 0 0)", 12, false, "", {}, {" ERROR:  Maximum number of AR lags, 36, exceeded."}},
      // an order past the lags of a factor is also too large an operator
      {"(0 145 0)", 12, false, "", {},
       {" ERROR:  Maximum number of DIFF lags, 144, exceeded.",
        " ERROR:  Order of the differencing operator is too large."}},
      {"(0 1 1)(0 145 0)12", 12, false, "", {},
       {" ERROR:  Maximum number of DIFF lags, 144, exceeded.",
        " ERROR:  Order of the differencing operator is too large."}},
      {"(0 0 37)", 12, false, "", {}, {" ERROR:  Maximum number of MA lags, 36, exceeded."}},
      {"(12 0 0)(12 0 0)12", 12, false, "", {}, {" ERROR:  Order of the AR operator is too large."}},
      {"(0 0 1)(0 0 3)12", 12, false, "", {}, {" ERROR:  Order of the MA operator is too large."}},
      {"(0 100 0)(0 4 0)12", 12, false, "", {},
       {" ERROR:  Order of the full differencing operator is too large."}},
      {"(-1 0 0)", 12, false, "", {}, {" ERROR:  Order of the AR operator cannot be less than zero."}},
      {"(0 -1 0)", 12, false, "", {},
       {" ERROR:  Order of the differencing operator cannot be less than zero."}},
      {"(0 0 -1)", 12, false, "", {}, {" ERROR:  Order of the MA operator cannot be less than zero."}},
      {"([0] 0 0)", 12, false, "", {}, {" ERROR:  Lags specified in model must be positive integers."}},
      {"([2 -1] 0 0)", 12, false, "", {},
       {" ERROR:  Lags specified in model must be positive integers."}},
      {"([1,,2] 0 0)", 12, false, "", {}, {" ERROR:  Found a NULL lag; check your commas."}},
      {"([1 y] 0 0)", 12, false, "", {}, {" ERROR:  Expected an integer not \"y\""}},
      // a comma right before "]" ends an empty slot
      {"([1 2,] 0 0)", 12, false, "", {}, {" ERROR:  Found a NULL lag; check your commas."}},
      {"([,] 0 0)", 12, false, "", {},
       {" ERROR:  Found a NULL lag; check your commas.", " ERROR:  Found a NULL lag; check your commas."}},
      // lags times the period must not wrap round to a small or negative order
      {"([2000000000] 0 0)2", 12, false, "", {}, {" ERROR:  Order of the AR operator is too large."}},
      {"(0 [2000000000] 0)3", 12, false, "", {},
       {" ERROR:  Order of the full differencing operator is too large."}},
      {"(0 0 [1073741824])4", 12, false, "", {}, {" ERROR:  Order of the MA operator is too large."}},
      {"(0 0 [1])2147483647", 12, false, "", {}, {" ERROR:  Order of the MA operator is too large."}},
      {"(0 0 [" + lagrun(1, 37) + "])", 12, false, "", {}, {" ERROR:  MA vector exceeds 36 lag[s]."}},
      {"(1 * 0)", 12, false, "", {},
       {" ERROR:  Expected an INTEGER or \"[\" not \"*\"", " ERROR:  Expected an INTEGER or \"[\" not \"*\"",
        " ERROR:  Expected \")\" after (AR DIFF MA"}},
      {"(1 133 0)", 12, false, "", {},
       {" ERROR:  Maximum number of ARIMA coefficients, 133, exceeded.  Reduce the model order."}},
      {"(0 132 [1 2])", 12, false, "", {},
       {" ERROR:  No room to add more ARIMA coefficients. Reduce the model order."}},
      {"(1 1 1)(1 1 1)2(1 1 1)3(1 0 0)5", 12, false, "", {},
       {" ERROR:  Too many operators in specified ARIMA model"}},
  };
  for (const auto& c : cases) {
    // The fixture is restarted by hand for each case, since msgs() reads the whole screen text and
    // would otherwise see the messages of earlier cases too.
    Captured::TearDown();
    Captured::SetUp();
    mdlint();
    cmdl.sp = c.sp;
    // The "z" is a marker: it must be the current token afterwards, which shows that getmdl()
    // stops right behind the model, refused or not.
    start(c.text + " z");
    // The flags start at opposite values on purpose: ok has to be set by getmdl() when a model is
    // accepted, whereas ok2 has to be left alone then and cleared on an error.
    bool ok = false;
    bool ok2 = true;
    getmdl(ok, ok2, false);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(ok2, c.ok) << c.text;
    EXPECT_EQ(cmdl.nmodel, c.ok ? 1 : 0) << c.text;
    EXPECT_EQ(tok(), "z") << c.text;
    EXPECT_EQ(msgs(), c.msg) << c.text;
    EXPECT_FALSE(fcnerr) << c.text;
    if (c.ok) {
      // The factors of "(0 133 0)" are not compared, as its entry leaves fac empty although dford
      // is 133. For "(0 0 0)" an empty description is the true expectation, and dford 0 lets it
      // through.
      if (!c.fac.empty() || c.orders[3] == 0) {
        EXPECT_EQ(oprdesc(), c.fac) << c.text;
      }
      EXPECT_EQ((std::vector<i32>{cmdl.ndiff, cmdl.nsdiff, cmdl.arord, cmdl.dford, cmdl.maord}),
                c.orders)
          << c.text;
      // The designation is the model's text: what follows it on the line
      // (here " z") is not part of it.
      EXPECT_EQ(std::string(cmdl.mdldsn.c, cmdl.dsnlen), c.text);
    }
  }
}

// A model whose group or lag list is left open at the spec's "}" (or the
// end of input) ends there: the "}" is never passed over, so the spec ends
// on it, and each order missing before it is reported, then the ")".
TEST_F(Mdlnot, UnclosedGroupEndsAtTheBrace) {
  const std::string noord = " ERROR:  Expected an INTEGER or \"[\" not \"}\"";
  const std::string noclose = " ERROR:  Expected \")\" after (AR DIFF MA";
  // In "([1 12 }" the open list still counts as the AR order, so the DIFF and MA orders are
  // reported missing, then the ")". In "(0 1 [1 2 }" the list is the third order and just the ")"
  // is reported.
  const struct {
    const char* text;
    std::vector<std::string> msg;
  } cases[] = {
      {"(0 1 1 }", {noclose}},
      {"(0 1 }", {noord, noclose}},
      {"([1 12 }", {noord, noord, noclose}},
      {"(0 1 [1 2 }", {noclose}},
      {"(0 1 1)(0 1 }", {noord, noclose}},
  };
  for (const auto& c : cases) {
    Captured::TearDown();
    Captured::SetUp();
    mdlint();
    cmdl.sp = 12;
    start(c.text);
    bool ok = true;
    bool ok2 = true;
    getmdl(ok, ok2, false);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(tok(), "}") << c.text;
    EXPECT_EQ(msgs(), c.msg) << c.text;
  }
}

TEST_F(Mdlnot, SeasonalDifferenceRefusedWithSeasonalRegressors) {
  // Set by hand in place of reading seasonal regressors. cmdl is shared, so the flag is cleared
  // again before the checks.
  cmdl.lsreg = true;
  start("(0 1 1)(0 1 1) z");
  bool ok = true;
  bool ok2 = true;
  getmdl(ok, ok2, false);
  cmdl.lsreg = false;
  EXPECT_FALSE(ok);
  EXPECT_EQ(msgs(), (std::vector<std::string>{
                        " ERROR:  Cannot have a seasonal difference with seasonal regression effects."}));
  // The factor is inserted all the same.
  EXPECT_NE(oprdesc().find("Seasonal Difference{12:1F}"), std::string::npos);
  EXPECT_TRUE(cmdl.lsdiff);
}

TEST_F(Mdlnot, ErrorReportShowsTheOrder) {
  // getmdl() begins at the model's "(", so the tokens before it are passed over first.
  start("arima{ model=(37 0 0) }\n");
  while (clex.toktyp != LPAREN) lex();
  bool ok = true;
  bool ok2 = true;
  getmdl(ok, ok2, false);
  // The caret stands under the order 37 that broke the limit, not under the parenthesis.
  EXPECT_EQ(screen(),
            "\n"
            " Line    1:  arima{ model=(37 0 0) }\n"
            "                           ^\n"
            " ERROR:  Maximum number of AR lags, 36, exceeded.\n");
  EXPECT_EQ(tok(), "}");
}

TEST_F(Mdlnot, SkipAfterAnErrorStopsAtAStarInAModelFile) {
  // The third argument true makes "*" a stopping place, as it separates the models of a file. With
  // false, the case "(1 * 0)" above is skipped through to its "z".
  start("(0 1 1 2 3) * (0 1 1) x");
  bool ok = true;
  bool ok2 = true;
  getmdl(ok, ok2, true);
  EXPECT_FALSE(ok);
  EXPECT_EQ(clex.toktyp, STAR);
  lex();
  // The model is emptied between the two reads, so the second does not add to what the refused one
  // left.
  mdlint();
  getmdl(ok, ok2, true);
  EXPECT_TRUE(ok);
  // ok tells about the last model, but ok2 keeps the earlier failure: an accepted model does not
  // set it back to true.
  EXPECT_FALSE(ok2);
  EXPECT_EQ(tok(), "x");
}

TEST_F(Mdlnot, NoLagIsStoredPastTheCoefficientLimit) {
  farr<double, 1, 144> c{};
  farr<i32, 1, 144> l{};
  farr<bool, 1, 144> f{};
  start("[1 2 3] z");
  i32 nlag = -1;
  i32 d = -1;
  // One place is left below the limit of 133. Lag 1 takes it, and lag 2 is refused before anything
  // is stored, so l(2) keeps its initial 0, yet the list is still read past its "]".
  i32 ncoef = 132;
  bool ok = true;
  getopr(OPMA, c.view(), l.view(), f.view(), nlag, d, ncoef, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(nlag, 1);
  EXPECT_EQ(ncoef, 133);
  EXPECT_EQ(l(1), 1);
  EXPECT_EQ(l(2), 0);
  EXPECT_EQ(tok(), "z");
}

TEST_F(Mdlnot, ModelFileOpensThroughThePool) {
  write("(0 1 1)(0 1 1) *\n(2 1 0)\n");
  bool ok = false;
  mdlinp(path.c_str(), ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(clex.toktyp, LPAREN);
  bool ok2 = true;
  getmdl(ok, ok2, true);
  EXPECT_TRUE(ok);
  EXPECT_EQ(clex.toktyp, STAR);
  // The model file is still open after the read, so the test closes its unit.
  fclose(clex.inunit);
}

TEST_F(Mdlnot, MissingModelFileIsRefused) {
  bool ok = true;
  mdlinp("/nonexistent/dir/models.mdl", ok);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace tvka::testing
