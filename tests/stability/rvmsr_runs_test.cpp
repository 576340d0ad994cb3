// Table R MSR through whole runs: the seasonal filter the moving seasonality
// ratio chose at each span end of a history, as the span-end runs printed
// their own choice, in the grid, the saved file and the NOTE.
#include <algorithm>
#include <string>
#include <vector>

#include "util/base.h"
#include "tests/util/runtool.h"
#include "tests/util/lines.h"

namespace tvka {
namespace {

using testing::hasline;

namespace fs = std::filesystem;
using runtest::lines;
using runtest::slurp;
using runtest::split;

const fs::path sample = fs::path(TVKA_SAMPLEDATA);
const fs::path series = fs::path(TVKA_TESTDATA) / "series";

const char* const note1 = "NOTE: The seasonal filter used to generate the seasonal component has";
const char* const note2 =
    "       changed during the revision period.  This could increase the size";
const char* const note3 = "       of revisions.";

// The filters chosen in the order the runs printed their choice: the main
// run first, then each run of the history (transparent = no lets them
// print their tables, the choice of the filter among them).
std::vector<std::string> chosen(const lines& out) {
  static const std::string sel = " seasonal filter selected";
  std::vector<std::string> c;
  for (const auto& s : out) {
    const std::size_t k = s.find(sel);
    if (k != std::string::npos && k >= 3) c.push_back(s.substr(k - 3, 3));
  }
  return c;
}

// The rows of the grid: one calendar year after another from the period
// p0 of year y0, names n; each row starts with the year in a prefix of pw
// characters, holds per fields of width fw a line (a continuation line
// starts with pw blanks), blank fields before p0, and is followed by a
// line of one blank.
lines gridrows(i32 y0, i32 p0, i32 nper, const std::vector<std::string>& n, std::size_t pw,
               std::size_t fw, i32 per) {
  lines r;
  std::size_t k = 0;
  for (i32 y = y0, p = p0; k < n.size(); ++y, p = 1) {
    std::vector<std::string> f(static_cast<std::size_t>(p - 1), "");
    for (; p <= nper && k < n.size(); ++p) f.push_back(n[k++]);
    for (std::size_t b = 0; b < f.size(); b += static_cast<std::size_t>(per)) {
      std::string l = b == 0 ? "  " + std::to_string(y) : "";
      l.resize(pw, ' ');
      for (std::size_t q = b; q < f.size() && q < b + static_cast<std::size_t>(per); ++q)
        l += std::string(fw - f[q].size(), ' ') + f[q];
      r.push_back(l);
    }
    r.push_back(" ");
  }
  return r;
}

// The n lines of out from the first line t on, starting b lines before it
// (fewer at the end of out).
lines from(const lines& out, const std::string& t, std::size_t n, std::size_t b = 0) {
  auto it = std::find(out.begin(), out.end(), t);
  if (it == out.end() || it - out.begin() < static_cast<std::ptrdiff_t>(b)) return {};
  it -= static_cast<std::ptrdiff_t>(b);
  const auto left = static_cast<std::size_t>(out.end() - it);
  return lines(it, it + static_cast<std::ptrdiff_t>(n < left ? n : left));
}

// The saved file of R MSR against the dates and names of the span ends.
void savedis(const fs::path& f, i32 y0, i32 p0, i32 nper, const std::vector<std::string>& n) {
  const lines sf = split(slurp(f));
  ASSERT_EQ(sf.size(), 2 + n.size());
  EXPECT_EQ(sf[0], "date\tsf");
  EXPECT_EQ(sf[1], "----\t---");
  i32 y = y0, p = p0;
  for (std::size_t k = 0; k < n.size(); ++k) {
    EXPECT_EQ(sf[2 + k], std::to_string(y * 100 + p) + "\t" + n[k]) << k;
    if (++p > nper) p = 1, ++y;
  }
}

// Whether the filter changed between the span ends.
bool changes(const std::vector<std::string>& n) {
  for (const auto& s : n)
    if (s != n.front()) return true;
  return false;
}

const char* const airspec =
    "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" start = 1949.jan }\n"
    "transform{ function = log }\n"
    "arima{ model = (0 1 1)(0 1 1) }\n";

TEST(RvmsrRuns, MonthlyGridAndFileHoldTheFilterEachSpanEndChose) {
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "m.spc", std::string(airspec) +
                                  "lnt{ mode = mult print = asf }\n"
                                  "history{ estimates = sadj start = 1956.apr transparent = no\n"
                                  "         print = sfilterhistory save = sfh }\n");
  ASSERT_EQ(runtest::run(t.dir, {"m"}).status, 0);
  const lines out = split(slurp(t / "m.out"));
  // the main run, then the span ends 1956.Apr .. 1960.Dec
  const std::vector<std::string> c = chosen(out);
  ASSERT_EQ(c.size(), 1u + 57u);
  EXPECT_EQ(c.back(), c.front());  // the last span end is the whole series
  // the table shows the span ends before the last one
  const std::vector<std::string> n(c.begin() + 1, c.end() - 1);
  ASSERT_TRUE(changes(n));
  lines want = {" R MSR  Revision history of the Moving Seasonality Ratio",
                "  From  1956.Apr to 1960.Nov",
                "  Observations         56",
                " " + std::string(63, '-'),
                "  Year          Jan      Feb      Mar      Apr      May      Jun",
                "                Jul      Aug      Sep      Oct      Nov      Dec",
                " " + std::string(63, '-')};
  const lines rows = gridrows(1956, 4, 12, n, 10, 9, 6);
  want.insert(want.end(), rows.begin(), rows.end());
  // April of the first year after three blank fields
  EXPECT_EQ(want[7].substr(0, 46), "  1956" + std::string(37, ' ') + n[0]);
  const lines got = from(out, want[0], want.size());
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(got[k], want[k]) << "line " << k;
  savedis(t / "m.sfh", 1956, 4, 12, n);
  // the NOTE in the main output and the error file; the file in the listing
  EXPECT_TRUE(hasline(out, note1) && hasline(out, note2) && hasline(out, note3));
  const lines err = split(slurp(t / "m.err"));
  EXPECT_TRUE(hasline(err, note1) && hasline(err, note2) && hasline(err, note3));
  EXPECT_TRUE(hasline(out, "  m.sfh  revision history of the Moving Seasonality Ratio"));
}

