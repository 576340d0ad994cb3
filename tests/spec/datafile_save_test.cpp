// A saved table read back as a series data file in the saved-table layout.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "records/codes.h"
#include "spec/datafile.h"
#include "tests/tables/tabfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using tabtest::TableTest;

// Puts six values through the table writer and reads the file back with gtfldt under the tvksave
// layout, so that writer and reader are held to the same form: count, values and start date must
// all come back.
class Save : public TableTest {};

TEST_F(Save, ReadsBackThroughTheSavedTableLayout) {
  const double v[6] = {101.2, -3.25, 0.000123456789012345, 98765.4321, 1.0 / 3.0, 7.0};
  spnset(fctcmn.bgexyr, 1, 1989);  // position 1 is 1989.Jan; the table starts in 1990.Nov
  // Position 23 lies 22 months after 1989.Jan, so v[0] belongs to 1990.Nov and v[5], at position
  // 28, to 1991.Apr.
  for (int k = 0; k < 6; ++k) x(23 + k) = v[k];
  punch(x, 23, 28, tc_lnt_d11, false, false);
  const std::string p = dir + "/run.d11";
  farr<double, 1, 840> y;
  y.fill(0.0);
  ftext<64> name;
  name.blank();
  ftext<79> ttl;
  ttl.blank();
  const std::string fmt = "tvksave";
  dfreq r;
  r.mxobs = 840;
  r.file = p.c_str();
  r.nfil = static_cast<i32>(p.size());
  r.lfmt = true;
  r.fmt = fmt.c_str();
  r.nfmt = static_cast<i32>(fmt.size());
  r.ktrim = 2;
  r.y = y.view();
  r.sp = 12;
  r.name = fvec<char>(name.c, 1, 64);
  r.ttl = fvec<char>(ttl.c, 1, 79);
  r.start = idate{{1, 1}};
  r.spnbeg = idate{{notset, notset}};
  r.spnend = idate{{notset, notset}};
  bool inptok = true;
  gtfldt(r, inptok);
  const bool ok = r.ok;
  const i32 nobs = r.nobs;
  const idate st = r.start;
  ASSERT_TRUE(ok);
  ASSERT_EQ(nobs, 6);
  // The tolerance is relative because a saved number has limited digits: 1/3 cannot come back bit
  // for bit.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(y(k + 1), v[k], std::fabs(v[k]) * 1e-14) << k;
  EXPECT_EQ(st(1), 1990);
  EXPECT_EQ(st(2), 11);
}

}  // namespace
}  // namespace tvka
