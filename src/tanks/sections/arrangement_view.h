// One view of a 2D arrangement: a body plan section at a longitudinal position, a profile
// at a transverse position or a plan at a height. It maps model points onto the
// arrangement's drawing plane (its own 2D axes plus its attach point), cuts the hull and
// the tanks with its plane and keeps the tank sections it made until the layout changes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "geometry/curves/polyline.h"
#include "geometry/viewport_interface.h"
#include "platform/canvas.h"
#include "platform/value_types.h"

namespace navo {

class TNavo2DArrangement;
class TNavoBooleanTankData;
class TNavoDXFObject;
class TNavoFileBuffer;
class TNavoIntersection;
class TNavoModelTank;
class TNavoSpline;
class TNavoTank;
class TNavoTextOptimizer;

using TNavoSectionPolylines = std::vector<std::unique_ptr<TNavoPolyLine>>;

// The handle of an object's screen box under the cursor in interactive editing: the
// attach point moves it, the rotation handle turns it, corners and edge middles size it.
enum TNavoHitTestInfo : uint8_t { htNone, htMove, htRotate, htNW, htSE, htSW, htNE, htN, htS, htW, htE };

// The curve evaluated at its drawing parameters, Fragments of them set first.
std::vector<T3DCoordinate> SampleCurve(TNavoSpline& Curve, int32_t Fragments);
// A hull line as drawn and exported: 5 fragments a point, at most 1000, 2 for a line of
// two points or fewer.
std::vector<T3DCoordinate> SampleHullLine(TNavoSpline& Curve);

// A reference line of a view (base line, centre line, perpendiculars) in model space.
struct TNavoReferenceLine {
  T3DCoordinate A, B;
  TPenStyle Style;
};

class TNavo2DArrangementView {
 public:
  explicit TNavo2DArrangementView(TNavo2DArrangement* Owner, TNavoViewType ViewType = fvProfile);
  virtual ~TNavo2DArrangementView();
  TNavo2DArrangementView(const TNavo2DArrangementView&) = delete;
  TNavo2DArrangementView& operator=(const TNavo2DArrangementView&) = delete;

  TNavo2DArrangement* Owner() const { return FOwner; }
  // Profile at 0, using its plane, attach point and box at the origin, no sections.
  virtual void Clear();
  // Drops the hull lines and the tank sections: they are made again when next needed.
  void ClearSections();

  TNavoViewType ViewType() const { return FViewType; }
  // A new type, or a distance moved by more than 1e-5, invalidates the layout and marks
  // the model changed.
  void SetViewType(TNavoViewType Value);
  float Distance() const { return FDistance; }
  void SetDistance(float Value);
  bool UsePlane() const { return FUsePlane; }
  void SetUsePlane(bool Value) { FUsePlane = Value; }
  const T3DCoordinate& AttachPoint() const { return FAttachPoint; }
  void SetAttachPoint(const T3DCoordinate& Value) { FAttachPoint = Value; }
  const T3DCoordinate& Min() const { return FMin3D; }
  const T3DCoordinate& Max() const { return FMax3D; }

  // The cutting plane: x = Distance (body plan), z = Distance (plan), y = Distance
  // (profile; a distance within 0.001 of 0 cuts just beside the centre plane, on the
  // side of its sign); all zero for any other type.
  T3DPlane Plane() const;
  // Model point to drawing plane; RotatePoint turns it by the owner's heel or trim first.
  T3DCoordinate Project(const T3DCoordinate& P, bool RotatePoint) const;
  // Drawing-plane point back onto the view's plane.
  T3DCoordinate ProjectBack(const T3DCoordinate& P) const;
  T3DCoordinate ApplyHeelAndTrim(const T3DCoordinate& P) const;

  // The sections of Tank's positive and negative compartments in the view's plane.
  bool IntersectTank(TNavoModelTank& Tank, TNavoSectionPolylines& Positive, TNavoSectionPolylines& Negative) const;
  // Area and centroid (on the view's plane) of a section polyline on the drawing plane;
  // a clockwise polyline is turned round and its area counted positive.
  void CalculateSectionProperties(TNavoPolyLine& Polyline, float& Area, T3DCoordinate& COG) const;

  // The section of Tank, null when the view has none.
  TNavoBooleanTankData* FindTankSection(const TNavoTank* Tank) const;
  int32_t NumberOfTankSections() const { return static_cast<int32_t>(FTankIntersections.size()); }
  TNavoBooleanTankData& TankSection(int32_t Index) const { return *FTankIntersections[static_cast<size_t>(Index)]; }
  // Makes the sections of the active tanks of Tanks when the view has none, largest
  // area first so that smaller ones are painted over larger ones.
  void BuildTankSections(const std::vector<TNavoTank*>& Tanks);
  // Each active tank's section as closed polylines on its weight group's layer.
  void SaveTanksToDXF(TNavoDXFObject& Drawing, const std::vector<TNavoTank*>& Tanks);

  // The view's 3D box from the hull layers shown in load cases and the hull lines;
  // Empty when nothing contributed.
  void CalculateExtents(bool IsBodyPlan, bool& Empty);
  // Widens Min and Max by the projected box (without rotation) when it is not empty.
  virtual void Extents(T3DCoordinate& Min, T3DCoordinate& Max);
  // The hull's section in the view's plane, made when missing.
  TNavoIntersection& HullLines();
  // Whether an object with this 3D box lies in the slab of this view among the owner's
  // views of its type.
  bool ItemVisible(const T3DCoordinate& Min, const T3DCoordinate& Max) const;

