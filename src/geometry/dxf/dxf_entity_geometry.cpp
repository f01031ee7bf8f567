// Extents, splines and drawing of the DXF entities, all in world coordinates: each
// point goes through the entity's transformation, its object coordinate system and the
// insertions it is placed by.
#include <cmath>
#include <span>

#include "geometry/curves/spline.h"
#include "geometry/dxf/dxf_entities.h"
#include "geometry/viewport_interface.h"

namespace navo {

namespace {

// Draws the points as one polyline on the viewport's canvas. An empty list returns first, so
// front() below has an element to read. With Close the first pixel is added again at the end,
// which draws the edge from the last point back to the first.
void DrawThrough(TNavoViewportInterface& Viewport, const std::vector<T3DCoordinate>& Points, bool Close) {
  if (Points.empty()) return;
  std::vector<TPoint> pixels;
  // One place more than the points, for the repeated first pixel of a closed outline.
  pixels.reserve(Points.size() + 1);
  for (const T3DCoordinate& p : Points) pixels.push_back(Viewport.Project(p));
  if (Close) pixels.push_back(pixels.front());
  Viewport.DrawingCanvas().Polyline(pixels);
}

// Makes a spline through the points in their given order and hands its ownership to the caller.
// Knuckles can be set only once the points are in, as the second loop runs over the points the
// spline already holds. Polylines ask for them, lines and circles do not.
std::unique_ptr<TNavoSpline> SplineThrough(const std::vector<T3DCoordinate>& Points, bool Knuckles) {
  auto spline = std::make_unique<TNavoSpline>();
  spline->SetCapacity(static_cast<int32_t>(Points.size()));
  for (const T3DCoordinate& p : Points) spline->Add(p);
  if (Knuckles)
    for (int32_t i = 0; i < spline->NumberOfPoints(); ++i) spline->SetKnuckle(i, true);
  return spline;
}

// a1 ≤ a2 (a1 lowered by 360 when above a2), split in about Step degrees, at least 2.
std::vector<double> ArcAngles(double A1, double A2, double Step) {
  // An arc from 350 to 10 becomes −10 to 10, a span of 20 that runs through 0. The lowering
  // happens once, so the two angles are expected within one turn of each other.
  if (A1 > A2) A1 -= 360.0;
  const double span = A2 - A1;
  // The finite test comes before lrint, whose result is unspecified for NaN or infinity, and the
  // cap of 3600 keeps the value well inside a long. A span of 20 with Step 5 gives n = 4 and the
  // five angles −10, −5, 0, 5, 10.
  long n = std::isfinite(span) ? std::lrint(std::min(span / Step, 3600.0)) : 2;
  if (n < 2) n = 2;
  std::vector<double> angles;
  // Both ends are included, so n parts give n + 1 angles. Each is computed from A1 instead of by
  // adding a step, which keeps rounding errors from building up.
  for (long i = 0; i <= n; ++i) angles.push_back(A1 + double(i) * span / double(n));
  return angles;
}

}  // namespace

// The visit has no use here, since a point holds no other entities; only blocks and insertions
// need it.
void TNavoDXFPoint::ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
                            TNavoDXFVisit&) const {
  GrowExtents(World(Outer).Apply(Coordinate()), Min, Max);
}

void TNavoDXFPoint::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit&) const {
  SetPenColor(Viewport);
  const TPoint p = Viewport.Project(World(Outer).Apply(Coordinate()));
  // The box reaches one pixel to each side of the projected point, so the mark keeps its size at
  // any zoom.
  Viewport.DrawingCanvas().Ellipse(p.X - 1, p.Y - 1, p.X + 1, p.Y + 1);
}

// The pen belongs to the viewport and keeps its colour between entities, so the colour has to be
// set before an entity's lines are drawn.
void TNavoDXFEntity::SetPenColor(TNavoViewportInterface& Viewport) const { Viewport.SetPenColor(Color()); }

void TNavoDXFLine::ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
                           TNavoDXFVisit&) const {
  const TNavoDXFPlacement world = World(Outer);
  GrowExtents(world.Apply(StartPoint()), Min, Max);
  GrowExtents(world.Apply(EndPoint()), Min, Max);
}

// The empty placement stands for no outer insertion: the spline gets the line's own placement
// only.
void TNavoDXFLine::ConvertToSpline(TNavoDXFSplines& Destination) const {
  const TNavoDXFPlacement world = World({});
  Destination.push_back(SplineThrough({world.Apply(StartPoint()), world.Apply(EndPoint())}, false));
}

