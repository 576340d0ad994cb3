// Whole runs of the program: single specs, metafiles, their messages, logs
// and the files they leave.
#include <algorithm>

#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

// A complete series spec without an adjustment: the run reads it and stops
// before any adjustment.
const char* const spec =
    "series{ title=\"x\" start=1990.jan period=12\n"
    "  data=(112 118 132 129 121 135 148 148 136 119 104 118\n"
    "        115 126 141 135 125 149 170 170 158 133 114 140\n"
    "        145 150 178 163 172 178 199 199 184 162 146 166) }\n";

// The spec of data metafile runs: the data come from each entry's file.
const char* const dspec = "series{ title=\"x\" start=1990.jan period=12 }\n";
const char* const values =
    "112 118 132 129 121 135 148 148 136 119 104 118\n"
    "115 126 141 135 125 149 170 170 158 133 114 140\n"
    "145 150 178 163 172 178 199 199 184 162 146 166\n";

lines opened(const std::string& in, const std::string& out) {
  return {"", "  Reading input spec file from " + in + ".spc",
          "  Storing any program output into " + out + ".out",
          "  Storing any program error messages into " + out + ".err", ""};
}

lines operator+(lines a, const lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The summary line of a run without adjustment: type and name in their
// columns, the title field (set by the run header) left aside.
std::string qline(const std::string& name) {
  std::string n6 = (name + "      ").substr(0, 6);
  return "  M-NONE   " + n6 + " -------- -------- <title>";
}

// The log with the title field of each summary line shown as <title>.
lines logof(const fs::path& p) {
  lines l = unstamped(p);
  for (auto& x : l)
    if (x.size() == 86 && x.rfind("  M-", 0) == 0 && x.substr(17, 19) == " -------- -------- ")
      x = x.substr(0, 36) + "<title>";
  return l;
}

TEST(Runs, MissingSpecFailsCleanly) {
  tmpdir t;
  result r = run(t.dir, {"nosuch"});
  EXPECT_EQ(r.status, 1);  // a failed run
  lines want = {"",
                " ERROR: Unable to open input spec file, nosuch.spc.",
                "",
                "  error in genfor - unable to open input/output files for TVK",
                "  Program error(s) halt execution for nosuch.spc"};
  EXPECT_EQ(join(afterbanner(r.out)), join(want));
  // the output and error files were opened before the spec file failed;
  // nothing was written to them
  EXPECT_TRUE(fs::exists(t / "nosuch.out"));
  EXPECT_EQ(slurp(t / "nosuch.err"), "");
  EXPECT_EQ(slurp(t / "nosuch.out"), "");
  // a single-entry run writes no failure lists
  EXPECT_EQ(join(unstamped(t / "nosuch.log")), join(loghead()));
  int n = 0;
  for (const auto& e : fs::directory_iterator(t.dir)) n += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(n, 3);
}

TEST(Runs, SpecRunsAndWritesItsFiles) {
  tmpdir t;
  write(t / "x.spc", spec);
  result r = run(t.dir, {"x"});
  EXPECT_EQ(join(afterbanner(r.out)), join(opened("x", "x") + lines{"", " Execution complete for x.spc"}));
  EXPECT_EQ(slurp(t / "x.err").substr(0, 81),
            "     Error messages generated from processing the Tavisk spec file\n"
            "     x.spc:\n\n\n");
  EXPECT_EQ(split(slurp(t / "x.out")).at(0), "  Reading input spec file from x.spc");
  EXPECT_EQ(join(logof(t / "x.log")), join(loghead() + lines{"", qline("x")}));
  // the name and extension checks of the run's files
  r = run(t.dir, {"x.Spc"});
  EXPECT_EQ(join(afterbanner(r.out)),
            join({" ERROR: Enter input spec filename without \".Spc\" file extension.",
                  "  error in genfor - unable to open input/output files for TVK",
                  "  Program error(s) halt execution for x.Spc.spc"}));
  r = run(t.dir, {"x", "y.OUT"});
  EXPECT_EQ(join(afterbanner(r.out)),
            join({" ERROR: Enter output filename without \".OUT\" file extension.",
                  "  error in genfor - unable to open input/output files for TVK",
                  "  Program error(s) halt execution for x.spc"}));
  // x.spx is a name of its own: the file looked for is x.spx.spc
  r = run(t.dir, {"x.spx"});
  EXPECT_EQ(afterbanner(r.out).at(1), " ERROR: Unable to open input spec file, x.spx.spc.");
}

TEST(Runs, MetafileWithFailedMiddleEntry) {
  tmpdir t;
  write(t / "a.spc", spec);
  write(t / "c.spc", spec);
  write(t / "list.mta", "a\nb\n\nc\n");
  result r = run(t.dir, {"-m", "list"});
  EXPECT_EQ(r.status, 1);  // an entry failed; the others ran
  lines want = lines{" ", "  Reading input metafile from list.mta"} + opened("a", "a") +
               lines{"", " Execution complete for a.spc", "",
                     " ERROR: Unable to open input spec file, b.spc.", "",
                     "  error in genfor - unable to open input/output files for TVK",
                     "  Program error(s) halt execution for b.spc"} +
               opened("c", "c") +
               lines{"", " Execution complete for c.spc", "", "",
                     "   Check list.log to see which input files defined in list.mta",
                     "   were terminated due to errors."};
  EXPECT_EQ(join(afterbanner(r.out)), join(want));
  lines log = loghead() + lines{"", qline("a"), "", qline("c")} +
              lines{" Error messages for the input files defined in list.mta",
                    "",
                    "",
                    "",
                    "  Input or runtime errors were found in the following files:",
                    "     b.spc  (Error messages stored in b.err)",
                    "",
                    "",
                    "",
                    "  Tavisk is unable to open input/output files for the following sets of "
                    "filenames:",
                    "    1  Input filename:  b",
                    "       Output filename: b"};
  EXPECT_EQ(join(logof(t / "list.log")), join(log));
  EXPECT_TRUE(fs::exists(t / "c.out"));
  EXPECT_EQ(split(slurp(t / "c.out")).at(0), "  Reading input spec file from c.spc");

  // with accessible output every list is between its markers
  run(t.dir, {"-m", "list", "-a"});
  lines acc = logof(t / "list.log");
  lines tail = {":b.zero",
                " Error messages for the input files defined in list.mta",
                ":e.zero",
                ":b.error",
                "",
                "",
                "",
                "  Input or runtime errors were found in the following files:",
                "     b.spc  (Error messages stored in b.err)",
                ":e.error",
                ":b.error.files",
                "",
                "",
                "",
                "  Tavisk is unable to open input/output files for the following sets of "
                "filenames:",
                "    1  Input filename:  b",
                "       Output filename: b",
                ":e.error.files"};
  ASSERT_GE(acc.size(), tail.size());
  EXPECT_EQ(join(lines(acc.end() - static_cast<long>(tail.size()), acc.end())), join(tail));
  EXPECT_EQ(std::count(acc.begin(), acc.end(), ":b.qcontr"), 2);
  EXPECT_EQ(std::count(acc.begin(), acc.end(), ":e.qcontr"), 2);
}

// The same spec gives the same files alone and as a later entry of a
// metafile run after a failed entry.
TEST(Runs, EachEntryStartsClean) {
  tmpdir t;
  write(t / "x.spc", spec);
  run(t.dir, {"x"});
  std::string out1 = slurp(t / "x.out"), err1 = slurp(t / "x.err");
  fs::remove(t / "x.out");
  fs::remove(t / "x.err");
  write(t / "m.mta", "nosuch\nx\n");
  run(t.dir, {"-m", "m"});
  // the run header carries the run's date stamp
  EXPECT_EQ(nostamp(slurp(t / "x.out")), nostamp(out1));
  EXPECT_EQ(slurp(t / "x.err"), err1);
}

// Entry parsing: quoted names, output names and their defaults.
TEST(Runs, MetafileEntries) {
  tmpdir t;
  write(t / "x.spc", spec);
  write(t / "my spec.spc", spec);
  fs::create_directories(t / "dir.old");
  write(t / "in.mta",
        "\"my spec\"\n"
        "\"x\"y1\n"
        "x   \"o u t\"   ignored words\n"
        "x y2 ignored\n");
  result r = run(t.dir, {"-m", "in", "-v"});
  lines got;
  for (const auto& l : r.out)
    if (l.rfind("  Storing any program output into ", 0) == 0) got.push_back(l.substr(34));
  EXPECT_EQ(join(got), join({"my spec.out", "y1.out", "o u t.out", "y2.out"}));

  // data metafile: the default output name drops the extension after the
  // last path separator only
  write(t / "dat.dta",
        "dir.old/series.dat\n"
        "dir.old/series\n"
        "q.dat  dir.old/named\n");
  r = run(t.dir, {"-i", "x", "-d", "dat", "-v"});
  got.clear();
  for (const auto& l : r.out)
    if (l.rfind("  Storing any program output into ", 0) == 0) got.push_back(l.substr(34));
  EXPECT_EQ(join(got), join({"dir.old/series.out", "dir.old/series.out", "dir.old/named.out"}));
}

TEST(Runs, DataMetafileWithDefaultOutputNames) {
  tmpdir t;
  write(t / "x.spc", dspec);
  write(t / "d1.dat", values);
  write(t / "sub/d2.dat", values);
  write(t / "two.dta", "d1.dat\nsub/d2.dat\n");
  result r = run(t.dir, {"x", "-d", "two"});
  EXPECT_EQ(r.status, 0);
  lines want = lines{" ", "  Reading data metafile from two.dta"} + opened("x", "d1") +
               lines{"", " Execution complete for x.spc"} + opened("x", "sub/d2") +
               lines{"", " Execution complete for x.spc"};
  EXPECT_EQ(join(afterbanner(r.out)), join(want));
  EXPECT_TRUE(fs::exists(t / "d1.out"));
  EXPECT_TRUE(fs::exists(t / "sub/d2.err"));
  // the run name (and so the default series name) drops the path
  EXPECT_EQ(join(logof(t / "two.log")), join(loghead() + lines{"", qline("d1"), "", qline("d2")}));
  // the data files are untouched
  EXPECT_EQ(slurp(t / "d1.dat"), values);
}

struct metacase {
  std::string file;  // name of the metafile written
  std::string text;  // its contents
  std::vector<std::string> args;
  lines screen;  // after the banner
};

TEST(Runs, MetafileErrors) {
  const lines rdin = {" ", "  Reading input metafile from m.mta"};
  const lines rddt = {" ", "  Reading data metafile from d.dta"};
  const std::vector<metacase> cases = {
      {"m.mta", "\"a b\n", {"-m", "m"},
       rdin + lines{"", " ERROR: Closing quotation mark not found in this input metafile.",
                    "        Correct the metafile and rerun m.mta."}},
      {"m.mta", "a \"b\n", {"-m", "m"},
       rdin + lines{"", " ERROR: Closing quotation mark not found in this input metafile.",
                    "        Correct the metafile and rerun m.mta."}},
      {"m.mta", "a\n b\n", {"-m", "m"},
       rdin + lines{"",
                    " ERROR: The first entry in each line of an input metafile must be left ",
                    "        justified.  Correct the metafile and rerun m.mta."}},
      {"d.dta", "q.dat\n  r.dat\n", {"x", "-d", "d"},
       rddt + lines{"", " ERROR: The first entry in each line of a data metafile must be left ",
                    "        justified.  Correct the metafile and rerun d.dta."}},
      {"d.dta", "\"q.dat\n", {"x", "-d", "d"},
       rddt + lines{"", " ERROR: Closing quotation mark not found in this data metafile.",
                    "        Correct the metafile and rerun d.dta."}},
      {"m.mta", "a\n", {"-m", "m.MTA"},
       {"", " ERROR: Enter input metafile name without \".MTA\" file extension."}},
      {"d.dta", "a\n", {"x", "-d", "d.Dta"},
       {"", " ERROR: Enter data metafile name without \".Dta\" file extension."}},
      {"m.mta", "a\n", {"-m", "none"},
       {" ", "", " ERROR: Unable to open input metafile, none.mta.", ""}},
      {"m.mta", "a\n", {"x", "-d", "none"},
       {" ", "", " ERROR: Unable to open data metafile, none.dta.", ""}},
      {"m.mta", std::string(5000, 'a') + "\n", {"-m", "m"},
       rdin + lines{"", " ERROR: A line of this input metafile is longer than 4096 characters.",
                    "        Correct the metafile and rerun m.mta."}},
  };
  for (const auto& c : cases) {
    tmpdir t;
    write(t / c.file, c.text);
    result r = run(t.dir, c.args);
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(r.status, 1);  // no run could start
    EXPECT_EQ(join(afterbanner(r.out)), join(c.screen));
    // a metafile error stops the program before the log is opened
    EXPECT_FALSE(fs::exists(t / "m.log"));
    EXPECT_FALSE(fs::exists(t / "d.log"));
  }
}

// A metafile that cannot be read to its end stops the program with the
// read error (a link to a file whose reading fails: the process's own
// memory image, unreadable at offset 0).
TEST(Runs, MetafileReadError) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"m.mta", {"-m", "m"}}, {"d.dta", {"x", "-d", "d"}}};
  for (const auto& [file, args] : cases) {
    tmpdir t;
    write(t / "x.spc", spec);
    fs::create_symlink("/proc/self/mem", t / file);
    result r = run(t.dir, args);
    SCOPED_TRACE(file);
    bool data = file == "d.dta";
    lines want = {" ", std::string("  Reading ") + (data ? "data" : "input") + " metafile from " + file,
                  "",
                  std::string(" ERROR: Read error encountered in ") +
                      (data ? "a data" : "an input") + " metafile " + file + "."};
    EXPECT_EQ(join(afterbanner(r.out)), join(want));
    EXPECT_FALSE(fs::exists(t / (file.substr(0, 1) + ".log")));
  }
}

