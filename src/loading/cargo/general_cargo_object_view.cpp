// A general cargo object in a 2D arrangement view: its mesh as the view's plane shows
// it, its marks and label, and the dimensions of the selected object.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/formatting.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/view_marks.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/cargo/translucent_polygon.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "tanks/sections/arrangement.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {

namespace cargo_view_detail {

// Puts back what a hook held when the drawing ends, also when it fails.
struct TKeptHook {
  TOnRequestTransformation& Event;
  TOnRequestTransformation Kept;
  // The move leaves Hook in an unspecified state, so it is emptied explicitly; from here until the
  // destructor runs nothing is bound to it.
  explicit TKeptHook(TOnRequestTransformation& Hook) : Event(Hook), Kept(std::move(Hook)) { Event = nullptr; }
  ~TKeptHook() { Event = std::move(Kept); }
  // A copy would write back to the same hook a second time, and the last one destroyed would
  // decide what it holds.
  TKeptHook(const TKeptHook&) = delete;
  TKeptHook& operator=(const TKeptHook&) = delete;
};

constexpr TColor kLabelColor = RGBColor(0, 255, 255);
constexpr uint8_t kLabelAlpha = 100;
constexpr float kHookRadius = 0.1f;
// 25 points make 24 equal steps of 7.5° over the half circle.
constexpr int32_t kHookPoints = 25;

std::string Decimals3(float Value) {
  std::string text;
  FormatValue(3, text, Value);
  return text;
}

// Text cut to Width pixels with "..." at its end, by whole characters.
std::string FitText(TCanvas& Canvas, const std::string& Text, int32_t Width) {
  if (Canvas.TextWidth(Text) <= Width) return Text;
  // No character is narrower than a pixel: more than Width of them never fit.
  size_t end = 0;
  // Takes up to Width + 1 characters; the loop below drops at least one before it measures, so no
  // more than Width are ever kept. This bounds the number of measurements for a very long
  // description.
  for (int32_t count = 0; end < Text.size() && count <= Width; ++count) {
    ++end;
    while (end < Text.size() && (static_cast<unsigned char>(Text[end]) & 0xC0) == 0x80) ++end;
  }
  std::string cut = Text.substr(0, end);
  // The dots need room too, so a character goes before each measurement. When nothing fits beside
  // them the result is "..." alone, even if that is wider than Width.
  while (!cut.empty()) {
    // The last character goes whole: its lead byte with its continuation bytes.
    size_t last = cut.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(cut[last]) & 0xC0) == 0x80) --last;
    cut.resize(last);
    if (Canvas.TextWidth(cut + "...") <= Width) break;
  }
  return cut + "...";
}

float ProjectLength(const TNavo2DArrangementView& View) {
  // A view without an arrangement or a model owner counts as a length of 1, so the font height
  // still has a value to scale from.
  const TNavoModelOwner* owner = View.Owner() != nullptr ? View.Owner()->Owner() : nullptr;
  return owner != nullptr ? owner->ProjectSettings().ProjectLength() : 1.0f;
}

}  // namespace cargo_view_detail

