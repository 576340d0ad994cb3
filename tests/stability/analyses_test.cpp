// The history analysis, not yet built, says so and is recorded as not
// carried out; the sliding spans without a series to span do nothing.
#include "tests/run/chanfix.h"

namespace tvka {
namespace {

TEST_F(Channel, HistoryNotAvailableSaysSo) {
  i32 e = open("err");
  units.unerr = e;
  hiddn.issap = 1;
  hiddn.irev = 1;
  sspdrv(0, true, true, false, false, 0, 0);
  EXPECT_EQ(hiddn.issap, 0);
  cstdlg.lquiet = true;
  revdrv(0, true, true, false, false, 0, 0);
  EXPECT_EQ(hiddn.irev, 0);
  fclose(e);
  units.unerr = 0;
  const std::string ss;
  const std::string hs =
      "  \n NOTE: The revision history analysis is not available in this version of the\n"
      "       program and was not carried out.\n";
  EXPECT_EQ(runtest::slurp(t / "err"), ss + hs);
  // the quiet option keeps the note off the screen
  EXPECT_EQ(screen(), ss);
}

}  // namespace
}  // namespace tvka