TEST(Runs, MetafileEntryLimit) {
  tmpdir t;
  write(t / "x.spc", spec);
  std::string text;
  for (int k = 1; k <= 1001; ++k) text += (k == 500 ? "\n\nx x\n" : "x x\n");
  write(t / "big.mta", text);
  result r = run(t.dir, {"-m", "big", "-v"});
  lines s = afterbanner(r.out);
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[2], " WARNING: Number of spec files in metafile exceeds program limit.");
  EXPECT_EQ(s[3], "          Only the first  1000 series will be processed.");
  EXPECT_EQ(std::count(s.begin(), s.end(), "  Input checking complete for x.spc"), 1000);
  // the entry left out makes the status 1
  EXPECT_EQ(r.status, 1);
}

// A name too long for its field refuses its own entry; the others run.
TEST(Runs, OverlongNamesRefuseTheirEntry) {
  tmpdir t;
  write(t / "x.spc", spec);
  const std::string longnm(300, 'n');
  write(t / "m.mta", "x a\n" + longnm + "\nx " + longnm + "\nx " + std::string(253, 'o') +
                         "\nx c\n");
  result r = run(t.dir, {"-m", "m"});
  lines s = afterbanner(r.out);
  // the over-long spec name is also its default output name: both are named
  EXPECT_EQ(std::count(s.begin(), s.end(),
                       " ERROR: Input spec file name is too long: a file name with its extension"),
            1);
  EXPECT_EQ(std::count(s.begin(), s.end(),
                       " ERROR: Output file name is too long: a file name with its extension"),
            3);
  EXPECT_EQ(std::count(s.begin(), s.end(), "        may hold at most 256 characters."), 4);
  EXPECT_EQ(std::count(s.begin(), s.end(),
                       "  error in genfor - unable to open input/output files for TVK"),
            3);
  EXPECT_EQ(std::count(s.begin(), s.end(), " Execution complete for x.spc"), 2);
  EXPECT_TRUE(fs::exists(t / "a.out"));
  EXPECT_TRUE(fs::exists(t / "c.out"));
  // no file of any cut name was made
  int n = 0;
  for (const auto& e : fs::directory_iterator(t.dir)) n += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(n, 2 + 2 + 2 + 1);  // x.spc m.mta, a.*, c.*, m.log

  // a data file name that does not fit its field
  write(t / "d.dta", std::string(300, 'q') + " out1\n");
  r = run(t.dir, {"x", "-d", "d"});
  s = afterbanner(r.out);
  EXPECT_EQ(std::count(s.begin(), s.end(),
                       " ERROR: Data file name is longer than 256 characters."),
            1);
  EXPECT_FALSE(fs::exists(t / "out1.out"));

  // the graphics prefix (directory and output base) must fit as well
  // 252 + "/" + "x" + ".gmt" = 258 characters
  fs::create_directories(t / std::string(252, 'g'));
  r = run(t.dir, {"x", "-g", std::string(252, 'g')});
  s = afterbanner(r.out);
  EXPECT_EQ(join(s),
            join({"", " ERROR: Graphics file name prefix is too long: a file name with its extension",
                  "        may hold at most 256 characters.",
                  "  Program error(s) halt execution for x.spc"}));
}

