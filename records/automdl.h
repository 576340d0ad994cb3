// The records of the automatic modelling: the state and scratch of the
// outlier search (automdl/otlr.h), the best model of pickmdl
// (automdl/automx.h) and the search's iterations file (automdl/svolit.h).
#pragma once

#include "util/convert.h"
#include "util/farr.h"
#include "records/marks.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// Most entries of the almost-outlier list kept for the diagnostics file and
// most dates of the key under a t-value table.
constexpr i32 nalmmx = 80;

// State of the outlier search that outlives one pass.
// Cleared where the search says so.
struct otlwk_t {
  // tstpt(k, t), type k = 1 AO, 2 LS, 3 TC at model-span date t: 1 to be
  // tested, 0 not tested, -1 removed by backward deletion.
  farr2<i32, 1, 3, 1, nobsmx> tstpt{};
  // ttst(t, k): the robust t of each date and type for the tables (for a
  // date removed by backward deletion the ordinary t at its deletion).
  farr2<double, 1, nobsmx, 1, 3> ttst{};
  farr<ftext<80>, 1, nalmmx> calmst{};  // almost outliers for the diagnostics file
  i32 nalmst = 0;                       // entries of calmst
  i32 nalmal = 0;                       // almost outliers found, listed or not
};
extern otlwk_t otlwk;
// otlwk for a routine that writes it: sets its mark first (records/marks.h).
inline otlwk_t& otlwkw() {
  runtch.otlwk = 1;
  return otlwk;
}

// Scratch of the outlier search: the filtered [X:y] and candidates.
struct otlscr_t {
  farr<double, 1, 73872> fxy{};
  farr<double, 1, 2736> cnd{};
};
extern otlscr_t otlscr;

// Pickmdl's best model so far (bstmdl writes it before bstget reads it).
struct bstcmn_t {
  farr<double, 1, parima> bstarm{};   // operator coefficients
  farr<double, 1, ncolmx> bstb{};     // regression coefficients
  farr<i32, 1, parima> bstia{};       // operator lags
  farr<i32, 0, 3> typopr{};
  farr<i32, 0, popr> oprptr{}, oprtpt{};
  farr<i32, 1, popr> oprspn{};
  i32 nopr = 0, noprtl = 0, nmodel = 0, ndiff = 0, nsdiff = 0, ngrp = 0, ngrptl = 0, ncxy = 0,
      nreg = 0, ncoltl = 0;
  farr<i32, 0, ncolmx> coltpt{};
  farr<i32, 0, pgrp> grpcol{}, grptpt{};
  farr<i32, 1, ncolmx> bstrgv{};      // column types
  bool lsdiff = false;
  farr<bool, 1, parima> bstfix{};     // operator fixed flags
  ftext<pcoltx> bstcol = ftext<pcoltx>::blanks();
  ftext<pgrptx> bstgrp = ftext<pgrptx>::blanks();
  ftext<poprtx> bstopt = ftext<poprtx>::blanks();
};
extern bstcmn_t bstcmn;

// The open iterations file of the outlier search.
struct svolwk_t {
  i32 unit = 0;       // its unit while open
  bool lopen = false;  // opened by the current search
};
extern svolwk_t svolwk;

}  // namespace tvka
