/*
 * Defines the global run-control records, constant-initialised so that they hold their defaults
 * before dynamic initialisation.
 */
#include "util/records.h"

namespace tvka {

constinit cstdc_t cstdc{};
constinit cchars_t cchars{};
constinit units_t units{};
constinit rote_t rote{};
constinit cstdio_t cstdio{};
constinit cstdlg_t cstdlg{};
constinit hiddn_t hiddn{};
constinit bool fcnerr = false;

}  // namespace tvka
