/*
 * Defines the four shared records, constant-initialized before any run-time code runs.
 */
#include "records/automdl.h"

namespace tvka {

constinit otlwk_t otlwk{};
constinit otlscr_t otlscr{};
constinit bstcmn_t bstcmn{};
constinit svolwk_t svolwk{};

}  // namespace tvka
