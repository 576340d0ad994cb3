/*
 * Turns the kind of an argument into the words shown to the user, by a plain switch that returns
 * string literals.
 */
#include "spec/argdoc.h"

namespace tvka {

std::string_view aknam(argknd k) {
  switch (k) {
    case akint: return "integer";
    case akreal: return "real";
    case akints: return "integers";
    case akreals: return "reals";
    case akchc: return "choice";
    case akchcs: return "choices";
    case akdate: return "date";
    case akdates: return "dates";
    case akfile: return "file name";
    case aktext: return "text";
    case aktexts: return "texts";
    case akfmt: return "format";
    case akmodel: return "model";
    case akvars: return "variables";
    case akcoef: return "coefficients";
    case akprt: return "print list";
    case aksav: return "save list";
    case aksvl: return "savelog list";
  }
  // Reached only by a value without a case above, so a new kind shows as a question mark until it
  // gets one.
  return "?";
}

}  // namespace tvka
