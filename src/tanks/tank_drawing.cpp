// Tanks drawn into a viewport: their compartments shaded or as edges, the rims of open
// tops, the sounding pipe, the name at the centre of gravity and the overflows.
#include <algorithm>
#include <string>
#include <vector>

#include "geometry/color_rules.h"
#include "geometry/intersections.h"
#include "geometry/mesh/mesh_lists.h"
#include "geometry/mesh/polygon.h"
#include "geometry/triangle_split.h"
#include "geometry/view_marks.h"
#include "geometry/viewport_interface.h"
#include "graph/text_optimizer.h"
#include "model/critical_point.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "platform/colors.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The rim of an open top in the order its points were made in the mesh, for binary
// searches: the same order in every run, unlike the points' addresses.
void SortRimBySerial(TNavoMeshPointList& Rim) {
  // The linear check comes first because the rim is often in order already: Draw sorts it and
  // DrawOpenPoints asks again in the same pass. BySerial must stay the order here and in the
  // search, or the search misses points.
  if (!std::is_sorted(Rim.begin(), Rim.end(), BySerial<TNavoPolyMeshPoint>))
    std::sort(Rim.begin(), Rim.end(), BySerial<TNavoPolyMeshPoint>);
}

// Loose edges of a mesh that does not close show in fuchsia.
constexpr TColor kTankLooseEdgeColor = RGBColor(255, 0, 255);
// Used for the crease edges of an unselected mesh that is not closed, and in place of the
// preferred open-edge colour where there is no owner to ask.
constexpr TColor kTankUnclosedColor = RGBColor(255, 0, 0);

// A segment on the canvas in a wireframe view, into the Z-buffer in a shaded one.
void DrawTankSegment(TNavoViewportInterface& Viewport, const T3DCoordinate& P1, const T3DCoordinate& P2, int32_t Width,
                     TColor Color, int8_t Offset) {
  // Offset counts in the Z-buffer alone; the canvas path below ignores it, so wireframe callers
  // can pass 0.
  if (Viewport.ViewportMode() != vmWireFrame) {
    Viewport.DrawLineToZBuffer(Width, P1, P2, RedOf(Color), GreenOf(Color), BlueOf(Color), Offset);
    return;
  }
  Viewport.SetPenColor(Color);
  Viewport.SetPenWidth(Width);
  Viewport.SetPenStyle(psSolid);
  const TPoint a = Viewport.Project(P1), b = Viewport.Project(P2);
  Viewport.DrawingCanvas().MoveTo(a.X, a.Y);
  Viewport.DrawingCanvas().LineTo(b.X, b.Y);
}

// Closes the loop through the modulo: four points give the segments 0-1, 1-2, 2-3 and 3-0. An
// empty loop draws nothing.
void DrawTankLoop(TNavoViewportInterface& Viewport, const std::vector<T3DCoordinate>& Loop, int32_t Width, TColor Color) {
  for (size_t i = 0; i < Loop.size(); ++i)
    DrawTankSegment(Viewport, Loop[i], Loop[(i + 1) % Loop.size()], Width, Color, 0);
}

// One face part of a split triangle shaded as a fan from its first point.
void ShadeTankFan(TNavoViewportInterface& Viewport, const TNavoCoordinateArray& Points, int32_t Count, TColor Color,
                  int8_t Offset, uint8_t Alpha) {
  // Count bounds the fan, not the array's size, because the split arrays are reused from one
  // triangle to the next. A Count of 4 gives the triangles 0-1-2 and 0-2-3; below 3 nothing is
  // shaded.
  for (int32_t k = 2; k < Count; ++k)
    Viewport.ShadeTriangle(Points[0], Points[k - 1], Points[k], RedOf(Color), GreenOf(Color), BlueOf(Color), Offset,
                           Alpha, false);
}

}  // namespace

// ---- Compartment ----

TColor TNavoTankCompartment::GetColor() const {
  if (Tank == nullptr) return TNavoTankBase::GetColor();
  const TColor color = Tank->GetColor();
  // Selection is settled before the sign, so a selected negative compartment shows the same colour
  // as a positive one.
  if (Tank->Selected()) return color;
  return FSign == csNegative ? ContrastColor(color) : color;
}