TEST(RvmsrRuns, QuarterlyGridPrintedForTheChangeWithItsMarkers) {
  runtest::tmpdir t;
  fs::copy_file(series / "uscpi.dat", t / "uscpi.dat");
  // R MSR is not asked for: the change of the filter prints it
  runtest::write(t / "q.spc",
                 "series{ title = \"cpi\" file = \"uscpi.dat\" start = 1959.1 period = 4\n"
                 "        span = (1959.1, 1979.4) }\n"
                 "transform{ function = log }\n"
                 "arima{ model = (0 1 1)(0 1 1) }\n"
                 "lnt{ mode = mult seasonalma = msr print = asf }\n"
                 "history{ estimates = sadj start = 1974.1 transparent = no save = sfh }\n");
  ASSERT_EQ(runtest::run(t.dir, {"q", "-a"}).status, 0);
  const lines out = split(slurp(t / "q.out"));
  const std::vector<std::string> c = chosen(out);
  ASSERT_EQ(c.size(), 1u + 24u);  // the main run, then 1974.1 .. 1979.4
  const std::vector<std::string> n(c.begin() + 1, c.end() - 1);
  ASSERT_TRUE(changes(n));
  // accessible output: the NOTE as a paragraph, the table between its
  // markers, one line a year
  lines want = {":b.p",
                "",
                note1,
                note2,
                note3,
                ":e.p",
                ":b.history.sfh",
                "",
                " RMSR  Revision history of the Moving Seasonality Ratio",
                "  From      1974.1 to 1979.3",
                "  Observations         23"};
  // then the dash lines around the heading, the rows and the end marker
  const std::size_t nall = want.size() + 3 + 2 * 6 + 1;
  const lines got = from(out, note1, nall, 2);
  ASSERT_EQ(got.size(), nall);
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(got[k], want[k]) << "line " << k;
  const lines rows = gridrows(1974, 1, 4, n, 10, 21, 4);
  ASSERT_EQ(rows.size(), 2u * 6u);
  for (std::size_t k = 0; k < rows.size(); ++k)
    EXPECT_EQ(got[want.size() + 3 + k], rows[k]) << "row " << k;
  EXPECT_EQ(got.back(), ":e.history.sfh");
  savedis(t / "q.sfh", 1974, 1, 4, n);
  // without -a: the fields of the quarterly tables, four a line
  ASSERT_EQ(runtest::run(t.dir, {"q"}).status, 0);
  const lines plain = split(slurp(t / "q.out"));
  const lines rq = gridrows(1974, 1, 4, n, 9, 13, 4);
  const lines gq = from(plain, "  Year             1st          2nd          3rd          4th",
                        2 + rq.size());
  ASSERT_EQ(gq.size(), 2 + rq.size());
  for (std::size_t k = 0; k < rq.size(); ++k) EXPECT_EQ(gq[2 + k], rq[k]) << "row " << k;
}

