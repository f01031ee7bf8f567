// Whole-model commands: a new hull from the parent form, moving and scaling everything
// that has a position, and putting the hull on the base line.
#include <cmath>
#include <functional>

#include "commands/edit.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "language/message_dialog.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/wind_silhouette.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The parent hull: 7 sections (transom to stem) of 5 points (keel or centre line to the
// top), as fractions of length, beam and draught.
constexpr float kParentHull[7][5][3] = {
    {{0, 0, 1.56754f}, {0, 0.0528f, 1.5917f}, {0, 0.22171f, 1.77284f}, {0, 0.28506f, 2.64108f}, {0, 0.29135f, 3.48932f}},
    {{0.2088f, 0, 0.49656f}, {0.20881f, 0.18796f, 0.53622f}, {0.2088f, 0.337f, 0.9784f}, {0.2088f, 0.45607f, 2.05422f},
     {0.20882f, 0.47184f, 3.4428f}},
    {{0.41765f, 0, 0}, {0.41765f, 0.23565f, 0.07524f}, {0.41765f, 0.41555f, 0.67735f}, {0.41765f, 0.49421f, 1.91004f},
     {0.41737f, 0.51468f, 3.45474f}},
    {{0.58471f, 0, 0}, {0.58472f, 0.24072f, 0.02507f}, {0.58472f, 0.39528f, 0.7108f}, {0.58488f, 0.45356f, 2.04881f},
     {0.58472f, 0.46756f, 3.54662f}},
    {{0.75179f, 0, 0.28284f}, {0.75178f, 0.13715f, 0.44098f}, {0.75179f, 0.2095f, 0.8776f}, {0.75179f, 0.30538f, 2.38232f},
     {0.75177f, 0.34473f, 3.67786f}},
    {{0.90672f, 0, 0.8186f}, {0.90681f, 0.01887f, 0.9865f}, {0.90658f, 0.04671f, 1.29873f}, {0.90637f, 0.11195f, 2.83107f},
     {0.90672f, 0.14523f, 3.81697f}},
    {{0.9158f, 0, 0.85643f}, {0.92562f, 0, 1.17444f}, {0.93387f, 0, 1.44618f}, {0.97668f, 0, 3.03482f},
     {1, 0, 3.91366f}},
};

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

}  // namespace

std::string TNavoEdit::ValidateNewModel(const TNavoNewModelInput& Input) {
  const auto count = [](int32_t N) { return N >= 2 && N <= kMaxNewModelPoints; };
  if (!count(Input.NCols) || !count(Input.NRows))
    return GetUserString(205) + " 2 " + GetUserString(206) + " " + std::to_string(kMaxNewModelPoints) + ".";
  const auto size = [](float V) { return std::isfinite(V) && V > 0.0f; };
  if (!size(Input.Length) || !size(Input.Breadth) || !size(Input.Draft)) return GetUserString(222) + ".";
  if (Input.Units != fuMetric_M && Input.Units != fuImperial_FT) return GetUserString(222) + ".";
  return {};
}

bool TNavoEdit::Model_New() {
  if (!QuerySaveChanges()) return false;
  TNavoNewModelInput input;
  // A refused entry is shown and the dialog asked again with what was typed.
  while (Dialogs().NewModel(input)) {
    const std::string refusal = ValidateNewModel(input);
    if (refusal.empty()) return Model_New(input);
    MessageDialog(refusal, mtError, ButtonSet({mbOK}), 0);
  }
  return false;
}

bool TNavoEdit::Model_New(const TNavoNewModelInput& Input) {
  if (!ValidateNewModel(Input).empty()) return false;
  TNavoShip& ship = *Owner();
  CreateUndoObject(GetUserString(157));
  ship.Clear();
  TNavoProjectSettings& settings = ship.ProjectSettings();
  settings.SetProjectUnits(Input.Units);
  settings.SetProjectLength(Input.Length);
  settings.SetProjectBeam(Input.Breadth);
  settings.SetProjectDraft(Input.Draft);

  TNavoSpline sections[7];
  for (int32_t s = 0; s < 7; ++s)
    for (const auto& p : kParentHull[s])
      sections[s].Add(T3DCoordinate{p[0] * Input.Length, p[1] * Input.Breadth, p[2] * Input.Draft});
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> net(Input.NRows);
  for (int32_t i = 0; i < Input.NRows; ++i) {
    TNavoSpline row;
    const long double t = static_cast<long double>(i) / (Input.NRows - 1);
    for (TNavoSpline& section : sections) row.Add(section.Value(t));
    for (int32_t k = 0; k < Input.NCols; ++k)
      net[i].push_back(surface.AddControlPoint(row.Value(static_cast<long double>(k) / (Input.NCols - 1))));
  }
  for (int32_t i = 1; i < Input.NRows; ++i)
    for (int32_t j = 0; j + 1 < Input.NCols; ++j)
      surface.AddControlFace({net[i][j], net[i][j + 1], net[i - 1][j + 1], net[i - 1][j]}, true);
  ship.SetPrecision(fpMedium);
  surface.Initialize(1, 1, 1);
  TNavoSubdivisionControlPoint* forefoot = net[0][Input.NCols - 1];
  if (forefoot->VertexType() == svCorner) forefoot->SetVertexType(svCrease);
  ship.SetBuild(false);

  T3DCoordinate min, max;
  surface.Extents(min, max);
  for (int32_t i = 0; i <= 20; ++i) Intersection_Add(fiStation, (max.X - min.X) * i / 20.0f);
  surface.Extents(min, max);
  for (int32_t i = 1; i <= 6; ++i) Intersection_Add(fiButtock, (max.Y - min.Y) * i / 7.0f);
  surface.Extents(min, max);
  for (int32_t i = 0; i <= 10; ++i) Intersection_Add(fiWaterline, (max.Z - min.Z) * i / 10.0f);

  ship.Draw();
  ship.SetFileChanged(true);
  Fire(ship.OnUpdateGeometryInfo, this);
  return true;
}

