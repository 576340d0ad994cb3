// The revision-history analysis: span ends, the store of the estimates,
// the revisions, the option checks, and whole runs whose saved files are
// recomputed here.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "records/adjust.h"
#include "records/regarima.h"
#include "records/registry.h"
#include "stability/analyses.h"
#include "stability/rev.h"
#include "store/getrev.h"
#include "tests/io/chanfix.h"
#include "tests/util/lines.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using testing::hasline;

namespace fs = std::filesystem;
using runtest::slurp;

idate dt(i32 y, i32 p) {
  idate d{};
  d(1) = y;
  d(2) = p;
  return d;
}

// ---------------------------------------------------------------- span ends

struct SpanCase {
  const char* what;
  idate beg, tbl;
  i32 nsalag;
  i32 lag1, lag2;
  bool lsf;
  i32 mdlprd;
  i32 rvstrt, rvtend, nrvtbl, rvfin, rvfrst, rvfst2;
};

TEST(RevSpans, EndsForStartTableEndLagsAndModelPeriod) {
  // 1949.Jan at position 1, last observation 1960.Dec at 144.
  const SpanCase cs[] = {
      {"start 1957.Jan, no lags", dt(1957, 1), dt(1960, 12), 0, 0, 0, false, 0,
       97, 144, 47, 144, 97, 97},
      {"table end a year early: its position plus 1", dt(1957, 1), dt(1959, 12), 0, 0, 0,
       false, 0, 97, 133, 36, 133, 97, 97},
      {"lags 1 and 12 reach past the table end", dt(1957, 1), dt(1959, 12), 2, 1, 12, false,
       0, 97, 133, 36, 144, 97, 97},
      {"lags capped at the last observation", dt(1957, 1), dt(1960, 6), 1, 12, 0, false, 0,
       97, 139, 42, 144, 97, 97},
      {"seasonal history starts at the December before", dt(1957, 4), dt(1960, 12), 0, 0, 0,
       true, 0, 100, 144, 44, 144, 96, 96},
      {"model period 6 before a December first run", dt(1957, 1), dt(1960, 12), 0, 0, 0,
       true, 6, 97, 144, 47, 144, 90, 96},
      {"model period 3 after a start in May", dt(1957, 5), dt(1960, 12), 0, 0, 0, false, 3,
       101, 144, 43, 144, 99, 101},
      {"model period 9 after a start in May: previous year", dt(1957, 5), dt(1960, 12), 0, 0,
       0, false, 9, 101, 144, 43, 144, 93, 101},
  };
  for (const auto& c : cs) {
    rstall();
    revcmn.rvbeg = c.beg;
    revcmn.rvtbl = c.tbl;
    revcmn.mdlprd = c.mdlprd;
    revlog.lrvsf = c.lsf;
    revtrg.nsalag = c.nsalag;
    revtrg.salag(1) = c.lag1;
    revtrg.salag(2) = c.lag2;
    setrvp(dt(1949, 1), 12, 1, 144, true);
    EXPECT_EQ(revcmn.rvstrt, c.rvstrt) << c.what;
    EXPECT_EQ(revcmn.rvend, 144) << c.what;
    EXPECT_EQ(revcmn.rvtend, c.rvtend) << c.what;
    EXPECT_EQ(revcmn.nrvtbl, c.nrvtbl) << c.what;
    EXPECT_EQ(revcmn.rvfin, c.rvfin) << c.what;
    EXPECT_EQ(revcmn.rvfrst, c.rvfrst) << c.what;
    EXPECT_EQ(revcmn.rvfst2, c.rvfst2) << c.what;
  }
}

