// The sliding spans of a composite: the components' spans carried to the
// composite's run, the indirect factors built from the components'
// adjusted series, and the notes when the spans of the components and of
// the composite do not agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/util/runtool.h"
#include "tests/util/lines.h"

namespace tvka {
namespace {

using testing::hasline;

namespace fs = std::filesystem;
using runtest::lines;
using runtest::slurp;
using runtest::split;
using runtest::write;

const fs::path sample = fs::path(TVKA_SAMPLEDATA);

bool hasprefix(const lines& l, const std::string& s) {
  return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(s, 0) == 0; });
}

// The two component series: the air passengers, and a second series with a
// seasonal pattern of its own, kept to two decimals so that the spec file
// holds it exactly.
struct cmpdata {
  std::vector<double> a, b;
  cmpdata() {
    std::istringstream in(slurp(sample / "AirPassengers.dat"));
    double x;
    while (in >> x) a.push_back(x);
    for (int k = 0; k < static_cast<int>(a.size()); ++k)
      b.push_back(std::round((0.5 * a[k] + 60.0 + 15.0 * std::sin(0.9 * (k % 12)) + 0.2 * k) *
                             100.0) /
                  100.0);
  }
};

std::string datalist(const std::vector<double>& v) {
  std::ostringstream o;
  o.precision(10);
  for (std::size_t k = 0; k < v.size(); ++k) o << v[k] << (k % 6 == 5 ? "\n" : " ");
  return o.str();
}

// Writes components ca (add) and cb (add, weight 2), each with the given
// slidingspans spec (none when empty), the total with its own, and the
// metafile all.mta.
void writecmp(const fs::path& d, const cmpdata& c, const std::string& ssa, const std::string& ssb,
              const std::string& sst) {
  auto comp = [&](const char* name, const std::vector<double>& v, const char* role,
                  const std::string& ss) {
    write(d / (std::string(name) + ".spc"),
          std::string("series{ title=\"") + name + "\" start=1949.jan data=(" + datalist(v) + ") " +
              role + " }\nlnt{ }\n" + ss + "\n");
  };
  comp("ca", c.a, "comptype=add", ssa);
  comp("cb", c.b, "comptype=add compwt=2", ssb);
  write(d / "tot.spc", "composite{ title=\"Total\" }\nlnt{ }\n" + sst + "\n");
  write(d / "all.mta", "ca\ncb\ntot\n");
}

// The rows of a span file: date, then the span values and the MPD.

// The indirect seasonal factors of each span are the composite series over
// the indirect adjusted series, the weighted sum of the components'
// adjusted series of that span (here each component's series over its
// span factors, no calendar effects being adjusted).
TEST(SsComposite, IndirectFactorsFromTheSpansOfTheComponents) {
  runtest::tmpdir t;
  const cmpdata c;
  writecmp(t.dir, c, "slidingspans{ save=(sfs) }", "slidingspans{ save=(sfs) }",
           "slidingspans{ save=(sfs sis) }");
  runtest::run(t.dir, {"-m", "all", "-s"});
  const lines out = split(slurp(t / "tot.out")), udg = split(slurp(t / "tot.udg"));
  EXPECT_TRUE(hasline(udg, "indsspans: yes"));
  EXPECT_TRUE(hasline(udg, "ssa:     4   84    1 1951"));
  EXPECT_TRUE(hasline(split(slurp(t / "ca.udg")), "ssa:     4   84    1 1951"));
  EXPECT_TRUE(hasline(out, "  Sliding spans analysis: Direct seasonal adjustment"));
  EXPECT_TRUE(hasline(out, "  Sliding spans analysis: Indirect seasonal adjustment"));
  // the spans taken over from the components are not the user's
  EXPECT_TRUE(hasline(out, "  Number of spans :     4                "));
  EXPECT_TRUE(hasline(out, "  Length of spans :    84                "));
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& l) {
    return l.find("Seasonal Factors for tot: Indirect seasonal adjustment.") != std::string::npos;
  }));
  EXPECT_TRUE(hasprefix(udg, "s2.ai.per: "));
  EXPECT_TRUE(hasprefix(udg, "s2.a.per: "));

  const auto fa = runtest::savedrows(t / "ca.sfs"), fb = runtest::savedrows(t / "cb.sfs");
  const auto fi = runtest::savedrows(t / "tot.sis");
  ASSERT_EQ(fa.size(), 120u);  // 1951.jan .. 1960.dec
  ASSERT_EQ(fb.size(), fa.size());
  ASSERT_EQ(fi.size(), fa.size());
  int cells = 0;
  for (std::size_t r = 0; r < fa.size(); ++r) {
    ASSERT_EQ(fa[r].size(), 6u);
    const int date = static_cast<int>(fa[r][0]);
    EXPECT_EQ(static_cast<int>(fi[r][0]), date);
    const std::size_t i = static_cast<std::size_t>((date / 100 - 1949) * 12 + date % 100 - 1);
    ASSERT_LT(i, c.a.size());
    for (int s = 1; s <= 4; ++s) {
      if (fa[r][s] == -999.0) {
        EXPECT_EQ(fi[r][s], -999.0) << date << " span " << s;
        continue;
      }
      const double sa = c.a[i] * 100.0 / fa[r][s] + 2.0 * c.b[i] * 100.0 / fb[r][s];
      const double want = (c.a[i] + 2.0 * c.b[i]) / sa * 100.0;
      EXPECT_NEAR(fi[r][s], want, 1e-9) << date << " span " << s;
      ++cells;
    }
  }
  EXPECT_EQ(cells, 4 * 84);
  // the MPD of the indirect factors over the spans that hold the row
  for (const auto& row : fi) {
    double lo = 1e300, hi = -1e300;
    int n = 0;
    for (int s = 1; s <= 4; ++s)
      if (row[s] != -999.0) {
        lo = std::min(lo, row[s]);
        hi = std::max(hi, row[s]);
        ++n;
      }
    if (row[5] != -999.0) {
      ASSERT_GE(n, 2);
      EXPECT_NEAR(row[5], 100.0 * (hi - lo) / lo, 1e-9) << row[0];
    }
  }
}

