// The records of the model report and the residual diagnostics.
//
// `autoq` holds the results of the last sample-autocorrelation call (acf,
// mdlout/acf.h): its lag-0 autocovariance and the portmanteau statistics
// with their degrees of freedom and p-values, which the automatic modelling
// reads.  `cfhacf` holds the units of the saved ACF and PACF files while
// they are open (the identification output keeps them open over its loop
// of differencing orders).  `prtmst` is what the estimated-model report
// keeps from one call to the next: the unit of the estimates file, which
// the passes of the sliding-spans and history analyses append to, and the
// fixed-marker levels of isfixd.
#pragma once

#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// Results of the last sample-autocorrelation call (acf).
struct autoq_t {
  double acfc0 = 0.0;                 // lag-0 autocovariance (sum / n); the undivided
                                      // sum when the series has no variance
  farr<double, 1, pacflg> acfq{};     // Q(k): Ljung-Box, or Box-Pierce when asked
  farr<double, 1, pacflg> acfpv{};    // p-value of Q(k); 0 when df(k) < 1, -999
                                      // throughout after a series without variance
  farr<i32, 1, pacflg> acfdf{};       // degrees of freedom max(0, k - np)
};
extern autoq_t autoq;

// Units of the saved ACF and PACF files while they are open.
struct cfhacf_t {
  i32 uacf = 0;    // saved ACF table (identify.iac or check.acf)
  i32 upacf = 0;   // saved PACF table (identify.ipc or check.pcf)
  i32 guacf = 0;   // their graphics copies
  i32 gupacf = 0;
};
extern cfhacf_t cfhacf;

// What the estimated-model report keeps from one call to the next.
struct prtmst_t {
  i32 fh1 = 0;          // unit of the estimates file opened by the main pass
  bool cpntfx = false;  // isfixd: every coefficient of the model is fixed
  bool oprfix = false;  // isfixd: the current factor is fixed as a whole
};
extern prtmst_t prtmst;

}  // namespace tvka
