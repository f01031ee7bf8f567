/*
 * Holds a crane's dimensions and pose and works out from them where the hook and the jib's centre
 * of gravity stand. Nearly every dimension setter goes through SetDimension, which stores the
 * value, rebuilds the mesh and updates the load cases, while the pose setters leave both alone.
 * Positions are found by describing a point with the jib horizontal and letting TransformJibPoint
 * turn it into the current pose. SetTargetPoint runs this backwards, solving topping, then
 * slewing, then wire length. Transfer moves the fields to and from the model file by version, and
 * after loading replaces unusable values.
 */
#include "loading/crane.h"

#include <cmath>

#include "foundation/field_transfer.h"
#include "foundation/user_string_format.h"
#include "geometry/coordinates.h"

namespace navo {

TNavoLoadCrane::TNavoLoadCrane(TNavoLoadCaseList* Owner) : TNavoLoadCraneBase(Owner) {
  Clear();
  BuildSurface();
}

void TNavoLoadCrane::Clear() {
  TNavoLoadCraneBase::Clear();
  // Assigning the whole struct resets its every field, so a field added there needs no line here.
  // This assignment builds no mesh; the constructor does that afterwards.
  static_cast<TNavoCraneDimensions&>(*this) = TNavoCraneDimensions();
}

// ---- Dimensions ----

void TNavoLoadCrane::SetDimension(float& Field, float Value, bool Absolute) {
  if (!std::isfinite(Value)) return;
  // The sign goes before the comparison, so a base length of -3 entered over 3 counts as no change
  // and rebuilds nothing.
  if (Absolute) Value = std::fabs(Value);
  if (Value == Field) return;
  Field = Value;
  Changed();
  BuildSurface();
  UpdateLoadCases();
}

void TNavoLoadCrane::SetBaseOffset(float Value) { SetDimension(FBaseOffset, Value, false); }
void TNavoLoadCrane::SetBaseLength(float Value) { SetDimension(FBaseLength, Value, true); }
void TNavoLoadCrane::SetBaseWidth(float Value) { SetDimension(FBaseWidth, Value, true); }
void TNavoLoadCrane::SetBaseHeight(float Value) { SetDimension(FBaseHeight, Value, true); }
void TNavoLoadCrane::SetTransitionHeight(float Value) { SetDimension(FTransitionHeight, Value, true); }
void TNavoLoadCrane::SetMastDiameter(float Value) { SetDimension(FMastDiameter, Value, true); }
void TNavoLoadCrane::SetMastTopDiameter(float Value) { SetDimension(FMastTopDiameter, Value, true); }
void TNavoLoadCrane::SetJibAttachHeight(float Value) { SetDimension(FJibAttachHeight, Value, true); }
void TNavoLoadCrane::SetJibOffset(float Value) { SetDimension(FJibOffset, Value, false); }
void TNavoLoadCrane::SetJibHeight(float Value) { SetDimension(FJibHeight, Value, true); }
void TNavoLoadCrane::SetJibWidth(float Value) { SetDimension(FJibWidth, Value, true); }
void TNavoLoadCrane::SetJibWidthTop(float Value) { SetDimension(FJibWidthTop, Value, true); }
void TNavoLoadCrane::SetBlockRadiusTip(float Value) { SetDimension(FBlockRadiusTip, Value, true); }

void TNavoLoadCrane::SetMastHeight(float Value) {
  // The negated test also refuses NaN. Infinity passes here and is stopped in SetDimension.
  // Without this line, -12 would be stored as 12 and zero would be accepted.
  if (!(Value > 0.0f)) return;
  SetDimension(FMastHeight, Value, true);
}

void TNavoLoadCrane::SetJibLength(float Value) {
  if (!(Value > 0.0f)) return;
  // FJibCOG is a distance, not a share, so it does not follow the new length: the default 6.75
  // stays 6.75.
  SetDimension(FJibLength, Value, true);
}

void TNavoLoadCrane::SetJibWeight(float Value) {
  if (!std::isfinite(Value)) return;
  Value = std::fabs(Value);
  if (Value == FJibWeight) return;
  FJibWeight = Value;
  Changed();
  UpdateLoadCases();
}

void TNavoLoadCrane::SetJibCOG(const T3DCoordinate& Value) {
  // Moves of up to 0.00001 count as no change, so rounding alone does not touch the load cases.
  if (!IsFinite(Value) || PointDistance(Value, FJibCOG) <= 1e-5f) return;
  FJibCOG = Value;
  Changed();
  UpdateLoadCases();
}

// ---- Pose ----

float TNavoLoadCrane::ClampedTopping(float Value) const {
  if (Value < FMinToppingAngle) return FMinToppingAngle;
  if (Value > FMaxToppingAngle) return FMaxToppingAngle;
  return Value;
}

void TNavoLoadCrane::SetToppingAngle(float Value) {
  if (!std::isfinite(Value)) return;
  // Clamped before the comparison: with the jib at a limit of 80, asking for 95 changes nothing.
  Value = ClampedTopping(Value);
  if (Value == FToppingAngle) return;
  FToppingAngle = Value;
  Changed();
}

void TNavoLoadCrane::SetSlewingAngle(float Value) {
  // The angle is not wrapped to one turn, so 360 entered over 0 is a change although the jib
  // points the same way.
  if (!std::isfinite(Value) || std::fabs(Value - FSlewingAngle) <= 0.001f) return;
  FSlewingAngle = Value;
  Changed();
}

void TNavoLoadCrane::SetPose(float Slewing, float Topping, float Running) {
  // A value that is not finite leaves its own part of the pose as it was; the others are still
  // set. Changed is not called, which lets the stowed queries below borrow the pose.
  if (std::isfinite(Slewing)) FSlewingAngle = Slewing;
  if (std::isfinite(Topping)) FToppingAngle = ClampedTopping(Topping);
  if (std::isfinite(Running)) FRunningLength = Running;
}

void TNavoLoadCrane::RestorePose(const TNavoDevicePose& Value) {
  // First is slewing and Second topping, the order in which Pose returns them. Nothing is clamped,
  // so the pose comes back exactly.
  FSlewingAngle = Value.First;
  FToppingAngle = Value.Second;
  FRunningLength = Value.RunningLength;
}

void TNavoLoadCrane::SetStowedPosition() {
  FSlewingAngle = FStowedSlewingAngle;
  FToppingAngle = FStowedToppingAngle;
  FRunningLength = 1.0f;
}

// ---- Kinematics ----

void TNavoLoadCrane::TransformJibPoint(const T3DCoordinate& Point, T3DCoordinate& Result) const {
  // Topping turns the point in the x-z plane about the jib axis, then slewing turns it about the
  // vertical through the attach point. The order matters, because the topping axis lies square to
  // the jib only before slewing. With the attach point at the origin, axis height 4, topping 45
  // and slewing 90, the point (15, 0, 4) gives x1 = z1 = 10.61 and ends at (0, 10.61, 14.61).
  const long double ax = FAttachPoint.X, ay = FAttachPoint.Y, az = JibAxisHeight();
  const long double x = Point.X - ax, y = Point.Y - ay, z = Point.Z - az;
  const long double t = FToppingAngle * kDegreesToRadians, s = FSlewingAngle * kDegreesToRadians;
  const long double x1 = x * std::cos(t) - z * std::sin(t);
  const long double z1 = x * std::sin(t) + z * std::cos(t);
  const long double x2 = x1 * std::cos(s) - y * std::sin(s);
  const long double y2 = x1 * std::sin(s) + y * std::cos(s);
  Result = {static_cast<float>(x2 + ax), static_cast<float>(y2 + ay), static_cast<float>(z1 + az)};
}

T3DCoordinate TNavoLoadCrane::HookInPlan() const {
  T3DCoordinate tip;
  TransformJibPoint({FAttachPoint.X + FJibOffset + FJibLength, FAttachPoint.Y, JibAxisHeight()}, tip);
  // The wire leaves the sheave at its outer rim, at the height of the sheave's centre,
  // outwards along the slewing direction: with the jib upright the tip stands on the
  // axis and has no direction of its own, yet the sheave still reaches past it.
  const long double s = FSlewingAngle * kDegreesToRadians;
  tip.X = static_cast<float>(tip.X + FBlockRadiusTip * std::cos(s));
  tip.Y = static_cast<float>(tip.Y + FBlockRadiusTip * std::sin(s));
  return tip;
}

T3DCoordinate TNavoLoadCrane::MastTopPosition() {
  T3DCoordinate hook = HookInPlan();
  // The input is a copy because hook itself receives the result.
  if (AdditionalTransformation) AdditionalTransformation(T3DCoordinate(hook), hook);
  return hook;
}

T3DCoordinate TNavoLoadCrane::JibCOGRotated() const {
  T3DCoordinate cog;
  // FJibCOG is measured from the jib root, so the attach point, jib offset and axis height are
  // added to get the rest-pose point.
  TransformJibPoint({FAttachPoint.X + FJibOffset + FJibCOG.X, FAttachPoint.Y + FJibCOG.Y, JibAxisHeight() + FJibCOG.Z},
                    cog);
  if (AdditionalTransformation) AdditionalTransformation(T3DCoordinate(cog), cog);
  return cog;
}

float TNavoLoadCrane::Reach() const {
  const long double t = FToppingAngle * kDegreesToRadians;
  return static_cast<float>((static_cast<long double>(FJibOffset) + FJibLength) * std::cos(t) + FBlockRadiusTip);
}

void TNavoLoadCrane::SetReach(float R) {
  if (!std::isfinite(R)) return;
  // The tip's horizontal distance from the axis is (offset + length)·cos T; the sheave
  // adds its radius beyond it.
  const long double arm = static_cast<long double>(FJibOffset) + FJibLength;
  // Inverse of Reach. With arm 15 and sheave radius 0.5, R = 11.107 gives 0.7071, thus 45 degrees.
  // R = 20 gives 1.3, held to 1, a horizontal jib; R = 0.2 goes negative, held to 0, and the
  // resulting 90 degrees is then cut to the topping limit.
  long double a = arm > 1e-6L ? (std::fabs(static_cast<long double>(R)) - FBlockRadiusTip) / arm : 0.0L;
  if (a < 0.0L) a = 0.0L;
  if (a > 1.0L) a = 1.0L;
  SetToppingAngle(static_cast<float>(std::acos(a) / kDegreesToRadians));
}

void TNavoLoadCrane::SetTargetPoint(const T3DCoordinate& Target) {
  if (!IsFinite(Target)) return;
  const long double dx = static_cast<long double>(Target.X) - FAttachPoint.X;
  const long double dy = static_cast<long double>(Target.Y) - FAttachPoint.Y;
  SetReach(static_cast<float>(std::sqrt(dx * dx + dy * dy)));
  long double s;
  if (dx != 0.0L) {
    // The arctangent covers only -90 to 90, so targets behind the axis get half a turn more: dx =
    // -1, dy = 1 gives -45 + 180 = 135.
    s = std::atan(dy / dx) / kDegreesToRadians;
    if (dx < 0.0L) s += 180.0L;
  } else {
    s = dy > 0.0L ? 90.0L : -90.0L;
  }
  SetSlewingAngle(static_cast<float>(s));
  // Taken only after both angles are set, as the hook's height depends on the topping angle. A
  // target level with the hook or above it gets no wire.
  const T3DCoordinate hook = MastTopPosition();
  FRunningLength = hook.Z > Target.Z ? hook.Z - Target.Z : 0.0f;
}

T3DCoordinate TNavoLoadCrane::StowedBlockCOG() {
  TNavoKeptPose kept(this);
  SetPose(FStowedSlewingAngle, FStowedToppingAngle, FRunningLength);
  // The result is computed before kept goes out of scope, so it still sees the stowed pose.
  return MastTopPosition();
}

T3DCoordinate TNavoLoadCrane::StowedJibCOG() {
  TNavoKeptPose kept(this);
  SetPose(FStowedSlewingAngle, FStowedToppingAngle, FRunningLength);
  T3DCoordinate cog;
  TransformJibPoint({FAttachPoint.X + FJibOffset + FJibCOG.X, FAttachPoint.Y + FJibCOG.Y, JibAxisHeight() + FJibCOG.Z},
                    cog);
  return cog;
}

// ---- Model file ----

void TNavoLoadCrane::Transfer(TNavoFieldTransfer& t) {
  // The same calls serve reading and writing, so their order is the order of the fields in the
  // file.
  TNavoLoadCraneBase::Transfer(t);
  // The machine's sizes lie from 0, its offsets either way; only the unit switch
  // converts them, as it converts the weights.
  const auto size = [&](float& Field) { t.Number(Field, fkOwnLength, kDeviceSizeRule); };
  const auto offset = [&](float& Field) { t.Number(Field, fkOwnLength, kDeviceOffsetRule); };
  offset(FBaseOffset);
  for (float* f : {&FBaseLength, &FBaseWidth, &FBaseHeight, &FMastDiameter, &FMastHeight, &FMastTopDiameter,
                   &FJibAttachHeight, &FJibLength, &FJibHeight, &FJibWidth, &FJibWidthTop})
    size(*f);
  t.Since(fv347, [&] {
    t.Number(FStowedSlewingAngle, fkBearing);
    t.Number(FStowedToppingAngle, fkAngle);
    offset(FJibOffset);
    t.Number(FJibWeight, fkWeight);
    t.Since(
        fv374,
        [&] {
          offset(FJibCOG.X);
          t.Number(FJibCOG.Y, fkOwnLengthAcross, kDeviceOffsetRule);
          offset(FJibCOG.Z);
        },
        [&] {
          // The jib's centre as a share of its length.
          float ratio =
              FJibLength != 0.0f ? static_cast<float>(static_cast<double>(FJibCOG.X) / FJibLength) : 0.0f;
          t.Number(ratio, fkRatio);
          // Needs FJibLength, read further up: a share of 0.45 on a length of 15 puts the centre
          // at 6.75. When not loading, the centre must stay untouched, since the share carries
          // only its X.
          if (t.Loading()) FJibCOG = {ratio * FJibLength, 0.0f, 0.0f};
        });
    if (t.Before(fv401)) t.Number(FBlockWeight, fkWeight);
  });
  t.Since(fv374, [&] {
    size(FTransitionHeight);
    // The stowed angles again, as these versions write them: the copy is read, and
    // follows nothing of itself (the heading above has turned already).
    float topping = FStowedToppingAngle, slewing = FStowedSlewingAngle;
    t.Number(topping, fkFixed);
    t.Number(slewing, fkFixed);
    if (t.Loading()) {
      FStowedToppingAngle = topping;
      FStowedSlewingAngle = slewing;
    }
    for (float* f : {&FMinToppingAngle, &FMaxToppingAngle}) t.Number(*f, fkAngle);
  });
  t.Since(fv381, [&] { size(FBlockRadiusTip); });
  if (!t.Loading()) return;

  // What no crane can have is read as the default, with a warning.
  bool repaired = false;
  const auto repair = [&](float& Field, float Default, bool Positive) {
    if (std::isfinite(Field) && (!Positive || Field > 0.0f)) return;
    Field = Default;
    repaired = true;
  };
  const TNavoCraneDimensions defaults;
  // Repaired before the jib's centre, whose fallback is a share of this length. A NaN length
  // becomes 15, and a centre spoilt by it then becomes 6.75.
  repair(FJibLength, defaults.FJibLength, true);
  repair(FMastHeight, defaults.FMastHeight, true);
  using D = TNavoCraneDimensions;
  // Member pointers pick the same field here and in the defaults. These need only be finite; zero
  // is accepted.
  for (float D::*field : {&D::FBaseOffset, &D::FBaseLength, &D::FBaseWidth, &D::FBaseHeight, &D::FMastDiameter,
                          &D::FMastTopDiameter, &D::FJibAttachHeight, &D::FJibHeight, &D::FJibWidth, &D::FJibWidthTop,
                          &D::FStowedSlewingAngle, &D::FStowedToppingAngle, &D::FJibOffset, &D::FJibWeight,
                          &D::FTransitionHeight, &D::FBlockRadiusTip})
    repair(this->*field, defaults.*field, false);
  repair(FBlockWeight, 0.0f, false);
  if (!IsFinite(FJibCOG)) {
    FJibCOG = {kJibCOGShare * FJibLength, 0.0f, 0.0f};
    repaired = true;
  }
  // The limits are replaced as a pair: a lower limit of 85 kept beside a default upper limit of 80
  // would be the wrong way round.
  if (!(std::isfinite(FMinToppingAngle) && std::isfinite(FMaxToppingAngle) && FMinToppingAngle <= FMaxToppingAngle)) {
    FMinToppingAngle = defaults.FMinToppingAngle;
    FMaxToppingAngle = defaults.FMaxToppingAngle;
    repaired = true;
  }
  if (repaired) Warn(FormatUserString(2585, {FDescription}));
  // The current topping angle is not among the fields read above, so it must be fitted to the
  // loaded limits: 45 becomes 50 when they run from 50 to 80.
  FToppingAngle = ClampedTopping(FToppingAngle);
}

}  // namespace navo
