/*
 * Thin access to global records owned by other subsystems. Nothing is cached here, so a result
 * reflects the records at the moment of the call, and a setter changes them for all their other
 * users. Only ttlwrd has a fallback for a record not yet filled.
 */
#include "run/xrecs.h"

#include "run/header.h"
#include "spec/editor.h"
#include "spec/lex.h"
#include "spec/lntrec.h"
#include "spec/options.h"
#include "spec/prtargs.h"
#include "util/vecs.h"

namespace tvka {
namespace xrec {

bool svlon(i32 k) { return csvllg.svltab(k); }

bool svlany(i32 k1, i32 k2) { return istrue(csvllg.svltab, k1, k2); }

bool lexok() { return clex.inpok; }

// Returned by reference: assigning to the result changes mq11 itself.
i32& cmpst() { return mq11.icmpst; }
i32 ncmp() { return mq11.ncmp; }

bool autotr() { return armalm.fcntyp == 0 && dpeq(armalm.lam, dnotst); }

i32 kmodus() { return optxin.kmodus; }
i32 nper() { return optxin.nper; }
i32 ksfilt() { return optxin.ksfilt; }
fvec<const i32> ksfper() {
  // Bound by reference so that the view covers the record's own storage, not a local copy that
  // would dangle.
  const auto& k = optxin.ksfper;
  return k.view();
}

void setlex(bool lexout, bool lexerr) {
  filetb.lexout = lexout;
  filetb.lexerr = lexerr;
}

void setlxs(bool lexist) { filetb.lexist = lexist; }
i32 unlist() { return filetb.unlist; }
bool lfsrhd() { return filetb.lfsrhd; }
void clrhd() { filetb.lfsrhd = false; }

i32 nspfc() { return fctcmn.nspfc; }
i32 nyrpad() { return fctcmn.nyrpad; }
i32 nbcst() { return fctcmn.nbcst; }
i32 nfcst() { return fctcmn.nfcst; }
i32 ipr0() { return lzero.ipr0; }

// The words the run header keeps in mq3; before the header of the run has
// set them they are derived by the same rule.
void ttlwrd(std::string_view& cper, std::string_view& cchg, std::string_view& cratio) {
  // cchg is the test because its derived phrase is never empty, while cper's is for nper 1.
  if (mq3.cchg.used() > 0) {
    // The views point into mq3 without copying, so later changes to its text show through them.
    cper = std::string_view(mq3.cper.data(), static_cast<std::size_t>(mq3.cper.used()));
    cchg = std::string_view(mq3.cchg.data(), static_cast<std::size_t>(mq3.cchg.used()));
    cratio = std::string_view(mq3.cratio.data(), static_cast<std::size_t>(mq3.cratio.used()));
    return;
  }
  i32 np = optxin.nper;
  cper = np == 12 ? "month" : (np == 4 ? "quarter" : (np == 1 ? "" : "period"));
  // With fcntyp 0 both words become "differences", even when kmode is not mdadd.
  bool ldiff = optxin.kmode == mdadd || lntmsc.psuadd || armalm.fcntyp == 0;
  cchg = ldiff ? "differences" : "percent change";
  cratio = ldiff ? "differences" : "ratios";
}

bool lforce() { return frccmn.kfrc >= 1; }

i32 revnrv() { return revcmn.nrv; }

}  // namespace xrec
}  // namespace tvka
