// The table-code catalogue: counts, selected rows, uniqueness, lookups.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/codes.h"
#include "util/farr.h"

namespace tvka {
namespace {

// The lookups return string views, which cannot be joined with + before C++26; a string can be,
// and it compares by content with a literal.
std::string s(std::string_view v) { return std::string(v); }

// Codes run from 1 to ntblcd without gaps. The count pins ntblcd to 316, and the numbers just
// outside, 0 and 317, have to throw rather than give a neighbour's row.
TEST(TableCodes, EveryCodeHasAKeyOfItsSpec) {
  int n = 0;
  for (int c = 1; c <= ntblcd; ++c) {
    ++n;
    EXPECT_EQ(s(tblkey(c)), s(tblspc(c)) + "." + s(tblsht(c))) << c;
    EXPECT_FALSE(tbllng(c).empty()) << c;
    EXPECT_LE(tblkey(c).size(), 17u) << c;
  }
  EXPECT_EQ(n, 316);
  EXPECT_THROW(tblkey(0), internal_error);
  EXPECT_THROW(tblkey(317), internal_error);
}

// One expected catalogue row. An empty string means the table has no such label or code.
struct row {
  int code;
  const char* key;
  const char* lng;
  // Three characters, padded with blanks; "xxx" marks a table that cannot be saved.
  const char* ext3;
  const char* grf;
  const char* lvls;  // d n b t a
  const char* lbl;
  // The label as tbllbl gives it with its second argument true, for example "B16.H" for "B 16H".
  const char* lbla;
  const char* fcl;
  const char* fcla;
};

const row rows[] = {
    {1, "series.hdr", "header", "xxx", "", "dbta", "", "", "", ""},
    {2, "series.a1", "span", "a1 ", "ori", "dbta", "A 1", "A1", "", ""},
    {10, "series.b1", "adjoriginal", "b1 ", "ador", "dbta", "B 1", "B1", "B 1.A", "B1.A"},
    {13, "transform.acp", "seriesconstantplot", "xxx", "", "a", "A 1C.G", "A1.C.G", "", ""},
    {37, "identify.pcp", "pacfplot", "xxx", "", "dta", "", "", "", ""},
    {86, "forecast.bct", "backcasts", "bct", "bct", "ta", "", "", "", ""},
    {87, "lnt.c1", "adjoriginalc", "c1 ", "", "ta", "C 1", "C1", "", ""},
    {97, "lnt.b4", "replacsib4", "xxx", "", "ta", "B 4", "B4", "", ""},
    {123, "lnt.b10", "seasonalb10", "b10", "", "ta", "B 10", "B10", "", ""},
    {125, "lnt.d10", "seasonal", "d10", "sf", "dbta", "D 10", "D10", "D 10.A", "D10.A"},
    {143, "lnt.iao", "irregularadjao", "iao", "", "ta", "D 13.B", "D13.B", "", ""},
    {186, "force.ffc", "forcefactor", "ffc", "frfc", "dbta", "D 11.F", "D11.F", "D 11.FF", "D11.FF"},
    {196, "lntregression.bxh", "holidayb", "bxh", "", "ta", "B 16H", "B16.H", "", ""},
    {197, "lntregression.xhl", "holiday", "xhl", "xhol", "dbta", "C 16H", "C16.H", "C 16H.A", "C16.H.A"},
    {201, "lntregression.xcc", "combcalendar", "xcc", "ccal", "dbta", "C 18C", "C18.C", "C 18C.A", "C18.C.A"},
    {210, "history.rot", "outlierhistory", "rot", "", "dbta", "R OTLR", "ROTLR", "", ""},
    {232, "history.fch", "fcsthistory", "fch", "cfchst", "ta", "R 8.A", "R8.A", "", ""},
    {233, "slidingspans.hdr", "header", "xxx", "", "dbta", "", "", "", ""},
    {266, "composite.ips", "indseasonalpct", "ips", "", "bta", "D 10", "D10", "D 10.A", "D10.A"},
    {303, "composite.ir1", "ratioplotorig", "xxx", "", "a", "G.3", "G.3", "", ""},
    {310, "composite.iao", "indaoutlier", "iao", "indao", "dta", "A 8.IAO", "A8.IAO", "", ""},
    {316, "composite.iff", "indforcefactor", "iff", "indfrfc", "dbta", "D 11.F", "D11.F", "D 11.FF", "D11.FF"},
};

TEST(TableCodes, SelectedRows) {
  for (const row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(s(tblkey(r.code)), r.key);
    EXPECT_EQ(s(tbllng(r.code)), r.lng);
    EXPECT_EQ(s(tblex3(r.code)), r.ext3);
    // The plain extension is derived from the three-character one: "a1 " becomes "a1", and "xxx"
    // becomes empty. A table can be saved exactly when something is left.
    std::string e = r.ext3;
    if (e == "xxx") e.clear();
    while (!e.empty() && e.back() == ' ') e.pop_back();
    EXPECT_EQ(s(tblext(r.code)), e);
    EXPECT_EQ(tblcsv(r.code), !e.empty());
    EXPECT_EQ(s(tblgrf(r.code)), r.grf);
    // The levels are turned into a string such as "dbta". Level l takes letters[l - 1], so this
    // depends on the level constants counting from 1 in the order of the letters.
    std::string lv;
    const char* letters = "dnbta";
    for (int l = lvldef; l <= lvlall; ++l)
      if (tbllvl(r.code, l)) lv += letters[l - 1];
    EXPECT_EQ(lv, r.lvls);
    EXPECT_EQ(s(tbllbl(r.code)), r.lbl);
    EXPECT_EQ(s(tbllbl(r.code, true)), r.lbla);
    EXPECT_EQ(s(tblfcl(r.code)), r.fcl);
    EXPECT_EQ(s(tblfcl(r.code, true)), r.fcla);
  }
}

// Totals over the whole catalogue catch a changed flag in rows that SelectedRows does not list.
// Adding a table or changing its levels means updating these numbers.
TEST(TableCodes, LevelAndListCounts) {
  // Levels index this array directly, so element 0 stays unused.
  int cnt[6] = {0, 0, 0, 0, 0, 0};
  int ngrf = 0, nfcl = 0, nsav = 0;
  for (int c = 1; c <= ntblcd; ++c) {
    for (int l = lvldef; l <= lvlall; ++l)
      if (tbllvl(c, l)) ++cnt[l];
    if (!tblgrf(c).empty()) ++ngrf;
    if (!tblfcl(c).empty()) ++nfcl;
    if (tblcsv(c)) ++nsav;
  }
  EXPECT_EQ(cnt[lvldef], 152);
  EXPECT_EQ(cnt[lvlnon], 0);
  EXPECT_EQ(cnt[lvlbrf], 88);
  EXPECT_EQ(cnt[lvlalt], 284);
  // Equal to the number of codes: every table belongs to this level.
  EXPECT_EQ(cnt[lvlall], 316);
  EXPECT_EQ(ngrf, 110);
  EXPECT_EQ(nfcl, 37);
  // a table with a forecast label always has a label
  for (int c = 1; c <= ntblcd; ++c)
    if (!tblfcl(c).empty()) {
      EXPECT_FALSE(tbllbl(c).empty()) << c;
    }
  EXPECT_GT(nsav, 0);
}

// A set's insert reports false in .second for a duplicate, which names the offending code.
// Extensions go into a multiset instead, because two of them are shared on purpose and have to be
// counted.
TEST(TableCodes, UniqueKeysGraphicsCodesAndExtensions) {
  std::set<std::string> keys, grf;
  std::multiset<std::string> ext;
  for (int c = 1; c <= ntblcd; ++c) {
    EXPECT_TRUE(keys.insert(s(tblkey(c))).second) << "key of " << c;
    if (!tblgrf(c).empty()) {
      EXPECT_TRUE(grf.insert(s(tblgrf(c))).second) << "graphics " << c;
    }
    // Tables that cannot be saved have an empty extension and would all collide, so they are left
    // out.
    if (tblcsv(c)) ext.insert(s(tblext(c)));
  }
  // only b1 (codes 10, 256) and iao (143, 310) are shared
  for (const std::string& e : ext) {
    if (e == "b1" || e == "iao")
      EXPECT_EQ(ext.count(e), 2u) << e;
    else
      EXPECT_EQ(ext.count(e), 1u) << e;
  }
  EXPECT_EQ(s(tblext(10)), "b1");
  EXPECT_EQ(s(tblext(256)), "b1");
  EXPECT_EQ(s(tblext(143)), "iao");
  EXPECT_EQ(s(tblext(310)), "iao");
}

// A slice is given by the code just before its first one and its length: "lnt" with 86 and 91
// covers codes 87 to 177, and "force" starts from 177. Each expected start is the previous start
// plus the previous count, so together with the total the slices cover the catalogue without gaps
// or overlaps.
TEST(TableCodes, SpecSlicesAreContiguousAndNamesUniqueWithin) {
  struct slc {
    const char* spec;
    int first, count;
  };
  const slc slices[] = {{"series", 0, 11},       {"transform", 11, 11},   {"regression", 22, 11},
                        {"identify", 33, 5},     {"automdl", 38, 13},     {"pickmdl", 51, 3},
                        {"estimate", 54, 13},    {"outlier", 67, 5},      {"check", 72, 9},
                        {"forecast", 81, 5},     {"lnt", 86, 91},         {"force", 177, 9},
                        {"lntregression", 186, 22}, {"history", 208, 24}, {"slidingspans", 232, 21},
                        {"composite", 253, 63}};
  int total = 0;
  for (const slc& x : slices) {
    int f = -1, n = -1;
    ASSERT_TRUE(tblslc(x.spec, f, n)) << x.spec;
    EXPECT_EQ(f, x.first) << x.spec;
    EXPECT_EQ(n, x.count) << x.spec;
    total += n;
    std::set<std::string> names;
    for (int c = f + 1; c <= f + n; ++c) {
      EXPECT_EQ(s(tblspc(c)), x.spec);
      EXPECT_TRUE(names.insert(s(tbllng(c))).second) << c;
      // Long and short names share one set because a lookup accepts either. Where both are the
      // same word, a second insert would report a false duplicate.
      if (tblsht(c) != tbllng(c)) {
        EXPECT_TRUE(names.insert(s(tblsht(c))).second) << c;
      }
    }
  }
  EXPECT_EQ(total, ntblcd);
  // Both start at 1 so that the zeros below show that a failed lookup clears them.
  int f = 1, n = 1;
  EXPECT_FALSE(tblslc("metadata", f, n));
  EXPECT_EQ(f, 0);
  EXPECT_EQ(n, 0);
}

// tblfnd searches only the given slice, ignores case and returns the code in the whole catalogue,
// not the position in the slice; 0 means not found. With its last argument true, it also passes
// over tables that cannot be saved.
TEST(TableCodes, NameLookupWithinASlice) {
  int f, n;
  ASSERT_TRUE(tblslc("lnt", f, n));
  EXPECT_EQ(tblfnd("d10", f, n), 125);
  EXPECT_EQ(tblfnd("seasonal", f, n), 125);
  EXPECT_EQ(tblfnd("SEASONAL", f, n), 125);
  EXPECT_EQ(tblfnd("b4", f, n), 97);
  EXPECT_EQ(tblfnd("b4", f, n, true), 0);  // cannot be saved
  EXPECT_EQ(tblfnd("d10", f, n, true), 125);
  EXPECT_EQ(tblfnd("a1", f, n), 0);  // a series table
  EXPECT_EQ(tblfnd("", f, n), 0);
  // the same name in several specs: each finds its own
  ASSERT_TRUE(tblslc("automdl", f, n));
  // The first table of the slice: start 38 plus 1.
  EXPECT_EQ(tblfnd("header", f, n), 39);
  ASSERT_TRUE(tblslc("history", f, n));
  EXPECT_EQ(tblfnd("hdr", f, n), 209);
  EXPECT_EQ(tblfnd("header", f, n, true), 0);
}

// Descriptions are templates: tblttl replaces % by the period-to-period change and ^ by the ratio
// wording. The sets below list which codes carry which mark, and the loop checks them both ways,
// so a mark missing from a listed code fails just as a stray one does.
TEST(TableCodes, Descriptions) {
  EXPECT_EQ(s(tbldes(125)), "final seasonal factors");
  EXPECT_EQ(s(tbldes(126)), "final seasonal factors (saved as percentages if appropriate)");
  EXPECT_EQ(s(tbldes(2)), "time series data (for the span analyzed)");
  EXPECT_EQ(s(tbldes(103)), "% in the original series");
  EXPECT_EQ(s(tbldes(275)), "%s for composite series");
  EXPECT_EQ(s(tbldes(161)), "^ of annual totals");
  EXPECT_EQ(s(tbldes(169)), "original series,@-seasonally adjusted series,coincidence of points");
  EXPECT_EQ(s(tbldes(230)), "revision history of the likelihood statistics");

  // The codes without a description; for these there is no title to build.
  const std::set<int> empty = {1,   6,   22,  24,  33,  35,  37,  38,  39,  40,  41,  42,  43,
                               44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,  57,
                               63,  67,  68,  71,  74,  76,  78,  79,  80,  158, 159, 160, 164,
                               165, 166, 202, 204, 205, 209, 233, 234, 235, 236, 237, 238, 239,
                               240, 241, 242, 243, 244, 261, 262, 291, 292, 296};
  const std::set<int> pct = {126, 142, 151, 266, 271, 313, 104, 109, 114,
                             119, 181, 183, 276, 278, 280, 282, 284, 286};
  // The codes with a % mark. Of 103 to 119 only 103, 104, 108, 109, 113, 114, 118 and 119 remain
  // after the exclusions, and the last condition ends at 286 because the loop does.
  std::set<int> change;
  for (int c = 103; c <= 286; ++c)
    if ((c >= 103 && c <= 119 && c != 105 && c != 106 && c != 107 && c != 110 && c != 111 &&
         c != 112 && c != 115 && c != 116 && c != 117) ||
        (c >= 180 && c <= 183) || (c >= 215 && c <= 217) || (c >= 224 && c <= 226) ||
        (c >= 275))
      change.insert(c);
  const std::set<int> ratio = {161, 170, 171, 303, 304};
  const std::string suffix = "(saved as percentages if appropriate)";
  for (int c = 1; c <= ntblcd; ++c) {
    SCOPED_TRACE(c);
    std::string d = s(tbldes(c));
    EXPECT_EQ(d.empty(), empty.count(c) == 1);
    bool ends = d.size() >= suffix.size() && d.compare(d.size() - suffix.size(), suffix.size(), suffix) == 0;
    EXPECT_EQ(ends, pct.count(c) == 1);
    EXPECT_EQ(d.find('%') != std::string::npos, change.count(c) == 1);
    EXPECT_EQ(d.find('^') != std::string::npos, ratio.count(c) == 1);
    EXPECT_LE(d.size(), 120u);
  }
}

// Statistic keys follow the same scheme as table codes: numbered from 1, with each slice given by
// the code before its first. The "lnt" slice of 19 and 20 covers keys 20 to 39, so
// "alldiagnostics" at 39 is its last.
TEST(StatisticKeys, CountsRowsAndSlices) {
  for (int c = 1; c <= nsvlcd; ++c)
    EXPECT_EQ(s(svlkey(c)), s(svlspc(c)) + "." + s(svlsht(c))) << c;
  EXPECT_EQ(s(svlkey(1)), "transform.atr");
  EXPECT_EQ(s(svllng(1)), "autotransform");
  EXPECT_EQ(s(svlkey(49)), "slidingspans.pct");
  EXPECT_EQ(s(svlkey(64)), "composite.imt");
  EXPECT_EQ(s(svllng(64)), "indm10");
  EXPECT_EQ(s(svlkey(74)), "composite.all");
  // The composite slice ends at 51 + 23 = 74, so 75 is the first number past the end.
  EXPECT_THROW(svlkey(75), internal_error);
  int f, n;
  ASSERT_TRUE(svlslc("lnt", f, n));
  EXPECT_EQ(f, 19);
  EXPECT_EQ(n, 20);
  EXPECT_EQ(svlfnd("m7", f, n), 26);
  EXPECT_EQ(svlfnd("q", f, n), 31);
  EXPECT_EQ(svlfnd("alldiagnostics", f, n), 39);
  ASSERT_TRUE(svlslc("automdl", f, n));
  EXPECT_EQ(f, 1);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(svlfnd("m7", f, n), 0);
  ASSERT_TRUE(svlslc("composite", f, n));
  EXPECT_EQ(f, 51);
  EXPECT_EQ(n, 23);
  ASSERT_TRUE(svlslc("series", f, n));
  EXPECT_EQ(f, 50);
  EXPECT_EQ(n, 1);
  // A spec can have tables and yet no statistics, and then the lookup fails.
  EXPECT_FALSE(svlslc("identify", f, n));
}

}  // namespace
}  // namespace tvka

