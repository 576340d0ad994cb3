// The exit status of an invocation: 0 when every run ran, 1 when any run
// failed (an input error, a refused run, a fatal error; a metafile still
// runs every entry), a run did not carry out the sliding spans or history
// it asked for, a metafile held entries past its limit, or the metafile
// could not be read, 2 when the command line was refused.  The messages and
// the log stay as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const std::string good =
    "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 }\nlnt{ mode=mult }\n";

using testing::hasline;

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
  EXPECT_TRUE(hasline(r.out, " ERROR: Must specify either an input specification file name")) << join(r.out);
  r = run(t.dir, {"bad"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(hasline(r.out, "  **Correct input and rerun bad.spc**")) << join(r.out);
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
  EXPECT_TRUE(hasline(r.out, " Execution complete for a.spc")) << join(r.out);
  EXPECT_TRUE(hasline(r.out, " Execution complete for c.spc")) << join(r.out);
  EXPECT_FALSE(hasline(r.out, " Execution complete for b.spc"));
  EXPECT_TRUE(fs::exists(t / "c.out"));
  const lines log = split(slurp(t / "list.log"));
  EXPECT_TRUE(hasline(log, "     b.spc  (Error messages stored in b.err)")) << join(log);
  // every entry good: status 0
  write(t / "ok.mta", "a\nc\n");
  EXPECT_EQ(run(t.dir, {"-m", "ok"}).status, 0);
}

// A run whose sliding spans or history is refused (its trend filter is
// longer than a span, or than the first history run, can hold) writes its
// other outputs and ends as a run that ran, not listed as failed in the
// log; but the analysis it asked for is missing, so the status is 1, alone
// and as an entry of a metafile among good ones.
TEST(Status, ARefusedAnalysisIsAFailedStatus) {
  tmpdir t;
  fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat", t / "air.dat");
  const std::string ser = "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 }\n";
  write(t / "good.spc", good);
  write(t / "spans.spc", ser + "lnt{ trendma=101 save=(d11) }\nslidingspans{ }\n");
  write(t / "hist.spc", ser + "lnt{ trendma=101 save=(d11) }\nhistory{ start=1954.jan }\n");
  write(t / "spok.spc", ser + "lnt{ save=(d11) }\nslidingspans{ }\n");
  const cse cases[] = {
      {"sliding spans refused", {"spans", "-s"}, 1},
      {"history refused", {"hist", "-s"}, 1},
      {"sliding spans carried out", {"spok", "-s"}, 0},
  };
  for (const cse& c : cases) {
    SCOPED_TRACE(c.what);
    result r = run(t.dir, c.args);
    EXPECT_EQ(r.status, c.status) << join(r.out);
    EXPECT_TRUE(hasline(r.out, " Execution complete for " + c.args[0] + ".spc")) << join(r.out);
    EXPECT_TRUE(fs::exists(t / (c.args[0] + ".d11")));
    const lines udg = split(slurp(t / (c.args[0] + ".udg")));
    const bool refused = hasline(udg, "sspans: failed") || hasline(udg, "history: failed");
    EXPECT_EQ(refused, c.status == 1);
  }
  const lines err = split(slurp(t / "spans.err"));
  EXPECT_TRUE(hasline(err, " ERROR: Not enough observations in the series to apply a Henderson filter"))
      << join(err);
  EXPECT_TRUE(hasline(err, "        Sliding spans analysis will not be performed.")) << join(err);
  // among good entries: every entry ran, none is listed as failed
  write(t / "list.mta", "good\nspans\ngood g2\n");
  result r = run(t.dir, {"-m", "list"});
  EXPECT_EQ(r.status, 1);
  for (const char* n : {"good", "spans"})
    EXPECT_TRUE(hasline(r.out, std::string(" Execution complete for ") + n + ".spc")) << join(r.out);
  const std::string log = slurp(t / "list.log");
  EXPECT_EQ(log.find("Error messages stored in"), std::string::npos) << log;
  write(t / "ok.mta", "good\nspok\n");
  EXPECT_EQ(run(t.dir, {"-m", "ok"}).status, 0);
}

// A metafile of more entries than the program runs: the first 1000 run,
// the warning says so, and the entries left out make the status 1; 1000
// entries are all run, with the status 0.
TEST(Status, EntriesPastTheLimitOfAMetafile) {
  tmpdir t;
  write(t / "q.spc", "series{ title=\"Q\" start=1990.1 period=4 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n");
  for (const int n : {1001, 1000}) {
    SCOPED_TRACE(n);
    std::string text;
    for (int k = 1; k <= n; ++k) text += "q o" + std::to_string(k) + "\n";
    write(t / "big.mta", text);
    result r = run(t.dir, {"-m", "big"});
    EXPECT_EQ(r.status, n > 1000 ? 1 : 0);
    EXPECT_EQ(hasline(r.out, "          Only the first  1000 series will be processed."), n > 1000);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), " Execution complete for q.spc"), 1000);
    EXPECT_TRUE(fs::exists(t / "o1000.out"));
    EXPECT_FALSE(fs::exists(t / "o1001.out"));
  }
}

}  // namespace
}  // namespace tvka::runtest
