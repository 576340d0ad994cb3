// Whole runs whose inputs are not regular files: every file the run reads
// (the spec file, the metafiles, a series, prior-factor or user-regressor
// file, a model file) that is a directory, a FIFO with no writer or a
// device is refused at once with the message its open gives for a
// directory, and the run fails cleanly.  Each run has a time bound of its
// own: a FIFO that blocked the open would hold the run for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/util/runtool.h"

namespace tvka {
namespace {

using namespace runtest;

bool holds(const lines& have, const lines& want) {
  for (std::size_t i = 0; i + want.size() <= have.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; k < want.size() && all; ++k) all = have[i + k] == want[k];
    if (all) return true;
  }
  return false;
}

// The kinds of file that are not regular, made under the name `name` in
// dir: a directory, a FIFO with no writer, a link to /dev/zero (a device
// that reads for ever).
enum class odd { dir, fifo, zero };

void make(const fs::path& p, odd k) {
  switch (k) {
    case odd::dir:
      fs::create_directory(p);
      break;
    case odd::fifo:
      ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
      break;
    case odd::zero:
      fs::create_symlink("/dev/zero", p);
      break;
  }
}

const char* kname(odd k) { return k == odd::dir ? "directory" : k == odd::fifo ? "fifo" : "zero"; }

const std::string air = fs::path(TVKA_SAMPLEDATA) / "AirPassengers.dat";

struct incase {
  const char* what;
  const char* spec;  // the spec file s.spc (the odd file is "x")
  std::vector<std::string> args;
  const char* oddname;  // the name the odd file takes
  const char* want;     // the message line
};

TEST(FilesRuns, InputsThatAreNotRegularFilesAreRefusedAtOnce) {
  const incase cases[] = {
      {"series data", "series{ start=1949.jan file=\"x\" }", {"s"}, "x",
       " ERROR: Unable to open data, x."},
      {"prior factors",
       "series{ start=1949.jan file=\"air.dat\" }\ntransform{ function=log file=\"x\" }",
       {"s"}, "x", " ERROR: Unable to open data, x."},
      {"user regressors",
       "series{ start=1949.jan file=\"air.dat\" }\nregression{ user=u file=\"x\" }", {"s"}, "x",
       " ERROR: Unable to open data, x."},
      {"irregular-regression user regressors",
       "series{ start=1949.jan file=\"air.dat\" }\nlntregression{ user=u file=\"x\" }", {"s"}, "x",
       " ERROR: Unable to open data, x."},
      {"saved model file", "series{ start=1949.jan file=\"air.dat\" }\nestimate{ file=\"x\" }",
       {"s"}, "x", " ERROR: Unable to open saved model file, x."},
      {"pickmdl model file", "series{ start=1949.jan file=\"air.dat\" }\npickmdl{ file=\"x\" }",
       {"s"}, "x", " ERROR: Unable to open model file for automatic model selection, x."},
      {"spec file", "", {"x"}, "x.spc", " ERROR: Unable to open input spec file, x.spc."},
      {"input metafile", "", {"-m", "x"}, "x.mta", " ERROR: Unable to open input metafile, x.mta."},
      {"data metafile", "series{ start=1949.jan }", {"-i", "s", "-d", "x"}, "x.dta",
       " ERROR: Unable to open data metafile, x.dta."},
  };
  for (const auto& c : cases) {
    for (odd k : {odd::dir, odd::fifo, odd::zero}) {
      SCOPED_TRACE(std::string(c.what) + " as a " + kname(k));
      tmpdir t;
      fs::copy_file(air, t / "air.dat");
      if (*c.spec) write(t / "s.spc", std::string(c.spec) + "\n");
      make(t / c.oddname, k);
      const auto t0 = std::chrono::steady_clock::now();
      result r = run(t.dir, c.args, 10);
      const double secs =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      EXPECT_EQ(r.status, 1);  // 124: the time bound stopped a run that waited
      EXPECT_LT(secs, 5.0);
      EXPECT_TRUE(holds(r.out, {"", c.want, ""})) << join(r.out);
    }
  }
}

// A series file of NULs, 2 GB long but sparse, with no line end: every
// layout stops at its start with its own message rather than reading it to
// its end, and a second metafile entry still runs.
TEST(FilesRuns, AFileOfNulsStopsAtItsStart) {
  struct {
    const char* fmt;
    lines want;
  } cases[] = {
      {"free",
       {" ERROR: Problem reading, big.dat.",
        "        Check that file has only correctly formatted real numbers."}},
      {"freecomma",
       {" ERROR: Problem reading big.dat.", "        Line 1 of the file is longer than 133 characters."}},
      {"datevalue", {" ERROR:  Problem reading big.dat.", "         Check your input file and format."}},
      {"datevaluecomma",
       {" ERROR: Problem reading big.dat.",
        "        Line 1 of the file is longer than 1000 characters."}},
      {"tvksave", {" ERROR: Problem reading , big.dat.", "        Check your input file and format."}},
      {"tramo", {" ERROR: Problem reading big.dat.", "        Check your input file and format."}},
      {"(12f6.0)",
       {" ERROR: Problem reading big.dat using format=(12f6.0);",
        "        the program expects a Fortran format."}},
      {"1r", {" ERROR: Problem reading big.dat.", "        Check input file and format."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fmt);
    tmpdir t;
    fs::copy_file(air, t / "air.dat");
    {
      std::ofstream f(t / "big.dat");
    }
    fs::resize_file(t / "big.dat", 2ull << 30);
    write(t / "s.spc", std::string("series{ start=1949.jan file=\"big.dat\" name=\"abc\" format=\"") +
                           c.fmt + "\" }\n");
    write(t / "g.spc", "series{ start=1949.jan file=\"air.dat\" }\n");
    write(t / "m.mta", "s\ng\n");
    const auto t0 = std::chrono::steady_clock::now();
    result r = run(t.dir, {"-m", "m"}, 30);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.status, 1);
    EXPECT_LT(secs, 5.0);
    EXPECT_TRUE(holds(split(slurp(t / "s.err")), c.want)) << slurp(t / "s.err");
    EXPECT_TRUE(holds(r.out, {" Execution complete for g.spc"})) << join(r.out);
  }
}

// Whether text holds a control character other than the line end (and the
// page eject, when ff).
bool rawctl(const std::string& text, bool ff = false) {
  for (unsigned char c : text)
    if ((c < 0x20 || c == 0x7f) && c != '\n' && !(ff && c == '\f')) return true;
  return false;
}

// Control characters in file names are shown escaped in every message
// (screen, error file, log, the listings of the printout), while the files
// are opened under their real names.
TEST(FilesRuns, ControlCharactersInFileNamesAreShownEscaped) {
  tmpdir t;
  fs::copy_file(air, t / "air.dat");
  const std::string rn = "a\x1b[31mb\tc";
  const std::string shown = "a\\x1b[31mb\\tc";
  write(t / (rn + ".spc"), "series{ start=1949.jan file=\"air.dat\" }\nlnt{ save=(d11) }\n");
  // a data file whose name holds a tab, which is not there
  write(t / "m\x01.spc", "series{ start=1949.jan file=\"x\ty\" }\n");
  write(t / "all.mta", rn + "\nm\x01 o\x7fq\n");
  result r = run(t.dir, {"-m", "all"});
  const std::string scr = join(r.out);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(rawctl(scr)) << scr;
  for (const char* l : {"  Reading input spec file from a\\x1b[31mb\\tc.spc",
                        " Execution complete for a\\x1b[31mb\\tc.spc",
                        "  Storing any program output into o\\x7fq.out",
                        " ERROR: Unable to open data, x\\ty."})
    EXPECT_NE(scr.find(l), std::string::npos) << l << "\n" << scr;
  // the files of the runs, under their real names
  EXPECT_TRUE(fs::exists(t / (rn + ".d11")));
  EXPECT_TRUE(fs::exists(t / "o\x7fq.err"));
  const std::string err = slurp(t / "o\x7fq.err");
  EXPECT_FALSE(rawctl(err)) << err;
  EXPECT_TRUE(holds(split(err), {"     m\\x01.spc:"})) << err;
  EXPECT_TRUE(holds(split(err), {"", " ERROR: Unable to open data, x\\ty.", ""})) << err;
  const std::string log = slurp(t / "all.log");
  EXPECT_FALSE(rawctl(log, true)) << log;
  EXPECT_NE(log.find("     m\\x01.spc  (Error messages stored in o\\x7fq.err)"), std::string::npos)
      << log;
  // the series is named after the run, escaped, where the spec gives no name
  EXPECT_NE(log.find(" Tavisk run of " + shown + " "), std::string::npos) << log;
  const std::string out = slurp(t / (rn + ".out"));
  EXPECT_FALSE(rawctl(out, true));
  EXPECT_NE(out.find("  " + shown + ".out  program output file"), std::string::npos);
  EXPECT_EQ(split(slurp(t / (rn + ".d11")))[0], "date\t" + shown + ".d11");
}

}  // namespace
}  // namespace tvka
