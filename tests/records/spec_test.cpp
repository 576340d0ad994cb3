// The saved-number form of a value, by the run's precision and width.
#include <gtest/gtest.h>

#include <string>

#include "records/spec.h"
#include "tests/util/capture.h"
#include "util/convert.h"

namespace tvka {
namespace {

using Convert = testing::Captured;

TEST_F(Convert, DtocWritesTheSavedNumberFormat) {
  // The width is the precision plus 7: sign, 0, point and a four-character exponent. A three-digit
  // exponent drops the E to fit, so -1e-120 ends in -119.
  struct C { i32 prc, wid; double x; const char* out; } cs[] = {
      {15, 22, 123.456789012345, "+0.123456789012345E+03"},
      {15, 22, -0.5, "-0.500000000000000E+00"},
      {15, 22, 0.0, "+0.000000000000000E+00"},
      {5, 12, 123.456, "+0.12346E+03"},
      {5, 12, -1e-120, "-0.10000-119"},
  };
  for (const auto& c : cs) {
    savcmn.nsvprc = c.prc;
    savcmn.nsvwid = c.wid;
    ftext<30> b;
    // The filler shows which positions dtoc touches: the x before pos must survive.
    b.set("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    i32 pos = 2;
    dtoc(c.x, b, pos);
    EXPECT_EQ(pos, 2 + c.wid);
    EXPECT_EQ(std::string(b.c + 1, static_cast<std::size_t>(c.wid)), c.out);
    EXPECT_EQ(b.c[0], 'x');
    EXPECT_EQ(nblank(b), 1 + c.wid);  // the rest blanked
  }
  // savcmn outlives the loop, so the settings go back to 15 and 22.
  savcmn.nsvprc = 15;
  savcmn.nsvwid = 22;
}

TEST_F(Convert, DtocWithoutRoomStopsTheRun) {
  savcmn.nsvprc = 5;
  savcmn.nsvwid = 12;
  ftext<20> b;
  b.blank();
  // Positions 10 to 20 leave 11 characters, one short of the 12 needed.
  i32 pos = 10;
  EXPECT_THROW(dtoc(2.5, b, pos), run_abort);
  // A failed write leaves pos where it was.
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(screen(), "\n ERROR: Cannot write +0.25000E+01 in  11 spaces.\n\n");
  EXPECT_EQ(errfile(), screen());
  savcmn.nsvprc = 15;
  savcmn.nsvwid = 22;
}

}  // namespace
}  // namespace tvka
