// Calendar and holiday regressors of the regARIMA model: trading day,
// Easter (and its Statistics Canada form), Labor Day and Thanksgiving, with
// their mean corrections, and the holiday dates they rest on.  The
// length-of-period and leap-year values are td7var (regarima/effects.h).
//
// Every routine fills one or more columns of rows 1..n of a row-major
// matrix (ncol values per row, column j of row i at (i - 1) ncol + j of the
// window), the dates of the rows running from start in steps of one period
// (12 months, any other period quarters; Labor Day and Thanksgiving always
// step by months).  They compute values only: the accepted periods, windows
// and years are the predefined-name reader's business.  A row count n <= 0
// writes nothing.
//
// The holiday dates are computed from their definitions (the Gregorian
// Easter, the first Monday of September, the fourth Thursday of November),
// so that every year a row can reach, backcasts and forecasts included, has
// its date: nothing is read from a table of years.
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// Weekday of a Gregorian date: 0 Sunday .. 6 Saturday.
i32 wkday(i32 y, i32 m, i32 d);
// Day of the year of a date (1 for January 1).
i32 dayyr(i32 y, i32 m, i32 d);
// Easter Sunday of year y as the number of days after March 22 (0..34).
i32 eastdt(i32 y);
// Labor Day: the day of September of its first Monday (1..7).
i32 labrdt(i32 y);
// Thanksgiving: the day of November of its fourth Thursday, minus 21 (1..7).
i32 thnkdt(i32 y);

// The long-run Easter means: for window w (1..25) and month m (2 February,
// 3 March, 4 April) the mean over the Easter dates of 1600..2099 of the
// share of the w days before Easter that falls in the month, to seven
// significant digits; 0 for any other month or window.
double emeans(i32 w, i32 m);
// The Labor Day mean: the August share (m 8) of the w days (1..25) before
// Labor Day averaged over its seven possible dates, or the September share
// (m 9), to four decimals; 0 otherwise.
double lbmean(i32 w, i32 m);
// The Thanksgiving mean: the November share (m 11) of the window of w
// (-8..-1, 1..17) averaged over the seven possible dates, or the December
// share (m 12), to four decimals; 0 otherwise.
double thmean(i32 w, i32 m);

// The Easter mean vector: one value per period of the year.
using emnvec = farr<double, 1, 12>;

// Trading day: columns first..last of every row.  With the mask false the
// row gets 0.  The weekday counts T of the row's month (quarter); a stock
// day (monthly, stockday > 0) replaces them by the indicator of the weekday
// of day min(stockday, days of the month).  lonecoef: column first holds
// T(Mon..Fri) - 2.5 (T(Sat) + T(Sun)).  Otherwise the contrasts T(k) -
// T(Sun): columns first.. for Monday..Saturday when the group has six
// columns, else each column's weekday from the first three letters of its
// title in the model (cmdl.coltxt).
void td6var(const idate& start, i32 sp, i32 n, i32 ncol, i32 first, i32 last, i32 stockday,
            fvec<double> x, fvec<bool> mask, bool lonecoef);

// Easter, column col: kind 0 the share nd / w of the window of the w days
// before Easter in the row's period, less emean of the period with lmean;
// kind 1 the Statistics Canada form (window of the w days up to Easter
// Sunday itself, sceast, -1 for April or the second quarter when the
// window misses it), never mean corrected.
void adestr(const idate& start, i32 n, i32 ncol, i32 sp, i32 col, i32 w, i32 kind,
            fvec<double> x, bool lmean, const emnvec& emean);
// The Statistics Canada value of a period holding count days of the window
// of w: lfirst (March or the first quarter) 1 when count = w or the period
// ends on or after Easter (lholds), else count / w; otherwise 0 when
// count = w, else (count - w) / w.
double sceast(i32 w, i32 count, bool lfirst, bool lholds);
// The Easter means for window w: lstored the long-run means (emeans;
// quarterly, February and March together in the first quarter and April in
// the second), otherwise the means of the series' own calendar: the kind-0
// values of the rows from start, taken back to the start of its year and
// on to whole years, averaged by period over the first years (at most 29).
// Periods without an Easter effect get 0.
void estrmu(const idate& start, i32 n, i32 sp, i32 w, bool lstored, emnvec& emean);

// Labor Day, column col (monthly rows): the share of the w days before
// Labor Day in the row's month, less the mean of the month with lmean.
void adlabr(const idate& start, i32 n, i32 ncol, i32 col, i32 w, fvec<double> x, bool lmean);
// Thanksgiving, column col (monthly rows): the share in the row's month of
// the window from w days before Thanksgiving (|w| days after it for w < 0)
// to December 24, less the mean of the month with lmean.
void adthnk(const idate& start, i32 n, i32 ncol, i32 col, i32 w, fvec<double> x, bool lmean);

}  // namespace tvka