void TNavoDXFLine::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit&) const {
  SetPenColor(Viewport);
  const TNavoDXFPlacement world = World(Outer);
  DrawThrough(Viewport, {world.Apply(StartPoint()), world.Apply(EndPoint())}, false);
}

// ---- Circles and arcs ----

std::vector<T3DCoordinate> TNavoDXFCircle::Samples(const std::vector<double>& Angles) const {
  // Sampled on the circle as stored, then transformed: a scaled circle stays the
  // transformed image of its points.
  std::vector<T3DCoordinate> points;
  points.reserve(Angles.size());
  for (const double a : Angles) {
    // The angles are in degrees, while cos and sin take radians. The sum is worked out in double
    // and narrowed to float only when stored.
    const double r = a * kRadiansPerDegree;
    points.push_back(Transformed({static_cast<float>(FCentre.X + FRadius * std::cos(r)),
                                  static_cast<float>(FCentre.Y + FRadius * std::sin(r)), FCentre.Z}));
  }
  return points;
}

// Twenty angles from 0 to 342. The full turn is left out because DrawPlaced closes the outline
// itself. Steps of 18 degrees also hit 90, 180 and 270, so the extents of an unrotated circle
// reach its outermost points.
std::vector<double> TNavoDXFCircle::OutlineAngles() const {
  std::vector<double> angles;
  for (int32_t i = 0; i < 20; ++i) angles.push_back(18.0 * i);
  return angles;
}

// Runs from 0 up to and including 360, 37 angles in all: the spline is not closed by a flag, so
// its last point has to come back to the first.
std::vector<double> TNavoDXFCircle::SplineAngles() const {
  std::vector<double> angles;
  for (int32_t i = 0; i <= 36; ++i) angles.push_back(10.0 * i);
  return angles;
}

// Both ends of the arc are among the angles, and a step of about 5 degrees is used for drawing
// against 10 for the spline.
std::vector<double> TNavoDXFArc::OutlineAngles() const { return ArcAngles(FAngle1, FAngle2, 5.0); }

std::vector<double> TNavoDXFArc::SplineAngles() const { return ArcAngles(FAngle1, FAngle2, 10.0); }

void TNavoDXFCircle::ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
                             TNavoDXFVisit&) const {
  const TNavoDXFPlacement world = World(Outer);
  // The box grows by sampled points only, not by an exact curve. Samples() has already applied the
  // entity's transformation, so only the placement in the world is left to apply.
  for (const T3DCoordinate& p : Samples(OutlineAngles())) GrowExtents(world.Apply(p), Min, Max);
}

void TNavoDXFCircle::ConvertToSpline(TNavoDXFSplines& Destination) const {
  const TNavoDXFPlacement world = World({});
  std::vector<T3DCoordinate> points = Samples(SplineAngles());
  for (T3DCoordinate& p : points) p = world.Apply(p);
  Destination.push_back(SplineThrough(points, false));
}

void TNavoDXFCircle::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit&) const {
  SetPenColor(Viewport);
  const TNavoDXFPlacement world = World(Outer);
  std::vector<T3DCoordinate> points = Samples(OutlineAngles());
  for (T3DCoordinate& p : points) p = world.Apply(p);
  DrawThrough(Viewport, points, true);
}

// Differs from the circle only in leaving the outline open; closing it would draw the chord
// between the ends of the arc.
void TNavoDXFArc::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit&) const {
  SetPenColor(Viewport);
  const TNavoDXFPlacement world = World(Outer);
  std::vector<T3DCoordinate> points = Samples(OutlineAngles());
  for (T3DCoordinate& p : points) p = world.Apply(p);
  DrawThrough(Viewport, points, false);
}

// ---- Polylines and their kinds ----

std::vector<T3DCoordinate> TNavoDXFPolyline::WorldPoints(const TNavoDXFPlacement& Outer) const {
  const TNavoDXFPlacement world = World(Outer);
  std::vector<T3DCoordinate> points;
  points.reserve(FPoints.size());
  for (const T3DCoordinate& p : FPoints) points.push_back(world.Apply(Transformed(p)));
  return points;
}

void TNavoDXFPolyline::ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
                               TNavoDXFVisit&) const {
  for (const T3DCoordinate& p : WorldPoints(Outer)) GrowExtents(p, Min, Max);
}

