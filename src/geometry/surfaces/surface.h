// The base of the grid surfaces: a rectangular grid of control points (ColCount columns
// by RowCount rows) and a position function Value(U, V) on 0..1 × 0..1 that each
// descendant supplies. On Value alone the base builds differences, the normal,
// curvatures, the bounding box and the drawing (parameter lines or shaded triangles, and
// the control net).
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/coordinates.h"
#include "geometry/entity.h"

namespace navo {

class TNavoNURBSurface;

// The difference step of the surface's derivatives, in parameter units. The derivatives
// are plain differences over this step, not divided by it.
inline constexpr float kSurfaceDifferenceStep = 0.01f;

// What Curvature answers at one point of a surface.
struct TNavoSurfaceCurvature {
  T3DCoordinate Value;
  T3DCoordinate Normal;
  float Min = 0.0f;
  float Max = 0.0f;
  float Mean = 0.0f;
  float Gaussian = 0.0f;
};

class TNavoSurface : public TNavoEntity {
 public:
  TNavoSurface() = default;

  // The counts are plain fields; a count above its capacity raises the capacity so that
  // the grid always holds the points in use. Negative counts are taken as 0.
  int32_t ColCount() const { return FColCount; }
  void SetColCount(int32_t Value);
  int32_t RowCount() const { return FRowCount; }
  void SetRowCount(int32_t Value);
  int32_t ColCapacity() const { return FColCapacity; }
  void SetColCapacity(int32_t Value) { FSetColCapacity(Value); }
  int32_t RowCapacity() const { return FRowCapacity; }
  void SetRowCapacity(int32_t Value) { FSetRowCapacity(Value); }
  // Samples per parameter direction for drawing and the box. Drawing uses at least 2 and
  // at most kMaxSurfaceFragments of them.
  int32_t Fragments() const { return FFragments; }
  void SetFragments(int32_t Value) { FFragments = Value; }
  bool ShowVertices() const { return FShowVertices; }
  void SetShowVertices(bool Value) { FShowVertices = Value; }
  // The control point (Row, Col); the zero point outside the grid.
  T3DCoordinate Point(int32_t Row, int32_t Col) const;
  // Stores the point and unbuilds the surface; "Index out of range" outside the grid.
  void SetPoint(int32_t Row, int32_t Col, const T3DCoordinate& P);

  virtual void FSetColCapacity(int32_t Value);
  virtual void FSetRowCapacity(int32_t Value);
  // A NURBS version of the surface; none (null) here and in every descendant.
  virtual std::unique_ptr<TNavoNURBSurface> ConvertToNURBS();
  // Removes a column (row) inside the counts, else raises "Index out of range".
  virtual void DeleteColumn(int32_t Col);
  virtual void DeleteRow(int32_t Row);
  // Differences over kSurfaceDifferenceStep, the parameter first lowered to
  // 1 − step when above it. FirstDeriveUV is the difference along the diagonal.
  virtual T3DCoordinate FirstDeriveU(float U, float V);
  virtual T3DCoordinate FirstDeriveUV(float U, float V);
  virtual T3DCoordinate FirstDeriveV(float U, float V);
  // FirstDeriveU × FirstDeriveV, normalised.
  virtual T3DCoordinate Normal(float U, float V);
  // Second differences from a base lowered to 1 − 2 steps when above it, so both first
  // differences they take lie inside the surface.
  virtual T3DCoordinate SecondDeriveU(float U, float V);
  virtual T3DCoordinate SecondDeriveV(float U, float V);
  // Row rows of Col points each; points inside the new bounds stay, new ones are zero.
  virtual void SetCapacity(int32_t Col, int32_t Row);
  virtual T3DCoordinate Value(float U, float V) = 0;

  // The curvatures at (U, V), clamped to 0..1: the principal curvatures Min <= Max, their
  // mean and their product (Gaussian), from the first and second fundamental forms of
  // the differences; the normal is FirstDeriveV × FirstDeriveU, normalised (opposite
  // to Normal), and the signs of Min, Max and Mean follow it. All four are 0 where the
  // first form is degenerate.
  TNavoSurfaceCurvature Curvature(float U, float V);
  void Curvature(float U, float V, T3DCoordinate& Value, T3DCoordinate& Normal, float& Min, float& Max, float& Mean,
                 float& Gaussian);

  void Assign(const TNavoEntity& Entity) override;
  void Clear() override;
  void Draw(TNavoViewportInterface& Viewport) override;
  void Rebuild() override;

 protected:
  int32_t FColCount = 0;
  int32_t FRowCount = 0;
  int32_t FColCapacity = 0;
  int32_t FRowCapacity = 0;
  int32_t FFragments = 20;
  TNavoCoordinateGrid FControlPoints;
  bool FShowVertices = false;

 private:
  void DrawControlNet(TNavoViewportInterface& Viewport);
};

// The most samples per direction the surface draws with.
inline constexpr int32_t kMaxSurfaceFragments = 1000;

}  // namespace navo
