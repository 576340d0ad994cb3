// D 8.B (the SI ratios labelled with extremes and outliers, its key, saved
// file and diagnostics keys), the values a level shift influences, and D 9.A.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "records/codes.h"
#include "tables/special.h"
#include "tests/tables/tabfix.h"
#include "util/lists.h"

namespace tvka {
namespace {

using tabtest::find;
using tabtest::lines;
using tabtest::slurp;
using tabtest::TableTest;

class Special : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    lntadj.adjtd = lntadj.adjhol = lntadj.adjao = lntadj.adjls = lntadj.adjtc = 0;
    lntadj.adjsea = lntadj.adjusr = 0;
    cmdl.nreg = 0;
    cmdl.ncoltl = 0;
    cmdl.coltpt(0) = 1;
    cmdl.coltpt(1) = 1;
    cmdl.coltxt.blank();
  }
  void TearDown() override {
    cmdl.nreg = 0;
    cmdl.ncoltl = 0;
    cmdl.coltpt(0) = 1;
    TableTest::TearDown();
  }
  // An outlier column of the model.
  void outlier(const char* name, i32 type, double b = 0.0) {
    putstr(name, static_cast<i32>(std::strlen(name)), ncolmx, cmdl.coltxt, cmdl.coltpt,
           cmdl.ncoltl);
    cmdl.nreg += 1;
    cmdl.coltyp(cmdl.nreg) = type;
    cmdldt.b(cmdl.nreg) = b;
  }
  // The diagnostics file of the run, open.
  void diagnostics() {
    bool ok = false;
    fopen((dir + "/run.udg").c_str(), "diagnostics file", "UNKNOWN", units.undgn, ok);
    ASSERT_TRUE(ok);
    hiddn.idgnlv = 2;
    cstdlg.ldgnop = true;
  }
  std::string udg() { return slurp(dir + "/run.udg"); }
  srs840 w;
};

// b of a level shift of s percent: s = 100 (1 / e^b - 1).
double shift(double s) { return -std::log(1.0 + s / 100.0); }

TEST_F(Special, ValuesALevelShiftInfluences) {
  EXPECT_EQ(numaff(shift(1.7), mdmult, 13), 1);
  EXPECT_EQ(numaff(shift(1.7), mdmult, 23), 2);
  EXPECT_EQ(numaff(shift(1.7), mdadd, 23), 1);
  EXPECT_EQ(numaff(shift(10.0), mdmult, 23), 5);
  EXPECT_EQ(numaff(shift(10.0), mdmult, 5), 1);
  EXPECT_EQ(numaff(shift(1.0), mdmult, 23), 0);
  EXPECT_EQ(numaff(shift(-3.0), mdmult, 9), 2);
}

TEST_F(Special, D8bLabelsKeyFileAndDiagnostics) {
  optxin.ndec = 0;
  optxin.nhend = 13;
  formats(1.1, 0.9);
  diagnostics();
  for (int t = 1; t <= 24; ++t) {
    x(t) = 1.0 + 0.001 * t;
    w(t) = 1.0;
  }
  w(5) = 0.0;   // an extreme value alone, weight 0
  w(8) = 0.5;   // an extreme value and an AO: "@"
  lntadj.adjao = lntadj.adjls = 1;
  numotl.nao = 1;
  numotl.nls = 2;
  numotl.nramp = 1;
  outlier("AO1990.Aug", PRGTAO);
  outlier("LS1991.Mar", PRGTLS, shift(1.7));  // one value each side
  outlier("rp1991.oct-1991.dec", PRGTRP);
  outlier("ao1991.oct", PRGTAA);  // with the ramp's start: "&"
  prtd8b(x, w, 1, 24, tc_lnt_d8b, true, true, false);
  const lines l = output();
  // each value in one column less, its two-character label after it
  const int r = find(l, "  1990      100.1    100.2    100.3    100.4    100.5*   100.6  ");
  ASSERT_GE(r, 0) << tabtest::slurp(dir + "/run.out");
  EXPECT_EQ(l[r + 1], "            100.7    100.8@   100.9    101.0    101.1    101.2  ");
  EXPECT_EQ(l[r + 3], "  1991      101.3    101.4 -  101.5#   101.6 -  101.7    101.8  ");
  EXPECT_EQ(l[r + 4], "            101.9    102.0    102.1    102.2&   102.3#   102.4# ");
  const lines key = {"",
                     "  Key to symbols:",
                     "    *  : extreme value as determined by Lunet extreme value procedure",
                     "    #  : regARIMA outlier (either AO, LS, TC, or Ramp)",
                     "    @  : extreme value and at least one type of regARIMA outlier",
                     "    &  : more than one type of regARIMA outlier",
                     "    -  : values around a level shift most likely to be influenced by it",
                     ""};
  EXPECT_EQ(lines(l.end() - 8, l.end()), key);
  // the saved file: the labels as two more columns
  const lines f = tabtest::split(slurp(dir + "/run.d8b"));
  ASSERT_EQ(f.size(), 26u);
  EXPECT_EQ(f[0], "date\tipi.d8b\tExt&Otl_Label\tLS_Label");
  EXPECT_EQ(f[1], "------\t-----------------------\t-\t-");
  EXPECT_EQ(f[2 + 4], "199005\t+0.100500000000000E+01\t*\t ");
  EXPECT_EQ(f[2 + 13], "199102\t+0.101400000000000E+01\t \t-");
  fclose(units.undgn);
  const std::string d = udg();
  EXPECT_NE(d.find("d8b.05: 1990z \n"), std::string::npos) << d;
  EXPECT_NE(d.find("d8b.08: 1990@ \n"), std::string::npos) << d;
  EXPECT_NE(d.find("d8b.02: 1991- \n"), std::string::npos) << d;
  EXPECT_NE(d.find("d8b.03: 1991# \n"), std::string::npos) << d;
  EXPECT_NE(d.find("d8b.01: none\n"), std::string::npos) << d;
}

