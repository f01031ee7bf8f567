#include "ship/model_transform.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/crane_aframe.h"
#include "loading/crane.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/project_settings_rules.h"
#include "model/ship_units.h"
#include "model/strength_envelope.h"
#include "ship/framework.h"
#include "ship/model_registry.h"
#include "ship/ship_loading.h"
#include "ship/ship.h"

namespace navo {

namespace {

// The three families of cuts with the axis their planes stand across and the user
// string that names one of them ("station %1"); diagonals keep their planes.
template <typename TVisit>
void ForEachPlaneFamily(TNavoShip& Ship, const TVisit& Visit) {
  Visit(Ship.Stations(), 0, 1730);
  Visit(Ship.Buttocks(), 1, 1731);
  Visit(Ship.Waterlines(), 2, 1732);
}

// ---- The check of each placed thing: every number its Scale or Translate changes ----

// The items a case places itself: fixed weights and general cargo (the others take their
// place from their tanks, weight items and devices); and its general cargo objects, by
// their placing point and their placed centre, where the cargo items are made again.
void CheckPlaced(TNavoLoadCase& Case, const TNavoModelTransform& Transform, TNavoPlacementCheck& Check) {
  for (int32_t i = 0; i < Case.Count(); ++i) {
    const TNavoLoadCaseItem& item = *Case.GetItem(i);
    if (item.LoadItemType() != ltFixed && item.LoadItemType() != ltGeneralCargo) continue;
    const auto name = [&] {
      return LoadCaseItemHolder(item, Case);
    };
    Check.Point(Transform.Apply(item.OwnCentreOfGravity()), name);
    Check.Coordinate(Transform.ApplyToAxis(item.OwnAftBoundary(), 0), kItemAftBoundaryRule.FieldText, name);
    Check.Coordinate(Transform.ApplyToAxis(item.OwnForwardBoundary(), 0), kItemForwardBoundaryRule.FieldText, name);
    Check.Coordinate(Transform.ApplyToOffsetAlong(item.AdditionalShift().Z, 2), kAxisFields[2], name);
  }
  for (int32_t i = 0; i < Case.NumberOfGeneralCargoObjects(); ++i) {
    const TNavoGeneralCargoObject& object = *Case.GetGeneralCargoObject(i);
    const auto name = [&] { return CargoObjectHolder(object, Case); };
    const TNavoTransformationMatrix& m = object.TransformationMatrix();
    Check.Point(Transform.Apply(T3DCoordinate{m[0][3], m[1][3], m[2][3]}), name);
    Check.Point(Transform.Apply(object.RealCenterOfGravity()), name);
  }
}

// Positions and their manual ranges are places; an object's centre and extent are
// offsets from where it stands.
void CheckPlaced(const TNavoMoveableObjectList& List, const TNavoModelTransform& Transform,
                 TNavoPlacementCheck& Check) {
  for (int32_t i = 0; i < List.NumberofPositions(); ++i) {
    const TNavoMoveableObjectPosition& position = *List.GetPosition(i);
    const auto name = [&] { return FormatUserString(1720, {position.Description(), List.Description()}); };
    Check.Point(Transform.Apply(position.Position()), name);
    if (!position.AllowManual()) continue;
    Check.Point(Transform.Apply(position.ManualMinPos()), name);
    Check.Point(Transform.Apply(position.ManualMaxPos()), name);
  }
  for (int32_t i = 0; i < List.Count(); ++i) {
    const TNavoMoveableObject& object = *List.GetObject(i);
    const auto name = [&] { return MoveableObjectHolder(object, List); };
    Check.Point(Transform.ApplyToOffset(object.COG()), name);
    Check.Coordinate(Transform.ApplyToOffsetAlong(object.AftBoundary(), 0), kItemAftBoundaryRule.FieldText, name);
    Check.Coordinate(Transform.ApplyToOffsetAlong(object.ForwardBoundary(), 0), kItemForwardBoundaryRule.FieldText,
                     name);
  }
}

void CheckPlaced(const TNavoWeightItem& Item, const TNavoModelTransform& Transform, TNavoPlacementCheck& Check) {
  const auto name = [&] { return WeightItemHolder(Item); };
  Check.Point(Transform.Apply(Item.Coordinate()), name);
  Check.Coordinate(Transform.ApplyToAxis(Item.AftLocation(), 0), kItemAftBoundaryRule.FieldText, name);
  Check.Coordinate(Transform.ApplyToAxis(Item.ForwLocation(), 0), kItemForwardBoundaryRule.FieldText, name);
}

void CheckPlaced(const TNavoLoadCraneBase& Device, const TNavoModelTransform& Transform, TNavoPlacementCheck& Check) {
  Check.Point(Transform.Apply(Device.AttachPoint()), [&] {
    return FormatUserString(Device.IsAFrame() ? 1738 : 1737, {Device.Description()});
  });
}

void CheckPlaced(const TNavoWindSilhouette& Silhouette, const TNavoModelTransform& Transform,
                 TNavoPlacementCheck& Check) {
  for (int32_t k = 0; k < Silhouette.Count(); ++k) {
    const TNavoSpline& curve = Silhouette.Items(k)->Curve();
    for (int32_t i = 0; i < curve.NumberOfPoints(); ++i)
      Check.Point(Transform.Apply(curve.Points(i)), [&] {
        return FormatUserString(1739, {std::to_string(i), Silhouette.Description()});
      });
  }
}

// The direction and the place of the plane, as the model file's reader refuses them.
void CheckPlaced(const TNavoPlaneReference& Reference, const TNavoModelTransform& Transform,
                 TNavoPlacementCheck& Check) {
  const T3DPlane plane = Transform.ApplyToPlane(Reference.Plane());
  const auto name = [&] { return FormatUserString(1723, {Reference.Description()}); };
  for (float n : {plane.a, plane.b, plane.c}) Check.Coordinate(n, kPlaneDirectionField, name);
  Check.Coordinate(-plane.d, kPlanePlaceField, name);
}

void CheckPlaced(const TNavoEnvelope& Envelope, const TNavoModelTransform& Transform, TNavoPlacementCheck& Check) {
  for (int32_t i = 0; i < Envelope.Count(); ++i)
    Check.Coordinate(Transform.ApplyToAxis(Envelope.GetPoint(i).X, 0), kAxisFields[0], [&] {
      return FormatUserString(1724, {std::to_string(i + 1), GetEnvelopeTypeName(Envelope.EnvelopeType())});
    });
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

// A thing that follows the hull by its own Scale and Translate: checked by CheckPlaced,
// changed by them.
template <class TThing>
void FollowByItsOwn(TThing& Thing, TNavoModelStep& Step) {
  const TNavoModelTransform& transform = Step.Transform();
  if (Step.Checking()) {
    CheckPlaced(Thing, transform, Step.Check());
  } else if (transform.Kind == TNavoModelTransform::tkScale) {
    Thing.Scale(transform.Vector);
  } else {
    Thing.Translate(transform.Vector);
  }
}

}  // namespace

std::string LoadCaseItemHolder(const TNavoLoadCaseItem& Item, const TNavoLoadCase& Case) {
  return FormatUserString(1725, {Item.OwnDescription(), Case.Description()});
}

std::string WeightItemHolder(const TNavoWeightItem& Item) { return FormatUserString(1726, {Item.Description()}); }

std::string MoveableObjectHolder(const TNavoMoveableObject& Object, const TNavoMoveableObjectList& List) {
  return FormatUserString(1721, {Object.Description(), List.Description()});
}

std::string CargoObjectHolder(const TNavoGeneralCargoObject& Object, const TNavoLoadCase& Case) {
  return FormatUserString(1722, {Object.Description(), Case.Description()});
}

T3DCoordinate TNavoModelTransform::Apply(const T3DCoordinate& P) const {
  if (Kind == tkMove) return T3DCoordinate{P.X + Vector.X, P.Y + Vector.Y, P.Z + Vector.Z};
  return T3DCoordinate{P.X * Vector.X, P.Y * Vector.Y, P.Z * Vector.Z};
}

float TNavoModelTransform::ApplyToAxis(float V, int32_t Axis) const {
  return Kind == tkMove ? V + Component(Vector, Axis) : V * Component(Vector, Axis);
}

float TNavoModelTransform::ApplyToPlane(float D, int32_t Axis) const {
  return Kind == tkMove ? D - Component(Vector, Axis) : D * Component(Vector, Axis);
}

T3DPlane TNavoModelTransform::ApplyToPlane(const T3DPlane& Plane) const {
  return Kind == tkMove ? MovedPlane(Plane, Vector) : ScaledPlane(Plane, Vector);
}

T3DCoordinate TNavoModelTransform::ApplyToOffset(const T3DCoordinate& D) const {
  return Kind == tkMove ? D : ScaledPoint(D, Vector);
}

float TNavoModelTransform::ApplyToOffsetAlong(float D, int32_t Axis) const {
  return Kind == tkMove ? D : D * Component(Vector, Axis);
}

bool TNavoModelTransform::Mirrors(int32_t Axis) const { return Kind == tkScale && Component(Vector, Axis) < 0; }

// ---- One step ----

void TNavoModelStep::Value(float& Value, float New, const TNavoValueRule& Rule, const TNavoHolderName& Name) {
  if (Checking())
    FCheck->Value(New, Rule, Name);
  else
    Value = New;
}

void TNavoModelStep::Coordinate(float& Value, int32_t Axis, const TNavoValueRule& Rule, const TNavoHolderName& Name) {
  this->Value(Value, FTransform.ApplyToAxis(Value, Axis), Rule, Name);
}

void TNavoModelStep::Length(float& Value, int32_t Axis, const TNavoValueRule& Rule, const TNavoHolderName& Name) {
  this->Value(Value, std::fabs(FTransform.ApplyToOffsetAlong(1.0f, Axis)) * Value, Rule, Name);
}

void TNavoModelStep::Point(T3DCoordinate& Value, const TNavoHolderName& Name) {
  const T3DCoordinate moved = FTransform.Apply(Value);
  if (Checking())
    FCheck->Point(moved, Name);
  else
    Value = moved;
}

// ---- The registry's kinds that follow the hull (model_registry.cpp lists them) ----

void FollowControlPoints(TNavoShip& Ship, TNavoModelStep& Step) {
  const TNavoModelTransform& transform = Step.Transform();
  TNavoSubdivisionSurface& surface = Ship.Surface();
  if (!Step.Checking()) {
    ChangeControlPoints(surface, Step.OverrideLock(), [&](const T3DCoordinate& P) { return transform.Apply(P); });
    // A mirroring scale turns the faces inside out; turned back, their normals stay outward.
    const T3DCoordinate& v = transform.Vector;
    if (transform.Kind == TNavoModelTransform::tkScale && v.X * v.Y * v.Z < 0)
      for (int32_t i = 0; i < surface.NumberOfControlFaces(); ++i) surface.GetControlFace(i)->FlipNormal();
    return;
  }
  for (int32_t i = 0; i < surface.NumberOfControlPoints() && !Step.Check().Refused(); ++i) {
    const TNavoSubdivisionControlPoint* point = surface.GetControlPoint(i);
    if (point->Locked() && !Step.OverrideLock()) continue;
    Step.Check().Point(transform.Apply(point->Coordinate()),
                       [&] { return FormatUserString(1742, {std::to_string(i)}); });
  }
}

// The main dimensions: no check, each is put within its range by the settings
// themselves (the wave and the draft marks walk by their field lists).
void FollowProjectSettings(TNavoShip& Ship, TNavoModelStep& Step) {
  if (Step.Checking()) return;
  const TNavoModelTransform& transform = Step.Transform();
  if (transform.Kind == TNavoModelTransform::tkScale)
    Ship.ProjectSettings().Scale(transform.Vector);
  else
    Ship.ProjectSettings().Translate(transform.Vector);
}

// The midship location the user set: moved by the shift along x, or |location × factor|.
void FollowMidship(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  if (settings.UseDefaultMainframeLocation()) return;
  const TNavoModelTransform& transform = Step.Transform();
  const float location = settings.ProjectMainframeLocation();
  const float moved = transform.Kind == TNavoModelTransform::tkScale ? std::fabs(location * transform.Vector.X)
                                                                      : location + transform.Vector.X;
  float stored = location;
  Step.Value(stored, moved, ProjectSettingRule(&TNavoProjectSettingsValues::FProjectMainframeLocation),
             [] { return GetUserString(7300); });
  if (!Step.Checking()) settings.SetProjectMainframeLocation(stored);
}

void FollowMarkers(TNavoShip& Ship, TNavoModelStep& Step) {
  if (!Step.AdjustMarkers()) return;
  for (int32_t m = 0; m < Ship.NumberofMarkers(); ++m) {
    TNavoMarker& marker = *Ship.GetMarker(m);
    if (Step.Checking()) {
      const TNavoSpline& curve = marker.Curve();
      for (int32_t i = 0; i < curve.NumberOfPoints(); ++i)
        Step.Check().Point(Step.Transform().Apply(curve.Points(i)),
                           [&] { return FormatUserString(1743, {std::to_string(i), std::to_string(m)}); });
    } else if (Step.Transform().Kind == TNavoModelTransform::tkScale) {
      marker.Scale(Step.Transform().Vector);
    } else {
      marker.Translate(Step.Transform().Vector);
    }
  }
}

// Stations, buttocks and waterlines keep the points of their planes; diagonals keep their
// planes.
void FollowCuts(TNavoShip& Ship, TNavoModelStep& Step) {
  ForEachPlaneFamily(Ship, [&](TNavoOwnedList<TNavoIntersection>& List, int32_t Axis, int32_t Kind) {
    for (int32_t i = 0; i < List.Count(); ++i) {
      TNavoIntersection* cut = List[i];
      const float d = Step.Transform().ApplyToPlane(cut->FPlane.d, Axis);
      if (Step.Checking()) {
        Step.Check().Coordinate(-d, kPlanePlaceField, [&] { return FormatUserString(Kind, {std::to_string(i)}); });
        continue;
      }
      cut->FPlane.d = d;
      cut->SetBuild(false);
    }
  });
}

void FollowLoadCases(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t i = 0; i < cases.NumberOfLoadCases(); ++i) FollowByItsOwn(*cases.GetLoadCase(i), Step);
}

void FollowWeightItems(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t i = 0; i < cases.NumberOfWeightItems(); ++i) FollowByItsOwn(*cases.GetWeightItem(i), Step);
}

