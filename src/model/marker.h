// A reference curve of the model (a digitised chine, a sheer line from a drawing) that
// the hull is fitted to: one spline, stored in the model's marker list, selectable,
// drawn in every view (in the body plan split at the main frame, the aft part mirrored),
// picked with the mouse, transformed with the hull and stored in the model file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "geometry/curves/spline.h"
#include "model/ship_base.h"

namespace navo {

class TNavoFieldTransfer;

// How refusals name a marker's points ("Point 3 of a marker").
inline constexpr int32_t kMarkerHolder = 6301;  // "a marker"

// Its points keep to the model space: a point set, added or moved beyond it is refused,
// naming the point (TNavoGeometryError), and a refused move leaves every point in place.
class TNavoMarker : public TNavoShipBase {
 public:
  explicit TNavoMarker(TNavoModelOwner* Owner);
  ~TNavoMarker() override;

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  TNavoSpline& Curve() const { return *FCurve; }

  // The selection colour when selected, else the preferences' marker colour.
  TColor GetColor() const override;
  TNavoSelectionList* GetSelectionList() const override;
  TNavoShipObjectList* GetStoragelist() const override;
  // Visible again; the curve is kept.
  void Clear() override;
  void Draw(TNavoModelViewport& Viewport) override;
  void Draw(TNavoViewportInterface& Viewport);
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoModelViewport& Viewport) const override;
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) const;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const override;
  bool InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial) const override;
  bool InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial,
                             const T3DPlane& Plane) const;
  // A marker is always made visible when read; from fv260 its selection travels along.
  // Its fields, in file order, its curve's last; loading appends to the curve.
  void Transfer(TNavoFieldTransfer& t);
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  void Rotate(float SinX, float CosX, float SinY, float CosY, float SinZ, float CosZ) override;
  void Scale(const T3DCoordinate& ScaleVector) override;
  void Translate(const T3DCoordinate& Translation) override;

 private:
  // Every point replaced by Change of it, or none when one result is refused.
  void ChangePoints(const std::function<T3DCoordinate(const T3DCoordinate&)>& Change);
  // True for the body plan with one side shown: split at the main frame.
  bool SplitView(TNavoViewportInterface& Viewport) const;
  // The model shows both sides of the centreline.
  bool BothSides() const;
  float MainframeLocation() const;
  void DrawSplit(TNavoViewportInterface& Viewport);
  void DrawPointCrosses(TNavoViewportInterface& Viewport, bool MirrorAft);

  bool FVisible = true;
  std::unique_ptr<TNavoSpline> FCurve;
};

}  // namespace navo