void TNavoGeneralCargoObject::DrawInView(const TNavo2DArrangementView& View, TNavoViewportInterface& Viewport,
                                         bool Active, float HeightHatches) {
  using namespace cargo_view_detail;
  Viewport.SetRealFontHeight(ProjectLength(View) * 0.0075f, 2, 9);
  // The view places the object itself: no floating position of a 3D drawing.
  TKeptHook floating(OnRequestTransformation);
  T3DCoordinate min, max;
  // Taken once the hook is emptied; the same min and max then decide visibility, the label's
  // place, the hoisting height and the selection box.
  Extents(min, max);
  if (!View.ItemVisible(min, max)) return;
  TCanvas& canvas = Viewport.DrawingCanvas();
  // The mesh is projected with Rotate false, as DistanceToCursor does, so that picking tests the
  // shape drawn here.
  const auto onScreen = [&](const T3DCoordinate& P, bool Rotate) { return Viewport.Project(View.Project(P, Rotate)); };

  if (FCargoModel != nullptr) {
    TNavoPolyMesh& mesh = FCargoModel->Surface();
    TKeptHook meshHook(mesh.OnRequestTransformation);
    Viewport.SetPenColor(FColor);
    Viewport.SetPenStyle(psSolid);
    Viewport.SetPenWidth(1);
    Viewport.SetBrushColor(FColor);
    Viewport.SetBrushStyle(bsSolid);
    std::vector<TPoint> face;
    // Faces are filled in list order with a pen of their own colour, so their outlines do not
    // show. The crease edges follow in a second pass, since a later face would otherwise paint
    // over them.
    for (const TNavoPolyMeshFace* f : mesh.FaceList()) {
      if (f->NumberOfpoints() < 3) continue;
      face.clear();
      for (const TNavoPolyMeshPoint* p : f->Points()) face.push_back(onScreen(TransformPoint(p->Coordinate()), false));
      canvas.Polygon(face);
    }
    Viewport.SetPenColor(clBlack);
    for (const TNavoPolyMeshEdge* edge : mesh.EdgeList()) {
      if (!edge->Crease()) continue;
      const TPoint line[] = {onScreen(TransformPoint(edge->StartPoint()->Coordinate()), false),
                             onScreen(TransformPoint(edge->EndPoint()->Coordinate()), false)};
      canvas.Polyline(line);
    }
  }

  // The placing point: a white square with a tick out of each side.
  const TPoint at = onScreen(Translation(), true);
  // Pen and brush are set afresh because the mesh block leaves its own settings, or is skipped
  // altogether without a model.
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(clWhite);
  Viewport.SetBrushStyle(bsSolid);
  canvas.Rectangle(at.X - 3, at.Y - 3, at.X + 3, at.Y + 3);
  for (const auto& [from, to] : {std::pair{TPoint{at.X, at.Y - 3}, TPoint{at.X, at.Y - 5}},
                                 std::pair{TPoint{at.X, at.Y + 3}, TPoint{at.X, at.Y + 5}},
                                 std::pair{TPoint{at.X - 3, at.Y}, TPoint{at.X - 5, at.Y}},
                                 std::pair{TPoint{at.X + 3, at.Y}, TPoint{at.X + 5, at.Y}}}) {
    const TPoint tick[] = {from, to};
    canvas.Polyline(tick);
  }
  DrawCOGMark(Viewport, View.Project(RealCenterOfGravity(), false), clBlack, 3);

  const TRect box = View.BoundingBox(min, max, Viewport);
  const std::string description = Description();
  if (!description.empty()) {
    Viewport.SetRealFontHeight(ProjectLength(View) * 0.0075f, 2, 9);
    // Set before FitText and TextExtent measure, because bold text is wider and the cut and the
    // label must match what is drawn.
    canvas.Font.Style = Active ? fsBold : 0;
    Viewport.SetFontColor(Active ? clRed : clBlack);
    const int32_t top = (box.Top + box.Bottom) / 2 + 10;
    const std::string text = FitText(canvas, description, std::max(box.Right - box.Left, 1));
    const TSize size = canvas.TextExtent(text);
    // The label reaches down to the box's bottom but is never lower than its text. A box from 100
    // to 200 gives top 160 and height 40; one from 100 to 110 gives top 115 and, for text 14 high,
    // height 14, wholly below the box.
    const int32_t middle = (box.Left + box.Right) / 2, height = std::max(box.Bottom - top, size.cy);
    const TRect label{middle - size.cx / 2 - 2, top, middle + size.cx / 2 + 2, top + height};
    Viewport.SetPenColor(clBlack);
    Viewport.SetBrushColor(kLabelColor);
    Viewport.SetBrushStyle(bsSolid);
    const TPoint corners[] = {{label.Left, label.Top}, {label.Right, label.Top}, {label.Right, label.Bottom},
                              {label.Left, label.Bottom}};
    DrawTranslucentPolygon(Viewport, corners, kLabelAlpha);
    // The text comes after the tint, with a clear brush, so that no background is painted over the
    // translucent label.
    Viewport.SetBrushStyle(bsClear);
    canvas.TextOut(middle - size.cx / 2, top + (height - size.cy) / 2, text);
    canvas.Font.Style = 0;
  }

  if (FCargoState == csHoisting) {
    const TNavoViewType type = View.ViewType();
    if (type == fvProfile || type == fvBodyplan) {
      Viewport.SetPenColor(clBlack);
      Viewport.SetPenWidth(2);
      Viewport.SetBrushStyle(bsClear);
      for (const T3DCoordinate& point : FCraneAttachPoints) {
        const T3DCoordinate c = TransformPoint(point);
        std::vector<TPoint> arc;
        for (int32_t i = 0; i < kHookPoints; ++i) {
          // Point 0 lies 0.1 to the positive side of the centre, point 12 lies 0.1 above it and
          // point 24 lies 0.1 to the negative side.
          const double angle = i * std::numbers::pi / (kHookPoints - 1);
          const auto dc = static_cast<float>(kHookRadius * std::cos(angle));
          const auto ds = static_cast<float>(kHookRadius * std::sin(angle));
          arc.push_back(onScreen(type == fvProfile ? T3DCoordinate{c.X + dc, c.Y, c.Z + ds}
                                                   : T3DCoordinate{c.X, c.Y + dc, c.Z + ds},
                                 true));
        }
        canvas.Polyline(arc);
      }
      Viewport.SetPenWidth(1);
      if (Active) {
        const T3DCoordinate cog = RealCenterOfGravity();
        // With hatches at 10, an underside at 12 is measured from 10 and gives 2; one at 8, or at
        // exactly 10, is measured from 0.
        const float base = min.Z > HeightHatches ? HeightHatches : 0.0f;
        View.DrawVerticalDimension({cog.X, cog.Y, base}, {cog.X, cog.Y, min.Z}, Viewport,
                                   Decimals3(std::fabs(min.Z - base)));
      }
    }
    // A hoisted object gets no box, sizes or handles in any view, even when Active.
    return;
  }
  if (!Active) return;
  float xDim = 0.0f, yDim = 0.0f;
  // This overload also fills xDim and yDim, the sizes written along the box.
  const TRect sized = View.BoundingBox(min, max, Viewport, xDim, yDim);
  // The translation and handle orientation are those DistanceToCursor passes to its hit test;
  // change both together, or handles are picked away from where they are drawn.
  View.DrawBoundingBox(sized, Viewport, true, Translation(), Decimals3(xDim), Decimals3(yDim),
                       RotationHandleOrientation);
}

}  // namespace navo
