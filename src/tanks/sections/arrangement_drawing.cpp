// Drawing of the arrangement views and the arrangement itself: hull lines, reference
// lines, labels, the legend, and the rendering into a bitmap.
#include <algorithm>
#include <cmath>

#include "geometry/formatting.h"
#include "graph/text_optimizer.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "model/weight_group.h"
#include "platform/colors.h"
#include "render/viewport.h"
#include "tanks/sections/arrangement.h"
#include "tanks/tank.h"

namespace navo {

namespace {

std::string Decimals3(float Value) {
  std::string text;
  FormatValue(3, text, Value);
  return text;
}

}  // namespace

// The curve keeps the fragment count set here. How many points come back is decided by the
// parameter table the curve builds, so callers check the size of the result before drawing it.
std::vector<T3DCoordinate> SampleCurve(TNavoSpline& Curve, int32_t Fragments) {
  Curve.SetFragments(Fragments);
  TFloatArray params;
  int32_t count = 0;
  Curve.BuildParameterTable(params, count);
  std::vector<T3DCoordinate> points;
  points.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t k = 0; k < count; ++k) points.push_back(Curve.Value(params[static_cast<size_t>(k)]));
  return points;
}

std::vector<T3DCoordinate> SampleHullLine(TNavoSpline& Curve) {
  const int32_t n = Curve.NumberOfPoints();
  // Five fragments per point, so 12 points give 60; from 200 points on the count stays at 1000.
  return SampleCurve(Curve, n <= 2 ? 2 : std::min(5 * n, 1000));
}

// P1 and P2 are drawing-plane points, already through the view's own Project; only the step to
// pixels is left. The pen set here stays on the viewport afterwards.
void TNavo2DArrangementView::Line(TNavoViewportInterface& Viewport, const T3DCoordinate& P1, const T3DCoordinate& P2,
                                  TColor Color, TPenStyle PenStyle, int32_t PenWidth) {
  Viewport.SetPenColor(Color);
  Viewport.SetPenStyle(PenStyle);
  Viewport.SetPenWidth(PenWidth);
  const TPoint a = Viewport.Project(P1), b = Viewport.Project(P2);
  const TPoint line[2] = {a, b};
  Viewport.DrawingCanvas().Polyline(line);
}

// Does nothing unless a placer is collecting labels, so the drawing code can call it
// unconditionally.
void TNavo2DArrangementView::KeepLabelsOff(std::span<const TPoint> Points) const {
  if (FOwner != nullptr && FOwner->Labels() != nullptr) FOwner->Labels()->AddObstacle(Points);
}

void TNavo2DArrangementView::DrawHullLines(TNavoViewportInterface& Viewport, bool Filled) {
  // When neither angle exceeds 0.001 degrees the points skip the rotation.
  const bool rotate = FOwner != nullptr &&
                      (std::fabs(FOwner->TrimAngle()) > 0.001f || std::fabs(FOwner->HeelingAngle()) > 0.001f);
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  // The fill colour comes from the model owner's preferences, so an arrangement without one gets
  // bare outlines even when Filled is set.
  if (Filled && FOwner != nullptr && FOwner->Owner() != nullptr) {
    Viewport.SetBrushColor(FOwner->SetColor(FOwner->Owner()->Preferences().FArrangementLightHull));
    Viewport.SetBrushStyle(bsSolid);
  } else {
    Viewport.SetBrushStyle(bsClear);
  }
  TNavoIntersection& lines = HullLines();
  for (int32_t i = 0; i < lines.Count(); ++i) {
    std::vector<TPoint> points;
    // Two steps per point: the view's Project heels or trims it and shifts it to the attach point,
    // then the viewport's Project takes it to pixels.
    for (const T3DCoordinate& p : SampleHullLine(*lines.Items(i)))
      points.push_back(Viewport.Project(Project(p, rotate)));
    if (points.size() <= 1) continue;
    Viewport.DrawingCanvas().Polygon(points);
    // The filled outline is drawn first in a drawing: from it the labels learn where the
    // view's outline runs.
    if (Filled) {
      // The first point is repeated so that the closing edge counts as an obstacle too; Polygon
      // was given the points without it.
      points.push_back(points.front());
      KeepLabelsOff(points);
    }
  }
  Viewport.SetBrushStyle(bsClear);
}

