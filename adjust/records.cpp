/*
 * Defines the global records, such as lntsrs and work, through which the adjustment steps share
 * their series.
 */
#include "adjust/records.h"

namespace tvka {

lntfac_t lntfac;
lntsrs_t lntsrs;
orisrs_t orisrs;
mq10_t mq10;
work_t work;
goodob_t goodob;
work2_t work2;
adxser_t adxser;
mq5a_t mq5a;

}  // namespace tvka
