// The closed polygon: a ring of 3D points that knows its plane and splits itself, with
// optional holes, into triangles by ear clipping in a 2D projection. The mesh builds
// faces from these triangles, whose indices address the polygon's own points as long as
// no hole is given and nothing was removed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/curves/polyline.h"

namespace navo {

struct TNavoPolygonTriangle {
  int32_t ind1 = 0;
  int32_t ind2 = 0;
  int32_t ind3 = 0;
};
using TNavoPolygonTriangleArray = std::vector<TNavoPolygonTriangle>;

class TNavoPolygon : public TNavoPolyLine {
 public:
  TNavoPolygon();

  std::string ClassName() const override { return "TNavoPolygon"; }

  T3DCoordinate PlaneNormal() const { return FNormal; }
  void SetPlaneNormal(const T3DCoordinate& Value) { FNormal = Value; }
  TColor Fillcolor() const { return FFillcolor; }
  void SetFillcolor(TColor Value) { FFillcolor = Value; }
  uint8_t Alpha() const { return FAlpha; }
  void SetAlpha(uint8_t Value) { FAlpha = Value; }
  int32_t NumberOftriangles() const { return FNoTriangles; }
  // No range check: Index in 0 .. NumberOftriangles − 1.
  const TNavoPolygonTriangle& Triangle(int32_t Index) const { return FTriangles[Index]; }
  // The points the triangles index.
  const TNavoCoordinateArray& TrianglePoints() const { return FTrianglepoints; }
  // The plane through the first point with the unit normal of the ring; all zero when
  // the ring has no valid normal.
  T3DPlane Plane3D();

  // Setting Build false also discards the triangulation.
  void SetBuild(bool Value) override;
  void Assign(const TNavoEntity& Entity) override;
  void Clear() override;
  void Draw(TNavoViewportInterface& Viewport) override;
  // Closes the ring (appends the first point when the last lies more than 1e-6 from
  // it), then rebuilds as a curve.
  void Rebuild() override;

  void RemoveTriangulationdata();
  // Reverses the ring when it runs against the direction Normal asks for.
  void CheckOrientation(const T3DCoordinate& Normal);
  // True when each polygon's outline crosses the other's plane. Results is not filled.
  bool IntersectsPolygon(TNavoPolygon& Polygon, TNavoIntersectionData& Results);
  // Ear clipping; Holes is null or a list of TNavoPolyLine rings. With
  // RemoveInvalidTriangles repeated points are deleted from the polygon itself and
  // sliver triangles are dropped. False for fewer than 3 points, no valid normal or no
  // triangle.
  bool Triangulate(const TFasterList* Holes, bool RemoveInvalidTriangles);

 protected:
  std::unique_ptr<TNavoEntity> NewInstance() const override;

 private:
  T3DCoordinate FNormal;
  TColor FFillcolor = 0;
  TNavoCoordinateArray FTrianglepoints;
  TNavoPolygonTriangleArray FTriangles;
  int32_t FNoTriangles = 0;
  uint8_t FAlpha = 255;
};

}  // namespace navo