TEST(RvmsrRuns, EndsAtTheLastSpanEndThatAdjusted) {
  // The forecast history runs the span ends after the table end with the
  // model alone: they choose no filter, and neither the grid nor the file
  // shows them.
  runtest::tmpdir t;
  fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "e.spc", std::string(airspec) +
                                  "lnt{ mode = mult print = asf }\n"
                                  "history{ estimates = (sadj fcst) start = 1956.apr\n"
                                  "         endtable = 1959.dec transparent = no\n"
                                  "         print = sfilterhistory save = sfh }\n");
  ASSERT_EQ(runtest::run(t.dir, {"e"}).status, 0);
  const lines out = split(slurp(t / "e.out"));
  // the main run, the span ends 1956.Apr .. 1960.Jan, and the last one
  const std::vector<std::string> c = chosen(out);
  ASSERT_EQ(c.size(), 1u + 46u + 1u);
  const std::vector<std::string> n(c.begin() + 1, c.end() - 1);
  const lines rows = gridrows(1956, 4, 12, n, 10, 9, 6);
  const lines head = {" R MSR  Revision history of the Moving Seasonality Ratio",
                      "  From  1956.Apr to 1960.Jan", "  Observations         46"};
  const lines got = from(out, head[0], head.size() + 4 + rows.size() + 1);
  ASSERT_EQ(got.size(), head.size() + 4 + rows.size() + 1);
  for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(got[k], head[k]);
  for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(got[head.size() + 4 + k], rows[k]) << k;
  // the line after the last row is the next page's heading, not a row
  EXPECT_EQ(got.back().find("  1960"), std::string::npos);
  savedis(t / "e.sfh", 1956, 4, 12, n);
}

// Runs where R MSR, its file or its NOTE must not appear.
struct NoMsrCase {
  const char* name;
  const char* lnt;      // the lnt spec
  const char* history;  // the history spec
  const char* flag;     // a flag of the run, or ""
  bool file;            // the saved file is written (and listed)
  bool noteerr;         // the NOTE goes to the error file
  const char* ran;      // a line of the main output that shows the history ran
};

// The first lines of R 1 and R 7.
const char* const r1 = " R 1  Percent revisions of the concurrent seasonal adjustments";
const char* const r7 =
    " R 7.  Likelihood statistics from estimating regARIMA model over spans with";

TEST(RvmsrRuns, NoTableWhereTheFilterIsFixedOrThePrintingIsOff) {
  const NoMsrCase cases[] = {
      // a fixed seasonal filter: no filter history at all
      {"fixed", "lnt{ mode = mult seasonalma = s3x5 }\n",
       "history{ estimates = sadj start = 1956.apr print = sfilterhistory save = sfh }\n", "",
       false, false, r1},
      {"fixedper", "lnt{ mode = mult seasonalma = (s3x3 s3x5 s3x3 s3x5 s3x3 s3x5 s3x3 s3x5 "
                   "s3x3 s3x5 s3x3 s3x9) }\n",
       "history{ estimates = sadj start = 1956.apr save = sfh }\n", "", false, false, r1},
      // the runs of a history of the model statistics alone do not adjust,
      // and a summary-measures run revises no adjustment
      {"aic", "lnt{ mode = mult }\n",
       "history{ estimates = aic start = 1956.apr print = sfilterhistory save = sfh }\n", "",
       false, false, r7},
      {"summary", "lnt{ mode = mult type = summary }\n",
       "history{ estimates = (sadj aic) start = 1956.apr print = sfilterhistory save = sfh }\n",
       "", false, false, r7},
      // -n prints only the tables asked for: the change does not print R MSR,
      // its file and the NOTE in the error file stay
      {"noprint", "lnt{ mode = mult }\n",
       "history{ estimates = sadj start = 1956.apr save = sfh }\n", "-n", true, true, ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    runtest::tmpdir t;
    fs::copy_file(sample / "AirPassengers.dat", t / "AirPassengers.dat");
    runtest::write(t / "h.spc", std::string(airspec) + k.lnt + k.history);
    std::vector<std::string> args = {"h"};
    if (*k.flag) args.push_back(k.flag);
    ASSERT_EQ(runtest::run(t.dir, args).status, 0);
    const lines out = split(slurp(t / "h.out")), err = split(slurp(t / "h.err"));
    EXPECT_TRUE(fs::exists(t / "h.out"));
    EXPECT_FALSE(hasline(out, " R MSR  Revision history of the Moving Seasonality Ratio"));
    EXPECT_FALSE(hasline(out, note1));
    EXPECT_EQ(hasline(err, note1), k.noteerr);
    EXPECT_EQ(fs::exists(t / "h.sfh"), k.file);
    if (*k.flag == 0) {
      // the listing of the files names .sfh only where it is written; the
      // history itself ran
      EXPECT_EQ(hasline(out, "  h.sfh  revision history of the Moving Seasonality Ratio"), k.file);
      EXPECT_TRUE(hasline(out, k.ran));
    }
  }
}

}  // namespace
}  // namespace tvka
