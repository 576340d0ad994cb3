// The arima, identify, estimate, check and forecast specs, and the saved
// model file read back through the estimate spec.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "io/files.h"
#include "records/regarima.h"
#include "records/spec.h"
#include "tests/regarima/efflist.h"
#include "tests/spec/specread.h"

namespace tvka::testing {
namespace {

using ModelSpecs = SpecRead;

// A series of n values (monthly from 1990.jan, or the given start/period)
// followed by the specs.
std::string with(const std::string& specs, int n = 120) { return srs(n) + specs; }

// Builds a quarterly series of n values that cycle through 101, 102, 103, 104, 100. A line break
// after every twelfth value keeps the input lines short, and the closing newline lets a spec be
// appended directly.
std::string quarterly(int n) {
  std::string s = "series{ start=1990.1 period=4 data=(";
  for (int i = 1; i <= n; ++i) s += std::to_string(100 + i % 5) + (i % 12 == 0 ? "\n" : " ");
  return s + ") }\n";
}

// A trailing f on a value marks that coefficient as fixed; a value without it is a starting value
// that stays free. The test checks both the stored numbers and these marks.
TEST_F(ModelSpecs, ArimaArguments) {
  rdres r = read(with("arima{ title=\"Airline model\" model=([1 2] 1 1)(0 1 1)\n"
                      " ar=(0.5f -0.2) ma=(0.3 0.6f) }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(std::string(cmdl.mdlttl.c, cmdl.ttllen), "Airline model");
  // AR with lags 1 and 2, two differencing factors, two MA factors.
  EXPECT_EQ(cmdl.nopr, 5);
  // The typopr entry leads to an operator, and oprptr gives the place of that operator's first
  // coefficient. Here a0 is the lag 1 coefficient and a0 + 1 the lag 2 coefficient, since [1 2] is
  // one operator with two coefficients.
  const i32 a0 = cmdl.oprptr(cmdl.typopr(1) - 1);
  EXPECT_DOUBLE_EQ(cmdldt.oprcof(a0), 0.5);
  EXPECT_TRUE(cmdl.oprfix(a0));
  EXPECT_DOUBLE_EQ(cmdldt.oprcof(a0 + 1), -0.2);
  EXPECT_FALSE(cmdl.oprfix(a0 + 1));
  // Both MA factors have one coefficient, so m0 is the nonseasonal value 0.3 and m0 + 1 the
  // seasonal value 0.6f.
  const i32 m0 = cmdl.oprptr(cmdl.typopr(2) - 1);
  EXPECT_DOUBLE_EQ(cmdldt.oprcof(m0 + 1), 0.6);
  EXPECT_TRUE(cmdl.oprfix(m0 + 1));
  EXPECT_TRUE(cmdl.liniv);
  EXPECT_FALSE(cmdl.ldifvl);
  // Two of the four given values carry an f, so the state is the mixed one, 2.
  EXPECT_EQ(cmdl.armfxs, 2);
}

// The table pins the meaning of armfxs: 0 when no value is given, 1 when values are given but none
// is fixed, 2 when fixed and free coefficients are mixed, and 3 when the whole set is fixed.
TEST_F(ModelSpecs, FixedStateOfTheArimaCoefficients) {
  struct c {
    const char* spec;
    i32 armfxs;
  } cases[] = {
      {"arima{ model=(0 0 1) }", 0},
      {"arima{ model=(0 0 1) ma=(0.4) }", 1},
      {"arima{ model=(1 0 1) ar=(0.2f) ma=(0.4) }", 2},
      {"arima{ model=(1 0 1) ar=(0.2f) ma=(0.4f) }", 3},
      // A differencing coefficient counts as given and fixed.
      {"arima{ model=(0 1 1) }", 2},
      {"arima{ model=(0 1 1) ma=(0.3f) }", 3},
  };
  for (const auto& k : cases) {
    rdres r = read(with(std::string(k.spec) + "\n"));
    ASSERT_TRUE(r.ok) << k.spec << r.err;
    EXPECT_EQ(cmdl.armfxs, k.armfxs) << k.spec;
  }
  // With parms=fixed nothing is estimated, so an MA coefficient without a value leaves nothing to
  // evaluate and the input is refused. Giving 0.4f completes the model, and lestim goes down.
  rdres r = read(with("arima{ model=(0 0 1) }\nestimate{ parms=fixed }\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Must specify all ARMA parameters to evaluate")) << r.err;
  r = read(with("arima{ model=(0 0 1) ma=(0.4f) }\nestimate{ parms=fixed }\n"));
  EXPECT_TRUE(r.ok) << r.err;
  EXPECT_FALSE(armalg.lestim);
  // One MA parameter but two values: the counts must agree, so the surplus value is an error and
  // is not dropped.
  r = read(with("arima{ model=(0 0 1) ma=(0.4 0.5) }\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Number of initial values must equal sum of all the ma parameters in"))
      << r.err;
}

TEST_F(ModelSpecs, Identify) {
  // The orders are lists: diff=(0 1) asks for two nonseasonal orders and sdiff=(1) for one
  // seasonal order. The arrays are one-based, so iddiff(2) is the order 1.
  rdres r = read(with("identify{ diff=(0 1) sdiff=(1) maxlag=30 print=none }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(armaid.nddiff, 2);
  EXPECT_EQ(armaid.iddiff(2), 1);
  EXPECT_EQ(armaid.nsdiff, 1);
  EXPECT_EQ(armaid.idsdif(1), 1);
  EXPECT_EQ(armaid.idmlag, 30);
  EXPECT_TRUE(cmdl.lidsdf);
  EXPECT_TRUE(r.lmodel);
  // The two flags differ on purpose: identify counts as a model spec in the result of the read,
  // yet it leaves the flag in armalg down. A check spec raises that one too.
  EXPECT_FALSE(armalg.lmodel);
  // Without maxlag: three years.
  r = read(quarterly(40) + "identify{ }\n");
  ASSERT_TRUE(r.ok) << r.err;
  // Three years of four quarters give 12 lags. Without diff, one order is still stored, namely 0.
  EXPECT_EQ(armaid.idmlag, 12);
  EXPECT_EQ(armaid.nddiff, 1);
  EXPECT_EQ(armaid.iddiff(1), 0);
  // The cases hold complete input texts rather than specs because one of them needs its own yearly
  // series. The last case is refused on its span: 13 seasonal differences at period 12 reach back
  // 13 * 12 = 156 lags, while 12 of them would give exactly 144.
  struct c {
    std::string text;
    const char* msg;
  } cases[] = {
      {with("regression{ variables=seasonal }\nidentify{ sdiff=(1) }\n"),
       "Need to remove fixed seasonal effects in order to identify seasonal"},
      {"series{ period=1 start=1950 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\nidentify{ sdiff=1 }\n",
       "Must specify a seasonal period, PERIOD>1, to use SDIFF."},
      {with("identify{ diff=(-1) }\n"), "Orders of differencing must be greater than or equal to zero."},
      {with("identify{ maxlag=0 }\n"), "Value of maxlag must be greater than 0."},
      {with("identify{ maxlag=211 }\n"), "Value of maxlag cannot be greater than 210."},
      {with("identify{ sdiff=(13) }\n"), "operator of order 156; at most 144 is allowed."},
  };
  for (const auto& k : cases) {
    r = read(k.text);
    EXPECT_FALSE(r.ok) << k.text;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.text << "\n" << r.err;
  }
}

// Covers the estimate arguments in three accepted reads, then the refused ones. The accepted reads
// also show which tolerance follows which when one of them is left out.
TEST_F(ModelSpecs, Estimate) {
  rdres r = read(with("arima{ model=(0 1 1) }\n"
                      "estimate{ maxiter=200 maxnliter=20 tol=1e-4 exact=ma outofsample=yes\n"
                      " print=(none +iterationerrors) save=mdl savelog=(aic bic) fix=reg step=0.001 }\n"
                      "lnt{ }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(armain.mxiter, 200);
  EXPECT_EQ(armain.mxnlit, 20);
  EXPECT_DOUBLE_EQ(cmdl.tol, 1e-4);
  // Only tol given: the nonlinear tolerance follows it.
  EXPECT_DOUBLE_EQ(cmdl.nltol, 1e-4);
  // Without nltol, nltoln is 100 times tol: 100 * 1e-4 = 1e-2. The default tol of 1e-5 gives 1e-3
  // in the same way.
  EXPECT_DOUBLE_EQ(cmdl.nltoln, 1e-2);
  // exact=ma turns exact likelihood on for the MA part and leaves it off for the AR part;
  // exact=none further down clears both.
  EXPECT_FALSE(cmdl.lexars);
  EXPECT_TRUE(cmdl.lexmas);
  EXPECT_TRUE(armalg.lotsmp);
  EXPECT_TRUE(armamx.outofsample);
  // The fix choice is kept as a code: reg is 2 here, and nochange is -1 in the model file tests.
  EXPECT_EQ(cmdl.fixopt, 2);
  EXPECT_DOUBLE_EQ(cmdl.step, 0.001);
  EXPECT_TRUE(cmdl.lprtpm);
  EXPECT_TRUE(ctbllg.savtab(58));
  r = read(with("estimate{ nltol=1e-6 }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  // A given nltol sets both nonlinear tolerances to the same value, without the factor of 100. It
  // does not reach back to tol, which is at its default of 1e-5 again although the read before set
  // 1e-4.
  EXPECT_DOUBLE_EQ(cmdl.nltol, 1e-6);
  EXPECT_DOUBLE_EQ(cmdl.nltoln, 1e-6);
  EXPECT_DOUBLE_EQ(cmdl.tol, 1e-5);
  r = read(with("estimate{ exact=none }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_FALSE(cmdl.lexars);
  EXPECT_FALSE(cmdl.lexmas);
  EXPECT_FALSE(cmdl.lprtpm);
  // The tolerance messages name the bound for this span: 120 observations times 2.220446e-16 is
  // about 0.266E-13. A shorter or longer series would change that number.
  struct c {
    const char* spec;
    const char* msg;
  } cases[] = {
      {"estimate{ tol=1e-20 }",
       " ERROR:  Overall tolerance is smaller than machine precision\n"
       "         Make larger than 0.266E-13\n"},
      {"estimate{ nltol=1e-15 }",
       " ERROR:  Nonlinear tolerance is smaller than machine precision\n"
       "         Make larger than 0.266E-13\n"},
      {"estimate{ parms=some }", "Choices are fixed or estimated"},
      {"estimate{ exact=ar }", "Choices are ARMA, MA, or NONE (conditional)"},
      {"estimate{ outofsample=maybe }", "Available options for outofsample are yes or no."},
      {"estimate{ fix=some }", "Acceptable entries are nochange, none, arma, reg or all."},
      {"estimate{ step=-1 }", "Step size of numerical derivatives cannot be less than zero."},
      {"arima{ model=(0 1 1) }\nestimate{ file='m.mdl' }",
       " ERROR:  Cannot specify a model file when a regARIMA model is specified in\n"
       " the arima and/or regression specs.\n"},
  };
  for (const auto& k : cases) {
    r = read(with(std::string(k.spec) + "\n"));
    EXPECT_FALSE(r.ok) << k.spec;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.spec << "\n" << r.err;
  }
  // The step is stored even when it is refused; a refused tolerance is not.
  EXPECT_DOUBLE_EQ(cmdl.step, 0.0);
  // Both arguments are bad, so one read shows both behaviours: step keeps the refused -1, while
  // tol and nltoln stay at their defaults.
  r = read(with("estimate{ step=-1 tol=1e-20 }\n"));
  EXPECT_DOUBLE_EQ(cmdl.step, -1.0);
  EXPECT_DOUBLE_EQ(cmdl.tol, 1e-5);
  EXPECT_DOUBLE_EQ(cmdl.nltoln, 1e-3);
}

// The tolerances are measured against the first machine constant of the
// estimation (2.220446e-16), not against the exact IEEE precision
// (2.220446049250313e-16): over the 120 observations of the span, a tol
// whose share per observation lies between the two is accepted, as is an
// nltol between 100 times each.
TEST_F(ModelSpecs, TolerancesAgainstTheMachineConstant) {
  // The share per observation is 2.66453525e-14 / 120 = 2.22044604e-16, just above the constant
  // and just below the exact precision. A check against the exact value would refuse it.
  rdres r = read(with("estimate{ tol=2.66453525e-14 }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_DOUBLE_EQ(cmdl.tol, 2.66453525e-14);
  // Divided by 100 this is 2.2204460417e-16, again between the two precisions.
  r = read(with("estimate{ nltol=2.2204460417e-14 }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_DOUBLE_EQ(cmdl.nltol, 2.2204460417e-14);
  // Just under the bound: 120 * 2.220446e-16 = 2.6645352e-14, and this tol ends in 515 where the
  // bound ends in 520.
  r = read(with("estimate{ tol=2.66453515e-14 }\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, " ERROR:  Overall tolerance is smaller than machine precision\n"
                         "         Make larger than 0.266E-13\n"))
      << r.err;
  // Just under 100 * 2.220446e-16 = 2.220446e-14.
  r = read(with("estimate{ nltol=2.2204459e-14 }\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Nonlinear tolerance is smaller than machine precision")) << r.err;
}

TEST_F(ModelSpecs, Check) {
  rdres r = read(with("check{ }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  // The default is two years of lags: 24 for a monthly series, and 8 for the quarterly one below.
  EXPECT_EQ(armain.mxcklg, 24);
  EXPECT_TRUE(ctbllg.prttab(79));
  EXPECT_TRUE(ctbllg.prttab(80));
  EXPECT_TRUE(armalg.lmodel);
  r = read(quarterly(40) + "check{ maxlag=16 acflimit=2.0 qtype=bp print=none }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(armain.mxcklg, 16);
  EXPECT_DOUBLE_EQ(cmdl.acflimit, 2.0);
  // qtype is stored as a number: bp gives 1 and lb gives 0.
  EXPECT_EQ(cmdl.qtype, 1);
  r = read(quarterly(40) + "check{ qtype=lb }\n");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(armain.mxcklg, 8);
  EXPECT_EQ(cmdl.qtype, 0);
  // The flag is read while the specs are read, so it has to be set before the call. It is put back
  // at once so that the reads further down run with printing allowed.
  hiddn.lnoprt = true;
  r = read(with("check{ }\n"));
  hiddn.lnoprt = false;
  EXPECT_FALSE(ctbllg.prttab(79));
  // The accepted range of maxlag is 1 to 210, and acflimit must be strictly positive; the cases
  // sit on the first values outside.
  struct c {
    const char* spec;
    const char* msg;
  } cases[] = {
      {"check{ maxlag=0 }", "Value of maxlag must be greater than 0."},
      {"check{ maxlag=211 }", "Value of maxlag cannot be greater than 210."},
      {"check{ acflimit=0 }", "Value of acflimit must be greater than 0."},
      {"check{ qtype=ljung }",
       " ERROR:  Improper entry for qtype: valid choices are \n"
       "        ljungbox, lb, boxpierce or bp.\n"},
  };
  for (const auto& k : cases) {
    r = read(with(std::string(k.spec) + "\n"));
    EXPECT_FALSE(r.ok) << k.spec;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.spec << "\n" << r.err;
  }
}

// maxlag is one integer read by the integer-list reader with room for one
// value: a bad value in a list gets the list's message under it, and a list
// that overflows is abandoned at its second value, so that nothing after it
// is looked at.
TEST_F(ModelSpecs, CheckMaxlagAsAList) {
  // The caret marks the offending token. In "(3 x)" the x is character 18 of the line, and in "(3
  // 4 x)" so is the 4, which is why both blocks have the caret in the same column.
  struct c {
    const char* spec;
    const char* block;  // the echoed line's end, the caret line, the message
  } cases[] = {
      {"check{ maxlag=(3 x) }",
       "check{ maxlag=(3 x) }\n"
       "                              ^\n"
       " ERROR:  Expected an integer not \"x\"\n"},
      {"check{ maxlag=(x) }",
       "check{ maxlag=(x) }\n"
       "                            ^\n"
       " ERROR:  Expected an integer not \"x\"\n"},
      {"check{ maxlag=x }",
       "check{ maxlag=x }\n"
       "                           ^\n"
       " ERROR:  Expected an integer or an integer list, not \"x\"\n"},
      {"check{ maxlag=(3 4 x) }",
       "check{ maxlag=(3 4 x) }\n"
       "                              ^\n"
       " ERROR:  Integer vector exceeds 1, the maximum number of elements.\n"},
  };
  for (const auto& k : cases) {
    const rdres r = read(with(std::string(k.spec) + "\n"));
    EXPECT_FALSE(r.ok) << k.spec;
    // The whole block is compared, so a shifted caret or a changed echo fails as well as a changed
    // message.
    EXPECT_TRUE(contains(r.err, k.block)) << k.spec << "\n" << r.err;
    // one message for the argument
    EXPECT_EQ(r.err.find(" ERROR:"), r.err.rfind(" ERROR:")) << k.spec << "\n" << r.err;
  }
  // a list of one is the integer
  const rdres r = read(with("check{ maxlag=(12) }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(armain.mxcklg, 12);
}

// Covers the defaults, the given values, the case where nothing is forecast, and the limits of the
// four numeric arguments.
TEST_F(ModelSpecs, Forecast) {
  rdres r = read(with("forecast{ maxback=12 }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  // maxback alone leaves the forecasts at their default of 12.
  EXPECT_EQ(fctcmn.nfcst, 12);
  EXPECT_EQ(fctcmn.nbcst, 12);
  EXPECT_TRUE(armalg.lmodel);
  r = read(with("forecast{ maxlead=24 probability=0.9 exclude=2 print=none save=ftr }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(fctcmn.nfcst, 24);
  EXPECT_DOUBLE_EQ(armadp.fctprb, 0.9);
  EXPECT_EQ(armain.nfcxcl, 2);
  r = read(with("forecast{ maxlead=0 maxback=0 }\n"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_TRUE(r.lmodel);
  // With neither forecasts nor backcasts wanted, the spec still counts as a model spec in the
  // result, but it no longer raises the flag in armalg.
  EXPECT_FALSE(armalg.lmodel);
  // The bounds differ in kind: the probability must lie strictly inside 0 and 1, so both ends are
  // refused, whereas exclude accepts 0 and 840 themselves. The counts of forecasts and backcasts
  // run from 0 to 120.
  struct c {
    const char* spec;
    const char* msg;
  } cases[] = {
      {"forecast{ maxlead=121 }", "Too many forecasts specified"},
      {"forecast{ maxlead=-1 }", "Number of forecasts cannot be less than zero."},
      {"forecast{ maxback=121 }", "Too many backcasts specified"},
      {"forecast{ maxback=-3 }", "Number of backcasts cannot be less than zero."},
      {"forecast{ probability=1 }", "Coverage probability must be strictly between 0 and 1."},
      {"forecast{ probability=0 }", "Coverage probability must be strictly between 0 and 1."},
      {"forecast{ exclude=-1 }", "Value of exclude must be between 0 and 840, inclusive."},
      {"forecast{ exclude=841 }", "Value of exclude must be between 0 and 840, inclusive."},
  };
  for (const auto& k : cases) {
    r = read(with(std::string(k.spec) + "\n"));
    EXPECT_FALSE(r.ok) << k.spec;
    EXPECT_TRUE(contains(r.err, k.msg)) << k.spec << "\n" << r.err;
  }
  r = read(with("forecast{ maxback=121 }\n"));
  // The backcast count is stored before it is tested, so the refused 121 is still found here.
  EXPECT_EQ(fctcmn.nbcst, 121);
}

// ---------------------------------------------------------------- the saved model file

class ModelFile : public SpecRead {
 protected:
  // Path of the temporary model file, one per test; it is filled in by SetUp and removed by
  // TearDown.
  std::string mdl;
  void SetUp() override {
    SpecRead::SetUp();
    // mkstemp overwrites the six X in place, so the template must be a writable array and not a
    // string literal. The descriptor is closed right away because the file is reopened by name.
    char tmpl[] = "/tmp/tvka_h11_mdl_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) ::close(fd);
    mdl = tmpl;
  }
  void TearDown() override {
    std::remove(mdl.c_str());
    SpecRead::TearDown();
  }
  // Replaces the file's contents. Binary mode keeps the line ends exactly as given in the text.
  void write(const std::string& text) {
    std::FILE* f = std::fopen(mdl.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  // Reads a 120-month series with an estimate spec naming the file; the argument text is added
  // inside the same braces. Call write first, since the file is empty until then.
  rdres readwith(const std::string& estimate) {
    return read(srs(120) + "estimate{ file=\"" + mdl + "\" " + estimate + " }\n");
  }
};

// A model file laid out as the model output writes it: the regression spec
// with the variables, the user regressor and its data, the coefficients
// with their fixed markers and the TC rate, then the arima spec.
std::string savedmodel() {
  std::string s =
      " regression{\n"
      "  variables=(\n"
      "   const\n"
      "   td\n"
      "   easter[8]\n"
      "   ao1992.Jun\n"
      "     )\n"
      "  user=(\n"
      "   x1\n"
      "     )\n"
      "     start=1990.Jan\n"
      "     data=(\n";
  // 132 rows cover the 120 months of the series and one year beyond, 1990.Jan to 2000.Dec. Row 1
  // reads 0.1001E+01, which is 1.001.
  for (int r = 1; r <= 132; ++r) s += "      0." + std::to_string(1000 + r % 10) + "E+01\n";
  s += "     )\n"
       "     b=(\n";
  // Eleven coefficients in column order: the constant, six trading days and the leap year from td,
  // Easter, the outlier and the user regressor x1. A change to the variables above needs a
  // matching change here.
  const char* b[11] = {"0.1000000000E+01", "0.2000000000E-01", "-0.3000000000E-01",
                       "0.4000000000E-02", "0.5000000000E-01", "0.6000000000E-01",
                       "-0.7000000000E-02", "0.1200000000E-01", "0.2500000000E-01",
                       "-0.1500000000E+00", "0.5000000000E+00"};
  // Pads the numbers on the left to 24 characters, then adds the fixed marker to k = 8 and k = 10,
  // which become columns 9 (Easter) and 11 (x1).
  for (int k = 0; k < 11; ++k) {
    std::string v = b[k];
    s += "    " + std::string(24 - v.size(), ' ') + v + (k == 8 || k == 10 ? "f" : "") + "\n";
  }
  s += "     )\n"
       "  tcrate=      0.343000\n"
       " }\n"
       "\n"
       " arima{model=\n"
       "  (0 1 1)(0 1 1)\n"
       "   ma  =(\n"
       "            0.4000000000E+00\n"
       "            0.6000000000E+00f\n"
       "   )\n"
       " }\n";
  return s;
}

// With fix=nochange the file's own markers decide what is fixed, so this read shows coefficients,
// markers, user data and model just as they were saved.
TEST_F(ModelFile, RoundTripThroughTheSpecReaders) {
  write(savedmodel());
  rdres r = readwith("fix=nochange");
  ASSERT_TRUE(r.ok) << r.err;
  ASSERT_FALSE(r.fatal) << r.err;
  EXPECT_TRUE(r.lmodel);
  EXPECT_EQ(cols(), "Constant|Mon|Tue|Wed|Thu|Fri|Sat|Leap Year|Easter[8]|AO1992.Jun|x1");
  // The coefficients in column order, the user regressor last; the fixed
  // markers stand.
  EXPECT_DOUBLE_EQ(cmdldt.b(1), 1.0);
  EXPECT_DOUBLE_EQ(cmdldt.b(2), 0.02);
  EXPECT_DOUBLE_EQ(cmdldt.b(3), -0.03);
  EXPECT_DOUBLE_EQ(cmdldt.b(9), 0.025);
  EXPECT_TRUE(cmdl.colfix(9));
  EXPECT_DOUBLE_EQ(cmdldt.b(10), -0.15);
  EXPECT_DOUBLE_EQ(cmdldt.b(11), 0.5);
  EXPECT_TRUE(cmdl.colfix(11));
  EXPECT_FALSE(cmdl.colfix(2));
  // Two of the eleven columns are fixed, which is the mixed state.
  EXPECT_EQ(cmdl.regfxs, 2);
  EXPECT_EQ(usrreg.nusr, 1);
  EXPECT_EQ(armain.nusrob, 132);
  EXPECT_DOUBLE_EQ(armadp.usrx.flat()(1), 1.001);
  EXPECT_DOUBLE_EQ(cmdl.tcrate, 0.343);
  EXPECT_EQ(std::string(cmdl.mdldsn.c, cmdl.dsnlen), "(0 1 1)(0 1 1)");
  // Two differencing operators and two MA operators, with no AR part.
  EXPECT_EQ(cmdl.nopr, 4);
  const i32 m0 = cmdl.oprptr(cmdl.typopr(2) - 1);
  EXPECT_DOUBLE_EQ(cmdldt.oprcof(m0), 0.4);
  EXPECT_FALSE(cmdl.oprfix(m0));
  EXPECT_DOUBLE_EQ(cmdldt.oprcof(m0 + 1), 0.6);
  EXPECT_TRUE(cmdl.oprfix(m0 + 1));
  EXPECT_TRUE(armalg.lestim);
  EXPECT_EQ(cmdl.fixopt, -1);
}

// An explicit fix choice overrides the file in both directions: it adds marks to coefficients
// saved as free and removes marks from those saved as fixed.
TEST_F(ModelFile, FixChoicesOverTheFileMarkers) {
  write(savedmodel());
  rdres r = readwith("fix=arma");
  ASSERT_TRUE(r.ok) << r.err;
  // fix=arma frees the regression side too: columns 9 and 11 were marked in the file and lose
  // their marks.
  for (i32 j = 1; j <= cmdl.nreg; ++j) EXPECT_FALSE(cmdl.colfix(j)) << j;
  EXPECT_EQ(cmdl.regfxs, 1);
  const i32 m0 = cmdl.oprptr(cmdl.typopr(2) - 1);
  EXPECT_TRUE(cmdl.oprfix(m0));
  EXPECT_TRUE(cmdl.oprfix(m0 + 1));
  EXPECT_EQ(cmdl.armfxs, 3);
  r = readwith("fix=all");
  ASSERT_TRUE(r.ok) << r.err;
  for (i32 j = 1; j <= cmdl.nreg; ++j) EXPECT_TRUE(cmdl.colfix(j)) << j;
  EXPECT_EQ(cmdl.regfxs, 3);
  EXPECT_TRUE(cmdl.usrfix);
  r = readwith("");
  ASSERT_TRUE(r.ok) << r.err;
  // fix=none (the default): everything free.
  EXPECT_EQ(cmdl.regfxs, 1);
  EXPECT_EQ(cmdl.armfxs, 1);
  // The seasonal MA value was saved as 0.6f, so its mark has been cleared here.
  EXPECT_FALSE(cmdl.oprfix(cmdl.oprptr(cmdl.typopr(2) - 1) + 1));
}

// The estimate spec comes first here, so the conflict is found when the later arima or regression
// spec is read. The opposite order has its own message, checked in the Estimate test.
TEST_F(ModelFile, ModelSpecsNextToAModelFile) {
  write(savedmodel());
  rdres r = read(srs(120) + "estimate{ file=\"" + mdl + "\" }\narima{ model=(0 1 1) }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err,
                  "Cannot specify arima spec if model is read in from the file argument\n"
                  "         of the estimate spec.\n"))
      << r.err;
  r = read(srs(120) + "estimate{ file=\"" + mdl + "\" }\nregression{ variables=const }\n");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(contains(r.err, "Cannot specify regression variables when a model file is given."))
      << r.err;
  // A file that cannot be opened stops the run.
  r = read(srs(120) + "estimate{ file=\"/nonexistent/tvka.mdl\" }\n");
  EXPECT_TRUE(r.fatal);
  EXPECT_TRUE(contains(r.err, "Unable to open saved model file, /nonexistent/tvka.mdl.")) << r.err;
}

// The file opens but names an unknown variable. That makes the input not ok without being fatal,
// unlike a file that cannot be opened.
TEST_F(ModelFile, ErrorsInTheFileAreInputErrors) {
  write(" regression{ variables=(bogus) }\n arima{ model=(0 1 1) }\n");
  rdres r = readwith("");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.fatal);
  EXPECT_TRUE(contains(r.err, "Regression variable name \"bogus\" not found")) << r.err;
}

}  // namespace
}  // namespace tvka::testing