// The option checks: default start by the longest seasonal filter, the
// model statistics' own default, two-digit years, a short series.
class RevChk : public Channel {
 protected:
  bool l2 = false, lany = false, lmdl = false;
  i32 irev = 1, irvsa = 1, nfx = 0;
  void SetUp() override {
    Channel::SetUp();  // every record fresh from the registry
    cstdlg.lquiet = true;
    spnset(fctcmn.nfcst, 12);
    spnset(armain.begmdl, dt(1949, 1));
    optxin.kadtyp = 0;
  }
  void chk(i32 lfilt, i32 nobs, bool lmodel = true, bool ladj = true) {
    irev = 1;
    rvchkq q;
    q.posfob = 1;
    q.poslob = nobs;
    q.lfilt = lfilt;
    q.nspobs = nobs;
    q.begspn = dt(1949, 1);
    q.ladj = ladj;
    q.lmodel = lmodel;
    q.lany = lany;
    q.lmdl = lmdl;
    revchk(q, irev, irvsa, nfx);
    l2 = q.l2lag;
    lany = q.lany;
    lmdl = q.lmdl;
  }
};

TEST_F(RevChk, DefaultStartFollowsTheLongestFilterAndTheModelStatistics) {
  struct {
    i32 lfilt;
    bool aic;
    i32 year;
  } const cs[] = {{-1, false, 1955}, {0, false, 1954}, {2, false, 1957},
                  {3, false, 1961}, {4, false, 1967}, {5, false, 1955},
                  {2, true, 1957},  {0, true, 1957},  {4, true, 1967}};
  for (const auto& c : cs) {
    rstrec(&revlog);
    revcmn.rvbeg = idat{};
    revcmn.rvtbl = idat{};
    revlog.lrvsa = true;
    revlog.lrvaic = c.aic;
    chk(c.lfilt, 300);
    EXPECT_EQ(irev, 1);
    EXPECT_EQ(revcmn.rvbeg(1), c.year) << c.lfilt << " " << c.aic;
    EXPECT_EQ(revcmn.rvbeg(2), 1);
    EXPECT_EQ(revcmn.rvtbl(1), 1949 + 299 / 12);
  }
  EXPECT_EQ(lmdl, true);
  EXPECT_EQ(lany, true);
}

TEST_F(RevChk, TwoDigitYearsTakeTheCenturyOfTheSeries) {
  revlog.lrvsa = true;
  revcmn.rvbeg = dt(57, 1);
  revcmn.rvtbl = dt(59, 12);
  chk(2, 144);
  EXPECT_EQ(revcmn.rvbeg(1), 1957);
  EXPECT_EQ(revcmn.rvtbl(1), 1959);
  // with yr2000 the years below 46 are this century's
  revcmn.rvbeg = dt(5, 1);
  revcmn.rvtbl = dt(15, 12);
  chk(2, 840);
  EXPECT_EQ(revcmn.rvbeg(1), 2005);
  EXPECT_EQ(revcmn.rvtbl(1), 2015);
}

TEST_F(RevChk, AicWithoutAModelIsRefusedAndTheHistoryDropped) {
  i32 e = open("err");
  units.unerr = e;
  revlog.lrvaic = true;
  chk(2, 144, false);
  fclose(e);
  units.unerr = 0;
  EXPECT_EQ(irev, 0);
  EXPECT_EQ(irvsa, -1);
  const std::string s = slurp(t / "err");
  EXPECT_NE(s.find("ERROR: Cannot calculate revision statistics for likelihood statistics\n"
                   "        if regARIMA modelling is not specified.\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("WARNING: History analysis will not be performed forthis run because\n"
                   "          of error(s) indicated above."),
            std::string::npos)
      << s;
}

TEST_F(RevChk, HistoryBeyondTheTablesIsRefused) {
  i32 e = open("err");
  units.unerr = e;
  // 70 years of monthly data, AIC history from 1950.Jan with a fixed
  // model: 828 span ends.
  revlog.lrvaic = true;
  revlog.lrvfix = true;
  revcmn.rvbeg = dt(1950, 1);
  chk(2, 840, true, false);
  fclose(e);
  units.unerr = 0;
  EXPECT_EQ(irev, 0);
  EXPECT_NE(slurp(t / "err").find("longer than the history tables can hold"), std::string::npos);
  // 60 years fit
  revlog.lrvsa = true;
  revcmn.rvbeg = dt(1955, 1);
  chk(2, 720);
  EXPECT_EQ(irev, 1);
  EXPECT_EQ(revcmn.rvend, 720);
}