void TNavoDXFPolyline::ConvertToSpline(TNavoDXFSplines& Destination) const {
  // Without points there would be no first point to repeat below, and no spline is added to the
  // destination.
  if (FPoints.empty()) return;
  std::vector<T3DCoordinate> points = WorldPoints({});
  // A closed polyline becomes a spline that ends on its first point: corners A, B, C give A, B, C,
  // A.
  if (FClosed) points.push_back(points.front());
  Destination.push_back(SplineThrough(points, true));
}

void TNavoDXFPolyline::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit&) const {
  SetPenColor(Viewport);
  DrawThrough(Viewport, WorldPoints(Outer), false);
}

void TNavoDXFPolygonMesh::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer,
                               TNavoDXFVisit& Visit) const {
  TNavoDXFPolyline::DrawPlaced(Viewport, Outer, Visit);
  const std::vector<T3DCoordinate> points = WorldPoints(Outer);
  if (FNumberN <= 0) return;
  for (int32_t j = 0; j < FNumberN; ++j) {
    std::vector<T3DCoordinate> column;
    // The points lie row after row with FNumberN in each, so stepping by that number stays in one
    // column. With 6 points and FNumberN = 3, column 1 takes points 1 and 4.
    for (size_t k = static_cast<size_t>(j); k < points.size(); k += static_cast<size_t>(FNumberN))
      column.push_back(points[k]);
    DrawThrough(Viewport, column, FCloseM);
  }
}

void TNavoDXFPolyFaceMesh::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer,
                                TNavoDXFVisit&) const {
  const std::vector<T3DCoordinate> points = WorldPoints(Outer);
  for (const TPolyFace& face : FFaceList) {
    std::vector<TPoint> pixels;
    for (const int32_t index : face.nf) {
      // Face indices count from 0, and the first one outside the point list ends the face. Indices
      // 0, 1, 2, −1 therefore draw a triangle.
      if (index < 0 || static_cast<size_t>(index) >= points.size()) break;
      pixels.push_back(Viewport.Project(points[static_cast<size_t>(index)]));
    }
    if (!pixels.empty()) Viewport.DrawingCanvas().Polygon(pixels);
  }
}

// Splits the polyline by the sign of a·x + b·y + c·z + d: the negative side goes to Back, the
// positive side to Front. Both results are cleared first, so they are null whenever the method
// returns false, which happens when no vertex lies on one of the sides.
bool TNavoDXFPolyline::ClipPlane(const T3DPlane& Plane, std::unique_ptr<TNavoDXFPolyline>& Back,
                                 std::unique_ptr<TNavoDXFPolyline>& Front) const {
  Back.reset();
  Front.reset();
  constexpr double kEps = 1e-5;
  std::vector<T3DCoordinate> back, front;
  bool below = false, above = false;
  double previous = 0.0;
  T3DCoordinate p1{};
  for (int32_t i = 0; i < NumberOfVertices(); ++i) {
    const T3DCoordinate p2 = GetPoint(i);
    // This is a true distance only if the plane's normal has length 1; otherwise the margin kEps
    // scales with that length.
    const double d2 = double(Plane.a) * p2.X + double(Plane.b) * p2.Y + double(Plane.c) * p2.Z + Plane.d;
    // A new point is needed only when both ends lie clearly on opposite sides. An end within the
    // margin goes into both lists itself, and a crossing beside it would double it. The first
    // vertex has no edge before it.
    if (i > 0 && ((previous < -kEps && d2 > kEps) || (previous > kEps && d2 < -kEps))) {
      // The factor is negative, which the minus signs below turn round. With previous = −1 and d2
      // = 3, f is −0.25 and the crossing lies a quarter of the way from p1 to p2.
      const double f = previous / (d2 - previous);
      const T3DCoordinate cross{static_cast<float>(p1.X - (double(p2.X) - p1.X) * f),
                                static_cast<float>(p1.Y - (double(p2.Y) - p1.Y) * f),
                                static_cast<float>(p1.Z - (double(p2.Z) - p1.Z) * f)};
      back.push_back(cross);
      front.push_back(cross);
    }
    // The two tests overlap within the margin, so a vertex on the plane becomes part of both
    // lists. The crossing was added before it, which keeps the points in the order of the outline.
    if (d2 <= kEps) back.push_back(p2);
    if (d2 >= -kEps) front.push_back(p2);
    below = below || d2 < -kEps;
    above = above || d2 > kEps;
    // A point within the margin counts on both sides, as it lies on the plane.
    if (d2 >= -kEps && d2 <= kEps) below = above = true;
    previous = d2;
    p1 = p2;
  }
  if (!below || !above) return false;
  // A 3D face is split into 3D faces, anything else into plain polylines. Both parts take the
  // colour index of the source.
  const auto make = [&](const std::vector<T3DCoordinate>& Points) -> std::unique_ptr<TNavoDXFPolyline> {
    std::unique_ptr<TNavoDXFPolyline> part;
    if (dynamic_cast<const TNavoDXF3DFace*>(this) != nullptr)
      part = std::make_unique<TNavoDXF3DFace>(Points, FColorIndex, FClosed);
    else
      part = std::make_unique<TNavoDXFPolyline>(Points, FColorIndex, FClosed);
    // The constructor closes a part whose ends meet; the part keeps the source's flag.
    part->FPoints = Points;
    part->FClosed = FClosed;
    return part;
  };
  Back = make(back);
  Front = make(front);
  return true;
}

