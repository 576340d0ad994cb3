// Snapshots of the model and option records between the passes of a run.
#pragma once

#include "regarima/model.h"
#include "util/records.h"

namespace tvka {

// The snapshot of ssprep: the regression part and the ARMA estimates of the
// model with the fields that go with them, and some adjustment options.
struct ssprp_t {
  farr<double, 1, parima> oprcof{};
  farr<double, 1, ncolmx> b{};
  farr<double, 1, pxpx> xpxchl{};
  farr<double, 1, pmapk> gpgmat{};
  double rtend = 0.0;
  double var = 0.0;
  farr2<double, 1, parmrw, 1, parima> armacv{};
  double lndetcov = 0.0;
  farr<i32, 1, 7> adjcd{};  // lntadj: td, hol, ao, ls, tc, sea, usr
  i32 ncxy = 1, ncoltl = 0, nreg = 0;
  i32 kpritd = 0;
  i32 nusr = 0;
  i32 ntrnd = 0;
  i32 prsta = 0;
  farr<i32, 1, 12> ksfper{};
  farr<i32, 0, ncolmx> coltpt{};
  i32 ngrp = 0, ngrptl = 0;
  farr<i32, 0, pgrp> grpcol{};
  farr<i32, 0, pgrp> grptpt{};
  farr<i32, 1, ncolmx> coltyp{};
  i32 nrxy = 0;
  i32 adjtyp = 0;
  i32 regfxs = 0;
  i32 nlost = 0, mnlen = 0, dford = 0, arord = 0, maord = 0;
  bool tdon = false;
  farr<bool, 1, parima> oprfix{};
  bool adjxhl = false, finao = false, finls = false, fintc = false, finusr = false;
  farr<bool, 1, ncolmx> colfix{};
  bool tdlpy = false, lexma = false, lexar = false;
  ftext<pcoltx> coltxt = ftext<pcoltx>::blanks();
  ftext<pgrptx> grptxt = ftext<pgrptx>::blanks();
};
extern ssprp_t ssprp;

// Takes the snapshot of the model (lmodel), the seasonal filter options
// (ladj) and the prior trading-day weights (third).
void ssprep(bool& lmodel, bool& ladj, bool& third);
// Copies the snapshot back into the live records.
void restor(bool& lmodel, bool& ladj, bool& third);
// Saves, before the sliding spans, the state the history analysis starts
// from; lxreg: the irregular-regression model too.
void ss2rv(bool& lmodel, bool& ladj, bool& lxreg);
// Puts that state back after the sliding spans.
void rv2ss(bool& lmodel, bool& ladj, bool& lxreg);

}  // namespace tvka
