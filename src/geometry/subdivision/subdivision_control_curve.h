// A line marked on the control net along a chain of control edges. It keeps its control
// points in order and follows the refinement: every edge point made on one of its edges
// and every vertex point standing for one of its points is recorded, so that after the
// last level it holds the chain of subdivided points along the curve.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_base.h"
#include "geometry/curves/spline.h"
#include "platform/canvas.h"

namespace navo {

class TNavoFileBuffer;

class TNavoSubdivisionControlCurve : public TNavoSubdivisionBase {
 public:
  explicit TNavoSubdivisionControlCurve(TNavoSubdivisionSurface* Owner);
  ~TNavoSubdivisionControlCurve() override;

  // Both lists emptied, visible, unbuilt.
  void Clear();
  bool Build() const { return FBuild; }
  void SetBuild(bool Value) { FBuild = Value; }

  int32_t NumberOfControlPoints() const { return static_cast<int32_t>(FControlPoints.size()); }
  TNavoSubdivisionControlPoint* GetControlPoint(int32_t Index) const { return RefAt(FControlPoints, Index); }
  // The subdivided point that currently stands for control point Index.
  TNavosubdivisionPoint* Representative(int32_t Index) const { return RefAt(FRepresentatives, Index); }
  const std::vector<TNavosubdivisionPoint*>& SubdividedPoints() const { return FSubdividedPoints; }
  const std::vector<TNavosubdivisionPoint*>& Representatives() const { return FRepresentatives; }

  void AddPoint(TNavoSubdivisionControlPoint* P);
  void InsertControlPoint(TNavoSubdivisionControlPoint* P1, TNavoSubdivisionControlPoint* P2,
                          TNavoSubdivisionControlPoint* New);
  void InsertEdgePoint(TNavosubdivisionPoint* P1, TNavosubdivisionPoint* P2, TNavosubdivisionPoint* New);
  void ReplaceVertexPoint(TNavosubdivisionPoint* Old, TNavosubdivisionPoint* New);
  // The state before the first level: the subdivided points are the control points,
  // and each control point stands for itself.
  void ResetToControlPoints();
  // The chain and the representatives after levels refined elsewhere, all at once.
  void SetRefinedChain(std::vector<TNavosubdivisionPoint*> Points, std::vector<TNavosubdivisionPoint*> Representatives);
  // Unbuilt, subdivided points forgotten (the computed mesh was released).
  void DropSubdividedPoints();

  bool Selected() const;
  void SetSelected(bool Value);
  TColor Color() const;
  bool Visible() const;
  void SetVisible(bool Value) { FVisible = Value; }

  // The spline through the subdivided points.
  TNavoSpline& Curve() { return *FCurve; }
  // Builds the spline through the subdivided points, with knuckles where the curve
  // crosses a crease line or meets a corner.
  void Rebuild();
  // Smooths the curve by moving its control points.
  void Fair();
  void Draw(TNavoViewportInterface& Viewport);
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport);
  void SaveToDXF(std::vector<std::string>& Strings);
  // Loading skips the index −1 and rejects other indexes of points that do not exist.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

  // Cuts the curve at a control edge into up to two new curves; destroys this one.
  void DeleteEdge(TNavoSubdivisionControlEdge* Edge);
  // Removes the curve from the surface and destroys it.
  void Delete();

 protected:
  void UnlinkEdges();

  bool FVisible = true;
  std::vector<TNavoSubdivisionControlPoint*> FControlPoints;
  std::vector<TNavosubdivisionPoint*> FRepresentatives;  // user data of FControlPoints
  std::vector<TNavosubdivisionPoint*> FSubdividedPoints;
  std::unique_ptr<TNavoSpline> FCurve;
  bool FBuild = false;
};

}  // namespace navo