// ---- Texts ----

void TNavoDXFText::ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
                           TNavoDXFVisit&) const {
  // Only the attachment point counts; the width and height of the written string do not enter the
  // extents.
  GrowExtents(World(Outer).Apply(Transformed(FAttachPoint)), Min, Max);
}

void TNavoDXFText::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit&) const {
  TCanvas& canvas = Viewport.DrawingCanvas();
  canvas.Font.Color = Color();
  canvas.Font.Name = "Arial";
  // A negative scale mirrors the text, but a font height must be positive. The font has to be
  // complete before TextExtent measures the string with it.
  Viewport.SetRealFontHeight(std::fabs(FHeight * FScale.Y), 0, 0);
  TPoint p = Viewport.Project(World(Outer).Apply(Transformed(FAttachPoint)));
  // Baseline-left text: the canvas writes from the top-left corner.
  const TSize size = canvas.TextExtent(FTextstr);
  // 1 centres the text on the point and 2 ends it there; other values start it there. For a width
  // of 80 and p.X = 200 the text starts at 160, 120 or 200.
  if (FHorAlign == 1) p.X -= size.cx / 2;
  if (FHorAlign == 2) p.X -= size.cx;
  canvas.TextOut(p.X, p.Y - size.cy, FTextstr);
}

// An invisible attribute is skipped only in drawing; its flag is still written to the file.
void TNavoDXFAttrib::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer,
                          TNavoDXFVisit& Visit) const {
  if (FVisible) TNavoDXFText::DrawPlaced(Viewport, Outer, Visit);
}

// ---- Blocks and insertions ----

TNavoDXFPlacement TNavoDXFBlock::Own() const {
  TNavoDXFPlacement own = TNavoDXFPlacement::Insertion(FTranslation, FScale, FZRotation, {0, 0, 0});
  return own;
}

void TNavoDXFBlock::ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
                            TNavoDXFVisit& Visit) const {
  // Enter can refuse the block, and then nothing is added and Leave must not be called. Each
  // accepted Enter is matched by one Leave after the entities are done.
  if (!Visit.Enter(this)) return;
  // The block's own placement is joined with the outer one once, and the result becomes the outer
  // placement of each entity, so nested insertions add up level by level.
  const TNavoDXFPlacement placement = Outer.After(Own());
  for (const auto& entity : FEntities) entity->ExtentsPlaced(Min, Max, placement, Visit);
  Visit.Leave();
}

void TNavoDXFBlock::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer,
                         TNavoDXFVisit& Visit) const {
  if (!Visit.Enter(this)) return;
  // Sets the block's colour first; entities that set the pen themselves replace it as they are
  // drawn.
  SetPenColor(Viewport);
  const TNavoDXFPlacement placement = Outer.After(Own());
  for (const auto& entity : FEntities) entity->DrawPlaced(Viewport, placement, Visit);
  Visit.Leave();
}

void TNavoDXFInsert::ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
                             TNavoDXFVisit& Visit) const {
  // An insertion whose block is not found adds nothing. Otherwise the block does the work, and the
  // same visit is passed on so that it spans all nested levels.
  if (const TNavoDXFBlock* block = Block()) block->ExtentsPlaced(Min, Max, World(Outer).After(OCS_WCS()), Visit);
}

void TNavoDXFInsert::DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer,
                          TNavoDXFVisit& Visit) const {
  if (const TNavoDXFBlock* block = Block()) block->DrawPlaced(Viewport, World(Outer).After(OCS_WCS()), Visit);
}

}  // namespace navo