  // ---- Screen boxes and their handles (arrangement_view_handles.cpp) ----
  // Whether general cargo objects are drawn and picked in this view: true in the views of
  // the general-cargo and crane arrangements.
  virtual bool ShowsGeneralCargo() const { return false; }
  // The pixel rectangle of the 8 corners of a 3D box, projected without rotation.
  TRect ScreenRect(TNavoViewportInterface& Viewport, const T3DCoordinate& Min, const T3DCoordinate& Max) const;
  // ScreenRect grown by one pixel on each side. XDim and YDim are the box's extents
  // along the view's horizontal and vertical axes.
  TRect BoundingBox(const T3DCoordinate& Min, const T3DCoordinate& Max, TNavoViewportInterface& Viewport,
                    float& XDim, float& YDim) const;
  TRect BoundingBox(const T3DCoordinate& Min, const T3DCoordinate& Max, TNavoViewportInterface& Viewport) const;
  // The handle of the box Rect within 3 pixels of (X, Y) in both directions: the attach
  // point AttPt, the rotation handle in the direction Angle (degrees, clockwise on
  // screen), the corners, the edge middles, in that order; htNone away from all.
  TNavoHitTestInfo BoundingBoxHitTest(int32_t X, int32_t Y, TNavoViewportInterface& Viewport, const TRect& Rect,
                                      const T3DCoordinate& AttPt, float Angle) const;
  // The length of the rotation handle: a quarter of a box 60 pixels wide or more, else
  // 15 pixels; and its end for a handle starting at A in the direction Angle.
  static int32_t RotationHandleRadius(const TRect& Rect);
  static TPoint RotationHandle(const TPoint& A, const TRect& Rect, float Angle);

  // ---- Dimensions of a selected object (arrangement_view_dimensions.cpp) ----
  // Degrees brought into (−180, 180]; 0 for an angle that is no number.
  static double HalfTurnAngle(double Degrees);
  // The font of dimension texts: red, project length × 0.0075 high (2 .. 10 points).
  void SetDimensionFont(TNavoViewportInterface& Viewport) const;
  // Rect dash-dotted; XDim written above and below it between arrows, YDim turned
  // beside it; with Handles the eight size handles and the rotation handle at AttPt in
  // the direction Angle (degrees), with its arc and angle text when it is turned.
  void DrawBoundingBox(const TRect& Rect, TNavoViewportInterface& Viewport, bool Handles, const T3DCoordinate& AttPt,
                       const std::string& XDim, const std::string& YDim, float Angle) const;
  // Arrows from the middle to both model points, labelled: turned beside the line when
  // the text is shorter than the line, else level to its right.
  void DrawVerticalDimension(const T3DCoordinate& P1, const T3DCoordinate& P2, TNavoViewportInterface& Viewport,
                             const std::string& DimText) const;

  // ---- Drawing (arrangement_drawing.cpp) ----
  // The hull lines as closed polygons, filled in the light-hull colour when Filled.
  void DrawHullLines(TNavoViewportInterface& Viewport, bool Filled);
  // Hull lines filled, reference lines and the view's label (handed to the owner's
  // placer in a drawing that places its labels together, whose labels keep off the
  // hull lines).
  virtual void Draw(TNavoViewportInterface& Viewport);
  // Draw's hull lines and reference lines, then its label: a view that draws more
  // between them keeps its label on top.
  void DrawOutline(TNavoViewportInterface& Viewport);
  void DrawLabel(TNavoViewportInterface& Viewport) const;
  // The view's label, its distance on a white ground, handed to Labels where it asks to
  // be: centred under a body plan, beside the right end of a profile's or a plan's base
  // line. Its font is set on Viewport. Nothing for other views, nor where the margin
  // between views would make it smaller than kSmallestLabelPoints.
  void AddLabel(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels) const;
  // The reference lines for the view's box and type; none without an owner.
  std::vector<TNavoReferenceLine> ReferenceLines() const;

  // ---- DXF (arrangement_dxf.cpp) ----
  // The hull lines on layer "Hull" (a plan view adds the next higher plan's) and the
  // reference lines on "ReferenceLines", in drawing-plane coordinates without rotation.
  void SaveHullLinesToDXF(TNavoDXFObject& Drawing);
  virtual void SaveToDXF(TNavoDXFObject& Drawing) { SaveHullLinesToDXF(Drawing); }
  // A straight line between two drawing-plane points.
  void Line(TNavoViewportInterface& Viewport, const T3DCoordinate& P1, const T3DCoordinate& P2, TColor Color,
            TPenStyle PenStyle, int32_t PenWidth);
  // The drawn line through the screen Points, which the labels of a drawing that places
  // them together keep off; nothing in another drawing.
  void KeepLabelsOff(std::span<const TPoint> Points) const;

  // View type as Int32 (low byte), UsePlane, Distance, attach point. Reading refuses an
  // unknown view type and non-finite numbers (TNavoModelReadError) and leaves the view
  // as it was.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // The view's fields as they are written: the cut's distance is a place along the axis
  // the view cuts across; the attach point a place on the drawing.
  void TransferFields(TNavoFieldTransfer& t);

 protected:
  TNavo2DArrangement* FOwner;
  TNavoViewType FViewType = fvProfile;
  bool FUsePlane = true;
  float FDistance = 0.0f;
  T3DCoordinate FAttachPoint;
  T3DCoordinate FMin3D;
  T3DCoordinate FMax3D;
  std::unique_ptr<TNavoIntersection> FHullLines;
  std::vector<std::unique_ptr<TNavoBooleanTankData>> FTankIntersections;

 private:
  // Sets the label's font; false for a view without a label.
  bool LabelPlace(TNavoViewportInterface& Viewport, std::string& Text, TPoint& At) const;
};

}  // namespace navo
