#include "util/ffmt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/farr.h"

namespace tvka {

namespace {

int stars(char* out, int w) {
  std::memset(out, '*', static_cast<std::size_t>(w));
  return w;
}

// Right-justifies the len characters of s into out[0..w).
int rjust(char* out, int w, const char* s, int len) {
  if (len > w) return stars(out, w);
  std::memset(out, ' ', static_cast<std::size_t>(w - len));
  std::memcpy(out + (w - len), s, static_cast<std::size_t>(len));
  return w;
}

}  // namespace

int fmti(char* out, int w, long long v) {
  if (w <= 0) return 0;
  char s[32];
  int len = std::snprintf(s, sizeof s, "%lld", v);
  return rjust(out, w, s, len);
}

int fmtf(char* out, int w, int d, double v) {
  if (w <= 0) return 0;
  if (d < 0) d = 0;
  if (!std::isfinite(v)) return stars(out, w);
  // A value too large for any field of this program needs no digits.
  if (std::fabs(v) >= 1e60) return stars(out, w);
  char s[128];
  int len = std::snprintf(s, sizeof s, "%#.*f", d > 60 ? 60 : d, v);
  if (len < 0 || len >= static_cast<int>(sizeof s)) return stars(out, w);
  if (len > w && d > 0) {
    // drop the optional zero before the point: "0.50" -> ".50", "-0.50" ->
    // "-.50"; with no decimals it is the only digit ("0." in F1.0 is no
    // number without it), so the value prints as asterisks
    char* z = (s[0] == '-') ? s + 1 : s;
    if (z[0] == '0' && z[1] == '.') {
      std::memmove(z, z + 1, std::strlen(z));
      --len;
    }
  }
  return rjust(out, w, s, len);
}

int fmte(char* out, int w, int d, double v) {
  if (w <= 0) return 0;
  if (d < 1) d = 1;
  if (d > 40) d = 40;
  if (!std::isfinite(v)) return stars(out, w);
  char m[96];
  int ex = 0;
  bool neg = std::signbit(v);  // -0.0 keeps its sign, as in Fw.d
  char digits[48];
  if (v == 0.0) {
    std::memset(digits, '0', static_cast<std::size_t>(d));
    ex = 0;
  } else {
    // d significant digits as "D.DDDDe+XX", then shift to the 0.DDDD form
    char s[96];
    std::snprintf(s, sizeof s, "%.*e", d - 1, std::fabs(v));
    int k = 0;
    for (const char* p = s; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits[k++] = *p;
    const char* e = std::strchr(s, 'e');
    ex = std::atoi(e + 1) + 1;
  }
  int len = 0;
  if (neg) m[len++] = '-';
  m[len++] = '0';
  m[len++] = '.';
  std::memcpy(m + len, digits, static_cast<std::size_t>(d));
  len += d;
  int aex = ex < 0 ? -ex : ex;
  if (aex <= 99) {
    len += std::snprintf(m + len, sizeof m - len, "E%c%02d", ex < 0 ? '-' : '+', aex);
  } else if (aex <= 999) {
    len += std::snprintf(m + len, sizeof m - len, "%c%03d", ex < 0 ? '-' : '+', aex);
  } else {
    return stars(out, w);
  }
  if (len > w) {
    // drop the optional leading zero
    char* z = neg ? m + 1 : m;
    std::memmove(z, z + 1, static_cast<std::size_t>(len - (z - m) - 1));
    --len;
  }
  return rjust(out, w, m, len);
}

int fmta(char* out, int w, const char* s, int n) {
  if (w <= 0) return 0;
  if (n < 0) n = 0;
  if (n >= w) {
    std::memcpy(out, s, static_cast<std::size_t>(w));
    return w;
  }
  std::memset(out, ' ', static_cast<std::size_t>(w - n));
  std::memcpy(out + (w - n), s, static_cast<std::size_t>(n));
  return w;
}

char* fline::room(int w) {
  if (w < 0) w = 0;
  if (n + w > cap) interr("output line longer than its buffer");
  char* p = b + n;
  n += w;
  return p;
}

fline& fline::a(const char* s) { return a(s, static_cast<int>(std::strlen(s))); }

fline& fline::a(const char* s, int len) {
  if (len > 0) std::memcpy(room(len), s, static_cast<std::size_t>(len));
  return *this;
}

fline& fline::aw(int w, const char* s, int len) {
  fmta(room(w), w, s, len);
  return *this;
}

fline& fline::i(int w, long long v) {
  fmti(room(w), w, v);
  return *this;
}

fline& fline::f(int w, int d, double v) {
  fmtf(room(w), w, d, v);
  return *this;
}

fline& fline::e(int w, int d, double v) {
  fmte(room(w), w, d, v);
  return *this;
}

fline& fline::x(int cnt) {
  if (cnt > 0) std::memset(room(cnt), ' ', static_cast<std::size_t>(cnt));
  return *this;
}

fline& fline::t(int col) {
  if (col - 1 > n) x(col - 1 - n);
  return *this;
}

fline& fline::ch(char c, int cnt) {
  if (cnt > 0) std::memset(room(cnt), c, static_cast<std::size_t>(cnt));
  return *this;
}

int fline::used() const {
  int k = n;
  while (k > 0 && b[k - 1] == ' ') --k;
  return k;
}

}  // namespace tvka
