// Every run starts clean.  With every record of the program filled with a
// poison pattern, an invocation made in-process leaves the same files as a
// fresh process; and an entry that follows another, successful one leaves
// the same files as a run of it alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "records/registry.h"
#include "run/tvka.h"
#include "tests/util/runtool.h"
#include "util/fio.h"

namespace tvka::runtest {
namespace {

const fs::path data = fs::path(TVKA_TESTDATA);

// The inputs of the golden runs (with the examples in ex/ex) and of these
// tests (in runs/).
void inputs(const fs::path& t) {
  fs::copy(data / "golden" / "in", t, fs::copy_options::recursive);
  fs::create_directories(t / "ex" / "ex");
  for (const auto& e : fs::directory_iterator(data / ".." / ".." / "examples"))
    if (e.is_regular_file()) fs::copy_file(e.path(), t / "ex" / "ex" / e.path().filename());
  fs::copy(data / "runs", t / "runs", fs::copy_options::recursive);
}

std::string masked(const std::string& text) {
  std::string out;
  for (const auto& l : split(text)) out += nodgtm(nostamp(l)) + "\n";
  return out;
}

// Every file under t, by its path inside t, with its stamps masked.
std::map<std::string, std::string> tree(const fs::path& t) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::recursive_directory_iterator(t))
    if (e.is_regular_file()) m[fs::relative(e.path(), t).generic_string()] = masked(slurp(e.path()));
  return m;
}

// Runs the program in-process in dir; returns the screen.  status: the
// exit status the invocation must end with.
std::string inproc(const fs::path& dir, const std::vector<std::string>& args, int status = 0) {
  char old[4096];
  if (getcwd(old, sizeof old) == nullptr) ADD_FAILURE() << "no working directory";
  if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
  std::FILE* scr = std::tmpfile();
  uattach(6, scr);
  std::vector<std::string> store = {"tvka"};
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  EXPECT_EQ(tvkmain(static_cast<int>(store.size()), argv.data()), status);
  uflush();
  std::fflush(scr);
  std::rewind(scr);
  std::string s;
  int c;
  while ((c = std::fgetc(scr)) != EOF) s.push_back(static_cast<char>(c));
  uattach(6, nullptr);
  std::fclose(scr);
  if (chdir(old) != 0) ADD_FAILURE() << "cannot go back";
  return masked(s);
}

// Every byte of every record set to v; every value is a valid one of its
// type (booleans true), so that what a run reads of it shows in its files.
void poison(unsigned char v) {
  for (i32 r = 0; r < nrecs; ++r) std::memset(rectab[r].addr, v, rectab[r].size);
}

struct runcase {
  std::string dir;
  std::vector<std::string> args;
};

class CleanRuns : public ::testing::Test {
 protected:
  void TearDown() override { rstall(); }
};

