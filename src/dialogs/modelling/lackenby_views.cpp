// The transformation dialog's two views: the body plan with the sections as they were
// (black) and after the last run (red, dotted), and the plan view with the sectional-area
// curve and the design waterline, likewise.
#include <algorithm>
#include <cmath>

#include "dialogs/modelling/lackenby_dialog.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"
#include "model/project_settings.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr TColor kGrey = 0x808080;

// Changes the curve's own colour and pen style before drawing, so the curve can't be const. A
// Fragments of 0 leaves the curve with the fragment count it already has, which the waterlines
// rely on.
void DrawCurve(TNavoViewport& View, TNavoSpline& Curve, TColor Color, TPenStyle Style, int32_t Fragments) {
  Curve.SetColor(Color);
  Curve.SetPenStyle(Style);
  if (Fragments > 0) Curve.SetFragments(Fragments);
  Curve.Draw(View);
}

void DrawCurves(TNavoViewport& View, const std::vector<std::unique_ptr<TNavoSpline>>& Curves, TColor Color,
                TPenStyle Style, int32_t Fragments) {
  for (const auto& curve : Curves) DrawCurve(View, *curve, Color, Style, Fragments);
}

// Leaves the canvas pen solid again, so a dotted segment doesn't make later lines dotted. The
// colour and the width of 1 stay as set here.
void DrawSegment(TNavoViewport& View, const T3DCoordinate& A, const T3DCoordinate& B, TColor Color, TPenStyle Style) {
  TCanvas& canvas = View.DrawingCanvas();
  canvas.Pen.Color = Color;
  canvas.Pen.Style = Style;
  canvas.Pen.Width = 1;
  const TPoint a = View.Project(A), b = View.Project(B);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
  canvas.Pen.Style = psSolid;
}

// Writes the text at the projected point halfway along the curve's parameter. It uses whatever
// font and brush the canvas has, so the caller sets them first.
void MarkCurve(TNavoViewport& View, TNavoSpline& Curve, const std::string& Text) {
  const TPoint at = View.Project(Curve.Value(0.5L));
  View.DrawingCanvas().TextOut(at.X, at.Y, Text);
}

// Widens the box to take in the curves. While Found is false, Min and Max may hold anything: the
// first curve with points replaces them. Curves without points are skipped, so a list of such
// curves leaves Found as it was and the caller can still fall back.
void GrowByCurves(const std::vector<std::unique_ptr<TNavoSpline>>& Curves, T3DCoordinate& Min, T3DCoordinate& Max,
                  bool& Found) {
  for (const auto& curve : Curves) {
    if (curve->NumberOfPoints() == 0) continue;
    T3DCoordinate min, max;
    curve->Extents(min, max);
    if (!Found) {
      Min = min;
      Max = max;
      Found = true;
    }
    GrowExtents(min, Min, Max);
    GrowExtents(max, Min, Max);
  }
}

// The crease edges the lines plan shows: of faces of layers shown there.
template <class Fn>
void ForEachShownCrease(TNavoSubdivisionSurface& Surface, Fn&& Visit) {
  // One face on a layer shown in the lines plan is enough to show the edge, so the inner loop
  // stops at the first. A crease between a shown and a hidden layer is therefore visited, and
  // visited once.
  for (int32_t i = 0; i < Surface.NumberOfControlEdges(); ++i) {
    TNavoSubdivisionControlEdge* edge = Surface.GetControlEdge(i);
    if (!edge->Crease()) continue;
    bool shown = false;
    for (int32_t f = 0; f < edge->NumberOfFaces() && !shown; ++f) {
      const auto* face = dynamic_cast<const TNavoSubdivisionControlFace*>(edge->GetFace(f));
      shown = face != nullptr && face->Layer() != nullptr && face->Layer()->ShowInLinesplan();
    }
    if (shown) Visit(edge->StartPoint()->Coordinate(), edge->EndPoint()->Coordinate());
  }
}

}  // namespace

void TNavoLackenbyDialog::BindViews() {
  FViewport->SetViewType(fvBodyplan);
  FViewport->SetViewportMode(vmWireFrame);
  FTopView->SetViewType(fvPlan);
  FTopView->SetViewportMode(vmWireFrame);
  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ViewportRequestExtents(Min, Max);
  };
  FTopView->OnRedraw = [this](TNavoViewport&) { TopViewRedraw(); };
  FTopView->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    TopViewRequestExtents(Min, Max);
  };
}