// A data metafile entry whose output would replace its own data file is
// refused; the data file is left as it was.
TEST(Runs, OutputNeverReplacesTheDataFile) {
  tmpdir t;
  write(t / "x.spc", dspec);
  write(t / "q.out", values);
  write(t / "r.err", "1\n");
  write(t / "d.dta", "q.out\nr.err\n./q.out q\nq.out q2\n");
  result r = run(t.dir, {"x", "-d", "d"});
  lines s = afterbanner(r.out);
  EXPECT_EQ(std::count(s.begin(), s.end(),
                       " ERROR: The output file q.out of this run would replace its data file."),
            2);
  EXPECT_EQ(std::count(s.begin(), s.end(),
                       " ERROR: The output file r.err of this run would replace its data file."),
            1);
  EXPECT_EQ(std::count(s.begin(), s.end(),
                       "        Give this entry of the data metafile an output name of its own."),
            3);
  EXPECT_EQ(slurp(t / "q.out"), values);
  EXPECT_EQ(slurp(t / "r.err"), "1\n");
  EXPECT_FALSE(fs::exists(t / "r.out"));
  // the entry with an output name of its own runs
  EXPECT_TRUE(fs::exists(t / "q2.out"));
  EXPECT_EQ(std::count(s.begin(), s.end(), " Execution complete for x.spc"), 1);
}

