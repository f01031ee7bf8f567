// The section of one tank in one arrangement view: the union of its positive
// compartments' sections minus its negative ones, as closed polygons on the drawing
// plane, with area, centroid and box; drawn filled (wholly or up to a fluid level) and
// written to DXF.
#pragma once

#include <cstdint>

#include "tanks/sections/section_polygons.h"

namespace navo {

class TNavo2DArrangementView;
class TNavoDXFObject;
class TNavoTank;
class TNavoTextOptimizer;
class TNavoViewportInterface;

class TNavoBooleanTankData {
 public:
  TNavoBooleanTankData(TNavo2DArrangementView* Owner, TNavoTank* Tank) : FOwner(Owner), FTank(Tank) { Clear(); }

  TNavo2DArrangementView* Owner() const { return FOwner; }
  TNavoTank* Tank() const { return FTank; }
  void Clear() { SetBuild(false); }
  bool Build() const { return FBuild; }
  // False empties the polygons and zeroes the measures.
  void SetBuild(bool Value);
  // Cuts the tank with the owner view's plane and combines the compartments' sections.
  void Rebuild();

  int32_t NoData() const { return FNoData; }
  const TArrayOfArrayOfFloatPoint& Data() const { return FData; }
  float Area() const { return FArea; }
  const T3DCoordinate& COG() const { return FCOG; }
  const TFloatPoint& Min2D() const { return FMin2D; }
  const TFloatPoint& Max2D() const { return FMax2D; }

  // The whole section filled with FillColor; with TextData, a section of some area adds
  // the tank's label there, led to the section's centroid.
  void Draw(TNavoViewportInterface& Viewport, TColor FillColor, TNavoTextOptimizer* TextData = nullptr);
  // EmptyCol everywhere, FilledCol where the fluid plane's level value is at most 1e-5;
  // the label only when something lies below the level.
  void Draw(TNavoViewportInterface& Viewport, const T3DPlane& Plane, TColor EmptyCol, TColor FilledCol,
            TNavoTextOptimizer* TextData = nullptr);
  // The label Draw with TextData gives the whole section, handed to TextData: none for a
  // section of no area. The section is made first when needed.
  void AddShownLabel(TNavoViewportInterface& Viewport, TNavoTextOptimizer& TextData);
  // The parts below the fluid level, each with more than 2 points.
  TArrayOfArrayOfFloatPoint PartsBelow(const T3DPlane& Plane) const;
  // Sections of more than 0.001 area, as closed polylines on the layer of the tank's
  // weight group.
  void SaveToDXF(TNavoDXFObject& Drawing);

 private:
  void DrawPolygons(TNavoViewportInterface& Viewport, const TArrayOfArrayOfFloatPoint& Polygons, TColor Fill);
  // A drawing-plane point on the screen, turned with the arrangement's trim and heel.
  TPoint ScreenPoint(TNavoViewportInterface& Viewport, const TFloatPoint& P) const;
  // The tank's preferred description above the centroid, with a leader to it.
  void AddLabel(TNavoViewportInterface& Viewport, TNavoTextOptimizer& TextData) const;

  TNavo2DArrangementView* FOwner;
  TNavoTank* FTank;
  bool FBuild = false;
  int32_t FNoData = 0;
  TArrayOfArrayOfFloatPoint FData;
  float FArea = 0.0f;
  T3DCoordinate FCOG;
  TFloatPoint FMin2D;
  TFloatPoint FMax2D;
};

}  // namespace navo
