// The ARMA order search of automdl: candidate models estimated by exact
// maximum likelihood in three passes over the orders, the five with the
// smallest normalised BIC kept in a sorted table, and a walk down the table
// that may prefer a simpler (or, with balanced, a better balanced) model
// whose BIC2 lies within a tolerance of the current choice.
#pragma once

#include "util/farr.h"
#include "util/records.h"

namespace tvka {

// The five best models, slot 1 the best; an empty slot has every order 0
// and BIC2 -999.
struct amdtbl {
  farr<i32, 1, 5> p{}, d{}, q{}, bp{}, bd{}, bq{};
  farr<double, 1, 5> bic2 = farr<double, 1, 5>::of(dnotst);
  void clear();
  bool empty(i32 k) const;
};

// One model's orders (p d q)(P D Q).
struct amdmod {
  i32 p = 0, d = 0, q = 0, bp = 0, bd = 0, bq = 0;
};

// Inserts m with BIC2 b: before the first slot that is empty or has a
// greater BIC2 (a tie goes after the kept model); slot 5 drops out.
void bestmd(const amdmod& m, double b, amdtbl& t);
// True when a slot holds a model of the same six orders.
bool mdlmch(const amdmod& m, const amdtbl& t);

// The states of the balanced preference rules; rules stands for the plain
// rules (a) to (d) that end the procedure, prefer for a preference.
enum class bstate : i32 { b1 = 1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14,
                          b14b, b15, rules, prefer };

// The path through the balanced rules, for the report and the tests.
struct bpath {
  farr<bstate, 1, 24> s{};
  i32 n = 0;
};

// Whether slot k (model mk, BIC2 bk) is preferred over the current choice
// (mc, bc), with tolerances t1, t2, t3; d and D the common differencing
// orders; lbal the balanced rules first.  path, when given, receives the
// states visited.
bool amdpref(i32 k, const amdmod& mk, double bk, const amdmod& mc, double bc, double t1,
             double t2, double t3, bool lbal, bpath* path = nullptr);

// Prints the estimates of the model set up (offset: its differencing
// coefficients; ok false prints the skipped line; lbic the BIC lines).
void amdprt(i32 offset, bool ok, bool lbic);

// The arguments of amdid, filled by the caller.  The in/out fields are
// pointers to the caller's values.
struct amdidq {
  i32* p = nullptr;        // out: the regular AR order
  i32 d = 0;               // the regular differencing order
  i32* q = nullptr;        // out: the regular MA order
  i32* bp = nullptr;       // out: the seasonal AR order
  i32 bd = 0;              // the seasonal differencing order
  i32* bq = nullptr;       // out: the seasonal MA order
  fvec<double> trnsrs;     // the transformed series of the model span
  i32* frstry = nullptr;   // in and out: the first-try switch of the estimation
  fvec<double> a;          // out: the residuals of the last fit
  i32* na = nullptr;       // out: their number
  i32* nefobs = nullptr;   // out: the effective observations
  bool lmean = false;      // the mean was found significant
  bool* ok = nullptr;      // out: the set-up flag of the final model
};

// The order search for the differencing orders d and D of the model set
// up: p, q, P, Q out.  The chosen model is estimated and its designation is
// in autom.
void amdid(const amdidq& req);

}  // namespace tvka
