// The regression spec, and the routines of the model's regression part that
// the spec readers share: the fixed state of the coefficients, the order of
// the outlier regressors, the removal and the rewriting of the
// length-of-period regressors, and the user-defined regressors that the
// regression and lntregression specs both read.
#pragma once

#include "records/regarima.h"
#include "records/spec.h"
#include "spec/adpdrg.h"
#include "spec/readers.h"
#include "util/convert.h"

namespace tvka {

// Reads one regression spec (the lexer is past its "{") up to its "}": the
// predefined variables go into the model's effect list as they are read;
// at the "}" the initial coefficients, the user regressors (inline or from
// a file), their types and centring, the fixed state and the outlier order
// are settled.  f: the driver's flags (series-read, period-fixed, the
// tcrate and holiday flags are read and set).
void getreg(gtflag_t& f, bool& inptok);

// cmdl.regfxs from the initial coefficients and their fixed flags: 0 none
// given, 1 some given and none fixed, 2 some fixed, 3 every column given and
// fixed.
void regfix();
// Puts the user outlier columns (AO, LS, ramp, missing value, TC) after the
// first one back in the order the effect list keeps for outliers (date,
// then type).
void otsort();
// Records the prior adjustment implied by a trading-day group with its own
// length-of-period part when none is set (adjtyp 0 becomes 2 or 3 by the
// period when selector is 2, else 4), and deletes every column titled
// "Length-of-..." and every column titled "Leap Year" (nrows rows of
// [X:y]).
void rmlnvr(i32& adjtyp, i32 selector, i32 nrows);
// Rewrites the leap-year columns (types 7, 24, 35) as length-of-period
// columns of the period: "Length-of-Month"/"Length-of-Quarter" with types
// 5/6, 22/23, 33/34, keeping coefficient and fixed flag.
void replyf();

// ---- user-defined regressors of a spec ----------------------------------------

// What the user, data, start, file and format arguments of a spec gave.
struct usrarg {
  bool lname = false;   // user names were read
  bool ldata = false;   // values were read (data, or the file at the end)
  bool lstart = false;  // start was given
  bool lfile = false;   // file was given
  bool lfmt = false;    // format was given
  i32 nval = 0;         // values read
  i32 centr = 0;        // centeruser: 0 none, 1 mean, 2 seasonal
  i32 nfil = 0;
  i32 nfmt = 0;
  ftext<256> file;
  ftext<256> fmt;
};

// Where a spec's user regressors go.
struct usrtgt {
  i32* nusr;            // number of names
  fvec<char> names;     // name list (1196 characters)
  fvec<i32> ptr;        // its pointers (0..52)
  fvec<double> data;    // values, observation after observation
  i32* nobs;            // observations per regressor
  idate* start;         // start date of the values
  bool irreg;           // the lntregression spec
};

// End step: reads the values from the file when file was given and data was
// not (with the format, the period and the start), with the data reader's
// messages.
void usrred(usrarg& a, const usrtgt& t, gtflag_t& f, bool& ok);
// End step: checks names and values against each other and the span, adds
// one column per regressor ("User-defined", type 18) with its initial
// coefficient b(k) and fixed flag fx(k) (k = 1..), and centres the values.
void usradd(const usrarg& a, const usrtgt& t, const gtflag_t& f, fvec<double> b, fvec<bool> fx,
            bool haveb, bool& ok);

// The arguments both specs read alike, in the order of their argument
// lists: user, data, start, file, format, b.
enum usrkey : i32 { UUSER = 1, UDATA, USTART, UFILE, UFMT, UB };
// Initial coefficients read by b: values bv(1..nb) and fixed flags bfx.
struct usrbvl {
  fvec<double> bv;
  fvec<bool> bfx;
  i32 nb = 0;
  bool haveb = false;
};
// Reads the value of argument key (its name already read, vpos where the
// value starts) into t, a and b.
void usrget(usrkey key, usrarg& a, const usrtgt& t, gtflag_t& f, const idat& vpos, usrbvl& b,
            bool& ok);

// ---- what the regression and lntregression specs read alike -------------------

// The state of a spec's user regressors while its arguments are read: the
// user arguments, the initial coefficients read by b (bv, bfx, counted in
// ub) and the effect types read by usertype (typ(1..ntyp)).
struct usrspc {
  usrarg ua;
  farr<double, 1, ncolmx> bv{};
  farr<bool, 1, ncolmx> bfx{};
  usrbvl ub;
  i32 ntyp = 0;
  farr<i32, 1, nusrmx> typ{};
  usrspc();
  usrspc(const usrspc&) = delete;
  usrspc& operator=(const usrspc&) = delete;
};

// The context that the variables list hands each name: the driver's flags,
// the kinds of names accepted, and whether the list is the lntregression
// spec's.
struct varctx {
  gtflag_t* f = nullptr;
  rgseen seen;
  bool irreg = false;
};
// Reads one name of a variables list into the model (ctx: a varctx).
void varelm(void* ctx, bool& ok);

// Reads the usertype list (choices of d, codes(k) the effect type of choice
// k, an empty place the user type) into s.typ(1..s.ntyp); returns the count
// read, 0 when none was.
i32 rdutyp(const dict& d, const i32* codes, usrspc& s, bool& ok);
// The effect type of usertype word w, by the choices d and their codes.
template <int NW, int B>
constexpr i32 utof(const dictab<NW, B>& d, const i32 (&codes)[NW], const char* w) {
  return codes[d.idx(w) - 1];
}

// What an aictest list chose: the trading-day kind itd (0 none), Easter,
// the user regressors.
struct aicsel {
  i32 itd = 0;
  bool eas = false;
  bool usr = false;
};
// Reads an aictest list of d, whose first ntd choices are trading-day
// kinds, then easter, then user, into a; true when read.  A value outside
// d is reported with badmsg (and the line more, when given); two
// trading-day kinds are the input error at vpos.
bool rdaict(const dict& d, i32 ntd, const char* badmsg, const char* more, const idat& vpos,
            aicsel& a, bool& ok);

// End step: the initial coefficients of the npre predefined columns go
// into the model when b gave one value for each of the npre + nusr
// columns; another count is the error "Number of initial values ...".
void setcof(const usrspc& s, i32 npre, i32 nusr, bool& ok);
// End step: the user regressors' types (nusr of them) into ty: as given
// (nusty the count given), the others user.
void puttyp(const usrspc& s, i32 nusr, i32& nusty, fvec<i32> ty);
// End step: types given without a user-defined group are the error of the
// three lines msg; one type given for several regressors applies to all.
void grptyp(const usrspc& s, i32 nusr, fvec<i32> ty, const char* const (&msg)[3], bool& ok);

}  // namespace tvka
