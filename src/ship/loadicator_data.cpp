/*
 * Holds the profile and body plan as spline curves, reads them from DXF or the model file, and
 * draws them as a load case floats. Curve points stay upright and unmoved in storage; turning,
 * raising and the attach point are applied to each point while drawing. A load case is first
 * reduced to an attitude, a few angles and heights, and drawing works from that alone. Extents on
 * the pair of views also sets the body plan's attach point, which Draw then reads, so it has to
 * run after a load, import or assignment for the views to stand side by side.
 */
#include "ship/loadicator_data.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/dxf/dxf_object.h"
#include "geometry/formatting.h"
#include "geometry/viewport_interface.h"
#include "loading/load_case.h"
#include "model/model_reading.h"
#include "ship/ship.h"
#include "ship/legacy_block_tags.h"
#include "foundation/user_string_format.h"

namespace navo {
namespace loadicator_detail {

constexpr TColor kLineColor = RGBColor(80, 80, 80);
constexpr TColor kWaterColor = RGBColor(140, 195, 210);

}  // namespace loadicator_detail

void TNavoLoadicatorView::Clear() {
  FItems.clear();
  FAttachPoint = ZeroPoint;
}

void TNavoLoadicatorView::Assign(const TNavoLoadicatorView& Org) {
  // Clear below would empty the source as well if a view were assigned to itself.
  if (&Org == this) return;
  // The attach point ends at zero and is not taken from Org; the owner and the kind of the across
  // coordinate also stay this view's own.
  Clear();
  for (const auto& curve : Org.FItems) {
    auto copy = std::make_unique<TNavoSpline>();
    copy->Assign(*curve);
    FItems.push_back(std::move(copy));
  }
}

void TNavoLoadicatorView::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  if (FItems.empty()) {
    Min = ZeroPoint;
    Max = MakePoint(1.0f, 1.0f, 1.0f);
    return;
  }
  // The box starts inside out, so the first curve's points replace both corners whatever their
  // sign.
  const float big = std::numeric_limits<float>::max();
  Min = MakePoint(big, big, big);
  Max = MakePoint(-big, -big, -big);
  for (const auto& curve : FItems) curve->Extents(Min, Max);
  // The curves are stored without the attach point, so it is added once to the finished box.
  Min = VectorSum(Min, FAttachPoint);
  Max = VectorSum(Max, FAttachPoint);
}

void TNavoLoadicatorView::Draw(TNavoViewportInterface& Viewport, bool ProjectToBodyplan, float Translation,
                               float Rotation) const {
  using namespace loadicator_detail;
  if (FItems.empty()) return;
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenColor(kLineColor);
  Viewport.SetPenWidth(1);
  const double c = std::cos(Rotation * kRadiansPerDegree), s = std::sin(Rotation * kRadiansPerDegree);
  for (const auto& item : FItems) {
    TNavoSpline& curve = *item;
    if (curve.NumberOfPoints() == 0) continue;
    // Three points or more may bend and get eight fragments each, up to 100: 3 points give 24, 13
    // would give 104 and are held at 100. Fewer points need only the two ends.
    curve.SetFragments(curve.NumberOfPoints() >= 3 ? std::min(8 * curve.NumberOfPoints(), 100) : 2);
    TFloatArray params;
    int32_t n = 0;
    curve.BuildParameterTable(params, n);
    std::vector<TPoint> points;
    for (int32_t k = 0; k < n; ++k) {
      const T3DCoordinate p = curve.Value(params[static_cast<size_t>(k)]);
      // Turned about the drawing's origin first and raised afterwards, so Translation stays
      // vertical at every angle. A rotation of 90 degrees takes (1, 0) to (0, 1): positive angles
      // lift the positive x side.
      T3DCoordinate q = MakePoint(static_cast<float>(p.X * c - p.Z * s), 0.0f,
                                  static_cast<float>(p.X * s + p.Z * c + Translation));
      if (ProjectToBodyplan) {
        q.Y = q.X;
        q.X = 0.0f;
      }
      points.push_back(Viewport.Project(VectorSum(q, FAttachPoint)));
    }
    Viewport.DrawingCanvas().Polyline(points);
  }
}

bool TNavoLoadicatorView::ImportDXF(const std::string& FileName, bool MergeSegments, std::string& Message) {
  using namespace loadicator_detail;
  if (!IsDXFName(FileName)) {
    Message = GetUserString(1273);
    return false;
  }
  TNavoDXFObject drawing;
  drawing.SetFileName(FileName);
  TNavoNotices notices;
  // Up to the move into FItems the work is done on local objects, which is what lets every refusal
  // leave the view unchanged.
  if (drawing.LoadFromFile(notices) != TNavoDXFReadStatus::Read) {
    Message = notices.Empty() ? FileName : notices.Items().front().Text;
    return false;
  }
  if (MergeSegments) drawing.MergeLines();
  TNavoDXFSplines splines;
  drawing.ConvertObjectsToSplines(splines);
  if (splines.empty()) {
    Message = FormatUserString(1274, {FileName});
    for (const TNavoNotice& notice : notices.Items()) Message += "\n" + notice.Text;
    return false;
  }
  // The drawing's x and y become the view's x and z.
  for (auto& spline : splines)
    for (int32_t k = 0; k < spline->NumberOfPoints(); ++k) {
      const T3DCoordinate p = spline->Points(k);
      spline->SetPoints(k, MakePoint(p.X, 0.0f, p.Y));
    }
  FItems = std::move(splines);
  FAttachPoint = ZeroPoint;
  return true;
}

