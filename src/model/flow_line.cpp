/*
 * Keeps a start point given in one view and the stream line traced from it over the hull. Rebuild
 * turns the point into a ray, traces it through a temporary triangle mesh and stores the points in
 * FFlowLine, with FBuild telling whether they are current. Drawing goes through FlowLine(), which
 * traces a stale line first; picking, window selection and extents take the points as they are.
 * Transfer handles loading, saving and walking over the same fields, so a loaded line can be shown
 * without tracing.
 */
#include "model/flow_line.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/view_marks.h"
#include "model/display.h"
#include "model/flow_trace.h"
#include "model/mainframe_split.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/model_viewport.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "platform/colors.h"

namespace navo {

namespace {

constexpr TColor kFlowLineColor = 0xFF0000;  // blue
// Drawing and picking both use this number, so the shape that is picked is the shape on the
// screen.
constexpr int32_t kFlowLineFragments = 600;
// Projection point, view, built and selected flags, point count.
constexpr int32_t kStoredPointSize = 12 + 1;

}  // namespace

// The spline is created before the body because Clear empties it. It exists for the whole life of
// the object, so no method tests it for null.
TNavoFlowline::TNavoFlowline(TNavoModelOwner* Owner)
    : TNavoShipBase(Owner), FFlowLine(std::make_unique<TNavoSpline>()) {
  Clear();
}

TNavoFlowline::~TNavoFlowline() = default;

// Nothing is traced here: dropping the line is enough, and a series of new starts costs one trace
// at the next use.
void TNavoFlowline::SetStart(const T2DCoordinate& Point, TNavoViewType View) {
  FProjectionPoint = Point;
  FProjectionView = View;
  SetBuild(false);
  Changed();
}

// Dropping the flag also empties the spline, so code that reads the points without tracing cannot
// meet outdated ones. Setting it to true does not trace.
void TNavoFlowline::SetBuild(bool Value) {
  FBuild = Value;
  if (!Value) FFlowLine->Clear();
}

bool TNavoFlowline::Visible() const { return Owner() == nullptr || Owner()->Display().ShowFlowlines(); }

TNavoSpline& TNavoFlowline::FlowLine() {
  // A trace that found nothing also counts as built, so a start beside the hull is not traced
  // again at every draw.
  if (!FBuild) Rebuild();
  return *FFlowLine;
}

TColor TNavoFlowline::GetColor() const {
  if (Selected() && Owner() != nullptr) return Owner()->Preferences().FSelectColor;
  return kFlowLineColor;
}

TNavoSelectionList* TNavoFlowline::GetSelectionList() const {
  return Owner() != nullptr ? &Owner()->SelectedFlowlines() : nullptr;
}

TNavoShipObjectList* TNavoFlowline::GetStoragelist() const {
  return Owner() != nullptr ? &Owner()->FlowLines() : nullptr;
}

void TNavoFlowline::Clear() {
  FProjectionPoint = {};
  FProjectionView = fvProfile;
  SetBuild(false);
}

// The owner is used unchecked, so the caller must have made sure there is one, as Rebuild does.
bool TNavoFlowline::StartRay(T3DCoordinate& From, T3DCoordinate& To) const {
  // The box starts inside out. If the surface adds nothing to it, min.X stays above max.X and
  // there is no ray.
  T3DCoordinate min = MakePoint(1e30f, 1e30f, 1e30f), max = MakePoint(-1e30f, -1e30f, -1e30f);
  Owner()->Surface().Extents(min, max);
  if (min.X > max.X) return false;
  const float u = FProjectionPoint.X, v = FProjectionPoint.Y;
  switch (FProjectionView) {
    case fvProfile:
      // Runs from outside the port side to the centre plane. For the point (30, 2) and a hull
      // reaching Y 8, it goes from (30, 18, 2) to (30, 0, 2), so the starboard half is not
      // reached.
      From = MakePoint(u, max.Y + 10.0f, v);
      To = MakePoint(u, 0.0f, v);
      return true;
    case fvPlan:
      // Runs upwards from below the hull, so the bottom is met first.
      From = MakePoint(u, v, min.Z - 10.0f);
      To = MakePoint(u, v, max.Z + 100.0f);
      return true;
    case fvBodyplan:
      // A click left of the centre line shows the aft half: the ray runs forward.
      if (u >= 0) {
        // The fore half is met from ahead, with the ray running aft.
        From = MakePoint(max.X + 10.0f, u, v);
        To = MakePoint(min.X - 10.0f, u, v);
      } else {
        // The sign of u just chooses the half: a click at -3 is looked up at Y 3, on the modelled
        // side.
        From = MakePoint(min.X - 10.0f, -u, v);
        To = MakePoint(max.X + 10.0f, -u, v);
      }
      return true;
    case fvPerspective:
      break;
  }
  return false;
}

void TNavoFlowline::Rebuild() {
  // Empties the old line first, as the new points are appended.
  SetBuild(false);
  if (Owner() != nullptr) {
    const float draft = Owner()->ProjectSettings().ProjectDraft();
    // The mesh comes before the ray for a reason: making it rebuilds a stale surface, and StartRay
    // then reads the extents of that surface.
    TNavoFlowMesh mesh = FlowMeshOfHull(Owner()->Surface(), draft);
    T3DCoordinate from, to;
    if (StartRay(from, to)) {
      std::vector<T3DCoordinate> points = mesh.Trace(from, to);
      // The mesh keeps whole faces that reach over the draft, so the trace can run above it and
      // has to be trimmed.
      CutAtDraft(points, draft);
      for (const T3DCoordinate& p : points) FFlowLine->Add(p);
    }
  }
  // Set in every case, even without an owner or a hit; the line is then current and empty.
  FBuild = true;
}

float TNavoFlowline::MainframeLocation() const {
  return Owner() != nullptr ? Owner()->ProjectSettings().ProjectMainframeLocation() : 0.0f;
}

bool TNavoFlowline::BothSides() const { return Owner() != nullptr && Owner()->Display().ModelView() == mvBoth; }

bool TNavoFlowline::SplitView(TNavoViewportInterface& Viewport) const {
  return Viewport.ViewType() == fvBodyplan && !BothSides();
}

void TNavoFlowline::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

void TNavoFlowline::Draw(TNavoViewportInterface& Viewport) {
  TNavoSpline& line = FlowLine();
  line.SetColor(GetColor());
  line.SetFragments(kFlowLineFragments);
  // Comes before the test for two points, so a line with a single point still shows where it
  // starts.
  if (Viewport.ViewportMode() == vmWireFrame && line.NumberOfPoints() > 0) DrawStartMarker(Viewport);
  if (line.NumberOfPoints() < 2) return;
  if (SplitView(Viewport)) {
    // No mirrored copy is needed here, because a split view implies that one side is shown.
    DrawSplitAtMainframe(line, Viewport, MainframeLocation(), GetColor(), 1.0f);
    return;
  }
  line.Draw(Viewport);
  if (BothSides()) WithMirroredCurve(line, [&] { line.Draw(Viewport); });
}

void TNavoFlowline::DrawStartMarker(TNavoViewportInterface& Viewport) {
  T3DCoordinate start = FFlowLine->Points(0);
  // In the split body plan the part aft of the main frame is shown on the other side. With the
  // main frame at 25, a start at X 10 and Y 3 is marked at Y -3.
  if (SplitView(Viewport) && MainframeLocation() > start.X) start.Y = -start.Y;
  const int32_t r = SymbolRadius(Viewport, Owner() != nullptr ? Owner()->Preferences().FPointSize : 2);
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(clGray);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(Selected() ? GetColor() : clWhite);
  Viewport.SetBrushStyle(bsSolid);
  const auto circle = [&](const T3DCoordinate& P) {
    const TPoint at = Viewport.Project(P);
    canvas.Ellipse(at.X - r, at.Y - r, at.X + r, at.Y + r);
  };
  circle(start);
  if (BothSides()) circle(Mirrored(start));
  // Leaves a clear brush, so that later shapes are not filled by accident.
  Viewport.SetBrushStyle(bsClear);
}

int32_t TNavoFlowline::DistanceToCursor(int32_t X, int32_t Y, TNavoModelViewport& Viewport) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr ? DistanceToCursor(X, Y, *drawing) : TNavoShipBase::DistanceToCursor(X, Y, Viewport);
}

