/*
 * Places a shared model in a load case. One matrix holds scale, rotation and translation, and
 * sizes, boundaries and angles are worked out from it and the model's mesh at each call, so
 * nothing derived has to be kept in step. Points reach their final place through TransformPoint,
 * which also accounts for editing, equilibrium and hoisting. Setters for weight, centre of
 * gravity, model and placement call Unsolve before Changed, while those for texts, colour and
 * attach points call Changed alone.
 */
#include "loading/cargo/general_cargo_object.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "geometry/color_rules.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/transformation_matrix.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"

namespace navo {

namespace cargo_object_detail {

// Blanks inside the text stay: "  a b " becomes "a b". For a text of blanks only, the forward
// search stops at the end and the backward one at the beginning, so first is not before last and
// the result is empty.
std::string TrimmedText(const std::string& Text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(Text.begin(), Text.end(), blank);
  const auto last = std::find_if_not(Text.rbegin(), Text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string UpperText(std::string Text) {
  // The cast to unsigned char matters because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

}  // namespace cargo_object_detail

// FOwner has to be set before Clear runs, which asks it for the number of objects.
TNavoGeneralCargoObject::TNavoGeneralCargoObject(TNavoGeneralCargoOwner* Owner) : FOwner(Owner) { Clear(); }

void TNavoGeneralCargoObject::Clear() {
  FWeight = 0.0f;
  FCargoModel = nullptr;
  Editing = false;
  FCenterOfGravity = {};
  FCraneAttachPoints.clear();
  FCargoState = csLoaded;
  // The case's n-th object takes the n-th colour, whatever else the program made before.
  FColor = SequenceColor(FOwner != nullptr ? FOwner->NumberOfCargoObjects() : 0);
  FHarbourLoaded.clear();
  FHarbourShift.clear();
  FHarbourOffLoad.clear();
  FTransformationMatrix = IdentityMatrix;
  RotationHandleOrientation = 0.0f;
  FUniformScale = true;
}

// Org must be another object, since Clear wipes this one before anything is copied. The copied
// colour replaces the one Clear picked from the sequence.
void TNavoGeneralCargoObject::Assign(const TNavoGeneralCargoObject& Org) {
  Clear();
  FDescription = Org.FDescription;
  FWeight = Org.FWeight;
  FCenterOfGravity = Org.FCenterOfGravity;
  FColor = Org.FColor;
  FCargoState = Org.FCargoState;
  FCraneAttachPoints = Org.FCraneAttachPoints;
  FCargoModel = Org.FCargoModel;
  FTransformationMatrix = Org.FTransformationMatrix;
  FUniformScale = Org.FUniformScale;
}

void TNavoGeneralCargoObject::Changed() const {
  if (FOwner != nullptr) FOwner->Changed();
}

void TNavoGeneralCargoObject::Unsolve() const {
  if (FOwner != nullptr) FOwner->Unsolve();
}

// ---- Reading ----

std::string TNavoGeneralCargoObject::Description() const {
  if (!FDescription.empty()) return FDescription;
  return FCargoModel != nullptr ? FCargoModel->Description() : std::string();
}

bool TNavoGeneralCargoObject::DefaultShape() const { return FCargoModel != nullptr && FCargoModel->DefaultShape(); }

// An object without an owner counts as locked.
bool TNavoGeneralCargoObject::Locked() const { return FOwner == nullptr || FOwner->Locked(); }

T3DCoordinate TNavoGeneralCargoObject::Scale() const { return ExtractScale(FTransformationMatrix); }

T3DCoordinate TNavoGeneralCargoObject::Translation() const {
  // An object being edited is shown at the origin, in line with TransformPoint, which then applies
  // the scale alone.
  if (Editing) return {};
  return {FTransformationMatrix[0][3], FTransformationMatrix[1][3], FTransformationMatrix[2][3]};
}

float TNavoGeneralCargoObject::ModelExtent(int32_t Axis) const {
  if (FCargoModel == nullptr) return 0.0f;
  T3DCoordinate min, max;
  FCargoModel->Extents(min, max);
  return Component(max, Axis) - Component(min, Axis);
}

// Length, Width and Height run along the object's own axes, so turning it leaves them alone,
// unlike Min and Max. A mesh 1 long with scale 6 on X has length 6.
float TNavoGeneralCargoObject::Length() const { return ModelExtent(0) * Scale().X; }
float TNavoGeneralCargoObject::Width() const { return ModelExtent(1) * Scale().Y; }
float TNavoGeneralCargoObject::Height() const { return ModelExtent(2) * Scale().Z; }

template <class F>
void TNavoGeneralCargoObject::ForEachTransformedPoint(F&& Visit) const {
  if (FCargoModel == nullptr) return;
  // Each point is transformed on its own, so Min and Max give the tight box of the turned shape
  // and not the box around a turned box. Surface builds a pending mesh here.
  for (const TNavoPolyMeshPoint* p : FCargoModel->Surface().PointList()) Visit(TransformPoint(p->Coordinate()));
}

T3DCoordinate TNavoGeneralCargoObject::Min() const {
  T3DCoordinate min;
  // The first point replaces the start value; otherwise the origin would count as part of the
  // object. Without a model or points the start value comes back.
  bool first = true;
  ForEachTransformedPoint([&](const T3DCoordinate& p) {
    min = first ? p : T3DCoordinate{std::min(min.X, p.X), std::min(min.Y, p.Y), std::min(min.Z, p.Z)};
    first = false;
  });
  return min;
}

T3DCoordinate TNavoGeneralCargoObject::Max() const {
  T3DCoordinate max;
  bool first = true;
  ForEachTransformedPoint([&](const T3DCoordinate& p) {
    max = first ? p : T3DCoordinate{std::max(max.X, p.X), std::max(max.Y, p.Y), std::max(max.Z, p.Z)};
    first = false;
  });
  return max;
}

float TNavoGeneralCargoObject::AftBoundary() const { return Min().X; }
float TNavoGeneralCargoObject::ForwardBoundary() const { return Max().X; }

void TNavoGeneralCargoObject::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  // With nothing to measure, callers get a unit box and not one of zero size.
  if (FCargoModel == nullptr || FCargoModel->Surface().NumberOfPoints() == 0) {
    Min = {0.0f, 0.0f, 0.0f};
    Max = {1.0f, 1.0f, 1.0f};
    return;
  }
  // The parameters hide the methods of the same name, hence this->.
  Min = this->Min();
  Max = this->Max();
}

T3DCoordinate TNavoGeneralCargoObject::CenterOfGravity() const { return TransformPoint(FCenterOfGravity); }

// Applies the matrix alone, whatever the editing state, the owner or the equilibrium, where
// CenterOfGravity follows all three through TransformPoint.
T3DCoordinate TNavoGeneralCargoObject::RealCenterOfGravity() const {
  return navo::TransformPoint(FTransformationMatrix, FCenterOfGravity);
}

T3DCoordinate TNavoGeneralCargoObject::Rotation() const {
  TNavoTransformationMatrix m = FTransformationMatrix;
  const T3DCoordinate s = Scale();
  for (int32_t r = 0; r < 3; ++r) {
    m[r][3] = 0.0f;
    for (int32_t c = 0; c < 3; ++c) {
      const float f = Component(s, c);
      // Each column carries the scale of its axis. It has to go before the angles are taken,
      // because two of them compare entries from different columns. A zero scale is left
      // undivided.
      if (f != 0.0f) m[r][c] /= f;
    }
  }
  const double toDegrees = 180.0 / std::numbers::pi;
  // Each angle is read from two matrix entries, so it gives the turn itself only when the object
  // is turned about a single axis. With m[0][1] = -1 and m[0][0] = 0 the third is -atan2(-1, 0),
  // which is 90 degrees. The sign of the second is opposite to the right-hand rule.
  return {static_cast<float>(-std::atan2(m[1][2], m[1][1]) * toDegrees),
          static_cast<float>(std::atan2(m[2][0], m[0][0]) * toDegrees),
          static_cast<float>(-std::atan2(m[0][1], m[0][0]) * toDegrees)};
}

int32_t TNavoGeneralCargoObject::NumberOfCranes() const {
  return FOwner != nullptr ? FOwner->NumberOfLiftingItems(*this) : 0;
}

T3DCoordinate TNavoGeneralCargoObject::CraneAttachPoint(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfCraneAttachPoints()) return {};
  return FCraneAttachPoints[static_cast<size_t>(Index)];
}

// The cases are tried in order: no owner leaves the point as it is, editing applies scale only,
// and otherwise the matrix comes first and the equilibrium displacement after it. That last step
// needs both a solved owner and a handler.
T3DCoordinate TNavoGeneralCargoObject::TransformPoint(const T3DCoordinate& Point) const {
  if (FOwner == nullptr) return Point;
  if (Editing) {
    const T3DCoordinate s = Scale();
    return {Point.X * s.X, Point.Y * s.Y, Point.Z * s.Z};
  }
  T3DCoordinate result = navo::TransformPoint(FTransformationMatrix, Point);
  if (!FOwner->SolvedInEquilibrium() || !OnRequestTransformation) return result;
  if (FCargoState == csLoaded) {
    // Starts as the untouched point, so a handler that writes nothing leaves the object in place.
    T3DCoordinate turned = result;
    OnRequestTransformation(result, turned);
    return turned;
  }
  // Hoisting: the object follows the hook's displacement and keeps its orientation.
  if (NumberOfCranes() == 0) return result;
  // The first hook stands for the whole object. If it moves from (10, 0, 20) to (10, 1, 19), every
  // point shifts by (0, 1, -1), which is why the orientation cannot change.
  const T3DCoordinate hook = FOwner->LiftingHookPoint(*this, 0);
  T3DCoordinate moved = hook;
  OnRequestTransformation(hook, moved);
  return {result.X + moved.X - hook.X, result.Y + moved.Y - hook.Y, result.Z + moved.Z - hook.Z};
}

// ---- Writing ----

void TNavoGeneralCargoObject::SetDescription(const std::string& Value) {
  const std::string text = cargo_object_detail::TrimmedText(Value);
  // A new spelling that differs only in upper and lower case is stored but not reported as a
  // change.
  const bool differs = cargo_object_detail::UpperText(text) != cargo_object_detail::UpperText(FDescription);
  FDescription = text;
  if (differs) Changed();
}

// Compares after trimming, so added blanks are no change. Letter case does count here, unlike in
// SetDescription.
void TNavoGeneralCargoObject::SetTrimmed(std::string& Field, const std::string& Value) {
  const std::string text = cargo_object_detail::TrimmedText(Value);
  if (text == Field) return;
  Field = text;
  Changed();
}

void TNavoGeneralCargoObject::SetHarbourLoaded(const std::string& Value) { SetTrimmed(FHarbourLoaded, Value); }
void TNavoGeneralCargoObject::SetHarbourShift(const std::string& Value) { SetTrimmed(FHarbourShift, Value); }
void TNavoGeneralCargoObject::SetHarbourOffLoad(const std::string& Value) { SetTrimmed(FHarbourOffLoad, Value); }

void TNavoGeneralCargoObject::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TNavoGeneralCargoObject::SetWeight(float Value) {
  // Checked before anything is touched, so a refused weight leaves the object and its cranes as
  // they were.
  RefuseUnlessAccepted(kCargoObjectWeightRule, Value);
  if (std::fabs(Value - FWeight) <= 1e-5f) return;
  FWeight = Value;
  if (FCargoState == csHoisting && FOwner != nullptr) {
    const int32_t cranes = NumberOfCranes();
    // While hoisting, the cranes share the weight equally: 90 on two cranes sets 45 on each. The
    // test above prevents a division by zero.
    if (cranes > 0) FOwner->SetLiftingWeight(*this, Value / static_cast<float>(cranes));
  }
  Unsolve();
  Changed();
}

void TNavoGeneralCargoObject::SetCenterOfGravity(const T3DCoordinate& Value) {
  const double dx = Value.X - FCenterOfGravity.X, dy = Value.Y - FCenterOfGravity.Y, dz = Value.Z - FCenterOfGravity.Z;
  // Written as a negated comparison so that a distance that is not a number also returns here and
  // is never stored.
  if (!(std::sqrt(dx * dx + dy * dy + dz * dz) > 1e-5)) return;
  FCenterOfGravity = Value;
  Unsolve();
  Changed();
}

void TNavoGeneralCargoObject::SetCargoModel(TNavoGeneralCargoModel* Value) {
  if (Value == FCargoModel) return;
  FCargoModel = Value;
  Unsolve();
  // Called only for a different model, after the new pointer is in place, so the owner already
  // sees the new shape.
  if (FOwner != nullptr) FOwner->CargoArrangementChanged();
  Changed();
}

void TNavoGeneralCargoObject::SetTranslation(const T3DCoordinate& Value) {
  FTransformationMatrix[0][3] = Value.X;
  FTransformationMatrix[1][3] = Value.Y;
  FTransformationMatrix[2][3] = Value.Z;
  Unsolve();
  Changed();
}

void TNavoGeneralCargoObject::SetTransformationMatrix(const TNavoTransformationMatrix& Value) {
  FTransformationMatrix = Value;
  Unsolve();
  Changed();
}

// Columns 0 to 2 are the object's own axes, so this stretches it along its own length, width or
// height even when it is turned. Column 3 is the translation and must not be passed.
void TNavoGeneralCargoObject::ScaleColumn(int32_t Column, float Factor) {
  for (auto& row : FTransformationMatrix) row[static_cast<size_t>(Column)] *= Factor;
}

void TNavoGeneralCargoObject::SetDimension(int32_t Axis, float Value) {
  const float current = Axis == 0 ? Length() : (Axis == 1 ? Width() : Height());
  // A flat mesh or a zero column has no size on this axis to scale from.
  if (!(std::fabs(Value) > 1e-5f) || Value == current || !(std::fabs(current) > 0.0f)) return;
  // The size is proportional to its column, so the ratio is enough: going from 4 to 6 multiplies
  // the column by 1.5 and keeps the direction of the axis.
  ScaleColumn(Axis, Value / current);
  Unsolve();
  Changed();
}

void TNavoGeneralCargoObject::SetLength(float Value) { SetDimension(0, Value); }
void TNavoGeneralCargoObject::SetWidth(float Value) { SetDimension(1, Value); }
void TNavoGeneralCargoObject::SetHeight(float Value) { SetDimension(2, Value); }

void TNavoGeneralCargoObject::SetScale(const T3DCoordinate& Value) {
  const T3DCoordinate current = Scale();
  if (std::fabs(Value.X - current.X) <= 1e-6f && std::fabs(Value.Y - current.Y) <= 1e-6f &&
      std::fabs(Value.Z - current.Z) <= 1e-6f)
    return;
  T3DCoordinate wanted = Value;
  // Three values within 1e-5 of each other are taken as meant to be equal. Their mean replaces
  // them, so rounding does not leave slightly different scales on an object marked uniform.
  if (std::fabs(Value.X - Value.Y) < 1e-5f && std::fabs(Value.X - Value.Z) < 1e-5f) {
    const float mean = (Value.X + Value.Y + Value.Z) / 3.0f;
    wanted = {mean, mean, mean};
    FUniformScale = true;
  }
  for (int32_t axis = 0; axis < 3; ++axis) {
    const float f = Component(wanted, axis);
    const float now = Component(current, axis);
    // A zero column cannot be scaled to a size.
    if (std::fabs(f) > 1e-7f && now > 0.0f) ScaleColumn(axis, f / now);
  }
  Unsolve();
  Changed();
}

void TNavoGeneralCargoObject::SetUniformScale(bool Value) {
  if (Value == FUniformScale) return;
  FUniformScale = Value;
  if (Value) {
    // X is the reference and keeps its value: a scale of (2, 1, 4) multiplies column 1 by 2 and
    // column 2 by 0.5, giving (2, 2, 2). Switching the flag off leaves the matrix alone.
    const T3DCoordinate s = Scale();
    if (s.Y > 0.0f) ScaleColumn(1, s.X / s.Y);
    if (s.Z > 0.0f) ScaleColumn(2, s.X / s.Z);
    Unsolve();
  }
  Changed();
}

void TNavoGeneralCargoObject::SetCraneAttachPoints(const TNavoCoordinateArray& Points) {
  FCraneAttachPoints = Points;
  Changed();
}

void TNavoGeneralCargoObject::SetCraneAttachPoint(int32_t Index, const T3DCoordinate& Point) {
  // An index outside the array is ignored and raises no change; the array never grows here.
  if (Index < 0 || Index >= NumberOfCraneAttachPoints()) return;
  FCraneAttachPoints[static_cast<size_t>(Index)] = Point;
  Changed();
}

void TNavoGeneralCargoObject::ResetTransformationMatrix() {
  // Scale and translation are read before the matrix is overwritten, since both come from it. Only
  // the scale returns to the diagonal, so any rotation is dropped.
  const T3DCoordinate s = Scale();
  const T3DCoordinate t = Translation();
  FTransformationMatrix = IdentityMatrix;
  FTransformationMatrix[0][0] = s.X;
  FTransformationMatrix[1][1] = s.Y;
  FTransformationMatrix[2][2] = s.Z;
  FTransformationMatrix[0][3] = t.X;
  FTransformationMatrix[1][3] = t.Y;
  FTransformationMatrix[2][3] = t.Z;
  Unsolve();
}

}  // namespace navo
