// Fortran-style edit descriptors for output: Iw, Fw.d, Ew.d, Aw, nX.
//
// Every printed number of the program goes through these so that a value
// prints the same wherever a format is given.  Each writer fills exactly w
// characters of `out` (no terminating NUL) and returns w.  A value that does
// not fit its field prints as w asterisks, as Fortran does.
//
//   Iw    right-justified integer
//   Fw.d  fixed point, d decimals, rounded to nearest (ties to even on the
//         exact binary value); the leading zero of |x| < 1 is dropped only
//         when the field has no room for it and d > 0 ("-.50" in F4.2;
//         0.3 in F1.0 is "*", as no digit would remain)
//   Ew.d  " 0.12345678E-01": a zero before the point, d mantissa digits, and
//         a two-digit exponent; an exponent above 99 drops the "E"
//         ("0.10000000+101"); -0.0 keeps its sign ("-0.00000000E+00")
//   1PEw.d " 1.2345678E-02": one digit before the point, d after it, a
//         two-digit exponent ("1.0000+100" above 99); the exponent letter
//         may be given ('D' for 1PDw.d)
//   Aw    text right-justified in w when shorter, its first w characters
//         when longer
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tvka {

int fmti(char* out, int w, long long v);
// The fast path of Fw.d, inline where a table writes its numbers: values
// whose rounded |v| x 10^d is below 10^8, with up to seven decimals.
namespace ffmtd {

inline int stars(char* out, int w) {
  std::memset(out, '*', static_cast<std::size_t>(w));
  return w;
}

inline constexpr double fpow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// 10^0 .. 10^19, every power of ten of 64 bits.
inline constexpr auto p10u = [] {
  struct {
    unsigned long long v[20];
    constexpr unsigned long long operator[](int k) const { return v[k]; }
  } t{};
  t.v[0] = 1;
  for (int k = 1; k < 20; ++k) t.v[k] = t.v[k - 1] * 10;
  return t;
}();

// The digits of n (none for 0), from its bit width: floor(log10(2^b)) is
// b x 1233 / 2^12 for every width of 64 bits, and one compare settles it.
inline int ndigit(unsigned long long n) {
  const int t = (static_cast<int>(std::bit_width(n)) * 1233) >> 12;
  return t + 1 - (n < p10u[t] ? 1 : 0);
}

// The eight decimal digits of n < 10^8 as characters, the first in the
// lowest byte: four lanes of two digits, then two lanes of one, by
// multiplications that stand for the divisions by 10000, 100 and 10
// (exact in these ranges).
static_assert(std::endian::native == std::endian::little,
              "the field words are stored with their first character lowest");
inline std::uint64_t dig8(std::uint32_t n) {
  const std::uint64_t hi = n / 10000u, lo = n % 10000u;
  std::uint64_t v = hi | (lo << 32);
  std::uint64_t q = ((v * 5243u) >> 19) & 0x0000007F0000007FULL;  // x / 100, x < 10^4
  v = q | ((v - q * 100u) << 16);
  q = ((v * 103u) >> 10) & 0x000F000F000F000FULL;  // x / 10, x < 100
  v = q | ((v - q * 10u) << 8);
  return v + 0x3030303030303030ULL;
}

inline constexpr std::uint64_t blank8 = 0x2020202020202020ULL;

// Bytes 0 .. k - 1 of a word set (k = 0 .. 8).
inline std::uint64_t lowbytes(int k) { return k >= 8 ? ~0ULL : (1ULL << (8 * k)) - 1; }

// fixout for n < 10^8 and d <= 7, the usual case: the last sixteen
// characters of the field are built as two words, lo and hi, from the
// eight digits of n, and stored in at most two overlapping pieces.  One
// copy for each number of decimals, so that the masks and shifts that
// place the point are constants.
template <int D>
inline int fixo8d(char* out, int w, bool neg, std::uint32_t n) {
  static_assert(D >= 0 && D <= 7);
  constexpr int d = D;
  const int nint = ndigit(n) - d;  // none for 0
  int len = (neg ? 1 : 0) + (nint > 0 ? nint : 1) + 1 + d;
  const bool drop = nint <= 0 && d > 0 && len > w;
  if (drop) --len;
  if (len > w) return stars(out, w);
  const std::uint64_t blk = dig8(n);
  // hi: the d decimals in its last d bytes, the point before them, the
  // digits before the point below it; the first of the eight digits, when
  // kept, is the last byte of lo
  const int dot = 7 - d;
  std::uint64_t hi = (blk & ~lowbytes(8 - d)) | (static_cast<std::uint64_t>('.') << (8 * dot)) |
                     ((blk >> 8) & lowbytes(dot));
  std::uint64_t lo = (blk << 56) | (blank8 >> 8);
  // blanks before the first character kept, the sign the last of them
  const int keep = nint > 0 ? nint : (drop ? 0 : 1);
  const int first = 15 - d - keep;  // its place in the sixteen
  if (first >= 8) {
    hi = (hi & ~lowbytes(first - 8)) | (blank8 & lowbytes(first - 8));
    lo = blank8;
  } else {
    lo = (lo & ~lowbytes(first)) | (blank8 & lowbytes(first));
  }
  // the sign over the last blank, without a branch on it: '-' is ' ' ^ 0x0D
  const int at = first - 1;
  const std::uint64_t sgn = static_cast<std::uint64_t>(neg ? 0x0D : 0) << (8 * (at & 7));
  hi ^= at >= 8 ? sgn : 0;
  lo ^= at >= 8 ? 0 : sgn;
  if (w >= 16) {
    if (w > 16) std::memset(out, ' ', static_cast<std::size_t>(w - 16));
    std::memcpy(out + w - 16, &lo, 8);
    std::memcpy(out + w - 8, &hi, 8);
  } else if (w > 8) {
    const std::uint64_t a = (lo >> (8 * (16 - w))) | (hi << (8 * (w - 8)));
    std::memcpy(out, &a, 8);
    std::memcpy(out + w - 8, &hi, 8);
  } else if (w == 8) {
    std::memcpy(out, &hi, 8);
  } else {
    const std::uint64_t a = hi >> (8 * (8 - w));
    for (int j = 0; j < w; ++j) out[j] = static_cast<char>(a >> (8 * j));
  }
  return w;
}

inline int fixo8(char* out, int w, int d, bool neg, std::uint32_t n) {
  switch (d) {
    case 0: return fixo8d<0>(out, w, neg, n);
    case 1: return fixo8d<1>(out, w, neg, n);
    case 2: return fixo8d<2>(out, w, neg, n);
    case 3: return fixo8d<3>(out, w, neg, n);
    case 4: return fixo8d<4>(out, w, neg, n);
    case 5: return fixo8d<5>(out, w, neg, n);
    case 6: return fixo8d<6>(out, w, neg, n);
    default: return fixo8d<7>(out, w, neg, n);
  }
}

// |v| x 10^d (d <= 15) rounded to a whole number n, when it is below
// 4 x 10^15 (so v is finite) and not within a few units in the last place
// of a half: then its rounding is that of the exact binary value.  Near a
// half (rnnear) the caller settles it exactly; out of range (rnfar) the
// caller converts.  0 <= q < 2^52: adding 2^52 rounds q to the nearest
// whole number, which the low bits of the sum then hold; its distance to q
// is exact, and so is 0.5 less it wherever the near-half test can hold.
enum rndres { rnok, rnnear, rnfar };
inline rndres fixnear(int d, double v, std::uint64_t& n) {
  if (d > 15) return rnfar;
  const double q = std::fabs(v) * fpow10[d];
  if (!(q < 4.0e15)) return rnfar;
  constexpr double two52 = 4503599627370496.0;
  const double t = q + two52;
  const double dist = std::fabs(q - (t - two52));
  if (0.5 - dist <= q * 4.0e-16 + 1.0e-300) return rnnear;
  n = std::bit_cast<std::uint64_t>(t) - std::bit_cast<std::uint64_t>(two52);
  return rnok;
}

}  // namespace ffmtd

// Fw.d of every value (fmtf takes the fast path where it holds).
int fmtfx(char* out, int w, int d, double v);

namespace ffmtd {
// fmtf of d = D decimals, w > 0.
template <int D>
inline int fmtf8(char* out, int w, double v) {
  std::uint64_t n = 0;
  if (fixnear(D, v, n) == rnok && n < 100000000u)
    return fixo8d<D>(out, w, std::signbit(v), static_cast<std::uint32_t>(n));
  return fmtfx(out, w, D, v);
}
}  // namespace ffmtd

inline int fmtf(char* out, int w, int d, double v) {
  if (w > 0) {
    switch (d) {
      case 0: return ffmtd::fmtf8<0>(out, w, v);
      case 1: return ffmtd::fmtf8<1>(out, w, v);
      case 2: return ffmtd::fmtf8<2>(out, w, v);
      case 3: return ffmtd::fmtf8<3>(out, w, v);
      case 4: return ffmtd::fmtf8<4>(out, w, v);
      case 5: return ffmtd::fmtf8<5>(out, w, v);
      case 6: return ffmtd::fmtf8<6>(out, w, v);
      case 7: return ffmtd::fmtf8<7>(out, w, v);
      default: break;
    }
  }
  return fmtfx(out, w, d, v);
}

int fmte(char* out, int w, int d, double v);
int fmtpe(char* out, int w, int d, double v, char expch = 'E');
int fmta(char* out, int w, const char* s, int n);

// A line being built from pieces, for a record written with a format.
// Capacity 600 characters; building past it is an internal error.
struct fline {
  static constexpr int cap = 600;
  char b[cap + 1];
  int n = 0;

  fline& clear() { n = 0; return *this; }
  // the text as it stands (inline, so that a literal's length is known
  // where it is written)
  fline& a(const char* s) { return a(s, static_cast<int>(std::strlen(s))); }
  fline& a(const char* s, int len);        // the first len characters
  fline& aw(int w, const char* s, int len);  // Aw
  fline& i(int w, long long v);             // Iw
  fline& i0(long long v);                   // I0: the integer without blanks
  fline& f(int w, int d, double v);         // Fw.d
  // Fw.d for a value of the diagnostics file: as f when the value fits its
  // field; a finite value that does not is written after one blank in as
  // many columns as it needs (in the exponent form of Ew.d past 1e60), so
  // that a key never holds asterisks for a value it has.  Non-finite values
  // stay asterisks.
  fline& fk(int w, int d, double v);
  fline& e(int w, int d, double v);         // Ew.d
  fline& pe(int w, int d, double v, char expch = 'E');  // 1PEw.d (1PDw.d)
  fline& x(int cnt);                        // nX: cnt blanks
  fline& t(int col);                        // Tc: pad with blanks to column col
  fline& ch(char c, int cnt = 1);           // cnt copies of c
  // The first len characters of a file name as a message shows it: a C0
  // control or DEL escaped (\n, \t, \r, \x1b, \x7f), so that a name never
  // moves the cursor or recolours the screen; other bytes, UTF-8 among them,
  // as they are.  A name with controls shows at most fnmax columns, cut
  // with "..." past them, so that a line with two names stays within the
  // line's capacity.
  fline& fn(const char* s, int len);
  static constexpr int fnmax = 256;
  const char* c_str() { b[n] = '\0'; return b; }
  int len() const { return n; }
  // Used length, trailing blanks dropped.
  int used() const;

 private:
  char* room(int w);
};

}  // namespace tvka
