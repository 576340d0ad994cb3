// The print formats: the width choice, the layouts built from the
// templates, the summary lines, and the widths of the regARIMA tables.
#include <gtest/gtest.h>

#include <string>

#include "tables/fmts.h"
#include "tests/tables/tabfix.h"

namespace tvka {
namespace {

using tabtest::TableTest;

// The texts compared here sit in fixed 110-character buffers, so the string is cut at used() to
// compare without the unused tail.
std::string txt(const ftext<110>& t) { return std::string(t.c, static_cast<std::size_t>(t.used())); }

// Sums of lengths catch a character lost from or added to the packed templates. They do not catch
// one character swapped for another, nor a loss in one template balanced by a gain in another.
TEST(Templates, TranscribedWhole) {
  // the packed lists hold 771 and 752 characters
  std::size_t n1 = 0, n2 = 0;
  for (int k = 1; k <= 24; ++k) {
    n1 += fmttpl(k).size();
    n2 += mrktpl(k).size();
  }
  EXPECT_EQ(n1, 771u);
  EXPECT_EQ(n2, 752u);
  // Templates are numbered 1 to 24, so 25 is the first index past the end.
  EXPECT_THROW(fmttpl(25), internal_error);
}

TEST_F(TableTest, WidthChosenFromTheExtremes) {
  // Each row gives the arguments of tfmts and the width, values per line and template number it
  // must leave in tfmt. In the row with minimum -25000.5, five digits, the point, two decimals and
  // the sign make l = 9; that exceeds 8, so the width becomes 12. Every expected ifmt is odd.
  struct Case {
    i32 nper, ndec, kmode;
    double hi, lo;
    bool wide;
    i32 iwid, npl, ifmt;
  } cases[] = {
      // multiplicative, values about 100, 1 decimal: l = 6, width 8
      {12, 1, mdmult, 100.0, 80.0, false, 8, 6, 13},
      {12, 1, mdmult, 100.0, 80.0, true, 8, 12, 19},
      // additive with |min| > max: the minimum decides, l = 9
      {12, 2, mdadd, 800.0, -25000.5, false, 12, 4, 5},
      // quarterly width 8 is printed in 12 (15 wide)
      {4, 1, mdmult, 100.0, 80.0, false, 12, 4, 7},
      {4, 1, mdmult, 100.0, 80.0, true, 15, 4, 11},
      // the other monthly and quarterly layouts
      {12, 2, mdadd, 123456.0, 1.0, false, 12, 4, 5},
      {12, 2, mdadd, 1.0e10, 1.0, false, 15, 3, 1},
      {12, 2, mdadd, 1.0e10, 1.0, true, 15, 6, 15},
      {12, 3, mdadd, 1.0e14, 1.0, false, 21, 2, 21},
      {12, 3, mdadd, 1.0e14, 1.0, true, 21, 4, 5},
      {12, 2, mdadd, 123456.0, 1.0, true, 12, 8, 17},
      {4, 2, mdadd, 1.0e10, 1.0, false, 15, 3, 3},
      {4, 3, mdadd, 1.0e14, 1.0, false, 21, 2, 23},
      {4, 3, mdadd, 1.0e14, 1.0, true, 21, 4, 7},
      // a series that is 0 everywhere: l = ndec + 3
      {12, 0, mdadd, 0.0, 0.0, false, 8, 6, 13},
      // the multiplicative floor: 6 with 0 decimals, ndec + 4 otherwise
      {12, 5, mdmult, 1.0, 0.5, false, 12, 4, 5},
  };
  for (const Case& c : cases) {
    // Starts false for each case, so success has to be reported by the call itself; the assertion
    // then stops before tfmt is compared after a failed choice.
    bool ok = false;
    tfmts(c.nper, c.ndec, c.hi, c.lo, c.kmode, c.wide, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(tfmt.iwid, c.iwid) << c.hi << " " << c.nper << " " << c.wide;
    EXPECT_EQ(tfmt.npl, c.npl) << c.hi << " " << c.nper << " " << c.wide;
    EXPECT_EQ(tfmt.ifmt, c.ifmt) << c.hi << " " << c.nper << " " << c.wide;
  }
}

TEST_F(TableTest, LayoutsOfTheChosenFormat) {
  formats(100.0, 80.0);
  // The yearly cell at the end is two wider than a value, f10.1 against f8.1. The second layout
  // has the same value fields but no yearly cell.
  EXPECT_EQ(txt(tfmt.fmt1), "(2x,i4,4x,6(1x,f8.1):,/,10x,6(1x,f8.1),4x,f10.1)");
  EXPECT_EQ(txt(tfmt.fmt2), "(1x,a5,4x,6(1x,f8.1):,/,10x,6(1x,f8.1))");
  EXPECT_EQ(tfmt.nfmt1, tfmt.fmt1.used());
  // The header swaps each f field for an a field of equal width, and 1x,a5 fills the same six
  // columns as 2x,i4, so headings stand over their values.
  EXPECT_EQ(txt(colhdr.hdrfmt), "(1x,a5,4x,6(1x,a8):,/,10x,6(1x,a8),4x,a10)");
  // These three match the blanks in fmt1: 4x before the values, 1x between them and 4x before the
  // yearly cell.
  EXPECT_EQ(tfmtd.iwd(1), 4);
  EXPECT_EQ(tfmtd.iwd(2), 1);
  EXPECT_EQ(tfmtd.iwd(3), 4);
  EXPECT_EQ(std::string(colhdr.colttl(0).c, 22), std::string(22, ' '));
  // A heading is right-aligned in the value width, here 8, and the rest of its 22 characters stays
  // blank. Headings 0 and 13, on either side of the twelve months, are blank.
  EXPECT_EQ(std::string(colhdr.colttl(1).c, 22), "     Jan" + std::string(14, ' '));
  EXPECT_EQ(std::string(colhdr.colttl(12).c, 8), "     Dec");
  EXPECT_EQ(std::string(colhdr.colttl(13).c, 22), std::string(22, ' '));
  // The total field is the value width plus 4 and the others plus 2, so width 8 gives f12.2 and
  // f10.2. The wide quarterly layout below has width 15 and gives f19.2 and f17.2.
  EXPECT_EQ(std::string(tfmt.fmtsum.c, static_cast<std::size_t>(tfmt.fmtsum.used())),
            "(/,'  Table Total- ',f12.2,3x,'Mean- ',f10.2,3x,'Std. Dev.- ',f10.2,/,30x,"
            "'Min - ',f10.2,8x,'Max - ',f10.2)");
  // quarterly, width 15, and the geometry of the other layouts
  optxin.nper = 4;
  formats(1.0e10, 1.0);
  EXPECT_EQ(std::string(colhdr.colttl(2).c, 15), "            2nd");
  EXPECT_EQ(tfmt.ifmt, 3);
  EXPECT_EQ(tfmtd.iwd(3), 35);
  formats(100.0, 80.0, true);
  EXPECT_EQ(tfmt.ifmt, 11);
  EXPECT_EQ(tfmtd.iwd(1), 4);
  EXPECT_EQ(tfmtd.iwd(2), 6);
  EXPECT_EQ(tfmtd.iwd(3), 10);
  EXPECT_EQ(std::string(tfmt.fmtsum.c, static_cast<std::size_t>(tfmt.fmtsum.used())),
            "(/,15x,'Table Total- ',f19.2,8x,'Mean- ',f17.2,8x,'Std. Deviation- ',f17.2,/,55x,"
            "'Min - ',f17.2,18x,'Max - ',f17.2)");
  // the summary decimals: the run's in additive mode, 2 when multiplicative
  ftext<132> s;
  tfmts3(3, mdadd, 8, false, s);
  EXPECT_NE(std::string(s.c, 132).find("f12.3"), std::string::npos);
  // Log-additive mode prints 2 decimals when the run has 0, but keeps the run's 3 in the next
  // call.
  tfmts3(0, mdlogadd, 8, false, s);
  EXPECT_NE(std::string(s.c, 132).find("f12.2"), std::string::npos);
  tfmts3(3, mdlogadd, 8, false, s);
  EXPECT_NE(std::string(s.c, 132).find("f12.3"), std::string::npos);
}

TEST_F(TableTest, DataTooLargeStopsWithThreeLines) {
  formats(100.0, 80.0);
  // A refused choice must leave the earlier width in place, so it is saved here for comparison.
  const i32 keep = tfmt.iwid;
  bool ok = true;
  tfmts(12, 5, 1.0e17, 1.0, mdadd, false, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(tfmt.iwid, keep);
  const std::string want =
      "  \n ERROR: Data too large for Tavisk print format.\n"
      "        Try dividing the series by power of 10, or use the\n"
      "        divpower argument found in the series and composite specs.\n";
  EXPECT_EQ(errtext(), want);
  // The same message must reach both the error file and the screen.
  EXPECT_EQ(screen(), want);
  // a value with no finite magnitude is too large too, without a fault
  tfmts(12, 1, 1.0 / 0.0, 1.0, mdadd, false, ok);
  EXPECT_FALSE(ok);
}

TEST(Widths, NumfmtAndIntfmt) {
  // The expected iwid leaves out the decimals reported in idec. For -1234.5 with 2 decimals, the
  // sign, four digits, point and decimals make 8. With 0 decimals no point is counted, so 95 takes
  // 2. Small values set idec: 0.04 needs 2 and 0.004 needs 3, while an exact 0.0 asks for none.
  struct Case {
    std::vector<double> v;
    i32 ndec, iwid, idec;
  } cases[] = {
      {{0.04, 12.5, -3.0}, 0, 2, 2},
      {{0.004, 12.0}, 0, 2, 3},
      {{99999.9}, 1, 7, 0},
      {{-1234.5, 0.0}, 2, 8, 0},
      {{95.0}, 0, 2, 0},
      {{9.0}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    // No valid width or decimal count is negative, so -1 exposes a result that was never set.
    i32 w = -1, d = -1;
    numfmt(fvec<const double>(c.v.data(), 1, static_cast<int>(c.v.size())),
           static_cast<i32>(c.v.size()), c.ndec, w, d);
    EXPECT_EQ(w, c.iwid) << c.v[0];
    EXPECT_EQ(d, c.idec) << c.v[0];
  }
  const i32 iv[5] = {7, -45, 1000, 0, 99999};
  i32 w = -1;
  intfmt(fvec<const i32>(iv, 1, 5), 5, w);
  EXPECT_EQ(w, 5);
  // Only the first two values count here, and the sign of -45 makes the width 3.
  intfmt(fvec<const i32>(iv, 1, 2), 2, w);
  EXPECT_EQ(w, 3);
  // With a count of 0 the width must be set to 0, not left at the 3 from the call before.
  intfmt(fvec<const i32>(iv, 1, 5), 0, w);
  EXPECT_EQ(w, 0);
}

}  // namespace
}  // namespace tvka
