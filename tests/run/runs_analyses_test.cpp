// Whole runs of the sliding-spans and history analyses at the edges of what
// their runs can hold: a trend filter longer than a span or an early history
// run, the likelihood history of a model that has no AICC, a history too
// short for the first pass of an irregular regression, and the spans of a
// constant series with permanent prior factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);
const fs::path testdata = fs::path(TVKA_TESTDATA);

using testing::contains;
using testing::hasline;


// The lines of l from the first one equal to first, n of them (fewer at the
// end).
lines from(const lines& l, const std::string& first, std::size_t n) {
  auto at = std::find(l.begin(), l.end(), first);
  lines r;
  for (; at != l.end() && r.size() < n; ++at) r.push_back(*at);
  return r;
}

const char* const airser =
    "series{ title=\"Air\" start=1949.jan period=12 file=\"AirPassengers.dat\" }\n";
const char* const gasser = "series{ title=\"Gas\" start=1960.1 period=4 file=\"UKgas.dat\" }\n";

// A trend filter given in the lnt spec that a span of the sliding spans, or
// the first run of the history, cannot hold with its forecasts and
// backcasts: the analysis refuses it at its set-up with the message of a
// series too short for its Henderson filter, is recorded as failed, and the
// main run's adjustment stands; the run ends with the status 1, so that a
// script sees that the analysis it asked for is missing.  A filter that
// fits is run, and the status is 0.
TEST(AnalysisRuns, TrendFilterLongerThanTheirRuns) {
  struct tcase {
    const char* name;
    bool quarterly;
    const char* spec;  // after the series spec
    const char* key;   // the diagnostics key of the analysis
    const char* len;   // the filter length
    const char* tail;  // the line after the message, "" when the filter fits
  };
  const char* const spans = "        Sliding spans analysis will not be performed.";
  const char* const hist = " WARNING: History analysis will not be performed for this run because";
  const tcase cases[] = {
      // 44 months and 12 forecasts for 101 terms
      {"sp101", false,
       "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
       "lnt{ trendma=101 save=(d11) }\nslidingspans{ length=44 }\n",
       "sspans: failed", "101", spans},
      // 36 months, no model, for 51 terms
      {"sp51", false, "lnt{ trendma=51 save=(d11) }\nslidingspans{ length=36 }\n", "sspans: failed",
       "51", spans},
      // 12 quarters, no model, for 15 terms
      {"spq15", true, "lnt{ trendma=15 save=(d11) }\nslidingspans{ length=12 }\n", "sspans: failed",
       "15", spans},
      // a history from 1954.Jan: its first run has 60 months and 12 forecasts
      {"hi101", false,
       "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
       "lnt{ trendma=101 save=(d11) }\nhistory{ start=1954.jan }\n",
       "history: failed", "101", hist},
      // the seasonal factors' history runs from the December before its start
      {"his61", false,
       "lnt{ trendma=61 save=(d11) }\nhistory{ start=1954.jan estimates=(seasonal) }\n",
       "history: failed", "61", hist},
      // the default start of the history: eight years and the forecasts hold it
      {"hifits", false,
       "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
       "lnt{ trendma=101 save=(d11) }\nhistory{ }\n",
       "history: yes", "101", ""},
      // 36 months hold a 13-term filter
      {"spfits", false, "lnt{ trendma=13 save=(d11) }\nslidingspans{ length=36 }\n", "sspans: yes",
       "13", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    const char* data = c.quarterly ? "UKgas.dat" : "AirPassengers.dat";
    fs::copy_file(sample / data, t / data);
    write(t / (std::string(c.name) + ".spc"), std::string(c.quarterly ? gasser : airser) + c.spec);
    const result r = run(t.dir, {c.name, "-s"});
    EXPECT_EQ(r.status, *c.tail ? 1 : 0);
    EXPECT_FALSE(contains(r.out, "Internal error"));
    EXPECT_TRUE(hasline(r.out, std::string(" Execution complete for ") + c.name + ".spc"));
    const lines u = split(slurp(t / (std::string(c.name) + ".udg")));
    EXPECT_TRUE(hasline(u, c.key));
    const lines e = split(slurp(t / (std::string(c.name) + ".err")));
    const std::string msg =
        " ERROR: Not enough observations in the series to apply a Henderson filter";
    if (*c.tail) {
      const lines m = from(e, msg, 3);
      ASSERT_EQ(m.size(), 3u);
      EXPECT_EQ(m[1], std::string("        of length ") + c.len + ".");
      EXPECT_EQ(m[2], c.tail);
      EXPECT_TRUE(hasline(r.out, msg));
    } else {
      EXPECT_FALSE(hasline(e, msg));
    }
    // the main run's adjusted series: one finite value per observation
    const auto d11 = savedrows(t / (std::string(c.name) + ".d11"));
    EXPECT_EQ(d11.size(), c.quarterly ? 108u : 144u);
    for (const auto& row : d11) {
      ASSERT_EQ(row.size(), 2u);
      EXPECT_TRUE(std::isfinite(row[1]));
    }
  }
}

// The likelihood history of a model estimated by the conditional
// likelihood (exact=none, or exact=ma with an AR part): such a fit has no
// AICC, so the printed R 7 holds the log likelihoods alone and ends with the
// note of the main run's likelihood statistics, while its saved file keeps
// both columns, the AICC missing (-999) at every span end; with the exact
// likelihood both hold both, and the run at the last span end is the main
// run.
TEST(AnalysisRuns, LikelihoodHistoryWithoutExactLikelihood) {
  struct tcase {
    const char* name;
    const char* model;
    const char* exact;
    bool aicc;
  };
  const tcase cases[] = {
      {"none", "(0 1 1)(0 1 1)", "none", false},
      {"maar", "(1 1 0)(0 1 1)", "ma", false},
      {"arma", "(0 1 1)(0 1 1)", "arma", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    write(t / (std::string(c.name) + ".spc"),
          std::string(airser) + "transform{ function=log }\narima{ model=" + c.model +
              " }\nestimate{ exact=" + c.exact + " save=(lks) }\n" +
              "history{ estimates=(aic) save=(lkh) }\n");
    const result r = run(t.dir, {c.name});
    EXPECT_FALSE(contains(r.out, "Internal error"));
    EXPECT_TRUE(hasline(r.out, std::string(" Execution complete for ") + c.name + ".spc"));
    const lines f = split(slurp(t / (std::string(c.name) + ".lkh")));
    ASSERT_GE(f.size(), 2u);
    const std::string dashes(23, '-');
    // one layout whatever the fit, so that a script reads the files of
    // many series alike
    EXPECT_EQ(f[0], "date\tLog_Likelihood\tAICC");
    EXPECT_EQ(f[1], "------\t" + dashes + "\t" + dashes);
    for (const auto& l : f) {
      EXPECT_EQ(l.find('*'), l.npos) << l;
      EXPECT_EQ(l.find("nan"), l.npos) << l;
      EXPECT_EQ(l.find("inf"), l.npos) << l;
    }
    // 1957.Jan (eight years in) to 1960.Dec
    const auto rows = savedrows(t / (std::string(c.name) + ".lkh"));
    ASSERT_EQ(rows.size(), 48u);
    EXPECT_EQ(rows.front()[0], 195701);
    EXPECT_EQ(rows.back()[0], 196012);
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 3u);
      for (double v : row) EXPECT_TRUE(std::isfinite(v));
      EXPECT_NE(row[1], -999.0);
      if (c.aicc)
        EXPECT_NE(row[2], -999.0);
      else
        EXPECT_EQ(row[2], -999.0);
    }
    const lines out = split(slurp(t / (std::string(c.name) + ".out")));
    EXPECT_TRUE(hasline(out, c.aicc ? "   Span End         Log Likelihood               AICC"
                                : "   Span End         Log Likelihood"));
    const auto r7 = std::find_if(out.begin(), out.end(),
                                 [](const std::string& x) { return x.find(" R 7.") == 0; });
    ASSERT_NE(r7, out.end());
    const auto note =
        std::find(r7, out.end(), " NOTE:  AIC and related statistics are printed only for exact");
    if (c.aicc) {
      EXPECT_EQ(note, out.end());
      // the last span end is the whole series: the main run's AICC, from
      // its saved likelihood statistics
      double aicc = 0.0;
      for (const auto& l : split(slurp(t / (std::string(c.name) + ".lks"))))
        if (l.rfind("Aicc ", 0) == 0) aicc = std::stod(l.substr(5));
      EXPECT_NEAR(rows.back()[2], aicc, 1e-9 * std::fabs(aicc));
    } else {
      // the note follows the last row, after a blank line
      ASSERT_NE(note, out.end());
      ASSERT_NE(note + 1, out.end());
      EXPECT_EQ(*(note + 1), "  maximum likelihood estimation.");
      EXPECT_EQ(*(note - 1), "");
      EXPECT_EQ((note - 2)->substr(0, 11), "   1960.Dec");
    }
  }
}