int32_t TNavoFlowline::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) const {
  TNavoSpline& line = *FFlowLine;
  // Without two points there is no curve to hit, and the large number keeps the line from being
  // the nearest. No trace is made, so a stale line cannot be picked until it has been drawn.
  if (line.NumberOfPoints() < 2) return 1000000;
  line.SetFragments(kFlowLineFragments);
  int32_t result = SplitView(Viewport) ? SplitDistanceToCursor(line, X, Y, Viewport, MainframeLocation())
                                       : line.DistanceToCursor(X, Y, Viewport);
  // The nearer of the two shown sides decides.
  if (BothSides())
    result = std::min(result, WithMirroredCurve(line, [&] { return line.DistanceToCursor(X, Y, Viewport); }));
  return result;
}

void TNavoFlowline::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  // An empty line leaves the caller's box untouched instead of stretching it to some default
  // point.
  if (FFlowLine->NumberOfPoints() > 0) FFlowLine->Extents(Min, Max);
}

bool TNavoFlowline::InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr && FFlowLine->NumberOfPoints() > 1 &&
         FFlowLine->InsideSelectionWindow(*drawing, Rect, AllowPartial);
}

bool TNavoFlowline::InsideSelectionWindow(TNavoModelViewport& Viewport, const TRect& Rect, bool AllowPartial,
                                          const T3DPlane& Plane) const {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  return drawing != nullptr && FFlowLine->NumberOfPoints() > 1 &&
         FFlowLine->InsideSelectionWindow(*drawing, Rect, AllowPartial, Plane);
}

