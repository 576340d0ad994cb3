#include "spec/listread.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "util/fio.h"

namespace tvka {

namespace {

bool isws(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// A NUL byte: no text of numbers holds one.  The reading stops at it with
// an error, wherever it stands (in an item, or in the rest of a record
// passed over), so that a file of NULs is not read to its end.
bool isnul(int c) { return c == 0; }
// Characters that end an unquoted item.
bool isend(int c) { return c == EOF || isws(c) || c == ',' || c == '/' || isnul(c); }
bool isdig(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool lrdreal(const char* t, int n, double& x) {
  // normalised copy for from_chars: no leading '+', exponent letter 'e'
  char b[640];
  int m = 0;
  int k = 0;
  if (n <= 0 || n > 600) return false;
  bool neg = false;
  if (t[k] == '+' || t[k] == '-') {
    neg = t[k] == '-';
    ++k;
  }
  if (neg) b[m++] = '-';
  int ndig = 0;
  while (k < n && isdig(t[k])) {
    b[m++] = t[k++];
    ++ndig;
  }
  if (k < n && t[k] == '.') {
    b[m++] = t[k++];
    while (k < n && isdig(t[k])) {
      b[m++] = t[k++];
      ++ndig;
    }
  }
  if (ndig == 0) return false;
  if (k < n) {
    char c = t[k];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') {
      ++k;
    } else if (c != '+' && c != '-') {
      return false;
    }
    b[m++] = 'e';
    if (k < n && (t[k] == '+' || t[k] == '-')) b[m++] = t[k++];
    int nexp = 0;
    while (k < n && isdig(t[k])) {
      b[m++] = t[k++];
      ++nexp;
    }
    if (nexp == 0 || k < n) return false;
  }
  double v = 0.0;
  auto r = std::from_chars(b, b + m, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != b + m) {
    // an underflow reads as zero (or a denormal); an overflow is no number
    if (r.ec != std::errc::result_out_of_range || r.ptr != b + m) return false;
    b[m] = '\0';
    v = std::strtod(b, nullptr);
    if (!std::isfinite(v) || std::fabs(v) >= 1.0) return false;
  }
  if (!std::isfinite(v)) return false;
  x = v;
  return true;
}

bool lrdint(const char* t, int n, i32& k) {
  int p = 0;
  bool neg = false;
  if (n <= 0) return false;
  if (t[0] == '+' || t[0] == '-') {
    neg = t[0] == '-';
    p = 1;
  }
  if (p >= n) return false;
  long long v = 0;
  for (; p < n; ++p) {
    if (!isdig(t[p])) return false;
    v = v * 10 + (t[p] - '0');
    if (v > 2147483648LL) return false;
  }
  if (neg) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  k = static_cast<i32>(v);
  return true;
}

void lread::onunit(i32 unit) {
  *this = lread();
  f_ = ufile(unit);
}

void lread::ontext(const char* s, i32 n) {
  *this = lread();
  s_ = s;
  n_ = n < 0 ? 0 : n;
}

int lread::peek() {
  if (look_ != -2) return look_;
  if (f_) {
    look_ = getc_unlocked(f_);
  } else if (s_ && at_ < n_) {
    look_ = static_cast<unsigned char>(s_[at_++]);
  } else {
    look_ = EOF;
  }
  return look_;
}

int lread::get() {
  int c = peek();
  if (c != EOF) {
    look_ = -2;
    if (!inrec_) ++nrec_;
    inrec_ = c != '\n';
  }
  return c;
}

void lread::skipws() {
  while (isws(peek())) get();
}

void lread::start() {
  // the rest of the record, up to a NUL the next item stops at
  while (inrec_) {
    const int c = peek();
    if (c == EOF || isnul(c)) break;
    get();
  }
  sep_ = false;
  slash_ = false;
  rep_ = 0;
  repnul_ = false;
}

bool lread::skiprec() {
  start();
  int c = peek();
  if (c == EOF) return false;
  while (c != EOF && !isnul(c)) {
    get();
    if (c == '\n') break;
    c = peek();
  }
  return true;
}

lrstat lread::scan() {
  skipws();
  int c = peek();
  if (c == EOF) return lr_eof;
  if (c == ',') {
    get();
    if (!sep_) return lr_null;  // a comma first, or after another comma
    sep_ = false;
    skipws();
    c = peek();
    if (c == EOF) return lr_eof;
    if (c == ',') {
      get();
      return lr_null;
    }
  }
  if (c == '/') {
    get();
    slash_ = true;
    return lr_slash;
  }
  if (isnul(c)) return lr_err;
  sep_ = true;
  ntok_ = 0;
  quoted_ = false;
  toolong_ = false;
  auto add = [this](int ch) {
    if (ntok_ < tokcap)
      tok_[ntok_++] = static_cast<char>(ch);
    else
      toolong_ = true;
  };
  // A number's item that has outgrown the token cannot be a number: the
  // read stops there rather than going on to the item's end, which in a
  // file of NULs or other bytes with no separator is the end of the file.
  auto stop = [this]() { return num_ && toolong_; };
  auto quoted = [&](int q) -> lrstat {
    get();
    quoted_ = true;
    ntok_ = 0;
    for (;;) {
      if (stop()) return lr_err;
      int ch = get();
      if (ch == EOF || isnul(ch)) return lr_err;
      if (ch == '\n' || ch == '\r') continue;
      if (ch == q) {
        if (peek() == q) {
          get();
          add(q);
          continue;
        }
        break;
      }
      add(ch);
    }
    return isend(peek()) ? lr_ok : lr_err;
  };
  if (c == '\'' || c == '"') return quoted(c);
  // an unquoted item, possibly "r*" or "r*c"
  bool digits = true;
  while (!stop() && !isend(peek())) {
    int ch = get();
    if (ch == '*' && digits && ntok_ > 0) {
      i32 r = 0;
      if (!lrdint(tok_, ntok_, r) || r < 1) return lr_err;
      int nx = peek();
      if (isend(nx)) {
        rep_ = r - 1;
        repnul_ = true;
        return lr_null;
      }
      lrstat s = lr_ok;
      if (nx == '\'' || nx == '"') {
        s = quoted(nx);
      } else {
        ntok_ = 0;
        while (!stop() && !isend(peek())) add(get());
      }
      if (s != lr_ok) return s;
      rep_ = r - 1;
      repnul_ = false;
      return lr_ok;
    }
    if (!isdig(ch)) digits = false;
    add(ch);
  }
  return stop() ? lr_err : lr_ok;
}

lrstat lread::next() {
  if (slash_) return lr_slash;
  if (rep_ > 0) {
    --rep_;
    return repnul_ ? lr_null : lr_ok;
  }
  return scan();
}

lrstat lread::real(double& x) {
  num_ = true;
  lrstat s = next();
  if (s != lr_ok) return s;
  if (quoted_ || toolong_) return lr_err;
  double v;
  if (!lrdreal(tok_, ntok_, v)) return lr_err;
  x = v;
  return lr_ok;
}

lrstat lread::integer(i32& k) {
  num_ = true;
  lrstat s = next();
  if (s != lr_ok) return s;
  if (quoted_ || toolong_) return lr_err;
  i32 v;
  if (!lrdint(tok_, ntok_, v)) return lr_err;
  k = v;
  return lr_ok;
}

lrstat lread::text(char* out, i32 cap, i32& n) {
  num_ = false;
  lrstat s = next();
  if (s != lr_ok) return s;
  i32 m = ntok_ < cap ? ntok_ : cap;
  if (m > 0) std::memcpy(out, tok_, static_cast<std::size_t>(m));
  if (m < cap) std::memset(out + m, ' ', static_cast<std::size_t>(cap - m));
  n = m;
  return lr_ok;
}

}  // namespace tvka