// The lines are in model coordinates and run one margin beyond FMin3D and FMax3D, so
// CalculateExtents must have filled that box first. Callers project them without rotation: they
// stay upright while the hull lines heel or trim.
std::vector<TNavoReferenceLine> TNavo2DArrangementView::ReferenceLines() const {
  std::vector<TNavoReferenceLine> lines;
  if (FOwner == nullptr) return lines;
  const float m = FOwner->Margin();
  switch (FViewType) {
    case fvBodyplan:
      // The level line lies at Z = 0 and the upright one at Y = 0. The upright starts at -m
      // whatever FMin3D.Z is, as the profile's uprights do.
      lines.push_back({{0, FMax3D.Y + m, 0}, {0, FMin3D.Y - m, 0}, psSolid});
      lines.push_back({{0, 0, FMax3D.Z + m}, {0, 0, -m}, psDashDot});
      break;
    case fvProfile:
    case fvPlan: {
      // One line serves both types because Project drops a different axis: in a plan it is the
      // centre line Y = 0, in a profile the base line Z = 0.
      lines.push_back({{FMax3D.X + m, 0, 0}, {FMin3D.X - m, 0, 0}, FViewType == fvPlan ? psDashDot : psSolid});
      const TNavoModelOwner* owner = FOwner->Owner();
      if (FViewType == fvProfile && owner != nullptr) {
        // The uprights stand at X = 0 and at the project length, which only the model owner knows.
        const float length = owner->ProjectSettings().ProjectLength();
        lines.push_back({{0, 0, FMax3D.Z + m}, {0, 0, -m}, psDashDot});
        lines.push_back({{length, 0, FMax3D.Z + m}, {length, 0, -m}, psDashDot});
      }
      break;
    }
    default: break;
  }
  return lines;
}

// Without a placer the label is written at once, so it has to follow the outline or the hull's
// fill would cover it.
void TNavo2DArrangementView::Draw(TNavoViewportInterface& Viewport) {
  DrawOutline(Viewport);
  DrawLabel(Viewport);
}

void TNavo2DArrangementView::DrawOutline(TNavoViewportInterface& Viewport) {
  Viewport.SetFontName("Arial");
  DrawHullLines(Viewport, true);
  if (FOwner == nullptr) return;
  const TNavoModelOwner* owner = FOwner->Owner();
  const TColor reference = owner != nullptr ? owner->Preferences().FArrangementRefColor : clBlack;
  Viewport.SetBrushStyle(bsClear);
  for (const TNavoReferenceLine& line : ReferenceLines())
    Line(Viewport, Project(line.A, false), Project(line.B, false), reference, line.Style, 1);
}

void TNavo2DArrangementView::DrawLabel(TNavoViewportInterface& Viewport) const {
  if (FOwner == nullptr) return;
  if (TNavoTextOptimizer* labels = FOwner->Labels()) {
    AddLabel(Viewport, *labels);
    return;
  }
  std::string text;
  TPoint at;
  if (LabelPlace(Viewport, text, at)) Viewport.DrawingCanvas().TextOut(at.X, at.Y, text);
  Viewport.SetBrushStyle(bsClear);
}

// Finds the text and its screen position but writes nothing. The font must be set before the text
// is measured, and it stays set, with the solid white brush, for the caller to write with; both
// callers clear the brush afterwards.
bool TNavo2DArrangementView::LabelPlace(TNavoViewportInterface& Viewport, std::string& Text, TPoint& At) const {
  if (FOwner == nullptr || (FViewType != fvBodyplan && FViewType != fvProfile && FViewType != fvPlan)) return false;
  // On a ground of its own: the reference line it stands on (a body plan's centre line)
  // and the perpendiculars beside it break under the figure rather than run through it.
  Viewport.SetBrushColor(clWhite);
  Viewport.SetBrushStyle(bsSolid);
  Viewport.SetRealFontHeight(FOwner->Margin() * 0.75f, 3, kSmallestLabelPoints);
  Viewport.SetFontColor(FOwner->SetColor(clRed));
  TCanvas& canvas = Viewport.DrawingCanvas();
  if (canvas.Font.Size() < kSmallestLabelPoints) return false;
  Text = Decimals3(FDistance);
  if (FViewType == fvBodyplan) {
    // The view's origin projects to its attach point, where centre line and base line cross. The
    // text is centred there: with the origin at x = 300 and a text 40 wide it starts at 280.
    const TPoint origin = Viewport.Project(Project({}, false));
    At = {origin.X - canvas.TextWidth(Text) / 2, origin.Y};
  } else {
    // A space's width on from the line's end, clear of the outline that ends there.
    const TPoint end = Viewport.Project(Project({FMax3D.X, 0, 0}, false));
    At = {end.X + canvas.TextWidth(" "), end.Y - canvas.TextHeight(Text)};
  }
  return true;
}

