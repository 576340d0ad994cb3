// Print formats of the tables of one series.
//
// The printed tables of a series share one set of formats, chosen once per
// series from its largest and smallest value, the run's decimals, the
// adjustment mode, the period and the wide-printout switch: the width of a
// value field, how many values go on a printed line, and which of twelve
// row layouts is used (tables/layout.h says how a layout is read).  `tfmts`
// makes the choice and fills `tfmt`, `tfmtd` and `colhdr`; a printer that
// prints with other decimals rebuilds its own layouts from the same
// templates and leaves these records as they are.
#pragma once

#include <string_view>

#include "records/tables.h"
#include "tables/rows.h"
#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The row-layout templates, k = 1 .. 24: odd k the year row (year, values,
// yearly cell), even k the summary row (a 5-character label and values).
// "@" stands for the value field and "#" for the yearly field.
std::string_view fmttpl(i32 k);
// The same templates with a mark field "a" right after each value (the
// tables that flag values: trend replacements, D 8.B labels).
std::string_view mrktpl(i32 k);

// Chooses the formats for a series with values between xmin and xmax, ndec
// decimals and adjustment mode kmode (adjmode), and fills tfmt, tfmtd and
// colhdr.  When no width holds the data, writes
//   " ERROR: Data too large for Tavisk print format." and its two
// continuation lines to the screen and the error file, sets ok false and
// changes nothing; the caller ends the run.
void tfmts(i32 nper, i32 ndec, double xmax, double xmin, i32 kmode, bool lwide, bool& ok);

// The layout of the summary lines (a blank line, the table total, mean and
// standard deviation, then the minimum and maximum) for value width iwid.
void tfmts3(i32 ndec, i32 kmode, i32 iwid, bool lwide, ftext<132>& fmtsum);

// out = the first tlen characters of tpl with each "@" replaced by fobs and
// each "#" by fsum (both taken without trailing blanks); outlen its used
// length.  A result longer than out is an internal error.
void cnvfmt(std::string_view tpl, char* out, i32 outcap, std::string_view fobs,
            std::string_view fsum, i32 tlen, i32& outlen);
template <int N>
inline void cnvfmt(std::string_view tpl, ftext<N>& out, std::string_view fobs,
                   std::string_view fsum, i32 tlen, i32& outlen) {
  cnvfmt(tpl, out.c, N, fobs, fsum, tlen, outlen);
}

// A field text "f<w>.<d>" (or "a<w>" with d < 0) into buf; returns its length.
i32 fldtxt(char* buf, char kind, i32 w, i32 d);

// Builds the row layouts of the current layout index with d decimals into
// fmt1 (year row) and fmt2 (summary row): the plain templates, or with
// lmark the templates with mark fields, value fields of width w (tfmt.iwid,
// or one less where a mark takes a column of its own).
void bldfmt(bool lmark, i32 w, i32 d, ftext<110>& fmt1, i32& n1, ftext<110>& fmt2, i32& n2);

// The width of the widest of ivals(1 .. n) (digits, and the sign of a
// negative value); 0 when n < 1.
void intfmt(fvec<const i32> ivals, i32 n, i32& iwid);

// The field width and the decimals that print every value of vals(1 .. n)
// with ndec decimals and at least one significant digit.
void numfmt(fvec<const double> vals, i32 n, i32 ndec, i32& iwid, i32& idec);

// The column heading's arguments for a table of np periods in the run's
// print formats (tfmt, tfmtd, colhdr) on unit u, all titles on one page;
// ntype and ylabel as in colarg.
colarg fmtcol(i32 np, i32 iwid, i32 u, i32 ntype, const char* ylabel);

}  // namespace tvka
