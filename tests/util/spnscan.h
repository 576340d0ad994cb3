// The scan of the writes of the span and pass state, as the tests read the
// sources (tests/util/spnfld_test.cpp, tests/records/registry_test.cpp).
//
// The fields of that state are declared spnfld<T> (util/spnfld.h) in the
// records; owned() reads them from the declarations, writes() finds the
// lines of a source that write one of them.  The scan works on tokens of
// the text with its comments and literals blanked, so that a spelling
// spread over lines or spaced out is found as well as a plain one.
#pragma once

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/util/floors.h"

namespace tvka::testing {

inline std::string spnslurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text with its comments and the contents of its string and character
// literals blanked, newlines kept, so that a line number of the text is one
// of the file.  A quote between two digits is a digit separator.
inline std::string spncode(const std::string& s) {
  std::string o = s;
  enum { plain, line, block, str, chr } st = plain;
  const auto xd = [&](std::size_t i) {
    return i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i], n = i + 1 < s.size() ? s[i + 1] : '\0';
    switch (st) {
      case plain:
        if (c == '/' && n == '/') {
          st = line;
          o[i] = ' ';
        } else if (c == '/' && n == '*') {
          st = block;
          o[i] = ' ';
        } else if (c == '"') {
          st = str;
        } else if (c == '\'' && !(i > 0 && xd(i - 1) && xd(i + 1))) {
          st = chr;
        }
        break;
      case line:
        if (c == '\n') st = plain;
        else o[i] = ' ';
        break;
      case block:
        if (c == '*' && n == '/') {
          st = plain;
          o[i] = o[i + 1] = ' ';
          ++i;
        } else if (c != '\n') {
          o[i] = ' ';
        }
        break;
      case str:
      case chr:
        if (c == '\\' && i + 1 < s.size()) {
          o[i] = ' ';
          if (s[i + 1] != '\n') o[i + 1] = ' ';
          ++i;
        } else if (c == (st == str ? '"' : '\'')) {
          st = plain;
        } else if (c != '\n') {
          o[i] = ' ';
        }
        break;
    }
  }
  return o;
}

// The fields of the span and pass state: record -> its spnfld fields, read
// from the declarations "spnfld<...> name{...};" inside "struct record_t {"
// of util/records.h and of the headers of records/.
inline std::map<std::string, std::set<std::string>> spnowned() {
  namespace fs = std::filesystem;
  std::map<std::string, std::set<std::string>> m;
  std::vector<fs::path> heads = {root / "util" / "records.h"};
  for (const auto& e : fs::directory_iterator(root / "records"))
    if (e.path().extension() == ".h") heads.push_back(e.path());
  const auto ident = [](const std::string& l, std::size_t p) {
    std::size_t e = p;
    while (e < l.size() && (std::isalnum(static_cast<unsigned char>(l[e])) != 0 || l[e] == '_')) ++e;
    return l.substr(p, e - p);
  };
  for (const auto& h : heads) {
    std::istringstream in(spncode(spnslurp(h)));
    std::string l, cur;
    while (std::getline(in, l)) {
      if (l.rfind("struct ", 0) == 0) {
        const std::string n = ident(l, 7);
        cur = n.size() > 2 && n.compare(n.size() - 2, 2, "_t") == 0 &&
                      l.find('{', 7 + n.size()) != std::string::npos
                  ? n.substr(0, n.size() - 2)
                  : "";
        continue;
      }
      if (l.rfind("};", 0) == 0) {
        cur.clear();
        continue;
      }
      const std::size_t a = l.find_first_not_of(' ');
      if (cur.empty() || a == std::string::npos || a == 0 || l.compare(a, 7, "spnfld<") != 0)
        continue;
      std::size_t p = a + 7;
      for (int depth = 1; p < l.size() && depth > 0; ++p) depth += l[p] == '<' ? 1 : l[p] == '>' ? -1 : 0;
      while (p < l.size() && l[p] == ' ') ++p;
      const std::string f = ident(l, p);
      if (!f.empty() && l.find('{', p) == p + f.size()) m[cur].insert(f);
    }
  }
  return m;
}

