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

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The current formats (filled by tfmts; read by every table printer).
struct tfmt_t {
  i32 ifmt = 0;       // layout index: the odd template number 1 .. 23
  i32 npl = 0;        // values per printed line: 2, 3, 4, 6, 8 or 12
  i32 iwid = 0;       // width of a value field: 8, 12, 15 or 21
  i32 nfmt1 = 0;      // used length of fmt1
  i32 nfmt2 = 0;      // used length of fmt2
  ftext<110> fmt1 = ftext<110>::blanks();    // year-row layout (template ifmt,
                                             // "@" = F iwid.ndec, "#" = F iwid+2.ndec)
  ftext<110> fmt2 = ftext<110>::blanks();    // summary-row layout (template ifmt + 1)
  ftext<132> fmtsum = ftext<132>::blanks();  // layout of the summary lines under a
                                             // table (tfmts3)
};
extern tfmt_t tfmt;

// Geometry of the current layout for the column heading and the row
// writers: iwd(1) blanks after the year or label, iwd(2) blanks before each
// value, iwd(3) blanks before the yearly cell.
struct tfmtd_t {
  farr<i32, 1, 3> iwd{};
};
extern tfmtd_t tfmtd;

// The column heading: its layout (template ifmt with "@" = A iwid and "#" =
// A iwid+2, starting like the summary rows with a 5-character label field)
// and the period titles: colttl(0) blank, colttl(1 .. nper) blank with the
// period name ending at column iwid ("Jan" .. "Dec", "1st" .. "4th", or the
// period number).
struct colhdr_t {
  ftext<110> hdrfmt = ftext<110>::blanks();
  farr<ftext<22>, 0, 13> colttl = farr<ftext<22>, 0, 13>::of(ftext<22>::blanks());
};
extern colhdr_t colhdr;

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

}  // namespace tvka
