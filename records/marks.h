// The marks of the registry's lazy areas (records/registry.cpp): large
// areas that most runs never write, which the resets bring back only when
// their mark says that something may have written them since.  A mark is 0
// while its area holds its defaults; a writer of the area sets it to 1
// before or as it writes (an accessor that hands out a writable view of the
// area sets it too); the reset of the mark's class brings the area back and
// the mark with it.  The marks of the snapshots are elsewhere: snptch
// (records/snaps.h) counts the used columns of their ARMA areas and holds
// the 0/1 marks of the rest of them; acvtch (records/regarima.h) counts
// those of the model's own ARMA area.
#pragma once

#include "util/records.h"

namespace tvka {

// The marks of areas reset for each run.
struct runtch_t {
  i32 revdta = 0;  // revdta: the history store (rvclr, the store of each
                   // span end, the forecasts a history run keeps)
  i32 otlwk = 0;   // otlwk: the outlier search's state (otlwkw)
  i32 xrgwrk = 0;  // xrgwrk: the work series of the irregular regression
                   // (xrgwkw)
  i32 tdvec = 0;   // tdvec: the day-type lengths (tdset, past its clearing of
                   // the area to its defaults)
  i32 ssvec = 0;   // ssvec: the sliding spans' counts (mflag)
  i32 arimwk = 0;  // arimwk: the regARIMA stage's series and results (the
                   // stage, arima, as it begins: nothing else writes them)
  i32 usrbak = 0;  // usrbak: the backups of the user regressors (bakusr,
                   // addusr)
  i32 cmdlwk = 0;  // cmdldt's work areas of the regression and the
                   // estimation ([X:y], the packed matrices, the exact-AR
                   // work): the stages that build or fit a model, as they
                   // begin (arima, the transformation test, the irregular
                   // regression's xrgdrv and lntmdl)
  i32 usrx = 0;    // armadp.usrx: the user regressors (their reader, the
                   // accessor usrreg, the store's load, the history's
                   // restore)
  i32 xusrdt = 0;  // clntrg.xusrdt: the irregular regression's user
                   // regressors (their reader, the accessor usrirr)
};
extern runtch_t runtch;

// The marks of areas reset when the invocation starts.
struct invtch_t {
  i32 agreg = 0;   // agreg: the composite's sums (agr1, agr, agrxpt and the
                   // routines that write through agsrs)
  i32 cmpsum = 0;  // cmpsum: the composite's list of components (the
                   // accumulation of a component)
};
extern invtch_t invtch;

}  // namespace tvka
