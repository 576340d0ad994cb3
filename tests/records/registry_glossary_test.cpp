// The glossary (docs/GLOSSARY.md) names every record of the registry and
// every routine declared in the header of a library, each in the section
// of its library ("## Floor N: `lib`"), with the file it lives in.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/registry.h"
#include "tests/util/floors.h"

namespace tvka {
namespace {

namespace fs = std::filesystem;

using testing::root;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool idch(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with its comments blanked, the contents of its string and
// character literals dropped (the quotes kept) and its preprocessor lines
// blanked, so that only declarations and bodies are left.
std::string code(const std::string& s) {
  std::string o;
  o.reserve(s.size());
  bool linestart = true;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t e = s.find("*/", i + 2);
      const std::size_t end = e == std::string::npos ? s.size() : e + 2;
      for (; i < end; ++i)
        if (s[i] == '\n') o += '\n';
      o += ' ';
    } else if (c == '"' && i > 0 && s[i - 1] == 'R') {
      const std::size_t open = s.find('(', i);
      const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
      const std::size_t e = s.find(close, open);
      i = e == std::string::npos ? s.size() : e + close.size();
      o += "\"\"";
    } else if (c == '"' || c == '\'') {
      ++i;
      while (i < s.size() && s[i] != c) i += s[i] == '\\' ? 2 : 1;
      ++i;
      o += c;
      o += c;
    } else if (c == '#' && linestart) {
      while (i < s.size() && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
    } else {
      if (c == '\n') linestart = true;
      else if (c != ' ' && c != '\t') linestart = false;
      o += c;
      ++i;
    }
  }
  return o;
}

// The statement with its blanks run together, its leading template heads
// and attributes dropped.
std::string head(const std::string& stmt) {
  std::string t;
  for (char c : stmt) {
    const bool sp = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (sp) {
      if (!t.empty() && t.back() != ' ') t += ' ';
    } else {
      t += c;
    }
  }
  for (;;) {
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
    if (t.rfind("template", 0) == 0 && t.find('<') != std::string::npos) {
      std::size_t p = t.find('<');
      int d = 0;
      for (; p < t.size(); ++p) {
        if (t[p] == '<') ++d;
        if (t[p] == '>' && --d == 0) break;
      }
      t.erase(0, p + 1);
    } else if (t.rfind("[[", 0) == 0) {
      const std::size_t e = t.find("]]");
      t.erase(0, e == std::string::npos ? t.size() : e + 2);
    } else {
      break;
    }
  }
  return t;
}

bool word(const std::string& t, const char* w) {
  const std::string s = w;
  for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) {
    const bool before = p == 0 || !idch(t[p - 1]);
    const bool after = p + s.size() >= t.size() || !idch(t[p + s.size()]);
    if (before && after) return true;
  }
  return false;
}

// The name of the routine a statement declares or defines at namespace
// scope, or "" when it declares none (a variable, a type, a macro's call).
std::string routine(const std::string& stmt) {
  const std::string t = head(stmt);
  const std::size_t p = t.find('(');
  if (p == std::string::npos) return {};
  std::string pre = t.substr(0, p);
  while (!pre.empty() && pre.back() == ' ') pre.pop_back();
  if (pre.empty() || pre.find('=') != std::string::npos || word(pre, "operator")) return {};
  std::size_t b = pre.size();
  while (b > 0 && idch(pre[b - 1])) --b;
  const std::string name = pre.substr(b);
  std::string rest = pre.substr(0, b);
  while (!rest.empty() && rest.back() == ' ') rest.pop_back();
  if (name.empty() || rest.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return {};
  if (rest.size() >= 2 && rest.compare(rest.size() - 2, 2, "::") == 0) return {};  // a member
  bool upper = true;  // a macro
  for (char c : name) upper = upper && !std::islower(static_cast<unsigned char>(c));
  if (upper) return {};
  static const std::set<std::string> notnames = {
      "if",   "for",      "while", "switch", "return",   "sizeof",   "static_assert", "decltype",
      "void", "int",      "bool",  "char",   "double",   "float",    "long",          "short",
      "auto", "unsigned", "const", "alignas", "noexcept", "requires"};
  if (notnames.count(name)) return {};
  for (const char* w : {"using", "typedef", "friend", "return", "case", "goto", "delete", "new",
                        "throw", "else", "do"})
    if (rest.rfind(w, 0) == 0 && (rest.size() == std::string(w).size() ||
                                  !idch(rest[std::string(w).size()])))
      return {};
  // a variable built from values (ctor arguments), not a declaration
  std::size_t a = p + 1;
  while (a < t.size() && t[a] == ' ') ++a;
  if (a < t.size() && (std::isdigit(static_cast<unsigned char>(t[a])) || t[a] == '"' ||
                       t[a] == '\'' || t[a] == '-' || t[a] == '{'))
    return {};
  for (const char* v : {"nullptr", "true", "false"})
    if (t.compare(a, std::string(v).size(), v) == 0) return {};
  return name;
}

// The routines a header's text declares or defines at namespace scope
// (namespaces and extern "C" blocks open; the bodies of types, routines
// and initialisers passed over).
std::set<std::string> routines(const std::string& text) {
  const std::string s = code(text);
  std::set<std::string> out;
  const auto close = [&](std::size_t i) {  // the brace that closes the one at i
    int d = 0;
    for (; i < s.size(); ++i) {
      if (s[i] == '{') ++d;
      if (s[i] == '}' && --d == 0) return i;
    }
    return s.size();
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ';') {
      const std::string n = routine(s.substr(start, i - start));
      if (!n.empty()) out.insert(n);
      start = i + 1;
    } else if (c == '}') {
      start = i + 1;
    } else if (c == '{') {
      const std::string stmt = s.substr(start, i - start);
      const std::string t = head(stmt);
      if (t.rfind("namespace", 0) == 0 || t.rfind("inline namespace", 0) == 0 ||
          t.rfind("extern \"", 0) == 0) {
        start = i + 1;
        continue;
      }
      const std::string h = t.substr(0, t.find('('));
      const bool fn = t.find('(') != std::string::npos && t.find(')') != std::string::npos &&
                      !word(h, "struct") && !word(h, "class") && !word(h, "union") &&
                      !word(h, "enum") && h.find('=') == std::string::npos;
      i = close(i);
      if (fn) {
        const std::string n = routine(stmt);
        if (!n.empty()) out.insert(n);
      } else {
        const std::size_t e = s.find(';', i);
        i = e == std::string::npos ? s.size() : e;
      }
      start = i + 1;
    }
  }
  return out;
}

// One line of the glossary: its section (the library), its part ("rec"
// for a Records: table, "rtn" otherwise) and the file it names.
struct gline {
  std::string lib, part, file;
  int line = 0;
};

std::multimap<std::string, gline> glossary() {
  std::multimap<std::string, gline> g;
  std::ifstream in(root / "docs" / "GLOSSARY.md");
  std::string l, lib, part = "rtn";
  for (int n = 1; std::getline(in, l); ++n) {
    if (l.rfind("## Floor ", 0) == 0) {
      const std::size_t a = l.find('`'), b = l.rfind('`');
      lib = a == std::string::npos || b <= a ? "" : l.substr(a + 1, b - a - 1);
      part = "rtn";
    } else if (l == "Records:") {
      part = "rec";
    } else if (l == "Routines:") {
      part = "rtn";
    } else if (l.rfind("| `", 0) == 0 && !lib.empty()) {
      const std::size_t e = l.find('`', 3);
      const std::size_t f1 = l.rfind("| `"), f2 = l.rfind('`');
      if (e == std::string::npos || f1 == 0 || f2 <= f1 + 3) continue;
      g.emplace(l.substr(3, e - 3), gline{lib, part, l.substr(f1 + 3, f2 - f1 - 3), n});
    }
  }
  return g;
}

// Whether the glossary has a line for name in the section of lib (and
// part, when given).
bool listed(const std::multimap<std::string, gline>& g, const std::string& name,
            const std::string& lib, const char* part = nullptr) {
  const auto [a, b] = g.equal_range(name);
  for (auto it = a; it != b; ++it)
    if (it->second.lib == lib && (!part || it->second.part == part)) return true;
  return false;
}

// The parser on a header of every kind of declaration it meets.
TEST(Glossary, ReadsTheRoutinesOfAHeader) {
  const std::string h = R"x(// A fixture header.
#pragma once
#include "util/base.h"
#define TVKA_SQUARE(x) ((x) * (x))

extern "C" {
void daxpy_(const int* n, const double* a, const double* x, const int* incx, double* y,
            const int* incy);
}

namespace tvka {

// a comment that names notroutine(1);
struct pos_t {
  int a = 0;
  void member(int k);
  int twice() const { return 2 * a; }
};
extern pos_t pos;
enum class kind : int { one, two };
using hook = void (*)(const char* text);
extern void (*intfhk)(const char* text);
inline constexpr int limit = 3;
constexpr int cube(int x) { return x * x * x; }
static_assert(cube(2) == 8);
inline const char* const words[2] = {"a(b)", "c;d{"};
TVKA_DICT(tdict, "x y");

void plain(int k, double v = 1.0);
[[noreturn]] void stop();
int overload(int k);
int overload(double v);
template <class T>
inline const T& first(const T& a, const T& b) {
  return a < b ? a : b;
}
inline bool same(double a, double b) { return a == b; }
const char* text(int code);

namespace inner {
inline int helper() { return 1; }
}  // namespace inner

}  // namespace tvka
)x";
  const std::set<std::string> want = {"daxpy_", "cube",  "plain", "stop",  "overload",
                                      "first",  "same",  "text",  "helper"};
  EXPECT_EQ(routines(h), want);
}