void FollowDevices(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t i = 0; i < cases.NumberOfCranes(); ++i)
    FollowByItsOwn(static_cast<TNavoLoadCraneBase&>(*cases.GetCrane(i)), Step);
  for (int32_t i = 0; i < cases.NumberOfAFrames(); ++i)
    FollowByItsOwn(static_cast<TNavoLoadCraneBase&>(*cases.GetAFrame(i)), Step);
}

void FollowMoveableObjects(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t i = 0; i < cases.NumberOfObjectLists(); ++i) FollowByItsOwn(*cases.GetObjectList(i), Step);
}

void FollowWindSilhouettes(TNavoShip& Ship, TNavoModelStep& Step) {
  for (int32_t i = 0; i < Ship.NumberOfWindSilhouettes(); ++i) FollowByItsOwn(*Ship.GetWindSilhouette(i), Step);
}

void FollowFramework(TNavoShip& Ship, TNavoModelStep& Step) {
  for (int32_t i = 0; i < Ship.Framework().Count(); ++i) FollowByItsOwn(*Ship.Framework().GetPlane(i), Step);
}

void FollowEnvelopes(TNavoShip& Ship, TNavoModelStep& Step) {
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  for (int32_t i = 0; i < settings.NumberOfEnvelopes(); ++i) FollowByItsOwn(*settings.Envelope(i), Step);
}

