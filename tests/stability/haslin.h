// What the analyses' tests ask of a printed or saved text.
#pragma once

#include <algorithm>
#include <string>

#include "tests/util/lines.h"

namespace tvka {

// Whether the text l holds the whole line s.
inline bool has(const testing::lines& l, const std::string& s) {
  return std::find(l.begin(), l.end(), s) != l.end();
}

}  // namespace tvka
