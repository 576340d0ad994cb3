// The default instance of a record type.
//
// The default of every field of a record is written once, at its
// declaration.  dflt<T>() is one object of type T built from those
// defaults at compile time (a constant of the program image, so that no
// run pays for building it); the resets take from it the blocks that are
// not zero (records/registry.h), and a stage that resets a few fields of a
// record takes them from it: cmdl.nopr = dflt(cmdl).nopr.
#pragma once

namespace tvka {

template <class T>
inline constexpr T dfltv{};

template <class T>
constexpr const T& dflt() {
  return dfltv<T>;
}

template <class T>
constexpr const T& dflt(const T&) {
  return dfltv<T>;
}

}  // namespace tvka