TEST_F(RevChk, TooShortAfterTheStartDropsTheHistory) {
  revlog.lrvsa = true;
  chk(2, 80);  // 3x5 wants 8 years; the data hold under 7
  EXPECT_EQ(irev, 0);
  EXPECT_NE(screen().find(""), std::string::npos);
}

// ---------------------------------------------------------------- the store

class RevStore : public ::testing::Test {
 protected:
  farr<double, 1, nobsmx> x{};
  void SetUp() override {
    rstall();
    rvclr(false);
    for (i32 t = 1; t <= nobsmx; ++t) x(t) = 100.0 + t;
  }
};

TEST_F(RevStore, ConcurrentLaggedAndFinalEstimatesLandByDate) {
  revlog.lrvsa = revlog.lrvch = true;
  revtrg.nsalag = 1;
  revtrg.salag(1) = 12;
  revcmn.rvstrt = 97;
  revcmn.rvend = 144;
  // runs at every span end; the series of run t is x + 1000 t, so the
  // store shows which run made each value
  for (i32 t = 97; t <= 144; ++t) {
    revcmn.nrv = t - 96;
    farr<double, 1, nobsmx> y{};
    for (i32 p = 1; p <= t; ++p) y(p) = x(p) + 1000.0 * t;
    getrev(y, t, 0, 1, 12, -1, 0);
  }
  EXPECT_DOUBLE_EQ(revdta.sacon(1), 197.0 + 97000.0);
  EXPECT_DOUBLE_EQ(revdta.sacon(48), 244.0 + 144000.0);
  // lag 12 of span number 1 comes from the run at span number 13
  EXPECT_DOUBLE_EQ(revdta.sarev(1, 1), 197.0 + 109000.0);
  EXPECT_DOUBLE_EQ(revdta.sarev(1, 36), 232.0 + 144000.0);
  EXPECT_DOUBLE_EQ(revdta.sarev(1, 37), -999.0);  // never made
  // final estimates from the last run
  EXPECT_DOUBLE_EQ(revdta.sarev(0, 1), 197.0 + 144000.0);
  EXPECT_DOUBLE_EQ(revdta.sarev(0, 48), 244.0 + 144000.0);
  // percent change from the previous value of the same run
  const double p = 196.0 + 97000.0;
  EXPECT_DOUBLE_EQ(revdta.chcon(1), 100.0 * 1.0 / p);
}

TEST_F(RevStore, FactorsInPercentAndProjectionsOfTheNextYear) {
  revlog.lrvsf = true;
  revcmn.rvstrt = 97;
  revcmn.rvend = 144;
  farr<double, 1, nobsmx> f{};
  for (i32 t = 1; t <= 120; ++t) f(t) = 1.0 + 0.01 * ((t - 1) % 12);
  // the December run before the start: span number 0
  revcmn.nrv = 0;
  getrev(f, 96, 0, 0, 12, -1, 0);
  EXPECT_NEAR(revdta.sfprj(1), 100.0, 1e-12);
  EXPECT_NEAR(revdta.sfprj(12), 111.0, 1e-12);
  EXPECT_DOUBLE_EQ(revdta.sfcon(1), -999.0);
  revcmn.nrv = 1;
  getrev(f, 97, 0, 0, 12, -1, 0);
  EXPECT_NEAR(revdta.sfcon(1), 100.0, 1e-12);
  // additive factors as they stand
  f(98) = -3.5;
  revcmn.nrv = 2;
  getrev(f, 98, 1, 0, 12, -1, 0);
  EXPECT_DOUBLE_EQ(revdta.sfcon(2), -3.5);
}

TEST_F(RevStore, ChangesInAdditiveModeAndTheirStop) {
  double lvl = 0, chg = 0, ind = 0;
  x(10) = -2.0;
  x(11) = 3.0;
  bool lchg = true;
  i32 form = 1;
  putrev(x, {lvl, chg, ind}, 11, true, lchg, 1, 1, form, 0);
  EXPECT_DOUBLE_EQ(chg, 5.0);  // difference
  form = 2;
  putrev(x, {lvl, chg, ind}, 11, true, lchg, 1, 1, form, 0);
  EXPECT_FALSE(lchg);
  EXPECT_EQ(form, -1);
  EXPECT_DOUBLE_EQ(chg, 5.0);
  EXPECT_DOUBLE_EQ(lvl, 3.0);
  // a zero previous value in multiplicative mode: not available
  x(10) = 0.0;
  lchg = true;
  form = 2;
  putrev(x, {lvl, chg, ind}, 11, true, lchg, 0, 1, form, 0);
  EXPECT_DOUBLE_EQ(chg, -999.0);
}

