#include "records/stability.h"

namespace tvka {

ssft_t ssft;
sser_t sser;
addneg_t addneg;
ssvec_t ssvec;
revdta_t revdta;
otrev_t otrev;
otrev_t otxrev;

}  // namespace tvka
