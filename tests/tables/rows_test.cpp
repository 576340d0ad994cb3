// The row writers: cells, limits, marks and the column heading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tables/fmts.h"
#include "tables/layout.h"
#include "tables/rows.h"
#include "tests/tables/tabfix.h"
#include "util/vecs.h"

namespace tvka {
namespace {

using tabtest::lines;
using tabtest::TableTest;

// Checks the row and column heading writers by printing to the scratch output file and comparing
// the lines read back with literal text. A test sets the options and then calls formats, which
// fills the shared format records; row, geometry and heading read those records, so formats has to
// come first. row passes its arguments on to wrttbl and heading to prtcol, while tests that need
// another layout build it with bldfmt and hand it to geometry. Output accumulates within a test,
// so an expected list holds the rows in the order they were written.
class Rows : public TableTest {
 protected:
  void row(const std::vector<double>& v, i32 year, const char* label, i32 ndec, i32 lead,
           i32 trail, bool pct, bool lyrcol, bool summary = false) {
    // A fmt1 row opens with the year, a fmt2 row with the label. Year rows still pass a label,
    // "XXXXX", which must not appear in the output.
    const ftext<110>& f = summary ? tfmt.fmt2 : tfmt.fmt1;
    rowarg a = geometry(f.c, f.used(), tfmt.iwid, tfmt.npl);
    a.vals = fvec<const double>(v.data(), 1, static_cast<int>(v.size()));
    a.iyear = year;
    a.label = label;
    a.n = static_cast<i32>(v.size());
    a.ndec = ndec;
    a.lead = lead;
    a.trail = trail;
    a.pct = pct;
    a.lyrcol = lyrcol;
    wrttbl(a);
  }
  // A row of the output file in layout fmt, with the gaps of tfmtd.
  static rowarg geometry(const char* fmt, i32 fmtlen, i32 iwid, i32 npl) {
    rowarg a;
    a.unit = units.unout;
    a.fmt = fmt;
    a.fmtlen = fmtlen;
    a.iwid = iwid;
    a.npl = npl;
    // These gaps come from the last formats call. They have to agree with the blanks in fmt, so a
    // test with a layout of its own overwrites them.
    a.iwd1 = tfmtd.iwd(1);
    a.iwd2 = tfmtd.iwd(2);
    a.iwd3 = tfmtd.iwd(3);
    return a;
  }
  // The column heading of nper periods (group ipage) of the current formats.
  static void heading(i32 ncol, i32 ipage, i32 nper, i32 ntype, const char* ylabel) {
    colarg c;
    c.ncol = ncol;
    c.ipage = ipage;
    c.npl = tfmt.npl;
    c.iwid = tfmt.iwid;
    c.nper = nper;
    c.unit = units.unout;
    c.ntype = ntype;
    c.ylabel = ylabel;
    c.iwd2 = tfmtd.iwd(2);
    c.iwd3 = tfmtd.iwd(3);
    c.hdrfmt = colhdr.hdrfmt.c;
    c.hdrlen = colhdr.hdrfmt.used();
    prtcol(c, colhdr.colttl);
  }
};

TEST_F(Rows, CellsAndLimits) {
  optxin.nper = 4;
  optxin.kmode = mdadd;
  formats(100.0, 1.0);  // quarterly: width 12, "(2x,i4,3x,4(1x,f12.1),3x,f14.1)"
  // a factor printed in percent
  row({1.0234, 1.0, 0.97, 1.5, 1.1}, 1990, "XXXXX", 1, 0, 0, true, true);
  // a value too wide for its field is asterisks although it is not special
  row({1.0e12, 2.0, 3.0, 4.0}, 1991, "XXXXX", 1, 0, 0, false, false);
  // cells before the leading limit blank, -999 inside asterisks
  row({-999.0, -999.0, -999.0, 7.0}, 1992, "XXXXX", 1, 4, 0, false, false);
  // Position 2 lies within the trailing limit of 3, so its -999 prints as asterisks; position 4
  // lies past it and stays blank. The fifth value is the yearly cell, which the limit does not
  // touch.
  row({1.0, -999.0, 3.0, -999.0, 4.0}, 1993, "XXXXX", 1, 0, 3, false, true);
  row({1.0, 2.0, 3.0, 4.0}, 0, " AVGE", 1, 0, 0, false, false, true);
  const lines want = {
      "  1990           102.3        100.0         97.0        150.0            110.0",
      "  1991    ************          2.0          3.0          4.0",
      "  1992                                                    7.0",
      "  1993             1.0 ************          3.0                           4.0",
      "  AVGE             1.0          2.0          3.0          4.0",
  };
  EXPECT_EQ(output(), want);
}

TEST_F(Rows, HalvesRoundUpAtZeroDecimalsOnly) {
  optxin.nper = 4;
  optxin.kmode = mdadd;
  optxin.ndec = 0;
  formats(100.0, 1.0);
  // Ties to even would print 12. and 2. for the positive halves, so the expected 13. and 3. show
  // that they are raised. Negative halves also go up: -12.5 gives -12.
  row({12.5, -12.5, 2.5, -2.5}, 1990, "XXXXX", 0, 0, 0, false, false);
  // A -999 in the row must not change how its neighbours are rounded.
  row({12.5, -12.5, -999.0, -2.5}, 1990, "XXXXX", 0, 0, 0, false, false);
  // with decimals the fixed-point conversion rounds (ties to even on the
  // exact binary value)
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  bldfmt(false, 12, 1, f1, n1, f2, n2);
  // 12.25 is an exact tie and goes to the even 12.2; 12.35 is stored slightly below its decimal
  // value and gives 12.3.
  const double v[4] = {12.25, 12.35, 0.125, -0.5};
  rowarg a = geometry(f1.c, n1, 12, 4);
  a.iwd1 = 3;
  a.iwd2 = 1;
  a.iwd3 = 3;
  a.vals = fvec<const double>(v, 1, 4);
  a.iyear = 1990;
  a.n = 4;
  a.ndec = 1;
  wrttbl(a);
  const lines want = {
      "  1990             13.         -12.           3.          -2.",
      "  1990             13.         -12. ************          -2.",
      "  1990            12.2         12.3          0.1         -0.5",
  };
  EXPECT_EQ(output(), want);
}

// Rows of values at, beside and far from the halves, at 0 decimals but
// printed with 2 so that every raised value shows, have the rule applied to
// exactly the values it names: x - ceilng(x - 0.5) == 0.5.
TEST_F(Rows, HalvesFoundAmongAllValues) {
  optxin.nper = 4;
  optxin.kmode = mdadd;
  optxin.ndec = 0;
  formats(100.0, 1.0);
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  bldfmt(false, 21, 2, f1, n1, f2, n2);
  std::vector<double> vals = {0.5,     -0.5,    1.5,     -1.5,    0.0,     -0.0,  12.5,
                              -12.5,   1.0e-310, 0.25,   -0.75,   7.0,     3.0,   -1.0e300,
                              0x1p51 + 0.5, -(0x1p51 + 0.5), 0x1p52 - 0.5, 0x1p52, 0x1p52 + 1.0,
                              0x1p53,  -0x1p53, 4503599627370495.5, 0.49999999999999994,
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(), 112.0, -41.0, 0x1p51,
                              0x1p52 - 1.0, -(0x1p52 - 1.0), 0x1p51 + 1.0};
  // The nearest doubles on either side of a half must print unraised.
  for (double h : {2.5, 1234567.5, 99999999.5, -31.5})
    for (double to : {-1.0e300, 1.0e300}) vals.push_back(std::nextafter(h, to));
  std::mt19937_64 rng(7);
  for (int j = 0; j < 200; ++j) {
    // The shift leaves between 52 and 13 random bits, so k stays below 2^52 and adding 0.5 is
    // exact.
    const double k = static_cast<double>(rng() >> (12 + j % 40));
    const double h = (j % 2 ? -k : k) + 0.5;
    vals.push_back(j % 3 ? h : std::nextafter(h, j % 2 ? 1.0e300 : -1.0e300));
  }
  while (vals.size() % 4 != 0) vals.push_back(1.0);
  struct tosink final : lsink {
    lines got;
    void put(const char* s, i32 n) override { got.emplace_back(s, static_cast<std::size_t>(n)); }
  } want;
  // The padding to a multiple of 4 keeps the last row inside vals.
  for (std::size_t b = 0; b < vals.size(); b += 4) {
    rowarg a = geometry(f1.c, n1, 21, 4);
    a.vals = fvec<const double>(vals.data() + b, 1, 4);
    a.iyear = 1990;
    a.n = 4;
    wrttbl(a);
    litem it[5] = {litem::i(1990)};
    for (int j = 0; j < 4; ++j) {
      const double v = vals[b + static_cast<std::size_t>(j)];
      // For 12.5, 12.5 - ceilng(12.0) is 0.5, so 12.51 is expected; for 0.25 the difference is
      // 0.25 and the value stays. A NaN fails the comparison and is passed on as it is.
      it[j + 1] = litem::f(v - ceilng(v - 0.5) == 0.5 ? v + 0.01 : v);
    }
    lwrite(want, f1.c, n1, it, 5);
  }
  EXPECT_EQ(output(), want.got);
}

TEST_F(Rows, MarksAfterTheValues) {
  optxin.nper = 4;
  optxin.kmode = mdadd;
  formats(100.0, 1.0);
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  bldfmt(true, tfmt.iwid, 1, f1, n1, f2, n2);
  // The mark takes the column of the 1x gap, so a cell is still 13 columns wide but its value ends
  // one column earlier.
  EXPECT_EQ(std::string(f1.c, static_cast<std::size_t>(n1)),
            "(2x,i4,3x,4(f12.1,a),3x,f14.1)");
  // each value but the yearly cell followed by its one-character mark
  rowarg a = geometry(f1.c, n1, 12, 4);
  a.iwd1 = 3;
  a.iwd2 = 1;
  a.iwd3 = 3;
  a.marks = "  * ";
  a.marklen = 1;
  a.iyear = 1990;
  a.n = 5;
  a.ndec = 1;
  a.lyrcol = true;
  const double v[5] = {1.0, 2.0, 3.0, 4.0, 10.0};
  a.vals = fvec<const double>(v, 1, 5);
  wrttbl(a);
  // With marks the asterisks fill 11 of the 12 columns, which keeps a blank between them and the
  // mark before.
  const double w[5] = {1.0, -999.0, 3.0, 4.0, 10.0};
  a.vals = fvec<const double>(w, 1, 5);
  wrttbl(a);
  const lines want = {
      "  1990            1.0          2.0          3.0*         4.0              10.0",
      "  1990            1.0  ***********          3.0*         4.0              10.0",
  };
  EXPECT_EQ(output(), want);
}

TEST_F(Rows, YearThatDoesNotFitStopsTheRun) {
  formats(100.0, 1.0);
  // 12345 needs five columns and the year field is i4.
  EXPECT_THROW(row({1.0}, 12345, "XXXXX", 1, 0, 0, false, false), run_abort);
  EXPECT_NE(errtext().find(" Error:  Can't write 12345 in 4 spaces"), std::string::npos);
}

TEST_F(Rows, ColumnHeadingOfAMonthlyTable) {
  formats(100.0, 80.0);
  heading(13, 0, 12, 2, "TOTAL");
  // one column group of a quarterly table with 3 values per line
  optxin.nper = 4;
  // formats reads optxin.nper, so the period is set first.
  formats(1.0e10, 1.0);
  // Quarters 1 to 3 fill the first group, which leaves the 4th alone in group 2; group 0 above
  // printed both lines of months.
  heading(5, 2, 4, 5, "     ");
  const std::string d78 = " " + std::string(77, '-');
  const std::string d59 = " " + std::string(3 * 16 + 10 - 1, '-');
  const lines want = {
      d78,
      "                Jan      Feb      Mar      Apr      May      Jun",
      "                Jul      Aug      Sep      Oct      Nov      Dec       TOTAL  ",
      d78,
      d59,
      "                       4th",
      d59,
  };
  EXPECT_EQ(output(), want);
}

}  // namespace
}  // namespace tvka
