// The printed blocks of the revision tables (headings, labels, rows, the
// new page of a long table) and table R MSR with its file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stability/rev.h"
#include "tables/fmts.h"
#include "tests/io/chanfix.h"
#include "util/ffmt.h"

namespace tvka {
namespace {

// The main output captured on a scratch unit.
class RvOut : public Channel {
 protected:
  std::FILE* f = nullptr;
  void SetUp() override {
    Channel::SetUp();
    f = std::tmpfile();
    uattach(45, f);
    units.unout = 45;
    bool ok = false;
    tfmts(12, 1, 500.0, 100.0, 0, false, ok);  // 8-character fields, six a line
    ASSERT_TRUE(ok);
    rote.lpage = false;
    rote.npage = 7;
    rote.srstit.set("Air");
    rote.ntitle = 3;
    rote.srsnam.set("air");
    rote.nsrsnm = 3;
  }
  void TearDown() override {
    uattach(45, nullptr);
    std::fclose(f);
    units.unout = 0;
    Channel::TearDown();
  }
  lines text() {
    uflush();
    std::fflush(f);
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
    std::fclose(f);
    f = std::tmpfile();
    uattach(45, f);
    return split(s);
  }
};

// A 3-column matrix of four rows; row 2 has a value not available and
// row 4 one too large to print.
farr2<double, 0, 2, 1, 4> mat() {
  farr2<double, 0, 2, 1, 4> m{};
  const double v[4][3] = {{1.5, -2.25, 10.0}, {0.5, -999.0, 3.125}, {7.0, 8.0, 9.0},
                          {1e17, 0.0, -0.004}};
  for (i32 r = 1; r <= 4; ++r)
    for (i32 j = 0; j <= 2; ++j) m(j, r) = v[r - 1][j];
  return m;
}

constexpr const char* rowf = "(1x,a5,1x,3(1x,f9.2))";

// One block of the table b: columns 0..m of rows first..last by step, row
// labels of the mode from orig, the block label lbl and the row layout fmt.
void blk(rvblk& b, i32 m, i32 first, i32 last, i32 step, i32 mode, const char* lbl,
         const char* fmt, i32 orig, bool lblank) {
  b.m = m;
  b.first = first;
  b.last = last;
  b.step = step;
  b.mode = mode;
  b.lbl = lbl;
  b.nlbl = static_cast<i32>(std::strlen(lbl));
  b.rowfmt = fmt;
  b.nfmt = static_cast<i32>(std::strlen(fmt));
  b.orig = orig;
  b.lblank = lblank;
  prrvob(b);
}

ftext<150> title(const char* s, i32& n) {
  ftext<150> t = ftext<150>::blanks();
  t.set(s);
  n = t.used();
  return t;
}

TEST_F(RvOut, FirstBlockHeadingsThenLabelsAndRowsOnly) {
  const auto m = mat();
  rvhlst h1, h2;
  const char* const a[3] = {"Conc -", "12 later-", "Longer heading"};
  const char* const b[3] = {"Final ", "Final ", "x"};
  rvhset(h1, a, 3);
  rvhset(h2, b, 3);
  i32 tl = 0;
  const auto tt = title("R 1  Test", tl);
  // first block (counter 0): headings, rule under the second line; rows 1
  // and 2 labelled by the period titles from March
  rvblk q;
  q.vals = rvmat(m);
  q.d = 2;
  q.h1 = &h1;
  q.h2 = &h2;
  q.w = 9;
  q.ttl = &tt;
  q.tlen = tl;
  blk(q, 2, 1, 2, 1, 1, "1957", rowf, 3, false);
  EXPECT_EQ(q.nline, 6);
  // a later block of the same table: label and rows; a step of 2, year
  // numbers from origin 1990 and a blank line after
  blk(q, 1, 1, 4, 2, 2, "Years:", "(2x,i4,1x,2(1x,f9.2))", 1990, true);
  EXPECT_EQ(q.nline, 6);
  // hinge labels by row, and five blanks
  blk(q, 0, 2, 3, 1, 3, "Hinge Values:", rowf, 0, false);
  blk(q, 2, 4, 4, 1, 0, "Total:", rowf, 0, false);
  const lines want = {
      "  Date     Conc - 12 later- Longer heading",
      "           Final     Final          x",
      "  ----     ------    ------         -",
      "  1957",
      "   Mar       1.50     -2.25     10.00",
      "   Apr       0.50 *********      3.12",
      "  Years:",
      "  1991       1.50     -2.25",
      "  1992       7.00      8.00",
      "  ",
      "  Hinge Values:",
      "  25%        0.50",
      "  Med        7.00",
      "  Total:",
      "        *********      0.00     -0.00",
  };
  EXPECT_EQ(text(), want);
}

TEST_F(RvOut, OneHeadingListHasItsRuleUnderIt) {
  const auto m = mat();
  rvhlst h1, h2;
  const char* const a[3] = {"Concurrent", "Final", "Revision"};
  rvhset(h1, a, 3);
  rvhset(h2, a, 0);
  i32 tl = 0;
  const auto tt = title("R 1.A  Test", tl);
  rvblk q;
  q.vals = rvmat(m);
  q.d = 2;
  q.h1 = &h1;
  q.h2 = &h2;
  q.w = 10;
  q.ttl = &tt;
  q.tlen = tl;
  blk(q, 2, 3, 3, 1, 1, "1958", "(1x,a5,1x,2(1x,f10.1),1x,f10.2)", 12, false);
  const lines want = {
      "  Date  Concurrent      Final   Revision",
      "  ----  ----------      -----   --------",
      "  1958",
      "   Dec         7.0        8.0       9.00",
  };
  EXPECT_EQ(text(), want);
}

TEST_F(RvOut, LongTableStartsANewPageWithHeaderTitleAndHeadings) {
  rote.lpage = true;
  farr2<double, 0, 0, 1, 12> m{};
  for (i32 r = 1; r <= 12; ++r) m(0, r) = r;
  rvhlst h1, h2;
  const char* const a[1] = {"Conc -"};
  const char* const b[1] = {"Final "};
  rvhset(h1, a, 1);
  rvhset(h2, b, 1);
  i32 tl = 0;
  const auto tt = title("R 1  Percent revisions", tl);
  const char* fm = "(1x,a5,1x,1(1x,f9.2))";
  // page ejects on: headings set the count to 8; each year of 12 rows adds
  // 13 lines, so the sixth year (8 + 5 * 13 = 73 > 60) opens page 8
  rvblk q;
  q.vals = rvmat(m);
  q.d = 0;
  q.h1 = &h1;
  q.h2 = &h2;
  q.w = 9;
  q.ttl = &tt;
  q.tlen = tl;
  for (i32 y = 1; y <= 5; ++y) {
    blk(q, 0, 1, 12, 1, 1, "1950", fm, 1, false);
    EXPECT_EQ(q.nline, y == 1 ? 8 : 8 + 13 * (y - 1)) << y;
  }
  (void)text();
  blk(q, 0, 1, 2, 1, 1, "1955", fm, 1, false);
  EXPECT_EQ(q.nline, 8);
  EXPECT_EQ(rote.npage, 8);
  const lines want = {
      "\f        Air            PAGE   7, SERIES air",
      "",
      " R 1  Percent revisions",
      "",
      "  Date     Conc -",
      "           Final ",
      "  ----     ------",
      "  1955",
      "   Jan       1.00",
      "   Feb       2.00",
  };
  EXPECT_EQ(text(), want);
  // without page ejects a long table never repeats its headings
  rote.lpage = false;
  q.nline = 0;
  for (i32 y = 1; y <= 8; ++y) blk(q, 0, 1, 1, 1, 1, "1950", fm, 1, false);
  const auto l = text();
  EXPECT_EQ(l.size(), 3u + 8u * 2u);
  EXPECT_EQ(std::count(l.begin(), l.end(), "  Date     Conc -"), 1);
}

// ------------------------------------------------------------------ R MSR

class RvMsr : public RvOut {
 protected:
  farr<i32, 1, nrvmx> v{};
  idate beg{};
  void SetUp() override {
    RvOut::SetUp();
    std::string base = path("h");
    cstdc.outfil.set(base.c_str());
    cstdio.lenout = cstdc.outfil.used();
    revcmn.rvstrt = 100;
    revcmn.rvend = 121;  // 21 span ends in the table
    beg(1) = 1957;
    beg(2) = 4;
    for (i32 k = 1; k <= 21; ++k) v(k) = k <= 9 ? 2 : (k <= 15 ? 3 : 1);
    v(22) = 2;  // the last span end is not in the table
  }
};

TEST_F(RvMsr, GridOfFilterNamesFromAprilAndItsFile) {
  ctbllg.prttab(211) = true;
  ctbllg.savtab(211) = true;
  prtmsr(v, beg, 12, 211, false);
  const lines want = {
      "",
      " R MSR  Revision history of the Moving Seasonality Ratio",
      "  From  1957.Apr to 1958.Dec",
      "  Observations         21",
      // a dash line of 6 * (8 + 1) + 10 characters
      " " + std::string(63, '-'),
      "  Year          Jan      Feb      Mar      Apr      May      Jun",
      "                Jul      Aug      Sep      Oct      Nov      Dec",
      " " + std::string(63, '-'),
      // three blank fields before April
      "  1957" + std::string(37, ' ') + "3x5      3x5      3x5",
      "                3x5      3x5      3x5      3x5      3x5      3x5",
      " ",
      "  1958          3x9      3x9      3x9      3x9      3x9      3x9",
      "                3x3      3x3      3x3      3x3      3x3      3x3",
      " ",
  };
  EXPECT_EQ(text(), want);
  fclose(-1);
  const lines sf = split(runtest::slurp(t / "h.sfh"));
  ASSERT_EQ(sf.size(), 2u + 21u);
  EXPECT_EQ(sf[0], "date\tsf");
  EXPECT_EQ(sf[1], "----\t---");
  EXPECT_EQ(sf[2], "195704\t3x5");
  EXPECT_EQ(sf[10], "195712\t3x5");
  EXPECT_EQ(sf[11], "195801\t3x9");
  EXPECT_EQ(sf[17], "195807\t3x3");
  EXPECT_EQ(sf[22], "195812\t3x3");
}

TEST_F(RvMsr, SaveOnlyWritesTheFileAndNeitherFlagWritesNothing) {
  ctbllg.savtab(211) = true;
  for (i32 k = 1; k <= 21; ++k) v(k) = 2;
  prtmsr(v, beg, 12, 211, false);
  EXPECT_TRUE(text().empty());
  fclose(-1);
  const lines sf = split(runtest::slurp(t / "h.sfh"));
  ASSERT_EQ(sf.size(), 23u);
  for (std::size_t k = 2; k < sf.size(); ++k) EXPECT_EQ(sf[k].substr(7), "3x5") << k;
  std::filesystem::remove(t / "h.sfh");
  ctbllg.savtab(211) = false;
  prtmsr(v, beg, 12, 211, false);
  EXPECT_TRUE(text().empty());
  EXPECT_FALSE(std::filesystem::exists(t / "h.sfh"));
}

TEST_F(RvMsr, EndsAtTheLastSpanEndThatChoseAndIsEmptyWithoutOne) {
  ctbllg.savtab(211) = true;
  for (i32 k = 15; k <= 21; ++k) v(k) = 0;  // the model alone ran there
  prtmsr(v, beg, 12, 211, false);
  fclose(-1);
  const lines sf = split(runtest::slurp(t / "h.sfh"));
  ASSERT_EQ(sf.size(), 2u + 14u);
  EXPECT_EQ(sf.back(), "195805\t3x9");
  std::filesystem::remove(t / "h.sfh");
  ctbllg.prttab(211) = true;
  v.fill(0);
  prtmsr(v, beg, 12, 211, false);
  EXPECT_TRUE(text().empty());
  EXPECT_FALSE(std::filesystem::exists(t / "h.sfh"));
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

namespace fs = std::filesystem;

// A history of 72 span ends: R 1 passes 60 lines in its sixth year and R 8
// at its 49th row, so each goes on to a second page.
TEST(RvPages, LongHistoryTablesRepeatTheirHeadingsOnTheNextPage) {
  runtest::tmpdir t;
  fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat", t / "AirPassengers.dat");
  runtest::write(t / "p.spc",
                 "series{ title = \"Air\" name = \"air\" file = \"AirPassengers.dat\" "
                 "start = 1949.jan }\n"
                 "transform{ function = log }\narima{ model = (0 1 1)(0 1 1) }\n"
                 "forecast{ maxlead = 12 }\nlnt{ mode = mult seasonalma = s3x5 }\n"
                 "history{ estimates = (sadj fcst) start = 1955.jan save = sar }\n");
  runtest::run(t.dir, {"p"});
  const lines o = split(runtest::slurp(t / "p.out"));
  const std::string r1 = " R 1  Percent revisions of the concurrent seasonal adjustments";
  std::vector<std::size_t> at;
  for (std::size_t k = 0; k < o.size(); ++k)
    if (o[k] == r1) at.push_back(k);
  ASSERT_EQ(at.size(), 2u);
  // the first page: header, title, span, headings and the years 1955 to
  // 1959; the page number of the second page follows
  ASSERT_GE(at[0], 2u);
  const std::string h1 = o[at[0] - 2];
  ASSERT_EQ(h1.rfind("\f        Air            PAGE ", 0), 0u) << h1;
  const int pg = std::stoi(h1.substr(28, 4));
  EXPECT_EQ(o[at[0] + 3], "  Date     Conc -");
  EXPECT_EQ(o[at[0] + 6], "  1955");
  EXPECT_EQ(at[1] - at[0], 3u + 3u + 5u * 13u + 2u);
  // the second page, line by line
  fline ph;
  ph.ch('\f').x(8).a("Air").x(12).a("PAGE").i(4, pg + 1).a(", SERIES air");
  const auto sar = split(runtest::slurp(t / "p.sar"));
  ASSERT_EQ(sar.size(), 2u + 71u);
  ASSERT_EQ(sar[2 + 60].rfind("196001\t", 0), 0u);
  fline jan;
  jan.a("   Jan").x(2).f(9, 2, std::strtod(sar[2 + 60].c_str() + 7, nullptr));
  const lines want = {ph.c_str(), "", r1, "", "  Date     Conc -", "           Final ",
                      "  ----     ------", "  1960", jan.c_str()};
  for (std::size_t k = 0; k < want.size(); ++k)
    EXPECT_EQ(o[at[1] - 2 + k], want[k]) << k;
  // R 8: a new page at row 49 with the title and the headings, without
  // the model and dates lines of the first page
  const std::string r8 =
      " R 8.  Evolving Sum of Squared Forecast Errors and evolving Mean Square Error";
  std::vector<std::size_t> a8;
  for (std::size_t k = 0; k < o.size(); ++k)
    if (o[k] == r8) a8.push_back(k);
  ASSERT_EQ(a8.size(), 2u);
  EXPECT_EQ(o[a8[0] + 4], "       The regARIMA model is reestimated for each span.");
  EXPECT_EQ(o[a8[0] + 6], "       Forecast dates vary from 1955.Feb to 1960.Dec.");
  EXPECT_EQ(o[a8[1] - 2].rfind("\f        Air            PAGE ", 0), 0u);
  const lines w8 = {
      r8,
      "       of forecasts of the original data adjusted for any AO, LS, TC outliers",
      "       or ramps at specified leads from the end of each data span.",
      " Date of                   Lead  1                          Lead 12        ",
      " Forecast       SS Fct. Err.     Mean S.E.       SS Fct. Err.     Mean S.E.",
      " --------       ------------     ---------       ------------     ---------",
  };
  for (std::size_t k = 0; k < w8.size(); ++k) EXPECT_EQ(o[a8[1] + k], w8[k]) << k;
  EXPECT_EQ(o[a8[1] + 6].rfind(" 1959.Feb ", 0), 0u);
  // without page ejects each table has its headings once: R 1 and R 1.S
  runtest::run(t.dir, {"p", "-p"});
  const lines q = split(runtest::slurp(t / "p.out"));
  EXPECT_EQ(std::count(q.begin(), q.end(), r1), 1);
  EXPECT_EQ(std::count(q.begin(), q.end(), "  Date     Conc -"), 2);
  // R 8 heads every 48 rows whether or not pages are ejected
  EXPECT_EQ(std::count(q.begin(), q.end(), r8), 2);
}

}  // namespace
}  // namespace tvka
