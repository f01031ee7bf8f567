// A tank's pipe and overflows edited in the windows of the installed hooks.
#include <memory>

#include "tanks/extrusion_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_edit_hooks.h"

namespace navo {

TNavoTankEditHooks& TankEditHooks() {
  static TNavoTankEditHooks hooks;
  return hooks;
}

bool TNavoTank::EditSoundingPipe() {
  const std::function<bool(TNavoTank&)>& window = TankEditHooks().SoundingPipe;
  if (!window) return false;
  // The window edits the pipe live; Cancel takes back what it did.
  const TNavoSoundingPipe saved = FSoundingPipe;
  bool ok = false;
  try {
    ok = window(*this);
  } catch (...) {
    FSoundingPipe = saved;
    throw;
  }
  if (!ok) {
    FSoundingPipe = saved;
    NotifyRedraw();
    return false;
  }
  // The pipe and its interval are saved with the tank, and the soundings follow the pipe.
  Notify({tnLoadCases, tnFileChanged});
  NotifyRedraw();
  return true;
}

bool TNavoTank::EditOverflows() {
  const std::function<bool(TNavoTank&)>& window = TankEditHooks().Overflows;
  // Every change is made at once and stays: only the undo step around can take it back.
  return window ? window(*this) : false;
}

bool TNavoTank::DeleteOverflow(TNavoTankOverflow* Overflow) {
  for (auto it = FOverflows.begin(); it != FOverflows.end(); ++it)
    if (it->get() == Overflow) {
      FOverflows.erase(it);
      OverflowsChanged();
      return true;
    }
  return false;
}

void TNavoTank::OverflowsChanged() {
  // An overflow is an opening: where the tank spills, and so the fill of every case.
  Notify({tnLoadCases, tnDamageStability, tnFileChanged});
  NotifyRedraw();
}

bool TNavoTankExtrusionCompartment::EditCurve(TNavoTankExtrusionCurve& Curve) {
  const std::function<bool(TNavoTankExtrusionCurve&)>& window = TankEditHooks().ExtrusionCurve;
  if (!window || (&Curve != &FTrvCurve && &Curve != &FAftCurve && &Curve != &FFrontCurve)) return false;
  TNavoTankExtrusionCurve working = Curve;
  if (!window(working)) return false;
  Curve = std::move(working);
  SetBuild(false);
  if (Tank != nullptr) {
    Tank->Notify({tnLoadCases, tnDamageStability, tnFileChanged, tnTankArrangements});
    Tank->NotifyRedraw();
  }
  return true;
}

}  // namespace navo
