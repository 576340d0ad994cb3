#include "records/spec.h"

namespace tvka {

missvl_t missvl;
rho_t rho;
crho_t crho;
pradj_t pradj;
priusr_t priusr;
upradj_t upradj;
prittl_t prittl;
armalm_t armalm;
adjcmn_t adjcmn;
armain_t armain;
armalg_t armalg;
armadp_t armadp;
armaxy_t armaxy;
autom_t autom;
savcmn_t savcmn;
usrreg_t usrreg;
aictst_t aictst;
cpktd_t cpktd;
numotl_t numotl;
armaid_t armaid;
fctcmn_t fctcmn;
armamd_t armamd;
armamx_t armamx;
cxropt_t cxropt;
lxropt_t lxropt;
clntrg_t clntrg;
usrxrg_t usrxrg;
cxrum_t cxrum;
clntfc_t clntfc;
xclude_t xclude;
revcmn_t revcmn;
revlog_t revlog;
revtrg_t revtrg;
sspinp_t sspinp;
ssplog_t ssplog;
mq11_t mq11;
frccmn_t frccmn;
cmtdic_t cmtdic;
cmtdat_t cmtdat;

ctbllg_t ctbllg;
csvllg_t csvllg;
lzero_t lzero;
filetb_t filetb;
maxmin_t maxmin;
inpt1_t inpt1;
sspcmn_t sspcmn;
clnttd_t clnttd;
tdtyp_t tdtyp;
tdvec_t tdvec;
gtflag_t gtflag;
clex_t clex;
lexrng_t lexrng;

optxin_t optxin;
optxdp_t optxdp;
lntmsc_t lntmsc;
cxtrm_t cxtrm;
lntadj_t lntadj;

}  // namespace tvka
