#include "ship/model_transform.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "foundation/stored_coordinates.h"
#include "geometry/coordinates.h"
#include "geometry/notices.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/project_settings_rules.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

namespace {

std::string Quoted(const std::string& Text) { return "\"" + Text + "\""; }

// The three families of cuts with the axis their planes stand across; diagonals keep
// their planes.
template <typename TVisit>
void ForEachPlaneFamily(TNavoShip& Ship, const TVisit& Visit) {
  Visit(Ship.Stations(), 0, "station");
  Visit(Ship.Buttocks(), 1, "buttock");
  Visit(Ship.Waterlines(), 2, "waterline");
}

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

// The corners of a tank's box, whose images bound the images of all its points under a
// component-wise change.
void CheckTank(const TNavoTank& Tank, const TNavoModelTransform& Transform, TNavoPlacementCheck& Check) {
  T3DCoordinate min{FLT_MAX, FLT_MAX, FLT_MAX}, max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  Tank.Extents(min, max);
  if (min.X > max.X || min.Y > max.Y || min.Z > max.Z) return;
  for (int32_t corner = 0; corner < 8; ++corner) {
    const T3DCoordinate p{(corner & 1) != 0 ? max.X : min.X, (corner & 2) != 0 ? max.Y : min.Y,
                          (corner & 4) != 0 ? max.Z : min.Z};
    Check.Point(Transform.Apply(p), [&] { return "the tank " + Quoted(Tank.GetPreferredDescription()); });
  }
}

}  // namespace

T3DCoordinate TNavoModelTransform::Apply(const T3DCoordinate& P) const {
  if (Kind == tkMove) return T3DCoordinate{P.X + Vector.X, P.Y + Vector.Y, P.Z + Vector.Z};
  return T3DCoordinate{P.X * Vector.X, P.Y * Vector.Y, P.Z * Vector.Z};
}

float TNavoModelTransform::ApplyToPlane(float D, int32_t Axis) const {
  return Kind == tkMove ? D - Component(Vector, Axis) : D * Component(Vector, Axis);
}

namespace {

TNavoPlacementCheck CheckModelTransform(TNavoShip& Ship, const std::string& Operation,
                                        const TNavoModelTransform& Transform, bool OverrideLock, bool AdjustMarkers) {
  TNavoPlacementCheck check(Operation);
  TNavoSubdivisionSurface& surface = Ship.Surface();
  for (int32_t i = 0; i < surface.NumberOfControlPoints() && !check.Refused(); ++i) {
    const TNavoSubdivisionControlPoint* point = surface.GetControlPoint(i);
    if (point->Locked() && !OverrideLock) continue;
    check.Point(Transform.Apply(point->Coordinate()), [&] { return "control point " + std::to_string(i); });
  }
  if (AdjustMarkers) {
    for (int32_t m = 0; m < Ship.NumberofMarkers(); ++m) {
      const TNavoSpline& curve = Ship.GetMarker(m)->Curve();
      for (int32_t i = 0; i < curve.NumberOfPoints(); ++i)
        check.Point(Transform.Apply(curve.Points(i)),
                    [&] { return "point " + std::to_string(i) + " of marker " + std::to_string(m); });
    }
  }
  for (int32_t i = 0; i < Ship.NumberOfCriticalPoints(); ++i) {
    const TNavoCriticalPoint* point = Ship.GetCriticalPoint(i);
    check.Point(Transform.Apply(point->Point()), [&] { return "the critical point " + Quoted(point->Description()); });
  }
  ForEachPlaneFamily(Ship, [&](TNavoOwnedList<TNavoIntersection>& List, int32_t Axis, const char* Kind) {
    for (int32_t i = 0; i < List.Count(); ++i)
      check.Coordinate(-Transform.ApplyToPlane(List[i]->FPlane.d, Axis), "place",
                       [&] { return std::string(Kind) + " " + std::to_string(i); });
  });
  for (int32_t i = 0; i < Ship.TankList().NumberOfTanks(); ++i) CheckTank(*Ship.TankList().Tank(i), Transform, check);
  for (int32_t s = 0; s < Ship.NumberOfWindSilhouettes(); ++s) {
    const TNavoWindSilhouette& silhouette = *Ship.GetWindSilhouette(s);
    for (int32_t k = 0; k < silhouette.Count(); ++k) {
      const TNavoSpline& curve = silhouette.Items(k)->Curve();
      for (int32_t i = 0; i < curve.NumberOfPoints(); ++i)
        check.Point(Transform.Apply(curve.Points(i)),
                    [&] { return "point " + std::to_string(i) + " of wind silhouette " + std::to_string(s); });
    }
  }
  return check;
}

}  // namespace

std::string ModelTransformRefusal(TNavoShip& Ship, const std::string& Operation, const TNavoModelTransform& Transform,
                                  bool OverrideLock, bool AdjustMarkers) {
  return CheckModelTransform(Ship, Operation, Transform, OverrideLock, AdjustMarkers).Refusal();
}

void TransformModel(TNavoShip& Ship, const std::string& Operation, const TNavoModelTransform& Transform,
                    bool OverrideLock, bool AdjustMarkers) {
  CheckModelTransform(Ship, Operation, Transform, OverrideLock, AdjustMarkers).ThrowWhenRefused();
  const bool scale = Transform.Kind == TNavoModelTransform::tkScale;
  const T3DCoordinate& v = Transform.Vector;
  ChangeControlPoints(Ship.Surface(), OverrideLock, [&](const T3DCoordinate& P) { return Transform.Apply(P); });
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  if (scale) {
    settings.Scale(v);
  } else {
    settings.Translate(v);
  }
  for (int32_t i = 0; i < Ship.NumberOfCriticalPoints(); ++i) {
    TNavoCriticalPoint& point = *Ship.GetCriticalPoint(i);
    if (scale) {
      point.Scale(v);
    } else {
      point.Translate(v);
    }
  }
  ChangePlacedObjects(Ship, [&](auto& Object) {
    if (scale) {
      Object.Scale(v);
    } else {
      Object.Translate(v);
    }
  });
  if (!settings.UseDefaultMainframeLocation())
    SetComputedMainframe(Ship, scale ? std::fabs(settings.ProjectMainframeLocation() * v.X)
                                     : settings.ProjectMainframeLocation() + v.X);
  if (AdjustMarkers) {
    for (int32_t i = 0; i < Ship.NumberofMarkers(); ++i) {
      if (scale) {
        Ship.GetMarker(i)->Scale(v);
      } else {
        Ship.GetMarker(i)->Translate(v);
      }
    }
  }
  ForEachPlaneFamily(Ship, [&](TNavoOwnedList<TNavoIntersection>& List, int32_t Axis, const char*) {
    for (int32_t i = 0; i < List.Count(); ++i) {
      TNavoIntersection* cut = List[i];
      cut->FPlane.d = Transform.ApplyToPlane(cut->FPlane.d, Axis);
      cut->SetBuild(false);
    }
  });
  if (scale) {
    // A mirroring scale turns the faces inside out; turned back, their normals stay outward.
    if (v.X * v.Y * v.Z < 0)
      for (int32_t i = 0; i < Ship.Surface().NumberOfControlFaces(); ++i) Ship.Surface().GetControlFace(i)->FlipNormal();
    for (int32_t i = 0; i < Ship.NumberOfHydrostaticCalculations(); ++i)
      Ship.HydrostaticCalculation(i)->ScaleVertically(v.Z);
  } else {
    Ship.UpdateHydrostatics();
  }
  Ship.SetBuild(false);
  Ship.SetFileChanged(true);
}

}  // namespace navo
