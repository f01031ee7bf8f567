// What a crane or A-frame item asks of the object hanging on its hook: its weight, its
// placement and whether it is being hoisted. General cargo objects provide it.
#pragma once

#include "platform/value_types.h"

namespace navo {

class TNavoHookedCargo {
 public:
  virtual ~TNavoHookedCargo() = default;
  virtual float HookedWeight() const = 0;
  // The placement: rotation and scale in columns 0 to 2, the translation in column 3.
  virtual TNavoTransformationMatrix HookedMatrix() const = 0;
  virtual void SetHookedMatrix(const TNavoTransformationMatrix& Value) = 0;
  virtual T3DCoordinate HookedTranslation() const = 0;
  virtual void SetHookedTranslation(const T3DCoordinate& Value) = 0;
  // The first crane attach point in the current placement; false when there is none.
  virtual bool FirstCraneAttachPoint(T3DCoordinate& Point) const = 0;
  // Hoisting while a hook holds it, loaded when the last hook lets go.
  virtual void SetHoisting(bool Value) = 0;
};

}  // namespace navo