namespace spn {

struct tok {
  std::string s;
  std::size_t line;  // from 0
};

inline bool word(const std::string& s) {
  return !s.empty() && (std::isalpha(static_cast<unsigned char>(s[0])) != 0 || s[0] == '_');
}

// The tokens of a blanked text: names, numbers and operators, the longest
// operator first.
inline std::vector<tok> tokens(const std::string& c) {
  static const char* const ops[] = {"<<=", ">>=", "->", "::", "++", "--", "+=", "-=", "*=",
                                    "/=",  "%=",  "&=", "|=", "^=", "==", "!=", "<=", ">=",
                                    "&&",  "||",  "<<", ">>"};
  std::vector<tok> v;
  std::size_t ln = 0;
  for (std::size_t i = 0; i < c.size();) {
    const unsigned char ch = static_cast<unsigned char>(c[i]);
    if (ch == '\n') {
      ++ln;
      ++i;
    } else if (std::isspace(ch) != 0) {
      ++i;
    } else if (std::isalnum(ch) != 0 || ch == '_') {
      std::size_t e = i;
      while (e < c.size() &&
             (std::isalnum(static_cast<unsigned char>(c[e])) != 0 || c[e] == '_' ||
              (std::isdigit(ch) != 0 && (c[e] == '.' || c[e] == '\''))))
        ++e;
      v.push_back({c.substr(i, e - i), ln});
      i = e;
    } else {
      std::size_t n = 1;
      for (const char* o : ops) {
        const std::size_t k = std::char_traits<char>::length(o);
        if (c.compare(i, k, o) == 0) {
          n = k;
          break;
        }
      }
      v.push_back({c.substr(i, n), ln});
      i += n;
    }
  }
  return v;
}

// The index past the group that opens at t[i] ("(" or "<"), or i when t[i]
// opens none.  A ">>" closes two angles.
inline std::size_t past(const std::vector<tok>& t, std::size_t i) {
  if (i >= t.size() || (t[i].s != "(" && t[i].s != "<")) return i;
  const bool ang = t[i].s == "<";
  int depth = 0;
  for (std::size_t k = i; k < t.size(); ++k) {
    const std::string& s = t[k].s;
    if (ang) {
      depth += s == "<" ? 1 : s == ">" ? -1 : s == ">>" ? -2 : 0;
      if (s == "(" || s == ";") return i;  // an operator, not a template's list
    } else {
      depth += s == "(" ? 1 : s == ")" ? -1 : 0;
    }
    if (depth <= 0) return k + 1;
  }
  return t.size();
}

}  // namespace spn