bool TNavoLoadicatorView::IsDXFName(const std::string& FileName) {
  // Only the last extension counts, in either case: "hull.dxf" passes, "hull.dxf.bak" does not.
  return UpperCase(std::filesystem::path(FileName).extension().string()) == ".DXF";
}

void TNavoLoadicatorView::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoLoadicatorView::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // Saving only reads the fields.
  const_cast<TNavoLoadicatorView*>(this)->Transfer(t);
}

void TNavoLoadicatorView::Transfer(TNavoFieldTransfer& t) {
  // Read into curves of their own: a record cut short leaves the view as it was; the
  // buffer tells the reader.
  std::vector<std::unique_ptr<TNavoSpline>> read;
  // One routine loads, saves and walks the record, which keeps the field order the same for all
  // three. Only loading fills the separate list; the others work on the view's own curves.
  std::vector<std::unique_ptr<TNavoSpline>>& items = t.Loading() ? read : FItems;
  TNavoFileBuffer& buffer = t.Buffer();
  int32_t curves = static_cast<int32_t>(items.size());
  if (t.Loading())
    curves = LoadCount(buffer, 4);
  else
    t.Field(curves);
  for (int32_t i = 0; i < curves && !buffer.Error(); ++i) {
    if (t.Loading()) read.push_back(std::make_unique<TNavoSpline>());
    TNavoSpline& curve = *items[static_cast<size_t>(i)];
    int32_t points = curve.NumberOfPoints();
    if (t.Loading()) {
      points = LoadCount(buffer, 9);
      curve.FSetCapacity(points);
    } else {
      t.Field(points);
    }
    for (int32_t k = 0; k < points && !buffer.Error(); ++k) {
      // Saving and walking start from the stored point, loading from zero. Its y is not part of
      // the record.
      T3DCoordinate p = t.Loading() ? ZeroPoint : curve.Points(k);
      bool knuckle = !t.Loading() && curve.Knuckle(k);
      // The drawing's places: along the ship or across it, and up.
      t.Number(p.X, FAcross);
      t.Number(p.Z, fkPlaceZ);
      t.Field(knuckle);
      // A walk may alter the numbers it is handed, so a changed point is put back into its curve;
      // an unchanged one is not touched.
      if (t.Walking() && p != curve.Points(k)) curve.SetPoints(k, p);
      if (!t.Loading()) continue;
      // Thrown before FItems is replaced, so the curves read so far are dropped with the local
      // list.
      if (!std::isfinite(p.X) || !std::isfinite(p.Z)) throw TNavoModelReadError(GetUserString(2643));
      curve.Add(MakePoint(p.X, 0.0f, p.Z));
      curve.SetKnuckle(k, knuckle);
    }
  }
  if (!t.Loading() || buffer.Error()) return;
  FItems = std::move(read);
  FAttachPoint = ZeroPoint;
}

TNavoLoadicatorData::TNavoLoadicatorData(TNavoShip* Owner)
    : FOwner(Owner), FProfileView(Owner, fkPlaceX), FBodyplanView(Owner, fkPlaceY) {}

void TNavoLoadicatorData::Clear() {
  FProfileView.Clear();
  FBodyplanView.Clear();
  FPorts.Clear();
}

void TNavoLoadicatorData::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (FProfileView.Count() == 0 && FBodyplanView.Count() == 0) return;
  FProfileView.Extents(Min, Max);
  if (FBodyplanView.Count() == 0) return;
  // The body plan is measured with its x offset at zero; otherwise the offset of an earlier call
  // would be counted again and the view would move at each call.
  T3DCoordinate attach = FBodyplanView.AttachPoint();
  attach.X = 0.0f;
  FBodyplanView.SetAttachPoint(attach);
  T3DCoordinate bodyMin, bodyMax;
  FBodyplanView.Extents(bodyMin, bodyMax);
  // The centre is brought to Max.X and then moved right by one full width, leaving half a width
  // free. With Max.X at 100 and a body plan from -10 to 10, the offset is 120 and the view spans
  // 110 to 130.
  attach.X = Max.X - (bodyMin.X + bodyMax.X) / 2 + (bodyMax.X - bodyMin.X);
  FBodyplanView.SetAttachPoint(attach);
  FBodyplanView.Extents(bodyMin, bodyMax);
  GrowExtents(bodyMin, Min, Max);
  GrowExtents(bodyMax, Min, Max);
}