// A data metafile run without a spec name: every entry fails to open its
// files.  The entries are listed once, among those that could not open
// their files, the blank input name shown as NOT SPECIFIED; the list of
// failed files leaves them out (they have no spec file to point to), so
// the log holds no "Input or runtime errors" heading at all.
TEST(Runs, FailuresWithBlankNamesListedOnceAsUnopened) {
  tmpdir t;
  write(t / "d.dta", "q1.dat\nq2.dat\n");
  result r = run(t.dir, {"-d", "d"});
  lines s = afterbanner(r.out);
  EXPECT_EQ(std::count(s.begin(), s.end(),
                       "  No filename specified for input specification file."),
            2);
  lines log = unstamped(t / "d.log");
  lines tail = {" Error messages for the input files defined in d.dta",
                "",
                "",
                "",
                "  Tavisk is unable to open input/output files for the following sets of "
                "filenames:",
                "    1  Input filename:  NOT SPECIFIED",
                "       Output filename: q1",
                "    2  Input filename:  NOT SPECIFIED",
                "       Output filename: q2"};
  EXPECT_EQ(join(log), join(loghead() + tail));
}

// An unclosed print, save or savelog list once made its entry write the
// same error without end, so that no later entry ran: the list ends at the
// spec's "}" with one error, the entry is refused, and the next one runs.
TEST(Runs, UnclosedListFailsOnlyItsEntry) {
  const char* bad[] = {"lnt{ save=(d11 }", "lnt{ print=(+ }", "lnt{ print=(zz }",
                       "transform{ print=(brief -#d8)\n}"};
  for (const char* b : bad) {
    SCOPED_TRACE(b);
    tmpdir t;
    write(t / "t.spc", std::string(spec) + b + "\n");
    write(t / "c.spc", spec);
    write(t / "list.mta", "t\nc\n");
    result r = run(t.dir, {"-m", "list", "-v"});
    EXPECT_EQ(r.status, 1);  // the refused entry
    const lines s = afterbanner(r.out);
    EXPECT_EQ(std::count(s.begin(), s.end(), " ERROR:  Expected \")\" but found \"}\""), 1)
        << join(s);
    EXPECT_EQ(std::count(s.begin(), s.end(), "  **Correct input and rerun t.spc**"), 1) << join(s);
    EXPECT_EQ(std::count(s.begin(), s.end(), "  Input checking complete for c.spc"), 1) << join(s);
    EXPECT_LT(s.size(), 60u) << join(s);
  }
}

