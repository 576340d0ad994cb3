#include "run/xrecs.h"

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

i32& cmpst() { return mq11.icmpst; }
i32 ncmp() { return mq11.ncmp; }

bool autotr() { return armalm.fcntyp == 0 && dpeq(armalm.lam, dnotst); }

i32 kmodus() { return optxin.kmodus; }
i32 nper() { return optxin.nper; }
i32 ksfilt() { return optxin.ksfilt; }
fvec<const i32> ksfper() {
  const auto& k = optxin.ksfper;
  return k.view();
}

void setlex(bool, bool) {}

void setlxs(bool) {}
i32 unlist() { return 0; }
bool lfsrhd() { return false; }
void clrhd() {}

i32 nspfc() { return fctcmn.nspfc; }
i32 nyrpad() { return fctcmn.nyrpad; }
i32 nbcst() { return fctcmn.nbcst; }
i32 nfcst() { return fctcmn.nfcst; }
// The first period of the series is set by the cross-checks (lzero); until
// that record is part of the build the positions cannot be derived, and a
// run that asks for them fails with an internal error rather than use a
// wrong position.
i32 ipr0() { interr("the span positions need lzero.ipr0, which is not yet available"); }

// The run header keeps these words in its own record once that record is
// part of the build; until then they are derived here by the same rule.
void ttlwrd(std::string_view& cper, std::string_view& cchg, std::string_view& cratio) {
  i32 np = optxin.nper;
  cper = np == 12 ? "month" : (np == 4 ? "quarter" : (np == 1 ? "" : "period"));
  bool ldiff = optxin.kmode == mdadd || lntmsc.psuadd || armalm.fcntyp == 0;
  cchg = ldiff ? "differences" : "percent change";
  cratio = ldiff ? "differences" : "ratios";
}

bool lforce() { return frccmn.kfrc >= 1; }

i32 revnrv() { return revcmn.nrv; }

}  // namespace xrec
}  // namespace tvka
