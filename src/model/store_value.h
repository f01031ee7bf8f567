// The setters of model objects store a value only when it differs, and then tell the
// model: this stores and says whether it did.
#pragma once

namespace navo {

template <class T>
bool StoreDifferent(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

}  // namespace navo
