// The regressors of the variant an AIC test puts back or tries: a
// trading-day group in one of its forms, or an Easter regressor.
#pragma once

#include "util/convert.h"
#include "util/records.h"

namespace tvka {

// Easter mode (leastr): one column "Easter[w]" (kind 0, regtyp 10) or
// "StatCanEaster[w]" (kind > 0, regtyp 29), window w = iwin - kind.
// Trading-day mode: variant 1 or 2 td (Mon..Sat, regtyp 4 / 21 / 32), 4 or
// 5 td1coef (Weekday, 41 / 42 / 43), 3 tdstock[stkday] (Mon..Sat of the
// group "Stock Trading Day[d]", 8 / 25 / 36), for the full span, or with a
// regime date rgmdat (year notset: none) of kind rgmkind the forms before
// or from it; variant 0 adds nothing.  Every column starts at -999 and is
// not fixed; a duplicate or an 81st column ends the run (adrgef).
void addaic(i32 stkday, const idate& rgmdat, i32 rgmkind, i32 iwin, i32 sp, i32 variant,
            bool leastr, i32 eastkd);

}  // namespace tvka