void TNavo2DArrangementView::AddLabel(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels) const {
  std::string text;
  TPoint at;
  if (LabelPlace(Viewport, text, at)) Labels.AddText(at.X, at.Y, text);
  Viewport.SetBrushStyle(bsClear);
}

void TNavo2DArrangement::Draw(TNavoViewportInterface& Viewport) {
  if (!FInitialized) Initialize();
  DrawPlacingLabels(Viewport, [&] {
    for (const auto& view : FViews) view->Draw(Viewport);
  });
}

// The order matters: the views first hand over labels and obstacles, then Optimize places the
// labels with all obstacles known, and Draw writes them last. The placer lives in this call only,
// and FLabels merely lends it to the views.
void TNavo2DArrangement::DrawPlacingLabels(TNavoViewportInterface& Viewport, const std::function<void()>& DrawViews) {
  TCanvas& canvas = Viewport.DrawingCanvas();
  TNavoTextOptimizer labels(canvas);
  // The views hand their labels over only while they draw, also when drawing fails.
  struct TPlacing {
    TNavoTextOptimizer*& Slot;
    // Without this reset an exception from a view would leave FLabels pointing at the destroyed
    // local placer.
    ~TPlacing() { Slot = nullptr; }
  } placing{FLabels};
  FLabels = &labels;
  DrawViews();
  FLabels = nullptr;
  labels.SetOptimizeText(FOptimizeText);
  labels.Optimize(canvas.ClipRect());
  labels.Draw();
}

TNavo2DArrangement::TLegendLayout TNavo2DArrangement::LegendLayout(TNavoViewportInterface& Viewport) const {
  TLegendLayout legend;
  if (FOwner == nullptr) return legend;
  // The groups whose colours the drawing shows: those of the active tanks.
  TNavoOwnedList<TNavoWeightGroup>& groups = FOwner->WeightGroups();
  const std::vector<TNavoTank*> tanks = ActiveTanks();
  // Tanks refer to a group by its index in the owner's list. Each group is entered once, in list
  // order, however many active tanks use it.
  for (int32_t i = 0; i < groups.Count(); ++i)
    if (std::any_of(tanks.begin(), tanks.end(), [i](const TNavoTank* t) { return t->WeightGroupIndex() == i; }))
      legend.Entries.push_back(groups[i]);
  if (legend.Entries.empty()) return legend;
  // Screen y runs against the drawing's y, so the projected corners are sorted before they are
  // used as sides.
  const TPoint a = Viewport.Project(FLegendMin), b = Viewport.Project(FLegendMax);
  const int32_t left = std::min(a.X, b.X), right = std::max(a.X, b.X);
  const int32_t top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
  Viewport.SetRealFontHeight(FOwner->ProjectSettings().ProjectLength() * 0.015f, 2, 9);
  TCanvas& canvas = Viewport.DrawingCanvas();
  int32_t H = 1, W = 0;
  for (const TNavoWeightGroup* group : legend.Entries) {
    const TSize size = canvas.TextExtent(group->Description());
    H = std::max(H, size.cy);
    W = std::max(W, size.cx);
  }
  // A cell holds a gap, a colour swatch 2 * H wide, another gap and the widest text. With H = 12
  // and W = 60 that gives g = 3, cw = 90 and rh = 15. The closing gap at the right and bottom is
  // added by Box.
  const int32_t g = H / 4, cw = 2 * H + W + 2 * g, rh = H + g, n = static_cast<int32_t>(legend.Entries.size());
  // As many rows as the box's height holds, then enough columns for the rest. With rh = 15, g = 3
  // and a box 78 high there are 5 rows; 12 entries give 12 / 5 = 2 columns, raised to 3 because 2
  // * 5 < 12.
  int32_t R = std::max((bottom - top - g) / rh, 1);
  int32_t C = std::max(n / R, 1);
  if (C * R < n) ++C;
  // Too wide for the box: the columns are taken from the width and the rows follow, rounded up.
  // With cw = 90 and a width of 200 the 12 entries get 2 columns of 6 rows, so the legend may grow
  // taller than its box.
  if (right - left < C * cw) {
    C = std::max(static_cast<int32_t>(std::nearbyint(static_cast<double>(right - left) / cw)), 1);
    R = (n + C - 1) / C;
  }
  // A single column drops its spare rows, so the frame ends at the last entry: 3 entries in 5 rows
  // become 3 rows.
  if (C == 1 && n < R) R = n;
  legend.Left = left;
  legend.Top = top;
  legend.Height = H;
  legend.Gap = g;
  legend.CellWidth = cw;
  legend.RowHeight = rh;
  legend.Rows = R;
  legend.Columns = C;
  return legend;
}