// Outliers at the ends of the span, or outside it, mark nothing outside.
TEST_F(Special, D8bMarksStayInsideTheSpan) {
  formats(1.1, 0.9);
  for (int t = 1; t <= 36; ++t) {
    x(t) = 1.0;
    w(t) = 1.0;
  }
  lntadj.adjao = lntadj.adjls = 1;
  numotl.nao = 1;
  numotl.nls = 2;
  // 5 values each side of a 10 percent shift, at the first and the last
  // position of the span; an outlier after the span
  outlier("LS1991.Jan", PRGTLS, shift(10.0));
  outlier("LS1991.Dec", PRGTLS, shift(10.0));
  outlier("AO1993.Jun", PRGTAO);
  optxin.nhend = 23;
  prtd8b(x, w, 13, 24, tc_lnt_d8b, true, true, false);
  const lines f = tabtest::split(slurp(dir + "/run.d8b"));
  ASSERT_EQ(f.size(), 14u);
  EXPECT_EQ(f[2], "199101\t+0.100000000000000E+01\t#\t ");
  for (int k = 3; k <= 12; ++k) EXPECT_EQ(f[k].substr(30), " \t-") << k;
  EXPECT_EQ(f[13], "199112\t+0.100000000000000E+01\t#\t ");
}

TEST_F(Special, D8bWithoutLabels) {
  formats(1.1, 0.9);
  diagnostics();
  for (int t = 1; t <= 24; ++t) {
    x(t) = 1.0;
    w(t) = 1.0;
  }
  prtd8b(x, w, 1, 24, tc_lnt_d8b, true, false, false);
  const lines l = output();
  EXPECT_EQ(l[l.size() - 2], "  No extreme values or regARIMA outliers.");
  fclose(units.undgn);
  const lines d = tabtest::split(udg());
  ASSERT_EQ(d.size(), 12u);
  EXPECT_EQ(d[0], "d8b.01: none");
  EXPECT_EQ(d[11], "d8b.12: none");
  // an outlier name that cannot be read stops the run
  lntadj.adjao = 1;
  numotl.nao = 1;
  outlier("AO1990.Zzz", PRGTAO);
  EXPECT_THROW(prtd8b(x, w, 1, 24, tc_lnt_d8b, true, false, false), run_abort);
  EXPECT_NE(errtext().find("Outlier \"AO1990.Zzz\" does not occur on a valid date."),
            std::string::npos);
}

TEST_F(Special, D9aTableAndKeys) {
  optxin.nper = 4;
  formats(1.1, 0.9);
  diagnostics();
  for (int k = 1; k <= 12; ++k) optxdp.msrtab(k) = 0.25 * k;
  prtd9a(true);
  fclose(units.undgn);
  const lines d = tabtest::split(udg());
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0], "d9a.01:  0.2500000000E+00  0.1250000000E+01  0.2250000000E+01");
  const lines l = output();
  EXPECT_EQ(l[1], " D 9.A  Moving seasonality ratio");
  EXPECT_GE(find(l, "   I             0.250        0.500        0.750        1.000"), 0);
  EXPECT_GE(find(l, " RATIO           2.250        2.500        2.750        3.000"), 0);
}

}  // namespace
}  // namespace tvka