TEST(Runs, GraphicsMetafile) {
  tmpdir t;
  write(t / "x.spc", spec);
  fs::create_directories(t / "gd");
  fs::create_directories(t / "sub");
  result r = run(t.dir, {"x", "sub/run", "-g", "gd/"});
  EXPECT_TRUE(fs::exists(t / "gd/run.gmt"));
  EXPECT_TRUE(fs::exists(t / "sub/run.out"));
  r = run(t.dir, {"x", "-g", "nodir"});
  EXPECT_EQ(join(afterbanner(r.out)),
            join({"", " ERROR: Unable to open graphical meta file, nodir/x.gmt.", "",
                  "  Program error(s) halt execution for x.spc"}));
  // with -s the log says where the diagnostics files are
  r = run(t.dir, {"x", "-g", "gd", "-s"});
  lines log = unstamped(t / "x.log");
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 2],
            "  NOTE: The diagnostic files produced by the -s option are stored in the");
  EXPECT_EQ(log.back(), "        directory specified by the graphics (-g) option.");
}

TEST(Runs, ExampleSpecRuns) {
  // run where the example lives (its data path is relative to it), the
  // output going to a temporary directory
  tmpdir t;
  fs::path ex = fs::path(TVKA_TESTDATA) / ".." / ".." / "examples";
  result r = run(ex, {"airline", (t / "airline").string()});
  EXPECT_EQ(r.status, 0);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), " Execution complete for airline.spc");
}

}  // namespace
}  // namespace tvka::runtest
