// A field of the span and pass state: read everywhere as a value of its
// type, written only by the owner of that state (spnown, records/span.h).
//
// The positions of the span, the forecast extension and the flags of the
// passes sit in records of several subsystems (foscmn and fctcmn whole, and
// single fields of hiddn, cmdldt, armain, armaxy and adjcmn).  Each of those
// fields is a spnfld<T>: it converts to a const T& wherever a T is read
// (hiddn.irev == 4, cmdldt.begspn(1), a const idate& argument), but its
// assignments are private to spnown, so that a write anywhere else, by
// assignment, by a non-const reference or through a pointer to T, does not
// compile.  The layout is that of T, its default is written at its
// declaration like any other field's, and the record stays trivially
// copyable: the registry resets and snapshots it byte for byte.  A record
// with such a field has no copy assignment of its own: a stage that kept a
// copy of it puts it back through spnown (what it changed of the span) and
// through the registry's copy of the rest (reccpy, records/registry.h).
#pragma once

namespace tvka {

class spnown;

template <class T>
class spnfld {
 public:
  constexpr spnfld() = default;
  constexpr explicit spnfld(const T& x) : v(x) {}
  constexpr spnfld(const spnfld&) = default;

  constexpr operator const T&() const { return v; }
  // The value, where a conversion is not looked for (a member call, a
  // template argument).
  constexpr const T& val() const { return v; }
  // An element of an array field.
  template <class I>
  constexpr decltype(auto) operator()(I i) const {
    return v(i);
  }

 private:
  friend class spnown;
  constexpr spnfld& operator=(const spnfld&) = default;
  constexpr spnfld& operator=(const T& x) {
    v = x;
    return *this;
  }
  // The element of an array field, or the field itself, to write.
  constexpr T& put() { return v; }

  T v{};
};

}  // namespace tvka