TNavoIntersection* TNavoEdit::Intersection_Add(TNavoIntersectionType IntType, float Distance) {
  TNavoShip& ship = *Owner();
  TNavoOwnedList<TNavoIntersection>* list = nullptr;
  T3DPlane plane{0, 0, 0, -Distance};
  switch (IntType) {
    case fiStation: list = &ship.Stations(); plane.a = 1; break;
    case fiButtock: list = &ship.Buttocks(); plane.b = 1; break;
    case fiWaterline: list = &ship.Waterlines(); plane.c = 1; break;
    case fiDiagonal:
      list = &ship.Diagonals();
      plane = T3DPlane{0, static_cast<float>(M_SQRT1_2), static_cast<float>(M_SQRT1_2), static_cast<float>(-Distance * M_SQRT1_2)};
      break;
    default: return nullptr;
  }
  for (int32_t i = 0; i < list->Count(); ++i)
    if (std::fabs((*list)[i]->FPlane.d - plane.d) < 1e-5f) return nullptr;
  auto cut = std::make_unique<TNavoIntersection>(&ship);
  cut->FIntersectionType = IntType;
  cut->FPlane = plane;
  cut->Rebuild();
  if (cut->Count() == 0) return nullptr;
  return Intersection_AddToList(std::move(cut));
}

void TNavoEdit::Model_Move(const T3DCoordinate& MoveVector, bool OverrideLock, bool AdjustMarkers) {
  TNavoShip& ship = *Owner();
  ChangeControlPoints(ship.Surface(), OverrideLock, [&](const T3DCoordinate& P) {
    return T3DCoordinate{P.X + MoveVector.X, P.Y + MoveVector.Y, P.Z + MoveVector.Z};
  });
  TNavoProjectSettings& settings = ship.ProjectSettings();
  settings.Translate(MoveVector);
  for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) ship.GetCriticalPoint(i)->Translate(MoveVector);
  ChangePlacedObjects(ship, [&](auto& Object) { Object.Translate(MoveVector); });
  if (!settings.UseDefaultMainframeLocation())
    settings.SetProjectMainframeLocation(settings.ProjectMainframeLocation() + MoveVector.X);
  if (AdjustMarkers)
    for (int32_t i = 0; i < ship.NumberofMarkers(); ++i) ship.GetMarker(i)->Translate(MoveVector);
  ChangePlanes(ship, [&](float d, int32_t axis) { return d - Component(MoveVector, axis); });
  RestoreActiveControlPoint();
  ship.UpdateHydrostatics();
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Draw();
}

void TNavoEdit::Model_Scale(const T3DCoordinate& ScaleVector, bool OverrideLock, bool AdjustMarkers) {
  TNavoShip& ship = *Owner();
  ChangeControlPoints(ship.Surface(), OverrideLock, [&](const T3DCoordinate& P) {
    return T3DCoordinate{P.X * ScaleVector.X, P.Y * ScaleVector.Y, P.Z * ScaleVector.Z};
  });
  TNavoProjectSettings& settings = ship.ProjectSettings();
  settings.Scale(ScaleVector);
  for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) ship.GetCriticalPoint(i)->Scale(ScaleVector);
  ChangePlacedObjects(ship, [&](auto& Object) { Object.Scale(ScaleVector); });
  if (!settings.UseDefaultMainframeLocation())
    settings.SetProjectMainframeLocation(std::fabs(settings.ProjectMainframeLocation() * ScaleVector.X));
  if (AdjustMarkers)
    for (int32_t i = 0; i < ship.NumberofMarkers(); ++i) ship.GetMarker(i)->Scale(ScaleVector);
  ChangePlanes(ship, [&](float d, int32_t axis) { return d * Component(ScaleVector, axis); });
  // A mirroring scale turns the faces inside out; turned back, their normals stay outward.
  if (ScaleVector.X * ScaleVector.Y * ScaleVector.Z < 0)
    for (int32_t i = 0; i < ship.Surface().NumberOfControlFaces(); ++i) ship.Surface().GetControlFace(i)->FlipNormal();
  RestoreActiveControlPoint();
  for (int32_t i = 0; i < ship.NumberOfHydrostaticCalculations(); ++i)
    ship.HydrostaticCalculation(i)->ScaleVertically(ScaleVector.Z);
  ship.SetBuild(false);
  ship.SetFileChanged(true);
  ship.Draw();
}

void TNavoEdit::Model_PutAtBaseline() {
  TNavoShip& ship = *Owner();
  if (ship.Surface().NumberOfControlFaces() == 0) return;
  // The layer boxes are the built surface's.
  if (!ship.GetBuild()) ship.Surface().Rebuild();
  T3DCoordinate min, max;
  ship.HydrostaticsExtents(min, max);
  if (std::fabs(min.Z) <= 1e-5f) return;
  CreateUndoObject(GetUserString(93));
  Model_Move(T3DCoordinate{0, 0, -min.Z}, true, true);
}

}  // namespace navo
