// Trading-day and holiday regressors, their means and the holiday dates.
#include "regarima/calreg.h"

#include <cmath>

#include "records/regarima.h"
#include "regarima/effects.h"
#include "util/convert.h"

namespace tvka {

namespace {

// Days from 1970-01-01 to a Gregorian date (floor arithmetic, any year).
long dcivil(long y, long m, long d) {
  // January and February count as months of the preceding year, so a leap day is the last day of
  // its counting year and needs no special case below.
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so subtracting 399 first makes a negative year fall into the
  // 400-year era below it and keeps yoe in 0..399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // With March as month 0, (153 m + 2) / 5 is the number of days before the month: 31 for April,
  // 61 for May.
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// First and last day of the year of period p (month for sp 12, quarter
// otherwise).
void prdrng(i32 y, i32 p, i32 sp, i32& a, i32& b) {
  if (sp == 12) {
    a = dayyr(y, p, 1);
    b = a + prdays(y, p, 12) - 1;
  } else {
    a = dayyr(y, 3 * p - 2, 1);
    b = a + prdays(y, p, 4) - 1;
  }
}

// Days that [lo, hi] and [a, b] share.
i32 overlap(i32 lo, i32 hi, i32 a, i32 b) {
  const i32 l = lo > a ? lo : a;
  const i32 h = hi < b ? hi : b;
  return h >= l ? h - l + 1 : 0;
}

// The next period of a date.
void nxtprd(i32& y, i32& p, i32 s) {
  if (++p > s) {
    p = 1;
    ++y;
  }
}

// x rounded to d significant digits (0 stays 0).
double rndsig(double x, i32 d) {
  // Zero must leave here, since its logarithm is minus infinity.
  if (x == 0.0) return 0.0;
  const double e = std::floor(std::log10(std::fabs(x)));
  const double sc = std::pow(10.0, static_cast<double>(d - 1) - e);
  return std::round(x * sc) / sc;
}

double rnd4(double x) { return std::round(x * 1.0e4) / 1.0e4; }

// The long-run Easter means, built once from the Easter dates of 1600..2099.
struct emtab {
  double v[26][3];  // [w][February, March, April]
  emtab() {
    for (i32 w = 0; w <= 25; ++w)
      for (i32 k = 0; k < 3; ++k) v[w][k] = 0.0;
    // Window 0 is left at zero, as its share would divide by 0.
    for (i32 w = 1; w <= 25; ++w) {
      double s[3] = {0.0, 0.0, 0.0};
      for (i32 y = 1600; y <= 2099; ++y) {
        const i32 e = dayyr(y, 3, 22) + eastdt(y);
        for (i32 m = 2; m <= 4; ++m) {
          i32 a = 0, b = 0;
          prdrng(y, m, 12, a, b);
          s[m - 2] += static_cast<double>(overlap(e - w, e - 1, a, b)) / w;
        }
      }
      for (i32 k = 0; k < 3; ++k) v[w][k] = rndsig(s[k] / 500.0, 7);
    }
  }
};

const emtab& emt() {
  // The table is built on the first call and reused afterwards, so the 500-year loop runs once.
  static const emtab t;
  return t;
}

}  // namespace

i32 wkday(i32 y, i32 m, i32 d) {
  // 1970-01-01 was a Thursday.
  const long k = (dcivil(y, m, d) + 4) % 7;
  // The remainder takes the sign of the dividend, so dates before 1970 can give -6..-1: 1969-12-25
  // gives -3, which becomes 4, Thursday.
  return static_cast<i32>(k < 0 ? k + 7 : k);
}

i32 dayyr(i32 y, i32 m, i32 d) { return static_cast<i32>(dcivil(y, m, d) - dcivil(y, 1, 1)) + 1; }

i32 eastdt(i32 y) {
  // The anonymous Gregorian computus (Meeus).
  const i32 a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  const i32 f = (b + 8) / 25, g = (b - f + 1) / 3;
  const i32 h = (19 * a + b - d - g + 15) % 30;
  const i32 i = c / 4, k = c % 4;
  const i32 l = (32 + 2 * e + 2 * i - h - k) % 7;
  const i32 m = (a + 11 * h + 22 * l) / 451;
  const i32 mon = (h + l - 7 * m + 114) / 31;
  const i32 day = (h + l - 7 * m + 114) % 31 + 1;
  // March 22 gives 0 and April 1 gives 10, hence the + 9 for April; the latest Easter, April 25,
  // gives 34.
  return mon == 3 ? day - 22 : day + 9;
}

i32 labrdt(i32 y) {
  const i32 w = wkday(y, 9, 1);
  // September 1 on a Monday (w = 1) gives 1, on a Sunday 2 and on a Tuesday 7.
  return 1 + (8 - w) % 7;
}

i32 thnkdt(i32 y) {
  const i32 w = wkday(y, 11, 1);
  // November 1 on a Thursday (w = 4) gives 1, so the holiday is November 22; on a Friday it gives
  // 7, November 28.
  return 1 + (11 - w) % 7;
}

double emeans(i32 w, i32 m) {
  // The check also guards the table index, which has columns for months 2..4 only.
  if (w < 1 || w > 25 || m < 2 || m > 4) return 0.0;
  return emt().v[w][m - 2];
}

double lbmean(i32 w, i32 m) {
  if (w < 1 || w > 25 || (m != 8 && m != 9)) return 0.0;
  double s = 0.0;
  for (i32 d = 1; d <= 7; ++d) {
    // With Labor Day on September d, d - 1 days of September precede it, and the rest of the
    // window lies in August. For w = 8 the seven August shares average 0.625, leaving 0.375 for
    // September.
    const i32 sep = w < d - 1 ? w : d - 1;
    s += static_cast<double>(w - sep) / w;
  }
  const double aug = rnd4(s / 7.0);
  // September is taken from the rounded August mean, so that the two means add up to 1.
  return m == 8 ? aug : rnd4(1.0 - aug);
}

double thmean(i32 w, i32 m) {
  if (w < -8 || w > 17 || w == 0 || (m != 11 && m != 12)) return 0.0;
  double s = 0.0;
  for (i32 d = 22; d <= 28; ++d) {
    // window from November d - w to December 24
    const i32 len = (55 - d) + w;
    // Days from November d - w to November 30. For d = 22, w = 1 this is 10 of 34 days; for d =
    // 25, w = -8 the window opens on December 3 and the count of -2 becomes 0.
    i32 nov = 31 - (d - w);
    if (nov < 0) nov = 0;
    if (nov > len) nov = len;
    s += static_cast<double>(nov) / len;
  }
  const double nv = rnd4(s / 7.0);
  return m == 11 ? nv : rnd4(1.0 - nv);
}

void td6var(const idate& start, i32 sp, i32 n, i32 ncol, i32 first, i32 last, i32 stockday,
            fvec<double> x, fvec<bool> mask, bool lonecoef) {
  if (n <= 0) return;
  const bool mon = sp == 12;
  const i32 s = mon ? 12 : 4;
  // weekday of each column (1 Monday .. 6 Saturday; 0 none)
  farr<i32, 1, 6> wdc{};
  const i32 m = last - first + 1;
  if (!lonecoef) {
    if (m >= 6) {
      for (i32 k = 1; k <= 6; ++k) wdc(k) = k;
    } else {
      static const char* const nm[6] = {"mon", "tue", "wed", "thu", "fri", "sat"};
      for (i32 j = 1; j <= m && j <= 6; ++j) {
        ftext<pcolwk> t;
        i32 nt = 0;
        coltl(first + j - 1, t, nt);
        for (i32 k = 0; k < 6; ++k) {
          // A title shorter than three characters matches no weekday; wdc stays 0 and the column
          // is filled with zeros.
          bool eq = nt >= 3;
          for (i32 c = 0; eq && c < 3; ++c) {
            char ch = t(c + 1);
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            eq = ch == nm[k][c];
          }
          if (eq) {
            wdc(j) = k + 1;
            break;
          }
        }
      }
    }
  }
  // wdc has six elements, so columns of the group beyond the sixth get 0 rather than read past it.
  const i32 ncl = lonecoef ? 1 : (m < 6 ? m : 6);
  i32 y = start(1), p = start(2);
  for (i32 i = 1; i <= n; ++i) {
    const i32 r = x.lo + (i - 1) * ncol + first - 1;
    if (!mask(i)) {
      for (i32 j = 0; j < m; ++j) x(r + j) = 0.0;
    } else {
      farr<double, 0, 6> t{};
      const i32 m1 = mon ? p : 3 * p - 2;
      const i32 w0 = wkday(y, m1, 1);
      const i32 len = prdays(y, p, mon ? 12 : 4);
      if (mon && stockday > 0) {
        // A stock day of 31 means the last day in shorter months, for example day 30 in April.
        const i32 d = stockday < len ? stockday : len;
        t((w0 + d - 1) % 7) = 1.0;
      } else {
        // Every weekday occurs len / 7 times, and the len % 7 weekdays from w0 onward once more. A
        // 30-day month starting on Saturday has five Saturdays and Sundays and four of each other
        // day, so the Monday contrast is -1 and the Saturday contrast 0.
        for (i32 k = 0; k <= 6; ++k) t(k) = len / 7 + (((k - w0 + 7) % 7) < len % 7 ? 1 : 0);
      }
      if (lonecoef) {
        // The factor 2.5 balances five weekdays against two weekend days: a 28-day month gives 20
        // - 2.5 * 8 = 0.
        x(r) = t(1) + t(2) + t(3) + t(4) + t(5) - 2.5 * (t(6) + t(0));
        for (i32 j = 1; j < m; ++j) x(r + j) = 0.0;
      } else {
        for (i32 j = 1; j <= m; ++j) {
          const i32 k = j <= ncl ? wdc(j) : 0;
          x(r + j - 1) = k > 0 ? t(k) - t(0) : 0.0;
        }
      }
    }
    // The date advances for masked rows too, otherwise later rows would get the wrong period.
    nxtprd(y, p, s);
  }
}

double sceast(i32 w, i32 count, bool lfirst, bool lholds) {
  // When Easter falls in the period but the window began before it, count is below w and lholds
  // still gives 1. A window of 10 split 4 and 6 between March and April gives 0.4 here and -0.4
  // below.
  if (lfirst) return (count == w || lholds) ? 1.0 : static_cast<double>(count) / w;
  return count == w ? 0.0 : static_cast<double>(count - w) / w;
}

void adestr(const idate& start, i32 n, i32 ncol, i32 sp, i32 col, i32 w, i32 kind,
            fvec<double> x, bool lmean, const emnvec& emean) {
  // On this return the column is left as it was, not zeroed.
  if (n <= 0 || w < 1) return;
  const bool mon = sp == 12;
  const i32 s = mon ? 12 : 4;
  i32 y = start(1), p = start(2);
  for (i32 i = 1; i <= n; ++i) {
    const i32 e = dayyr(y, 3, 22) + eastdt(y);
    const i32 lo = kind == 1 ? e - w + 1 : e - w;
    const i32 hi = kind == 1 ? e : e - 1;
    i32 a = 0, b = 0;
    prdrng(y, p, s, a, b);
    const i32 nd = overlap(lo, hi, a, b);
    double v = 0.0;
    if (kind == 1) {
      const bool april = mon ? p == 4 : p == 2;
      if (nd > 0)
        v = sceast(w, nd, mon ? p == 3 : p == 1, b >= e);
      else
        v = april ? -1.0 : 0.0;
    } else {
      v = static_cast<double>(nd) / w;
      if (lmean) v -= emean(p);
    }
    x(x.lo + (i - 1) * ncol + col - 1) = v;
    nxtprd(y, p, s);
  }
}

void estrmu(const idate& start, i32 n, i32 sp, i32 w, bool lstored, emnvec& emean) {
  emean.fill(0.0);
  const bool mon = sp == 12;
  if (lstored) {
    if (mon) {
      for (i32 m = 2; m <= 4; ++m) emean(m) = emeans(w, m);
    } else {
      emean(1) = emeans(w, 2) + emeans(w, 3);
      emean(2) = emeans(w, 4);
    }
    return;
  }
  if (n <= 0 || w < 1) return;
  const i32 s = mon ? 12 : 4;
  // Periods counted from the start of the first year: 3 months from November make 13, so ny is 2
  // and both years enter the means whole.
  const i32 nall = n + start(2) - 1;
  i32 ny = (nall + s - 1) / s;
  if (ny > 29) ny = 29;
  const i32 p1 = mon ? 2 : 1, p2 = mon ? 4 : 2;
  for (i32 k = 0; k < ny; ++k) {
    const i32 y = start(1) + k;
    const i32 e = dayyr(y, 3, 22) + eastdt(y);
    for (i32 p = p1; p <= p2; ++p) {
      i32 a = 0, b = 0;
      prdrng(y, p, s, a, b);
      emean(p) += static_cast<double>(overlap(e - w, e - 1, a, b)) / w;
    }
  }
  for (i32 p = p1; p <= p2; ++p) emean(p) /= ny;
}

void adlabr(const idate& start, i32 n, i32 ncol, i32 col, i32 w, fvec<double> x, bool lmean) {
  if (n <= 0 || w < 1) return;
  i32 y = start(1), p = start(2);
  for (i32 i = 1; i <= n; ++i) {
    const i32 l = dayyr(y, 9, labrdt(y));
    i32 a = 0, b = 0;
    prdrng(y, p, 12, a, b);
    double v = static_cast<double>(overlap(l - w, l - 1, a, b)) / w;
    // The window reaches back at most 25 days in lbmean's range, so only August and September
    // carry a mean.
    if (lmean && (p == 8 || p == 9)) v -= lbmean(w, p);
    x(x.lo + (i - 1) * ncol + col - 1) = v;
    nxtprd(y, p, 12);
  }
}

void adthnk(const idate& start, i32 n, i32 ncol, i32 col, i32 w, fvec<double> x, bool lmean) {
  if (n <= 0 || w == 0) return;
  i32 y = start(1), p = start(2);
  for (i32 i = 1; i <= n; ++i) {
    const i32 t = dayyr(y, 11, 21) + thnkdt(y);
    const i32 last = dayyr(y, 12, 24);
    // Length of the window from day t - w to December 24, both included; a negative w opens it
    // after the holiday and shortens it. With Thanksgiving on November 28 and w = -8 it runs from
    // December 6, 19 days, so November gets 0 and December 1 before any mean is taken off.
    const i32 len = last + 1 - t + w;
    i32 a = 0, b = 0;
    prdrng(y, p, 12, a, b);
    double v = len > 0 ? static_cast<double>(overlap(t - w, last, a, b)) / len : 0.0;
    if (lmean && (p == 11 || p == 12)) v -= thmean(w, p);
    x(x.lo + (i - 1) * ncol + col - 1) = v;
    nxtprd(y, p, 12);
  }
}

}  // namespace tvka
