// The row writers: cells, limits, marks and the column heading.
#include <gtest/gtest.h>

#include <string>

#include "tables/rows.h"
#include "tests/tables/tabfix.h"

namespace tvka {
namespace {

using tabtest::lines;
using tabtest::TableTest;

class Rows : public TableTest {
 protected:
  void row(const std::vector<double>& v, i32 year, const char* label, i32 ndec, i32 lead,
           i32 trail, bool pct, bool lyrcol, bool summary = false) {
    const ftext<110>& f = summary ? tfmt.fmt2 : tfmt.fmt1;
    wrttbl(fvec<const double>(v.data(), 1, static_cast<int>(v.size())), year, label,
           static_cast<i32>(v.size()), ndec, units.unout, f.c, tfmt.iwid, tfmt.npl, tfmtd.iwd(1),
           tfmtd.iwd(2), tfmtd.iwd(3), lead, trail, pct, lyrcol, f.used());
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
  row({12.5, -12.5, 2.5, -2.5}, 1990, "XXXXX", 0, 0, 0, false, false);
  row({12.5, -12.5, -999.0, -2.5}, 1990, "XXXXX", 0, 0, 0, false, false);
  // with decimals the fixed-point conversion rounds (ties to even on the
  // exact binary value)
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  bldfmt(false, 12, 1, f1, n1, f2, n2);
  const double v[4] = {12.25, 12.35, 0.125, -0.5};
  wrttbl(fvec<const double>(v, 1, 4), 1990, "XXXXX", 4, 1, units.unout, f1.c, 12, 4, 3, 1, 3,
         0, 0, false, false, n1);
  const lines want = {
      "  1990             13.         -12.           3.          -2.",
      "  1990             13.         -12. ************          -2.",
      "  1990            12.2         12.3          0.1         -0.5",
  };
  EXPECT_EQ(output(), want);
}

TEST_F(Rows, MarksAfterTheValues) {
  optxin.nper = 4;
  optxin.kmode = mdadd;
  formats(100.0, 1.0);
  ftext<110> f1, f2;
  i32 n1 = 0, n2 = 0;
  bldfmt(true, tfmt.iwid, 1, f1, n1, f2, n2);
  EXPECT_EQ(std::string(f1.c, static_cast<std::size_t>(n1)),
            "(2x,i4,3x,4(f12.1,a),3x,f14.1)");
  const double v[5] = {1.0, 2.0, 3.0, 4.0, 10.0};
  wrttb2(fvec<const double>(v, 1, 5), "  * ", 1990, "XXXXX", 5, 1, units.unout, f1.c, 12, 4, 3,
         1, 3, 0, 0, false, 0, true, 1, n1);
  const double w[5] = {1.0, -999.0, 3.0, 4.0, 10.0};
  wrttb2(fvec<const double>(w, 1, 5), "  * ", 1990, "XXXXX", 5, 1, units.unout, f1.c, 12, 4, 3,
         1, 3, 0, 0, false, 0, true, 1, n1);
  const lines want = {
      "  1990            1.0          2.0          3.0*         4.0              10.0",
      "  1990            1.0  ***********          3.0*         4.0              10.0",
  };
  EXPECT_EQ(output(), want);
}

TEST_F(Rows, YearThatDoesNotFitStopsTheRun) {
  formats(100.0, 1.0);
  EXPECT_THROW(row({1.0}, 12345, "XXXXX", 1, 0, 0, false, false), run_abort);
  EXPECT_NE(errtext().find(" Error:  Can't write 12345 in 4 spaces"), std::string::npos);
}

TEST_F(Rows, ColumnHeadingOfAMonthlyTable) {
  formats(100.0, 80.0);
  prtcol(13, 0, tfmt.npl, tfmt.iwid, 12, units.unout, 2, "TOTAL", tfmtd.iwd(2), tfmtd.iwd(3),
         colhdr.hdrfmt.c, colhdr.hdrfmt.used(), colhdr.colttl);
  // one column group of a quarterly table with 3 values per line
  optxin.nper = 4;
  formats(1.0e10, 1.0);
  prtcol(5, 2, tfmt.npl, tfmt.iwid, 4, units.unout, 5, "     ", tfmtd.iwd(2), tfmtd.iwd(3),
         colhdr.hdrfmt.c, colhdr.hdrfmt.used(), colhdr.colttl);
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