std::optional<TNavoLoadicatorAttitude> TNavoLoadicatorData::AttitudeOf(const TNavoLoadCase* LoadCase) const {
  if (LoadCase == nullptr || !LoadCase->EquilibriumFound()) return std::nullopt;
  const TNavoHydrostaticCalc& hydrostatics = LoadCase->Hydrostatics();
  const T3DPlane plane = hydrostatics.WaterlinePlane();
  TNavoLoadicatorAttitude attitude;
  attitude.TrimAngle = hydrostatics.TrimAngle();
  attitude.HeelingAngle = hydrostatics.HeelingAngle();
  // The foot of the perpendicular from the origin lies on the water plane; turned into the
  // floating position, its z is the water level there.
  attitude.WaterlineHeight = hydrostatics.RotatePoint(ProjectPointOnPlane(ZeroPoint, plane)).Z;
  const float mainframe = FOwner != nullptr ? FOwner->ProjectSettings().ProjectMainframeLocation() : 0.0f;
  // The origin of the body plan stands for the baseline point at the main frame, and this keeps
  // its distance from the water. A signed distance of -5 with the waterline at 6 gives 1, so that
  // point is drawn 5 below the water.
  attitude.BodyplanTranslation =
      static_cast<float>(SignedDistance(MakePoint(mainframe, 0.0f, 0.0f), plane)) + attitude.WaterlineHeight;
  return attitude;
}

void TNavoLoadicatorData::Draw(TNavoViewportInterface& Viewport,
                               const std::optional<TNavoLoadicatorAttitude>& Attitude) const {
  using namespace loadicator_detail;
  if (FProfileView.Count() == 0 && FBodyplanView.Count() == 0) return;
  if (!Attitude) {
    FProfileView.Draw(Viewport, false, 0.0f, 0.0f);
    FBodyplanView.Draw(Viewport, false, 0.0f, 0.0f);
    return;
  }
  // The water: from the bottom of the viewport up to the waterline, edge to edge.
  const int32_t waterline = Viewport.Project(MakePoint(0.0f, 0.0f, Attitude->WaterlineHeight)).Y;
  // Pixel rows count downwards, so a waterline at or beyond the height leaves no water in view.
  // One above the top edge is held at row 0 and the water fills the viewport. The fill comes
  // before the views so that their lines stay visible on it.
  if (waterline < Viewport.Height()) {
    TCanvas& canvas = Viewport.DrawingCanvas();
    Viewport.SetBrushStyle(bsSolid);
    Viewport.SetBrushColor(kWaterColor);
    canvas.FillRect(TRect{0, std::max(waterline, 0), Viewport.Width(), Viewport.Height()});
  }
  FProfileView.Draw(Viewport, false, 0.0f, Attitude->TrimAngle);
  FBodyplanView.Draw(Viewport, false, Attitude->BodyplanTranslation, -Attitude->HeelingAngle);
}

void TNavoLoadicatorData::Draw(TNavoViewportInterface& Viewport, const TNavoLoadCase* LoadCase) const {
  Draw(Viewport, AttitudeOf(LoadCase));
}

void TNavoLoadicatorData::LoadBinary(TNavoFileBuffer& Source) {
  // A tag of an earlier build stands for empty views and no ports.
  if (SkipLegacyBlockTag(Source, "stand-in loading-computer data")) {
    Clear();
    return;
  }
  // Both views are read into locals first, so a buffer error in either one returns with the
  // present views and ports kept.
  TNavoLoadicatorView profile(FOwner, fkPlaceX), bodyplan(FOwner, fkPlaceY);
  profile.LoadBinary(Source);
  bodyplan.LoadBinary(Source);
  if (Source.Error()) return;
  // Cleared outside the version test, so a file from before the ports does not leave those of the
  // previous model behind.
  FPorts.Clear();
  if (Source.Version() >= fv351) FPorts.LoadBinary(Source);
  FProfileView.Assign(profile);
  FBodyplanView.Assign(bodyplan);
}

void TNavoLoadicatorData::SaveBinary(TNavoFileBuffer& Destination) const {
  WriteBlock(Destination, FProfileView, FBodyplanView);
}

void TNavoLoadicatorData::SavePortsOnly(TNavoFileBuffer& Destination) const {
  // The kind given here has no effect, since a view without curves has no points to transfer.
  const TNavoLoadicatorView none(FOwner, fkFixed);
  WriteBlock(Destination, none, none);
}

void TNavoLoadicatorData::WriteBlock(TNavoFileBuffer& Destination, const TNavoLoadicatorView& Profile,
                                     const TNavoLoadicatorView& Bodyplan) const {
  Profile.SaveBinary(Destination);
  Bodyplan.SaveBinary(Destination);
  // The order and this version test must match LoadBinary, or the reader would take other bytes
  // for the ports.
  if (Destination.Version() >= fv351) FPorts.SaveBinary(Destination);
}

bool TNavoLoadicatorData::HoldsPortsOnly() const {
  // A block with no ports either gives false, so an entirely empty block is not taken for a
  // ports-only one.
  return FProfileView.Count() == 0 && FBodyplanView.Count() == 0 && FPorts.Count() > 0;
}

}  // namespace navo