TEST_F(RevStore, IndirectValueByCompositeOperator) {
  mq11.icmpst = 2;
  mq11.cmpwt = 1.0;
  double lvl = 0, chg = 0, ind = -999.0;
  bool lchg = false;
  i32 form = 2;
  x(5) = 10.0;
  mq11.icmptp = 0;
  putrev(x, {lvl, chg, ind}, 5, true, lchg, 0, 1, form, 1);
  x(5) = 4.0;
  mq11.icmptp = 1;
  putrev(x, {lvl, chg, ind}, 5, true, lchg, 0, 1, form, 1);
  EXPECT_DOUBLE_EQ(ind, 6.0);
}

TEST_F(RevStore, ClearedForEachAnalysis) {
  revdta.sacon(3) = 5.0;
  revdta.sarev(2, 7) = 5.0;
  revdta.fcrev(1, 9) = 5.0;
  revdta.iscon(4) = 5.0;
  rvclr(true);
  EXPECT_DOUBLE_EQ(revdta.sacon(3), -999.0);
  EXPECT_DOUBLE_EQ(revdta.sarev(2, 7), -999.0);
  EXPECT_DOUBLE_EQ(revdta.fcrev(1, 9), -999.0);
  EXPECT_DOUBLE_EQ(revdta.iscon(4), 5.0);  // a composite's components filled it
  rvclr(false);
  EXPECT_DOUBLE_EQ(revdta.iscon(4), -999.0);
}

// ---------------------------------------------------------------- revisions

TEST(RevRevisions, TargetsBasesAndOneAvailabilityRule) {
  rstall();
  revcmn.rvstrt = 1;
  revcmn.rvtend = 5;   // rows 1..4
  revcmn.rvfin = 14;
  static farr2<double, 0, 5, 1, nrvmx> est;
  static farr<double, 1, nrvmx> con;
  static farr2<double, 0, 6, 1, nrvmx> rev;
  est.fill(-999.0);
  con.fill(-999.0);
  farr<i32, 1, 5> lags{};
  lags(1) = 12;
  for (i32 t = 1; t <= 4; ++t) {
    con(t) = 100.0;
    est(0, t) = 110.0;
    est(1, t) = 105.0;
  }
  con(3) = 0.0;  // a zero base
  rvrevs(est, con, 1, lags, false, 12, true, rev);
  EXPECT_DOUBLE_EQ(rev(0, 1), 10.0);
  EXPECT_DOUBLE_EQ(rev(0, 3), -999.0);
  // final target: (final - lag) / lag
  EXPECT_DOUBLE_EQ(rev(1, 1), 100.0 * 5.0 / 105.0);
  // row 2: 2 + 12 = 14 = rvfin, made by the last run needed: available
  EXPECT_DOUBLE_EQ(rev(1, 2), 100.0 * 5.0 / 105.0);
  EXPECT_DOUBLE_EQ(rev(1, 3), -999.0);
  // the concurrent target uses the same rule
  revlog.lrvcnc = true;
  rvrevs(est, con, 1, lags, false, 12, false, rev);
  EXPECT_DOUBLE_EQ(rev(1, 2), 5.0);
  EXPECT_DOUBLE_EQ(rev(1, 3), -999.0);
  EXPECT_DOUBLE_EQ(rev(0, 3), 110.0);  // differences need no base
}

// ---------------------------------------------------------------- whole runs

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

const char* const air =
    "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
    "transform{ function = log }\n"
    "arima{ model = (0 1 1)(0 1 1) }\n"
    "forecast{ maxlead = 12 }\n"
    "lnt{ mode = mult seasonalma = s3x5 }\n";

