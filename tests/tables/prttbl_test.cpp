// The regARIMA-side table printer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "tables/table.h"
#include "tests/tables/tabfix.h"

namespace tvka {
namespace {

using tabtest::find;
using tabtest::lines;
using tabtest::TableTest;

class Prttbl : public TableTest {
 protected:
  void print(i32 y, i32 p, i32 nper, i32 n, i32 ndec, const char* title = "Series") {
    idate d;
    d(1) = y;
    d(2) = p;
    prttbl(d, nper, std::as_const(x).view(), n, title, ndec,
           static_cast<i32>(std::strlen(title)));
  }
};

// 80 columns, values up to 99999.9 with 1 decimal: width 7, and 12 x 9
// columns do not fit in 80 - 4 - 4, 6 x 9 do: two lines per year.
TEST_F(Prttbl, MonthlyNarrowAndWide) {
  for (int t = 1; t <= 24; ++t) x(t) = 99999.9 - t * 1000.0;
  print(1990, 1, 12, 24, 1);
  const std::string d59 = "  " + std::string(59, '-');
  lines want = {
      "",
      " Series",
      d59,
      "             Jan      Feb      Mar      Apr      May      Jun",
      "  Year       Jul      Aug      Sep      Oct      Nov      Dec",
      d59,
      "  1990   98999.9  97999.9  96999.9  95999.9  94999.9  93999.9",
      "         92999.9  91999.9  90999.9  89999.9  88999.9  87999.9",
      "",
      "  1991   86999.9  85999.9  84999.9  83999.9  82999.9  81999.9",
      "         80999.9  79999.9  78999.9  77999.9  76999.9  75999.9",
      d59,
  };
  EXPECT_EQ(output(), want);
  reopen();
  rote.lwide = true;
  print(1990, 1, 12, 24, 1);
  const lines l = output();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[2], "  " + std::string(113, '-'));
  EXPECT_EQ(l[3], "  Year       Jan      Feb      Mar      Apr      May      Jun      Jul      Aug"
                  "      Sep      Oct      Nov      Dec");
  EXPECT_EQ(l[5], "  1990   98999.9  97999.9  96999.9  95999.9  94999.9  93999.9  92999.9  91999.9"
                  "  90999.9  89999.9  88999.9  87999.9");
  EXPECT_EQ(l[6], "");
}

// 0.004 needs 3 decimals: 5 are printed and the width grows by them; a
// series from April leaves January to March blank.
TEST_F(Prttbl, DecimalsRaisedForSmallValues) {
  x(1) = 0.004;
  x(2) = 12.0;
  print(1990, 4, 12, 2, 0);
  const lines l = output();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[3], "              Jan       Feb       Mar       Apr       May       Jun");
  EXPECT_EQ(l[6], "  1990" + std::string(31 + 3, ' ') + "0.00400  12.00000");
}

// Ten index-value pairs: three groups (the whole square root of 10) of
// four rows, filled column by column.
TEST_F(Prttbl, UnperiodicListInGroups) {
  for (int t = 1; t <= 10; ++t) x(t) = t * 1.5;
  print(1, 1, 1, 10, 1);
  const lines want = {
      "",
      " Series",
      "  --------   --------   --------",
      "  Yr  Valu   Yr  Valu   Yr  Valu",
      "  --------   --------   --------",
      "   1   1.5    5   7.5    9  13.5",
      "   2   3.0    6   9.0   10  15.0",
      "   3   4.5    7  10.5",
      "   4   6.0    8  12.0",
  };
  EXPECT_EQ(output(), want);
}

TEST_F(Prttbl, QuarterlyRowsWithoutBlankLines) {
  for (int t = 1; t <= 10; ++t) x(t) = t * 1.5;
  print(1990, 3, 4, 10, 1, "");
  const std::string d = "  " + std::string(29, '-');
  const lines want = {
      d,
      "  Year    1st   2nd   3rd   4th",
      d,
      "  1990                1.5   3.0",
      "  1991    4.5   6.0   7.5   9.0",
      "  1992   10.5  12.0  13.5  15.0",
      d,
  };
  EXPECT_EQ(output(), want);
}

// A full series of 840 values is printed whole.
TEST_F(Prttbl, AllOfALongSeries) {
  for (int t = 1; t <= 840; ++t) x(t) = t;
  print(1900, 1, 12, 840, 0);
  const lines l = output();
  // width 4: twelve fields of 6 fit in 80 - 4 - 4
  EXPECT_EQ(l[l.size() - 2],
            "  1969   829.  830.  831.  832.  833.  834.  835.  836.  837.  838.  839.  840.");
  EXPECT_GE(find(l, "  1900     1.    2.    3.    4.    5.    6.    7.    8.    9.   10.   11.   12."), 0);
}

}  // namespace
}  // namespace tvka