// Takes deep copies of the ship's sections, so the list keeps their present shape when the hull is
// transformed later and the stations are rebuilt.
void TNavoLackenbyDialog::CollectStations(TSplines& Stations) {
  Stations.clear();
  const float mainframe = FNavoship->ProjectSettings().ProjectMainframeLocation();
  for (int32_t i = 0; i < FNavoship->Stations().Count(); ++i) {
    TNavoIntersection* station = FNavoship->Stations()[i];
    // A station that is not built is rebuilt first, as its curves are about to be read.
    if (!station->Build()) station->Rebuild();
    for (int32_t c = 0; c < station->Count(); ++c) {
      auto copy = std::make_unique<TNavoSpline>();
      copy->Assign(*station->Items(c));
      T3DCoordinate min, max;
      // Only X is used, to place the section against the mainframe. With the mainframe at 50,
      // sections at 48 and at 50 get their Y negated, while one at 52 keeps its side.
      copy->Extents(min, max);
      // Aft sections on the left of the body plan.
      if (max.X <= mainframe)
        for (int32_t k = 0; k < copy->NumberOfPoints(); ++k) {
          T3DCoordinate p = copy->Points(k);
          p.Y = -p.Y;
          copy->SetPoints(k, p);
        }
      Stations.push_back(std::move(copy));
    }
  }
}

// Cuts the ship with a temporary horizontal plane. The curves are copied because the cut ends with
// this method.
void TNavoLackenbyDialog::CollectWaterline(TSplines& Waterline, float Height) {
  Waterline.clear();
  TNavoIntersection cut(FNavoship);
  cut.FIntersectionType = fiWaterline;
  // The plane's coefficients mean 1·z − Height = 0: a Height of 4.5 cuts at z = 4.5.
  cut.FPlane = T3DPlane{0, 0, 1, -Height};
  cut.Rebuild();
  for (int32_t c = 0; c < cut.Count(); ++c) {
    auto copy = std::make_unique<TNavoSpline>();
    copy->Assign(*cut.Items(c));
    Waterline.push_back(std::move(copy));
  }
}

void TNavoLackenbyDialog::DrawCreases(TNavoViewport& View) {
  ForEachShownCrease(FNavoship->Surface(), [&](const T3DCoordinate& A, const T3DCoordinate& B) {
    DrawSegment(View, A, B, kGrey, psSolid);
  });
}

// Widens the box by the shown creases, the first one replacing Min and Max if nothing was found
// before. Without any shown crease, all three arguments stay unchanged.
void TNavoLackenbyDialog::CreaseExtents(T3DCoordinate& Min, T3DCoordinate& Max, bool& Found, bool Symmetric) {
  ForEachShownCrease(FNavoship->Surface(), [&](const T3DCoordinate& A, const T3DCoordinate& B) {
    if (!Found) Min = Max = A;
    Found = true;
    GrowExtents(A, Min, Max);
    GrowExtents(B, Min, Max);
  });
  if (Found && Symmetric) {
    // Takes the larger reach to either side, so the body plan has room for both its halves: Y from
    // 0 to 8 becomes −8 to 8.
    const float y = std::max(std::fabs(Min.Y), Max.Y);
    Min.Y = -y;
    Max.Y = y;
  }
}

std::unique_ptr<TNavoSpline> TNavoLackenbyDialog::ScaledAreaCurve(const TNavoSpline& Fractions) const {
  // Areas as fractions of the mainframe's, made as high as the plan view is over the
  // submerged length.
  auto curve = std::make_unique<TNavoSpline>();
  // At least 1, so that a view without any width yet doesn't cause a division by zero.
  const float width = static_cast<float>(std::max(FTopView->Width(), 1));
  // For a view 800 wide and 200 high and a submerged length of 100, the scale is 200 · 0.95 · 100
  // / 800 = 23.75, the Y at which a fraction of 1 is drawn. Without a transformation the fractions
  // are kept unscaled.
  const float scale = FTransformation ? FTopView->Height() * 0.95f *
                                            (FTransformation->Max().X - FTransformation->Min().X) / width
                                      : 1.0f;
  for (int32_t k = 0; k < Fractions.NumberOfPoints(); ++k) {
    const T3DCoordinate p = Fractions.Points(k);
    curve->Add(T3DCoordinate{p.X, p.Y * scale, 0.0f});
  }
  return curve;
}

