// The command-line options: argument lists in, exact screen messages out.
#include "tests/util/runtool.h"

namespace tvka::runtest {
namespace {

const std::string notdef1 =
    " not defined; valid options must be preceded\n"
    "        by a dash (-): -I, -O, -M, -D, -C, -P, -W, -S, -N, -V, -R, -Q, -A.\n";
const std::string notdef2 =
    " not defined.  Valid program options are \n"
    "        -I, -O, -M, -D, -C, -P, -W, -S, -N, -V, -R, -Q, -A.\n";
const std::string opened =
    "\n"
    "  Reading input spec file from x.spc\n"
    "  Storing any program output into x.out\n"
    "  Storing any program error messages into x.err\n"
    "\n";
const std::string vnote =
    "\n"
    " NOTE: Input verification option (-v) is specified in the same run as\n"
    "       the composite (-c), diagnostic storage (-s), no print (-n),\n"
    "       wide printout (-w), or page suppress (-p) options. These\n"
    "       other flags have been ignored.\n";
const std::string anote =
    "\n"
    " NOTE: Acessible output option (-a) is specified in the same run as\n"
    "       the compact printout (-r) option. This flag has been ignored.\n";

const char* const spec =
    "series{ title=\"x\" start=1990.jan period=12\n"
    "  data=(112 118 132 129 121 135 148 148 136 119 104 118\n"
    "        115 126 141 135 125 149 170 170 158 133 114 140\n"
    "        145 150 178 163 172 178 199 199 184 162 146 166) }\n";

struct optcase {
  std::vector<std::string> args;
  std::string screen;  // everything after the banner
  bool logmade;        // a log file x.log (or y.log) is written
};

TEST(Options, EveryOptionAndItsMessages) {
  const std::string longnm(300, 'n');
  const std::vector<optcase> cases = {
      {{},
       "\n ERROR: Must specify either an input specification file name\n"
       "        (-i infile or infile) or an input metafile name (-m metafile).\n"
       "\n"
       "        See Section 2 of the Tavisk Reference Manual for more\n"
       "        information on how to run Tavisk.\n",
       false},
      {{"-w"},
       "\n ERROR: Must specify either an input specification file name\n"
       "        (-i infile or infile) or an input metafile name (-m metafile).\n"
       "\n"
       "        See Section 2 of the Tavisk Reference Manual for more\n"
       "        information on how to run Tavisk.\n",
       false},
      // a positional name after an option is not the spec name
      {{"-w", "x"}, "\n ERROR: Program option x" + notdef1, false},
      {{"-v", "x"}, "\n ERROR: Program option x" + notdef1, false},
      // only argument 2 can be a positional output name
      {{"-i", "x", "out"}, "\n ERROR: Program option out" + notdef1, false},
      {{"x", "y", "z"}, "\n ERROR: Program option z" + notdef1, false},
      {{"x", "-z"}, "\n ERROR: Program option -z" + notdef2, false},
      {{"x", "-vx"}, "\n ERROR: Program option -vx" + notdef2, false},
      {{"x", "-G"}, "\n ERROR: A graphics file directory name must immediately follow the -g flag.\n",
       false},
      {{"x", "-"}, "\n ERROR: No program option specified after the dash (-).\n", false},
      {{"-m"}, "\n ERROR: An input metafile name must immediately follow the -m flag.\n", false},
      {{"-m", "-v"}, "\n ERROR: An input metafile name must immediately follow the -m flag.\n",
       false},
      {{"-d"}, "\n ERROR: A data metafile name must immediately follow the -d flag.\n", false},
      {{"-i"}, "\n ERROR: An input spec file name must immediately follow the -i flag.\n", false},
      {{"x", "-o"}, "\n ERROR: An output file name must immediately follow the -o flag.\n", false},
      {{"x", "-o", "-w"}, "\n ERROR: An output file name must immediately follow the -o flag.\n",
       false},
      {{"-m", "a", "-d", "b"},
       "\n ERROR: Cannot specify data (-d) and input (-m) metafiles in the same run.\n", false},
      {{"-D", "b", "-M", "a"},
       "\n ERROR: Cannot specify data (-d) and input (-m) metafiles in the same run.\n", false},
      {{"-m", "a", "-o", "b"},
       "\n ERROR: Cannot specify metafile input (-m metafile) when using an \n"
       "        alternate output file name (-o outfile).\n",
       false},
      {{"-m", "a", "-i", "x"},
       "\n ERROR: Cannot specify metafile input (-m metafile) and single file input\n"
       "        (-i infile or infile) in the same run.\n",
       false},
      {{"x", "-c"},
       "\n ERROR: Must specify metafile input (-m metafile) when using composite\n"
       "        option (-c).\n",
       false},
      {{"-c", "-d", "b", "-i", "x"},
       "\n ERROR: Cannot specify data metafile input (-d datametafile) when using\n"
       "        composite option (-c).\n",
       false},
      // every check after the arguments is made before the stop
      {{"-c", "-d", "b", "-o", "y"},
       "\n ERROR: Cannot specify data metafile input (-d datametafile) when using\n"
       "        composite option (-c).\n"
       "\n ERROR: Cannot specify metafile input (-m metafile) when using an \n"
       "        alternate output file name (-o outfile).\n",
       false},
      // only --help and --version, whole and in lower case, are the
      // program's long options; a short -h stays undefined
      {{"-h"}, "\n ERROR: Program option -h" + notdef2, false},
      {{"-H"}, "\n ERROR: Program option -H" + notdef2, false},
      {{"--HELP"}, "\n ERROR: Program option --HELP" + notdef2, false},
      {{"--helpme"}, "\n ERROR: Program option --helpme" + notdef2, false},
      {{"-version"}, "\n ERROR: Program option -version" + notdef2, false},
      {{"x", "--"}, "\n ERROR: Program option --" + notdef2, false},
      // an option's control characters are shown escaped, as in file names
      {{"x", "-z\x1b[2J\t"}, "\n ERROR: Program option -z\\x1b[2J\\t" + notdef2, false},
      {{"x", "y", "\x07z"}, "\n ERROR: Program option \\x07z" + notdef1, false},
      // names too long for their fields are refused, never cut
      {{longnm}, "\n ERROR: Input spec file name is longer than 256 characters.\n", false},
      {{"-i", longnm}, "\n ERROR: Input spec file name is longer than 256 characters.\n", false},
      {{"x", longnm}, "\n ERROR: Output file name is longer than 256 characters.\n", false},
      {{"x", "-o", longnm}, "\n ERROR: Output file name is longer than 256 characters.\n", false},
      {{"-m", longnm}, "\n ERROR: Input metafile name is longer than 256 characters.\n", false},
      {{"-d", longnm}, "\n ERROR: Data metafile name is longer than 256 characters.\n", false},
      {{"x", "-g", longnm},
       "\n ERROR: Graphics file directory name is longer than 256 characters.\n", false},
      // the log cannot be opened
      {{"x", "nodir/y"}, "\n Unable to open nodir/y.log\n", false},
      // runs
      {{"x", "-V"}, opened + "  Input checking complete for x.spc\n", true},
      {{"-i", "x", "-v"}, opened + "  Input checking complete for x.spc\n", true},
      {{"x", "-v", "-w"}, vnote + opened + "  Input checking complete for x.spc\n", true},
      {{"x", "-v", "-p"}, vnote + opened + "  Input checking complete for x.spc\n", true},
      {{"x", "-v", "-n"}, vnote + opened + "  Input checking complete for x.spc\n", true},
      {{"x", "-v", "-s"}, vnote + opened + "  Input checking complete for x.spc\n", true},
      {{"x", "-v", "-w", "-q"}, opened + "  Input checking complete for x.spc\n", true},
      // the graphics level is set after the check of -v
      {{"x", "-v", "-g", "gd"}, opened + "  Input checking complete for x.spc\n", true},
      {{"x", "-a", "-r"}, anote + opened + "\n Execution complete for x.spc\n", true},
      // the note on -a and -r is written also when quiet
      {{"x", "-q", "-a", "-r"}, anote + opened + "\n Execution complete for x.spc\n", true},
      {{"x"}, opened + "\n Execution complete for x.spc\n", true},
      {{"x", "-r", "-w", "-p", "-n", "-s", "-q"}, opened + "\n Execution complete for x.spc\n",
       true},
  };
  for (const auto& c : cases) {
    tmpdir t;
    write(t / "x.spc", spec);
    std::filesystem::create_directories(t / "gd");
    result r = run(t.dir, c.args);
    std::string label;
    for (const auto& a : c.args) label += (a.size() > 20 ? a.substr(0, 20) + "..." : a) + " ";
    SCOPED_TRACE("arguments: " + label);
    // a refused command line ends with 2, a log that cannot be opened with
    // 1 (no run could start), every run that ran with 0
    const bool nolog = c.screen.rfind("\n Unable to open ", 0) == 0;
    EXPECT_EQ(r.status, c.logmade ? 0 : (nolog ? 1 : 2));
    EXPECT_EQ(join(afterbanner(r.out)), c.screen);
    EXPECT_EQ(fs::exists(t / "x.log"), c.logmade);
    if (!c.logmade) {
      // an option error stops before any file is written
      int n = 0;
      for (const auto& e : fs::directory_iterator(t.dir)) n += e.is_regular_file() ? 1 : 0;
      EXPECT_EQ(n, 1);
    }
  }
}

// The words of the text, blank-separated, backquotes dropped.
std::string words(const std::string& text) {
  std::string w;
  bool gap = true;
  for (char c : text) {
    if (c == '`') continue;
    if (c == ' ' || c == '\n') {
      gap = true;
      continue;
    }
    if (gap && !w.empty()) w.push_back(' ');
    gap = false;
    w.push_back(c);
  }
  return w;
}

// --help and --version anywhere on the line: their text alone, status 0,
// nothing run and no file written; the help holds the reference's section on
// the command line, its command lines and every row of its tables.
TEST(Options, HelpAndVersion) {
  const fs::path ref = fs::path(TVKA_TESTDATA) / ".." / ".." / "docs" / "reference.md";
  const std::string doc = slurp(ref);
  const std::size_t b = doc.find("## Command line\n"), e = doc.find("\n## ", b + 1);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(e, std::string::npos);
  const lines section = split(doc.substr(b, e - b));
  const std::vector<std::vector<std::string>> helps = {
      {"--help"}, {"x", "--help"}, {"-m", "--help"}, {"--help", "--version"}, {"-q", "--help", "-x"}};
  for (const auto& args : helps) {
    tmpdir t;
    write(t / "x.spc", spec);
    result r = run(t.dir, args);
    SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out[0], "Usage:");
    const std::string help = words(join(r.out));
    for (const auto& l : r.out) EXPECT_LE(l.size(), 79u) << l;
    int rows = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
      const std::string& l = section[i];
      if (l.rfind("    tvka", 0) == 0) {
        EXPECT_NE(help.find(words(l)), std::string::npos) << l;
      }
      // every cell of a row of the tables (not their headings): the
      // flags, the files of each mode, the paths and the exit statuses
      const bool head = i + 1 < section.size() && section[i + 1].rfind("|---", 0) == 0;
      if (l.rfind("| ", 0) != 0 || l.size() < 4 || head || l.rfind("|---", 0) == 0) continue;
      std::string row = l.substr(2, l.size() - 4);
      for (std::size_t p; (p = row.find("\\|")) != std::string::npos;) row.replace(p, 2, "|");
      row += " | ";
      for (std::size_t p = 0, q; (q = row.find(" | ", p)) != std::string::npos; p = q + 3) {
        const std::string c = words(row.substr(p, q - p));
        if (c != "-") {
          EXPECT_NE(help.find(c), std::string::npos) << c;
        }
      }
      ++rows;
    }
    EXPECT_GT(rows, 20);
    int n = 0;
    for (const auto& f : fs::directory_iterator(t.dir)) n += f.is_regular_file() ? 1 : 0;
    EXPECT_EQ(n, 1);
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--version"}, {"x", "-w", "--version"}, {"--version", "--help"}}) {
    tmpdir t;
    write(t / "x.spc", spec);
    result r = run(t.dir, args);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.out.size(), 2u) << join(r.out);
    EXPECT_EQ(r.out[0], "tvka (Tavisk Seasonal Adjustment Program) version 0.3 build 192");
    // the commit built from: a hash when the source was a git checkout
    const std::string c = r.out[1];
    ASSERT_EQ(c.rfind("commit ", 0), 0u) << c;
    const std::string h = c.substr(7);
    EXPECT_TRUE(h == "unknown" ||
                (h.size() >= 40 && h.find_first_not_of("0123456789abcdef") == std::string::npos))
        << c;
    EXPECT_FALSE(fs::exists(t / "x.log"));
  }
}

