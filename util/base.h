// The base types and markers every layer of the program uses.
//
// This header and the rest of util/ form the bottom layer: they include
// nothing from the folders above (docs/ARCHITECTURE.md).
#pragma once

#include <cstdint>

namespace tvka {

// The program's integers are 32-bit wherever its files and limits hold
// them, on every platform.
using i32 = std::int32_t;

constexpr i32 notset = -32767;     // integer option not given
constexpr double dnotst = -999.0;  // real option not given; missing or
                                   // not available value in a series

}  // namespace tvka
