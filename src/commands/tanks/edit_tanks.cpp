// The tank commands: new, copied and deleted tanks and compartments, and the tank
// dialogs with their undo steps and settings.
#include <cstdint>
#include <memory>
#include <vector>

#include "commands/shared_commands.h"
#include "commands/tanks/tank_commands.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "model/project_settings.h"
#include "model/ship_units.h"
#include "platform/number_format.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/undo_group.h"
#include "ship/undo_object.h"
#include "ship/weight_group_tanks.h"
#include "tanks/box_compartment.h"
#include "tanks/hull_box.h"
#include "tanks/tank.h"
#include "tanks/tank_external.h"

namespace navo {

namespace {

// The first group outside the light ship; null when there is none.
TNavoWeightGroup* FirstCargoGroup(const TNavoShip& Ship) {
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i)
    if (!Ship.GetWeightGroup(i)->PartOfLightShip()) return Ship.GetWeightGroup(i);
  return nullptr;
}

void RedrawTanks(TNavoShip& Ship, bool Visible = true) {
  if (Ship.TankList().FDisplay.FShowTanks && Visible) Ship.Redraw();
}

// "Tank 1", "Tank 2", ...: the first number no tank of the list is named with.
std::string NewTankName(const TNavoTankList& List) {
  for (int32_t n = List.NumberOfTanks() + 1;; ++n) {
    const std::string name = FormatUserString(2115, {std::to_string(n)});
    bool used = false;
    for (int32_t i = 0; i < List.NumberOfTanks() && !used; ++i) used = List.Tank(i)->GetDescription() == name;
    if (!used) return name;
  }
}

// A new box that holds something at once: a tenth of the hull's length about its middle,
// from the centre plane out to the hull and from the hull's bottom to half its height.
void PlaceInsideHull(TNavoTankList& List, TNavoTankCompartment* Compartment) {
  auto* box = dynamic_cast<TNavoTankBoxCompartment*>(Compartment);
  const TNavoHydrostaticHull* hull = List.Hull();
  T3DCoordinate min{}, max{};
  if (box == nullptr || hull == nullptr || !HullBox(*hull, min, max) || !(max.X > min.X) || !(max.Z > min.Z)) return;
  const float length = max.X - min.X;
  const auto at = [](float Value) { return FormatFixed(Value, 7, 3); };
  box->SetBound(bbAft, at(min.X + 0.45f * length));
  box->SetBound(bbForward, at(min.X + 0.55f * length));
  box->SetBound(bbBreadthTopAftInside, at(0.0f));
  box->SetBound(bbBreadthTopAftOutside, "Shell");
  box->SetBound(bbHeightBottomAftInside, "Shell");
  box->SetBound(bbHeightTopAftOutside, at(min.Z + 0.5f * (max.Z - min.Z)));
}

}  // namespace

TNavoTank* TNavoTankCommands::Tank_New() {
  TNavoShip& ship = *Owner();
  TNavoWeightGroup* group = FirstCargoGroup(ship);
  if (group == nullptr) group = LoadCase_NewWeightGroup(Edit());
  const std::string name = NewTankName(ship.TankList());
  TNavoTank* tank = ship.TankList().AddNewTank();
  tank->SetDescription(name);
  SetTankWeightGroup(ship, *tank, ship.WeightGroups().IndexOf(group));
  PlaceInsideHull(ship.TankList(), tank->AddNewCompartment(ctBoxSimple));
  ship.SetFileChanged(true);
  RedrawTanks(ship);
  return tank;
}

TNavoTank* TNavoTankCommands::Tank_Copy(TNavoTank& Input) {
  TNavoShip& ship = *Owner();
  TNavoTank* copy = ship.TankList().Add(Input.Copy());
  ship.SetFileChanged(true);
  RedrawTanks(ship, copy->GetVisible());
  return copy;
}

TNavoTankCompartment* TNavoTankCommands::Tank_CopyCompartment(TNavoTankCompartment& Input) {
  if (Input.Tank == nullptr) return nullptr;
  std::unique_ptr<TNavoTankCompartment> copy = Input.Copy();
  copy->SetDescription(Input.DescriptionText() + " " + GetUserString(731));
  TNavoTankCompartment* result = Input.Tank->AddCompartment(std::move(copy));
  Owner()->SetFileChanged(true);
  RedrawTanks(*Owner(), Input.Tank->GetVisible());
  return result;
}

TNavoTankCompartment* TNavoTankCommands::Tank_NewCompartment(TNavoTank& Tank, TNavoCompartmentType CompType) {
  const float permeability = Tank.GetPermeability();
  TNavoTankCompartment* compartment = Tank.AddNewCompartment(CompType);
  if (compartment == nullptr) return nullptr;
  compartment->SetPermeability(permeability);
  Owner()->SetFileChanged(true);
  RedrawTanks(*Owner(), Tank.GetVisible());
  return compartment;
}

