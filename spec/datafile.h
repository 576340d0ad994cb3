// Series data files: `gtfldt` reads a series, prior factors or user
// regressors from a file in one of the named layouts or in a record format
// given in the spec, and `setadj` stores prior factors read that way.
#pragma once

#include "util/records.h"
#include "util/convert.h"

namespace tvka {

// A blank-padded text passed by address and declared length (characters
// indexed from 1), so one routine serves texts of different lengths.
template <int N>
inline fvec<char> tview(ftext<N>& t) {
  return fvec<char>(t.data(), 1, N);
}

// Layout codes of the format argument (0: the text is a record format).
enum : i32 {
  dfl_record = 0,
  dfl_1r = 1,
  dfl_2r = 2,
  dfl_1l = 3,
  dfl_2l = 4,
  dfl_cansim = 5,
  dfl_datevalue = 6,
  dfl_tvksave = 7,
  dfl_cs = 8,
  dfl_tramo = 9,
  dfl_cansim2 = 10,
  dfl_cs2 = 11,
  dfl_2l2 = 12,
  dfl_freecomma = 13,
  dfl_datevaluecomma = 14,
  dfl_free = 15
};

// Layout code of a format text (its first nfmt characters), matched whole
// and case-blind; 0 when it names no layout.
i32 dflcod(const char* fmt, i32 nfmt);

// Reads a data file.
//   mxobs         capacity: at most mxobs values are stored (y(1..mxobs))
//   file, nfil    file name and its used length
//   lfmt, fmt,    whether a format was given, its text and used length
//   nfmt
//   ktrim         trimming of zeros: 0 yes, 1 span, 2 no
//   y, nobs       values (preset to -999.0) and their count (out)
//   lper, sp      period fixed / period (in and out)
//   lname, name,  series name given / name / its length; the name is the
//   nname         label the card layouts look for and is named in messages;
//                 without a given name the tramo layout sets it from the title
//   lttl, ttl,    title given / title / its length; without a given title
//   nttl          the tramo layout sets it
//   ndec          implied decimals of the card layouts' fixed-point fields
//   lstart, start start date given / start date (in and out)
//   ncol          values per observation (1, or the number of regressors)
//   spnbeg,       span start and end (for ktrim = 1)
//   spnend
//   lusrrg        the file holds user-defined regressors
//   ok            the read succeeded (out)
//   inptok        the caller's input flag, ANDed with ok
// Two-digit years follow lntmsc.yr2000.
void gtfldt(i32 mxobs, const char* file, i32 nfil, bool lfmt, const char* fmt, i32 nfmt,
            i32 ktrim, fvec<double> y, i32& nobs, bool& lper, i32& sp, bool lname,
            fvec<char> name, i32& nname, bool lttl, fvec<char> ttl, i32& nttl, i32 ndec,
            bool& lstart, idate& start, i32 ncol, const idate& spnbeg,
            const idate& spnend, bool lusrrg, bool& ok, bool& inptok);

// Stores prior factors read by gtfldt: with s <= 0 the nx values of x are
// copied; otherwise x(s), x(s+p), x(s+2p), ... while within nx.  Also
// stores the title and its length and the start date, and raises `flag`
// when `lset` is true.
void setadj(fvec<const double> x, i32 nx, i32 s, i32 p, fvec<double> fac, i32& nfac,
            const char* ttl, i32 nttl, fvec<char> facttl, i32& nfcttl,
            const idate& bgin, idate& bgfac, bool lset, bool& flag);

}  // namespace tvka
