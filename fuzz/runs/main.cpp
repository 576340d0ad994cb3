// The whole-run fuzzer: generates cases (gen.h), runs the program on each
// as a process of its own in a directory of its own, and judges what the
// run left (judge.h).  A case that shows a fault is kept under
// <work>/findings/<seed>-<case>/ with the finding and a line to replay it;
// the others are removed.
//
//     tvka_runfuzz [--tvka PATH] [--seed S] [--first N] [--count C]
//                  [--jobs J] [--timeout SECS] [--work DIR] [--series DIR]
//                  [--all] [--keep] [--quiet]
//     tvka_runfuzz --show N [--seed S] [--work DIR]   writes case N only
//     tvka_runfuzz --selftest                          checks the judge
//
// The exit status is 0 when no case showed a fault, 1 when one did and 2
// for a usage error.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/runs/gen.h"
#include "fuzz/runs/judge.h"

namespace fs = std::filesystem;
using namespace tvka::runfuzz;

namespace {

// Settings of one invocation, filled by main from the command line and read-only for start().
// Members without a flag of their own, such as fsize, keep the value given here.
struct options {
  // Empty until --tvka is given; main then looks for a program named tvka in the directory of this
  // executable.
  std::string tvka;
  std::string series = TVKA_FUZZ_SERIES;
  std::string work = "runfuzz-work";
  std::uint64_t seed = 1;
  std::uint64_t first = 0;
  std::uint64_t count = 100;
  int jobs = 4;
  int timeout = 300;  // seconds a run may take (a long history under the sanitizers takes minutes)
  // In bytes: 64 << 20 is 67108864. start() sets it as the child's RLIMIT_FSIZE, so a run that
  // writes past it gets SIGXFSZ, which jexit reports as "endless output".
  long fsize = 64L << 20;  // the largest file a run may write
  bool all = false;
  bool keep = false;
  bool quiet = false;
  // Negative means that no case is to be shown; 0 cannot serve for that, as it is a valid case
  // number.
  long show = -1;
  bool selftest = false;
};

// One case in flight: its invocation, then, when the case has one, the
// entry of its metafile run alone (solo).
struct job {
  // The case number within the seed. Seed and number together name the directory and the finding:
  // seed 1, case 42 gives case-1-42 and findings/1-42.
  std::uint64_t num = 0;
  fs::path dir;
  gcase g;
  // The process now in flight. A case with a solo part uses the field twice, one run after the
  // other, so a job never has two processes at once.
  pid_t pid = -1;
  bool insolo = false;  // the run alone is the one in flight
  // Kept aside because the outcome of the run alone arrives later, and both are judged together
  // once the second has ended.
  outcome first;        // how the case's own invocation ended
  // Start of the process in flight, set again for the run alone, so that each of the two has the
  // full time bound to itself.
  std::chrono::steady_clock::time_point t0;
};

// Makes the inputs that are not regular files.
bool writeodd(const fs::path& dir, const std::vector<oddin>& odds) {
  std::error_code ec;
  for (const auto& o : odds) {
    const fs::path p = dir / o.name;
    if (o.kind == 'p') {
      if (mkfifo(p.c_str(), 0600) != 0) return false;
    } else if (o.kind == 'd') {
      if (!fs::create_directory(p, ec)) return false;
    } else if (o.kind == 'z') {
      fs::create_symlink("/dev/zero", p, ec);
      if (ec) return false;
    } else {
      { std::ofstream f(p, std::ios::binary); }
      fs::resize_file(p, static_cast<std::uintmax_t>(o.size), ec);  // sparse: NULs
      if (ec) return false;
    }
  }
  return true;
}

// The inputs of the case, in dir and (with a run alone) again in its
// directory; the names go into inputs, relative to dir.
bool writecase(const fs::path& dir, const gcase& g, std::set<std::string>& inputs) {
  std::error_code ec;
  // Anything left from an earlier run of the same seed and number would otherwise be judged as
  // output of this one.
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (ec) return false;
  // Prefixes of the places that receive the inputs: "" for the case directory and, when there is a
  // run alone, its directory with a slash. With a solo.dir of "s", a file a.spc is written as
  // a.spc and s/a.spc, and both names go into inputs.
  std::vector<std::string> subs = {""};
  if (!g.solo.args.empty()) subs.push_back(g.solo.dir + "/");
  for (const auto& sub : subs) {
    fs::create_directories(dir / sub, ec);
    for (const auto& d : g.dirs) fs::create_directories(dir / sub / d, ec);
    for (const auto& [name, text] : g.files) {
      std::ofstream f(dir / (sub + name), std::ios::binary);
      f << text;
      if (!f) return false;
      inputs.insert(sub + name);
    }
  }
  for (const auto& sub : subs) {
    if (!writeodd(dir / sub, g.odds)) return false;
    for (const auto& o : g.odds) inputs.insert(sub + o.name);
  }
  // The script goes to its own directory first, so it still works after main has moved the case
  // under findings. The environment variable TVKA picks the program, with tvka from the PATH as
  // the default.
  std::ofstream c(dir / "replay.sh");
  c << "# tvka_runfuzz case: " << g.desc << "\n" << "cd \"$(dirname \"$0\")\" && \"${TVKA:-tvka}\"";
  for (const auto& a : g.args) c << " " << a;
  // This cd is relative to the case directory, which the line before has already entered.
  if (!g.solo.args.empty()) {
    c << "\ncd " << g.solo.dir << " && \"${TVKA:-tvka}\"";
    for (const auto& a : g.solo.args) c << " " << a;
  }
  c << "\n";
  // Listed as an input so that jdir does not judge the script as something the run wrote.
  inputs.insert("replay.sh");
  return true;
}

// How process st ended.
outcome ended(int st) {
  outcome oc;
  if (WIFSIGNALED(st)) {
    oc.signaled = true;
    oc.signal = WTERMSIG(st);
  } else {
    oc.status = WEXITSTATUS(st);
  }
  return oc;
}

// Starts the program in dir and returns to the caller at once with the child's pid. The child
// leaves by execv or _exit and never returns into main's loop. Its codes 120 (no chdir), 121 (no
// open) and 122 (no exec) lie outside 0 and 1, so jexit reports a failed start as an "exit status"
// finding instead of passing it.
pid_t start(const options& o, const fs::path& dir, const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  // The child leads a process group of its own, so that on a time-out main can kill it together
  // with whatever it has started.
  setpgid(0, 0);
  if (chdir(dir.c_str()) != 0) _exit(120);
  // Opened after chdir, so the captures land in the run's own directory, where jdir, jhalt and
  // jstop look for them by these names.
  int out = open("fz.stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open("fz.stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A program that reads its standard input gets end of file at once instead of waiting on the
  // terminal.
  int in = open("/dev/null", O_RDONLY);
  if (out < 0 || err < 0 || in < 0) _exit(121);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  // Soft and hard limit are equal, so an unprivileged program cannot raise its bound again. The
  // limit survives execv.
  rlimit lim{static_cast<rlim_t>(o.fsize), static_cast<rlim_t>(o.fsize)};
  setrlimit(RLIMIT_FSIZE, &lim);
  // The last argument 0 keeps a value already in the environment, so a caller can set sanitizer
  // options of their own.
  setenv("ASAN_OPTIONS", "detect_leaks=1:halt_on_error=1:abort_on_error=0", 0);
  setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);
  // execv wants a null-terminated array of non-const pointers. They point into o and args, which
  // stay alive in the child until the program replaces it.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(o.tvka.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(o.tvka.c_str(), argv.data());
  _exit(122);
}

// Checks the rules of judge.h on small texts and directories, then the generator. A failed check
// is printed and counted and the rest still run, so one call shows all failures; only a sample
// pool that cannot be loaded ends it early.
int selftest() {
  int bad = 0;
  auto expect = [&](bool c, const char* what) {
    if (!c) {
      std::fprintf(stderr, "selftest failed: %s\n", what);
      ++bad;
    }
  };
  // The asterisks stand in one field of the last row, so a saved table gives one finding and the
  // same text as a printed table gives none.
  const std::string tbl = "date\tt.d11\n------\t------\n199001\t+0.1E+01\n199002\t*******\n";
  expect(jtext("t.d11", tbl, true).size() == 1, "asterisks in a saved table");
  expect(jtext("t.d11", tbl, false).empty(), "asterisks in a printed table pass");
  expect(jtext("t.d11", "199001\tnan\n", true).size() == 1, "nan in a saved table");
  expect(jtext("t.d11", "199001\t-inf\n", true).size() == 1, "inf in a saved table");
  expect(jtext("t.d11", "199001\t-NaN\n", true).size() == 1, "NaN in a saved table");
  // Guards against false alarms: "1950*" has one asterisk where the rule needs two in a row, and
  // "info:" and "finite" are neither equal to "inf" nor begin with "nan".
  expect(jtext("t.udg", "d8b.01: 1950* 1951* 1955#\ninfo: finite\n", true).empty(),
         "single marks and words pass");
  expect(jtext("t.err", " ERROR: Internal error: array index 3 outside its bounds 1 to 2.\n", false).size() == 1,
         "an internal error");
  expect(jtext("fz.stderr", "t.cpp:3:5: runtime error: signed integer overflow\n", false).size() == 1,
         "an undefined-behaviour report");
  expect(jtext("fz.stderr", "==1==ERROR: AddressSanitizer: heap-buffer-overflow\n", false).size() == 1,
         "an address-sanitizer report");
  outcome o;
  expect(jexit(o).empty(), "exit status 0 passes");
  o.status = 1;
  expect(jexit(o).empty(), "exit status 1 passes");
  o.status = 3;
  expect(jexit(o).size() == 1, "exit status 3");
  o = {};
  o.signaled = true;
  o.signal = SIGXFSZ;
  expect(!jexit(o).empty() && jexit(o)[0].kind == "endless output", "the file-size signal");
  o = {};
  o.timedout = true;
  expect(!jexit(o).empty() && jexit(o)[0].kind == "time-out", "a time-out");
  // An entry of a metafile against its run alone: stamps and timings may
  // differ, nothing else may.
  expect(jdetail::unstmp(" Execution began Dec 28, 2026  02.04.47 x") == " Execution began<stamp>x",
         "a date stamp is masked");
  expect(jdetail::unstmp("btvkrun: 0.42800000E-02") == "btvkrun:<t>", "a CPU time is masked");
  // Only the exact width of a timing is masked: after the key come 16 characters, ": 0." with
  // eight digits and a four-character exponent. ": 0.123" has 7, so a changed statistic still
  // counts as a difference.
  expect(jdetail::unstmp("f3.m01: 0.123") == "f3.m01: 0.123", "a statistic is not masked");
  {
    std::error_code ec;
    const fs::path t = fs::temp_directory_path() / ("tvka_runfuzz-selftest-" + std::to_string(getpid()));
    fs::create_directories(t / "a", ec);
    fs::create_directories(t / "b", ec);
    auto put = [](const fs::path& f, const char* text) { std::ofstream(f, std::ios::binary) << text; };
    put(t / "a" / "m2.err", " ERROR: x\n");
    put(t / "b" / "m2.err", " ERROR: x\n");
    put(t / "a" / "m2.udg", "date: Dec 28, 2026\nbtvkrun: 0.10000000E-02\n");
    put(t / "b" / "m2.udg", "date: Dec 29, 2026\nbtvkrun: 0.20000000E-02\n");
    put(t / "b" / "m2.log", "the run's own log\n");
    put(t / "a" / "m1.out", "another entry\n");
    // Passes although the directories differ: the date and the CPU time are masked, m2.log is left
    // out as a log, and m1.out does not begin with "m2.".
    expect(jsolo((t / "a").string(), (t / "b").string(), "m2", {}).empty(), "an entry as if alone");
    put(t / "a" / "m2.err", "  \n ERROR: x\n");
    put(t / "b" / "m2.d11", "table\n");
    const std::vector<finding> f = jsolo((t / "a").string(), (t / "b").string(), "m2", {});
    expect(f.size() == 2 && f[0].file == "m2.d11" && f[1].file == "m2.err",
           "a file of the run alone only, and a line that differs");
    fs::remove_all(t, ec);
  }
  // A run that stops must say why, on the screen or in its error file.
  {
    std::error_code ec;
    const fs::path t = fs::temp_directory_path() / ("tvka_runfuzz-halt-" + std::to_string(getpid()));
    fs::create_directories(t, ec);
    auto put = [](const fs::path& f, const char* text) { std::ofstream(f, std::ios::binary) << text; };
    // The blank line between the halt and the line naming the error file is deliberate: jhalt has
    // to skip it to find the name.
    const std::string halt = "  Program error(s) halt execution for t.spc\n\n Check error file t.err\n";
    put(t / "t.err", "     Error messages generated from processing the Tavisk spec file\n\n"
                     " WARNING: Improper input parameters to the likelihoodminimization routine.\n");
    const std::vector<finding> f = jhalt("fz.stdout", " NOTE: x\n" + halt, t.string());
    expect(f.size() == 1 && f[0].kind == "halt without a message" && f[0].file == "fz.stdout",
           "a halt with a warning and a note only");
    expect(jhalt("fz.stdout", " ERROR: x\n" + halt, t.string()).empty(), "a halt with its error on the screen");
    expect(jhalt("fz.stdout", " Execution complete for t.spc\n", t.string()).empty(), "a run that ended");
    // No line names an error file here, so jhalt does not open t.err and the screen alone decides.
    expect(jhalt("fz.stdout", "  Program error(s) halt execution for t.spc\n", t.string()).size() == 1,
           "a halt without its files and without a message");
    expect(jhalt("fz.stdout",
                 " ERROR: Unable to open graphical meta file, gr/t.gmt.\n"
                 "  Program error(s) halt execution for t.spc\n",
                 t.string()).empty(),
           "a halt without its files after the open error");
    expect(jhalt("fz.stdout",
                 "       Correct the error(s) for the component series and rerun the \n"
                 "       metafile comp.\n" + halt,
                 t.string()).empty(),
           "a composite refused");
    // the error of one entry does not speak for the next
    const std::string two = " ERROR: x\n  Program error(s) halt execution for a.spc\n\n Check error file t.err\n"
                            " NOTE: y\n  Program error(s) halt execution for b.spc\n\n Check error file b.err\n";
    put(t / "b.err", " ERROR: b\n");
    expect(jhalt("fz.stdout", two, t.string()).empty(), "the second entry's error in its error file");
    // A missing error file reads as empty text, so the second halt is left without a reason.
    fs::remove(t / "b.err", ec);
    const std::vector<finding> g = jhalt("fz.stdout", two, t.string());
    expect(g.size() == 1 && g[0].line == "  Program error(s) halt execution for b.spc",
           "the second entry halts without a message");
    put(t / "t.err", " ERROR: Estimation failed to converge -- maximum iterations reached.\n");
    expect(jhalt("fz.stdout", halt, t.string()).empty(), "a halt with its error in the error file");
    put(t / "fz.stdout", halt.c_str());
    // jdir hands jhalt the directory the screen lies in, and that is where t.err is found.
    expect(jdir(t.string(), {}).empty(), "the judge of a directory reads the error file a halt names");
    put(t / "t.err", " NOTE: x\n");
    expect(jdir(t.string(), {}).size() == 1, "the judge of a directory reads its screens for halts");
    // the exit status: a failure with no halt line of its own
    put(t / "fz.stdout", " NOTE: y\n");
    outcome one;
    one.status = 1;
    // The screen holds a note and t.err holds " NOTE: x" from the step above, so nothing explains
    // the status. The checks that follow each change one thing and expect the finding to go.
    const std::vector<finding> s = jstop(t.string(), one);
    expect(s.size() == 1 && s[0].kind == "halt without a message", "a status of 1 and no word why");
    expect(jstop(t.string(), outcome{}).empty(), "a status of 0");
    put(t / "fz.stdout", " NOTE: y\n\n Execution complete for t.spc\n");
    expect(jstop(t.string(), one).empty(), "a status of 1 after a run that ran through");
    put(t / "fz.stdout", " NOTE: y\n");
    put(t / "fz.stderr", "tvka: ERROR: no spec\n");
    expect(jstop(t.string(), one).empty(), "a status of 1 with its error on the standard error");
    fs::remove(t / "fz.stderr", ec);
    put(t / "t.err", " ERROR: Unable to open data, dd.\n");
    expect(jstop(t.string(), one).empty(), "a status of 1 with its error in the error file");
    fs::remove_all(t, ec);
  }
  // The generator: the same case twice, and different cases.
  std::vector<sample> pool;
  std::string err;
  if (!ldsmpl(TVKA_FUZZ_SERIES, pool, err)) {
    std::fprintf(stderr, "selftest: %s\n", err.c_str());
    return 1;
  }
  gopts go;
  // mkcase has to depend on nothing but its arguments: --show and a later run find a case again by
  // seed and number alone.
  gcase a = mkcase(7, 3, pool, go), b = mkcase(7, 3, pool, go), c = mkcase(7, 4, pool, go);
  expect(a.files == b.files && a.args == b.args, "a case is made the same again");
  expect(a.files != c.files, "two cases differ");
  // every case of a few seeds is made (a choice that cannot be met would
  // loop here), and each names the files it reads
  for (std::uint64_t sd = 1; sd <= 3; ++sd)
    for (std::uint64_t k = 0; k < 1500; ++k) {
      // 3 seeds of 1500 cases, 4500 in all; nothing is run, they are only generated.
      gcase g = mkcase(sd, k, pool, go);
      expect(!g.args.empty() && !g.files.empty(), "a case with a command line and files");
    }
  if (bad == 0) std::printf("selftest passed\n");
  return bad ? 1 : 0;
}

void usage() {
  std::fprintf(stderr,
               "usage: tvka_runfuzz [--tvka PATH] [--seed S] [--first N] [--count C] [--jobs J]\n"
               "                    [--timeout SECS] [--work DIR] [--series DIR] [--all] [--keep]\n"
               "                    [--quiet] | --show N | --selftest\n");
}

}  // namespace

