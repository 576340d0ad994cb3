// Whole runs of the sliding-spans and history analyses at the edges of what
// their runs can hold: a trend filter longer than a span or an early history
// run, and the likelihood history of a model that has no AICC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

bool has(const lines& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }

bool contains(const lines& l, const std::string& s) {
  return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.find(s) != x.npos; });
}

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
    EXPECT_TRUE(has(r.out, std::string(" Execution complete for ") + c.name + ".spc"));
    const lines u = split(slurp(t / (std::string(c.name) + ".udg")));
    EXPECT_TRUE(has(u, c.key));
    const lines e = split(slurp(t / (std::string(c.name) + ".err")));
    const std::string msg =
        " ERROR: Not enough observations in the series to apply a Henderson filter";
    if (*c.tail) {
      const lines m = from(e, msg, 3);
      ASSERT_EQ(m.size(), 3u);
      EXPECT_EQ(m[1], std::string("        of length ") + c.len + ".");
      EXPECT_EQ(m[2], c.tail);
      EXPECT_TRUE(has(r.out, msg));
    } else {
      EXPECT_FALSE(has(e, msg));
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
// AICC, so R 7 and its saved file hold the log likelihoods alone and the
// table ends with the note of the main run's likelihood statistics; with
// the exact likelihood they hold both, and the run at the last span end is
// the main run.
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
    EXPECT_TRUE(has(r.out, std::string(" Execution complete for ") + c.name + ".spc"));
    const lines f = split(slurp(t / (std::string(c.name) + ".lkh")));
    ASSERT_GE(f.size(), 2u);
    const std::string dashes(23, '-');
    EXPECT_EQ(f[0], c.aicc ? "date\tLog_Likelihood\tAICC" : "date\tLog_Likelihood");
    EXPECT_EQ(f[1], "------\t" + dashes + (c.aicc ? "\t" + dashes : ""));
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
      ASSERT_EQ(row.size(), c.aicc ? 3u : 2u);
      for (double v : row) EXPECT_TRUE(std::isfinite(v));
    }
    const lines out = split(slurp(t / (std::string(c.name) + ".out")));
    EXPECT_TRUE(has(out, c.aicc ? "   Span End         Log Likelihood               AICC"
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

}  // namespace
}  // namespace tvka::runtest
