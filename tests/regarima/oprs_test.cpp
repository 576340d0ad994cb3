// ARIMA operator helpers and the model reset.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "records/regarima.h"
#include "regarima/mdlint.h"
#include "regarima/oprs.h"
#include "tests/regarima/oprdesc.h"
#include "util/errors.h"
#include "util/fio.h"

namespace tvka {
namespace {

// Operator helpers.
TEST(Oprs, PolymlMultipliesInTheOneMinusSumForm) {
  farr<double, 1, 4> a{{0.5}};
  farr<i32, 1, 4> la{{1}};
  farr<double, 1, 4> b{{0.3}};
  farr<i32, 1, 4> lb{{12}};
  farr<double, 1, 4> c{};
  farr<i32, 1, 4> lc{};
  i32 n = 0;
  // (1 - 0.5B)(1 - 0.3B^12) = 1 - 0.5B - 0.3B^12 + 0.15B^13. Stored as 1 - sum, the cross term
  // changes sign and becomes -0.15 at lag 13.
  polyml(a.view(), la.view(), 1, b.view(), lb.view(), 1, 4, c.view(), lc.view(), n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(lc(1), 1);
  EXPECT_DOUBLE_EQ(c(1), 0.5);
  EXPECT_EQ(lc(2), 12);
  EXPECT_DOUBLE_EQ(c(2), 0.3);
  EXPECT_EQ(lc(3), 13);
  EXPECT_DOUBLE_EQ(c(3), -0.15);
  // (1 - B)^3 = 1 - 3B + 3B^2 - B^3: coefficients 3, -3, 1; the output may
  // be the second input.
  farr<double, 1, 4> one{{1.0}};
  farr<i32, 1, 4> l1{{1}};
  // A count of zero makes the second input the constant 1, so what the first product left in c and
  // lc is ignored. The three passes then give {1}, {2, -1} and {3, -3, 1}.
  n = 0;
  for (int k = 0; k < 3; ++k) polyml(one.view(), l1.view(), 1, c.view(), lc.view(), n, 4, c.view(), lc.view(), n);
  ASSERT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(c(1), 3.0);
  EXPECT_DOUBLE_EQ(c(2), -3.0);
  EXPECT_DOUBLE_EQ(c(3), 1.0);
}

TEST(Oprs, TitlesMaxlagIscrfn) {
  ftext<60> t;
  i32 len = 0;
  mkoprt(OPAR, 1, 12, t, len);
  EXPECT_EQ(std::string(t.c, len), "Nonseasonal AR");
  mkoprt(OPDIFF, 12, 12, t, len);
  EXPECT_EQ(std::string(t.c, len), "Seasonal Difference");
  mkoprt(OPMA, 5, 12, t, len);
  EXPECT_EQ(std::string(t.c, len), "Period 5 MA");
  // This title is shorter than the one before it, so the check also shows that no tail of
  // "Seasonal Difference" stays in the buffer.
  EXPECT_EQ(t.used(), len);

  farr<i32, 1, 5> lags{{1, 2, 12, 24, 3}};
  // Factor f covers lags ptr(f - 1) to ptr(f) - 1, here {1, 2}, {12, 24} and {3}. The result is
  // the sum of the largest lag of each factor, which is the order of their product.
  farr<i32, 0, 3> ptr{{1, 3, 5, 6}};
  i32 r = -1;
  maxlag(lags.view(), ptr.view(), 1, 3, r);
  EXPECT_EQ(r, 2 + 24 + 3);
  // A range whose last factor precedes its first is empty; the result is set to 0 rather than left
  // at 29.
  maxlag(lags.view(), ptr.view(), 2, 1, r);
  EXPECT_EQ(r, 0);

  farr<i32, 1, 3> v{{1, 2, 3}};
  // Input and output are the same array, so the calls build on each other: 3 * 12 = 36 under code
  // 3, 24 / 12 = 2 under code 4, and code 9 leaves the 1 as it is.
  iscrfn(3, 12, v.view(), 3, 3, v.view());
  EXPECT_EQ(v(3), 36);
  iscrfn(4, 12, v.view(), 3, 3, v.view());
  EXPECT_EQ(v(2), 2);
  iscrfn(9, 12, v.view(), 3, 3, v.view());
  EXPECT_EQ(v(1), 1);
}

TEST(Oprs, InsoprKeepsTypesTogetherAndRefusesATenthFactor) {
  mdlint();
  farr<double, 1, 2> c{{0.1, 0.2}};
  farr<i32, 1, 2> l{{1, 2}};
  farr<bool, 1, 2> f{};
  bool fok = false;
  bool ok = true;
  // Inserted in the order MA, AR, difference, the factors must end up as difference, AR, MA. The
  // last argument is the length of the title.
  insopr(OPMA, c.view(), l.view(), f.view(), 1, 1, "MA one", fok, ok, 6);
  insopr(OPAR, c.view(), l.view(), f.view(), 2, 1, "AR two", fok, ok, 6);
  insopr(OPDIFF, c.view(), l.view(), f.view(), 1, 12, "D", fok, ok, 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(cmdl.nopr, 3);
  // The factors of type t run from typopr(t - 1) to typopr(t) - 1, so with one factor of each type
  // the pointers are 1, 2, 3, 4.
  EXPECT_EQ(cmdl.typopr(0), 1);
  EXPECT_EQ(cmdl.typopr(1), 2);
  EXPECT_EQ(cmdl.typopr(2), 3);
  EXPECT_EQ(cmdl.typopr(3), 4);
  // The span has to move along with its factor: the difference came in last with 12 and is now
  // factor 1.
  EXPECT_EQ(cmdl.oprspn(1), 12);
  EXPECT_EQ(cmdl.oprspn(2), 1);
  EXPECT_EQ(oprdesc(), "D{1:0.1} AR two{1:0.1 2:0.2} MA one{1:0.1}");
  while (cmdl.nopr < popr) insopr(OPAR, c.view(), l.view(), f.view(), 1, 1, "x", fok, ok, 1);
  {
    // The tenth factor stops the run with the list's own message, on the
    // screen and in the error file, and leaves the model as it was.
    std::FILE* scr = std::tmpfile();
    std::FILE* err = std::tmpfile();
    uattach(6, scr);
    uattach(43, err);
    // The unit numbers are global. They are put back after the expected exception, so that later
    // tests do not write to the temporary files.
    const i32 unscr = cstdio.unscr;
    const i32 unerr = units.unerr;
    cstdio.unscr = 6;
    units.unerr = 43;
    EXPECT_THROW(insopr(OPAR, c.view(), l.view(), f.view(), 1, 1, "x", fok, ok, 1), run_abort);
    cstdio.unscr = unscr;
    units.unerr = unerr;
    // The units are detached before slurp closes the files; otherwise they would keep pointers to
    // closed streams.
    uattach(6, nullptr);
    uattach(43, nullptr);
    auto slurp = [](std::FILE* fp) {
      // A stream that was written to must be flushed or repositioned before it is read.
      std::fflush(fp);
      std::rewind(fp);
      std::string t;
      for (int ch; (ch = std::fgetc(fp)) != EOF;) t.push_back(static_cast<char>(ch));
      std::fclose(fp);
      return t;
    };
    const std::string want = "\n ERROR: No room to add new element to vector.\n\n";
    EXPECT_EQ(slurp(scr), want);
    EXPECT_EQ(slurp(err), want);
    EXPECT_EQ(cmdl.nopr, popr);
    // Still one past the last factor, so the refused insertion did not shift the type pointers.
    EXPECT_EQ(cmdl.typopr(3), popr + 1);
  }
  fcnerr = false;
  // 133 coefficients in all: more are refused quietly.
  mdlint();
  farr<double, 1, 133> cc{};
  farr<i32, 1, 133> ll{};
  farr<bool, 1, 133> ff{};
  ok = true;
  // Only the number of coefficients matters here, so zero coefficients and zero lags will do. 133
  // just fit; the single one after them is refused through the flags, without an exception.
  insopr(OPDIFF, cc.view(), ll.view(), ff.view(), 133, 1, "d", fok, ok, 1);
  EXPECT_TRUE(fok);
  insopr(OPAR, cc.view(), ll.view(), ff.view(), 1, 1, "a", fok, ok, 1);
  EXPECT_FALSE(fok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(cmdl.nopr, 1);
}

TEST(Oprs, MdlintEmptiesTheOperatorPartOnly) {
  mdlint();
  farr<double, 1, 1> c{{0.3}};
  farr<i32, 1, 1> l{{1}};
  farr<bool, 1, 1> f{{true}};
  bool fok = true;
  bool ok = true;
  insopr(OPAR, c.view(), l.view(), f.view(), 1, 1, "Nonseasonal AR", fok, ok, 14);
  cmdl.arord = 1;
  cmdl.nmodel = 1;
  cmdl.lsdiff = true;
  // nreg and tol lie outside the operator part and serve as witnesses that the reset leaves them
  // alone.
  cmdl.nreg = 3;
  cmdl.tol = 0.5;
  cmdldt.armacv(900, 100) = 2.0;
  // The reset clears only the marked columns, so without this mark the 2.0 in column 100 would
  // survive it.
  acvtch.ncol = 100;  // as an estimation filling 100 columns marks them
  mdlint();
  EXPECT_EQ(cmdl.nopr, 0);
  EXPECT_EQ(cmdl.noprtl, 0);
  // Was 2 after the insertion; 1 again means that factor 1 holds no coefficients.
  EXPECT_EQ(cmdl.oprptr(1), 1);
  EXPECT_EQ(cmdl.oprtpt(1), 1);
  EXPECT_EQ(cmdl.typopr(3), 1);
  EXPECT_EQ(cmdl.nmodel, 0);
  EXPECT_EQ(cmdl.arord, 0);
  EXPECT_FALSE(cmdl.lsdiff);
  EXPECT_FALSE(cmdl.oprfix(1));
  EXPECT_EQ(cmdldt.oprcof(1), 0.0);
  EXPECT_EQ(cmdldt.armacv(900, 100), 0.0);
  EXPECT_EQ(cmdl.oprtxt.used(), 0);
  EXPECT_EQ(cmdl.nreg, 3);  // the regression part is not touched
  EXPECT_EQ(cmdl.tol, 0.5);
  // The reset does not touch these two, so they are put back by hand for the tests that follow.
  cmdl.nreg = 0;
  cmdl.tol = 1.0e-5;
}

}  // namespace
}  // namespace tvka
