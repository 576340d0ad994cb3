// A whole run of the program on a spec whose print, save and savelog
// arguments hold errors: each is reported at its token, with its help line,
// in the error file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/util/runtool.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(PrintArgsRun, BadNamesAreListedWithLineAndCaret) {
  tvka::runtest::tmpdir t;  // removed at the end, whatever fails
  const std::string dir = t.dir.string();
  {
    std::ofstream spc(dir + "/t.spc");
    spc << "series{ file=\"" TVKA_SAMPLEDATA "/AirPassengers.dat\" start=1949.jan period=12\n"
        << "  print=(none +a1 nosuch) }\n"
        << "lnt{ print=(brief -d8) savelog=(m7 q) save=b4 }\n";
  }
  // the input errors refuse the run
  ASSERT_EQ(tvka::runtest::run(t.dir, {"t", "-v"}).status, 1);
  const std::string err = slurp(dir + "/t.err");
  EXPECT_NE(err.find("\n"
                     " Line    2:    print=(none +a1 nosuch) }\n"
                     "                               ^\n"
                     " ERROR:  Print or level argument is not defined.\n"
                     "         Check the available table names and levels for this spec.\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("\n"
                     " Line    3:  lnt{ print=(brief -d8) savelog=(m7 q) save=b4 }\n"
                     "                                                        ^\n"
                     " ERROR:  Save argument is not defined.\n"
                     "         Check the available table names for this spec.\n"),
            std::string::npos)
      << err;
  // the good values of line 3 raise nothing
  EXPECT_EQ(err.find("Savelog argument is not defined."), std::string::npos) << err;
  EXPECT_EQ(err.find("Prefix must be"), std::string::npos) << err;
}

}  // namespace
