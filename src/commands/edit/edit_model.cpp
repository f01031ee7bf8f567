// Whole-model commands: a new hull from the parent form, moving and scaling everything
// that has a position (the model's own transform, which refuses a result beyond the model
// space before anything moves), and putting the hull on the base line.
#include <cmath>
#include <functional>
#include <utility>

#include "commands/edit/modelling_commands.h"
#include "commands/file_steps.h"
#include "commands/shared_commands.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "geometry/notices.h"
#include "model/parent_hull.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "model/wind_silhouette.h"
#include "ship/model_transform.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

std::string TNavoModellingCommands::ValidateNewModel(const TNavoNewModelInput& Input) {
  const auto count = [](int32_t N) { return N >= 2 && N <= kMaxNewModelPoints; };
  if (!count(Input.NCols) || !count(Input.NRows))
    return GetUserString(205) + " 2 " + GetUserString(206) + " " + std::to_string(kMaxNewModelPoints) + ".";
  const auto size = [](float V) { return std::isfinite(V) && V > 0.0f; };
  if (!size(Input.Length) || !size(Input.Breadth) || !size(Input.Draft)) return GetUserString(222) + ".";
  if (Input.Units != fuMetric_M && Input.Units != fuImperial_FT) return GetUserString(222) + ".";
  // The main dimensions go into the project settings, which keep them within their rules.
  using TSettings = TNavoProjectSettingsValues;
  for (const auto& [value, member] : {std::pair{Input.Length, &TSettings::FProjectLength},
                                      std::pair{Input.Breadth, &TSettings::FProjectBeam},
                                      std::pair{Input.Draft, &TSettings::FProjectDraft}})
    if (!ProjectSettingRule(member).Accepts(value)) return RefusalText(ProjectSettingRule(member), value);
  return {};
}

bool TNavoModellingCommands::Model_New() {
  if (!QuerySaveChanges(Edit())) return false;
  TNavoNewModelInput input;
  // A refused entry is shown and the dialog asked again with what was typed.
  while (Dialogs().NewModel(input)) {
    const std::string refusal = ValidateNewModel(input);
    if (refusal.empty()) return Model_New(input);
    MessageDialog(refusal, mtError, ButtonSet({mbOK}), 0);
  }
  return false;
}

bool TNavoModellingCommands::Model_New(const TNavoNewModelInput& Input) {
  if (!ValidateNewModel(Input).empty()) return false;
  TNavoShip& ship = *Owner();
  Edit().CreateUndoObject(GetUserString(157));
  ship.Clear();
  TNavoProjectSettings& settings = ship.ProjectSettings();
  settings.SetProjectUnits(Input.Units);
  settings.SetProjectLength(Input.Length);
  settings.SetProjectBeam(Input.Breadth);
  settings.SetProjectDraft(Input.Draft);

  ship.SetPrecision(fpMedium);
  TNavoSubdivisionSurface& surface = ship.Surface();
  AddParentHull(surface, Input.Length, Input.Breadth, Input.Draft, Input.NCols, Input.NRows);
  ship.SetBuild(false);

  T3DCoordinate min, max;
  surface.Extents(min, max);
  for (int32_t i = 0; i <= 20; ++i) Intersection_Add(Edit(), fiStation, (max.X - min.X) * i / 20.0f);
  surface.Extents(min, max);
  for (int32_t i = 1; i <= 6; ++i) Intersection_Add(Edit(), fiButtock, (max.Y - min.Y) * i / 7.0f);
  surface.Extents(min, max);
  for (int32_t i = 0; i <= 10; ++i) Intersection_Add(Edit(), fiWaterline, (max.Z - min.Z) * i / 10.0f);

  ship.Draw();
  ship.SetFileChanged(true);
  Fire(ship.OnUpdateGeometryInfo, &Edit());
  return true;
}

void TNavoModellingCommands::Model_Move(const T3DCoordinate& MoveVector, bool OverrideLock, bool AdjustMarkers) {
  TNavoShip& ship = *Owner();
  TransformModel(ship, GetUserString(2158), TNavoModelTransform::Moving(MoveVector), OverrideLock, AdjustMarkers);
  Edit().RestoreActiveControlPoint();
  ship.Draw();
}

void TNavoModellingCommands::Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers) {
  TNavoShip& ship = *Owner();
  TransformModel(ship, GetUserString(2159), TNavoModelTransform::Scaling(ScaleVector), OverrideLock, AdjustMarkers);
  Edit().RestoreActiveControlPoint();
  ship.Draw();
}

void TNavoModellingCommands::Model_PutAtBaseline() {
  TNavoShip& ship = *Owner();
  if (ship.Surface().NumberOfControlFaces() == 0) return;
  // The layer boxes are the built surface's.
  if (!ship.GetBuild()) ship.Surface().Rebuild();
  T3DCoordinate min, max;
  ship.HydrostaticsExtents(min, max);
  if (std::fabs(min.Z) <= 1e-5f) return;
  const T3DCoordinate shift{0, 0, -min.Z};
  const std::string refusal =
      ModelTransformRefusal(ship, GetUserString(2158), TNavoModelTransform::Moving(shift), true, true);
  if (!refusal.empty()) {
    MessageDialog(refusal, mtError, ButtonSet({mbOK}), 0);
    return;
  }
  Edit().CreateUndoObject(GetUserString(93));
  Model_Move(shift, true, true);
}

}  // namespace navo
