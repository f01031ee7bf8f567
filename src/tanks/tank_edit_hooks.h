// The windows a tank opens to edit its sounding pipe, its overflows and the curves of its
// extrusion compartments. The program with
// windows installs them; without them every edit is cancelled, so the tanks stay free of
// any window toolkit and run headless.
#pragma once

#include <functional>

namespace navo {

class TNavoTank;
class TNavoTankExtrusionCurve;

struct TNavoTankEditHooks {
  // Each edits the tank live and answers true on OK.
  std::function<bool(TNavoTank& Tank)> SoundingPipe;
  std::function<bool(TNavoTank& Tank)> Overflows;
  // Edits a working copy of an extrusion compartment's curve; true on OK.
  std::function<bool(TNavoTankExtrusionCurve& Curve)> ExtrusionCurve;
};

// The hooks in use; empty until the program installs them.
TNavoTankEditHooks& TankEditHooks();

}  // namespace navo
