// A named point of the model that matters for stability: a marker, an opening, a point of
// the deck or margin line, or a connection joining a tank to another tank or to the sea.
#pragma once

#include <string>

#include "foundation/field_transfer.h"
#include "platform/value_types.h"
#include "geometry/coordinates.h"
#include "geometry/viewport_interface.h"
#include "model/critical_point_type.h"
#include "model/ship_base.h"

namespace navo {

class TNavoModelTank;

class TNavoCriticalPoint : public TNavoShipBase {
 public:
  // Storage and Selection are the lists the object lives in; both may be null for a
  // point that a computation keeps for itself.
  TNavoCriticalPoint(TNavoModelOwner* Owner, TNavoShipObjectList* Storage, TNavoSelectionList* Selection);

  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  const T3DCoordinate& Point() const { return FPoint; }
  // A point that is no number or lies beyond the model space is refused, as the model
  // file's reader refuses it (TNavoRefusedValueError naming the point, the axis and the
  // range); so are Rotate, Scale and Translate, leaving the point where it was.
  void SetPoint(const T3DCoordinate& Value);
  TNavoCriticalPointType PointType() const { return FPointType; }
  void SetPointType(TNavoCriticalPointType Value);
  bool Symmetric() const { return FSymmetric; }
  void SetSymmetric(bool Value);
  bool TwoWayConnection() const { return FTwoWayConnection; }
  void SetTwoWayConnection(bool Value);
  float SubmersionAngle() const { return FSubmersionAngle; }

  TColor GetColor() const override;
  TNavoSelectionList* GetSelectionList() const override { return FSelection; }
  TNavoShipObjectList* GetStoragelist() const override { return FStorage; }
  void Assign(const TNavoShipBase& Org) override;
  void Draw(TNavoModelViewport& Viewport) override;
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoModelViewport& Viewport) const override;
  // The point (and the mirror of a symmetric one) as a marked square with its label.
  void Draw(TNavoViewportInterface& Viewport);
  // As Draw, with a red line from the point (and its mirror) to its foot on WlPlane,
  // labelled with the distance.
  void Draw(TNavoViewportInterface& Viewport, const T3DPlane& WlPlane);
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) const;
  // The nine columns of the critical-point report: description, type, x, y, z,
  // symmetric, the tank of an opening, where it leads (a tank or the sea), two-way.
  TNavoStringArray ReportData() const;
  // The description, with the tanks of an opening or connection when they are known.
  std::string Label() const;
  void Clear() override;
  // Tells the model first, so nothing keeps referring to the point.
  void Delete() override;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const override;
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  // The record's fields; its one number, the point it writes last, is a place.
  void Transfer(TNavoFieldTransfer& t);
  void Rotate(float SinX, float CosX, float SinY, float CosY, float SinZ, float CosZ) override;
  void Scale(const T3DCoordinate& ScaleVector) override;
  void Translate(const T3DCoordinate& Translation) override;

  // The tank at the other end seen from OrgTank; the reverse way only when two-way.
  TNavoModelTank* GetConnectedTank(const TNavoModelTank* OrgTank) const;
  // P (the point or its mirror image) moved by the wave when the wave events are set.
  T3DCoordinate WaveDisplaced(const T3DCoordinate& P) const;
  // Signed distance to the plane (on the wave when wave events are set); a symmetric
  // point answers for the nearer of itself and its mirror image.
  float DistanceToWlPlane(const T3DPlane& WlPlane) const;
  bool Submerged(const T3DPlane& WlPlane) const { return DistanceToWlPlane(WlPlane) < 1e-5f; }
  // What immersion computations read of the point.
  TNavoCriticalPointLocation Location() const { return {FPoint, FSymmetric, FPointType}; }

  std::string FDescription;
  T3DCoordinate FPoint;
  bool FSymmetric = false;
  TNavoCriticalPointType FPointType = ctMarker;
  bool FSubmerged = false;
  float FSubmersionAngle = 0.0f;
  TNavoModelTank* FConnectstank = nullptr;  // not owned
  TNavoModelTank* FConnectedTo = nullptr;   // not owned; nil: the sea
  bool FTwoWayConnection = false;

 private:
  // "The critical point "DL_1"", as refusals name it.
  std::string Holder() const;
  void RefuseUnplaced(const T3DCoordinate& Value) const;
  // Stores Value without marking the model changed, as the whole-model operations do.
  void Place(const T3DCoordinate& Value);
  void DrawOne(TNavoViewportInterface& Viewport, const T3DCoordinate& P, const std::string& Text, TColor Color);

  TNavoShipObjectList* FStorage;
  TNavoSelectionList* FSelection;
};

}  // namespace navo
