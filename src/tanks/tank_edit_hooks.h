// The windows a tank opens to edit its sounding pipe, its overflows and the curves of its
// extrusion compartments, and the layout window of a drawing of tanks (the general cargo
// and the crane arrangements). The program with windows installs them; without them every
// edit is cancelled, so the tanks stay free of any window toolkit and run headless.
#pragma once

#include <functional>

namespace navo {

class TNavoShip;
class TNavoTank;
class TNavoTankExtrusionCurve;
class TNavo2DArrangement;

struct TNavoTankEditHooks {
  // Each edits the tank live and answers true on OK.
  std::function<bool(TNavoTank& Tank)> SoundingPipe;
  std::function<bool(TNavoTank& Tank)> Overflows;
  // Edits a working copy of an extrusion compartment's curve; true on OK.
  std::function<bool(TNavoTankExtrusionCurve& Curve)> ExtrusionCurve;
  // Edits the views of a drawing live; true on OK. The caller restores it on Cancel.
  std::function<bool(TNavoShip& Ship, TNavo2DArrangement& Arrangement)> ArrangementLayout;
};

// The hooks in use; empty until the program installs them.
TNavoTankEditHooks& TankEditHooks();

}  // namespace navo
