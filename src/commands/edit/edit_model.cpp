// Whole-model commands: a new hull from the parent form, moving and scaling everything
// that has a position, and putting the hull on the base line.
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
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Applies Change to every control point (every one with OverrideLock, else the unlocked
// ones); a locked point is unlocked for the change and locked again, also on failure.
void ChangeControlPoints(TNavoSubdivisionSurface& Surface, bool OverrideLock,
                         const std::function<T3DCoordinate(const T3DCoordinate&)>& Change) {
  for (int32_t i = 0; i < Surface.NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint* point = Surface.GetControlPoint(i);
    const bool locked = point->Locked();
    if (locked && !OverrideLock) continue;
    point->SetLocked(false);
    try {
      point->SetCoordinate(Change(point->Coordinate()));
    } catch (...) {
      point->SetLocked(locked);
      throw;
    }
    point->SetLocked(locked);
  }
}

// Every cut of the three plane families gets its offset from Change (diagonals keep
// theirs).
void ChangePlanes(TNavoShip& Ship, const std::function<float(float, int32_t Axis)>& Change) {
  const auto family = [&](TNavoOwnedList<TNavoIntersection>& List, int32_t Axis) {
    for (int32_t i = 0; i < List.Count(); ++i) {
      TNavoIntersection* cut = List[i];
      cut->FPlane.d = Change(cut->FPlane.d, Axis);
      cut->SetBuild(false);
    }
  };
  family(Ship.Stations(), 0);
  family(Ship.Buttocks(), 1);
  family(Ship.Waterlines(), 2);
}

// Everything else placed in the model follows the hull: tanks, load cases and wind
// silhouettes, each by its own Translate or Scale.
template <typename TChange>
void ChangePlacedObjects(TNavoShip& Ship, const TChange& Change) {
  for (int32_t i = 0; i < Ship.TankList().NumberOfTanks(); ++i) Change(*Ship.TankList().Tank(i));
  for (int32_t i = 0; i < Ship.LoadCases().NumberOfLoadCases(); ++i) Change(*Ship.LoadCases().GetLoadCase(i));
  for (int32_t i = 0; i < Ship.NumberOfWindSilhouettes(); ++i) Change(*Ship.GetWindSilhouette(i));
}

// A moved or scaled midship location that would leave its range is put within it, with a
// word, rather than refused: the move or scale itself stands.
void SetComputedMainframe(TNavoShip& Ship, float Location) {
  TNavoNotices notices;
  PutWithinRule(ProjectSettingRule(&TNavoProjectSettingsValues::FProjectMainframeLocation), Location, notices);
  Ship.ProjectSettings().SetProjectMainframeLocation(Location);
  Ship.Notify(notices);
}

}  // namespace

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
  ChangeControlPoints(ship.Surface(), OverrideLock, [&](const T3DCoordinate& P) {
    return T3DCoordinate{P.X + MoveVector.X, P.Y + MoveVector.Y, P.Z + MoveVector.Z};
  });
  TNavoProjectSettings& settings = ship.ProjectSettings();
  settings.Translate(MoveVector);
  for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) ship.GetCriticalPoint(i)->Translate(MoveVector);
  ChangePlacedObjects(ship, [&](auto& Object) { Object.Translate(MoveVector); });
  if (!settings.UseDefaultMainframeLocation())
    SetComputedMainframe(ship, settings.ProjectMainframeLocation() + MoveVector.X);
  if (AdjustMarkers)
    for (int32_t i = 0; i < ship.NumberofMarkers(); ++i) ship.GetMarker(i)->Translate(MoveVector);
  ChangePlanes(ship, [&](float d, int32_t axis) { return d - Component(MoveVector, axis); });
  Edit().RestoreActiveControlPoint();
  ship.UpdateHydrostatics();
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Draw();
}

void TNavoModellingCommands::Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers) {
  TNavoShip& ship = *Owner();
  ChangeControlPoints(ship.Surface(), OverrideLock, [&](const T3DCoordinate& P) {
    return T3DCoordinate{P.X * ScaleVector.X, P.Y * ScaleVector.Y, P.Z * ScaleVector.Z};
  });
  TNavoProjectSettings& settings = ship.ProjectSettings();
  settings.Scale(ScaleVector);
  for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) ship.GetCriticalPoint(i)->Scale(ScaleVector);
  ChangePlacedObjects(ship, [&](auto& Object) { Object.Scale(ScaleVector); });
  if (!settings.UseDefaultMainframeLocation())
    SetComputedMainframe(ship, std::fabs(settings.ProjectMainframeLocation() * ScaleVector.X));
  if (AdjustMarkers)
    for (int32_t i = 0; i < ship.NumberofMarkers(); ++i) ship.GetMarker(i)->Scale(ScaleVector);
  ChangePlanes(ship, [&](float d, int32_t axis) { return d * Component(ScaleVector, axis); });
  // A mirroring scale turns the faces inside out; turned back, their normals stay outward.
  if (ScaleVector.X * ScaleVector.Y * ScaleVector.Z < 0)
    for (int32_t i = 0; i < ship.Surface().NumberOfControlFaces(); ++i) ship.Surface().GetControlFace(i)->FlipNormal();
  Edit().RestoreActiveControlPoint();
  for (int32_t i = 0; i < ship.NumberOfHydrostaticCalculations(); ++i)
    ship.HydrostaticCalculation(i)->ScaleVertically(ScaleVector.Z);
  ship.SetBuild(false);
  ship.SetFileChanged(true);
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
  Edit().CreateUndoObject(GetUserString(93));
  Model_Move(T3DCoordinate{0, 0, -min.Z}, true, true);
}

}  // namespace navo