TRect TNavo2DArrangement::LegendBox(TNavoViewportInterface& Viewport) const {
  const TLegendLayout legend = LegendLayout(Viewport);
  return legend.Entries.empty() ? TRect{} : legend.Box();
}

void TNavo2DArrangement::DrawLegend(TNavoViewportInterface& Viewport) {
  const TLegendLayout legend = LegendLayout(Viewport);
  if (legend.Entries.empty()) return;
  const int32_t H = legend.Height, g = legend.Gap, R = legend.Rows;
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(RGBColor(235, 235, 235));
  Viewport.SetBrushStyle(bsSolid);
  const TRect box = legend.Box();
  canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
  if (FLabels != nullptr) FLabels->AddObstacle(box);
  for (int32_t k = 0; k < static_cast<int32_t>(legend.Entries.size()); ++k) {
    // Entries run down a column before the next one starts: with 5 rows, entry 7 stands in column
    // 1, row 2, both counted from 0.
    const int32_t x = legend.Left + g + legend.CellWidth * (k / R), y = legend.Top + g + legend.RowHeight * (k % R);
    Viewport.SetBrushColor(legend.Entries[static_cast<size_t>(k)]->GetColor());
    Viewport.SetBrushStyle(bsSolid);
    canvas.Rectangle(x, y, x + 2 * H, y + H);
    // A clear brush lets the text stand on the legend's grey instead of on a patch of the swatch's
    // colour.
    Viewport.SetBrushStyle(bsClear);
    canvas.TextOut(x + 2 * H + g, y, legend.Entries[static_cast<size_t>(k)]->Description());
  }
}

// Height must not be zero. A box 100 × 20 has aspect 5, so 800 × 600 becomes 800 × 160; a box 50 ×
// 100 gives 300 × 600. A very flat or narrow box can round a side to 0, which DrawToBitmap raises
// to 1.
TSize TNavo2DArrangement::BitmapSize(int32_t Width, int32_t Height, const T3DCoordinate& Min,
                                     const T3DCoordinate& Max) {
  const double h = static_cast<double>(Max.Y) - Min.Y;
  const double aspect = h != 0.0 ? (static_cast<double>(Max.X) - Min.X) / h : 1.0;
  // Written as a negated test so that NaN is caught as well; such a box gets the full size.
  if (!(aspect > 0.0) || !std::isfinite(aspect)) return {Width, Height};
  if (static_cast<double>(Width) / Height >= aspect)
    return {static_cast<int32_t>(std::nearbyint(Height * aspect)), Height};
  return {Width, static_cast<int32_t>(std::nearbyint(Width / aspect))};
}

TBitmap TNavo2DArrangement::DrawToBitmap(int32_t Width, int32_t Height) { return DrawToBitmap(Width, Height, false); }

TBitmap TNavo2DArrangement::DrawToBitmap(int32_t Width, int32_t Height, bool KeepSize, int32_t SmallestTextHeight) {
  if (Width <= 0 || Height <= 0) return {};
  TNavoViewport viewport;
  viewport.SetSmallestTextHeight(SmallestTextHeight);
  viewport.SetViewType(fvPlan);
  viewport.SetColor(clWhite);
  viewport.OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) { Extents(Min, Max); };
  viewport.OnRedraw = [this](TNavoViewport& Sender) { RedrawViewport(Sender); };
  // The first zoom uses the bare extents: the picture's proportions come from them, before there
  // is a client size for PictureExtents to work with.
  viewport.ZoomExtents();
  const TSize size = KeepSize ? TSize{Width, Height} : BitmapSize(Width, Height, viewport.Min3D(), viewport.Max3D());
  // At the picture's size the drawing makes room for its labels, so that none is cut at
  // the picture's edge.
  viewport.SetClientSize(std::max(size.cx, 1), std::max(size.cy, 1));
  viewport.OnRequestExtents = [this](TNavoViewport& Sender, T3DCoordinate& Min, T3DCoordinate& Max) {
    PictureExtents(Sender, Min, Max);
  };
  // Zoomed again because the box now depends on the client size just set.
  viewport.ZoomExtents();
  // Rendered at exactly the size taken from the drawing's aspect.
  TBitmap bitmap = viewport.RenderToBitmap(std::max(size.cx, 1), std::max(size.cy, 1));
  viewport.OnRedraw = nullptr;
  return bitmap;
}

}  // namespace navo