// When the spans of the components differ among themselves or from the
// composite's, or not every component ran them, the composite gets its
// direct analysis, the key "indsspans: no" and the note of the case in the
// main output and the error file, and no indirect analysis.
TEST(SsComposite, SpansThatDoNotAgreeGiveTheNoteAndNoIndirectAnalysis) {
  struct tcase {
    const char* what;
    const char* ssa;
    const char* ssb;
    const char* sst;
    const char* note1;  // the note's first line
    const char* note3;  // its third line
  };
  const tcase cases[] = {
      {"component lengths differ", "slidingspans{ }", "slidingspans{ length=96 }",
       "slidingspans{ }",
       " NOTE: Different span lengths were used for the sliding spans analysis ",
       "" },
      {"component numbers differ", "slidingspans{ }", "slidingspans{ numspans=3 }",
       "slidingspans{ }",
       " NOTE: The number of sliding spans used for the sliding spans analysis ",
       ""},
      {"a component without spans", "slidingspans{ }", "", "slidingspans{ }",
       " NOTE: Composite seasonal adjustment performed with   2 components, ",
       "       was updated for only   1 components."},
      {"no component with spans", "", "", "slidingspans{ }",
       " NOTE: Composite seasonal adjustment performed with   2 components, ",
       "       was updated for none of the components."},
      {"composite length differs", "slidingspans{ }", "slidingspans{ }",
       "slidingspans{ length=96 }",
       " NOTE: A different span length was specified for the sliding spans analysis",
       "       the component seasonal adjustments."},
      {"composite number differs", "slidingspans{ }", "slidingspans{ }",
       "slidingspans{ numspans=3 length=84 }",
       " NOTE: A different number of sliding spans was specified for the",
       "       composite than was used for the component seasonal adjustments."},
  };
  const cmpdata c;
  for (const tcase& k : cases) {
    SCOPED_TRACE(k.what);
    runtest::tmpdir t;
    writecmp(t.dir, c, k.ssa, k.ssb, k.sst);
    runtest::run(t.dir, {"-m", "all", "-s"});
    const lines out = split(slurp(t / "tot.out")), err = split(slurp(t / "tot.err"));
    const lines udg = split(slurp(t / "tot.udg"));
    EXPECT_TRUE(hasline(udg, "indsspans: no"));
    EXPECT_TRUE(hasline(udg, "sspans: yes"));
    EXPECT_FALSE(hasprefix(udg, "s2.ai."));
    EXPECT_TRUE(hasline(out, "  Sliding spans analysis: Direct seasonal adjustment"));
    EXPECT_FALSE(hasline(out, "  Sliding spans analysis: Indirect seasonal adjustment"));
    for (const lines* f : {&out, &err}) {
      const auto p = std::find(f->begin(), f->end(), std::string(k.note1));
      ASSERT_NE(p, f->end());
      ASSERT_NE(p, f->begin());
      EXPECT_EQ(*(p - 1), "");  // the note starts with an empty line
      if (*k.note3) {
        ASSERT_LT(p + 2, f->end());
        EXPECT_EQ(*(p + 2), k.note3);
      }
      EXPECT_TRUE(hasline(*f, "       Sliding spans analysis of the indirect seasonal adjustments will not"));
    }
  }
}

// A second composite after one with sliding spans starts afresh: its
// components are its own, and with the same series it gives the same
// adjustment, the same spans and the same keys as the first.
TEST(SsComposite, NextCompositeStartsAfresh) {
  runtest::tmpdir t;
  const cmpdata c;
  writecmp(t.dir, c, "slidingspans{ }", "slidingspans{ }", "slidingspans{ }");
  for (const char* f : {"ca", "cb", "tot"})
    fs::copy_file(t / (std::string(f) + ".spc"), t / (std::string(f) + "2.spc"));
  write(t / "two.mta", "ca\ncb\ntot\nca2\ncb2\ntot2\n");
  runtest::run(t.dir, {"-m", "two", "-s"});
  const lines o2 = split(slurp(t / "tot2.out"));
  EXPECT_TRUE(hasline(o2, "      add           1.000       ca2.spc"));
  EXPECT_TRUE(hasline(o2, "      add           2.000       cb2.spc"));
  auto keys = [&](const char* f) {
    lines k;
    for (const auto& l : split(slurp(t / f))) {
      const std::string m = runtest::nodgtm(l);
      if (m.rfind("srsnam:", 0) == 0 || m.rfind("date:", 0) == 0 || m.rfind("time:", 0) == 0 ||
          m.find("<t>") != std::string::npos)
        continue;
      k.push_back(m);
    }
    return k;
  };
  const lines k1 = keys("tot.udg"), k2 = keys("tot2.udg");
  EXPECT_TRUE(hasline(k2, "indsspans: yes"));
  ASSERT_EQ(k1.size(), k2.size());
  for (std::size_t i = 0; i < k1.size(); ++i) EXPECT_EQ(k1[i], k2[i]);
  EXPECT_EQ(keys("ca.udg").size(), keys("ca2.udg").size());
}

}  // namespace
}  // namespace tvka
