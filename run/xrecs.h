// The fields of other subsystems' records that run control reads or sets,
// gathered in one place (run/xrecs.cpp), so that the run driver does not
// include every subsystem's record headers.  An accessor of a record not
// yet in the build stands in with the record's default.
#pragma once

#include <string_view>

#include "run/records.h"

namespace tvka {
namespace xrec {

// The log switch of statistic key k (1..74), csvllg.svltab(k).
bool svlon(i32 k);
// Whether any log switch of statistic keys k1..k2 is on.
bool svlany(i32 k1, i32 k2);

// The spec lexer's input flag clex.inpok of the file just read.
bool lexok();

// The composite state mq11.icmpst and component count mq11.ncmp.
i32& cmpst();
i32 ncmp();

// The transformation is chosen automatically (armalm.fcntyp 0, armalm.lam
// not given).
bool autotr();

// The adjustment mode chosen for the run (optxin.kmodus), the seasonal
// period (optxin.nper) and the seasonal filter codes (optxin.ksfilt,
// optxin.ksfper).
i32 kmodus();
i32 nper();
i32 ksfilt();
fvec<const i32> ksfper();

// filetb.lexout and filetb.lexerr: the run's output and error files existed
// before the run opened them.
void setlex(bool lexout, bool lexerr);

// The listing of saved files (filetb): the exists flag of the file last
// examined, the unit receiving the listing (0 none), the heading still due.
void setlxs(bool lexist);
i32 unlist();
bool lfsrhd();
void clrhd();

// The forecast extent fctcmn.nspfc, nyrpad, nbcst, nfcst and the first
// period lzero.ipr0 of the series, for the span positions.
i32 nspfc();
i32 nyrpad();
i32 nbcst();
i32 nfcst();
i32 ipr0();

// The words that fill the placeholders of table descriptions: the period
// word (mq3.cper), the change phrase (mq3.cchg) and the ratio word
// (mq3.cratio), by the seasonal period and the adjustment mode of the run;
// and whether yearly totals are forced (frccmn.kfrc at least 1).
void ttlwrd(std::string_view& cper, std::string_view& cchg, std::string_view& cratio);
bool lforce();

// The number of the history run in progress (revcmn.nrv).
i32 revnrv();

}  // namespace xrec
}  // namespace tvka
