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
  char d[24];
  int nd = 0;
  // digits of |v|, taken from the negative side so that the most
  // negative value needs no special case
  long long q = v < 0 ? v : -v;
  do {
    d[nd++] = static_cast<char>('0' - q % 10);
    q /= 10;
  } while (q != 0);
  char s[32];
  int len = 0;
  if (v < 0) s[len++] = '-';
  while (nd > 0) s[len++] = d[--nd];
  return rjust(out, w, s, len);
}

namespace {

constexpr double pow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// v with d decimals into s as "%#.*f" writes it, without the C library
// when that is exact: |v| x 10^d is rounded once, so unless it lies within
// a few units in the last place of a half, its rounding is that of the
// exact binary value.  Returns the length, or -1 when the caller must
// convert (a near-tie, too many digits).
int fixfast(char* s, int d, double v) {
  if (d > 15) return -1;
  const double a = std::fabs(v);
  const double q = a * pow10[d];
  if (!(q < 4.0e15)) return -1;
  const double r = std::floor(q);
  const double f = q - r;
  if (std::fabs(f - 0.5) <= q * 4.0e-16 + 1.0e-300) return -1;
  unsigned long long n = static_cast<unsigned long long>(r) + (f > 0.5 ? 1u : 0u);
  char dig[24];
  int nd = 0;
  do {
    dig[nd++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (nd < d + 1) dig[nd++] = '0';  // a zero before the point, zeros after it
  int len = 0;
  if (std::signbit(v)) s[len++] = '-';
  for (int k = nd - 1; k >= d; --k) s[len++] = dig[k];
  s[len++] = '.';
  for (int k = d - 1; k >= 0; --k) s[len++] = dig[k];
  return len;
}

// The 128-bit unsigned integer of GCC and Clang, the one extension the
// program uses (marked so that -Wpedantic accepts it).
__extension__ typedef unsigned __int128 u128;

// The d significant digits of a > 0 and its exponent ex (a = 0.DDD x
// 10^ex) as "%.*e" finds them (the exact binary value rounded, ties to
// even), in integer arithmetic: a = m x 2^e exactly, and m x 10^k / 2^-e
// is rounded by its remainder.  False when the numbers leave the range
// this handles (the caller uses the library then).
bool expfast(char* digits, int& ex, int d, double a) {
  if (d > 17 || !(a >= 1.0e-20 && a < 1.0e17)) return false;
  int e2 = 0;
  const double fr = std::frexp(a, &e2);  // a = fr x 2^e2, fr in [0.5, 1)
  const unsigned long long m = static_cast<unsigned long long>(std::ldexp(fr, 53));
  const int e = e2 - 53;                 // a = m x 2^e exactly
  static const struct tab {
    u128 v[40];
    tab() {
      v[0] = 1;
      for (int k = 1; k < 40; ++k) v[k] = v[k - 1] * 10u;
    }
  } t10;
  const u128* p10 = t10.v;
  int e10 = static_cast<int>(std::floor(std::log10(a)));
  for (int pass = 0; pass < 3; ++pass) {
    const int k = d - 1 - e10;  // a x 10^k lies in [10^(d-1), 10^d)
    if (k < 0 || k > 22) return false;
    const u128 n = static_cast<u128>(m) * p10[k];  // below 2^53 x 10^22 < 2^127
    u128 q = 0;
    bool up = false;
    if (e >= 0) {
      if (e > 20) return false;
      q = n << e;
    } else {
      const int s = -e;
      if (s >= 127) return false;
      q = n >> s;
      const u128 rem = n - (q << s);
      const u128 half = static_cast<u128>(1) << (s - 1);
      up = rem > half || (rem == half && (q & 1u) != 0);
    }
    if (q < p10[d - 1]) {
      --e10;  // the logarithm rounded across a power of ten
      continue;
    }
    if (q >= p10[d]) {
      ++e10;
      continue;
    }
    if (up) ++q;
    if (q == p10[d]) {  // 9.99.. rounded up to 10.0..
      q = p10[d - 1];
      ++e10;
    }
    unsigned long long r = static_cast<unsigned long long>(q);  // below 10^17
    for (int j = d - 1; j >= 0; --j) {
      digits[j] = static_cast<char>('0' + r % 10);
      r /= 10;
    }
    ex = e10 + 1;
    return true;
  }
  return false;
}

}  // namespace

int fmtf(char* out, int w, int d, double v) {
  if (w <= 0) return 0;
  if (d < 0) d = 0;
  if (!std::isfinite(v)) return stars(out, w);
  // A value too large for any field of this program needs no digits.
  if (std::fabs(v) >= 1e60) return stars(out, w);
  char s[128];
  int len = fixfast(s, d, v);
  if (len < 0) len = std::snprintf(s, sizeof s, "%#.*f", d > 60 ? 60 : d, v);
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
  } else if (expfast(digits, ex, d, std::fabs(v))) {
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
    m[len++] = 'E';
    m[len++] = ex < 0 ? '-' : '+';
    m[len++] = static_cast<char>('0' + aex / 10);
    m[len++] = static_cast<char>('0' + aex % 10);
  } else if (aex <= 999) {
    m[len++] = ex < 0 ? '-' : '+';
    m[len++] = static_cast<char>('0' + aex / 100);
    m[len++] = static_cast<char>('0' + aex / 10 % 10);
    m[len++] = static_cast<char>('0' + aex % 10);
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

int fmtpe(char* out, int w, int d, double v, char expch) {
  if (w <= 0) return 0;
  if (d < 0) d = 0;
  if (d > 40) d = 40;
  if (!std::isfinite(v)) return stars(out, w);
  char s[96];
  const bool neg = std::signbit(v) && v != 0.0;
  // d + 1 significant digits as "D.DDDDe+XX"
  std::snprintf(s, sizeof s, "%.*e", d, std::fabs(v));
  const char* e = std::strchr(s, 'e');
  const int ex = (v == 0.0) ? 0 : std::atoi(e + 1);
  char m[96];
  int len = 0;
  if (neg) m[len++] = '-';
  const int nm = static_cast<int>(e - s);
  std::memcpy(m + len, s, static_cast<std::size_t>(nm));
  len += nm;
  if (d == 0) m[len++] = '.';
  const int aex = ex < 0 ? -ex : ex;
  if (aex <= 99) {
    len += std::snprintf(m + len, sizeof m - len, "%c%c%02d", expch, ex < 0 ? '-' : '+', aex);
  } else if (aex <= 999) {
    len += std::snprintf(m + len, sizeof m - len, "%c%03d", ex < 0 ? '-' : '+', aex);
  } else {
    return stars(out, w);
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

fline& fline::i0(long long v) {
  char s[32];
  int len = std::snprintf(s, sizeof s, "%lld", v);
  return a(s, len);
}

fline& fline::f(int w, int d, double v) {
  fmtf(room(w), w, d, v);
  return *this;
}

fline& fline::fk(int w, int d, double v) {
  char s[96];
  if (!std::isfinite(v) || w < 1 || w > 80) return f(w, d, v);
  fmtf(s, w, d, v);
  if (std::memchr(s, '*', static_cast<std::size_t>(w)) == nullptr) return a(s, w);
  // the value in the widest fixed field there is, its leading blanks dropped
  int k = fmtf(s, 80, d, v), p = 0;
  if (std::memchr(s, '*', 80) != nullptr) {
    const int de = d < 1 ? 1 : (d > 40 ? 40 : d);
    k = fmte(s, de + 8, de, v);
  }
  while (p < k && s[p] == ' ') ++p;
  x(1);
  return a(s + p, k - p);
}

fline& fline::e(int w, int d, double v) {
  fmte(room(w), w, d, v);
  return *this;
}

fline& fline::pe(int w, int d, double v, char expch) {
  fmtpe(room(w), w, d, v, expch);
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