bool TNavoTankCommands::Tank_DeleteItem(TNavoTankBase* Item) {
  TNavoShip& ship = *Owner();
  TNavoTankList& list = ship.TankList();
  // Found by identity before anything is read of it: an item deleted before is no
  // longer in the model and is left alone.
  TNavoTank* tank = nullptr;
  TNavoTankCompartment* compartment = nullptr;
  for (int32_t i = 0; i < list.NumberOfTanks() && tank == nullptr; ++i) {
    TNavoTank* t = list.Tank(i);
    if (static_cast<TNavoTankBase*>(t) == Item) {
      tank = t;
      break;
    }
    for (int32_t c = 0; c < t->NumberOfCompartments(); ++c)
      if (static_cast<TNavoTankBase*>(t->Compartment(c)) == Item) {
        tank = t;
        compartment = t->Compartment(c);
      }
  }
  if (tank == nullptr) return false;
  ship.UpdateLoadCases();
  if (compartment == nullptr) {
    list.DeleteTank(tank);
  } else {
    const std::unique_ptr<TNavoTankCompartment> removed = tank->RemoveCompartment(compartment);
    // The tank's shape changed: whatever was taken of it is taken anew.
    list.RefreshConnections();
    ship.UpdateDamageStability();
    if (tank->NonBuoyant()) ship.UpdateHydrostatics();
    ship.UpdateTankArrangements();
    ship.SetFileChanged(true);
  }
  RedrawTanks(ship);
  return true;
}

bool TNavoTankCommands::Tank_Edit() {
  TNavoShip& ship = *Owner();
  const bool transparent = ship.TankList().FDisplay.FShowTransparent;
  // The editor's own commands (load cases, weight groups) take steps of their own: the
  // group makes them one with the editor's.
  TNavoUndoGroup group(Edit(), GetUserString(931));
  const bool ok = Dialogs().ModelDialog(TNavoModelDialog::TankEditor, ship);
  if (ok) {
    group.Commit(true);
    ship.TankList().FDisplay.FShowTransparent = transparent;
  } else {
    group.Cancel(true);
  }
  ship.Redraw();
  return ok;
}

TNavoTankExternal* TNavoTankCommands::Tank_External_New() {
  return Owner()->TankList().AddExternalTank(std::make_unique<TNavoTankExternal>());
}

bool TNavoTankCommands::Tank_External_Edit() {
  return Dialogs().ModelDialog(TNavoModelDialog::ExternalTanks, *Owner());
}

bool TNavoTankCommands::Tank_TankArrangement() {
  TNavoShip& ship = *Owner();
  TNavoUndoGroup group(Edit(), GetUserString(664));
  const bool ok = Dialogs().ModelDialog(TNavoModelDialog::TankArrangement, ship);
  if (ok) {
    group.Commit(true);
  } else {
    group.Cancel(true);
  }
  return ok;
}

bool TNavoTankCommands::Tank_TankSoundingTables() {
  TNavoShip& ship = *Owner();
  TNavoProjectSettings& p = ship.ProjectSettings();
  TNavoSoundingTableInput input{p.FTankCalibrationInterval,  p.FTankCalibrationStartTrim, p.FTankCalibrationEndTrim,
                                p.FTankCalibrationTrimStep,  p.FTankCalibrationHeelStart, p.FTankCalibrationHeelEnd,
                                p.FTankCalibrationHeelStep,  {},                          p.FTankCalibrationMode};
  for (int32_t m = tmVolumeTable; m <= tmCalibrationNoSoundingPipe; ++m)
    input.Modes.push_back(GetTankReportModeName(static_cast<TNavoTankReportMode>(m)));
  // The ticked tanks, the sounding pipes a calculation switched to automatic and the
  // settings stored on OK are all kept in the model file: the window's run is one step
  // when the model's record changed and none when it did not, the changed flag then as it
  // was; closed without OK it leaves the model as it found it.
  const auto record = [this] {
    TNavoFileBuffer buffer;
    Edit().WriteModelRecord(buffer);
    return std::vector<uint8_t>(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  };
  TNavoUndoGroup group(Edit(), LowerCase(GetUserString(432)));
  const bool changedBefore = ship.FileChanged();
  const std::vector<uint8_t> before = record();
  bool ok = Dialogs().SoundingTables(ship, input);
  if (ok) {
    TNavoProjectSettingsValues values = p;
    values.FTankCalibrationInterval = input.Interval;
    values.FTankCalibrationStartTrim = input.TrimStart;
    values.FTankCalibrationEndTrim = input.TrimEnd;
    values.FTankCalibrationTrimStep = input.TrimStep;
    values.FTankCalibrationHeelStart = input.HeelingStart;
    values.FTankCalibrationHeelEnd = input.HeelingEnd;
    values.FTankCalibrationHeelStep = input.HeelingStep;
    if (input.Mode >= tmVolumeTable && input.Mode <= tmCalibrationNoSoundingPipe)
      values.FTankCalibrationMode = static_cast<TNavoTankReportMode>(input.Mode);
    // The window refuses what the model file would; a number that still breaks its rule
    // is refused here, the settings unchanged.
    const std::string refusal = p.TakeValues(values);
    if (!refusal.empty()) MessageDialog(refusal, mtError, ButtonSet({mbOK}), 0);
    ok = refusal.empty();
  }
  if (record() == before) {
    group.Commit(false);
    ship.SetFileChanged(changedBefore);
  } else if (!ok) {
    group.Cancel(true);
  } else {
    group.Commit(true);
    ship.SetFileChanged(true);
  }
  return ok;
}

}  // namespace navo
