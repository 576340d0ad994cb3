// The catalogue of the diagnostics-file keys: its patterns, and that every
// key the whole runs below write (and every key of the golden runs' files)
// is in it, so that the user reference lists what a run writes.
#include "run/dgncat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

// A # stands for exactly one digit, so f3.m## takes f3.m07 but neither f3.m7 nor f3.m071. A *
// needs at least one character, which is why $Mon and spc.t1 fail. A pattern must cover the whole
// key: mdg does not match mdgx.
TEST(DgnCat, PatternsMatchDigitsAndNames) {
  struct cse {
    const char* pat;
    const char* key;
    bool match;
  } cases[] = {
      {"f3.m##", "f3.m07", true},   {"f3.m##", "f3.m7", false},   {"f3.m##", "f3.m071", false},
      {"lbq$##", "lbq$12", true},   {"*$*", "Trading Day$Mon", true}, {"*$*", "nreg", false},
      {"*$*", "$Mon", false},       {"spc*.t#", "spcori.t1", true}, {"spc*.t#", "spc.t1", false},
      {"metadata.*", "metadata.a", true}, {"metadata.*", "metadata.", false},
      {"mdg", "mdg", true},         {"mdg", "mdgx", false},
  };
  for (const cse& c : cases) EXPECT_EQ(dgnmat(c.pat, c.key), c.match) << c.pat << " " << c.key;
}

TEST(DgnCat, EntriesAreUniqueAndDocumented) {
  std::set<std::string> seen;
  for (const dgndoc& d : dgncat()) {
    // insert gives false for a key already seen. Only identical texts count as twice; two
    // different patterns that match the same key pass.
    EXPECT_TRUE(seen.insert(d.key).second) << "twice: " << d.key;
    EXPECT_NE(std::string(d.mean), "") << d.key;
  }
}

// The keys of every diagnostics file under dir.
std::set<std::string> keysunder(const fs::path& dir) {
  std::set<std::string> k;
  // The walk is recursive so that files in subdirectories, such as gd below, are read too.
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".udg") continue;
    for (const std::string& l : split(slurp(e.path()))) {
      // The key ends at the first colon, so a value may hold colons itself: "outlier.total:  0"
      // gives outlier.total. Lines without a colon are skipped.
      const std::size_t c = l.find(':');
      if (c != std::string::npos) k.insert(l.substr(0, c));
    }
  }
  return k;
}

// The brace stays open: each spec below closes it, some after adding arguments such as
// comptype=add.
const char* const air = "series{ title=\"Air\" file=\"air.dat\" start=1949.jan period=12 ";

TEST(DgnCat, EveryKeyTheRunsWriteIsCatalogued) {
  tmpdir t;
  // The specs name their data by these short names, so the copies must be in place before the
  // runs.
  fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat", t / "air.dat");
  fs::copy_file(fs::path(TVKA_SAMPLEDATA) / "UKgas.dat", t / "gas.dat");
  struct cse {
    const char* name;
    std::string spec;
  } cases[] = {
      {"auto", std::string(air) + "}\ntransform{ function=auto }\n"
               "regression{ variables=(td easter[8] ao1955.jan) aictest=(td easter) }\n"
               "automdl{ }\noutlier{ types=all }\ncheck{ }\nforecast{ maxlead=24 maxback=12 }\n"
               "estimate{ }\nlnt{ savelog=all }\n"
               "history{ estimates=(sadj trend aic fcst seasonal sadjchng trendchng) }\n"
               "slidingspans{ }\nforce{ type=regress }\nmetadata{ keys=(a b) values=(x y) }\n"},
      {"pick", std::string(air) + "}\ntransform{ function=log }\npickmdl{ }\noutlier{ }\n"
               "lnt{ calendarsigma=all }\nlntregression{ variables=(td easter[8]) prior=yes }\n"
               "force{ type=denton }\nslidingspans{ }\n"},
      {"xreg", std::string(air) + "}\nidentify{ diff=(0 1) sdiff=(0 1) }\nlnt{ mode=add }\n"
               "lntregression{ variables=td aictest=td }\n"},
      {"east", std::string(air) + "}\ntransform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
               "lnt{ lnteaster=yes }\nhistory{ estimates=(sadj) }\n"},
      {"quart", "series{ title=\"Gas\" file=\"gas.dat\" start=1960.1 period=4 }\n"
                "transform{ function=log }\nautomdl{ }\nlnt{ }\nslidingspans{ }\nhistory{ }\n"},
      {"c1", std::string(air) + "comptype=add }\ntransform{ function=log }\n"
             "arima{ model=(0 1 1)(0 1 1) }\nlnt{ }\n"},
      {"c2", std::string(air) + "comptype=add compwt=2 }\nlnt{ }\n"},
      {"cc", "composite{ title=\"Total\" savelog=all }\ntransform{ function=log }\n"
             "arima{ model=(0 1 1)(0 1 1) }\nlnt{ }\nslidingspans{ }\nhistory{ }\nforce{ }\n"},
  };
  for (const cse& c : cases) write(t / (std::string(c.name) + ".spc"), c.spec);
  // The metafile lists the components c1 and c2 before the composite cc; the three are run only
  // through it.
  write(t / "comp.mta", "c1\nc2\ncc\n");
  fs::create_directories(t / "gd");
  const std::vector<std::vector<std::string>> runs = {
      {"auto", "-s"}, {"pick", "-s"}, {"xreg", "-s"}, {"east", "-s"},
      {"quart", "-s"}, {"-m", "comp", "-s"}, {"auto", "g", "-g", "gd"}};
  // EXPECT lets the remaining runs go on after a failure. The label is the first argument, so the
  // metafile run shows as -m.
  for (const auto& args : runs) EXPECT_EQ(run(t.dir, args).status, 0) << args[0];

  std::set<std::string> keys = keysunder(t.dir);
  const std::set<std::string> golden = keysunder(fs::path(TVKA_TESTDATA) / "golden");
  keys.insert(golden.begin(), golden.end());
  // Without a lower bound the loop below would pass on an empty set. The count is of the merged
  // set, golden keys included.
  EXPECT_GT(keys.size(), 500u) << "the runs wrote fewer keys than they should";
  // Each missing key is reported, not just the first. The check goes one way: a catalogue entry
  // that no file uses does not fail.
  for (const std::string& k : keys) EXPECT_NE(dgnfnd(k), nullptr) << "not in run/dgncat.cpp: " << k;
}

}  // namespace
}  // namespace tvka::runtest
