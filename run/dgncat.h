// The catalogue of the diagnostics-file keys: every key a run may write
// (the writers of each subsystem call dgnkey, util/errors.h), as patterns
// with the meaning of their values.  The user reference lists it, and the
// tests check that each key the whole runs of the suite write matches an
// entry, so that a new key cannot go undocumented.
#pragma once

#include <span>
#include <string_view>

namespace tvka {

struct dgndoc {
  const char* grp;   // the part of a run that writes it
  const char* key;   // the key: "#" one digit, "*" one or more characters
  const char* mean;  // what its value holds
};

// Every entry, grouped by the part of the run that writes it, in the order
// a run writes them.
std::span<const dgndoc> dgncat();

// Whether key matches the pattern pat ("#" one digit, "*" one or more
// characters, anything else itself).
bool dgnmat(std::string_view pat, std::string_view key);

// The first entry whose pattern key matches, or null.
const dgndoc* dgnfnd(std::string_view key);

}  // namespace tvka
