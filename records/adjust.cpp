#include "records/adjust.h"

namespace tvka {

lntfac_t lntfac;
lntsrs_t lntsrs;
orisrs_t orisrs;
mq10_t mq10;
work_t work;
goodob_t goodob;
work2_t work2;
work3_t work3;
adxser_t adxser;
inpt2_t inpt2;
mq5a_t mq5a;
agreg_t agreg;
cmpsum_t cmpsum;
kcser_t kcser;

tests_t tests;

}  // namespace tvka
