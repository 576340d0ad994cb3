// The judge of the whole-run fuzzer: what counts as a fault in a finished
// run of the program.  Header-only, so that the tests of the fuzz findings
// judge their runs by the same rules.
#pragma once

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tvka::runfuzz {

// One fault found in a run: its kind, the file it shows in and the line.
struct finding {
  std::string kind;
  std::string file;
  std::string line;
};

// How the process ended.
struct outcome {
  bool timedout = false;
  bool signaled = false;
  int signal = 0;
  int status = 0;  // exit status when it exited
};

namespace jdetail {

inline std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A field that cannot be a written number: asterisks, nan or inf in any
// case and sign.  A single asterisk is a mark some tables use.
inline bool badfld(const std::string& t) {
  if (t.find("**") != std::string::npos) return true;
  std::string l = lower(t);
  std::size_t k = (!l.empty() && (l[0] == '+' || l[0] == '-')) ? 1 : 0;
  l = l.substr(k);
  return l.rfind("nan", 0) == 0 || l == "inf" || l == "infinity";
}

inline bool sanrep(const std::string& l) {
  return l.find("AddressSanitizer") != std::string::npos ||
         l.find("LeakSanitizer") != std::string::npos ||
         l.find("UndefinedBehaviorSanitizer") != std::string::npos ||
         l.find("runtime error:") != std::string::npos;
}

}  // namespace jdetail

// The faults of one text: "internal error" for a line holding "Internal
// error", "sanitizer" for a report of the address, leak or
// undefined-behaviour sanitizer, and, when `saved` (a saved table, a saved
// model or the diagnostics file), "unprintable value" for a field of
// asterisks ("**"), nan or inf.  At most one finding of each kind.
inline std::vector<finding> jtext(const std::string& file, const std::string& text, bool saved) {
  std::vector<finding> f;
  bool ie = false, sr = false, uv = false;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    if (!ie && l.find("Internal error") != std::string::npos) {
      ie = true;
      f.push_back({"internal error", file, l});
    }
    if (!sr && jdetail::sanrep(l)) {
      sr = true;
      f.push_back({"sanitizer", file, l});
    }
    if (saved && !uv) {
      std::istringstream w(l);
      std::string t;
      while (w >> t)
        if (jdetail::badfld(t)) {
          uv = true;
          f.push_back({"unprintable value", file, l});
          break;
        }
    }
  }
  return f;
}

// The faults of the process's end: a time-out, a signal (SIGXFSZ: a file
// past the size bound, that is endless output), an exit status other than
// 0 or 1.
inline std::vector<finding> jexit(const outcome& o) {
  if (o.timedout) return {{"time-out", "", "the run did not end within its time bound"}};
  if (o.signaled) {
    if (o.signal == SIGXFSZ) return {{"endless output", "", "a file passed the size bound (SIGXFSZ)"}};
    return {{"crash", "", std::string("signal ") + std::to_string(o.signal) + " (" +
                              strsignal(o.signal) + ")"}};
  }
  if (o.status != 0 && o.status != 1) return {{"exit status", "", std::to_string(o.status)}};
  return {};
}

namespace jdetail {

inline bool begins(const std::string& l, const char* p) { return l.rfind(p, 0) == 0; }

// A line that says why a run stopped: an error line, or one of the two
// refusals that carry no "ERROR:" (a composite without a component in its
// total; run files that could not be opened, whose open error comes first
// anyway).  Warnings and notes do not say why a run stopped.
inline bool explns(const std::string& l) {
  return l.find("ERROR:") != std::string::npos ||
         l.find("Correct the error(s) for the component series and rerun the") != std::string::npos ||
         l.find("unable to open input/output files") != std::string::npos;
}

inline bool anyexp(const std::string& text) {
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l))
    if (explns(l)) return true;
  return false;
}

}  // namespace jdetail

