// A load case's general cargo objects: what they ask of the case (its flags, the shared
// models, the crane and A-frame items that lift an object), and the face they show to
// those items.
#pragma once

#include <memory>

#include "loading/cargo/general_cargo_object.h"
#include "loading/crane_cargo.h"

namespace navo {

class TNavoLoadCase;

// A general cargo object of a load case, which its crane and A-frame items can hang on
// their hooks.
class TNavoLoadCaseCargoObject : public TNavoGeneralCargoObject, public TNavoHookedCargo {
 public:
  using TNavoGeneralCargoObject::TNavoGeneralCargoObject;

  float HookedWeight() const override { return Weight(); }
  TNavoTransformationMatrix HookedMatrix() const override { return TransformationMatrix(); }
  void SetHookedMatrix(const TNavoTransformationMatrix& Value) override { SetTransformationMatrix(Value); }
  T3DCoordinate HookedTranslation() const override;
  void SetHookedTranslation(const T3DCoordinate& Value) override { SetTranslation(Value); }
  bool FirstCraneAttachPoint(T3DCoordinate& Point) const override;
  void SetHoisting(bool Value) override { SetCargoState(Value ? csHoisting : csLoaded); }
};

std::unique_ptr<TNavoGeneralCargoOwner> MakeCargoOwner(TNavoLoadCase& Case);

}  // namespace navo