// Reads the options, then goes one of three ways: the self-test, writing a single case, or the
// fuzzing loop. The first two come before the look for the program, so they work without one.
int main(int argc, char** argv) {
  options o;
  for (int k = 1; k < argc; ++k) {
    std::string a = argv[k];
    // Returns the word after the current option and moves k past it, so that the loop does not
    // take the value for an option. A missing value ends the program with status 2.
    auto val = [&]() -> std::string {
      if (k + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++k];
    };
    if (a == "--tvka") o.tvka = val();
    else if (a == "--series") o.series = val();
    else if (a == "--work") o.work = val();
    else if (a == "--seed") o.seed = std::stoull(val());
    else if (a == "--first") o.first = std::stoull(val());
    else if (a == "--count") o.count = std::stoull(val());
    else if (a == "--jobs") o.jobs = std::max(1, std::stoi(val()));
    else if (a == "--timeout") o.timeout = std::max(1, std::stoi(val()));
    else if (a == "--show") o.show = std::stol(val());
    else if (a == "--all") o.all = true;
    else if (a == "--keep") o.keep = true;
    else if (a == "--quiet") o.quiet = true;
    else if (a == "--selftest") o.selftest = true;
    else {
      usage();
      return 2;
    }
  }
  // Taken before the pool is loaded; the self-test uses the built-in series directory whatever
  // --series says.
  if (o.selftest) return selftest();
  std::vector<sample> pool;
  std::string err;
  if (!ldsmpl(o.series, pool, err)) {
    std::fprintf(stderr, "tvka_runfuzz: %s\n", err.c_str());
    return 2;
  }
  gopts go;
  go.exclude = !o.all;
  const fs::path work = fs::absolute(o.work);
  if (o.show >= 0) {
    gcase g = mkcase(o.seed, static_cast<std::uint64_t>(o.show), pool, go);
    std::set<std::string> in;
    fs::path d = work / ("case-" + std::to_string(o.seed) + "-" + std::to_string(o.show));
    if (!writecase(d, g, in)) return 2;
    std::printf("%s\n%s\n", d.c_str(), g.desc.c_str());
    return 0;
  }
  if (o.tvka.empty()) {
    // the program beside this one
    o.tvka = (fs::absolute(fs::path(argv[0])).parent_path() / "tvka").string();
  }
  // start() changes directory before execv, so a relative path would be looked up in the case
  // directory.
  o.tvka = fs::absolute(o.tvka).string();
  if (access(o.tvka.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "tvka_runfuzz: no program at %s\n", o.tvka.c_str());
    return 2;
  }
  std::error_code ec;
  fs::create_directories(work / "findings", ec);
  // Opened for appending, so the summary lines of earlier invocations in the same work directory
  // stay. If it cannot be opened, sum is null and the run goes on without it.
  std::FILE* sum = std::fopen((work / "findings.txt").c_str(), "a");
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<job> run;
  std::uint64_t next = o.first, done = 0, faults = 0;
  std::map<std::string, int> kinds;
  // One past the last case: --first 200 --count 50 runs the cases 200 to 249.
  const std::uint64_t end = o.first + o.count;
  // Each round fills the free slots with new cases, then polls every running process once. A job
  // leaves run only after it has been judged, so the loop ends when all cases are started and all
  // are judged.
  while (next < end || !run.empty()) {
    while (next < end && static_cast<int>(run.size()) < o.jobs) {
      job j;
      j.num = next++;
      j.g = mkcase(o.seed, j.num, pool, go);
      j.dir = work / ("case-" + std::to_string(o.seed) + "-" + std::to_string(j.num));
      std::set<std::string> in;
      if (!writecase(j.dir, j.g, in)) {
        std::fprintf(stderr, "tvka_runfuzz: cannot write %s\n", j.dir.c_str());
        return 2;
      }
      j.pid = start(o, j.dir, j.g.args);
      j.t0 = std::chrono::steady_clock::now();
      run.push_back(std::move(j));
    }
    bool any = false;
    for (std::size_t k = 0; k < run.size();) {
      job& j = run[k];
      int st = 0;
      outcome oc;
      // With WNOHANG the call gives 0 while the process still runs, so one slow case does not hold
      // up the others.
      pid_t w = waitpid(j.pid, &st, WNOHANG);
      if (w == 0) {
        if (std::chrono::steady_clock::now() - j.t0 < std::chrono::seconds(o.timeout)) {
          ++k;
          continue;
        }
        // The negative pid reaches the whole group. The kill after it covers a child that has not
        // yet come to its setpgid call, when no such group exists.
        kill(-j.pid, SIGKILL);
        kill(j.pid, SIGKILL);
        // Blocks until the killed child is reaped, so that it leaves no zombie and no longer
        // writes while its directory is judged. The status is not used: a time-out takes
        // precedence in jexit.
        waitpid(j.pid, &st, 0);
        oc.timedout = true;
      } else {
        oc = ended(st);
      }
      any = true;
      const bool solo = !j.g.solo.args.empty();
      if (solo && !j.insolo) {
        // the case's invocation ended: the entry alone next
        j.first = oc;
        j.insolo = true;
        // Started only after the case's own invocation has ended. The job keeps its slot, and
        // nothing is judged yet, because jsolo needs the files of both runs.
        j.pid = start(o, j.dir / j.g.solo.dir, j.g.solo.args);
        j.t0 = std::chrono::steady_clock::now();
        ++k;
        continue;
      }
      ++done;
      // The names writecase gave out are built again, as the job does not keep them. The two lists
      // must agree: an input missing here would be judged as output. Names under solo.dir are
      // needed too, since jdir walks the whole case directory.
      std::set<std::string> in;
      for (const auto& f : j.g.files) {
        in.insert(f.first);
        if (solo) in.insert(j.g.solo.dir + "/" + f.first);
      }
      for (const auto& f : j.g.odds) {
        in.insert(f.name);
        if (solo) in.insert(j.g.solo.dir + "/" + f.name);
      }
      in.insert("replay.sh");
      // The order of the checks counts: fd[0] is the finding shown on the screen and in
      // findings.txt, so how the process ended goes ahead of what its files hold.
      std::vector<finding> fd = jexit(solo ? j.first : oc);
      if (solo)
        for (auto& x : jexit(oc)) fd.push_back({x.kind, j.g.solo.dir, x.line});
      for (auto& x : jdir(j.dir.string(), in)) fd.push_back(x);
      // a halt that printed no halt line of its entry
      if (std::none_of(fd.begin(), fd.end(),
                       [](const finding& x) { return x.kind == "halt without a message"; })) {
        // Asked only when jhalt has reported no silent halt, so that the same stop is not listed
        // twice.
        for (auto& x : jstop(j.dir.string(), solo ? j.first : oc)) fd.push_back(x);
        if (solo)
          for (auto& x : jstop((j.dir / j.g.solo.dir).string(), oc))
            fd.push_back({x.kind, j.g.solo.dir, x.line});
      }
      // the entry as it ran in the metafile against it alone, when both
      // ended of themselves
      if (solo && fd.empty()) {
        // Compared only when nothing else was found, since a run cut short leaves partial files
        // that would differ anyway. These names carry no solo.dir prefix, because jsolo takes them
        // relative to each of the two directories.
        std::set<std::string> own;
        for (const auto& f : j.g.files) own.insert(f.first);
        for (const auto& f : j.g.odds) own.insert(f.name);
        for (auto& x : jsolo(j.dir.string(), (j.dir / j.g.solo.dir).string(), j.g.solo.base, own))
          fd.push_back(x);
      }
      if (!fd.empty()) {
        ++faults;
        const std::string id = std::to_string(o.seed) + "-" + std::to_string(j.num);
        fs::path keep = work / "findings" / id;
        // A finding of the same seed and number from an earlier invocation is cleared first, as a
        // rename onto a directory that is not empty fails.
        fs::remove_all(keep, ec);
        fs::rename(j.dir, keep, ec);
        std::ofstream fl(keep / "finding.txt");
        for (const auto& x : fd) {
          fl << x.kind << ": " << x.file << ": " << x.line << "\n";
          // Counts findings, while faults counts cases: a case with a crash and a sanitizer report
          // adds 1 to faults and 1 to each of the two kinds.
          ++kinds[x.kind];
        }
        const finding& x = fd[0];
        std::printf("FINDING %s [%s] %s: %s\n        %s\n", id.c_str(), x.kind.c_str(), x.file.c_str(),
                    x.line.c_str(), j.g.desc.c_str());
        if (sum) {
          std::fprintf(sum, "%s [%s] %s: %s | %s\n", id.c_str(), x.kind.c_str(), x.file.c_str(),
                       x.line.c_str(), j.g.desc.c_str());
          std::fflush(sum);
        }
        std::fflush(stdout);
      } else if (!o.keep) {
        fs::remove_all(j.dir, ec);
      }
      // The next job moves into place k, so k is not advanced. The reference j must not be used
      // after this line.
      run.erase(run.begin() + static_cast<std::ptrdiff_t>(k));
      if (!o.quiet && done % 200 == 0) {
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("  %llu runs, %llu with faults, %.0f s\n", static_cast<unsigned long long>(done),
                    static_cast<unsigned long long>(faults), s);
        std::fflush(stdout);
      }
    }
    // Sleeps only when no process ended in this round, so a free slot is filled at once and
    // waiting does not keep a processor busy.
    if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (sum) std::fclose(sum);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("tvka_runfuzz: seed %llu, cases %llu to %llu: %llu runs in %.0f s, %llu with faults",
              static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(o.first),
              static_cast<unsigned long long>(end - 1), static_cast<unsigned long long>(done), s,
              static_cast<unsigned long long>(faults));
  for (const auto& [k, n] : kinds) std::printf("; %s %d", k.c_str(), n);
  std::printf("\n");
  if (faults) std::printf("the cases are kept in %s\n", (work / "findings").c_str());
  return faults ? 1 : 0;
}
