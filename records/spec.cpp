/*
 * Defines the one instance of each record that the header declares extern, so that every source
 * file shares the same writable storage. The empty braces take the field defaults from the struct,
 * and constinit makes the compiler reject a default that would need code at start-up. The records
 * therefore hold their defaults before any dynamic initializer runs, whatever the link order.
 */
#include "records/spec.h"

namespace tvka {

constinit missvl_t missvl{};
constinit rho_t rho{};
constinit crho_t crho{};
constinit pradj_t pradj{};
constinit priusr_t priusr{};
constinit upradj_t upradj{};
// Title and length must change together: lpttl starts at 12, the length of "User-Defined".
constinit prittl_t prittl{};
constinit armalm_t armalm{};
constinit adjcmn_t adjcmn{};
constinit armain_t armain{};
constinit armalg_t armalg{};
constinit armadp_t armadp{};
constinit armaxy_t armaxy{};
constinit autom_t autom{};
constinit savcmn_t savcmn{};
constinit usrreg_t usrreg{};
constinit aictst_t aictst{};
constinit cpktd_t cpktd{};
constinit numotl_t numotl{};
constinit armaid_t armaid{};
constinit armamd_t armamd{};
constinit armamx_t armamx{};
constinit cxropt_t cxropt{};
constinit lxropt_t lxropt{};
constinit clntrg_t clntrg{};
constinit usrxrg_t usrxrg{};
constinit cxrum_t cxrum{};
constinit clntfc_t clntfc{};
constinit xclude_t xclude{};
constinit revcmn_t revcmn{};
constinit revlog_t revlog{};
constinit revtrg_t revtrg{};
constinit sspinp_t sspinp{};
constinit ssplog_t ssplog{};
constinit mq11_t mq11{};
constinit frccmn_t frccmn{};
constinit cmtdic_t cmtdic{};
constinit cmtdat_t cmtdat{};

constinit ctbllg_t ctbllg{};
constinit csvllg_t csvllg{};
constinit lzero_t lzero{};
constinit filetb_t filetb{};
constinit maxmin_t maxmin{};
constinit inpt1_t inpt1{};
constinit sspcmn_t sspcmn{};
constinit clnttd_t clnttd{};
constinit tdtyp_t tdtyp{};
constinit tdvec_t tdvec{};
constinit gtflag_t gtflag{};
constinit clex_t clex{};
constinit lexrng_t lexrng{};

// ksfper starts as zeros, which is sflntd for each period, while ksfilt starts as notset.
constinit optxin_t optxin{};
constinit optxdp_t optxdp{};
constinit lntmsc_t lntmsc{};
constinit cxtrm_t cxtrm{};
constinit lntadj_t lntadj{};

}  // namespace tvka
