#include "tanks/box_conversion.h"

#include <string>

#include "tanks/box_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_external.h"

namespace navo {

bool ConvertToExternalCompartment(TNavoTankBoxCompartment& Box, const std::function<TNavoTankExternal*()>& NewGeometry) {
  if (Box.ExternalTank() != nullptr || Box.ExternalTankMissing()) return false;
  Box.BuildIfNeeded();
  if (!Box.Build() || Box.Error()) return false;
  TNavoTankExternal* geometry = NewGeometry();
  if (geometry == nullptr) return false;
  const int32_t position = Box.Tank != nullptr ? Box.Tank->IndexOfCompartment(&Box) + 1 : 1;
  geometry->SetDescription((Box.Tank != nullptr ? Box.Tank->GetDescription() : std::string()) + "-" +
                           std::to_string(position));
  geometry->Surface().Assign(Box.Surface());
  Box.SetExternalTank(geometry);
  // The copy lies where the box is: a placement left from an earlier geometry would move
  // and stretch it.
  Box.SetExtTankScale({1.0f, 1.0f, 1.0f});
  Box.SetExtTankTranslation({0.0f, 0.0f, 0.0f});
  if (Box.CompartmentType() != ctBoxSimple) Box.SetCompartmentType(ctBoxSimple);
  // A simple box writes each text into its group of four: all sixteen become Shell.
  for (TNavoBoxBound b : {bbBreadthTopAftInside, bbBreadthTopAftOutside, bbHeightBottomAftInside, bbHeightTopAftOutside})
    Box.SetBound(b, "Shell");
  return true;
}

}  // namespace navo