// The halts of one screen that say nothing: "halt without a message" for
// every entry whose lines end in "Program error(s) halt execution for"
// while neither those lines (from the close of the entry before) nor its
// error file hold a line that says why (jdetail::explns).  The error file
// is the one the screen's " Check error file NAME.err" after the halt
// names, read from dir, the directory the run ran in; without that line
// (the run's files were not opened) the screen alone must say it.
inline std::vector<finding> jhalt(const std::string& file, const std::string& screen,
                                  const std::string& dir) {
  using jdetail::begins;
  std::vector<finding> f;
  std::vector<std::string> ls;
  {
    std::istringstream in(screen);
    std::string l;
    while (std::getline(in, l)) ls.push_back(l);
  }
  bool said = false;  // a line of the current entry says why
  for (std::size_t k = 0; k < ls.size(); ++k) {
    const std::string& l = ls[k];
    if (begins(l, " Execution complete for ") || begins(l, " Check error file ") ||
        begins(l, "  Input checking complete for ")) {
      said = false;
      continue;
    }
    if (!begins(l, "  Program error(s) halt execution for ")) {
      said = said || jdetail::explns(l);
      continue;
    }
    bool ok = said;
    said = false;
    std::size_t j = k + 1;
    while (j < ls.size() && ls[j].find_first_not_of(' ') == std::string::npos) ++j;
    if (!ok && j < ls.size() && begins(ls[j], " Check error file ")) {
      const std::string name = ls[j].substr(std::strlen(" Check error file "));
      std::ifstream e(std::filesystem::path(dir) / name, std::ios::binary);
      std::stringstream ss;
      ss << e.rdbuf();
      ok = jdetail::anyexp(ss.str());
    }
    if (!ok) f.push_back({"halt without a message", file, l});
  }
  return f;
}

