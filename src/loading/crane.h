// A slewing crane with a topping jib: pedestal, mast, twin-girder jib and tip sheave. Its
// mesh is built in the rest pose (jib horizontal along +X); the jib's points move into
// the current pose only while the crane is drawn or measured. Its kinematics give the
// hook point, the jib's centre of gravity and the pose that brings the hook above a point.
#pragma once

#include <algorithm>

#include "foundation/value_rules.h"
#include "loading/crane_device.h"

namespace navo {

// A crane's dimensions, pose and topping limits, as a new crane has them; a model file's
// value that no crane can have is read as the value here.
struct TNavoCraneDimensions {
  // Where along the jib its weight acts where nothing else says so, as a share of its length.
  static constexpr float kJibCOGShare = 0.45f;

  float FBaseOffset = 0.0f;
  float FBaseLength = 3.0f;
  float FBaseWidth = 1.25f;
  float FBaseHeight = 1.75f;
  float FTransitionHeight = 1.5f;
  float FMastDiameter = 2.0f;
  float FMastHeight = 12.0f;
  float FMastTopDiameter = 1.5f;
  float FJibAttachHeight = 4.0f;
  float FJibOffset = 0.0f;
  float FJibLength = 15.0f;
  float FJibHeight = 1.2f;
  float FJibWidth = 0.9f;
  float FJibWidthTop = 0.5f;
  float FJibWeight = 0.0f;
  T3DCoordinate FJibCOG{kJibCOGShare * FJibLength, 0.0f, 0.0f};
  float FBlockRadiusTip = 0.5f;
  float FToppingAngle = 45.0f;
  float FSlewingAngle = 0.0f;
  float FStowedToppingAngle = 0.0f;
  float FStowedSlewingAngle = 0.0f;
  float FMinToppingAngle = 0.0f;
  float FMaxToppingAngle = 80.0f;
};

class TNavoLoadCrane : public TNavoLoadCraneBase, private TNavoCraneDimensions {
 public:
  explicit TNavoLoadCrane(TNavoLoadCaseList* Owner = nullptr);

  bool IsAFrame() const override { return false; }
  void Clear() override;
  void BuildSurface() override;
  void TransformJibPoint(const T3DCoordinate& Point, T3DCoordinate& Result) const override;
  T3DCoordinate MastTopPosition() override;
  void SetStowedPosition() override;
  void SetTargetPoint(const T3DCoordinate& Target) override;
  TNavoDevicePose Pose() const override { return {FSlewingAngle, FToppingAngle, FRunningLength}; }
  void RestorePose(const TNavoDevicePose& Value) override;
  void Draw(TNavoViewportInterface& Viewport) override;
  void Transfer(TNavoFieldTransfer& t) override;

  // ---- Dimensions: a new value (its absolute value unless it may be negative) that
  // differs rebuilds the mesh and unsolves the load cases using the crane ----
  float BaseOffset() const { return FBaseOffset; }
  void SetBaseOffset(float Value);
  float BaseLength() const { return FBaseLength; }
  void SetBaseLength(float Value);
  float BaseWidth() const { return FBaseWidth; }
  void SetBaseWidth(float Value);
  float BaseHeight() const { return FBaseHeight; }
  void SetBaseHeight(float Value);
  float TransitionHeight() const { return FTransitionHeight; }
  void SetTransitionHeight(float Value);
  float MastDiameter() const { return FMastDiameter; }
  void SetMastDiameter(float Value);
  // Zero or less is refused: the mast's taper divides by it.
  float MastHeight() const { return FMastHeight; }
  void SetMastHeight(float Value);
  float MastTopDiameter() const { return FMastTopDiameter; }
  void SetMastTopDiameter(float Value);
  float JibAttachHeight() const { return FJibAttachHeight; }
  void SetJibAttachHeight(float Value);
  float JibOffset() const { return FJibOffset; }
  void SetJibOffset(float Value);
  // Zero or less is refused: the reach is solved by dividing by it.
  float JibLength() const { return FJibLength; }
  void SetJibLength(float Value);
  float JibHeight() const { return FJibHeight; }
  void SetJibHeight(float Value);
  float JibWidth() const { return FJibWidth; }
  void SetJibWidth(float Value);
  float JibWidthTop() const { return FJibWidthTop; }
  void SetJibWidthTop(float Value);
  float BlockRadiusTip() const { return FBlockRadiusTip; }
  void SetBlockRadiusTip(float Value);
  float JibWeight() const { return FJibWeight; }
  void SetJibWeight(float Value);
  // Relative to the jib root in the rest pose.
  const T3DCoordinate& JibCOG() const { return FJibCOG; }
  void SetJibCOG(const T3DCoordinate& Value);
  // Absolute height of the topping axis.
  float JibAxisHeight() const { return FAttachPoint.Z + FJibAttachHeight; }

  // ---- Pose ----
  float ToppingAngle() const { return FToppingAngle; }
  // Clamped to the topping limits.
  void SetToppingAngle(float Value);
  float SlewingAngle() const { return FSlewingAngle; }
  void SetSlewingAngle(float Value);
  float StowedToppingAngle() const { return FStowedToppingAngle; }
  // The stowed and maximum angles change where the crane's weight stands: the model is
  // marked changed and the cases using the crane become unsolved.
  void SetStowedToppingAngle(float Value) { SetDimension(FStowedToppingAngle, Value, false); }
  float StowedSlewingAngle() const { return FStowedSlewingAngle; }
  void SetStowedSlewingAngle(float Value) { SetDimension(FStowedSlewingAngle, Value, false); }
  float MinToppingAngle() const { return FMinToppingAngle; }
  void SetMinToppingAngle(float Value) { FMinToppingAngle = Value; }
  float MaxToppingAngle() const { return FMaxToppingAngle; }
  void SetMaxToppingAngle(float Value) { SetDimension(FMaxToppingAngle, Value, false); }
  // The angles the jib tops to, from the lower to the upper limit: a pose asked beyond
  // them is refused naming them, as the jib would stop at the limit. Limits typed the
  // wrong way round still make a range.
  TNavoValueRule ToppingAngleRule() const {
    return WithinRule(7642 /* topping angle */, std::min(FMinToppingAngle, FMaxToppingAngle),
                      std::max(FMinToppingAngle, FMaxToppingAngle));
  }
  // Angle held within the topping limits.
  float ClampedTopping(float Value) const;
  // The pose set without notices, the topping angle clamped to its limits.
  void SetPose(float Slewing, float Topping, float Running);

  // ---- Kinematics ----
  // Horizontal distance of the hook from the slewing axis.
  float Reach() const;
  float MaxReach() const { return FJibOffset + FJibLength + FBlockRadiusTip; }
  // The topping angle that puts the hook R from the slewing axis (within the limits).
  void SetReach(float R);
  T3DCoordinate JibCOGRotated() const;
  // Where the block and the jib's centre lie in the stowed pose; the pose is left as it was.
  T3DCoordinate StowedBlockCOG();
  T3DCoordinate StowedJibCOG();

 private:
  // The dimension rule: stored when different, then the mesh rebuilt and the cases unsolved.
  void SetDimension(float& Field, float Value, bool Absolute);
  // The hook point without the additional transformation.
  T3DCoordinate HookInPlan() const;
  void BuildJibGirder(float Side, float MastDiameterAtJib);
};

}  // namespace navo