TEST(Glossary, NamesEveryRecordAndRoutine) {
  const auto g = glossary();
  ASSERT_GE(g.size(), 900u);
  // every record of the registry, among the records of floor 0 or 1
  for (i32 r = 0; r < nrecs; ++r) {
    const std::string n = rectab[r].name;
    EXPECT_TRUE(listed(g, n, "util", "rec") || listed(g, n, "records", "rec"))
        << "record " << n << " has no line among the records of docs/GLOSSARY.md";
  }
  // every routine of a library header, in its library's section
  i32 count = 0;
  for (const auto& [lib, floor] : testing::table().of) {
    if (!fs::exists(root / lib)) continue;
    for (const auto& e : fs::directory_iterator(root / lib)) {
      if (e.path().extension() != ".h") continue;
      for (const std::string& n : routines(slurp(e.path()))) {
        ++count;
        EXPECT_TRUE(listed(g, n, lib))
            << n << " (" << lib << "/" << e.path().filename().string()
            << ") has no line in the section of " << lib << " of docs/GLOSSARY.md";
      }
    }
  }
  EXPECT_GE(count, 850);
  // every line names a file that exists and holds its name
  for (const auto& [n, l] : g) {
    const fs::path f = root / l.file;
    if (!fs::exists(f)) {
      ADD_FAILURE() << "docs/GLOSSARY.md:" << l.line << ": " << l.file << " does not exist";
      continue;
    }
    const std::string s = slurp(f);
    bool found = false;
    for (std::size_t p = s.find(n); p != std::string::npos && !found; p = s.find(n, p + 1))
      found = (p == 0 || !idch(s[p - 1])) && (p + n.size() >= s.size() || !idch(s[p + n.size()]));
    EXPECT_TRUE(found) << "docs/GLOSSARY.md:" << l.line << ": " << l.file << " does not name " << n;
  }
}

}  // namespace
}  // namespace tvka
