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

// The faults of every file in dir (recursively) but the inputs, which are
// named relative to dir.  The files whose extension is out, err or log,
// and the captured screen and standard error (fz.stdout, fz.stderr), are
// checked only for internal errors and sanitizer reports; every other file
// the run wrote also for unprintable values.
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
    const bool saved = !(ext == ".out" || ext == ".err" || ext == ".log" || rel == "fz.stdout" ||
                         rel == "fz.stderr");
    std::ifstream f(it->path(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    for (auto& x : jtext(rel, ss.str(), saved)) all.push_back(x);
  }
  return all;
}

}  // namespace tvka::runfuzz
