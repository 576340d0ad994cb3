// The log and the marker lines: keys, page headings, summary lines.
#include "tests/io/chanfix.h"

namespace tvka {
namespace {

// Marker keys by table code (three key lists) and by statistic key.
TEST_F(Channel, MarkerKeys) {
  struct mcase {
    i32 code;
    bool lstat;
    std::string key;
  };
  const std::vector<mcase> cases = {{1, false, "series.hdr"},        {86, false, "forecast.bct"},
                                    {87, false, "lnt.c1"},            {233, false, "slidingspans.hdr"},
                                    {316, false, "composite.iff"},    {49, true, "slidingspans.pct"},
                                    {1, true, "transform.atr"},      {74, true, "composite.all"}};
  i32 u = open("marks");
  std::string want;
  for (const auto& c : cases) {
    ftext<80> key;
    i32 n = -1;
    // getmrk returns the key and its length n separately. The buffer holds 80 characters, so the
    // comparison takes just the first n, and used() must report the same count.
    getmrk(c.code, c.lstat, key, n);
    EXPECT_EQ(std::string(key.data(), static_cast<std::size_t>(n)), c.key);
    EXPECT_EQ(key.used(), n);
    // The flag true writes the opening ":b." line and false the closing ":e." line, the order in
    // which want collects them.
    insmrk(u, c.code, true, c.lstat);
    insmrk(u, c.code, false, c.lstat);
    want += ":b." + c.key + "\n:e." + c.key + "\n";
  }
  fclose(u);
  EXPECT_EQ(runtest::slurp(t / "marks"), want);
}

// The page heading in the layout built from the wide-printout switch.
TEST_F(Channel, PageHeadingLayout) {
  // pghead takes the series name, page number and format from the global rote, so the whole struct
  // is saved here and put back before the checks.
  const rote_t rote0 = rote;
  i32 u = open("pages");
  rote.cff = 12;
  rote.srsnam.set("airline");
  rote.nsrsnm = 7;
  rote.npage = 3;
  rote.pghfmt.set("(a,8x,a,12x,'PAGE',i4,', SERIES ',a)");
  pghead(u, "Airline passengers", 18);
  // The 12x of the first format leaves twelve blanks after the title wherever it ends; t92 moves
  // to a fixed column instead.
  rote.pghfmt.set("(a,8x,a,t92,'PAGE',i4,', SERIES ',a)");
  rote.npage = 12;
  pghead(u, "Airline passengers", 18);
  fclose(u);
  rote = rote0;
  std::string head = std::string(1, '\f') + std::string(8, ' ') + "Airline passengers";
  // head has 1 + 8 + 18 = 27 characters, the form feed counting as column 1, so 91 - 27 = 64
  // blanks bring PAGE to column 92.
  lines want = {head + std::string(12, ' ') + "PAGE   3, SERIES airline",
                head + std::string(91 - head.size(), ' ') + "PAGE  12, SERIES airline"};
  EXPECT_EQ(split(runtest::slurp(t / "pages")), want);
  EXPECT_EQ(want[1].find("PAGE"), 91u);  // column 92
}

// The summary line of a run in the log: columns of the type, the name, the
// title and the composite word, and the rest of a long title below.
TEST_F(Channel, SummaryLineLayout) {
  struct qcase {
    i32 itype, nper, icmpst;
    std::string name, title;
    lines want;
  };
  const std::string t55 = "Retail sales of motor vehicles and parts, not adjusted.";
  ASSERT_EQ(t55.size(), 55u);
  const std::string pad40 = t55.substr(0, 40);
  // The columns before the title take 36 characters, so the rest of a long title is indented by 36
  // to stand under its start. A name is cut to six characters ("airlin"), a title padded or cut to
  // 40.
  const std::vector<qcase> cases = {
      {1, 4, 3, "autos", "Cars",
       {"", "  Q-ADD    autos  -------- -------- Cars" + std::string(36, ' ') + "  DIRECT  "}},
      {-2, 12, 4, "airline123", "",
       {"", "  M-AUTO   airlin -------- -------- " + std::string(40, ' ') + "  INDIRECT"}},
      {0, 12, 0, "x", t55,
       {"", "  M-MLT    x      -------- -------- " + pad40 + "  " + std::string(8, ' '),
        std::string(36, ' ') + t55.substr(40)}},
      {2, 4, notset, "q", "T", {"", "  Q-LOG    q      -------- -------- T" + std::string(39, ' ') + std::string(10, ' ')}},
      {-1, 12, 0, "n", "T", {"", "  M-NONE   n      -------- -------- T" + std::string(49, ' ')}},
  };
  const rote_t rote0 = rote;
  const i32 icmpst0 = mq11.icmpst;
  units.unlog = open("log");
  for (const auto& c : cases) {
    rote.srsnam.set(c.name.c_str());
    rote.nsrsnm = static_cast<i32>(c.name.size());
    rote.srstit.set(c.title.c_str());
    rote.ntitle = static_cast<i32>(c.title.size());
    mq11.icmpst = c.icmpst;
    qcontr(c.itype, c.nper);
  }
  // With lacces set the same line comes between marker lines. The globals still hold the last case
  // and the arguments repeat it, so its expected lines are used again below.
  rote.lacces = true;
  qcontr(-1, 12);
  fclose(units.unlog);
  units.unlog = 8;
  rote = rote0;
  mq11.icmpst = icmpst0;
  lines want;
  for (const auto& c : cases) want.insert(want.end(), c.want.begin(), c.want.end());
  want.push_back(":b.qcontr");
  want.insert(want.end(), cases.back().want.begin(), cases.back().want.end());
  want.push_back(":e.qcontr");
  lines got = split(runtest::slurp(t / "log"));
  EXPECT_EQ(runtest::join(got), runtest::join(want));
  // Summary lines have one length whatever the name, title or composite word: 36 + 40 + 10 = 86.
  // The test at position 17 passes over title continuations and markers.
  for (const auto& l : got)
    if (l.find(" -------- -------- ") == 17) {
      EXPECT_EQ(l.size(), 86u) << l;
    }
}

}  // namespace
}  // namespace tvka
