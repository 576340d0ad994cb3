// The main program's helpers: the date stamp and the path of a name.
#include "run/tvka.h"
#include "tests/io/chanfix.h"
#include "util/convert.h"

namespace tvka {
namespace {

TEST(Stamp, DateTextToStamp) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Mon Jan  5 14:03:09 2024", " Jan  5, 2024  14.03.09 "},
      {"Sun Dec 21 09:05:00 2026", " Dec 21, 2026  09.05.00 "},
      {"Thu Feb 29 00:00:59 2024", " Feb 29, 2024  00.00.59 "},
  };
  for (const auto& [dt, want] : cases) {
    char stamp[24];
    cvdttm(dt.c_str(), stamp);
    EXPECT_EQ(std::string(stamp, 24), want) << dt;
  }
  EXPECT_EQ(lstpth("a/b:c/d", 7), 6);
  EXPECT_EQ(lstpth("a/b:c/d", 5), 4);
  EXPECT_EQ(lstpth("abc", 3), 0);
}

}  // namespace
}  // namespace tvka
