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
#include <cstdio>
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
  o << "## Command line\n\n"
       "    tvka spec [output] [flags]\n"
       "    tvka -i spec [-o output] [flags]\n"
       "    tvka -m runs [flags]\n"
       "    tvka -i spec -d data [flags]\n\n"
       "Names are given without their extensions (`.spc`, `.mta`, `.dta`). A flag is a dash and "
       "one letter, in either case; a flag takes no value except the name that follows `-i`, "
       "`-o`, `-m`, `-d` or `-g`, so the positional names come first.\n\n"
       "| flag | followed by | meaning |\n|---|---|---|\n";
  for (const xflag& f : xflags())
    o << "| `-" << f.c << "` | " << (f.arg[0] ? code(f.arg) : "-") << " | " << cell(f.mean)
      << " |\n";
  o << "\n### Files of each mode\n\n| mode | files |\n|---|---|\n";
  for (const xfnam& n : xfnams()) o << "| `" << n.mode << "` | " << cell(n.files) << " |\n";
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
       "- [Diagnostics file keys](#diagnostics-file-keys)\n\n";
  cmdline(o);
  specs(o);
  levels(o);
  variables(o);
  layouts(o);
  keys(o);
  return o.str();
}

std::string slurp(const char* path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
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