// The output name, the wide and the accessible printouts as the log shows
// them.
TEST(Options, OutputNameAndLogLayouts) {
  tmpdir t;
  write(t / "x.spc", spec);
  result r = run(t.dir, {"x", "y", "-w"});
  EXPECT_EQ(r.status, 0);
  lines s = afterbanner(r.out);
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[2], "  Storing any program output into y.out");
  EXPECT_EQ(s[3], "  Storing any program error messages into y.err");
  lines log = unstamped(t / "y.log");
  ASSERT_GE(log.size(), 3u);
  // (133 - 63) / 2 = 35 blanks with the wide printout
  EXPECT_EQ(log[1], std::string(35, ' ') + "Log for Tavisk (Version 0.3  Build 192) <stamp>");
  EXPECT_EQ(log[2].substr(0, 36), std::string(35, ' ') + "*");

  // -a: no "1" line, every section between markers, wide heading
  run(t.dir, {"x", "-a"});
  lines acc = unstamped(t / "x.log");
  lines want = {":b.header",
                std::string(35, ' ') + "Log for Tavisk (Version 0.3  Build 192) <stamp>",
                std::string(35, ' ') + "*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*",
                ":e.header",
                ":b.qcontr.hdr",
                "",
                "",
                "",
                " Type of  Series      Additional                   Series title",
                " Adjust.  Ident.      Identifiers",
                "",
                ":e.qcontr.hdr",
                ":b.qcontr",
                "",
                "  M-NONE   x      -------- -------- <title>",
                ":e.qcontr"};
  ASSERT_EQ(acc.size(), want.size());
  // the title field of the summary line is the run header's
  acc[14] = acc[14].substr(0, 36) + "<title>";
  EXPECT_EQ(join(acc), join(want));
}

// Which switches leave the wide printout on, as the centring of the log
// heading shows it: (133 - 63) / 2 = 35 blanks wide, (80 - 63) / 2 = 8 not.
TEST(Options, WidePrintoutSwitches) {
  const std::vector<std::pair<std::vector<std::string>, std::size_t>> cases = {
      {{"x"}, 8},           {{"x", "-w"}, 35},      {{"x", "-r", "-w"}, 8},
      {{"x", "-w", "-r"}, 8}, {{"x", "-a"}, 35},    {{"x", "-a", "-r"}, 35},
      {{"x", "-p"}, 8},
  };
  for (const auto& [args, m] : cases) {
    tmpdir t;
    write(t / "x.spc", spec);
    run(t.dir, args);
    lines log = unstamped(t / "x.log");
    std::string label;
    for (const auto& a : args) label += a + " ";
    SCOPED_TRACE(label);
    const std::size_t k = 1;  // after the "1" line, or after ":b.header" with -a
    ASSERT_GT(log.size(), k);
    EXPECT_EQ(log[k], std::string(m, ' ') + "Log for Tavisk (Version 0.3  Build 192) <stamp>");
  }
}

}  // namespace
}  // namespace tvka::runtest
