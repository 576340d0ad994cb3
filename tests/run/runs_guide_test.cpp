// The spec of the user guide (docs/guide.md) runs as the guide says: its
// files, its saved table's two heading lines and the keys it shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path srcdir = fs::path(TVKA_TESTDATA) / ".." / "..";

TEST(Guide, ItsSpecRunsAndSavesWhatItShows) {
  const std::string g = slurp(srcdir / "docs" / "guide.md");
  const std::size_t at = g.find("passengers.spc");
  ASSERT_NE(at, std::string::npos);
  const std::size_t b = g.find("```\n", at);
  ASSERT_NE(b, std::string::npos);
  const std::size_t e = g.find("```", b + 4);
  ASSERT_NE(e, std::string::npos);
  tmpdir t;
  fs::copy_file(srcdir / "examples" / "AirPassengers.dat", t / "AirPassengers.dat");
  write(t / "passengers.spc", g.substr(b + 4, e - b - 4));
  result r = run(t.dir, {"passengers", "-s"});
  ASSERT_EQ(r.status, 0) << join(r.out);
  for (const char* f : {"out", "err", "log", "d10", "d11", "d12", "d13", "udg"})
    EXPECT_TRUE(fs::exists(t / (std::string("passengers.") + f))) << f;
  const lines d11 = split(slurp(t / "passengers.d11"));
  ASSERT_GE(d11.size(), 3u);
  EXPECT_EQ(d11[0], "date\tpassengers.d11");
  EXPECT_EQ(d11[1].substr(0, 7), "------\t");
  EXPECT_EQ(d11[2].substr(0, 7), "194901\t");
  // the guide's example lines of the diagnostics file are lines of it
  const std::string udg = slurp(t / "passengers.udg");
  for (const char* l : {"freq:    12\n", "aicc:     973.8009\n", "f3.q:  0.21\n"}) {
    EXPECT_NE(g.find(l), std::string::npos) << "the guide lost " << l;
    EXPECT_NE(udg.find(l), std::string::npos) << "the run no longer writes " << l;
  }
}

}  // namespace
}  // namespace tvka::runtest