void TNavoTankCompartment::Draw(TNavoViewportInterface& Viewport, bool ShowInteriorEdges, bool ShowOpenings) {
  (void)ShowOpenings;  // a compartment has no openings of its own
  // Building comes before anything is read from the mesh: its closed state, the error flag and the
  // rim points all come out of the build.
  BuildIfNeeded();
  TNavoPolyMesh& mesh = *FSurface;
  const TColor color = GetColor();
  mesh.SetColor(color);
  mesh.SetZBufferOffset(GetZBufferOffset());
  SortRimBySerial(FOpenPoints);
  if (Viewport.ViewportMode() != vmWireFrame) {
    const TNavoTankHost* host = Host();
    const bool transparent = host != nullptr && host->DisplayFlags().Transparent && Owner() != nullptr;
    // Clamped before the cast, because a uint8_t wraps: a preference of 300 would otherwise become
    // 44, nearly invisible, instead of 255.
    mesh.SetAlpha(transparent ? static_cast<uint8_t>(std::clamp(Owner()->Preferences().FTanksTransparency, 0, 255))
                              : uint8_t{255});
    mesh.Draw(Viewport);
  } else {
    const bool selected = Tank != nullptr && Tank->Selected();
    const bool closed = mesh.Closed();
    // Red marks a mesh that is not closed, but the selection colour wins over it; the loose edges
    // below show the fault in either case.
    mesh.SetCreaseEdgeColor(selected || closed ? color : kTankUnclosedColor);
    mesh.SetPenWidth(selected ? 2 : 1);
    // After a failed build the interior edges show even when not asked for, so that the user can
    // see where the mesh went wrong.
    mesh.SetShowBoundaryOnly(!ShowInteriorEdges && !FError);
    mesh.Draw(Viewport);
    if (!closed) {
      Viewport.SetPenWidth(2);
      // In a closed mesh two faces share each edge. One face means a free border and three or more
      // a junction, so both are marked, over the edges already drawn.
      for (TNavoPolyMeshEdge* edge : mesh.EdgeList())
        if (edge->Faces().size() != 2) edge->Draw(Viewport, kTankLooseEdgeColor);
    }
  }
  if (FOpenTop) DrawOpenPoints(Viewport);
}