void TNavoLackenbyDialog::ViewportRedraw() {
  if (FNavoship == nullptr) return;
  TNavoViewport& view = *FViewport;
  DrawCreases(view);
  // The new sections go first, so that the original ones are drawn over them where both coincide.
  DrawCurves(view, FNewStations, clRed, psDot, 400);
  DrawCurves(view, FOriginalStations, clBlack, psSolid, 400);
  // The centreline, over the full height the view covers.
  DrawSegment(view, T3DCoordinate{0, 0, view.Min3D().Z}, T3DCoordinate{0, 0, view.Max3D().Z}, clBlack, psSolid);
}

// The creases alone set the extents if there are any; the original sections are measured only when
// no crease is shown.
void TNavoLackenbyDialog::ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  bool found = false;
  if (FNavoship != nullptr) {
    CreaseExtents(Min, Max, found, true);
    if (!found) GrowByCurves(FOriginalStations, Min, Max, found);
  }
  // With nothing to measure, a cube of side 2 about the origin still gives the view a valid range.
  if (!found) {
    Min = T3DCoordinate{-1, -1, -1};
    Max = T3DCoordinate{1, 1, 1};
  }
}

// Draws nothing until there is an original sectional-area curve with points.
void TNavoLackenbyDialog::TopViewRedraw() {
  if (FNavoship == nullptr || !FOriginalSectionalAreaCurve || FOriginalSectionalAreaCurve->NumberOfPoints() == 0)
    return;
  TNavoViewport& view = *FTopView;
  TCanvas& canvas = view.DrawingCanvas();
  canvas.Font.Name = "Arial";
  canvas.Font.SetSize(7);
  canvas.Font.Color = clBlack;
  // A clear brush keeps the curve labels from blanking out the lines behind them.
  canvas.Brush.SetStyle(bsClear);
  DrawCreases(view);
  const float mainframe = FNavoship->ProjectSettings().ProjectMainframeLocation();
  DrawSegment(view, T3DCoordinate{mainframe, view.Min3D().Y, 0}, T3DCoordinate{mainframe, view.Max3D().Y, 0}, clBlack,
              psDot);
  // The curve is scaled into a temporary copy at each redraw, because the scale follows the view's
  // present size; the stored fractions stay as they are.
  if (FNewSectionalAreaCurve && FNewSectionalAreaCurve->NumberOfPoints() > 0)
    DrawCurve(view, *ScaledAreaCurve(*FNewSectionalAreaCurve), clRed, psDot, 400);
  DrawCurves(view, FNewWaterline, clRed, psDot, 0);
  const auto original = ScaledAreaCurve(*FOriginalSectionalAreaCurve);
  DrawCurve(view, *original, clBlack, psSolid, 400);
  MarkCurve(view, *original, GetUserString(6806));
  for (const auto& curve : FOriginalWaterline) {
    DrawCurve(view, *curve, clBlack, psSolid, 0);
    MarkCurve(view, *curve, GetUserString(185));
  }
  DrawSegment(view, T3DCoordinate{view.Min3D().X, 0, 0}, T3DCoordinate{view.Max3D().X, 0, 0}, clBlack, psSolid);
}

// Takes in both the original and the new curves, so the view has room for either state. The area
// curves are scaled just as for drawing, since their raw fractions would give a far different
// height. The creases are not mirrored here.
void TNavoLackenbyDialog::TopViewRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  bool found = false;
  if (FNavoship != nullptr && FOriginalSectionalAreaCurve && FOriginalSectionalAreaCurve->NumberOfPoints() > 0) {
    CreaseExtents(Min, Max, found, false);
    TSplines areas;
    areas.push_back(ScaledAreaCurve(*FOriginalSectionalAreaCurve));
    if (FNewSectionalAreaCurve && FNewSectionalAreaCurve->NumberOfPoints() > 0)
      areas.push_back(ScaledAreaCurve(*FNewSectionalAreaCurve));
    GrowByCurves(areas, Min, Max, found);
    GrowByCurves(FOriginalWaterline, Min, Max, found);
    GrowByCurves(FNewWaterline, Min, Max, found);
  }
  if (!found) {
    Min = T3DCoordinate{-1, -1, -1};
    Max = T3DCoordinate{1, 1, 1};
  }
}

}  // namespace navo
