/*
 * Defines the printer, chart and saved-table records once, with their defaults set at compile
 * time.
 */
#include "records/tables.h"

namespace tvka {

constinit tfmt_t tfmt{};
constinit tfmtd_t tfmtd{};
constinit colhdr_t colhdr{};
constinit chrtcr_t chrtcr{};
constinit chrtin_t chrtin{};
constinit chrtdp_t chrtdp{};
constinit savlst_t savlst{};

}  // namespace tvka