// A mesh whose box misses the plane is drawn whole with one alpha. Otherwise the crease edges come
// first, then the section face, and in a shaded view the faces, triangle by triangle, cut where
// they cross the plane. The plane is tested against the mesh's own coordinates; DrawnCoordinate is
// applied to what goes to the viewport.
void TNavoTankCompartment::Draw(TNavoViewportInterface& Viewport, const T3DPlane& Plane) {
  BuildIfNeeded();
  TNavoPolyMesh& mesh = *FSurface;
  const TColor color = GetColor();
  mesh.SetColor(color);
  mesh.SetZBufferOffset(GetZBufferOffset());
  // Without an owner there are no preferences to read, so an alpha of 60 stands in.
  const int32_t faintSetting = Owner() != nullptr ? Owner()->Preferences().FLoadCaseTankTransparency : 60;
  const auto faint = static_cast<uint8_t>(std::clamp(faintSetting, 0, 255));
  const T3DCoordinate lo = mesh.Min(), hi = mesh.Max();
  const bool shaded = Viewport.ViewportMode() != vmWireFrame;
  if (!PlaneIntersectsBox(lo, hi, Plane)) {
    // Wholly on one side: opaque when kept, faint when above the fluid.
    const T3DCoordinate centre{(lo.X + hi.X) * 0.5f, (lo.Y + hi.Y) * 0.5f, (lo.Z + hi.Z) * 0.5f};
    mesh.SetShowBoundaryOnly(true);
    mesh.SetCreaseEdgeColor(color);
    // The box does not cross the plane, so its centre lies on the same side as the whole mesh and
    // one distance decides: -1.5 gives 255, +1.5 the faint alpha.
    mesh.SetAlpha(PlaneDistance(centre, Plane) <= 0.0f ? uint8_t{255} : faint);
    mesh.Draw(Viewport);
    if (FOpenTop) DrawOpenPoints(Viewport);
    return;
  }
  const int8_t offset = mesh.ZBufferOffset8();
  // Quarters the three colour channels in one shift. The mask drops the two bits that slide into
  // the channel below: 0x000300 shifts to 0x0000C0, which the mask turns into 0 instead of a stray
  // tint.
  const TColor dark = static_cast<TColor>((static_cast<uint32_t>(color) >> 2) & 0x3F3F3Fu);
  // The crease edges stand at the front of the edge list and the index is that of the last one,
  // hence the <=. A negative index draws nothing.
  for (int32_t i = 0; i <= mesh.LastCreaseEdgeIndex() && i < mesh.NumberOfEdges(); ++i) {
    const TNavoPolyMeshEdge* edge = mesh.Edge(i);
    const T3DCoordinate p1 = mesh.DrawnCoordinate(edge->StartPoint()->Coordinate());
    const T3DCoordinate p2 = mesh.DrawnCoordinate(edge->EndPoint()->Coordinate());
    if (shaded)
      DrawTankSegment(Viewport, p1, p2, 1, dark, static_cast<int8_t>(offset + 1));
    else
      DrawTankSegment(Viewport, p1, p2, 1, color, 0);
  }
  // The fluid surface.
  TFasterList sections;
  mesh.IntersectPlane(Plane, sections);
  for (int32_t k = 0; k < sections.Count(); ++k) {
    // Takes ownership of the line, which is deleted at the end of this pass. The list then still
    // holds its pointer, so it is cleared after the loop and must not be read in between.
    const std::unique_ptr<TNavoPolyLine> line(static_cast<TNavoPolyLine*>(sections.Items(k)));
    TNavoPolygon surface;
    for (int32_t i = 0; i < line->NumberOfPoints(); ++i) surface.Add(mesh.DrawnCoordinate(line->Points(i)));
    surface.SetColor(color);
    surface.SetZBufferOffset(mesh.ZBufferOffset());
    surface.Draw(Viewport);
  }
  sections.Clear();
  // In a wireframe view the edges and the section are the whole picture.
  if (shaded) {
    TNavoCoordinateArray front, back;
    int32_t nFront = 0, nBack = 0;
    for (const TNavoPolyMeshFace* face : mesh.FaceList()) {
      const auto& ring = face->Points();
      // Walks the face as a fan from its first point, so a ring of n points gives n - 2 triangles.
      for (size_t k = 2; k < ring.size(); ++k) {
        const T3DCoordinate corners[3] = {ring[0]->Coordinate(), ring[k - 1]->Coordinate(), ring[k]->Coordinate()};
        float lowest = PlaneDistance(corners[0], Plane), highest = lowest;
        for (const T3DCoordinate& c : corners) {
          lowest = std::min(lowest, PlaneDistance(c, Plane));
          highest = std::max(highest, PlaneDistance(c, Plane));
        }
        // Touching the plane is not crossing it. Distances of -0.4, 0 and 0 give an opaque whole,
        // 0, 0.2 and 0.5 a faint one, and a triangle lying in the plane counts as opaque. What
        // passes on has corners strictly on both sides.
        if (highest <= 0.0f || lowest >= 0.0f) {
          TNavoCoordinateArray whole;
          for (const T3DCoordinate& c : corners) whole.push_back(mesh.DrawnCoordinate(c));
          ShadeTankFan(Viewport, whole, 3, color, offset, highest <= 0.0f ? uint8_t{255} : faint);
          continue;
        }
        // With one corner on one side and two on the other, the cut leaves a triangle and a
        // four-point part, which is why both are shaded as fans.
        SplitTriangle(corners[0], corners[1], corners[2], Plane, nFront, nBack, front, back);
        // Converted after the split, since Plane belongs to the mesh's own coordinates and not to
        // the drawn ones.
        for (int32_t i = 0; i < nBack; ++i) back[i] = mesh.DrawnCoordinate(back[i]);
        for (int32_t i = 0; i < nFront; ++i) front[i] = mesh.DrawnCoordinate(front[i]);
        ShadeTankFan(Viewport, back, nBack, color, offset, 255);
        ShadeTankFan(Viewport, front, nFront, color, offset, faint);
      }
    }
  }
  if (FOpenTop) DrawOpenPoints(Viewport);
}

int32_t TNavoTankCompartment::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  if (Viewport.ViewportMode() != vmWireFrame) return kNotNearCursor;
  BuildIfNeeded();
  TNavoPolyMesh& mesh = *FSurface;
  mesh.SetColor(GetColor());
  // Interior edges can be picked only after a failed build, when the wireframe drawing shows them
  // as well.
  mesh.SetShowBoundaryOnly(!FError);
  return mesh.DistanceToCursor(X, Y, Viewport);
}