TEST_F(CleanRuns, PoisonedRecordsLeaveNoTrace) {
  const std::vector<runcase> cases = {
      {"ex/ex", {"-m", "both", "-s"}},
      {"ex/ex", {"airline", "-a", "-w"}},
      {"mx", {"-m", "mix"}},
      {"mx", {"-m", "comp", "-c"}},
      {"df", {"-m", "layouts"}},
      {"dm", {"dspec", "-d", "list"}},
      {"runs", {"rich", "-s"}},
      {"runs", {"comp1"}},
      {"fx", {"errors1", "-q"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir + " " + (c.args.empty() ? "" : c.args[0]) + " " +
                 (c.args.size() > 1 ? c.args[1] : ""));
    tmpdir fresh;
    inputs(fresh.dir);
    result r = run(fresh.dir / c.dir, c.args);
    for (unsigned char v : {static_cast<unsigned char>(0x01), static_cast<unsigned char>(0x7f)}) {
      // a tree of its own for each run: the listing of a run's files marks
      // the files that existed before it
      tmpdir poisoned;
      inputs(poisoned.dir);
      poison(v);
      EXPECT_EQ(inproc(poisoned.dir / c.dir, c.args, r.status), masked(join(r.out)));
      EXPECT_EQ(tree(poisoned.dir), tree(fresh.dir));
    }
  }
}

// The second entry of a metafile, after a successful one, leaves the files
// it leaves when it runs alone; so does an invocation made after another
// in the same process.
TEST_F(CleanRuns, SecondEntryAsIfAlone) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"rich", "comp1"}, {"comp1", "rich"}, {"rich", "plain"}, {"plain", "rich"}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first + " then " + second);
    tmpdir alone, meta, twice;
    for (const tmpdir* t : {&alone, &meta, &twice}) inputs(t->dir);
    run(alone.dir / "runs", {second});
    write(meta.dir / "runs" / "two.mta", first + "\n" + second + "\n");
    run(meta.dir / "runs", {"-m", "two"});
    rstall();
    inproc(twice.dir / "runs", {first});
    const std::string scr = inproc(twice.dir / "runs", {second});
    const std::map<std::string, std::string> a = tree(alone.dir), m = tree(meta.dir),
                                             w = tree(twice.dir);
    for (const char* ext : {".out", ".err"}) {
      const std::string f = "runs/" + second + ext;
      ASSERT_TRUE(a.count(f)) << f;
      EXPECT_EQ(m.at(f), a.at(f)) << f;
      EXPECT_EQ(w.at(f), a.at(f)) << f;
    }
    // the second invocation's own log is that of the run alone
    EXPECT_EQ(w.at("runs/" + second + ".log"), a.at("runs/" + second + ".log"));
    EXPECT_NE(scr.find(" Execution complete for " + second + ".spc"), std::string::npos);
  }
}

// An entry after one that ran a revision history or sliding spans leaves,
// file for file, what it leaves when it runs alone: its error file, its
// printout (stamps masked), its saved tables and its diagnostics file
// (stamps and timings masked).  The history once left its state in the
// records the runs carry, and the next entry's error file began with a
// stray blank line before each of its heading lines.  histx moves every
// part of the span and pass state: a model span shorter than the span,
// forecasts and backcasts, the irregular regression over a span of its
// own with its first pass, the sliding spans and then the history.
TEST_F(CleanRuns, EntryAfterAnAnalysisAsIfAlone) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"hist", "rich"},   {"hist", "plain"},  {"spans", "rich"},
      {"hist", "spans"},  {"histx", "plain"}, {"histx", "rich"}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first + " then " + second);
    tmpdir alone, meta;
    for (const tmpdir* t : {&alone, &meta}) inputs(t->dir);
    const std::map<std::string, std::string> before = tree(alone.dir);
    EXPECT_EQ(run(alone.dir / "runs", {second, "-s"}).status, 0);
    write(meta.dir / "runs" / "two.mta", first + "\n" + second + "\n");
    EXPECT_EQ(run(meta.dir / "runs", {"-m", "two", "-s"}).status, 0);
    const std::map<std::string, std::string> a = tree(alone.dir), m = tree(meta.dir);
    // every file the run alone made, but its log, which the metafile's
    // run writes under the metafile's name
    std::set<std::string> made;
    for (const auto& [f, text] : a)
      if (!before.count(f) && f != "runs/" + second + ".log") made.insert(f);
    EXPECT_TRUE(made.count("runs/" + second + ".err"));
    EXPECT_TRUE(made.count("runs/" + second + ".out"));
    EXPECT_TRUE(made.count("runs/" + second + ".udg"));
    if (second == "rich") {
      EXPECT_TRUE(made.count("runs/rich.d11"));
    }
    for (const auto& f : made) {
      ASSERT_TRUE(m.count(f)) << f << " not left by the entry of the metafile";
      EXPECT_EQ(m.at(f), a.at(f)) << f;
    }
    for (const auto& [f, text] : m) {
      if (f.rfind("runs/" + second + ".", 0) == 0 && f != "runs/" + second + ".spc") {
        EXPECT_TRUE(made.count(f)) << f << " left by the entry of the metafile only";
      }
    }
  }
}

}  // namespace
}  // namespace tvka::runtest