// A history of the model statistics alone (aic) whose start leaves fewer
// than five years of data switches the adjustment estimates off and goes on
// with the model; but a run with an irregular regression still adjusts its
// span in the regression's first pass, and a first span end with fewer than
// three complete years cannot be adjusted.  Such a history is refused at
// its set-up with the message the adjustment estimates get (the run fails,
// no internal error); with three years before the start, or without the
// irregular regression, the AIC history is made.  15 quarters of UK gas.
TEST(AnalysisRuns, ShortHistoryWithIrregularRegression) {
  struct tcase {
    const char* name;
    const char* start;  // of the series
    const char* est;    // the history estimates
    bool xreg;          // with lntregression
    bool made;          // the history is made
  };
  const tcase cases[] = {
      // 11 quarters up to the first span end, 1988.3
      {"aicx", "1986.1", "aic", true, false},
      {"sadjx", "1986.1", "sadj", true, false},
      {"aic", "1986.1", "aic", false, true},
      // 15 quarters up to 1988.3, the series end
      {"aicx3", "1985.1", "aic", true, true},
  };
  const lines refusal = {
      " ERROR: There must be at least 5years between the start of",
      "        the data span and the start of the history analysis when seasonal",
      "        adjustment is performed."};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmpdir t;
    fs::copy_file(testdata / "runs" / "ukgas15.dat", t / "ukgas15.dat");
    const std::string n = c.name;
    write(t / (n + ".spc"),
          std::string("series{ start=") + c.start + " period=4 file=\"ukgas15.dat\" }\n" +
              "transform{ }\nforecast{ }\n" +
              (c.xreg ? "lntregression{ variables=(easter[8]) }\n" : "lnt{ }\n") +
              "history{ estimates=(" + c.est + ") start=1988.3 save=(lkh) }\n");
    const result r = run(t.dir, {c.name});
    EXPECT_FALSE(contains(r.out, "Internal error"));
    const lines err = split(slurp(t / (n + ".err")));
    EXPECT_FALSE(contains(err, "Internal error"));
    if (c.made) {
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(hasline(r.out, " Execution complete for " + n + ".spc"));
      EXPECT_TRUE(hasline(r.out, " NOTE: There must be at least 5years between the start of"));
      EXPECT_FALSE(hasline(r.out, refusal[0]));
      if (std::string(c.est) == "aic") {
        const auto rows = savedrows(t / (n + ".lkh"));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front()[0], 198803);
        for (const auto& row : rows)
          for (double v : row) EXPECT_TRUE(std::isfinite(v));
      }
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(from(r.out, refusal[0], 3), refusal);
      EXPECT_TRUE(hasline(r.out, "  Program error(s) halt execution for " + n + ".spc"));
      EXPECT_TRUE(hasline(err, refusal[0]));
      EXPECT_FALSE(fs::exists(t / (n + ".lkh")));
    }
  }
}

