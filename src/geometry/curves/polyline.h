// The straight-segment curve: 3D points joined by straight lines, parametrised by point
// index (point i of N sits at parameter i/(N−1)). It carries plane sections, outlines
// and contours, and is the base of the closed polygon.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geometry/curves/curve.h"

namespace navo {

class TNavoFieldTransfer;

class TNavoPolyLine : public TNavoCurve {
 public:
  TNavoPolyLine() = default;

  std::string ClassName() const override { return "TNavoPolyLine"; }

  // NumberOfPoints clamped to 2 .. 10000, so drawing samples exactly the points.
  int32_t FGetFragments() const override;
  // The point at a parameter along the segments; parameters outside 0 .. 1 extend the
  // first or last segment.
  T3DCoordinate Value(long double Parameter) override;
  // Length along the chain between two parameters.
  float CoordLength(float T1, float T2) override;

  // Appends the stretch from T1 to T2 to Destination, skipping points within 1e-5 of
  // its last point.
  virtual void CopyPart(float T1, float T2, TNavoPolyLine& Destination);
  // Removes point Index; nothing for an index outside the points.
  virtual void DeletePoint(int32_t Index);
  // Inserts Vertex before point Index (0 <= Index <= NumberOfPoints).
  virtual void InsertPoint(int32_t Index, const T3DCoordinate& Vertex);

  // Splices Source in at Index sharing one junction point: one end of Source is taken
  // to coincide with the point it joins, so it is not copied.
  void InsertPolyline(int32_t Index, bool Invert, const TNavoPolyLine& Source);
  // A new entity holding the part of the closed ring on the back side of Plane, or
  // null when there is none (fewer than 2 points, or all in front).
  std::unique_ptr<TNavoEntity> ClipPlane(const T3DPlane& Plane);
  // Cuts away in place the part in front of Plane; a chain that crosses the plane
  // becomes a closed ring.
  void Trim(const T3DPlane& Plane);
  // Removes interior points whose deviation measure is below Criterium; false for a
  // chain without length or when an error interrupted it.
  bool Simplify(float Criterium);
  // The unit normal of the plane of the chain from its first corner that is neither
  // degenerate nor straight; false with a zero normal when there is none.
  bool ValidNormal(T3DCoordinate& Normal);

  // A negative count throws TNavoGeometryError before anything changes.
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) override;
  // Its points, in file order; a walk stores a changed point through its setter.
  void Transfer(TNavoFieldTransfer& t);

 protected:
  std::unique_ptr<TNavoEntity> NewInstance() const override;
};

}  // namespace navo
