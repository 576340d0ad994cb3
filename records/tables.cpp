#include "records/tables.h"

namespace tvka {

tfmt_t tfmt;
tfmtd_t tfmtd;
colhdr_t colhdr;
chrtcr_t chrtcr;
chrtin_t chrtin;
chrtdp_t chrtdp;
savlst_t savlst;

}  // namespace tvka
