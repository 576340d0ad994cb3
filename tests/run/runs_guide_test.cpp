// The specs of the user guide (docs/guide.md) run as the guide says: their
// files, the saved table's two heading lines, and every line of a warning,
// of the screen or of the diagnostics file that the guide shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path srcdir = fs::path(TVKA_TESTDATA) / ".." / "..";

// The spec the guide gives after "Save this as `name`": its first fenced
// block after the name.
std::string gspec(const std::string& g, const std::string& name) {
  std::size_t at = std::string::npos;
  for (std::size_t p = g.find("Save this as"); p != std::string::npos && at == std::string::npos;
       p = g.find("Save this as", p + 1)) {
    const std::size_t q = g.find_first_not_of(" \n", p + 12);
    if (q != std::string::npos && g.compare(q, name.size() + 2, "`" + name + "`") == 0) at = q;
  }
  EXPECT_NE(at, std::string::npos) << name;
  if (at == std::string::npos) return "";
  const std::size_t b = g.find("```\n", at);
  const std::size_t e = g.find("```", b + 4);
  EXPECT_NE(e, std::string::npos) << name;
  return e == std::string::npos ? "" : g.substr(b + 4, e - b - 4);
}

// Each line is shown in the guide and written by the run, in the text of
// the run's screen or of one of its files.
void shown(const std::string& g, const std::string& text, const std::string& where,
           const std::vector<std::string>& ls) {
  for (const std::string& l : ls) {
    EXPECT_NE(g.find(l), std::string::npos) << "the guide lost " << l;
    EXPECT_NE(text.find(l), std::string::npos) << where << " no longer holds " << l;
  }
}

// Each key line, as the guide quotes it in its text (`key: value`), is a
// whole line of the diagnostics file.
void inline_keys(const std::string& g, const std::string& udg, const std::vector<std::string>& ks) {
  for (const std::string& k : ks) {
    EXPECT_NE(g.find("`" + k + "`"), std::string::npos) << "the guide lost " << k;
    EXPECT_NE(udg.find("\n" + k + "\n"), std::string::npos) << "the run no longer writes " << k;
  }
}

// The text with every run of blanks and line ends made one blank.
std::string flat(const std::string& s) {
  std::string f;
  for (char c : s) {
    const bool gap = c == ' ' || c == '\n';
    if (gap && (f.empty() || f.back() == ' ')) continue;
    f.push_back(gap ? ' ' : c);
  }
  return f;
}

TEST(Guide, ItsSpecRunsAndSavesWhatItShows) {
  const std::string g = slurp(srcdir / "docs" / "guide.md");
  tmpdir t;
  fs::copy_file(srcdir / "examples" / "AirPassengers.dat", t / "AirPassengers.dat");
  write(t / "passengers.spc", gspec(g, "passengers.spc"));
  result r = run(t.dir, {"passengers", "-s"});
  ASSERT_EQ(r.status, 0) << join(r.out);
  for (const char* f : {"out", "err", "log", "d10", "d11", "d12", "d13", "udg"})
    EXPECT_TRUE(fs::exists(t / (std::string("passengers.") + f))) << f;
  const lines d11 = split(slurp(t / "passengers.d11"));
  ASSERT_GE(d11.size(), 3u);
  EXPECT_EQ(d11[0], "date\tpassengers.d11");
  EXPECT_EQ(d11[1].substr(0, 7), "------\t");
  EXPECT_EQ(d11[2].substr(0, 7), "194901\t");
  // the guide's example lines of the diagnostics file are lines of it
  const std::string udg = slurp(t / "passengers.udg");
  shown(g, udg, "passengers.udg", {"freq:    12\n", "aicc:     973.8009\n", "f3.q:  0.21\n"});
  inline_keys(g, udg, {"spcsa.s1:    6.6 +", "spcirr.t2:    6.1 +", "peaks.seas: sa",
                       "peaks.td: irr"});
  EXPECT_NE(join(r.out).find(" WARNING: Visually significant seasonal and trading day peaks"),
            std::string::npos);
}

// Section 5: the example spec's warning, the trading-day regressors and
// the outliers that follow it, each run as the guide shows it.
TEST(Guide, TheWarningsAboutSpectraAndTheRunsThatFollow) {
  const std::string g = slurp(srcdir / "docs" / "guide.md");
  const std::string tdwarn =
      " WARNING: At least one visually significant trading day peak has been\n"
      "          found in one or more of the estimated spectra.\n";
  const std::string sfwarn =
      " WARNING: At least one visually significant seasonal peak has been\n"
      "          found in one or more of the estimated spectra.\n";
  tmpdir t;
  fs::copy_file(srcdir / "examples" / "AirPassengers.dat", t / "AirPassengers.dat");
  fs::copy_file(srcdir / "examples" / "airline.spc", t / "airline.spc");

  // the example spec: its warning, the page and the keys of its peaks
  result r = run(t.dir, {"airline", "-s"});
  ASSERT_EQ(r.status, 0) << join(r.out);
  shown(g, join(r.out), "the screen of airline", {tdwarn});
  // (the guide quotes the printout's words in lines of its own)
  const std::string page =
      "Visually significant residual trading day peaks have been found in the spectral plots "
      "of the following series";
  EXPECT_NE(flat(g).find(page), std::string::npos) << "the guide lost " << page;
  EXPECT_NE(flat(slurp(t / "airline.out")).find(page), std::string::npos) << page;
  shown(g, slurp(t / "airline.udg"), "airline.udg",
        {"spcsa.t1:   18.9 +\n", "spcirr.t1:   14.1 +\n", "peaks.seas: none\npeaks.td: sa irr\n"});

  // with trading-day regressors: no trading-day peak, a seasonal one
  write(t / "airtd.spc", gspec(g, "airtd.spc"));
  r = run(t.dir, {"airtd", "-s"});
  ASSERT_EQ(r.status, 0) << join(r.out);
  shown(g, join(r.out), "the screen of airtd", {sfwarn});
  std::string udg = slurp(t / "airtd.udg");
  shown(g, udg, "airtd.udg", {"spcsa.s1:    8.7 +\n", "peaks.seas: sa\n"});
  inline_keys(g, udg, {"spcsa.t1: nopeak", "peaks.td: none"});

  // and automatic outliers: an AO in May 1951, no warning left
  write(t / "airtd.spc", gspec(g, "airtd.spc") + "outlier{ }\n");
  ASSERT_NE(g.find("Add the line `outlier{ }` to `airtd.spc`"), std::string::npos);
  r = run(t.dir, {"airtd", "-s"});
  ASSERT_EQ(r.status, 0) << join(r.out);
  EXPECT_EQ(join(r.out).find("WARNING"), std::string::npos) << join(r.out);
  udg = slurp(t / "airtd.udg");
  shown(g, udg, "airtd.udg with outliers", {"peaks.seas: none\npeaks.td: none\n"});
  EXPECT_NE(udg.find("otlitr.1.+: AO1951.May "), std::string::npos);
  EXPECT_NE(flat(g).find("additive outlier in May 1951 (the key `otlitr.1.+`"), std::string::npos);
}

}  // namespace
}  // namespace tvka::runtest
