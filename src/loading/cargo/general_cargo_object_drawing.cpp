// A general cargo object in a 3D viewport: the shared model's mesh placed by the object,
// its centre of gravity and the hooks at its crane attach points.
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/mesh/poly_mesh.h"
#include "geometry/view_marks.h"
#include "geometry/viewport_interface.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "platform/colors.h"

namespace navo {

namespace cargo_object_drawing_detail {

// The model's mesh is shared by every object using it: what one object binds to it for
// its drawing is taken off again, also when the drawing fails.
struct TMeshBinding {
  TNavoPolyMesh& Mesh;
  ~TMeshBinding() { Mesh.OnRequestTransformation = nullptr; }
};

struct TFloatingBinding {
  TOnRequestTransformation& Event;
  ~TFloatingBinding() { Event = nullptr; }
};

constexpr float kHookRadius = 0.1f;
constexpr int32_t kHookPoints = 25;

// Half circles of kHookRadius above Centre, in the plane of X (Across false) or of Y
// (Across true) with Z, from angle 0 to 180° in 7.5° steps.
std::vector<T3DCoordinate> HookArc(const T3DCoordinate& Centre, bool Across) {
  std::vector<T3DCoordinate> arc;
  for (int32_t i = 0; i < kHookPoints; ++i) {
    const double angle = i * std::numbers::pi / (kHookPoints - 1);
    const auto c = static_cast<float>(kHookRadius * std::cos(angle));
    const auto s = static_cast<float>(kHookRadius * std::sin(angle));
    arc.push_back(Across ? T3DCoordinate{Centre.X, Centre.Y + c, Centre.Z + s}
                         : T3DCoordinate{Centre.X + c, Centre.Y, Centre.Z + s});
  }
  return arc;
}

void DrawHookMark(TNavoViewportInterface& Viewport, const T3DCoordinate& Centre) {
  for (const bool across : {false, true}) {
    std::vector<TPoint> outline;
    for (const T3DCoordinate& p : HookArc(Centre, across)) outline.push_back(Viewport.Project(p));
    // A dark rim under a light core shows on any background.
    for (const auto& [color, width] : {std::pair{clBlack, 3}, std::pair{clWhite, 1}}) {
      Viewport.SetPenColor(color);
      Viewport.SetPenWidth(width);
      Viewport.SetPenStyle(psSolid);
      Viewport.SetBrushStyle(bsClear);
      Viewport.DrawingCanvas().Polygon(outline);
    }
  }
}

}  // namespace cargo_object_drawing_detail

void TNavoGeneralCargoObject::Draw(TNavoViewportInterface& Viewport) {
  using namespace cargo_object_drawing_detail;
  TFloatingBinding floating{OnRequestTransformation};
  if (FOwner != nullptr) {
    const TNavoGeneralCargoOwner* owner = FOwner;
    OnRequestTransformation = [owner](T3DCoordinate Point, T3DCoordinate& Result) {
      Result = owner->FloatingPoint(Point);
    };
  }
  if (FCargoModel != nullptr) {
    TNavoPolyMesh& mesh = FCargoModel->Surface();
    TMeshBinding binding{mesh};
    mesh.OnRequestTransformation = [this](T3DCoordinate Point, T3DCoordinate& Result) {
      Result = TransformPoint(Point);
    };
    mesh.SetColor(FColor);
    mesh.SetCreaseEdgeColor(FColor);
    mesh.SetAlpha(Editing ? 125 : 255);
    mesh.SetShowBoundaryOnly(true);
    mesh.Draw(Viewport);
  }
  Viewport.SetBrushStyle(bsClear);
  DrawCOGSymbol(Viewport, CenterOfGravity(), Description(), clBlack, 4);
  for (const T3DCoordinate& point : FCraneAttachPoints) DrawHookMark(Viewport, TransformPoint(point));
}

}  // namespace navo
