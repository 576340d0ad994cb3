// Whole runs of the sliding-spans and history analyses at the edges of what
// their runs can hold: a trend filter longer than a span or an early history
// run, and the likelihood history of a model that has no AICC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/run/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

bool has(const lines& l, const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); }

bool contains(const lines& l, const std::string& s) {
  return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.find(s) != x.npos; });
}

const char* const airser =
    "series{ title=\"Air\" start=1949.jan period=12 file=\"AirPassengers.dat\" }\n";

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
