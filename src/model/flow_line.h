// A flow line: how water streams along the underwater hull when the ship moves ahead.
// It starts where the user clicked on the hull in an orthogonal view and follows the free
// stream projected onto the subdivided surface until it leaves the hull, cut off at the
// design draft. Kept in the model's flow-line list, drawn (in the body plan split at the
// main frame), picked, and stored in the model file with its traced points.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/field_transfer.h"
#include "geometry/coordinates.h"
#include "geometry/viewport_interface.h"
#include "model/ship_base.h"

namespace navo {

class TNavoSpline;

class TNavoFlowline : public TNavoShipBase {
 public:
  explicit TNavoFlowline(TNavoModelOwner* Owner);
  ~TNavoFlowline() override;

  T2DCoordinate ProjectionPoint() const { return FProjectionPoint; }
  TNavoViewType ProjectionView() const { return FProjectionView; }
  // Where the line starts: a point of the view plane of View, as ProjectBackTo2D gives
  // it. The line is traced again when next used.
  void SetStart(const T2DCoordinate& Point, TNavoViewType View);
  bool Build() const { return FBuild; }
  // False empties the traced line; it is traced again when next used.
  void SetBuild(bool Value);
  bool Visible() const;
  // The traced line, traced first when stale.
  TNavoSpline& FlowLine();
  // The line as it is, without tracing.
  const TNavoSpline& StoredLine() const { return *FFlowLine; }

  // The selection colour when selected, else blue.
  TColor GetColor() const override;
  TNavoSelectionList* GetSelectionList() const override;
  TNavoShipObjectList* GetStoragelist() const override;
  void Clear() override;
  void Draw(TNavoModelViewport& Viewport) override;
  void Draw(TNavoViewportInterface& Viewport);
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoModelViewport& Viewport) const override;
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) const;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const override;
  bool InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial) const override;
  // The same for the part of the line on the front side of Plane.
  bool InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial,
                             const T3DPlane& Plane) const;
  // The stored points and Build flag are kept: a stored line draws without tracing. The
  // selection travels along.
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  // The record's fields, each number saying what it is: the start point in the plane of
  // its view, as the record writes it first (in the profile (x, z), the plan (x, y), the
  // body plan (y, z)), and the traced points, places on the hull.
  void Transfer(TNavoFieldTransfer& t);

  // Traces the line on the hull below the project draft: from where the start ray of the
  // view first meets the hull, downstream until it leaves the hull or no step moves it on.
  // A start that misses the hull leaves the line empty.
  void Rebuild();

 private:
  // The ray through the start point across the hull's box, by the view it was given in;
  // false for the perspective view, which has none.
  bool StartRay(T3DCoordinate& From, T3DCoordinate& To) const;
  bool SplitView(TNavoViewportInterface& Viewport) const;
  bool BothSides() const;
  float MainframeLocation() const;
  void DrawStartMarker(TNavoViewportInterface& Viewport);

  T2DCoordinate FProjectionPoint{};
  TNavoViewType FProjectionView = fvProfile;
  std::unique_ptr<TNavoSpline> FFlowLine;
  bool FBuild = false;
};

}  // namespace navo
