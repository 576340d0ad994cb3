// Outlier names: type, date positions and the messages of bad names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "io/otlnam.h"
#include "tests/util/capture.h"

namespace tvka {
namespace {

class OtlNam : public testing::Captured {
 protected:
  struct res {
    i32 type, k1, k2;
    bool ok;
  };
  // Reads a name against a series starting at period p of year y. The results start at -1, a value
  // no case expects, so an output left unset shows up.
  res read(const char* name, i32 sp, i32 y = 1990, i32 p = 1) {
    idate st;
    st(1) = y;
    st(2) = p;
    res r{-1, -1, -1, false};
    rdotlr(name, st, sp, r.type, r.k1, r.k2, r.ok, static_cast<i32>(std::strlen(name)));
    return r;
  }
};

TEST_F(OtlNam, TypesAndPositions) {
  struct Case {
    const char* name;
    // Positions count from the start date, which is 1: with a January 1990 start, 1991.mar is 12 +
    // 3 = 15 and 1989.12 is 0, which is still accepted here. k2 stays 0 except for ramps.
    i32 sp, type, k1, k2;
  } cases[] = {
      {"ao1990.jan", 12, OTAO, 1, 0},
      {"AO1990.Jan", 12, OTAO, 1, 0},
      {"ls1991.mar", 12, OTLS, 15, 0},
      {"tc1990.3", 4, OTTC, 3, 0},
      {"rp1990.jan-1991.apr", 12, OTRP, 1, 16},
      {"rp1990.3-1990.1", 4, OTRP, 3, 1},  // reversed: the callers refuse it
      {"MV1989.12", 12, OTMV, 0, 0},
  };
  for (const Case& c : cases) {
    res r = read(c.name, c.sp);
    EXPECT_TRUE(r.ok) << c.name;
    EXPECT_EQ(r.type, c.type) << c.name;
    EXPECT_EQ(r.k1, c.k1) << c.name;
    EXPECT_EQ(r.k2, c.k2) << c.name;
  }
  EXPECT_EQ(screen(), "");
}

// A month name needs period 12, so "jan" fails for quarterly data, as does period 5 of 4. A ramp
// without a second date and one with an unreadable second date get different messages.
TEST_F(OtlNam, BadNamesAreInputErrors) {
  struct Case {
    const char* name;
    i32 sp;
    const char* msg;
  } cases[] = {
      {"xx1990.1", 4, "Outlier type, \"xx1990.1\" is not an AO, LS, TC, or Rp."},
      {"ao1990.jan", 4, "Outlier \"ao1990.jan\" does not occur on a valid date."},
      {"ao1990.5", 4, "Outlier \"ao1990.5\" does not occur on a valid date."},
      {"rp1990.3", 4, "\"rp1990.3\" is an invalid ramp outlier."},
      {"rp1990.3-x", 4, "Ramp outlier \"rp1990.3-x\" does not have a valid end date."},
  };
  for (const Case& c : cases) {
    res r = read(c.name, c.sp);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(screen().find(c.msg), std::string::npos) << c.name << "\n" << screen();
  }
  EXPECT_EQ(read("xx1990.1", 4).type, OTNONE);
}

}  // namespace
}  // namespace tvka
