// The pickmdl procedure: candidate ARIMA models (the five built-in ones or
// those of a model file) estimated and tested one after the other by the
// average forecast error of the last three years, the Ljung-Box test of
// their residuals and nonseasonal overdifferencing; the first (or the best)
// passing model is kept, re-estimated and recorded.
#pragma once

#include "records/automdl.h"
#include "util/farr.h"
#include "util/limits.h"
#include "util/records.h"

namespace tvka {

// Sets up built-in candidate n (1 (0 1 1), 2 (0 1 2), 3 (2 1 0), 4 (0 2 2),
// 5 (2 1 2), each with the seasonal part (0 1 1) unless lsreg); allok is
// and-ed with ok.  A failed set-up writes its message (no abort).
void setamx(i32 n, bool lsreg, bool& ok, bool& allok);
// Saves the current model as the best one; its designation and leap-year
// switch.
void bstmdl(i32& len, ftext<132>& dsn, bool& tdlpy);
// Restores the best model, to be estimated again.
void bstget(i32 len, const ftext<132>& dsn);

// What the report of one candidate shows, filled by the caller.
struct amdcnd {
  const char* dsn = "";       // the model's designation
  i32 n = 0;                  //   and its length
  farr<double, 1, 4> mape{};  // the average errors
  double pv = 0.0;            // the Ljung-Box probability in percent, -999 when not computed
  double q = 0.0;             //   its Q
  i32 df = 0;                 //   and degrees of freedom
  i32 k = 0;                  // the candidate's number
  bool lfcst = false;         // the forecast report, else the backcast one
  bool lovr = false;          // nonseasonal overdifferencing
  bool lsovr = false;         // seasonal overdifferencing
  bool ldata = false;         // the errors are available
  bool lest = false;          // the estimate succeeded
};

// The report of one candidate.
void prtamd(const amdcnd& c);

// The arguments of automx, filled by the regARIMA stage.
struct amxreq {
  fvec<double> trnsrs;  // the transformed series of the model span
  i32 frstry = 1;       // the first-try switch of the estimation
  i32 nefobs = 0;       // in and out: the effective observations of the last fit
  fvec<double> a;       // out: the residuals of the last fit
  i32 na = 0;           // in and out: their number
  bool lmdlok = false;  // out: a model was chosen
  i32 status = 0;       // in and out: the default-model state (2 = the default
                        //   model is used without having passed the tests)
  bool ladj = false;    // a seasonal adjustment follows
  bool lotl = false;    // an outlier search is requested
  bool ltrend = false;  // the adjustment type is trend
  bool lfcerr = false;  // in and out: the forecast errors were computed
  i32 idgnlv = 0;       // the diagnostics level
};

// The procedure for one series.
void automx(amxreq& rq);

}  // namespace tvka