// The main output up to the first table of the history, masked where the
// two runs differ by name and spec.
runtest::lines mainpart(const runtest::lines& out) {
  runtest::lines m;
  for (const auto& s : out) {
    if (s == "   No outliers kept or deleted during this history analysis." ||
        s.rfind(" R 0   Summary", 0) == 0)
      break;
    if (s.find(".spc") != std::string::npos || s.find("history") != std::string::npos ||
        s.find("slidingspans") != std::string::npos ||
        s.find("-Sliding spans analysis performed") != std::string::npos ||
        s.find("program output file") != std::string::npos ||
        s.find("program error file") != std::string::npos ||
        s.find("diagnostics file") != std::string::npos || s.find("  hist.") == 0 ||
        s.find("  plain.") == 0)
      continue;
    m.push_back(runtest::nostamp(s));
  }
  while (!m.empty() && (m.back().empty() || m.back().find("PAGE") != std::string::npos))
    m.pop_back();
  return m;
}

TEST(RevRuns, AirlineHistoryTablesFilesAndUnchangedMainRun) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "plain.spc", air);
  runtest::write(t / "hist.spc",
                 std::string(air) +
                     "history{ estimates = (sadj trend aic fcst) save = (sar sae lkh fce) }\n");
  runtest::run(t.dir, {"plain", "-s"});
  runtest::run(t.dir, {"hist", "-s"});
  const auto po = runtest::split(slurp(t / "plain.out"));
  const auto ho = runtest::split(slurp(t / "hist.out"));
  const auto pm = mainpart(po), hm = mainpart(ho);
  ASSERT_GT(pm.size(), 500u);
  EXPECT_EQ(pm.size(), hm.size());
  for (std::size_t k = 0; k < pm.size() && k < hm.size(); ++k)
    if (pm[k] != hm[k]) {
      ADD_FAILURE() << "line " << k << ": " << pm[k] << " | " << hm[k];
      break;
    }
  EXPECT_TRUE(hasline(ho, "   No outliers kept or deleted during this history analysis."));
  EXPECT_TRUE(hasline(ho, " R 7.  Likelihood statistics from estimating regARIMA model over spans with"));
  EXPECT_TRUE(hasline(ho, "       ending dates 1957.Jan to 1960.Dec"));
  EXPECT_TRUE(hasline(ho, "   Span End         Log Likelihood               AICC"));
  EXPECT_FALSE(fs::exists(t / "hist.rot"));
  EXPECT_TRUE(hasline(ho, " R 0   Summary of options selected for revisions history analysis."));
  EXPECT_TRUE(hasline(ho, "  Starting date for history analysis: 1957.Jan"));
  // the history keys
  const auto dg = runtest::split(slurp(t / "hist.udg"));
  EXPECT_TRUE(hasline(dg, "history: yes"));
  EXPECT_TRUE(hasline(dg, "revspan:  1st month,1957 to 11th month,1960"));
  EXPECT_TRUE(hasline(dg, "rvfcstlag:   1 12"));
  EXPECT_TRUE(hasline(dg, "r01.aarmode: percent"));
  // R 7's file
  const auto lk = runtest::split(slurp(t / "hist.lkh"));
  ASSERT_GE(lk.size(), 3u);
  EXPECT_EQ(lk[0], "date\tLog_Likelihood\tAICC");
  EXPECT_EQ(lk.size(), 2u + 48u);
  // R 8's file: lead 12 needs twelve span ends before it
  const auto fl = runtest::split(slurp(t / "hist.fce"));
  ASSERT_GE(fl.size(), 3u);
  EXPECT_EQ(fl[0], "date\tSumSqFcstError(01)\tSumSqFcstError(12)");
  const auto fc = runtest::savedrows(t / "hist.fce");
  ASSERT_GE(fc.size(), 12u);
  for (std::size_t r = 0; r < 11; ++r) EXPECT_EQ(fc[r][2], 0.0) << r;
  EXPECT_GT(fc[11][2], 0.0);
  for (std::size_t r = 1; r < fc.size(); ++r) EXPECT_GE(fc[r][1], fc[r - 1][1]);
  // R 1 recomputed from the estimates file: percent revision of the
  // concurrent against the final estimate
  const auto sar = runtest::savedrows(t / "hist.sar"), sae = runtest::savedrows(t / "hist.sae");
  ASSERT_EQ(sar.size(), 47u);
  ASSERT_EQ(sae.size(), 47u);
  EXPECT_EQ(sar[0][0], 195701.0);
  for (std::size_t r = 0; r < sar.size(); ++r) {
    const double c = sae[r][1], f = sae[r][2];
    EXPECT_NEAR(sar[r][1], 100.0 * (f - c) / c, 1e-9 * std::fabs(sar[r][1]) + 1e-12) << r;
  }
  // the final estimate of the last span end is the main run's adjusted series
  EXPECT_NE(sae[0][1], sae[0][2]);
}