// The writes of the fields of m in one source text: "line: text of the
// line" for each line with one.  A write: an assignment (=, +=, ..., >>=) to
// a field, to an element of one or to a whole record, ++ and -- on a field,
// a field given to swap, a non-const reference or pointer bound to a field
// or to a whole record, a record or a field in the first argument of
// memcpy, memset, memmove or std::construct_at, in the place of a
// placement new or under a const_cast.
inline std::vector<std::string> spnwrites(const std::string& text,
                                          const std::map<std::string, std::set<std::string>>& m) {
  using spn::tok;
  const std::vector<tok> t = spn::tokens(spncode(text));
  const std::size_t nt = t.size();
  const auto at = [&](std::size_t i) -> const std::string& {
    static const std::string none;
    return i < nt ? t[i].s : none;
  };
  static const std::set<std::string> asg = {"=",  "+=", "-=", "*=", "/=", "%=", "&=",
                                            "|=", "^=", "<<=", ">>=", "++", "--"};
  static const std::set<std::string> stop = {";", "{", "}", "(", ")", ",", ":", "?"};
  static const std::set<std::string> kw = {"return", "else", "do", "case", "throw", "delete",
                                           "co_return", "co_yield", "sizeof"};
  // A use of a record at i: its first token (a "tvka::" before it
  // included), the index past it (the field and its element included),
  // whether it names a field; first npos when the name at i is not one of
  // the records (a member of something else, or another name).
  struct use {
    std::size_t first = std::string::npos, end = 0;
    bool field = false;
  };
  const auto useat = [&](std::size_t i) {
    use u;
    const auto r = m.find(at(i));
    if (r == m.end()) return u;
    std::size_t b = i;
    if (i >= 1 && (at(i - 1) == "." || at(i - 1) == "->")) return u;
    if (i >= 1 && at(i - 1) == "::") {
      // tvka::x, or ::tvka::x; not a member of another namespace or class
      if (i < 2 || at(i - 2) != "tvka") return u;
      b = i - 2;
      if (b >= 1 && (at(b - 1) == "." || at(b - 1) == "->")) return u;
      if (b >= 1 && at(b - 1) == "::") {
        if (b >= 2 && (spn::word(at(b - 2)) || at(b - 2) == ">")) return u;
        --b;
      }
    }
    u.first = b;
    u.end = i + 1;
    if (at(i + 1) == "." && r->second.count(at(i + 2))) {
      u.field = true;
      u.end = i + 3;
      while (at(u.end) == "(") u.end = spn::past(t, u.end);
    }
    return u;
  };
  // A use of a field of the span and pass state, or of a whole record that
  // holds some (not a use of one of its other fields).
  const auto whole = [&](const use& u) {
    return u.first != std::string::npos &&
           (u.field || (at(u.end) != "." && at(u.end) != "->"));
  };
  // A declaration of a non-const reference or pointer that binds the use
  // starting at b: "T& r = x.f", "T* p = &x.f", "auto& w = x".
  const auto binds = [&](std::size_t b) {
    if (b >= 1 && at(b - 1) == "&") --b;
    if (b < 4 || at(b - 1) != "=" || !spn::word(at(b - 2))) return false;
    const std::string& rf = at(b - 3);
    if (rf != "&" && rf != "&&" && rf != "*") return false;
    const std::string& ty = at(b - 4);
    if (!(spn::word(ty) || ty == ">" || ty == ">>") || kw.count(ty)) return false;
    // the type, back to the start of the declaration (a comma inside the
    // angles of a template's arguments is part of it)
    for (std::size_t k = b - 4, depth = 0;; --k) {
      if (at(k) == ">") ++depth;
      else if (at(k) == ">>") depth += 2;
      else if (at(k) == "<" && depth > 0) --depth;
      else if (depth == 0 && stop.count(at(k))) break;
      if (at(k) == "const") return false;
      if (k == 0) break;
    }
    return true;
  };
  std::set<std::size_t> hit;
  for (std::size_t i = 0; i < nt; ++i) {
    const use u = useat(i);
    if (u.first == std::string::npos) continue;
    const std::size_t ln = t[u.first].line;
    if (u.field) {
      if (asg.count(at(u.end))) hit.insert(ln);
      if (u.first >= 1 && (at(u.first - 1) == "++" || at(u.first - 1) == "--"))
        hit.insert(t[u.first - 1].line);
    } else if (at(u.end) == "=") {
      hit.insert(ln);
    }
    if (whole(u) && binds(u.first))
      hit.insert(t[u.first].line);
  }
  // the calls and casts whose argument a write goes through: a record
  // anywhere in the group (first: in the first argument alone)
  const auto inside = [&](std::size_t open, bool first) {
    const std::size_t end = spn::past(t, open);
    int depth = 0;
    for (std::size_t k = open + 1; k + 1 < end; ++k) {
      depth += at(k) == "(" ? 1 : at(k) == ")" ? -1 : 0;
      if (first && depth == 0 && at(k) == ",") break;
      if (whole(useat(k))) return true;
    }
    return false;
  };
  for (std::size_t i = 0; i < nt; ++i) {
    const std::string& s = t[i].s;
    if (s == "swap" && at(i + 1) == "(") {
      if (inside(i + 1, false)) hit.insert(t[i].line);
    } else if ((s == "memcpy" || s == "memset" || s == "memmove" || s == "construct_at") &&
               at(i + 1) == "(") {
      if (inside(i + 1, true)) hit.insert(t[i].line);
    } else if (s == "new" && at(i + 1) == "(") {
      if (inside(i + 1, false)) hit.insert(t[i].line);
    } else if (s == "const_cast" && at(i + 1) == "<") {
      const std::size_t k = spn::past(t, i + 1);
      if (at(k) == "(" && inside(k, false)) hit.insert(t[i].line);
    }
  }
  std::vector<std::string> lines;
  {
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
  }
  std::vector<std::string> v;
  for (const std::size_t ln : hit)
    v.push_back(std::to_string(ln + 1) + ": " + (ln < lines.size() ? lines[ln] : ""));
  return v;
}

}  // namespace tvka::testing
