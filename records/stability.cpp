/*
 * Gives each span and history record its one definition, constant-initialized before any code
 * runs.
 */
#include "records/stability.h"

namespace tvka {

constinit ssft_t ssft{};
constinit sser_t sser{};
constinit addneg_t addneg{};
constinit ssvec_t ssvec{};
constinit revdta_t revdta{};
constinit otrev_t otrev{};
constinit otrev_t otxrev{};

}  // namespace tvka
