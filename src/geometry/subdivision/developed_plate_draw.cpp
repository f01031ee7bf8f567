// The workshop drawing of a developed plate: faces, outline, edge errors, marking lines,
// dimensions, name and bounding box.
#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"

namespace navo {

namespace {

// A colour holds red in its lowest byte and blue in its highest, so 0x0000FF is red and 0xFF0000
// is blue.
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Scales the three colour bytes separately. The cap at 255 keeps a bright channel from spilling
// into the next one: with factor 1.1, 200 becomes 220, while 250 would give 275 and stays at 255.
TColor ScaledColor(TColor Color, double Factor) {
  auto channel = [&](int32_t Shift) {
    const double value = std::min(255.0, ((Color >> Shift) & 0xFF) * Factor);
    return static_cast<TColor>(std::nearbyint(value)) << Shift;
  };
  return channel(0) | channel(8) | channel(16);
}

void DrawPolygon(TNavoViewportInterface& Viewport, const std::vector<T3DCoordinate>& Points) {
  std::vector<TPoint> pixels;
  for (const T3DCoordinate& p : Points) pixels.push_back(Viewport.Project(p));
  Viewport.DrawingCanvas().Polygon(pixels);
}

void DrawLine(TNavoViewportInterface& Viewport, const T3DCoordinate& A, const T3DCoordinate& B) {
  const TPoint a = Viewport.Project(A), b = Viewport.Project(B);
  Viewport.DrawingCanvas().MoveTo(a.X, a.Y);
  Viewport.DrawingCanvas().LineTo(b.X, b.Y);
}

void CentredText(TNavoViewportInterface& Viewport, const T3DCoordinate& P, const std::string& Text) {
  const TPoint p = Viewport.Project(P);
  TCanvas& canvas = Viewport.DrawingCanvas();
  // The text is centred on P across the screen only; the vertical pixel position is passed on as
  // it is.
  canvas.TextOut(p.X - canvas.TextWidth(Text) / 2, p.Y, Text);
}

// A grid so fine that one edge crosses more lines than this is not labelled: the labels
// could not be read, and counting them could take very long.
constexpr long double kMostGridLines = 10000.0L;

// Labels where the segment S–E crosses the lines of the dimension grid.
void DimensionLabels(TNavoViewportInterface& Viewport, TNavoUnitType Units, float XGrid, float YGrid, T3DCoordinate S,
                     T3DCoordinate E) {
  std::string text;
  // First pass: the vertical grid lines, each labelled with the Y at which the edge crosses it. An
  // edge of constant X is skipped, which also keeps the division below from having a zero divisor.
  // A grid size of zero or less switches the pass off.
  if (S.X != E.X && XGrid > 0.0f && std::fabs(static_cast<long double>(E.X) - S.X) / XGrid < kMostGridLines) {
    if (S.X > E.X) std::swap(S, E);
    // Truncation goes toward zero, so one more grid step is taken off to start at or before S.X
    // for negative values too. With S.X = −2.5, E.X = 0.5 and a grid of 1 the loop starts at −3,
    // and the labels come at −2, −1 and 0.
    for (long double g = (std::trunc(S.X / XGrid) - 1.0L) * XGrid; g <= E.X + XGrid; g += XGrid) {
      // The tolerance keeps a grid line that passes through an end of the edge even when rounding
      // puts it slightly outside.
      if (std::fabs(g - S.X) < 1e-4L || std::fabs(g - E.X) < 1e-4L || (S.X <= g && g <= E.X)) {
        const long double y = S.Y + (E.Y - S.Y) * (g - S.X) / (static_cast<long double>(E.X) - S.X);
        FormatDimension(Units, text, static_cast<float>(y));
        CentredText(Viewport, T3DCoordinate{static_cast<float>(g), static_cast<float>(y), 0.0f}, text);
      }
    }
  }
  // Second pass: the horizontal grid lines, labelled with the X of the crossing. S and E are
  // copies that the first pass may have swapped, so they are put in order again, this time by Y.
  if (std::fabs(E.Y - S.Y) != 0.0f && YGrid > 0.0f &&
      std::fabs(static_cast<long double>(E.Y) - S.Y) / YGrid < kMostGridLines) {
    if (S.Y > E.Y) std::swap(S, E);
    for (long double g = (std::trunc(S.Y / YGrid) - 1.0L) * YGrid; g <= E.Y + YGrid; g += YGrid) {
      if (std::fabs(g - S.Y) < 1e-4L || std::fabs(g - E.Y) < 1e-4L || (S.Y <= g && g <= E.Y)) {
        const long double x = S.X + (E.X - S.X) * (g - S.Y) / (static_cast<long double>(E.Y) - S.Y);
        FormatDimension(Units, text, static_cast<float>(x));
        CentredText(Viewport, T3DCoordinate{static_cast<float>(x), static_cast<float>(g), 0.0f}, text);
      }
    }
  }
}

// One triangle of a face in the developed plate, Distance the height of its corners over
// the waterline on the hull: the part under water in UnderWater, the rest in LayerColor.
void ShadeSubmergedTriangle(TNavoViewportInterface& Viewport, const T3DCoordinate (&Developed)[3],
                            const float (&Distance)[3], TColor LayerColor, TColor UnderWater) {
  // Fills a convex part as a fan of triangles around its first point. The pen takes the fill
  // colour so that the inner edges of the fan do not show, and a part with fewer than three points
  // has no area and is left out.
  auto fill = [&](const std::vector<T3DCoordinate>& Part, TColor Color) {
    if (Part.size() < 3) return;
    Viewport.SetPenColor(Color);
    Viewport.SetBrushColor(Color);
    Viewport.SetBrushStyle(bsSolid);
    for (size_t f = 2; f < Part.size(); ++f) DrawPolygon(Viewport, {Part[0], Part[f - 1], Part[f]});
  };
  const float lowest = std::min({Distance[0], Distance[1], Distance[2]});
  const float highest = std::max({Distance[0], Distance[1], Distance[2]});
  // This test comes before the one for dry triangles, so a triangle lying exactly in the waterline
  // plane counts as under water.
  if (highest <= 0.0f) {
    fill({Developed[0], Developed[1], Developed[2]}, UnderWater);
    return;
  }
  if (lowest >= 0.0f) {
    fill({Developed[0], Developed[1], Developed[2]}, LayerColor);
    return;
  }
  // The walk around the triangle builds both parts in corner order, which the fan fill needs.
  // Heights 1, −1, −1 give a triangle above (the first corner and two cuts) and a quadrilateral
  // below (cut, two corners, cut).
  std::vector<T3DCoordinate> above, below;
  for (int32_t c = 0; c < 3; ++c) {
    const int32_t d = (c + 1) % 3;
    // A corner at height zero belongs to both parts. A cut is added only between strictly opposite
    // signs, so such a corner is not repeated as a cut and the divisor below cannot be zero.
    if (Distance[c] >= 0.0f) above.push_back(Developed[c]);
    if (Distance[c] <= 0.0f) below.push_back(Developed[c]);
    if ((Distance[c] < 0.0f && Distance[d] > 0.0f) || (Distance[c] > 0.0f && Distance[d] < 0.0f)) {
      // The fraction of the way from c to d at which the height reaches zero: heights 1 and −3
      // give 1 / 4 = 0.25.
      const float t = Distance[c] / (Distance[c] - Distance[d]);
      const T3DCoordinate cut{Developed[c].X + t * (Developed[d].X - Developed[c].X),
                              Developed[c].Y + t * (Developed[d].Y - Developed[c].Y), 0.0f};
      above.push_back(cut);
      below.push_back(cut);
    }
  }
  fill(above, LayerColor);
  fill(below, UnderWater);
}

}  // namespace

// Faces come first because their fill would cover lines and texts drawn before them. The pen and
// brush set here are the ones DrawFaces uses for unshaded faces; the later steps set their own
// colours, so changing the order also changes which settings are in force.
void TNavoDevelopedPatch::Draw(TNavoViewportInterface& Viewport) {
  const TColor layerColor = FOwner != nullptr ? FOwner->Color() : 0;
  const TColor lineColor = ScaledColor(layerColor, 0.9);
  const TColor fillColor = ScaledColor(layerColor, 1.1);
  const int32_t penWidth =
      Viewport.Printing() ? static_cast<int32_t>(std::nearbyint(Viewport.PrintScaleFactor())) : 1;

  Viewport.SetPenWidth(penWidth);
  Viewport.SetBrushColor(fillColor);
  // With interior edges hidden, the polygon outlines take the fill colour and merge into the solid
  // plate.
  Viewport.SetPenColor(ShowInteriorEdges ? lineColor : (ShowSolid ? fillColor : kWhite));
  Viewport.SetBrushStyle(ShowSolid ? bsSolid : bsClear);
  Viewport.SetPenStyle(psSolid);

  if (ShowSolid || ShowInteriorEdges) DrawFaces(Viewport, layerColor);
  if (!ShowInteriorEdges) DrawOutline(Viewport, lineColor);
  if (ShowDimensions) DrawDimensions(Viewport);
  if (ShowErrorEdges()) DrawEdgeErrors(Viewport, penWidth);
  DrawMarkingLines(Viewport, penWidth);
  if (ShowPartName) DrawPartName(Viewport);
  // The box is left out of prints even when its option is on.
  if (ShowBoundingBox && !Viewport.Printing()) DrawBoundingBox(Viewport);
  Viewport.SetBrushStyle(bsClear);
  Viewport.SetFontColor(kBlack);
}

// Draws the faces of the plate and, for a mirrored plate, the same faces again on side 1. Without
// submerged shading each face is one polygon in the current pen and brush; with it the face is
// split into triangles that set their own colours.
void TNavoDevelopedPatch::DrawFaces(TNavoViewportInterface& Viewport, TColor LayerColor) {
  TNavoSubdivisionSurface* surface = FOwner != nullptr ? FOwner->Owner() : nullptr;
  const T3DPlane waterline = surface != nullptr ? surface->WaterlinePlane : T3DPlane{};
  const TColor underWater = surface != nullptr ? surface->UnderWaterColor : 0;
  for (int32_t side = 0; side < Sides(); ++side) {
    for (TNavoSubdivisionFace* face : FDoneList) {
      const int32_t n = face->NumberOfpoints();
      std::vector<int32_t> index(n);
      for (int32_t k = 0; k < n; ++k) {
        index[k] = IndexOfPoint(face->GetPoint(k));
        // IndexOfPoint gives −1 for a point outside the plate; the exception keeps that from being
        // used as an index.
        if (index[k] < 0) throw TNavoGeometryError(GetUserString(5947));
      }
      if (!ShadeSubmerged) {
        std::vector<T3DCoordinate> polygon;
        for (int32_t k = 0; k < n; ++k) polygon.push_back(SidePoint(index[k], side));
        DrawPolygon(Viewport, polygon);
        continue;
      }
      // Triangles fan out from corner 0: a face of four points gives 0, 1, 2 and 0, 2, 3.
      for (int32_t k = 2; k < n; ++k) {
        const int32_t corner[3] = {0, k - 1, k};
        T3DCoordinate developed[3];
        float distance[3];
        for (int32_t c = 0; c < 3; ++c) {
          developed[c] = SidePoint(index[corner[c]], side);
          // Heights come from the points on the hull, because the flat development no longer holds
          // them. Side 1 uses the same heights, so both halves are shaded alike.
          distance[c] = PlaneDistance(face->GetPoint(corner[c])->Coordinate(), waterline);
        }
        ShadeSubmergedTriangle(Viewport, developed, distance, LayerColor, underWater);
      }
    }
  }
}

void TNavoDevelopedPatch::DrawOutline(TNavoViewportInterface& Viewport, TColor LineColor) {
  Viewport.SetPenColor(LineColor);
  for (const TNavoSubdivisionEdge* edge : FBoundaryEdges) {
    const int32_t a = IndexOfPoint(edge->StartPoint()), b = IndexOfPoint(edge->EndPoint());
    for (int32_t side = 0; side < Sides(); ++side) DrawLine(Viewport, SidePoint(a, side), SidePoint(b, side));
  }
}

void TNavoDevelopedPatch::DrawDimensions(TNavoViewportInterface& Viewport) {
  Viewport.SetPenColor(kBlack);
  Viewport.SetBrushStyle(bsClear);
  Viewport.SetFontName("arial");
  Viewport.SetFontColor(kBlack);
  // The text height follows the size of the viewport's 3D box: a diagonal of 27.5 gives a height
  // of 0.1.
  const float diagonal = PointDistance(Viewport.Min3D(), Viewport.Max3D());
  Viewport.SetRealFontHeight(diagonal / 275.0f, 3, 7);
  for (const TNavoSubdivisionEdge* edge : FBoundaryEdges) {
    // On a mirrored plate an edge is not labelled when either end lies within 0.001 of Y = 0 on
    // the hull. This leaves out the edges along the centre plane, where the halves meet, but also
    // an edge that only reaches it with one end.
    if (FMirror && (std::fabs(edge->StartPoint()->Coordinate().Y) < 0.001f ||
                    std::fabs(edge->EndPoint()->Coordinate().Y) < 0.001f)) {
      continue;
    }
    const int32_t a = IndexOfPoint(edge->StartPoint()), b = IndexOfPoint(edge->EndPoint());
    for (int32_t side = 0; side < Sides(); ++side)
      DimensionLabels(Viewport, FUnits, FXGrid, FYGrid, SidePoint(a, side), SidePoint(b, side));
  }
  std::string x, y;
  for (const TNavosubdivisionPoint* corner : FCorners) {
    const int32_t i = IndexOfPoint(corner);
    for (int32_t side = 0; side < Sides(); ++side) {
      // The label shows the displayed position, so turning or moving the plate changes the
      // numbers.
      const T3DCoordinate p = SidePoint(i, side);
      FormatDimension(FUnits, x, p.X);
      FormatDimension(FUnits, y, p.Y);
      CentredText(Viewport, p, "(" + x + " / " + y + ")");
    }
  }
}

// Relies on FEdgeErrors running parallel to FEdges. Errors of up to 1e-4 either way are not drawn;
// larger ones are drawn at double pen width, red when positive and blue when negative.
void TNavoDevelopedPatch::DrawEdgeErrors(TNavoViewportInterface& Viewport, int32_t PenWidth) {
  Viewport.SetPenWidth(2 * PenWidth);
  for (size_t i = 0; i < FEdges.size(); ++i) {
    if (std::fabs(FEdgeErrors[i]) <= 1e-4) continue;
    Viewport.SetPenColor(FEdgeErrors[i] > 0.0 ? kRed : kBlue);
    const int32_t a = IndexOfPoint(FEdges[i]->StartPoint()), b = IndexOfPoint(FEdges[i]->EndPoint());
    for (int32_t side = 0; side < Sides(); ++side) DrawLine(Viewport, SidePoint(a, side), SidePoint(b, side));
  }
  Viewport.SetPenWidth(PenWidth);
}

void TNavoDevelopedPatch::DrawMarkingLines(TNavoViewportInterface& Viewport, int32_t PenWidth) {
  const struct {
    bool Show;
    std::vector<std::unique_ptr<TNavoSpline>>* List;
  } marks[] = {{ShowStations, &FStations}, {ShowButtocks, &FButtocks}, {ShowWaterlines, &FWaterlines},
               {ShowDiagonals, &FDiagonals}};
  Viewport.SetPenWidth(PenWidth);
  for (const auto& mark : marks) {
    if (!mark.Show) continue;
    for (const auto& spline : *mark.List) {
      Viewport.SetPenColor(spline->Color());
      std::vector<TPoint> pixels;
      // The samples are already at their displayed positions, and the mirror images are splines of
      // their own in the same lists, so there is no loop over sides here.
      for (const T3DCoordinate& p : MarkingLineSamples(*this, *spline)) pixels.push_back(Viewport.Project(p));
      Viewport.DrawingCanvas().Polyline(pixels);
    }
  }
}

void TNavoDevelopedPatch::DrawPartName(TNavoViewportInterface& Viewport) {
  TNavoSubdivisionSurface* surface = FOwner != nullptr ? FOwner->Owner() : nullptr;
  // The plate turns about MidPoint, so rotation leaves the name in place and only the translation
  // moves it.
  const T3DCoordinate mid = ConvertTo3D(MidPoint());
  const TPoint p = Viewport.Project(mid);
  const int32_t size = surface != nullptr ? surface->ControlPointSize : 4;
  Viewport.SetPenColor(kBlack);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(kWhite);
  Viewport.SetBrushStyle(bsSolid);
  // The marker reaches the same number of pixels to each side of the point, so its size does not
  // change with zoom.
  Viewport.DrawingCanvas().Rectangle(p.X - size, p.Y - size, p.X + size, p.Y + size);
  Viewport.SetBrushStyle(bsClear);
  Viewport.SetFontColor(kBlack);
  Viewport.SetFontSize(7);
  CentredText(Viewport, mid, FName);
}

void TNavoDevelopedPatch::DrawBoundingBox(TNavoViewportInterface& Viewport) {
  T3DCoordinate min, max;
  Extents(min, max);
  Viewport.SetPenColor(kBlack);
  Viewport.SetPenWidth(1);
  Viewport.SetPenStyle(psDot);
  Viewport.SetBrushStyle(bsClear);
  const TPoint a = Viewport.Project(min), b = Viewport.Project(max);
  // Projection can reverse an axis, so the smaller and larger pixel values are sorted out again.
  Viewport.DrawingCanvas().Rectangle(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
  // Otherwise the dotted pen would carry over to whatever is drawn next.
  Viewport.SetPenStyle(psSolid);
}

}  // namespace navo
