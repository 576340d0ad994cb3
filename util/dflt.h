// The default instance of a record type.
//
// The default of every field of a record is written once, at its
// declaration.  dflt<T>() is one object of type T built from those
// defaults, in static storage, on the first call; the resets copy from it
// (run/registry.h), and a stage that resets a few fields of a record takes
// them from it:  cmdl.nopr = dflt(cmdl).nopr.
#pragma once

#include <new>

namespace tvka {

template <class T>
const T& dflt() {
  // built at run time into zero storage, so that the defaults of a large
  // record take no room in the program image
  alignas(T) static unsigned char raw[sizeof(T)];
  static const T* const d = ::new (static_cast<void*>(raw)) T();
  return *d;
}

template <class T>
const T& dflt(const T&) {
  return dflt<T>();
}

}  // namespace tvka
