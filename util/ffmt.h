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

#include <cstdint>
#include <cstring>

namespace tvka {

int fmti(char* out, int w, long long v);
int fmtf(char* out, int w, int d, double v);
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
  const char* c_str() { b[n] = '\0'; return b; }
  int len() const { return n; }
  // Used length, trailing blanks dropped.
  int used() const;

 private:
  char* room(int w);
};

}  // namespace tvka