// The height of the hatches the general cargo stands on: a place along z.
void FollowHatchHeight(TNavoShip& Ship, TNavoModelStep& Step) {
  Step.Coordinate(Ship.Loading().FGeneralCargoArrangement.FHeightHatches, 2, LengthRule(3046 /* hatch height */),
                  [] { return GetUserString(7301); });
}

// The stored hydrostatic calculations are worked out again: a move puts their waterline
// anew, a scale their draught and trim.
void FollowHydrostaticCalculations(TNavoShip& Ship, TNavoModelStep& Step) {
  if (Step.Checking()) return;
  if (Step.Transform().Kind == TNavoModelTransform::tkMove) {
    Ship.UpdateHydrostatics();
    return;
  }
  for (int32_t i = 0; i < Ship.NumberOfHydrostaticCalculations(); ++i)
    Ship.HydrostaticCalculation(i)->ScaleVertically(Step.Transform().Vector.Z);
}

namespace {

TNavoPlacementCheck CheckModelTransform(TNavoShip& Ship, const std::string& Operation,
                                        const TNavoModelTransform& Transform, bool OverrideLock, bool AdjustMarkers) {
  TNavoPlacementCheck check(Operation);
  TNavoModelStep step(Transform, &check, OverrideLock, AdjustMarkers);
  TNavoModelRecordWalk walk(step, Ship.ProjectSettings().ProjectUnits());
  for (const TNavoRecordKinds& entry : ModelRecordRegistry()) {
    if (entry.Follow != nullptr && !check.Refused()) entry.Follow(Ship, step);
    if (entry.Walk != nullptr && !check.Refused()) entry.Walk(Ship, walk);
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
  TNavoModelStep step(Transform, nullptr, OverrideLock, AdjustMarkers);
  TNavoModelRecordWalk walk(step, Ship.ProjectSettings().ProjectUnits());
  for (const TNavoRecordKinds& entry : ModelRecordRegistry()) {
    if (entry.Follow != nullptr) entry.Follow(Ship, step);
    if (entry.Walk != nullptr) entry.Walk(Ship, walk);
  }
  Ship.SetBuild(false);
  Ship.SetFileChanged(true);
}

}  // namespace navo
