// The history analysis with no estimate left says so and is recorded as
// not carried out; the sliding spans without a series to span do nothing.
#include "stability/analyses.h"
#include "tests/io/chanfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

TEST_F(Channel, HistoryWithNothingToDoSaysSo) {
  i32 e = open("err");
  units.unerr = e;
  spnset(hiddn.issap, 1);
  spnset(hiddn.irev, 1);
  sspdrv(0, true, true, false, false, 0, 0);
  EXPECT_EQ(hiddn.issap, 0);
  cstdlg.lquiet = true;
  revdrv(0, true, true, false, false, 0, 0);
  EXPECT_EQ(hiddn.irev, 0);
  fclose(e);
  units.unerr = 0;
  const std::string ss;
  const std::string hs =
      " WARNING: History analysis will not be performed forthis run because\n"
      "          of error(s) indicated above.\n";
  EXPECT_EQ(runtest::slurp(t / "err"), ss + hs);
  // the quiet option keeps the note off the screen
  EXPECT_EQ(screen(), ss);
}

}  // namespace
}  // namespace tvka