void TNavoFlowline::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // Saving only reads the fields.
  const_cast<TNavoFlowline*>(this)->Transfer(t);
}

void TNavoFlowline::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoFlowline::Transfer(TNavoFieldTransfer& t) {
  // Everything is read before the line changes, so a refused record leaves it as it was.
  T2DCoordinate point = FProjectionPoint;
  TNavoViewType view = FProjectionView;
  bool build = FBuild, selected = Selected();
  std::vector<std::pair<T3DCoordinate, bool>> points;
  // Saving and walking start from the points of the spline, while loading starts with an empty
  // list that grows point by point.
  if (!t.Loading())
    for (int32_t i = 0; i < FFlowLine->NumberOfPoints(); ++i) points.emplace_back(FFlowLine->Points(i), FFlowLine->Knuckle(i));
  // The start lies in the plane of its view.
  switch (view) {
    case fvProfile:
      t.Point(point, fkPlaceX, fkPlaceZ);
      break;
    case fvPlan:
      t.Point(point, fkPlaceX, fkPlaceY);
      break;
    case fvBodyplan:
      t.Point(point, fkPlaceY, fkPlaceZ);
      break;
    default:
      t.Point(point, fkFixed, fkFixed);
  }
  // After a read error the point means nothing, so it is not judged.
  if (t.Loading() && !t.Buffer().Error()) RefuseUnplacedPoint<TNavoModelReadError>(point, GetUserString(5524));
  t.As<int32_t>(view, OrdinalUpTo<TNavoViewType>(fvPerspective));
  t.Field(build);
  t.Field(selected);
  int32_t n = static_cast<int32_t>(points.size());
  if (t.Loading()) {
    // A stored point takes 13 bytes, twelve for its coordinates and one for the knuckle flag. The
    // count is read with that size at hand, before memory is reserved for it.
    n = LoadCount(t.Buffer(), kStoredPointSize);
    points.reserve(static_cast<size_t>(n));
  } else {
    t.Field(n);
  }
  // The traced points, places on the hull.
  for (int32_t i = 0; i < n && !t.Buffer().Error(); ++i) {
    if (t.Loading()) points.emplace_back();
    auto& [p, knuckle] = points[static_cast<size_t>(i)];
    t.Point(p, pkPlace);
    t.Field(knuckle);
    if (t.Loading() && !t.Buffer().Error() && !InModelSpace(p))
      RefuseUnplacedPoint<TNavoModelReadError>(p, FormatUserString(5525, {std::to_string(i)}));
  }
  // Saving has nothing to put back, and after a read error the line must stay as it was.
  if (t.Saving() || t.Buffer().Error()) return;
  FProjectionPoint = point;
  if (t.Walking()) {
    // A walk may have altered the coordinates, so they go back in place. The number of points, the
    // knuckles, the view and the build flag stay as they are.
    for (int32_t i = 0; i < n; ++i) FFlowLine->SetPoints(i, points[static_cast<size_t>(i)].first);
    return;
  }
  FProjectionView = view;
  FFlowLine->Clear();
  for (const auto& [p, knuckle] : points) {
    FFlowLine->Add(p);
    FFlowLine->SetKnuckle(FFlowLine->NumberOfPoints() - 1, knuckle);
  }
  // Assigned directly, since SetBuild(false) would empty the line that was just read.
  FBuild = build;
  if (selected && GetSelectionList() != nullptr) GetSelectionList()->Add(this);
}

}  // namespace navo
