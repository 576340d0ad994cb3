// Series data files: `gtfldt` reads a series, prior factors or user
// regressors from a file in one of the named layouts or in a record format
// given in the spec, and `setadj` stores prior factors read that way.
#pragma once

#include <span>

#include "util/convert.h"
#include "util/records.h"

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

// A layout name with the user reference's line on it; dfldocs() lists the
// names in the order of their codes (dfl_1r first).
struct dfldoc {
  const char* name;
  const char* mean;
};
// The format names of the data files with their meanings, for the reference.
std::span<const dfldoc> dfldocs();

// One read of a data file: what the caller gives gtfldt, and what the read
// sets (out) or may change (in and out).
struct dfreq {
  i32 mxobs = 0;          // capacity: at most mxobs values are stored (y(1..mxobs))
  const char* file = "";  // file name
  i32 nfil = 0;           //   and its used length
  bool lfmt = false;      // a format was given:
  const char* fmt = "";   //   its text
  i32 nfmt = 0;           //   and its used length
  i32 ktrim = 2;          // trimming of zeros: 0 yes, 1 span, 2 no
  fvec<double> y;         // the values, preset to -999.0 by the read
  i32 nobs = 0;           // out: their count
  bool lper = false;      // in and out: the period is fixed
  i32 sp = 12;            // in and out: the period
  bool lname = false;     // a series name is given; the name is the label
  fvec<char> name;        //   the card layouts look for and is named in
  i32 nname = 0;          //   messages (in and out: without a given name
                          //   the tramo layout sets it from the title)
  bool lttl = false;      // a title is given (in and out: without one the
  fvec<char> ttl;         //   tramo layout sets it)
  i32 nttl = 0;
  i32 ndec = 0;           // implied decimals of the card layouts' fixed-point fields
  bool lstart = false;    // in and out: a start date is given
  idate start{};          // in and out: the start date
  i32 ncol = 1;           // values per observation (1, or the number of regressors)
  idate spnbeg{};         // span start and end (for ktrim = 1)
  idate spnend{};
  bool lusrrg = false;    // the file holds user-defined regressors
  const char* spec = "series";  // the spec that names the file
  bool ok = false;        // out: the read succeeded
};

// Reads the data file of r; inptok, the caller's input flag, is ANDed with
// r.ok.  Two-digit years follow lntmsc.yr2000.
void gtfldt(dfreq& r, bool& inptok);

// Where setadj stores prior factors: the factors and their count, the
// title and its length, the start date, and the flag it raises.
struct adjdst {
  fvec<double> fac;
  i32& nfac;
  fvec<char> facttl;
  i32& nfcttl;
  idate& bgfac;
  bool& flag;
};

// Stores prior factors read by gtfldt into d: with s <= 0 the nx values of
// x are copied; otherwise x(s), x(s+p), x(s+2p), ... while within nx.  Also
// stores the title ttl and its length nttl and the start date bgin, and
// raises the flag when `lset` is true.
void setadj(fvec<const double> x, i32 nx, i32 s, i32 p, const char* ttl, i32 nttl,
            const idate& bgin, bool lset, const adjdst& d);

}  // namespace tvka