void TNavoTankCompartment::DrawOpenPoints(TNavoViewportInterface& Viewport) {
  if (!FOpenTop) return;
  BuildIfNeeded();
  // Needed here too, because the drawing against a plane calls this without sorting, and the
  // binary search below relies on the order.
  SortRimBySerial(FOpenPoints);
  const auto open = [this](const TNavoPolyMeshPoint* P) {
    return std::binary_search(FOpenPoints.begin(), FOpenPoints.end(), P, BySerial<TNavoPolyMeshPoint>);
  };
  const TColor color = Owner() != nullptr ? Owner()->Preferences().FTankOpenEdgeColor : kTankUnclosedColor;
  const TNavoPolyMesh& mesh = *FSurface;
  // Offset further than the faces and the edges drawn at +1, which can cover the same pixels.
  const auto offset = static_cast<int8_t>(mesh.ZBufferOffset8() + 4);
  for (int32_t i = 0; i <= mesh.LastCreaseEdgeIndex() && i < mesh.NumberOfEdges(); ++i) {
    const TNavoPolyMeshEdge* edge = mesh.Edge(i);
    // Both ends must lie on the rim. An edge running down from the rim has one end there and is
    // left out.
    if (!open(edge->StartPoint()) || !open(edge->EndPoint())) continue;
    DrawTankSegment(Viewport, mesh.DrawnCoordinate(edge->StartPoint()->Coordinate()),
                    mesh.DrawnCoordinate(edge->EndPoint()->Coordinate()), 3, color, offset);
  }
}

// ---- Sounding pipe and overflows ----

void TNavoSoundingPipe::Draw(TNavoViewportInterface& Viewport, bool ShowPoints,
                             const TNavoPreferences& Preferences) const {
  // The colour tells an automatic pipe from one of any other mode.
  const TColor color = Mode == smAuto ? Preferences.FAutoSoundingPipes : Preferences.FManualSoundingpipes;
  for (size_t i = 1; i < Points.size(); ++i)
    DrawTankSegment(Viewport, Points[i - 1].Point, Points[i].Point, 2, color, 0);
  if (!ShowPoints) return;
  TCanvas& canvas = Viewport.DrawingCanvas();
  const int32_t r = SymbolRadius(Viewport, Preferences.FPointSize);
  Viewport.SetPenWidth(1);
  Viewport.SetPenColor(clBlack);
  Viewport.SetFontColor(Preferences.FHydrostaticsFontColor);
  for (size_t i = 0; i < Points.size(); ++i) {
    const TPoint p = Viewport.Project(Points[i].Point);
    // Set again for each point, because the number below switches the brush to clear so that its
    // text has no filled background.
    Viewport.SetBrushColor(Points[i].Knuckle ? Preferences.FCornerPointColor : Preferences.FRegularPointColor);
    Viewport.SetBrushStyle(bsSolid);
    canvas.Rectangle(p.X - r, p.Y - r, p.X + r + 1, p.Y + r + 1);
    Viewport.SetBrushStyle(bsClear);
    canvas.TextOut(p.X + r + 2, p.Y - r, std::to_string(i + 1));
  }
}

// Grows the extents handed in and does not reset them, so a pipe without points leaves them as
// they were.
void TNavoSoundingPipe::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  for (const TNavoSoundingPipePoint& p : Points) GrowExtents(p.Point, Min, Max);
}

// Draws the outline at the greatest and least heights and, if asked, at the current one.
// CurrentHeight is read as it stands, so SetHeight has to come first when a fluid plane matters.
void TNavoTankOverflow::Draw(TNavoViewportInterface& Viewport, bool DrawCurrentHeight, TColor OpenEdgeColor) const {
  if (FCoordinates.size() < 2) return;
  const auto loop = [this](float Z) {
    std::vector<T3DCoordinate> points;
    for (const T2DCoordinate& p : FCoordinates) points.push_back({p.X, p.Y, Z});
    return points;
  };
  const float current = CurrentHeight();
  const auto colorAt = [&](float Z) {
    // A limit within 0.001 of the current height takes the open-edge colour: a current height of
    // 12.0005 colours the loop at 12.0, so the two do not show as different colours on one line.
    return DrawCurrentHeight && std::abs(Z - current) <= 0.001f ? OpenEdgeColor : clBlack;
  };
  DrawTankLoop(Viewport, loop(FMaxHeight), 2, colorAt(FMaxHeight));
  DrawTankLoop(Viewport, loop(FMinHeight), 2, colorAt(FMinHeight));
  if (DrawCurrentHeight) DrawTankLoop(Viewport, loop(current), 2, OpenEdgeColor);
}

// The current height plays no part: the two limits span the extents, whatever the last fluid plane
// was.
void TNavoTankOverflow::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  for (const T2DCoordinate& p : FCoordinates) {
    GrowExtents({p.X, p.Y, FMinHeight}, Min, Max);
    GrowExtents({p.X, p.Y, FMaxHeight}, Min, Max);
  }
}

// ---- Tank ----

