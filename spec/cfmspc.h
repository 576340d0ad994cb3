// The composite, force and metadata specs.
#pragma once

#include "records/spec.h"

namespace tvka {

// Reads one composite spec (called only while components are accumulated):
// the total's name, title, spans, spectrum and output options.  At the "}"
// the total's dates come from the accumulated span (mq11.cmpspn), the model
// span and the spectrum start are checked, and the accumulated total is
// loaded as the series; f.lcomp tells whether it was (the driver's
// component flag), and f.lper is set.  refused: the driver has refused the
// composite (no components, or a component failed); the arguments are read
// for their errors only.
void getcmp(gtflag_t& f, ftext<79>& srsttl, i32& nsrttl, bool refused, bool& inptok);
// Reads one force spec into frccmn and derives the forcing type, target and
// start at its "}".  f: the period-fixed flag is read.
void getfrc(const gtflag_t& f, bool& inptok);
// Reads one metadata spec into cmtdic and cmtdat: the keys and values, the
// keys generated for values without one, and whether the pairs are valid
// (cmtdat.lmdt).
void gtmtdt(bool& inptok);

}  // namespace tvka
