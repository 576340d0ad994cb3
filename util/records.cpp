#include "util/records.h"

namespace tvka {

cstdc_t cstdc;
cchars_t cchars;
units_t units;
rote_t rote;
cstdio_t cstdio;
cstdlg_t cstdlg;
hiddn_t hiddn;
bool fcnerr = false;
foscmn_t foscmn;

}  // namespace tvka
