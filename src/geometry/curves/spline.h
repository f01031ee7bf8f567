// The suite's interpolating spline: it passes through its control points, each
// coordinate an independent cubic spline of one centripetal parameter (growing with the
// square root of the chord length). A control point may be a knuckle, where the two
// pieces that meet are solved as if each ended there, and each coordinate's end slopes
// may be natural or prescribed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/curves/curve.h"
#include "geometry/curves/spline_solver.h"

namespace navo {

class TNavoFieldTransfer;

class TNavoSpline : public TNavoCurve {
 public:
  TNavoSpline() = default;

  std::string ClassName() const override { return "TNavoSpline"; }

  // The centripetal length of the control polygon; 0 while unbuilt.
  float TotalLength() const { return FTotalLength; }
  const TNavoTangentPoint& StartTangent() const { return FStartTangent; }
  void SetStartTangent(const TNavoTangentPoint& Value) { FSetFStartTangent(Value); }
  const TNavoTangentPoint& EndTangent() const { return FEndTangent; }
  void SetEndTangent(const TNavoTangentPoint& Value) { FSetFEndTangent(Value); }
  bool Knuckle(int32_t Index) const { return FGetKnuckle(Index); }
  void SetKnuckle(int32_t Index, bool Value) { FSetKnuckle(Index, Value); }
  // The parameter of a control point, rebuilding first when unbuilt.
  float Parameter(int32_t Index) { return FGetParameter(Index); }
  // The second derivative of X, Y and Z at a control point, rebuilding first.
  T3DCoordinate Derivative(int32_t Index) { return FGetDerivative(Index); }

  void FSetFStartTangent(const TNavoTangentPoint& Value);
  void FSetFEndTangent(const TNavoTangentPoint& Value);
  // Index errors raise TNavoGeometryError naming the accessor.
  bool FGetKnuckle(int32_t Index) const;
  void FSetKnuckle(int32_t Index, bool Value);
  float FGetParameter(int32_t Index);
  T3DCoordinate FGetDerivative(int32_t Index);

  // Stores P before point Index (0 <= Index < NumberOfPoints, else TNavoGeometryError
  // "Index out of range"); appending goes through Add.
  void InsertPoint(int32_t Index, const T3DCoordinate& P);
  // Removes point Index and its knuckle flag; nothing for an index outside the points.
  void DeletePoint(int32_t Index);

  // The parameters at which drawing and picking sample the spline: every control
  // point's parameter (so knuckles show sharp) and in-between values up to Fragments,
  // sorted, without near duplicates.
  void BuildParameterTable(TFloatArray& Params, int32_t& NParam);

  // ---- Editing ----
  // Removes interior control points whose deviation measure is below Criterium; false
  // when an error interrupted it.
  bool Simplify(float Criterium);
  // Smooths the control points between knuckles.
  void Fair();
  // Puts Source's points before point Index, or appends them for Index >= the count.
  // Invert takes them in reverse order; DuplicatePoint drops the Source end that meets
  // this spline.
  void InsertSpline(int32_t Index, bool Invert, bool DuplicatePoint, const TNavoSpline& Source);
  // Appends the stretch from parameter T1 to T2 to Destination, corners as knuckles.
  void CopyPart(float T1, float T2, TNavoSpline& Destination);
  // Appends the spline as a DXF 3D polyline (and its mirror in Y = 0 with SendMirror),
  // one group code and its value per entry, joined by CR LF.
  void SaveToDXF(std::vector<std::string>& Strings, const std::string& Layername, bool SendMirror);

  // ---- Overrides ----
  void SetBuild(bool Value) override;
  void FSetCapacity(int32_t Value) override;
  void Add(const T3DCoordinate& P) override;
  void InvertDirection() override;
  // The zero point without points, the point itself with one.
  T3DCoordinate Value(long double Parameter) override;
  void Assign(const TNavoEntity& Entity) override;
  void Clear() override;
  void Draw(TNavoViewportInterface& Viewport) override;
  using TNavoCurve::Draw;
  bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial) override;
  bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial,
                             const T3DPlane& Plane) override;
  void LoadBinary(TNavoFileBuffer& Source) override;
  void Rebuild() override;
  void SaveBinary(TNavoFileBuffer& Destination) override;
  // Its fields, in file order: the curvature display, the points with their knuckles and
  // (newer files) the end slopes. A walk stores a changed point through its setter.
  void Transfer(TNavoFieldTransfer& t);

 protected:
  std::unique_ptr<TNavoEntity> NewInstance() const override;

  float FTotalLength = 0.0f;
  TNavoKnuckleArray FKnuckles;  // one per entry of the point array
  TFloatArray FParameters;      // built by Rebuild
  TNavoCoordinateArray FDerivatives;
  TNavoTangentPoint FStartTangent;
  TNavoTangentPoint FEndTangent;

 private:
  void CheckIndex(const std::string& Method, int32_t Index) const;
  // Emptied tables and length, as while unbuilt.
  void ClearTables();
};

}  // namespace navo