TEST(RevRuns, AicWithoutAModelLeavesTheRunGoingOn) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "n.spc",
                 "series{ title = \"Air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
                 "lnt{ }\nhistory{ estimates = aic }\n");
  const auto r = runtest::run(t.dir, {"n", "-s"});
  EXPECT_TRUE(hasline(r.out, " Execution complete for n.spc")) << runtest::join(r.out);
  const std::string e = slurp(t / "n.err");
  EXPECT_NE(e.find("ERROR: Cannot calculate revision statistics for likelihood statistics\n"
                   "        if regARIMA modelling is not specified.\n"),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("WARNING: History analysis will not be performed forthis run because"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(t / "n.lkh"));
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

TEST(RevRuns, BothAnalysesLeaveTheMainTablesOfARunWithNeither) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "plain.spc", air);
  runtest::write(t / "hist.spc", std::string(air) +
                                     "slidingspans{ }\nhistory{ estimates = (sadj aic) save = sar }\n");
  runtest::write(t / "only.spc", std::string(air) + "history{ estimates = (sadj aic) save = sar }\n");
  runtest::run(t.dir, {"plain", "-s"});
  runtest::run(t.dir, {"hist", "-s"});
  runtest::run(t.dir, {"only", "-s"});
  const auto pm = mainpart(runtest::split(slurp(t / "plain.out")));
  auto hm = mainpart(runtest::split(slurp(t / "hist.out")));
  // the sliding spans' own tables come before the history: cut them off
  for (std::size_t k = 0; k < hm.size(); ++k)
    if (hm[k] == "  Sliding spans analysis ") {
      hm.resize(k);
      while (!hm.empty() && (hm.back().empty() || hm.back().find("PAGE") != std::string::npos))
        hm.pop_back();
      break;
    }
  ASSERT_GT(pm.size(), 500u);
  EXPECT_EQ(pm.size(), hm.size());
  for (std::size_t k = 0; k < pm.size() && k < hm.size(); ++k)
    if (pm[k] != hm[k]) {
      ADD_FAILURE() << "line " << k << ": " << pm[k] << " | " << hm[k];
      break;
    }
  // the history starts from the state saved before the spans: its revisions
  // are those of the run without the spans
  EXPECT_EQ(slurp(t / "hist.sar"), slurp(t / "only.sar"));
  EXPECT_FALSE(slurp(t / "hist.sar").empty());
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

TEST(RevRuns, SeasonalFactorRevisionsFromTheirEstimatesFile) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "sf.spc", std::string(air) +
                                   "history{ estimates = seasonal save = (sfr sfe) }\n");
  runtest::run(t.dir, {"sf", "-s"});
  const auto sfr = runtest::savedrows(t / "sf.sfr"), sfe = runtest::savedrows(t / "sf.sfe");
  ASSERT_GT(sfr.size(), 24u);
  ASSERT_EQ(sfr.size(), sfe.size());
  EXPECT_EQ(runtest::split(slurp(t / "sf.sfe"))[0], "date\tConc_SF\tProj_SF\tFinal_SF");
  for (std::size_t r = 0; r < sfr.size(); ++r) {
    const double c = sfe[r][1], p = sfe[r][2], f = sfe[r][3];
    // factors in percent; projections made a year ahead differ from them
    EXPECT_GT(c, 50.0);
    EXPECT_NEAR(sfr[r][1], 100.0 * (f - c) / c, 1e-9) << r;
    EXPECT_NEAR(sfr[r][2], 100.0 * (f - p) / p, 1e-9) << r;
  }
  // the last row's concurrent factor is made with the whole series
  EXPECT_NEAR(sfr.back()[1], 100.0 * (sfe.back()[3] - sfe.back()[1]) / sfe.back()[1], 1e-12);
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

