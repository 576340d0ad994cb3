/*
 * Defines three run-control records that the program image holds at their defaults.
 */
#include "records/run.h"

namespace tvka {

constinit mq3_t mq3{};
constinit cmdlin_t cmdlin{};
constinit entlst_t entlst{};

}  // namespace tvka
