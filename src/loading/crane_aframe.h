// An A-frame: two legs hinged on base beams, telescopic upper legs joined by a cross
// beam, tilted by hydraulic cylinders about a transverse line through the leg pivots.
// Its mesh is built in the current pose and rebuilt whenever the pose changes.
#pragma once

#include "loading/crane_device.h"

namespace navo {

// An A-frame's dimensions, limits and pose, as a new A-frame has them (fully extended,
// at its lower limit).
struct TNavoAFrameDimensions {
  float FXScale = -1.0f;
  bool FTelescopic = true;
  float FBaseLength = 4.54f;
  float FBaseWidth = 6.165f;
  float FHeightBaseBeams = 0.46f;
  float FWidthBaseBeams = 1.0f;
  float FLongDistToPivotPoint = 1.782f;
  float FVertDistToPivotPoint = 0.66f;
  float FFixedBeamHeight = 0.43f;
  float FFixedBeamWidth = 0.43f;
  float FFixedBeamLength = 4.29f;
  float FTelescopicBeamHeight = 0.37f;
  float FTelescopicBeamWidth = 0.37f;
  float FTelescopicBeamLength = 3.73f;
  float FCrossBeamHeight = 0.35f;
  float FCrossBeamWidth = 0.35f;
  float FLongDistHydrCylinder = -1.487f;
  float FVertDistHydrCylinder = 3.45f;
  float FCylinderLength = 3.38f;
  float FCylinderDiameter = 0.28f;
  float FMaxExtension = 2.984f;
  float FMinAngle = -15.0f;
  float FMaxAngle = 53.0f;
  float FExtension = FMaxExtension;
  float FRotation = FMinAngle;
};

class TNavoLoadAFrame : public TNavoLoadCraneBase, private TNavoAFrameDimensions {
 public:
  explicit TNavoLoadAFrame(TNavoLoadCaseList* Owner = nullptr);

  bool IsAFrame() const override { return true; }
  void Clear() override;
  void BuildSurface() override;
  // Rebuilds the mesh first when the pose changed since.
  T3DCoordinate MastTopPosition() override;
  void SetStowedPosition() override;
  // Full extension, the rotation that brings the hook above Target in X (within the
  // limits), and the wire down to Target's height (negative for a target above the hook).
  void SetTargetPoint(const T3DCoordinate& Target) override;
  TNavoDevicePose Pose() const override { return {FRotation, FExtension, FRunningLength}; }
  void RestorePose(const TNavoDevicePose& Value) override;
  void Draw(TNavoViewportInterface& Viewport) override;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  void Transfer(TNavoFieldTransfer& t) override;

  T3DCoordinate PivotPoint() const;
  // From 0 at the lower limit to MaxAngle − MinAngle at the upper one.
  float Rotation() const { return FRotation - FMinAngle; }
  void SetRotation(float Value);
  // The rotation itself, MinAngle .. MaxAngle; positive tilts the top towards −X.
  float StoredRotation() const { return FRotation; }
  float Extension() const { return FExtension; }
  void SetExtension(float Value);
  float MaxExtension() const { return FMaxExtension; }
  void SetMaxExtension(float Value);
  float MinAngle() const { return FMinAngle; }
  float MaxAngle() const { return FMaxAngle; }
  bool Telescopic() const { return FTelescopic; }
  float XScale() const { return FXScale; }
  float BaseLength() const { return FBaseLength; }
  float BaseWidth() const { return FBaseWidth; }
  float FixedBeamLength() const { return FFixedBeamLength; }
  bool Build() const { return FBuild; }
  void SetBuild(bool Value) { FBuild = Value; }

 private:
  // P turned about the transverse line through the pivot by the stored rotation.
  T3DCoordinate Rotated(const T3DCoordinate& P) const;
  void AddRotatedBox(const std::vector<T3DCoordinate>& Ring, const T3DCoordinate& Axis);
  void AddTriangle(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3);
  void AddTube(const T3DCoordinate& Start, const T3DCoordinate& End, float Radius);

  T3DCoordinate FMastTopPosition;
  bool FBuild = false;
};

}  // namespace navo