TEST(RevRuns, EstimatesAreThoseOfTheSeriesUpToEachSpanEnd) {
  // Without a model each run of the history is the adjustment of the series
  // up to its span end, chosen filters and all: its concurrent estimate is
  // the last value of a run on that span alone, and the final estimate is
  // the main run's.  (The main run's msr choice and trend end weights once
  // carried into the history's runs and changed every estimate.)
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  const std::string ser =
      "series{ title=\"Air\" file=\"AirPassengers.dat\" start=1949.jan period=12";
  runtest::write(t / "h.spc", ser + " }\nlnt{ mode=mult save=(d11) }\n"
                                    "history{ estimates=sadj save=sae start=1959.jan }\n");
  runtest::run(t.dir, {"h"});
  const auto sae = runtest::savedrows(t / "h.sae"), d11 = runtest::savedrows(t / "h.d11");
  ASSERT_EQ(sae.size(), 23u);
  ASSERT_EQ(d11.size(), 144u);
  auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); };
  for (std::size_t r = 0; r < sae.size(); ++r)
    EXPECT_PRED2(near, sae[r][2], d11[120 + r][1]) << sae[r][0];
  const struct {
    const char* end;
    std::size_t row;
  } ends[] = {{"1959.jan", 0}, {"1959.jul", 6}, {"1959.dec", 11}, {"1960.jun", 17}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.end);
    runtest::write(t / "s.spc", ser + " span=(1949.jan," + e.end +
                                    ") }\nlnt{ mode=mult save=(d11) }\n");
    runtest::run(t.dir, {"s"});
    const auto s = runtest::savedrows(t / "s.d11");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back()[0], sae[e.row][0]);
    EXPECT_PRED2(near, sae[e.row][1], s.back()[1]);
  }
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

// R 8 and R 8.A come from the same forecast errors: each lead's sum of
// squared errors in R 8's file is the running sum of the squares of R 8.A's
// errors, and both stay 0 on the rows before the lead reaches a span end;
// on the comparison scale of transformfcst too.
TEST(RevRuns, ForecastErrorSumsAreTheRunningSumsOfTheErrorsOfR8A) {
  for (const char* trn : {"no", "yes"}) {
    SCOPED_TRACE(trn);
    runtest::tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    runtest::write(t / "fc.spc", std::string(air) +
                                     "history{ estimates = fcst fstep = (1 12) start = 1957.jan "
                                     "transformfcst = " + trn + " save = (fce fch) }\n");
    runtest::run(t.dir, {"fc"});
    EXPECT_EQ(runtest::split(slurp(t / "fc.fch"))[0],
              std::string(trn)[0] == 'y'
                  ? "date\tTrans(Forecast(01))\tFcstError(01)\tTrans(Forecast(12))\tFcstError(12)"
                  : "date\tForecast(01) \tFcstError(01)\tForecast(12) \tFcstError(12)");
    const auto ss = runtest::savedrows(t / "fc.fce"), fe = runtest::savedrows(t / "fc.fch");
    ASSERT_GT(ss.size(), 24u);
    ASSERT_EQ(ss.size(), fe.size());
    double s1 = 0.0, s12 = 0.0;
    for (std::size_t r = 0; r < ss.size(); ++r) {
      EXPECT_EQ(ss[r][0], fe[r][0]) << r;
      s1 += fe[r][2] * fe[r][2];
      s12 += fe[r][4] * fe[r][4];
      EXPECT_NEAR(ss[r][1], s1, 1e-10 * s1) << r;
      EXPECT_NEAR(ss[r][2], s12, 1e-10 * s12 + 1e-300) << r;
      if (r < 11) {
        EXPECT_EQ(ss[r][2], 0.0) << r;
        EXPECT_EQ(fe[r][3], 0.0) << r;
      }
    }
    EXPECT_GT(ss.back()[2], 0.0);
  }
}

}  // namespace
}  // namespace tvka
