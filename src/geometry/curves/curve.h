// The base of every curve of the kernel: a list of control points and a position
// function Value(t) on 0..1 that each descendant supplies. On Value alone the base
// builds derivatives, curvature, length by chords, the parameter at a fraction of the
// length, plane intersections, picking, the bounding box and drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/entity.h"

namespace navo {

// True when the signed distances d1 and d2 lie strictly on opposite sides of a plane.
inline bool StrictSignChange(long double d1, long double d2) {
  return (d1 < 0.0L && d2 > 0.0L) || (d1 > 0.0L && d2 < 0.0L);
}

// The crossings of a curve with a plane: entry i of both arrays belongs to crossing i;
// the arrays may be longer than the count.
struct TNavoIntersectionData {
  int32_t NumberOfIntersections = 0;
  TNavoCoordinateArray Points;
  TFloatArray Parameters;
};

// The colour of the curvature comb unless set otherwise (red and blue at full).
inline constexpr TColor kDefaultCurvatureColor = 0x00FF00FF;

class TNavoCurve : public TNavoEntity {
 public:
  TNavoCurve() = default;

  int32_t Capacity() const { return FCapacity; }
  void SetCapacity(int32_t Value) { FSetCapacity(Value); }
  TColor CurvatureColor() const { return FCurvatureColor; }
  void SetCurvatureColor(TColor Value) { FCurvatureColor = Value; }
  float CurvatureScale() const { return FCurvatureScale; }
  void SetCurvatureScale(float Value) { FCurvatureScale = Value; }
  bool ShowCurvature() const { return FShowCurvature; }
  void SetShowCurvature(bool Value) { FShowCurvature = Value; }
  bool ShowPoints() const { return FShowPoints; }
  void SetShowPoints(bool Value) { FShowPoints = Value; }
  // The number of samples for drawing, length, picking, the box and intersections.
  int32_t Fragments() const { return FGetFragments(); }
  void SetFragments(int32_t Value) { FSetFragments(Value); }
  int32_t NumberOfPoints() const { return FGetNumberOfPoints(); }
  T3DCoordinate Points(int32_t Index) const { return FGetPoint(Index); }
  void SetPoints(int32_t Index, const T3DCoordinate& P) { FSetPoint(Index, P); }

  // The class name that error messages quote.
  virtual std::string ClassName() const { return "TNavoCurve"; }

  // 1 or less reads as 2, more than 10000 as 10000.
  virtual int32_t FGetFragments() const;
  // Values above 10000 are stored as 10000. Does not unbuild the curve.
  virtual void FSetFragments(int32_t Value);
  // Resizes the point array to Value entries, keeping the leading points. The caller
  // keeps Value >= NumberOfPoints.
  virtual void FSetCapacity(int32_t Value);
  virtual int32_t FGetNumberOfPoints() const;
  // The zero point for an index outside 0 .. NumberOfPoints − 1.
  virtual T3DCoordinate FGetPoint(int32_t Index) const;
  // Raises TNavoGeometryError for an index outside 0 .. NumberOfPoints − 1.
  virtual void FSetPoint(int32_t Index, const T3DCoordinate& P);
  // Appends a control point; the capacity grows by 25 when full.
  virtual void Add(const T3DCoordinate& P);
  // Length of the chords through Fragments + 1 samples from T1 to T2.
  virtual float CoordLength(float T1, float T2);
  // The parameter at which the length from 0 reaches the fraction Percentage of the
  // whole, by regula falsi on CoordLength (at most 76 steps, 0.001 length units).
  virtual long double ChordlengthApproximation(float Percentage);
  // The curvature at Parameter; Position receives the point and NormalVector the unit
  // principal normal towards the centre of curvature (zero on a straight stretch).
  virtual long double Curvature(long double Parameter, T3DCoordinate& Position, T3DCoordinate& NormalVector);
  // Central differences over 0.005 on either side, one-sided at the ends.
  virtual T3DCoordinate FirstDerive(long double Parameter);
  virtual T3DCoordinate SecondDerive(long double Parameter);
  // The unit principal normal.
  virtual T3DCoordinate Normal(long double Parameter);
  // Every crossing of the curve with Plane, in parameter order; true when there is one.
  virtual bool IntersectPlane(const T3DPlane& Plane, TNavoIntersectionData& Output);
  // Reverses the order of the control points.
  virtual void InvertDirection();
  virtual T3DCoordinate Value(long double Parameter) = 0;

  // Removes point Index (0 <= Index < NumberOfPoints); later points move down.
  void Delete(int32_t Index);

  // For a curve the model file stores (a marker): from now on a point set, added or
  // inserted that is no number or lies beyond the model space is refused
  // (TNavoGeometryError "Point 3 of a marker: the x-coordinate ..."), as its reader
  // refuses it. HolderText is the user string naming the curve ("a marker").
  void KeepInModelSpace(int32_t HolderText) { FModelSpaceHolderText = HolderText; }

  void Assign(const TNavoEntity& Entity) override;
  void Clear() override;
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) override;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  void Draw(TNavoViewportInterface& Viewport) override;
  // Draws through the positions at Params[0 .. NParam − 1], in that order.
  void Draw(const TFloatArray& Params, int32_t NParam, TNavoViewportInterface& Viewport);
  void Rebuild() override;

 protected:
  // Stores P before point Index (no range check); the capacity grows by 25 when full.
  void InsertPointAt(int32_t Index, const T3DCoordinate& P);
  // Raises the capacity by 25 when the point array is full.
  void GrowWhenFull();
  // The error of an index outside the points, as the accessors of the curves raise it.
  [[noreturn]] void RaiseIndexError(const std::string& Method, int32_t Index) const;
  // Refuses P as point Index when the curve keeps to the model space (KeepInModelSpace).
  void RefuseUnplaced(int32_t Index, const T3DCoordinate& P) const;
  // The point as drawn: passed through OnRequestTransformation when that is bound.
  T3DCoordinate TransformedForDrawing(const T3DCoordinate& P) const;

  TColor FCurvatureColor = kDefaultCurvatureColor;
  int32_t FCapacity = 0;
  int32_t FNoPoints = 0;
  int32_t FFragments = 100;
  bool FShowCurvature = false;
  float FCurvatureScale = 0.1f;
  bool FShowPoints = false;
  TNavoCoordinateArray FPoints;
  int32_t FModelSpaceHolderText = 0;  // user string naming the holder; 0: no model-space check

 private:
  void DrawShaded(const TFloatArray& Params, int32_t NParam, TNavoViewportInterface& Viewport);
  void DrawWireFrame(const TFloatArray& Params, int32_t NParam, TNavoViewportInterface& Viewport);
  void DrawControlPoints(TNavoViewportInterface& Viewport);
};

// Negates the Y of every point: the curve's image on the other side of the centre plane.
void MirrorInCentrePlane(TNavoCurve& Curve);

// The parameters 0 and 1 and every crossing of the curve with Plane, ascending, each
// closer than 1e-5 to the one before dropped: where a cut splits the curve into pieces.
std::vector<double> PlaneCrossingBreaks(TNavoCurve& Curve, const T3DPlane& Plane);

}  // namespace navo
