// The command lines of the README's "Running" section, run as written on
// the example files: none may be refused, and each must run its specs to
// their end without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const fs::path srcdir = fs::path(TVKA_TESTDATA) / ".." / "..";

// The command lines of the README's Running section: indented lines that
// start with "tvka", each cut at the two blanks before its description.
std::vector<std::vector<std::string>> readmecmds() {
  std::vector<std::vector<std::string>> cmds;
  bool inrun = false;
  for (const std::string& l : split(slurp(srcdir / "README.md"))) {
    if (l.rfind("## ", 0) == 0) inrun = l == "## Running";
    if (!inrun || l.rfind("    tvka ", 0) != 0) continue;
    std::string c = l.substr(4);
    c = c.substr(0, c.find("  "));
    std::vector<std::string> words;
    std::size_t k = 0;
    while (k < c.size()) {
      std::size_t e = c.find(' ', k);
      if (e == std::string::npos) e = c.size();
      if (e > k) words.push_back(c.substr(k, e - k));
      k = e + 1;
    }
    cmds.push_back(words);
  }
  return cmds;
}

// The example file that stands for a placeholder of the README's lines.
std::string example(const std::string& word, bool datameta) {
  if (word == "spec") return datameta ? "monthly" : "airline";
  if (word == "output") return "out";
  if (word == "runs") return "both";
  if (word == "data") return "airline";
  return word;
}

TEST(Readme, EveryCommandLineRunsOnTheExamples) {
  const auto cmds = readmecmds();
  ASSERT_GE(cmds.size(), 5u) << "the README's Running section lost its command lines";
  for (const auto& words : cmds) {
    ASSERT_EQ(words[0], "tvka");
    const bool datameta = std::find(words.begin(), words.end(), "-d") != words.end();
    // An optional name in brackets is run both ways.
    std::vector<std::vector<std::string>> forms(1);
    for (std::size_t k = 1; k < words.size(); ++k) {
      const std::string& w = words[k];
      if (w.size() > 2 && w.front() == '[' && w.back() == ']') {
        auto with = forms;
        for (auto& f : with) f.push_back(example(w.substr(1, w.size() - 2), datameta));
        forms.insert(forms.end(), with.begin(), with.end());
      } else {
        for (auto& f : forms) f.push_back(example(w, datameta));
      }
    }
    for (const auto& args : forms) {
      std::string shown = "tvka";
      for (const auto& a : args) shown += " " + a;
      SCOPED_TRACE(shown);
      tmpdir t;
      // the example files only: a user may have made folders there (a
      // graphics directory for -g) or left the files of earlier runs
      for (const auto& e : fs::directory_iterator(srcdir / "examples"))
        if (e.is_regular_file()) fs::copy_file(e.path(), t.dir / e.path().filename());
      result r = run(t.dir, args);
      EXPECT_EQ(r.status, 0);
      const lines s = afterbanner(r.out);
      int done = 0;
      for (const auto& l : s) {
        EXPECT_EQ(l.find("ERROR"), std::string::npos) << l;
        if (l.rfind(" Execution complete for ", 0) == 0 ||
            l.rfind("  Input checking complete for ", 0) == 0)
          ++done;
      }
      // every spec of the line ran to its end: two for the metafile
      EXPECT_EQ(done, args[0] == "-m" ? 2 : 1) << join(s);
    }
  }
}

}  // namespace
}  // namespace tvka::runtest
