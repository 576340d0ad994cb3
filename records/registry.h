// The records registry: every process-wide record of the program, named
// once, with its owner and its class.  From this one list come the reset of
// the invocation, the reset of a run, the state snapshots and the test
// reset, so that no record is ever left out of them.
//
// How a record is declared, defaulted, registered, reset and snapshotted
// (docs/ARCHITECTURE.md has the same in prose):
//  1. Declare it in its subsystem's header as one struct type <name>_t with
//     one global instance <name>, defined constinit in one .cpp of that
//     subsystem (constinit <name>_t <name>{};), so that the program image
//     holds it at its defaults.
//  2. Write each field's default once, at its declaration (a member
//     initializer; farr<..>::of(x) fills an array, ftext<N>::of("..") and
//     ftext<N>::blanks() set a text).  Nothing else writes a default: every
//     reset brings back these, byte for byte.
//  3. Add one line X(<name>, <owner>, <classes>) to TVKA_RECORDS below and
//     include its header in this file.
//  4. A field that carries over from one run of a metafile to the next
//     goes into TVKA_CARRY with its reason; one without a default of its
//     own that must keep its value through the resets of its stage within a
//     run goes into TVKA_STAGE (the reset of a run still brings it back).
//     A field of a carried record (rccarry) that a run writes for itself
//     goes into TVKA_RUNF, so that the reset of each run brings it back.
// The classes:
//  - rcrun: reset to its defaults at the start of every run (rstrun, by
//    the per-run driver), its fields of TVKA_CARRY aside; its owner's stage
//    resets it again at its own set-up (the spec driver's default stage, the
//    model reset, the adjustment reset), all its kept fields aside;
//  - rccarry: carried over from run to run of a metafile: reset when the
//    invocation starts (rstinv, by the main program); its fields that belong
//    to one run (TVKA_RUNF) are reset with the records of class rcrun;
//  - rcscratch: written before it is read wherever it is used, so it is
//    never reset (the poison test checks it);
//  - rcsnap (with rcrun): part of the state snapshots (snapsv, snaprs).
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "records/adjust.h"
#include "records/automdl.h"
#include "records/marks.h"
#include "records/mdlout.h"
#include "records/regarima.h"
#include "records/run.h"
#include "records/snaps.h"
#include "records/span.h"
#include "records/spec.h"
#include "records/stability.h"
#include "records/tables.h"
#include "records/xreg.h"
#include "util/dflt.h"
#include "util/records.h"

