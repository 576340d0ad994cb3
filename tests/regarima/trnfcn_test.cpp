// Transformations and their inverses, and the messages of values that
// cannot be transformed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "records/registry.h"
#include "regarima/trnfcn.h"
#include "tests/regarima/runfix.h"
#include "tests/util/spnset.h"

namespace tvka {
namespace {

using mdltest::RunFiles;

TEST(Trnfcn, ValuesAndInverses) {
  // Each row holds a value y and its transform t. The rows of types 5 and 6 fit lam squared plus
  // (y to the power lam, less 1) over lam: for lam 0.5 and y 4 that is 0.25 + (2 - 1) / 0.5 =
  // 2.25.
  struct tcase {
    i32 fcntyp;
    double lam, y, t;
  } cases[] = {
      {5, 0.5, 4.0, 2.25},  {6, -1.0, 2.0, 1.5},  {1, 0.0, std::exp(2.0), 2.0},
      {4, 1.0, -3.0, -3.0}, {3, dnotst, 0.5, 0.0}, {3, dnotst, 0.8, std::log(4.0)},
  };
  for (const tcase& c : cases) {
    farr<double, 1, 1> v{{c.y}};
    // The same view is input and output, so the transform has to work in place; the inverse then
    // starts from the transformed value and must lead back to y.
    trnfcn(v.view(), 1, c.fcntyp, c.lam, v.view());
    EXPECT_NEAR(v(1), c.t, 1e-14) << c.fcntyp << " " << c.lam;
    invfcn(v.view(), 1, c.fcntyp, c.lam, v.view());
    EXPECT_NEAR(v(1), c.y, 1e-13) << c.fcntyp << " " << c.lam;
  }
}

TEST(Eltfcn, Operations) {
  farr<double, 1, 2> a{{6.0, 8.0}}, b{{2.0, 4.0}}, c{{0.0, 0.0}};
  eltfcn(1, a.view(), b.view(), 2, c.view());
  EXPECT_EQ(c(2), 12.0);
  eltfcn(2, a.view(), b.view(), 2, c.view());
  EXPECT_EQ(c(1), 4.0);
  eltfcn(3, a.view(), b.view(), 2, c.view());
  EXPECT_EQ(c(2), 32.0);
  // The result goes over the first operand: a becomes (3, 2), and the calls below start from that.
  eltfcn(4, a.view(), b.view(), 2, a.view());
  EXPECT_EQ(a(1), 3.0);
  // Operation 5 leaves c as operation 3 set it, (12, 32). So does the length 0 below, where an
  // addition would have put 3 + 2 = 5 into c(1).
  eltfcn(5, a.view(), b.view(), 2, c.view());
  EXPECT_EQ(c(2), 32.0);
  eltfcn(1, a.view(), b.view(), 0, c.view());
  EXPECT_EQ(c(1), 12.0);
}

class TrnMsg : public RunFiles {};

TEST_F(TrnMsg, LogOfZeroAndOfANegativeNumber) {
  farr<double, 1, 3> v{{0.0, 2.0, -3.0}};
  // The abort comes after all three values have been visited, which is why both bad ones are
  // reported and the good one between them is still transformed.
  EXPECT_THROW(trnfcn(v.view(), 3, 1, 0.0, v.view()), run_abort);
  EXPECT_EQ(screen(),
            " ERROR: Do not take log of zero, y(    1)=  0.00000000D+00.\n"
            " ERROR: Do not take log of a negative number, y(    3)= -3.00000000D+00.\n");
  EXPECT_EQ(err(),
            " ERROR: Do not take log of a zero, y(    1)=  0.00000000D+00.\n"
            " ERROR: Do not take log of a negative number, y(    3)= -3.00000000D+00.\n");
  EXPECT_NEAR(v(2), std::log(2.0), 1e-15);  // the others are transformed
  EXPECT_EQ(v(3), -3.0);
}

TEST_F(TrnMsg, ElevenErrorsStopAtOnce) {
  farr<double, 1, 12> v{};
  v.fill(-1.0);
  // A valid value behind eleven bad ones: had the loop reached it, the square-root transform would
  // have changed it to about 2.72.
  v(12) = 5.0;
  EXPECT_THROW(trnfcn(v.view(), 12, 5, 0.5, v.view()), run_abort);
  const std::string s = screen();
  size_t n = 0;
  // Stepping p past the start of each match keeps find from returning the same one again.
  for (size_t p = 0; (p = s.find("BoxCox transform", p)) != std::string::npos; ++p) ++n;
  EXPECT_EQ(n, 11u);
  EXPECT_NE(s.find(" ERROR: Maximum number of errors printed.  More errors may exist, but\n"
                   "        will not be specified.  The above values cannot be processed.\n"),
            std::string::npos);
  EXPECT_EQ(v(12), 5.0);  // never examined
}

TEST_F(TrnMsg, LogitOutsideTheUnitInterval) {
  farr<double, 1, 2> v{{1.0, 0.0}};
  EXPECT_THROW(trnfcn(v.view(), 2, 3, dnotst, v.view()), run_abort);
  const std::string one =
      "\n ERROR: Cannot take the logit of a proportion not in the range (0,1), y(    1)=  "
      "1.00000000D+00.\n\n";
  EXPECT_EQ(err().substr(0, one.size()), one);
}

TEST_F(TrnMsg, FailedInverseEndsTheRun) {
  // Inverting -10 with lam 0.5 needs the square of 0.5 * (-10 - 0.25) + 1 = -4.125, a negative
  // base, and is refused. The second value is still inverted, to 4, before the run ends.
  farr<double, 1, 2> v{{-10.0, 2.25}};
  EXPECT_THROW(invfcn(v.view(), 2, 5, 0.5, v.view()), run_abort);
  const std::string msg = " ERROR: Cox-Box routine-y(    1)=    -10.00000000and 1/lam= 2.00.\n";
  EXPECT_EQ(screen(), msg);
  EXPECT_EQ(err(), msg);
  EXPECT_EQ(v(1), -10.0);
  EXPECT_EQ(v(2), 4.0);
}

// Inside a sliding span the error file's section heading of the span comes
// before the first message of a value that cannot be transformed, on every
// path of the two transformations.
class TrnSpan : public RunFiles {
 protected:
  void SetUp() override {
    RunFiles::SetUp();
    spnset(hiddn.issap, 2);
    hiddn.lsthdr = notset;
  }
  void TearDown() override {
    // The span state must not outlive the test, or messages of later tests would get a section
    // heading too.
    rstrec(&hiddn);
    RunFiles::TearDown();
  }
};

TEST_F(TrnSpan, MessagesFollowTheSectionHeading) {
  struct tcase {
    bool inverse;
    i32 fcntyp;
    double lam, y;
    const char* msg;  // the first message line of the error file
  } cases[] = {
      {false, 1, 0.0, 0.0, " ERROR: Do not take log of a zero"},
      {false, 1, 0.0, -3.0, " ERROR: Do not take log of a negative number"},
      {false, 3, dnotst, 1.0, " ERROR: Cannot take the logit of a proportion"},
      {true, 5, 0.5, -10.0, " ERROR: Cox-Box routine-y"},
  };
  for (const tcase& c : cases) {
    // With the last heading forgotten, each case has to write its own; otherwise the first case's
    // heading would still count for the same span.
    hiddn.lsthdr = notset;
    // The error file grows from case to case, so its text so far is kept and cut off the front
    // below.
    std::string e0 = err();
    farr<double, 1, 1> v{{c.y}};
    if (c.inverse)
      EXPECT_THROW(invfcn(v.view(), 1, c.fcntyp, c.lam, v.view()), run_abort) << c.msg;
    else
      EXPECT_THROW(trnfcn(v.view(), 1, c.fcntyp, c.lam, v.view()), run_abort) << c.msg;
    fcnerr = false;
    const std::string e = err().substr(e0.size());
    const size_t h = e.find("  Error/Warning Messages for sliding span # ");
    const size_t m = e.find(c.msg);
    // Both positions are asserted before they are compared: npos is the largest size_t, so a
    // message that is absent would pass the test of order.
    ASSERT_NE(h, std::string::npos) << c.msg << "\n" << e;
    ASSERT_NE(m, std::string::npos) << c.msg << "\n" << e;
    EXPECT_LT(h, m) << c.msg;
  }
}

}  // namespace
}  // namespace tvka