namespace tvka {
namespace {

// One call of tblttl and the title it has to give.
struct ttlcase {
  int code;
  // As the cases show, lcap puts the label in front and capitalizes the text, lalt takes the
  // forecast label, and lacc takes the form of the label without the inner blank. With lcap false
  // no label appears, whatever lacc says.
  bool lcap, lalt, lacc;
  const char* cper;
  const char* cchg;
  const char* cratio;
  // Adds "with forced yearly totals" to the title of 179 but leaves that of 132 unchanged.
  bool lforce;
  const char* want;
};

// The cases also cover blank-padded words, whose trailing blanks must not reach the title, and the
// shortening of "differences" to "diff" in the title of 170, while 161 keeps the full word.
TEST(TableTitles, PlaceholdersLabelsAndCase) {
  const ttlcase cases[] = {
      {103, true, false, false, "month", "percent change", "ratios", false,
       "E 5  Month-to-month percent change in the original series"},
      {103, true, false, false, "month", "differences", "differences", false,
       "E 5  Month-to-month differences in the original series"},
      {103, false, false, false, "month   ", "differences   ", "differences", false,
       "month-to-month differences in the original series"},
      {275, true, false, false, "quarter", "percent change", "ratios", false,
       "E 5  Quarter-to-quarter percent changes for composite series"},
      {161, true, false, false, "month", "percent change", "ratios", false,
       "E 4  Ratios of annual totals"},
      {161, false, false, false, "month", "differences", "differences", false,
       "differences of annual totals"},
      {170, true, false, false, "month", "differences", "differences", false,
       "G.3  Month-to-month diff of the original series modified for extremes"},
      {304, true, false, false, "quarter", "percent change", "ratios", false,
       "G.4  Quarter-to-quarter ratios of the S. A. series modified for extremes"},
      {125, true, false, false, "month", "", "", false, "D 10  Final seasonal factors"},
      {125, true, false, true, "month", "", "", false, "D10  Final seasonal factors"},
      {125, true, true, true, "month", "", "", false, "D10.A  Final seasonal factors"},
      {125, false, false, true, "month", "", "", false, "final seasonal factors"},
      {13, true, false, true, "month", "", "", false,
       "A1.C.G  Plot of the original series with constant value added"},
      {4, true, false, false, "month", "", "", false, "Input specification file"},
      {179, true, false, false, "month", "", "", true,
       "D 11.R  Rounded final seasonally adjusted series with forced yearly totals"},
      {179, true, false, false, "month", "", "", false,
       "D 11.R  Rounded final seasonally adjusted series"},
      {132, true, false, false, "month", "", "", true, "D 11  Final seasonally adjusted data"},
  };
  for (const ttlcase& c : cases) {
    SCOPED_TRACE(c.code);
    ftext<150> t;
    // Starts at a value no title length can have, so a length left unset is noticed.
    int n = -1;
    ASSERT_TRUE(tblttl(c.code, c.lcap, c.lalt, c.lacc, c.cper, c.cchg, c.cratio, c.lforce, t, n));
    EXPECT_EQ(std::string(t.c, static_cast<size_t>(n)), c.want);
    EXPECT_EQ(t.used(), n);
  }
}

TEST(TableTitles, NoTitleForAnEmptyDescriptionAndNeverPast150) {
  ftext<150> t;
  int n = -1;
  EXPECT_FALSE(tblttl(1, true, false, false, "month", "percent change", "ratios", false, t, n));
  EXPECT_EQ(n, 0);
  // Each of these words alone is longer than the 150 characters of the buffer, so a title that
  // uses one has to be cut, not written past the end.
  const std::string longw(200, 'x');
  for (int c = 1; c <= ntblcd; ++c) {
    if (tbldes(c).empty()) continue;
    ASSERT_TRUE(tblttl(c, true, false, false, longw, longw, longw, true, t, n)) << c;
    EXPECT_LE(n, 150) << c;
    ASSERT_TRUE(tblttl(c, true, false, false, "quarter", "percent change", "differences", true, t, n));
    // Strictly less, because a length of exactly 150 could also come from a title that was cut.
    EXPECT_LT(n, 150) << c;  // every real title fits
  }
}

}  // namespace
}  // namespace tvka
