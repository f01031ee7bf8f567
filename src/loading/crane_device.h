// What cranes and A-frames share: the owner, name, colour, display mesh, foot on deck,
// block weight and hoisting wire, the mesh points that move with the pose, and the block
// both write first in the model file. A device has fixed dimensions and a variable pose;
// the pose belongs to the load-case items that use it, which set it before every use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/value_rules.h"
#include "geometry/entity.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/units.h"
#include "platform/value_types.h"

namespace navo {

// A device's own sizes lie from 0 within the model space; its offsets and the distances
// between its parts either way.
inline constexpr TNavoValueRule kDeviceSizeRule = LengthFromZeroRule(7340 /* length */);
inline constexpr TNavoValueRule kDeviceOffsetRule = LengthRule(7340 /* length */);

class TNavoFieldTransfer;
class TNavoLoadCaseList;
class TNavoViewportInterface;

// A device's pose: slewing and topping angle for a crane, stored rotation and extension
// for an A-frame, and the running length of the hoisting wire.
struct TNavoDevicePose {
  float First = 0.0f;
  float Second = 0.0f;
  float RunningLength = 0.0f;
};

class TNavoLoadCraneBase {
 public:
  explicit TNavoLoadCraneBase(TNavoLoadCaseList* Owner);
  virtual ~TNavoLoadCraneBase();
  TNavoLoadCraneBase(const TNavoLoadCraneBase&) = delete;
  TNavoLoadCraneBase& operator=(const TNavoLoadCraneBase&) = delete;

  virtual bool IsAFrame() const = 0;
  TNavoLoadCaseList* Owner() const { return FOwner; }

  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  const T3DCoordinate& AttachPoint() const { return FAttachPoint; }
  void SetAttachPoint(const T3DCoordinate& Value);
  float BlockWeight() const { return FBlockWeight; }
  void SetBlockWeight(float Value);
  // Plain field access: the items set it before every use.
  float RunningLength() const { return FRunningLength; }
  void SetRunningLength(float Value) { FRunningLength = Value; }

  TNavoPolyMesh& Surface() { return FSurface; }
  const TNavoPolyMesh& Surface() const { return FSurface; }
  int32_t NumberOfAnimatedPoints() const { return static_cast<int32_t>(FAnimatedPoints.size()); }
  TNavoPolyMeshPoint* AnimatedPoint(int32_t Index) const;

  // Applied after the pose to everything drawn or measured (a heeled and trimmed
  // solution); none by default.
  TOnRequestTransformation AdditionalTransformation;

  virtual void Clear();
  virtual void BuildSurface();
  // Point of the jib in the rest pose moved to the current pose (cranes only).
  virtual void TransformJibPoint(const T3DCoordinate& Point, T3DCoordinate& Result) const { Result = Point; }
  // The point the hoisting wire hangs from.
  virtual T3DCoordinate MastTopPosition() = 0;
  virtual void SetStowedPosition() {}
  virtual void SetTargetPoint(const T3DCoordinate& Target) { (void)Target; }
  // The pose, read and put back without notices (what a computation that poses the
  // device for a while restores).
  virtual TNavoDevicePose Pose() const = 0;
  virtual void RestorePose(const TNavoDevicePose& Value) = 0;

  virtual void Draw(TNavoViewportInterface& Viewport);
  virtual void Extents(T3DCoordinate& Min, T3DCoordinate& Max);
  // Saves the animated points and moves them into the current pose; GeometryRestore puts
  // them back. Always used as a pair (TNavoPosedGeometry).
  void GeometryBackup();
  void GeometryRestore();

  // The device's block of the model file: cleared, read by its field list, put right
  // where no device can have what was read, and built.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The device's fields, each saying what it is: the foot on deck is a place of the
  // model, the machine's dimensions are its own lengths (only the unit switch converts
  // them), its weights are masses. A derived device adds its own after these. Loading
  // puts right what no device can have, and says so.
  virtual void Transfer(TNavoFieldTransfer& t);

  // Every load case using the device becomes unsolved.
  void UpdateLoadCases();
  // Removes the items using the device from every load case, then the device from its
  // owner's list, which releases it. Nothing may use the device afterwards.
  void Delete();

 protected:
  // The model changed.
  void Changed() const;
  // The hoisting wire hanging RunningLength below Hook: a dark line in shaded views, a
  // line in the canvas's pen in wireframe.
  void DrawWire(TNavoViewportInterface& Viewport, const T3DCoordinate& Hook) const;
  // The description beside the device as drawn (its mesh and the wire hanging from Hook),
  // Gap pixels off it and inside the view: it never runs over the device's own lines.
  void DrawName(TNavoViewportInterface& Viewport, const T3DCoordinate& Hook, int32_t Gap);
  // A warning of the reader, kept by the owner's list.
  void Warn(const std::string& Text) const;
  // ---- Mesh-building steps ----
  TNavoMeshPointList CreatePoints(const std::vector<T3DCoordinate>& Coordinates);
  void ConnectRings(const TNavoMeshPointList& RingA, const TNavoMeshPointList& RingB);
  void AddCap(const TNavoMeshPointList& Ring);
  void MarkCreaseEdges(const TNavoMeshPointList& Points, bool Closed);
  void MarkCreaseEdge(TNavoPolyMeshPoint* P1, TNavoPolyMeshPoint* P2);
  // The two rings of a box, the second Ring moved by Axis: sides, the caps asked for,
  // crease edges around both rings and along the box.
  std::pair<TNavoMeshPointList, TNavoMeshPointList> AddBox(const std::vector<T3DCoordinate>& Ring,
                                                           const T3DCoordinate& Axis, bool Caps);
  void AddAnimatedPoints(const TNavoMeshPointList& Points);

  std::string FDescription;
  TColor FColor = 0;
  T3DCoordinate FAttachPoint;
  float FBlockWeight = 0.0f;
  float FRunningLength = 2.0f;

 private:
  TNavoLoadCaseList* FOwner;
  TNavoPolyMesh FSurface;
  TNavoMeshPointList FAnimatedPoints;
  std::vector<T3DCoordinate> FBackupPoints;
};

// Poses a device's animated points for as long as it lives, and puts them back also when
// what runs in between fails.
class TNavoPosedGeometry {
 public:
  explicit TNavoPosedGeometry(TNavoLoadCraneBase& Device) : FDevice(Device) { FDevice.GeometryBackup(); }
  ~TNavoPosedGeometry() { FDevice.GeometryRestore(); }
  TNavoPosedGeometry(const TNavoPosedGeometry&) = delete;
  TNavoPosedGeometry& operator=(const TNavoPosedGeometry&) = delete;

 private:
  TNavoLoadCraneBase& FDevice;
};

// Remembers a device's pose and puts it back, also on failure: computations that pose a
// shared device leave it as they found it.
class TNavoKeptPose {
 public:
  explicit TNavoKeptPose(TNavoLoadCraneBase* Device)
      : FDevice(Device), FPose(Device != nullptr ? Device->Pose() : TNavoDevicePose{}) {}
  ~TNavoKeptPose() {
    if (FDevice != nullptr) FDevice->RestorePose(FPose);
  }
  TNavoKeptPose(const TNavoKeptPose&) = delete;
  TNavoKeptPose& operator=(const TNavoKeptPose&) = delete;

 private:
  TNavoLoadCraneBase* FDevice;
  TNavoDevicePose FPose;
};

}  // namespace navo
