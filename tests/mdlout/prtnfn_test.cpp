// The transformation in words.
#include <gtest/gtest.h>

#include <cstdio>

#include "mdlout/prtnfn.h"
#include "util/fio.h"
#include "util/records.h"

namespace tvka {
namespace {

// trntxt reports the length in n, so the string is built from exactly n characters and does not
// depend on a terminator in the buffer. The longest text checked here takes 29 of the 32.
std::string text(i32 fcntyp, double lam) {
  char t[32];
  i32 n = 0;
  trntxt(fcntyp, lam, t, n);
  return std::string(t, n);
}

TEST(Prtnfn, TextsOfTheTransformations) {
  EXPECT_EQ(text(3, 1.0), "log(y/(1-y))");
  EXPECT_EQ(text(0, dnotst), "Automatic selection");
  EXPECT_EQ(text(1, 0.0), "Log(y)");
  EXPECT_EQ(text(4, 1.0), "No transformation");
  EXPECT_EQ(text(5, 0.5), "sqrt(y)");
  EXPECT_EQ(text(5, 0.25), "0.25^2+((y^0.25)-1)/0.25");
  EXPECT_EQ(text(5, 0.25).size(), 24u);
  EXPECT_EQ(text(5, -0.5), "-0.50^2+((y^-0.50)-1)/(-0.50)");
  EXPECT_EQ(text(5, -0.5).size(), 29u);
}

TEST(Prtnfn, MainOutputAndKeys) {
  std::FILE* out = std::tmpfile();
  std::FILE* dg = std::tmpfile();
  uattach(45, out);
  uattach(46, dg);
  units.unout = 45;
  units.undgn = 46;
  cstdlg.ldgnop = true;
  if (cstdio.nopen < 1) cstdio.nopen = 1;
  rote.lcmpct = false;
  // The last argument picks the destination: 0 prints to the main output, 1 writes the transform
  // key and 2 the aictrans key. With lcmpct set, the printed form shrinks from two lines to one.
  prtnfn(1, 0.0, 0);
  rote.lcmpct = true;
  prtnfn(4, 1.0, 0);
  rote.lcmpct = false;
  prtnfn(1, 0.0, 1);
  prtnfn(0, dnotst, 2);
  uflush();
  auto slurp = [](std::FILE* f) {
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
    return s;
  };
  EXPECT_EQ(slurp(out), " Transformation\n  Log(y)\n Transformation:      No transformation\n");
  EXPECT_EQ(slurp(dg), "transform: Log(y)\naictrans: Automatic selection\n");
  // Detach the units before closing the files, or the unit table would keep pointers to closed
  // streams for later tests.
  uattach(45, nullptr);
  uattach(46, nullptr);
  units.unout = 0;
  units.undgn = 0;
  cstdlg.ldgnop = false;
  std::fclose(out);
  std::fclose(dg);
}

}  // namespace
}  // namespace tvka