namespace tvka {

// Owners: the subsystem that owns the record.
enum recown : i32 {
  owrun = 1,  // run control (run/, util/)
  owopt = 2,  // the option records the spec driver's default stage sets
  owspc = 3,  // the rest of spec/: lexer, driver flags, print flags, cross-checks
  owadj = 4,  // the adjustment
  owmdl = 5,  // the regARIMA model
  owstb = 6,  // spectra, sliding spans, history
  owtbl = 7,  // the table printer: print formats, charts, saved tables
  owxrg = 8,  // the irregular-component regression
  owrpt = 9   // the model report and the residual diagnostics
};

enum reccls : unsigned {
  rcrun = 1u,
  rccarry = 2u,
  rcscratch = 4u,
  rcsnap = 8u
};

// X(record, owner, classes): every process-wide record, in the order of
// its subsystem's headers.
#define TVKA_RECORDS(X)              \
  /* run control */                  \
  X(cstdc, owrun, rccarry)           \
  X(cchars, owrun, rccarry)          \
  X(units, owrun, rccarry)           \
  X(rote, owrun, rccarry)            \
  X(cstdio, owrun, rccarry)          \
  X(cstdlg, owrun, rccarry)          \
  X(hiddn, owrun, rccarry)           \
  X(fcnerr, owrun, rccarry)          \
  X(foscmn, owrun, rcrun | rcsnap)   \
  X(mq3, owrun, rcrun | rcsnap)      \
  X(cmdlin, owrun, rccarry)          \
  X(ssprp, owrun, rcrun)             \
  X(ssrv, owrun, rcrun)              \
  X(ssrv2, owrun, rcrun)             \
  X(ssrvtb, owrun, rcrun)            \
  X(snptch, owrun, rcrun)            \
  X(entlst, owrun, rcscratch)        \
  /* the spec language */            \
  X(clex, owspc, rcrun)              \
  X(lexrng, owspc, rcrun)            \
  X(gtflag, owspc, rcrun)            \
  X(ctbllg, owspc, rcrun | rcsnap)   \
  X(csvllg, owspc, rcrun | rcsnap)   \
  X(lzero, owspc, rcrun | rcsnap)    \
  X(filetb, owspc, rcrun)            \
  X(maxmin, owspc, rcrun)            \
  X(inpt1, owspc, rcrun | rcsnap)    \
  X(sspcmn, owspc, rcrun)            \
  X(tdtyp, owspc, rcrun)             \
  X(tdvec, owspc, rcrun)             \
  X(clnttd, owspc, rcrun | rcsnap)   \
  X(missvl, owopt, rcrun | rcsnap)   \
  X(rho, owopt, rcrun | rcsnap)      \
  X(crho, owopt, rcrun | rcsnap)     \
  X(pradj, owopt, rcrun | rcsnap)    \
  X(priusr, owopt, rcrun | rcsnap)   \
  X(upradj, owopt, rcrun | rcsnap)   \
  X(prittl, owopt, rcrun | rcsnap)   \
  X(armalm, owopt, rcrun | rcsnap)   \
  X(adjcmn, owopt, rcrun | rcsnap)   \
  X(armain, owopt, rcrun | rcsnap)   \
  X(armalg, owopt, rcrun | rcsnap)   \
  X(armadp, owopt, rcrun | rcsnap)   \
  X(armaxy, owopt, rcrun | rcsnap)   \
  X(autom, owopt, rcrun | rcsnap)    \
  X(savcmn, owopt, rcrun | rcsnap)   \
  X(usrreg, owopt, rcrun | rcsnap)   \
  X(aictst, owopt, rcrun | rcsnap)   \
  X(cpktd, owopt, rcrun | rcsnap)    \
  X(numotl, owopt, rcrun | rcsnap)   \
  X(armaid, owopt, rcrun | rcsnap)   \
  X(fctcmn, owopt, rcrun | rcsnap)   \
  X(armamd, owopt, rcrun | rcsnap)   \
  X(armamx, owopt, rcrun | rcsnap)   \
  X(cxropt, owopt, rcrun | rcsnap)   \
  X(lxropt, owopt, rcrun | rcsnap)   \
  X(clntrg, owopt, rcrun | rcsnap)   \
  X(usrxrg, owopt, rcrun | rcsnap)   \
  X(cxrum, owopt, rcrun | rcsnap)    \
  X(clntfc, owopt, rcrun | rcsnap)   \
  X(xclude, owopt, rcrun | rcsnap)   \
  X(revcmn, owopt, rcrun | rcsnap)   \
  X(revlog, owopt, rcrun | rcsnap)   \
  X(revtrg, owopt, rcrun | rcsnap)   \
  X(sspinp, owopt, rcrun | rcsnap)   \
  X(ssplog, owopt, rcrun | rcsnap)   \
  X(mq11, owopt, rcrun | rcsnap)     \
  X(frccmn, owopt, rcrun | rcsnap)   \
  X(cmtdic, owopt, rcrun | rcsnap)   \
  X(cmtdat, owopt, rcrun | rcsnap)   \
  X(optxin, owopt, rcrun | rcsnap)   \
  X(optxdp, owopt, rcrun | rcsnap)   \
  X(lntmsc, owopt, rcrun | rcsnap)   \
  X(cxtrm, owopt, rcrun | rcsnap)    \
  X(lntadj, owopt, rcrun | rcsnap)   \
  /* the adjustment */               \
  X(lntfac, owadj, rcrun | rcsnap)   \
  X(lntsrs, owadj, rcrun | rcsnap)   \
  X(mq10, owadj, rcrun | rcsnap)     \
  X(agreg, owadj, rccarry)           \
  X(cmpsum, owadj, rccarry)          \
  X(kcser, owadj, rcrun)             \
  X(work, owadj, rcrun)              \
  X(goodob, owadj, rcrun | rcsnap)   \
  X(work2, owadj, rcrun | rcsnap)    \
  X(tests, owadj, rcrun | rcsnap)    \
  X(orisrs, owadj, rcrun | rcsnap)   \
  X(precal, owadj, rcrun)            \
  X(work3, owadj, rcrun | rcsnap)    \
  X(adxser, owadj, rcrun | rcsnap)   \
  X(inpt2, owadj, rcrun | rcsnap)    \
  X(mq5a, owadj, rcrun | rcsnap)     \
  /* the regARIMA model */           \
  X(cmdl, owmdl, rcrun | rcsnap)     \
  X(cmdldt, owmdl, rcrun | rcsnap)   \
  X(acvtch, owmdl, rcrun)            \
  X(csrs, owmdl, rcrun | rcsnap)     \
  X(lgiter, owmdl, rcrun)            \
  X(fxreg, owmdl, rcrun)             \
  X(bstcmn, owmdl, rcscratch)        \
  X(usrbak, owmdl, rcrun)            \
  X(cmdltd, owmdl, rcrun | rcsnap)   \
  X(csetmd, owmdl, rcrun)            \
  X(cbndry, owmdl, rcrun | rcsnap)   \
  X(caltmx, owmdl, rcrun | rcsnap)   \
  X(citr, owmdl, rcrun)              \
  X(lkhd, owmdl, rcrun | rcsnap)     \
  X(global, owmdl, rcscratch)        \
  X(armawk, owmdl, rcscratch)        \
  X(estwk, owmdl, rcscratch)         \
  X(fcstwk, owmdl, rcscratch)        \
  X(fcttab, owmdl, rcscratch)        \
  X(adjwk, owmdl, rcscratch)         \
  X(arimwk, owmdl, rcrun)            \
  X(otlwk, owmdl, rcrun)             \
  X(otlscr, owmdl, rcscratch)        \
  /* the model report and the residual diagnostics */ \
  X(autoq, owrpt, rcrun)             \
  X(cfhacf, owrpt, rcrun)            \
  X(prtmst, owrpt, rcrun)            \
  /* the irregular-component regression */ \
  X(cmnttx, owxrg, rcrun | rcsnap)   \
  X(cxpktd, owxrg, rcrun | rcsnap)   \
  X(xyser, owxrg, rcrun | rcsnap)    \
  X(xrgwrk, owxrg, rcrun)            \
  X(kvcmn, owxrg, rcrun)             \
  X(xrinv, owxrg, rcscratch)         \
  X(svolwk, owxrg, rcrun)            \
  /* the table printer */            \
  X(tfmt, owtbl, rcrun)              \
  X(tfmtd, owtbl, rcrun)             \
  X(colhdr, owtbl, rcrun)            \
  X(chrtcr, owtbl, rcrun)            \
  X(chrtin, owtbl, rcrun)            \
  X(chrtdp, owtbl, rcrun)            \
  X(savlst, owtbl, rcrun)            \
  /* spectra, sliding spans, history */ \
  X(ssft, owstb, rcrun)              \
  X(sser, owstb, rcrun)              \
  X(addneg, owstb, rcrun)            \
  X(ssvec, owstb, rcrun)             \
  X(otrev, owstb, rcrun)             \
  X(otxrev, owstb, rcrun)            \
  X(revdta, owstb, rcrun)            \
  /* the marks of the lazy areas, after every area they mark */ \
  X(runtch, owrun, rcrun)            \
  X(invtch, owrun, rccarry)

// X(record, field): the fields of run records (class rcrun) that the reset
// of a run leaves as they are: they carry over from one run of a metafile
// to the next by design, the composite's state and what its components
// hand to its run (a new composite clears them, agr1), or the run's own
// model reset clears them at every run as far as they were written.
#define TVKA_CARRY(X)                                                         \
  /* the composite state (genfor ends a finished composite) */                \
  X(mq11, icmpst)                                                             \
  /* the composite's span, components and accumulator positions, and the    */ \
  /* components whose history reached the total                              */ \
  X(mq11, cmpspn) X(mq11, ncmp) X(mq11, cmppos) X(mq11, cmpfsp) X(mq11, lcmp)  \
  X(revcmn, ncmprv)                                                           \
  /* the sliding spans of a composite's components: their consistency and  */ \
  /* their indirect sums (groups 1 to 3 of sser) are carried to the         */ \
  /* composite's run, and the span runs of each series rewrite groups 4 to  */ \
  /* 7 before they are read                                                 */ \
  X(sspcmn, icmpss) X(sspcmn, nscmp) X(sspcmn, lencmp) X(sspcmn, ncmpss)      \
  X(sser, x)                                                                  \
  /* reset by the model reset of each run (mdlint), as far as its mark */    \
  X(cmdldt, armacv) X(acvtch, ncol)

// X(record, field): the fields that the reset of their owner's stage or of
// one record (rstown, rstrec: the spec driver's default stage and model
// reset, within a run) leaves as they are, besides those of TVKA_CARRY.
// Each is a field without a default of its own that the stage named beside
// it sets before anything reads it; the reset of a run brings them back to
// their defaults all the same, so that no run reads what the run before it
// left where its own stage did not write.
#define TVKA_STAGE(X)                                                         \
  X(lntsrs, trendls)  /* the adjustment reset leaves it */                    \
  /* set by the spec that reads them */                                       \
  X(armadp, ysrs) X(armadp, usrx) X(armain, nusrob) X(armain, bgusrx)         \
  X(armain, begmdl) X(armain, endmdl) X(armain, bgotl) X(armain, endotl)      \
  X(upradj, tmpfac) X(upradj, prmfac) X(priusr, bgtmp) X(priusr, bgprm)       \
  X(aictst, easwin) X(aictst, neswin) X(aictst, eswbst)                       \
  X(numotl, nao) X(numotl, nls) X(numotl, ntc) X(numotl, nramp)               \
  X(numotl, nhol) X(numotl, nlom) X(numotl, nlpy) X(numotl, ntd)              \
  X(usrxrg, nusrxo) X(sspinp, ssfxxr) X(sspinp, nssfxx) X(cxrum, umean)       \
  X(cxrum, umbeg) X(cmdldt, begspn) X(cmdldt, nspobs)                         \
  /* set by the driver's tail, the cross-checks or the prior factors */       \
  X(savcmn, svfmt) X(priusr, tmpapl)                                          \
  X(priusr, prmapl) X(adjcmn, adjfac) X(adjcmn, padpos) X(adjcmn, nadj)       \
  X(adjcmn, bgadj) X(adjcmn, padoff) X(adjcmn, padmod) X(armain, frstsp)      \
  X(armain, nsrsfc) X(fctcmn, bgext) X(fctcmn, bgexyr) X(fctcmn, nyrpad)      \
  X(fctcmn, nobsfc) X(fctcmn, nspfc) X(fctcmn, nextnd) X(fctcmn, nfcstx)      \
  X(optxin, iyrbeg) X(optxin, iperend) X(optxin, iyrend) X(optxin, nper)      \
  X(optxin, nspobs) X(optxin, keaston) X(optxin, kpritd) X(optxin, kmsr)      \
  X(lntmsc, lconst) X(cxtrm, kcsig2) X(cmdl, lexar) X(cmdl, lexma)            \
  X(cmdl, lmvaft) X(cmdl, lnpaft)                                             \
  /* set by the regARIMA stage, the adjustment or the analyses as they run */ \
  X(rho, lsvpk) X(armaxy, bgrxy) X(armaxy, nrxy) X(optxin, ksfcur)            \
  X(optxin, nhend) X(optxin, kiter) X(optxin, nsest) X(optxin, mcd)           \
  X(optxdp, rtic) X(optxdp, msrtab) X(optxdp, gmsr) X(lntmsc, revflg)         \
  X(cxtrm, xwt) X(cxtrm, sigyr) X(cxtrm, sigper) X(cxropt, dlywt)             \
  X(cxropt, ixeast) X(cxropt, ixhol) X(cxropt, ixtd) X(cxropt, ixstk)         \
  X(cxropt, aicewn) X(cxropt, aiceas) X(cxropt, aicecn) X(revcmn, rvstrt)     \
  X(revcmn, rvend) X(revcmn, rvfin) X(revcmn, rvtend) X(revcmn, nrv)          \
  X(revcmn, rvbg1) X(revcmn, rvfrst) X(revcmn, rvfst2) X(revcmn, nrvtbl)      \
  /* the irregular-regression store, filled by its model store (loadxr) */    \
  X(clntrg, xbsav) X(clntrg, xusrdt) X(clntrg, xcolpt) X(clntrg, xgrpcl)      \
  X(clntrg, xgrptp) X(clntrg, xcnts) X(clntrg, xcltyp) X(clntrg, xbgusr)      \
  X(clntrg, xrgxy) X(clntrg, xnusty) X(clntrg, xmisc) X(clntrg, xcolfx)       \
  X(clntrg, xmisc2) X(cmnttx, xcolt) X(cmnttx, xgrpt)                        \
  /* the model's own fields, set as the model is built and estimated */       \
  X(cmdl, natotl) X(cmdl, nestpm) X(cmdl, ndiff) X(cmdl, oprspn)             \
  X(cmdl, coltyp)                                                             \
  X(cmdldt, gpgmat) X(cmdldt, armat) X(cmdldt, xpxchl) X(cmdldt, lnlkhd)      \
  X(cmdldt, exwork) X(cmdldt, xy) X(cmdldt, niter) X(cmdldt, nfev)            \
  X(cmdldt, nlwork) X(cmdldt, ibadop) X(cmdldt, isingl)                       \
  /* filled by the adjustment reset of each run (lntint) before the passes */ \
  X(lntfac, ftd) X(lntfac, fhol) X(lntfac, fao) X(lntfac, fls) X(lntfac, ftc) \
  X(lntfac, fsea) X(lntfac, fusr) X(lntfac, fcal) X(lntfac, fchl)             \
  X(lntfac, fxhol) X(lntfac, fprior) X(lntsrs, sfac) X(lntsrs, si)            \
  X(lntsrs, trend) X(lntsrs, sadj) X(lntsrs, irr) X(mq10, xtrmv) X(work, wrk)  \
  /* filled by the cross-checks and pass 1 before the passes read them */    \
  X(orisrs, orig) X(orisrs, oriprm) X(orisrs, oripa) X(orisrs, oripp)         \
  X(orisrs, oricd) X(precal, ser)                                             \
  /* filled by pass 4 before the spectra read them */                         \
  X(adxser, modsa) X(adxser, frcsa) X(adxser, rndsa) X(mq5a, modirr)          \
  /* the chart's work areas, filled by each chart before it reads them */     \
  X(chrtcr, chrgrd) X(chrtdp, ser) X(chrtdp, grd)                            \
  /* the row of the saved iterations, blanked before each row is built */     \
  X(citr, row)

// X(record, field): every kept field, those the reset of a run leaves
// (TVKA_CARRY) first.
#define TVKA_KEPT(X) TVKA_CARRY(X) TVKA_STAGE(X)

// X(record, field): the fields of carried records (class rccarry) that
// belong to one run.  The reset of a run (rstrun) brings them back to their
// defaults with the records of class rcrun, so that no run reads what an
// earlier entry of the metafile left there; the rest of each carried record
// carries over by design (the unit numbers and names of the invocation, its
// switches, the file pool, the composite's sums).  Only runs write these
// fields: nothing of the main program before the first run does, so that
// the first reset of a run may skip them with its records (rstimg).  The
// span and pass state (TVKA_SPANF, records/span.h) belongs to one run by
// construction: its fields of carried records (the pass flags of hiddn)
// are reset with these without being listed here, and none of its fields
// of run records may carry (a static check of the registry).
#define TVKA_RUNF(X)                                                          \
  /* the run's own files: spec, model, error, output and diagnostics */       \
  X(units, unspc) X(units, unmdl) X(units, unerr) X(units, unout)             \
  X(units, undgn) X(cstdlg, ldgnop)                                           \
  /* the run's pages, title and series name */                                \
  X(rote, npage) X(rote, ntitle) X(rote, nsrsnm) X(rote, lprt1p)              \
  X(rote, srstit) X(rote, srsnam)                                             \
  /* the state of the run's passes: the analyses requested and in progress,  */ \
  /* the irregular regression, the section last headed in the error file,    */ \
  /* the hidden passes and the end date of the history run                   */ \
  X(hiddn, irvsa) X(hiddn, lsthdr) X(hiddn, nrvend) X(hiddn, crvend)

// One record of the registry.
struct recinfo {
  const char* name;
  recown owner;
  unsigned cls;
  void* addr;
  std::size_t size;
};
// The registry as a table, in the order of TVKA_RECORDS.
extern const recinfo rectab[];
extern const i32 nrecs;
// The kept fields as a table: the index of the record in rectab, the bytes
// of the field within it, and whether the reset of a run leaves it too
// (TVKA_CARRY) or only the resets within a run do (TVKA_STAGE).
struct keptinfo {
  i32 rec;
  std::size_t off;
  std::size_t len;
  bool lrun = false;
};
extern const keptinfo* const kepttab;
extern const i32 nkepts;
// The run's fields of the carried records (TVKA_RUNF, and the fields of the
// span and pass state in carried records), as the same table (lrun false).
extern const keptinfo* const runftab;
extern const i32 nrunfs;
// The lazy areas as a table: a reset brings back an area only as far as its
// mark says that its writers may have written it (records/marks.h): the
// area is ncol columns of colsz bytes at off in record rec, its mark the i32
// at moff in record mrec, the number of leading columns that may differ
// from their defaults (a value outside 0..ncol: every column).  Built with
// TVKA_RSTCHK (on under the sanitizers), a reset that finds an unmarked
// column changed is an internal error.
struct lazyinfo {
  i32 rec;
  std::size_t off;
  std::size_t colsz;
  i32 ncol;
  i32 mrec;
  std::size_t moff;
};
extern const lazyinfo* const lazytab;
extern const i32 nlazys;

// The records are as the program image left them: every record is
// constant-initialised to its defaults, and nothing has written one since
// the process began.  The main program says so before anything else, so
// that the reset of the invocation and the reset of its first run, which
// follow before any record of their classes is written, write nothing.
// Any other reset ends it.
void rstimg();
// Every record to its defaults, whatever its class (kept fields too): the
// state of a fresh process.  The test reset.
void rstall();
// The records of class rccarry to their defaults: the main program, as the
// invocation starts.
void rstinv();
// The records of class rcrun to their defaults, the kept fields that
// carry over from run to run aside (TVKA_CARRY), and the run's fields of
// the carried records (TVKA_RUNF): the per-run driver, as the run starts.
void rstrun();
// The records of one owner to their defaults, all their kept fields aside
// (the spec driver's default stage resets the option records with it).
void rstown(recown owner);
// One record (given by its instance) to its defaults, all its kept fields
// aside; a record that is not registered is an internal error.
void rstrec(const void* rec);
// The defaults of one record: dflt(rec) (util/dflt.h).

// A snapshot: a copy of every record of class rcsnap, for the analyses that
// re-run the model and the adjustment and restore all records between them
// (the state-snapshot routines of records/snaps.h build on it).  About 2.6 MB:
// keep instances in static storage.
constexpr std::size_t snapsz = 0
#define TVKA_SNAPSZ(name, owner, cls) +(((cls) & rcsnap) != 0 ? sizeof(name) : 0)
    TVKA_RECORDS(TVKA_SNAPSZ);
#undef TVKA_SNAPSZ
struct snapst {
  alignas(16) unsigned char b[snapsz];
};
// Saves every record of class rcsnap into s; restores them from s.
void snapsv(snapst& s);
void snaprs(const snapst& s);

// Copies record src into dst, every byte but those of the span and pass
// state (TVKA_SPANF), which dst keeps as it has them: a stage that keeps a
// copy of a record to put it back (the model, while the forecast-error
// diagnostic refits it over shorter spans) puts the rest back so, and what
// it changed of the span through spnown, their only writer.
void reccpy(void* dst, const void* src, i32 rid);
template <class T>
constexpr i32 ridof() {
  i32 r = -1, i = 0;
#define TVKA_RID(name, owner, cls) \
  if (std::is_same_v<T, std::remove_cv_t<decltype(tvka::name)>>) r = i; \
  ++i;
  TVKA_RECORDS(TVKA_RID)
#undef TVKA_RID
  return r;
}
template <class T>
void reccpy(T& dst, const T& src) {
  static_assert(ridof<T>() >= 0, "the type of a registered record");
  reccpy(&dst, &src, ridof<T>());
}

// A field of a record, for a stage's copy of it (reckeep): the record's
// instance and the pointer to the field, TVKA_FLD(armalg, lestim).
template <class P>
struct recmbr;
template <class R, class T>
struct recmbr<T R::*> {
  using type = T;
};
template <auto* R, auto M>
struct recfld {
  using type = typename recmbr<decltype(M)>::type;
  static type& live() { return R->*M; }
};
#define TVKA_FLD(rec, fld) \
  ::tvka::recfld<&::tvka::rec, &std::remove_cv_t<decltype(::tvka::rec)>::fld>

// A stage's copy of fields of records that it changes for a while and puts
// back: the fields are named once, in its type
// (reckeep<TVKA_FLD(armalg, lestim), TVKA_FLD(cmdl, nlost)>); keep() copies
// them from the records, put() copies them back, so that the two
// directions never differ.  The fields of the span and pass state cannot be
// kept so (their assignment is spnown's): spnown puts back what its
// operations changed.
template <class... F>
class reckeep {
 public:
  void keep() { keep1(std::index_sequence_for<F...>{}); }
  void put() const { put1(std::index_sequence_for<F...>{}); }

 private:
  template <std::size_t... I>
  void keep1(std::index_sequence<I...>) {
    ((std::get<I>(c) = F::live()), ...);
  }
  template <std::size_t... I>
  void put1(std::index_sequence<I...>) const {
    ((F::live() = std::get<I>(c)), ...);
  }
  std::tuple<typename F::type...> c{};
};

// Points the error channel at the fields of records above the bottom layer
// that it reads (errsrc in util/errors.h).  Part of the records' resets
// (records/registry.h), so that it is done before any run and any test.
void errbnd();

}  // namespace tvka