// The faults of every file in dir (recursively) but the inputs, which are
// named relative to dir.  The files whose extension is out, err or log,
// and the captured screens and standard errors (fz.stdout, fz.stderr, of
// the case's directory and of the one of a run alone within it), are
// checked only for internal errors and sanitizer reports, a screen also
// for halts without a message (jhalt); every other file the run wrote also
// for unprintable values.
inline std::vector<finding> jdir(const std::string& dir, const std::set<std::string>& inputs) {
  namespace fs = std::filesystem;
  std::vector<finding> all;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string rel = fs::relative(it->path(), dir).string();
    if (inputs.count(rel)) continue;
    const std::string ext = it->path().extension().string();
    const std::string name = it->path().filename().string();
    const bool saved = !(ext == ".out" || ext == ".err" || ext == ".log" || name == "fz.stdout" ||
                         name == "fz.stderr");
    std::ifstream f(it->path(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    for (auto& x : jtext(rel, ss.str(), saved)) all.push_back(x);
    if (name == "fz.stdout")
      for (auto& x : jhalt(rel, ss.str(), it->path().parent_path().string())) all.push_back(x);
  }
  return all;
}

namespace jdetail {

// A line with what may differ between two runs of the same files masked:
// the date stamps (" Dec 28, 2026  02.04.47 "), and the diagnostics file's
// date, time and CPU-timing values.
inline std::string unstmp(const std::string& l) {
  std::string o;
  auto dig = [&](std::size_t i) { return i < l.size() && l[i] >= '0' && l[i] <= '9'; };
  auto low = [&](std::size_t i) { return i < l.size() && l[i] >= 'a' && l[i] <= 'z'; };
  auto up = [&](std::size_t i) { return i < l.size() && l[i] >= 'A' && l[i] <= 'Z'; };
  for (std::size_t i = 0; i < l.size();) {
    // " Mmm dd, yyyy  hh.mm.ss ": 24 characters
    const bool stamp = i + 24 <= l.size() && l[i] == ' ' && up(i + 1) && low(i + 2) && low(i + 3) &&
                       l[i + 4] == ' ' && (l[i + 5] == ' ' || dig(i + 5)) && dig(i + 6) &&
                       l[i + 7] == ',' && l[i + 8] == ' ' && dig(i + 9) && dig(i + 12) &&
                       l[i + 13] == ' ' && l[i + 14] == ' ' && dig(i + 15) && l[i + 17] == '.' &&
                       l[i + 20] == '.' && dig(i + 22) && l[i + 23] == ' ';
    if (stamp) {
      o += "<stamp>";
      i += 24;
    } else {
      o += l[i++];
    }
  }
  if (o.rfind("date: ", 0) == 0 || o.rfind("time: ", 0) == 0) return o.substr(0, 5) + "<t>";
  // key: 0.dddddddd E+dd, a CPU time
  const std::size_t c = o.find(": 0.");
  if (c != std::string::npos && o.size() == c + 16 && o[c + 12] == 'E') return o.substr(0, c + 1) + "<t>";
  return o;
}

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The files of dir and of its subdirectory gr whose name begins with
// "base.", the inputs and the log (the invocation's, not the run's) aside.
inline std::set<std::string> runfls(const std::string& dir, const std::string& base,
                                    const std::set<std::string>& inputs) {
  namespace fs = std::filesystem;
  std::set<std::string> out;
  for (const std::string sub : {"", "gr"}) {
    std::error_code ec;
    const fs::path d = sub.empty() ? fs::path(dir) : fs::path(dir) / sub;
    for (auto it = fs::directory_iterator(d, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const std::string name = it->path().filename().string();
      const std::string rel = sub.empty() ? name : sub + "/" + name;
      if (name.rfind(base + ".", 0) != 0 || inputs.count(rel) || it->path().extension() == ".log")
        continue;
      out.insert(rel);
    }
  }
  return out;
}

}  // namespace jdetail

// A process that ended with a non-zero status while no entry ran through
// (no " Execution complete for " on its screen: an entry that did and whose
// sliding spans or history were not carried out makes the status 1 too,
// its error file saying why in a note) and neither its screen nor its
// standard error (fz.stdout, fz.stderr of dir) nor an error file under dir
// holds a line that says why (jdetail::explns): "halt without a message".
// It backs jhalt, which judges the entries that printed their halt line,
// for a run that stopped without one.
inline std::vector<finding> jstop(const std::string& dir, const outcome& o) {
  namespace fs = std::filesystem;
  if (o.timedout || o.signaled || o.status == 0) return {};
  {
    std::istringstream in(jdetail::slurp(fs::path(dir) / "fz.stdout"));
    std::string l;
    while (std::getline(in, l))
      if (jdetail::begins(l, " Execution complete for ")) return {};
  }
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string name = it->path().filename().string();
    const bool screen = (name == "fz.stdout" || name == "fz.stderr") &&
                        it->path().parent_path() == fs::path(dir);
    if (!screen && it->path().extension() != ".err") continue;
    if (jdetail::anyexp(jdetail::slurp(it->path()))) return {};
  }
  return {{"halt without a message", "",
           "exit status " + std::to_string(o.status) +
               ", and no line on the screen or in an error file says why"}};
}

// An entry of a metafile against the same spec run alone: "metafile entry"
// for every file of the entry's output base (in dir and in its graphics
// directory gr, the log aside) that only one of the two runs left, or that
// differs between them, the date stamps and timings masked.  meta: the
// directory of the metafile's run, alone: that of the run alone; inputs:
// the files that were there before either.
inline std::vector<finding> jsolo(const std::string& meta, const std::string& alone,
                                  const std::string& base, const std::set<std::string>& inputs) {
  std::vector<finding> f;
  const std::set<std::string> a = jdetail::runfls(meta, base, inputs),
                              b = jdetail::runfls(alone, base, inputs);
  for (const auto& n : a)
    if (!b.count(n)) f.push_back({"metafile entry", n, "left by the entry of the metafile only"});
  for (const auto& n : b)
    if (!a.count(n)) f.push_back({"metafile entry", n, "left by the run alone only"});
  for (const auto& n : a) {
    if (!b.count(n)) continue;
    std::istringstream x(jdetail::slurp(std::filesystem::path(meta) / n)),
        y(jdetail::slurp(std::filesystem::path(alone) / n));
    std::string l1, l2;
    for (int k = 1;; ++k) {
      const bool g1 = static_cast<bool>(std::getline(x, l1)), g2 = static_cast<bool>(std::getline(y, l2));
      if (!g1 && !g2) break;
      if (g1 != g2 || jdetail::unstmp(l1) != jdetail::unstmp(l2)) {
        f.push_back({"metafile entry", n,
                     "line " + std::to_string(k) + " differs from the run alone: \"" + (g1 ? l1 : "") +
                         "\" against \"" + (g2 ? l2 : "") + "\""});
        break;
      }
    }
  }
  return f;
}

}  // namespace tvka::runfuzz