void TNavoTank::Draw(TNavoViewportInterface& Viewport, bool ShowInteriorEdges, bool ShowOpenings,
                     TNavoTextOptimizer* Labels) {
  // The compartments go first: in a shaded view the name's visibility test below reads the
  // Z-buffer they have filled.
  for (const auto& c : FCompartments) c->Draw(Viewport, ShowInteriorEdges, ShowOpenings);
  // Everything after this needs the owner's preferences or critical points, so a tank without an
  // owner shows its compartments alone.
  if (Owner() == nullptr) return;
  const TNavoPreferences& preferences = Owner()->Preferences();
  const TNavoTankDisplayFlags flags = FHost != nullptr ? FHost->DisplayFlags() : TNavoTankDisplayFlags{};
  if (flags.SoundingPipes) {
    // An automatic pipe is built at its first drawing, when it has no points yet. A manual pipe
    // stays empty until someone fills it.
    if (FSoundingPipe.Mode == smAuto && FSoundingPipe.Points.empty()) FSoundingPipe.Rebuild(*this);
    // The interior-edges switch also decides whether the pipe's points and their numbers show.
    FSoundingPipe.Draw(Viewport, ShowInteriorEdges, preferences);
  }
  if (flags.Names) {
    const T3DCoordinate cog = GetCentreOfGravity();
    if (Viewport.ViewportMode() == vmWireFrame || Viewport.ZBuffer().PointVisible(cog)) {
      std::string label = GetPreferredDescription();
      if (GetError()) label += " ERROR!!";
      const TColor color = Selected() ? preferences.FSelectColor : preferences.FHydrostaticsFontColor;
      // With an optimizer the mark is drawn now and the text handed over with its position;
      // without one both are drawn at once.
      if (Labels != nullptr) {
        const TPoint at = DrawCOGMark(Viewport, cog, color, preferences.FPointSize);
        Labels->AddText(at.X, at.Y, label);
      } else {
        DrawCOGSymbol(Viewport, cog, label, color, preferences.FPointSize);
      }
    }
  }
  if (ShowOpenings) {
    for (int32_t i = 0; i < Owner()->NumberOfCriticalPoints(); ++i) {
      TNavoCriticalPoint* point = Owner()->GetCriticalPoint(i);
      if (point == nullptr) continue;
      const TNavoModelTank* self = this;
      // A one-way connection from tank A to tank B is drawn with A alone; a two-way one is drawn
      // with B as well.
      const bool twoWayHere = point->FPointType == ctTankConnection && point->FTwoWayConnection &&
                              point->FConnectedTo == self;
      if (point->FConnectstank == self || twoWayHere) point->Draw(Viewport);
    }
  }
  for (const auto& overflow : FOverflows) overflow->Draw(Viewport, false, preferences.FTankOpenEdgeColor);
}

void TNavoTank::Draw(TNavoViewportInterface& Viewport, const T3DPlane& Plane) {
  for (const auto& c : FCompartments) {
    TNavoPolyMesh& mesh = c->Surface();
    // The mesh draws through the tank's hook for now and gets its own back afterwards.
    struct TRestoreHook {
      TNavoPolyMesh& Mesh;
      TOnRequestTransformation Saved;
      // Restoring in the destructor gives the mesh its hook back even when the drawing throws.
      // Saved is copied before the assignment below replaces the hook, and that order must stay.
      ~TRestoreHook() { Mesh.OnRequestTransformation = std::move(Saved); }
    } restore{mesh, mesh.OnRequestTransformation};
    // The tank's hook returns the point while the mesh's fills an output argument, so a lambda
    // adapts it. Without a tank hook the mesh's own is also set aside, and the mesh is drawn where
    // it lies.
    if (OnRequestTransformation)
      mesh.OnRequestTransformation = [this](T3DCoordinate P, T3DCoordinate& Out) { Out = OnRequestTransformation(P); };
    else
      mesh.OnRequestTransformation = nullptr;
    c->Draw(Viewport, Plane);
  }
  const TColor openEdge = Owner() != nullptr ? Owner()->Preferences().FTankOpenEdgeColor : kTankUnclosedColor;
  for (const auto& overflow : FOverflows) {
    // Sets the current height before drawing, which reads it for the third loop and for the
    // colours. The overflow keeps this height afterwards.
    overflow->SetHeight(Plane);
    overflow->Draw(Viewport, true, openEdge);
  }
}

int32_t TNavoTank::DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) {
  // Starts from the not-near value and takes the smallest, so a tank without compartments answers
  // not near.
  int32_t result = kNotNearCursor;
  if (Viewport.ViewportMode() != vmWireFrame) return result;
  for (const auto& c : FCompartments) result = std::min(result, c->DistanceToCursor(X, Y, Viewport));
  return result;
}

}  // namespace navo
