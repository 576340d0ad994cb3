/*
 * Converts integers, reals and dates to and from fixed-length text, and does the calendar
 * arithmetic on (year, period) pairs. The readers advance a copy of pos and store it back only on
 * success, so a failed read leaves the caller's position where it was. They build on one another:
 * ctodat and the exponent part of ctod both go through ctoi, and isdate gives the last verdict on
 * a date read. On the writing side wrtdat uses itoc and dtocw uses sgnexp, and a buffer too short
 * is an error, not a cut value.
 */
#include "util/convert.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "util/errors.h"
#include "util/ffmt.h"
#include "util/fio.h"
#include "util/lists.h"

namespace tvka {

// Month m starts at offset 3 * (m - 1), so October is at 27; the 37th character is the terminating
// null.
const char moabb[37] = "JanFebMarAprMayJunJulAugSepOctNovDec";

namespace {


// Compares ASCII ranges directly, so the locale has no say in where a month word ends.
bool isalnum7(char c) {
  return isdig(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// The magnitude is formatted in w - 1 characters, then its leading blanks are dropped and the sign
// is set right before the number. With w 24 and d 15 the 21 characters of 0.123456789012345E+01
// come out as two blanks, the sign and the number. The sign is taken from the sign bit, so
// negative zero shows '-'.
void sgnexp(char* out, i32 w, i32 d, double x) {
  if (w <= 0) return;
  char body[128];
  const i32 bw = w - 1 < 127 ? w - 1 : 127;
  if (bw <= 0 || !std::isfinite(x)) {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return;
  }
  fmte(body, bw, d, std::fabs(x));
  if (body[0] == '*') {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return;
  }
  i32 b = 0;
  while (b < bw && body[b] == ' ') ++b;
  const i32 len = bw - b;
  std::memset(out, ' ', static_cast<std::size_t>(w - len - 1));
  out[w - len - 1] = std::signbit(x) ? '-' : '+';
  std::memcpy(out + (w - len), body + b, static_cast<std::size_t>(len));
}

namespace {

// The month list the date reader looks abbreviations up in.
struct molist {
  farr<char, 1, 36> buf{};
  // Entry m runs from buf(ptr(m - 1)) to buf(ptr(m) - 1): February takes characters 4 to 6.
  farr<i32, 0, 12> ptr{};
  constexpr molist() {
    constexpr const char* abb = "JanFebMarAprMayJunJulAugSepOctNovDec";  // as moabb
    for (int k = 0; k < 36; ++k) buf.v[k] = abb[k];
    for (int k = 0; k <= 12; ++k) ptr.v[k] = 1 + 3 * k;
  }
};
// never changed: built at compile time, so that no code runs for it at the
// start of a process
constinit molist months;

// The full English month names, read case-blind besides the abbreviations.
constexpr const char* mofull[12] = {"january", "february", "march",     "april",
                                    "may",     "june",     "july",      "august",
                                    "september", "october", "november", "december"};

// The month (1..12) whose full name is the n characters of s, case-blind;
// 0 when none is.
i32 mofind(const char* s, i32 n) {
  for (i32 m = 0; m < 12; ++m) {
    const i32 len = static_cast<i32>(std::strlen(mofull[m]));
    // Equal lengths come first, so a mere prefix cannot match and the loop stays inside the name.
    if (len != n) continue;
    bool same = true;
    for (i32 k = 0; k < n && same; ++k) {
      char c = s[k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == mofull[m][k];
    }
    if (same) return m + 1;
  }
  return 0;
}

}  // namespace

i32 nblank(const char* str, i32 len) {
  i32 n = len;
  while (n > 0 && str[n - 1] == ' ') --n;
  return n;
}

void setchr(char ch, i32 n, char* arr) {
  for (i32 k = 0; k < n; ++k) arr[k] = ch;
}

void itoc(i32 k, char* buf, i32 buflen, i32& pos) {
  char d[12];
  // Held in 64 bits because -2147483648 has no positive counterpart in 32.
  long long v = k;
  bool neg = v < 0;
  if (neg) v = -v;
  i32 nd = 0;
  do {
    // Digits come out lowest first and are copied back in reverse below; the do loop gives 0 its
    // one digit. For -45 the array holds 5, 4 and need is 3.
    d[nd++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  const i32 need = nd + (neg ? 1 : 0);
  const i32 room = buflen - pos + 1;
  if (pos < 1 || need > room) {
    fline l;
    l.a(" Error:  Can't write ");
    fline num;
    num.i(12, k);
    i32 q = 0;
    while (q < num.n && num.b[q] == ' ') ++q;
    l.a(num.b + q, num.n - q).a(" in ");
    num.clear().i(12, buflen);
    q = 0;
    while (q < num.n && num.b[q] == ' ') ++q;
    l.a(num.b + q, num.n - q).a(" spaces");
    errrec(l.b, l.len());
    abend();
  }
  char* o = buf + (pos - 1);
  if (neg) *o++ = '-';
  for (i32 q = nd - 1; q >= 0; --q) *o++ = d[q];
  pos += need;
}

void dtocw(double x, i32 wid, i32 prc, char* buf, i32 buflen, i32& pos) {
  const i32 room = buflen - pos + 1;
  if (pos < 1 || room < wid) {
    char num[128];
    const i32 w = wid < 127 ? wid : 127;
    sgnexp(num, w, prc, x);
    errrec("", 0);
    fline l;
    l.a(" ERROR: Cannot write ").a(num, w).a(" in ").i(3, room).a(" spaces.");
    errrec(l.b, l.len());
    errrec("", 0);
    abend();
  }
  char* o = buf + (pos - 1);
  sgnexp(o, wid, prc, x);
  // Everything after the field up to the end of buf is blanked, so text already standing there is
  // lost, although pos moves only by wid.
  for (i32 q = wid; q < room; ++q) o[q] = ' ';
  pos += wid;
}

i32 ctoi(const char* str, i32 slen, i32& pos) {
  const i32 start = pos;
  if (pos < 1) return 0;
  i32 p = pos;
  long long sign = 1;
  if (p <= slen && (str[p - 1] == '+' || str[p - 1] == '-')) {
    if (str[p - 1] == '-') sign = -1;
    ++p;
  }
  long long v = 0;
  bool any = false, over = false;
  while (p <= slen && isdig(str[p - 1])) {
    any = true;
    if (!over) {
      v = v * 10 + (str[p - 1] - '0');
      // Once over is set v stops growing, so a long run of digits cannot overflow it, yet the scan
      // goes on to the last digit. 2147483648 itself is let through here because it is valid after
      // a minus sign; the range test below refuses it without one.
      if (v > 2147483648LL) over = true;
    }
    ++p;
  }
  if (!any) {
    pos = start;
    return 0;
  }
  v *= sign;
  if (over || v > 2147483647LL || v < -2147483648LL) {
    pos = start;
    return 0;
  }
  pos = p;
  return static_cast<i32>(v);
}

double ctod(const char* str, i32 slen, i32& pos) {
  const i32 start = pos;
  if (pos < 1) return 0.0;
  // The digits are gathered into a plain number text and converted with
  // correct rounding.
  constexpr int cap = 900;
  // The 40 spare characters take the exponent (letter, sign, up to ten digits) and the terminator
  // when the digits have filled the text up to cap.
  char t[cap + 40];
  int nt = 0;
  i32 p = pos;
  if (p <= slen && (str[p - 1] == '+' || str[p - 1] == '-')) {
    if (str[p - 1] == '-') t[nt++] = '-';
    ++p;
  }
  bool any = false;
  bool lead = true;  // still in leading zeros of the integer part
  int nint = 0;      // significant integer digits
  while (p <= slen && isdig(str[p - 1])) {
    any = true;
    const char c = str[p - 1];
    // Leading zeros are passed over unstored and do not count towards the limit of 400: "007.5" is
    // gathered as "7.5".
    if (!(lead && c == '0')) {
      lead = false;
      if (nint >= 400) {  // beyond any double
        pos = start;
        return 0.0;
      }
      t[nt++] = c;
      ++nint;
    }
    ++p;
  }
  // Gives ".5" and "000" the integer digit that was not stored.
  if (nint == 0) t[nt++] = '0';
  if (p <= slen && str[p - 1] == '.') {
    ++p;
    t[nt++] = '.';
    while (p <= slen && isdig(str[p - 1])) {
      any = true;
      // Fraction digits beyond cap are dropped, but p still passes them, so they remain part of
      // the number read.
      if (nt < cap) t[nt++] = str[p - 1];
      ++p;
    }
  }
  if (!any) {
    pos = start;
    return 0.0;
  }
  if (p < slen) {
    const char c = str[p - 1];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == '^') {
      i32 q = p + 1;
      const bool sgn = q <= slen && (str[q - 1] == '+' || str[q - 1] == '-');
      // Looks ahead for a digit before taking the letter, so "12days" reads as 12 and stops at the
      // 'd'.
      const bool digits = (sgn ? q + 1 : q) <= slen && isdig(str[(sgn ? q + 1 : q) - 1]);
      if (digits) {
        const i32 ex = ctoi(str, slen, q);
        // A digit is known to be there, so q left unmoved by ctoi can only mean a value out of
        // range.
        if (q == p + 1) {  // exponent beyond the integer range
          pos = start;
          return 0.0;
        }
        t[nt++] = 'e';
        int n = 0;
        char d[12];
        long long a = ex < 0 ? -static_cast<long long>(ex) : ex;
        if (ex < 0) t[nt++] = '-';
        do {
          d[n++] = static_cast<char>('0' + a % 10);
          a /= 10;
        } while (a > 0);
        while (n > 0) t[nt++] = d[--n];
        p = q;
      }
    }
  }
  t[nt] = '\0';
  errno = 0;
  const double v = std::strtod(t, nullptr);
  // strtod returns infinity on overflow, which is refused here; a value too small comes back as
  // zero or nearly so and is accepted.
  if (!std::isfinite(v)) {
    pos = start;
    return 0.0;
  }
  pos = p;
  return v;
}

void ctodat(const char* str, i32 slen, i32 sp, i32& pos, idate& date, bool& ok) {
  const i32 start = pos;
  ok = true;
  i32 p = pos;
  // ctoi also takes a sign, so a negative year gets this far and is refused by isdate at the end.
  // date is overwritten even when ok ends false.
  date(1) = ctoi(str, slen, p);
  date(2) = 0;
  if (p == start || date(1) > maxyr) {  // no year, or one no series can have
    ok = false;
    pos = start;
    return;
  }
  if (p < slen && str[p - 1] == '.') ++p;
  // ctoi has used up all digits of the year, so a digit here can only follow a point.
  if (p <= slen && isdig(str[p - 1])) {
    date(2) = ctoi(str, slen, p);
  } else {
    // A month: its abbreviation or its full name.  The letters and digits
    // from here are one word, which must be a month as a whole:
    // "1990.marzipan" and "1990.janx" are no dates.
    i32 nw = 0;
    while (p + nw <= slen && isalnum7(str[p + nw - 1])) ++nw;
    i32 mo = 0;
    if (nw == 3) {
      mo = strinx(false, months.buf, months.ptr, 1, 12, str + (p - 1), 3);
    } else if (nw > 3) {
      mo = mofind(str + (p - 1), nw);
      if (mo == 0) {
        ok = false;
        pos = start;
        return;
      }
    }
    if (mo > 0) {
      date(2) = mo;
      // A month name is refused for quarterly data even where its number, such as 1 for January,
      // would be a valid period.
      if (sp != 12) {
        ok = false;
        pos = start;
        return;
      }
      p += nw;
    }
  }
  // This also catches a missing period: date(2) is then still 0, which passes only when sp is 1 or
  // less.
  if (!isdate(date, sp)) {
    ok = false;
    pos = start;
    return;
  }
  pos = p;
}

void wrtdat(const idate& date, i32 sp, char* buf, i32 buflen, i32& len) {
  i32 pos = 1;
  itoc(date(1), buf, buflen, pos);
  if (sp > 1) {
    if (pos > buflen) interr("no room for a date's period");
    buf[pos - 1] = '.';
    ++pos;
    if (sp == 12) {
      const i32 m = date(2);
      // The month must be in range before it is used as an offset into moabb.
      if (m < 1 || m > 12) oob(m, 1, 12);
      if (pos + 2 > buflen) interr("no room for a date's month");
      std::memcpy(buf + (pos - 1), moabb + 3 * (m - 1), 3);
      pos += 3;
    } else {
      itoc(date(2), buf, buflen, pos);
    }
  }
  len = pos - 1;
}

void addate(const idate& date, i32 sp, i32 k, idate& newdate) {
  // sp <= 0 has no periods to divide by: counted in years like sp = 1
  if (sp <= 1) {
    const long long y = static_cast<long long>(date(1)) + k;
    newdate(1) = static_cast<i32>(y);
    newdate(2) = 0;
    return;
  }
  // Dates are counted on one line, year y and period m at sp * y + m. For 1990.Nov plus 3 months,
  // 23880 + 11 + 3 = 23894, which divides into year 1991 and remainder 2, February.
  const long long t = static_cast<long long>(sp) * date(1) + date(2) + k;
  const long long q = t / sp;
  const long long r = t % sp;
  long long y, m;
  if (r > 0) {
    y = q;
    m = r;
  } else if (r == 0 && q == 0) {
    y = -1;
    m = sp;
  } else if (r == 0) {
    y = q - 1;
    m = sp;
  } else {
    // Division truncates towards zero, so a negative remainder is brought up into 1..sp: with sp
    // 12, t = -5 gives year -1, period 7.
    y = q - 1;
    m = sp + r;
  }
  // Stored only after date has been read in full, which is what lets both arguments be the same
  // array.
  newdate(1) = static_cast<i32>(y);
  newdate(2) = static_cast<i32>(m);
}

void dfdate(const idate& date1, const idate& date2, i32 sp, i32& k) {
  // Worked in 64 bits: dates far apart (or a huge period) give a distance
  // beyond any series, held at the bounds of a 32-bit count.
  long long d = static_cast<long long>(date1(1)) - date2(1);
  // The inverse of addate: 1991.Feb less 1990.Nov is 1 * 12 + (2 - 11) = 3.
  if (sp > 1) d = d * sp + (static_cast<long long>(date1(2)) - date2(2));
  if (d > 2147483647LL) d = 2147483647LL;
  if (d < -2147483647LL) d = -2147483647LL;
  k = static_cast<i32>(d);
}

bool isdate(const idate& date, i32 sp) {
  if (sp > 1 && (date(2) < 1 || date(2) > sp)) return false;
  return date(1) >= 0;
}

// The offsets expect the layout "Fri Jan  5 14:03:09 2024": month at 4, day at 8, time at 11, year
// at 20.
void cvdttm(const char dt[24], char stamp[24]) {
  std::memset(stamp, ' ', 24);
  std::memcpy(stamp + 1, dt + 4, 3);  // month
  i32 day = 0;
  for (int k = 8; k <= 9; ++k)
    if (dt[k] >= '0' && dt[k] <= '9') day = day * 10 + (dt[k] - '0');
  fmti(stamp + 5, 2, day);
  stamp[7] = ',';
  std::memcpy(stamp + 9, dt + 20, 4);  // year
  // hh.mm.ss, each two digits
  const int from[3] = {11, 14, 17};
  for (int j = 0; j < 3; ++j) {
    char c1 = dt[from[j]], c2 = dt[from[j] + 1];
    if (c1 == ' ') c1 = '0';
    stamp[15 + 3 * j] = c1;
    stamp[16 + 3 * j] = c2;
    if (j < 2) stamp[17 + 3 * j] = '.';
  }
}

bool leapyr(i32 y) { return (y % 400 == 0) || (y % 4 == 0 && y % 100 != 0); }

// An sp other than 12 is counted in quarters; a period out of range gives 0 days. The first
// quarter is 31 + 28 + 31 = 90, or 91 in a leap year.
i32 prdays(i32 y, i32 m, i32 sp) {
  if (sp == 12) {
    static const i32 mdays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return (m == 2 && leapyr(y)) ? 29 : mdays[m - 1];
  }
  static const i32 qdays[4] = {90, 91, 92, 92};
  if (m < 1 || m > 4) return 0;
  return (m == 1 && leapyr(y)) ? 91 : qdays[m - 1];
}

}  // namespace tvka
