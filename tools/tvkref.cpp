// Writes the user reference docs/reference.md from the program's own
// dictionaries: the flags of the command line (run/tvka.h), the argument
// tables of the spec handlers (spec/argdoc.h), the predefined regression
// variables (regarima/effects.h), the data file layouts (spec/datafile.h),
// the table and statistic catalogue (records/codes.h) and the catalogue of
// the diagnostics-file keys (run/dgncat.h).
//
//   tvka_ref               the reference on standard output
//   tvka_ref FILE          the reference into FILE
//   tvka_ref --check FILE  status 0 when FILE holds the reference as it
//                          would be written now, 1 (with the first line
//                          that differs) otherwise
//   tvka_ref --sections SRC  status 0 when the manual sections that the
//                          messages of the sources under SRC name are the
//                          ones the reference maps, 1 otherwise
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "records/codes.h"
#include "run/dgncat.h"
#include "run/tvka.h"
#include "spec/adpdrg.h"
#include "spec/argdoc.h"
#include "spec/datafile.h"
#include "util/limits.h"

namespace {

using namespace tvka;

std::string str(std::string_view v) { return std::string(v); }

// A table cell: "|" escaped, "" shown as a dash.
std::string cell(std::string_view v) {
  std::string s;
  for (char c : v) {
    if (c == '|') s += "\\|";
    else s.push_back(c);
  }
  return s.empty() ? "-" : s;
}

std::string code(std::string_view v) { return v.empty() ? "-" : "`" + str(v) + "`"; }

// The words of a blank-separated list as "`a`, `b`", each once.
std::string words(const char* w) {
  std::vector<std::string> seen;
  std::string out;
  std::istringstream is(w);
  std::string x;
  while (is >> x) {
    bool dup = false;
    for (const auto& s : seen) dup = dup || s == x;
    if (dup) continue;
    seen.push_back(x);
    if (!out.empty()) out += ", ";
    out += "`" + x + "`";
  }
  return out;
}

std::string values(const argdoc& a) {
  std::string v;
  if (a.vals.words) v = words(a.vals.words);
  if (a.vals.text[0]) {
    if (!v.empty()) v += " ";
    v += a.vals.text;
  }
  switch (a.kind) {
    case akprt:
      return "levels `default`, `none`, `brief`, `alltables`, `all`; table names of the spec, "
             "each optionally after `+` or `-`";
    case aksav: return "table names of the spec that have an extension";
    case aksvl: return "statistic names of the spec";
    case akvars: return "see [Regression variables](#regression-variables)";
    case akfmt: return "see [Data file layouts](#data-file-layouts), or a record format such as `(12f6.0)`";
    default: break;
  }
  return v;
}

std::string lvls(int t) {
  static const char* const nm[nprtlv + 1] = {"", "default", "none", "brief", "alltables", "all"};
  std::string s;
  for (int l = lvldef; l <= lvlall; ++l) {
    if (l == lvlnon || !tbllvl(t, l)) continue;
    if (!s.empty()) s += ", ";
    s += nm[l];
  }
  return s;
}

std::string title(int t) {
  ftext<150> b;
  int n = 0;
  if (!tblttl(t, false, false, false, "period", "percent change", "ratio", false, b, n)) return "";
  return std::string(b.data(), static_cast<std::size_t>(n));
}

// The anchor GitHub-style renderers give a heading.
std::string anchor(std::string_view h) {
  std::string a;
  for (char c : h) {
    if (c >= 'A' && c <= 'Z') a.push_back(static_cast<char>(c - 'A' + 'a'));
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') a.push_back(c);
    else if (c == ' ') a.push_back('-');
  }
  return a;
}

void cmdline(std::ostream& o) {
  o << "## Command line\n\n";
  for (const char* u : xusage()) o << "    " << u << "\n";
  o << "\n" << xnote() << "\n\n"
    << "| flag | followed by | meaning |\n|---|---|---|\n";
  for (const xflag& f : xflags())
    o << "| `-" << f.c << "` | " << (f.arg[0] ? code(f.arg) : "-") << " | " << cell(f.mean)
      << " |\n";
  o << "\n### Files of each mode\n\n| mode | files |\n|---|---|\n";
  for (const xfnam& n : xfnams()) o << "| `" << n.mode << "` | " << cell(n.files) << " |\n";
  o << "\n### Paths\n\n"
       "Every name is used as it is written: an absolute name as it is, a relative one from "
       "the current directory, where tvka is started, whatever the directory of the spec or "
       "the metafile that holds it.\n\n"
       "| name | where a relative name is found |\n|---|---|\n";
  for (const xpath& n : xpaths()) o << "| " << n.what << " | " << cell(n.how) << " |\n";
  o << "\n### Exit status\n\n| status | meaning |\n|---|---|\n";
  for (const xstat& s : xstats()) o << "| " << s.code << " | " << cell(s.mean) << " |\n";
  o << "\n";
}

void specs(std::ostream& o) {
  o << "## Specs\n\n"
       "A spec file is a sequence of specs, each a name and its arguments in braces: "
       "`name{ argument = value ... }`. A value is one item or a list in parentheses; a "
       "list separates its items by blanks or commas, and an empty place between commas "
       "keeps the default where the argument allows it. Names and choices are matched "
       "whole and case-blind; a text with blanks is quoted (`\"...\"`). A date is "
       "`year.month` (`1990.jan`) or `year.period` (`1990.3`). `#` starts a comment.\n\n"
       "| spec | what it asks for |\n|---|---|\n";
  for (const spcdoc& s : spcdocs())
    o << "| [`" << s.name << "`](#" << anchor(str(s.name) + " spec") << ") | " << cell(s.mean) << " |\n";
  o << "\n";
  for (const spcdoc& s : spcdocs()) {
    std::string m = str(s.mean);
    if (!m.empty() && m[0] >= 'a' && m[0] <= 'z') m[0] = static_cast<char>(m[0] - 'a' + 'A');
    o << "### " << s.name << " spec\n\n" << m << ".\n\n"
      << "| argument | kind | values | default | meaning |\n|---|---|---|---|---|\n";
    for (const argdoc& a : s.args)
      o << "| `" << a.word << "` | " << aknam(a.kind) << " | " << cell(values(a)) << " | "
        << cell(a.dflt) << " | " << cell(a.mean) << " |\n";
    o << "\n";
    int first = 0, count = 0;
    if (tblslc(s.name, first, count)) {
      o << "Tables of `" << s.name << "` (for `print` and `save`: the long or the short name; "
        << "a table without an extension cannot be saved):\n\n"
        << "| long name | short name | extension | printed at levels | contents |\n"
        << "|---|---|---|---|---|\n";
      for (int t = first + 1; t <= first + count; ++t)
        o << "| `" << tbllng(t) << "` | `" << tblsht(t) << "` | " << code(tblext(t)) << " | "
          << cell(lvls(t)) << " | " << cell(title(t)) << " |\n";
      o << "\n";
    }
    if (svlslc(s.name, first, count)) {
      o << "Statistics of `" << s.name << "` (for `savelog`: the long or the short name; the "
        << "key heads the statistic's line in the log):\n\n"
        << "| long name | short name | key |\n|---|---|---|\n";
      for (int k = first + 1; k <= first + count; ++k)
        o << "| `" << svllng(k) << "` | `" << svlsht(k) << "` | `" << svlkey(k) << "` |\n";
      o << "\n";
    }
  }
}

void levels(std::ostream& o) {
  o << "## Print levels\n\n"
       "`print` takes a level and table names: the level chooses the tables that are not "
       "named, `+name` prints a table and `-name` leaves it out. `default` is in force when "
       "`print` is not given (no table unless named with the flag `-n`).\n\n"
       "| level | tables |\n|---|---|\n";
  int n[nprtlv + 1] = {};
  for (int t = 1; t <= ntblcd; ++t)
    for (int l = lvldef; l <= lvlall; ++l) n[l] += tbllvl(t, l) ? 1 : 0;
  o << "| `default` | the " << n[lvldef] << " tables of the default printout |\n"
    << "| `none` | no table |\n"
    << "| `brief` | " << n[lvlbrf] << " tables |\n"
    << "| `alltables` | " << n[lvlalt] << " tables: all but most plots and spectra |\n"
    << "| `all` | all " << n[lvlall] << " tables |\n\n";
}

void variables(std::ostream& o) {
  o << "## Regression variables\n\n"
       "The `variables` of the `regression` and `lntregression` specs. A window `w` or day `d` "
       "is written in brackets (`easter[8]`); a date is written as in a spec (`ao1995.jan`).\n\n"
       "| variable | written | meaning |\n|---|---|---|\n";
  for (const vardoc& v : prddoc())
    o << "| `" << v.word << "` | `" << v.form << "` | " << cell(v.mean) << " |\n";
  o << "\n";
}

void layouts(std::ostream& o) {
  o << "## Data file layouts\n\n"
       "The `format` of a data file: one of these names, or a record format in parentheses "
       "(fixed-column edit descriptors such as `(12f6.0)`).\n\n"
       "| layout | contents |\n|---|---|\n";
  for (const dfldoc& d : dfldocs()) o << "| `" << d.name << "` | " << cell(d.mean) << " |\n";
  o << "\n";
}

void keys(std::ostream& o) {
  o << "## Diagnostics file keys\n\n"
       "The diagnostics file (`output.udg`, with `-s` or `-g`, or with a `metadata` spec) "
       "holds one line per item: a key, a colon, a blank and the value. In a key, `#` stands "
       "for a digit and `*` for a name, a date or a number. A timing key holds the CPU "
       "seconds at that point.\n\n";
  std::string_view grp;
  for (const dgndoc& d : dgncat()) {
    if (d.grp != grp) {
      grp = d.grp;
      o << "### " << grp << "\n\n| key | value |\n|---|---|\n";
    }
    o << "| `" << d.key << "` | " << cell(d.mean) << " |\n";
    if (&d == &dgncat().back()) o << "\n";
  }
}

// The limits a run meets (util/limits.h).
void limits(std::ostream& o) {
  struct lim {
    int n;
    const char* what;
  };
  const lim t[] = {
      {nobsmx, "observations of the series with its backcasts and forecasts"},
      {nyrmx, "years that series spans"},
      {nprdmx, "periods a year (`period`)"},
      {ncolmx, "regression effects of the model, automatic outliers included"},
      {nusrmx, "user-defined regressors"},
      {nfcmx, "forecasts, and backcasts (`maxlead`, `maxback`)"},
      {pordr, "the full AR or MA order of the model"},
      {mxentr, "entries of a metafile (more are not read; `scripts/batch.sh` runs any number)"},
      {namlen, "characters of a file name, an output name or the graphics directory"},
  };
  o << "## Program limits\n\n"
       "What one run can hold. Input past a limit gets a message that names the limit. The "
       "limits are fixed when the program is built (`util/limits.h`).\n\n"
       "| limit | what |\n|---|---|\n";
  for (const lim& l : t) o << "| " << l.n << " | " << l.what << " |\n";
  o << "\n";
}

// The sections of the program's manual that messages name ("See Section 5
// of the Tavisk Reference Manual"), and where this reference has them.
struct mansec {
  const char* sec;   // the number the messages give
  const char* msgs;  // messages that name it
  const char* here;  // where to look in this reference
};
constexpr mansec mansect[] = {
    {"2", "Must specify either an input specification file name",
     "[Command line](#command-line): how to run the program, its names and flags"},
    {"2.7",
     "Seasonal period too large; Length of forecast augmented series ... exceeds program "
     "limit; Number of years spanned by the forecast augmented series ... exceeds program "
     "limit; Adding ... exceeds the number of regression effects allowed",
     "[Program limits](#program-limits)"},
    {"5",
     "Estimation failed to converge; Deviance value increased during likelihood "
     "maximization; Estimation errors occured during the automatic model selection "
     "procedure; the outlier search did not converge",
     "the regARIMA model: [`estimate`](#estimate-spec) (`maxiter`, `tol`, `exact`), "
     "[`arima`](#arima-spec) (initial and fixed coefficients), [`automdl`](#automdl-spec) "
     "(`maxorder`), [`pickmdl`](#pickmdl-spec), [`outlier`](#outlier-spec), "
     "[`regression`](#regression-spec) and the [Regression variables](#regression-variables)"},
    {"7", "Improper entry for usertype; Not enough data to perform history analysis",
     "[Specs](#specs), each spec and its arguments: here `usertype` of "
     "[`regression`](#regression-spec) and `start` of [`history`](#history-spec)"},
};

void mansecs(std::ostream& o) {
  o << "## Manual sections named in messages\n\n"
       "Some messages end with \"See Section N of the Tavisk Reference Manual\". These are "
       "the places of this reference that cover each such section.\n\n"
       "| section | named by | in this reference |\n|---|---|---|\n";
  for (const mansec& m : mansect)
    o << "| " << m.sec << " | " << cell(m.msgs) << " | " << cell(m.here) << " |\n";
  o << "\n";
}

std::string reference() {
  std::ostringstream o;
  o << "# tvka reference\n\n"
       "<!-- Generated by tools/tvkref.cpp from the program's dictionaries; do not edit. "
       "Regenerate with: cmake --build build --target reference -->\n\n"
       "What a spec file may hold, what the program writes, and how to call it. The "
       "[user guide](guide.md) walks through one run.\n\n"
       "- [Command line](#command-line)\n- [Specs](#specs)\n- [Print levels](#print-levels)\n"
       "- [Regression variables](#regression-variables)\n"
       "- [Data file layouts](#data-file-layouts)\n"
       "- [Diagnostics file keys](#diagnostics-file-keys)\n"
       "- [Program limits](#program-limits)\n"
       "- [Manual sections named in messages](#manual-sections-named-in-messages)\n\n";
  cmdline(o);
  specs(o);
  levels(o);
  variables(o);
  layouts(o);
  keys(o);
  limits(o);
  mansecs(o);
  return o.str();
}

std::string slurp(const char* path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The sections that the program's messages name ("See Section 2.7 of the
// Tavisk Reference Manual", also split over two lines), from the sources of
// the libraries under src: each must be in mansect, and each of mansect
// named by some message.  0 when they agree, 1 (with what differs) when not.
int chksec(const std::filesystem::path& src) {
  namespace fs = std::filesystem;
  std::vector<std::string> named;
  for (auto it = fs::recursive_directory_iterator(src); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string n = it->path().filename().string();
    if (it->is_directory()) {
      if (it.depth() == 0 && (n[0] == '.' || n.rfind("build", 0) == 0 || n == "tests" ||
                              n == "tools" || n == "fuzz" || n == "bench"))
        it.disable_recursion_pending();
      continue;
    }
    if (it->path().extension() != ".cpp" && it->path().extension() != ".h") continue;
    std::istringstream f(slurp(it->path().string().c_str()));
    std::string line;
    while (std::getline(f, line)) {
      for (std::size_t p = line.find("ee Section "); p != std::string::npos;
           p = line.find("ee Section ", p + 1)) {
        if (p == 0 || (line[p - 1] != 'S' && line[p - 1] != 's')) continue;
        std::size_t a = p + 11, b = a;
        while (b < line.size() && ((line[b] >= '0' && line[b] <= '9') || line[b] == '.')) ++b;
        while (b > a && line[b - 1] == '.') --b;
        if (b == a) continue;
        const std::string sec = line.substr(a, b - a);
        bool known = false;
        for (const mansec& m : mansect) known = known || sec == m.sec;
        if (!known) {
          std::printf("%s names Section %s of the manual, which the reference's section "
                      "\"Manual sections named in messages\" (tools/tvkref.cpp) lacks\n",
                      it->path().string().c_str(), sec.c_str());
          return 1;
        }
        named.push_back(sec);
      }
    }
  }
  for (const mansec& m : mansect) {
    bool used = false;
    for (const std::string& n : named) used = used || n == m.sec;
    if (!used) {
      std::printf("no message names Section %s any more: drop it from tools/tvkref.cpp\n", m.sec);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--sections") return chksec(argv[2]);
  const std::string ref = reference();
  if (argc == 3 && std::string_view(argv[1]) == "--check") {
    const std::string old = slurp(argv[2]);
    if (old == ref) return 0;
    std::istringstream a(old), b(ref);
    std::string la, lb;
    int n = 0;
    for (;;) {
      ++n;
      const bool ga = static_cast<bool>(std::getline(a, la));
      const bool gb = static_cast<bool>(std::getline(b, lb));
      if (!ga && !gb) break;
      if (ga != gb || la != lb) {
        std::printf("%s differs from the generated reference at line %d:\n  file: %s\n  now:  %s\n"
                    "Regenerate it: cmake --build build --target reference\n",
                    argv[2], n, ga ? la.c_str() : "(end)", gb ? lb.c_str() : "(end)");
        break;
      }
    }
    return 1;
  }
  if (argc == 2) {
    std::ofstream f(argv[1], std::ios::binary);
    f << ref;
    return f ? 0 : 1;
  }
  std::fwrite(ref.data(), 1, ref.size(), stdout);
  return 0;
}
