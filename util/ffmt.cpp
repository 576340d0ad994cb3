#include "util/ffmt.h"

#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "util/farr.h"

namespace tvka {

using namespace ffmtd;

namespace {

// Right-justifies the len characters of s into out[0..w).
int rjust(char* out, int w, const char* s, int len) {
  if (len > w) return stars(out, w);
  std::memset(out, ' ', static_cast<std::size_t>(w - len));
  std::memcpy(out + (w - len), s, static_cast<std::size_t>(len));
  return w;
}

// The 128-bit unsigned integer of GCC and Clang, the one extension the
// program uses (marked so that -Wpedantic accepts it).  A 32-bit target has
// none, and the portable fallbacks (TVKA_PORTABLE) do without it: there the
// near-ties of Fw.d and the digits of Ew.d come from the C library's
// conversions, which round the exact binary value as the integer paths do.
#if defined(__SIZEOF_INT128__) && !defined(TVKA_PORTABLE)
#define TVKA_FFMT_U128
__extension__ typedef unsigned __int128 u128;

// The fields of a normal double a > 0: a = m x 2^e exactly, m of 53 bits.
void split(double a, unsigned long long& m, int& e) {
  unsigned long long bits = 0;
  std::memcpy(&bits, &a, sizeof bits);
  m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  e = static_cast<int>(bits >> 52) - 1075;
}

// |v| x 10^d (d <= 15, below 2^52) rounded as the exact binary value
// rounds, ties to even, in integer arithmetic: m x 10^d / 2^-e rounded by
// its remainder.  False outside the range this handles.
bool fixtie(int d, double v, unsigned long long& n) {
  const double a = std::fabs(v);
  if (!(a >= 1.0e-300)) return false;  // zero and subnormals: never near a half
  unsigned long long m = 0;
  int e = 0;
  split(a, m, e);
  if (e >= 0 || e <= -127) return false;
  const int s = -e;
  const u128 big = static_cast<u128>(m) * p10u[d];  // below 2^53 x 10^15 < 2^103
  const u128 ip = big >> s;
  const u128 rem = big - (ip << s);
  const u128 half = static_cast<u128>(1) << (s - 1);
  const bool up = rem > half || (rem == half && (ip & 1u) != 0);
  n = static_cast<unsigned long long>(ip) + (up ? 1u : 0u);
  return true;
}
#else
bool fixtie(int, double, unsigned long long&) { return false; }
#endif

// |v| x 10^d rounded to a whole number as "%#.*f" rounds it, without the C
// library: |v| x 10^d is rounded once, so unless it lies within a few units
// in the last place of a half, its rounding is that of the exact binary
// value; a near-tie is settled exactly.  False when the caller must convert
// (too many digits).
bool fixround(int d, double v, unsigned long long& n) {
  std::uint64_t m = 0;
  const rndres r = fixnear(d, v, m);
  if (r == rnnear) return fixtie(d, v, n);
  n = m;
  return r == rnok;
}

// The two digits of 0 .. 99.
constexpr char dig2[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "4748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293"
    "949596979899";
static_assert(sizeof dig2 == 201);

// Writes the digits of n from p leftwards, the last k of them (zeros when
// n runs out of digits); returns the new p.
char* putdig(char* p, unsigned long long& n, int k) {
  // eight at a time while more than eight are wanted: the low eight in
  // 32-bit steps, which overlap with the division of the rest
  for (; k > 8; k -= 8) {
    unsigned lo = static_cast<unsigned>(n % 100000000u);
    n /= 100000000u;
    for (int j = 0; j < 4; ++j) {
      const unsigned r = lo % 100;
      lo /= 100;
      p -= 2;
      p[0] = dig2[2 * r];
      p[1] = dig2[2 * r + 1];
    }
  }
  for (; k >= 2; k -= 2) {
    const unsigned r = static_cast<unsigned>(n % 100);
    n /= 100;
    p -= 2;
    p[0] = dig2[2 * r];
    p[1] = dig2[2 * r + 1];
  }
  if (k > 0) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return p;
}

// Fw.d of the whole number n = |v| x 10^d (neg: v has its sign bit): the
// characters "%#.*f" gives, the zero before the point dropped when the
// field needs it and has decimals, written from the right.
int fixout(char* out, int w, int d, bool neg, unsigned long long n) {
  const int nint = ndigit(n) - d;  // digits before the point, 0 or less: none
  int len = (neg ? 1 : 0) + (nint > 0 ? nint : 1) + 1 + d;
  const bool drop = nint <= 0 && d > 0 && len > w;
  if (drop) --len;
  if (len > w) return stars(out, w);
  // straight into the field, the blanks last: a field built aside and
  // copied in wide moves would load what narrow stores have just written
  char* p = putdig(out + w, n, d);
  *--p = '.';
  if (nint > 0)
    p = putdig(p, n, nint);
  else if (!drop)
    *--p = '0';
  if (neg) *--p = '-';
  std::memset(out, ' ', static_cast<std::size_t>(p - out));
  return w;
}

}  // namespace

int fmti(char* out, int w, long long v) {
  if (w <= 0) return 0;
  // |v| in unsigned arithmetic, the most negative value too
  unsigned long long n = v < 0 ? 0ULL - static_cast<unsigned long long>(v)
                               : static_cast<unsigned long long>(v);
  const int nd = n == 0 ? 1 : ndigit(n);
  if (nd + (v < 0 ? 1 : 0) > w) return stars(out, w);
  char* p = putdig(out + w, n, nd);
  if (v < 0) *--p = '-';
  std::memset(out, ' ', static_cast<std::size_t>(p - out));
  return w;
}

namespace {

// The last d digits of r < 10^17 (d <= 17) at p[0 .. d - 1]: the
// seventeen digits as the first and two blocks of eight, leading zeros
// included, and the last d of them copied.
#ifdef TVKA_FFMT_U128
void dig17(char* p, unsigned long long r, int d) {
  char b[24];
  const unsigned long long a = r / 100000000u;  // below 10^9
  b[0] = static_cast<char>('0' + a / 100000000u);
  const std::uint64_t w1 = dig8(static_cast<std::uint32_t>(a % 100000000u));
  const std::uint64_t w2 = dig8(static_cast<std::uint32_t>(r % 100000000u));
  std::memcpy(b + 1, &w1, 8);
  std::memcpy(b + 9, &w2, 8);
  std::memcpy(p, b + (17 - d), static_cast<std::size_t>(d));
}
#endif

// The d significant digits of a > 0 and its exponent ex (a = 0.DDD x
// 10^ex) as "%.*e" finds them (the exact binary value rounded, ties to
// even), in integer arithmetic: a = m x 2^e exactly, and m x 10^k / 2^-e
// is rounded by its remainder.  False when the numbers leave the range
// this handles (the caller uses the library then).
#ifdef TVKA_FFMT_U128
bool expfast(char* digits, int& ex, int d, double a) {
  if (d > 17 || !(a >= 1.0e-20 && a < 1.0e17)) return false;
  unsigned long long m = 0;  // a is normal here
  int e = 0;
  split(a, m, e);
  static const struct tab {
    u128 v[40];
    tab() {
      v[0] = 1;
      for (int k = 1; k < 40; ++k) v[k] = v[k - 1] * 10u;
    }
  } t10;
  const u128* p10 = t10.v;
  // floor(log10(a)) within one or two, from a >= 2^(e + 52) and log10(2)
  // near 78913 / 2^18: the loop below settles it by the digits it finds
  // (the digits do not depend on the estimate, and the library takes over
  // should it not settle)
  int e10 = ((e + 52) * 78913) >> 18;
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
    dig17(digits, static_cast<unsigned long long>(q), d);  // below 10^17
    ex = e10 + 1;
    return true;
  }
  return false;
}
#else
bool expfast(char*, int&, int, double) { return false; }
#endif

}  // namespace

int fmtfx(char* out, int w, int d, double v) {
  if (w <= 0) return 0;
  if (d < 0) d = 0;
  if (!std::isfinite(v)) return stars(out, w);
  // A value too large for any field of this program needs no digits.
  if (std::fabs(v) >= 1e60) return stars(out, w);
  unsigned long long n = 0;
  if (fixround(d, v, n)) {
    if (n < 100000000u && d <= 7)
      return fixo8(out, w, d, std::signbit(v), static_cast<std::uint32_t>(n));
    return fixout(out, w, d, std::signbit(v), n);
  }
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
    len += std::snprintf(m + len, sizeof m - static_cast<std::size_t>(len), "%c%c%02d", expch,
                         ex < 0 ? '-' : '+', aex);
  } else if (aex <= 999) {
    len += std::snprintf(m + len, sizeof m - static_cast<std::size_t>(len), "%c%03d",
                         ex < 0 ? '-' : '+', aex);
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

fline& fline::fn(const char* s, int len) {
  auto ctl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
  // the columns of each character shown: \n, \t and \r two, \xhh four
  auto cols = [&](unsigned char c) { return !ctl(c) ? 1 : (c == '\n' || c == '\t' || c == '\r') ? 2 : 4; };
  int wide = 0;
  bool any = false;
  for (int k = 0; k < len; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[k]);
    any = any || ctl(c);
    wide += cols(c);
  }
  if (!any) return a(s, len);
  const int lim = wide <= fnmax ? wide : fnmax - 3;
  static constexpr char hex[] = "0123456789abcdef";
  int w = 0;
  for (int k = 0; k < len; ++k) {
    const unsigned char c = static_cast<unsigned char>(s[k]);
    if (w + cols(c) > lim) break;
    w += cols(c);
    if (!ctl(c)) {
      ch(static_cast<char>(c));
    } else if (c == '\n' || c == '\t' || c == '\r') {
      ch('\\').ch(c == '\n' ? 'n' : c == '\t' ? 't' : 'r');
    } else {
      ch('\\').ch('x').ch(hex[c >> 4]).ch(hex[c & 15]);
    }
  }
  if (lim < wide) a("...", 3);
  return *this;
}

int fline::used() const {
  int k = n;
  while (k > 0 && b[k - 1] == ' ') --k;
  return k;
}

}  // namespace tvka
