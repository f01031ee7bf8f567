// The righting-lever curve of a condition drawn into a line graph: titles, the curve
// (red beyond the downflooding angle, with its label), the limit curves and a cross on
// every tabulated angle. Criteria add their own marks to the same graph.
#include <string>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "graph/graph.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "stability/criterion_base.h"
#include "stability/gz_curve.h"

namespace navo {

namespace {

// These four are greys with three equal bytes, so the byte order of a TColor does not matter to
// them.
constexpr TColor kCurveColor = 0x3C3C3C;
constexpr TColor kLimitColor = 0xA0A0A0;
constexpr TColor kMarkColor = 0x4B4B4B;
constexpr TColor kMarkLabelColor = 0x323232;

TNavoGraphSeries* NewSeries(TNavoGraph& Graph, TColor Color, bool ShowPoints, uint8_t Width, TNavoPointType Type) {
  TNavoGraphSeries* series = Graph.AddNewSeries();
  series->SetColor(Color);
  series->SetShowPoints(ShowPoints);
  series->SetWidth(Width);
  series->SetPointType(Type);
  return series;
}

// Both curves start from KN sin φ less the KG and TCG terms; the dotted one also loses the GG
// term. With KN 2.0, KG 1.5, TCG 0.1 and GG 0.05 the dashed curve passes through 0.40 and the
// dotted one through 0.35.
void AddStabilityLimitSeries(TNavoGraph& Graph, const TNavoCriteriaInput& Inputdata) {
  TNavoGraphSeries* noFsc = NewSeries(Graph, kLimitColor, false, 1, ptDiagCross);
  noFsc->SetPenStyle(psDash);
  noFsc->SetShowName(true);
  noFsc->SetName(GetUserString(2559));
  TNavoGraphSeries* constantFsc = NewSeries(Graph, kLimitColor, false, 1, ptDiagCross);
  constantFsc->SetPenStyle(psDot);
  constantFsc->SetShowName(true);
  constantFsc->SetName(GetUserString(2560));
  for (const TNavoCriteriaRecord& r : Inputdata.Data) {
    // Negative heel is folded onto the positive side, so a record at -30 is plotted at 30; the
    // levers keep their sign.
    const float angle = r.Angle < 0.0f ? -r.Angle : r.Angle;
    noFsc->Add(angle, r.KNSinPhi - r.KGSinphi - r.TCGcosphi);
    constantFsc->Add(angle, r.KNSinPhi - r.KGSinphi - r.GGSinphi - r.TCGcosphi);
  }
}

}  // namespace

void TNavoCriterionbase::DrawStabilityCurve(TNavoGraph& Graph, TNavoCriteriaInput& Inputdata, bool UseScale) {
  // The curve built here stays in Inputdata, where DrawAngleMark expects to find it.
  if (Inputdata.GZCurve == nullptr) Inputdata.GZCurve = BuildGZCurve(Inputdata);
  TNavoSpline& spline = *Inputdata.GZCurve;
  Graph.Options().SetTitle(GetUserString(367));
  TNavoUnitType units = fuMetric_M;
  if (Inputdata.Navoship != nullptr) units = Inputdata.Navoship->ProjectSettings().ProjectUnits();
  std::string unitLabel;
  LengthUnitLabel(units, unitLabel);
  TNavoGraphAxis* xAxis = Graph.XAxis(0);
  TNavoGraphAxis* yAxis = Graph.YAxis(0);
  xAxis->SetTitle(GetUserString(295) + " (&deg;)");
  xAxis->SetDrawZeroAxis(true);
  yAxis->SetTitle(GetUserString(344) + " " + unitLabel);
  yAxis->SetDrawZeroAxis(true);
  // The fixed scale needs both the caller's consent and the project's own restriction; otherwise
  // the axes are left as they were.
  if (UseScale && Inputdata.Navoship != nullptr) {
    const TNavoGZCurveRestriction& scale = Inputdata.Navoship->ProjectSettings().FGZCurveScalesettings;
    if (scale.RestrictScale) {
      yAxis->SetAutoScale(false);
      yAxis->SetMax(scale.MaxY);
      yAxis->SetMin(scale.MinY);
      xAxis->SetAutoScale(false);
      xAxis->SetMax(scale.MaxX);
      xAxis->SetMin(scale.MinX);
    }
  }

  TNavoGraphSeries* curve = NewSeries(Graph, kCurveColor, false, 0, ptDiagCross);
  curve->SetCapacity(spline.NumberOfPoints());
  float t = 0.0f;
  // t is the spline parameter, from 0 to 1, at the downflooding angle. At 0.99999 or more nothing
  // worth drawing lies beyond it, so the curve stays in one colour, as it does with fewer than two
  // points or no parameter found.
  if (spline.NumberOfPoints() > 1 && AngleToParameter(spline, t, Inputdata.DownfloodingAngle) && t < 0.99999f) {
    for (int32_t i = 0; i <= 100; ++i) {
      const float ti = static_cast<float>(i) / 100.0f;
      // Samples lie 0.01 apart. With t = 0.437 this series takes 0.00 to 0.43 and then the exact
      // point at t, while the red one starts at that same point and goes on from 0.44 to 1.00.
      if (!(ti < t)) break;
      const T3DCoordinate p = spline.Value(ti);
      curve->Add(p.X, p.Y);
    }
    const T3DCoordinate atFlooding = spline.Value(t);
    curve->Add(atFlooding.X, atFlooding.Y);

    TNavoGraphSeries* beyond = NewSeries(Graph, clRed, false, 1, ptDiagCross);
    // Repeating the flooding point joins the two series; without it a gap of up to one sample step
    // would show.
    beyond->Add(atFlooding.X, atFlooding.Y);
    for (int32_t i = 0; i <= 100; ++i) {
      const float ti = static_cast<float>(i) / 100.0f;
      if (!(ti > t)) continue;
      const T3DCoordinate p = spline.Value(ti);
      beyond->Add(p.X, p.Y);
    }

    TNavoGraphSeries* label = NewSeries(Graph, clWhite, true, 0, ptDiamond);
    label->SetSeriesType(stPoint);
    std::string angle;
    FormatValue(1, angle, Inputdata.DownfloodingAngle);
    label->Add(atFlooding.X, atFlooding.Y, GetUserString(1) + "=" + angle + "\u00BA", paAuto);
  } else {
    // With no split to make, the spline's own points are used instead of samples.
    for (int32_t i = 0; i < spline.NumberOfPoints(); ++i) {
      const T3DCoordinate p = spline.Points(i);
      curve->Add(p.X, p.Y);
    }
  }

  if (Inputdata.DrawStabilityLimits) AddStabilityLimitSeries(Graph, Inputdata);

  for (int32_t i = 0; i < spline.NumberOfPoints(); ++i) {
    TNavoGraphSeries* cross = NewSeries(Graph, clBlack, true, 0, ptCross);
    cross->SetSeriesType(stPoint);
    const T3DCoordinate p = spline.Points(i);
    cross->Add(p.X, p.Y);
  }
}

// Draws a vertical line from the zero axis to the curve at Angle. It does not build the curve, so
// nothing is drawn unless Inputdata already holds one.
void TNavoCriterionbase::DrawAngleMark(TNavoGraph& Graph, TNavoCriteriaInput& Inputdata, const std::string& Label,
                                       float Angle) {
  if (Inputdata.GZCurve == nullptr) return;
  TNavoIntersectionData crossings;
  // The plane holds the points whose X equals Angle, so its crossing with the curve gives the
  // lever there. An angle outside the curve gives no crossing and no mark.
  if (!Inputdata.GZCurve->IntersectPlane(MakePlane(1.0f, 0.0f, 0.0f, -Angle), crossings) ||
      crossings.NumberOfIntersections < 1)
    return;
  const float gz = crossings.Points[0].Y;
  TNavoGraphSeries* line = NewSeries(Graph, kMarkColor, false, 1, ptDiagCross);
  line->SetPenStyle(psSolid);
  line->Add(Angle, 0.0f);
  line->Add(Angle, gz);
  if (Label.empty()) return;
  TNavoGraphSeries* label = NewSeries(Graph, kMarkLabelColor, false, 0, ptDiamond);
  label->SetSeriesType(stPoint);
  // The text sits a quarter of the way up the line: at 0.2 for a lever of 0.8, and below the axis
  // for a negative lever.
  label->Add(Angle, gz / 4.0f, Label, paAuto);
}

}  // namespace navo
