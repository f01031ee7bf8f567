// One data series of a line graph: points, a polyline, a spline or a filled polygon,
// drawn against one horizontal and one vertical axis of its graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph/graph_types.h"
#include "platform/canvas.h"

namespace navo {

class TNavoGraph;
class TNavoGraphAxis;

class TNavoGraphSeries {
 public:
  // The reported capacity grows in steps of this many points.
  static constexpr int32_t kCapacityStep = 25;
  // Points a spline is drawn with, whatever its number of data points.
  static constexpr int32_t kSplineSamples = 250;

  // Bound to the graph's first axes. TNavoGraph::AddNewSeries makes series, adds them
  // to its list and gives them their defaults and names.
  explicit TNavoGraphSeries(TNavoGraph& Owner);
  virtual ~TNavoGraphSeries() = default;
  TNavoGraphSeries(const TNavoGraphSeries&) = delete;
  TNavoGraphSeries& operator=(const TNavoGraphSeries&) = delete;

  // The defaults: no points, automatic colour and width, a solid spline.
  void Clear();
  virtual void Add(float X, float Y);
  void Add(float X, float Y, const std::string& PointLabel, TNavoPointAlign Align);

  // Widens Min and Max by every finite point.
  void Extents(T2DCoordinate& Min, T2DCoordinate& Max) const;
  // Curve parameters and spline second derivatives of the finite points.
  void Rebuild();
  // The curve point at parameter 0 .. 1 (line and spline series; (0, 0) otherwise).
  T2DCoordinate Value(float Parameter);
  TPoint ScreenPos(const T2DCoordinate& P) const;
  void Draw();

  TNavoGraph& Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  int32_t Capacity() const { return FCapacity; }
  // Room for Value points (a negative value counts as 0); NumberOfPoints is cut to it.
  void SetCapacity(int32_t Value);
  int32_t NumberOfPoints() const { return FNoPoints; }
  const TNavoSeriesPoint& Point(int32_t Index) const { return FPoints[Index]; }
  // The stored colour, or for -1 the automatic one by the series' place among the
  // series without a colour: red, $C0B400, green, $EB2300, black, $C000C0, $0080FF.
  TColor Color() const;
  void SetColor(TColor Value) { FColor = Value; }
  TPenStyle PenStyle() const { return FPenStyle; }
  void SetPenStyle(TPenStyle Value) { FPenStyle = Value; }
  // The pen width drawn with: 1 for a pattern, else the stored width or, for 0, one
  // scaled to the graph.
  int32_t Width() const;
  void SetWidth(uint8_t Value) { FPenWidth = Value; }
  uint8_t PolygonAlpha() const { return FPolygonAlpha; }
  void SetPolygonAlpha(uint8_t Value) { FPolygonAlpha = Value; }
  TBrushStyle PolygonBrushStyle() const { return FPolygonBrushStyle; }
  void SetPolygonBrushStyle(TBrushStyle Value) { FPolygonBrushStyle = Value; }
  float TotalLength() const { return FTotalLength; }
  TNavoSeriesType SeriesType() const { return FSeriesType; }
  void SetSeriesType(TNavoSeriesType Value);
  TNavoPointType PointType() const { return FPointType; }
  void SetPointType(TNavoPointType Value) { FPointType = Value; }
  bool ShowPoints() const { return FShowPoints; }
  void SetShowPoints(bool Value) { FShowPoints = Value; }
  bool ShowName() const { return FShowName; }
  void SetShowName(bool Value) { FShowName = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool SameXYScale() const { return FSameXYScale; }
  void SetSameXYScale(bool Value) { FSameXYScale = Value; }
  bool Build() const { return FBuild; }
  void SetBuild(bool Value);
  TNavoGraphAxis* XAxis() const { return FXAxis; }
  void SetXAxis(TNavoGraphAxis* Value) { FXAxis = Value; }
  TNavoGraphAxis* YAxis() const { return FYAxis; }
  void SetYAxis(TNavoGraphAxis* Value) { FYAxis = Value; }
  int32_t SeriesIndex() const;
  // The finite points the curve runs through (after Rebuild), with their parameters.
  const std::vector<T2DCoordinate>& CurvePoints() const { return FCurve; }
  const std::vector<float>& Parameters() const { return FParameters; }

 private:
  T2DCoordinate SplineValue(float t) const;
  void MarkBackwardSegments();
  T2DCoordinate LineValue(float t) const;
  std::vector<TPoint> ScreenPoints();
  void DrawPoint(const TNavoSeriesPoint& Point);
  void AddName(const std::vector<TPoint>& Screen);

  TNavoGraph& FOwner;
  std::string FName;
  int32_t FCapacity = 0;
  int32_t FNoPoints = 0;
  TNavoSeriesPoints FPoints;  // FNoPoints points; storage grows geometrically
  TColor FColor = -1;
  TPenStyle FPenStyle = psSolid;
  uint8_t FPenWidth = 0;
  uint8_t FPolygonAlpha = 255;
  TBrushStyle FPolygonBrushStyle = bsSolid;
  float FTotalLength = 0.0f;
  TNavoSeriesType FSeriesType = stSpline;
  TNavoPointType FPointType = ptSquare;
  bool FShowPoints = false;
  bool FShowName = false;
  bool FVisible = true;
  bool FSameXYScale = false;
  bool FBuild = false;
  std::vector<T2DCoordinate> FCurve;  // the finite points, in order
  std::vector<float> FParameters;
  std::vector<T2DCoordinate> FDerivatives;
  // Per spline segment, when the curve's points run one way in X (else empty): drawn
  // straight, because the spline would turn back between them (a jump in the values
  // makes it loop).
  std::vector<bool> FStraight;
  TNavoGraphAxis* FXAxis = nullptr;
  TNavoGraphAxis* FYAxis = nullptr;
};

}  // namespace navo