// The sliding spans of a constant series whose prior factors are all 100
// per cent (permanent), with the airline model: no model is estimated for a
// constant series, and each span reads its prior factors from the span's
// own start, not from that start counted twice (past the factors' end, where
// the adjusted series of a later span divided by a zero factor).  The
// saved changes and year-to-year changes of the adjusted series hold
// numbers only: 0 (to rounding) where the spans are compared, -999 where a
// span does not cover the month.
TEST(AnalysisRuns, ConstantSeriesWithPriorFactorsInSlidingSpans) {
  tmpdir t;
  std::string y, p;
  for (int k = 0; k < 200; ++k) {
    y += "318.7\n";
    p += "100\n";
  }
  write(t / "c200.dat", y);
  write(t / "p200.dat", p);
  write(t / "cst.spc",
        "series{ start=1980.jan period=12 file=\"c200.dat\" }\n"
        "transform{ function=log file=\"p200.dat\" }\n"
        "arima{ model=(0 1 1)(0 1 1) }\nlnt{ }\nslidingspans{ save=(ycs chs) }\n");
  const result r = run(t.dir, {"cst"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(hasline(r.out, " Execution complete for cst.spc"));
  for (const char* ext : {"ycs", "chs"}) {
    SCOPED_TRACE(ext);
    const lines f = split(slurp(t / (std::string("cst.") + ext)));
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[0], "date\tSpan1\tSpan2\tSpan3\tSpan4\tMax_%_DIFF");
    for (std::size_t k = 2; k < f.size(); ++k) {
      if (f[k].empty()) continue;
      EXPECT_EQ(f[k].find('*'), std::string::npos) << f[k];
    }
    const auto rows = savedrows(t / (std::string("cst.") + ext));
    ASSERT_GT(rows.size(), 100u);
    std::size_t compared = 0;
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 6u);
      for (std::size_t j = 1; j < row.size(); ++j) {
        EXPECT_TRUE(std::isfinite(row[j]));
        if (row[j] != -999.0) {
          EXPECT_LT(std::fabs(row[j]), 1e-9) << row[0];
        }
      }
      if (row[5] != -999.0) ++compared;
    }
    EXPECT_GT(compared, 50u);
  }
}

}  // namespace
}  // namespace tvka::runtest
