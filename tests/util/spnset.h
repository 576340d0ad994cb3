// Sets a field of the span and pass state for a test's fixture.  The
// library writes those fields only through their owner (spnown,
// records/span.h), and the compiler refuses any other write; a test that
// builds the state a routine reads sets them directly:
// spnset(foscmn.posfob, 13), spnset(fctcmn.bgext, 1, 1990) for element 1.
#pragma once

#include <type_traits>
#include <utility>

#include "util/spnfld.h"

namespace tvka {

template <class T>
void spnset(const spnfld<T>& f, const std::type_identity_t<T>& v) {
  const_cast<T&>(f.val()) = v;
}

template <class T, class I>
void spnset(const spnfld<T>& f, I i,
            const std::remove_cvref_t<decltype(std::declval<T&>()(std::declval<I>()))>& v) {
  const_cast<T&>(f.val())(i) = v;
}

}  // namespace tvka
