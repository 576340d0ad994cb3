// The exit status of an invocation: 0 when every run ran, 1 when any run
// failed (an input error, a refused run, a fatal error; a metafile still
// runs every entry) or the metafile could not be read, 2 when the command
// line was refused.  The messages and the log stay as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const std::string good =
    "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 }\nlnt{ mode=mult }\n";

// Whether a line of out equals s.
bool has(const lines& out, const std::string& s) {
  for (const auto& l : out)
    if (l == s) return true;
  return false;
}

struct cse {
  const char* what;
  std::vector<std::string> args;
  int status;
};

TEST(Status, OfSingleRunsAndCommandLines) {
  tmpdir t;
  fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat", t / "air.dat");
  write(t / "good.spc", good);
  write(t / "bad.spc", "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 }\n"
                       "lnt{ mode=sideways }\n");
  // a fatal error while the run reads its saved model file
  write(t / "fatal.spc", "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 }\n"
                         "estimate{ file=\"nosuch.mdl\" }\nlnt{ }\n");
  const cse cases[] = {
      {"a good run", {"good"}, 0},
      {"a good run checked with -v", {"good", "-v"}, 0},
      {"a spec with an input error", {"bad"}, 1},
      {"the same checked with -v", {"bad", "-v"}, 1},
      {"a fatal error at run time", {"fatal"}, 1},
      {"a spec file that does not exist", {"nosuch"}, 1},
      {"a metafile that does not exist", {"-m", "nosuch"}, 1},
      {"no arguments", {}, 2},
      {"an undefined flag", {"good", "-x"}, 2},
      {"-m without its name", {"-m"}, 2},
      {"-c without a metafile", {"good", "-c"}, 2},
  };
  for (const cse& c : cases) {
    SCOPED_TRACE(c.what);
    result r = run(t.dir, c.args);
    EXPECT_EQ(r.status, c.status) << join(r.out);
  }
}

// The refused command line keeps its message; the failed run keeps its
// lines on the screen.
TEST(Status, KeepsTheMessages) {
  tmpdir t;
  fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat", t / "air.dat");
  write(t / "bad.spc", "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 }\n"
                       "lnt{ mode=sideways }\n");
  result r = run(t.dir, {});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(has(r.out, " ERROR: Must specify either an input specification file name")) << join(r.out);
  r = run(t.dir, {"bad"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.out, "  **Correct input and rerun bad.spc**")) << join(r.out);
}

// A metafile whose middle entry fails: the later entries still run, the log
// lists the failed one, and the status is 1.
TEST(Status, MetafileWithAFailingEntryInTheMiddle) {
  tmpdir t;
  fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat", t / "air.dat");
  write(t / "a.spc", good);
  write(t / "b.spc", "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 }\n"
                     "lnt{ mode=sideways }\n");
  write(t / "c.spc", good);
  write(t / "list.mta", "a\nb\nc\n");
  result r = run(t.dir, {"-m", "list"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.out, " Execution complete for a.spc")) << join(r.out);
  EXPECT_TRUE(has(r.out, " Execution complete for c.spc")) << join(r.out);
  EXPECT_FALSE(has(r.out, " Execution complete for b.spc"));
  EXPECT_TRUE(fs::exists(t / "c.out"));
  const lines log = split(slurp(t / "list.log"));
  EXPECT_TRUE(has(log, "     b.spc  (Error messages stored in b.err)")) << join(log);
  // every entry good: status 0
  write(t / "ok.mta", "a\nc\n");
  EXPECT_EQ(run(t.dir, {"-m", "ok"}).status, 0);
}

}  // namespace
}  // namespace tvka::runtest
