// Drawing of a control face's refined children in the viewport's modes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/color_rules.h"
#include "geometry/coordinates.h"
#include "geometry/intersections.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/triangle_split.h"
#include "geometry/viewport_interface.h"
#include "platform/colors.h"

namespace navo {

namespace {

// Draws the refined mesh as coloured edges or as shaded triangles. The plain Draw first has the
// pending elements made, then picks wireframe or shading by the viewport mode; shading passes on
// to the waterline drawing when the surface asks for it, and a second Draw colours by curvature.
// Shaded children are cut into triangle fans around their first corner, and a symmetric layer is
// drawn again with Y negated when the surface shows its mirror. The private drawing methods read
// the child and edge lists directly, so they rely on a Draw having filled them, and the waterline
// drawing also relies on the box being up to date.
struct TRgb {
  uint8_t R, G, B;
};

// Red sits in the lowest byte and blue in the third, so a converted value of 0x102030 gives R
// 0x30, G 0x20 and B 0x10.
TRgb RgbOf(TColor Color) {
  const TColor c = ColorToRGB(Color);
  return TRgb{static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
              static_cast<uint8_t>((c >> 16) & 0xFF)};
}

// Works on its own copy, so the caller's point is unchanged. Points and directions are both
// mirrored this way, because the mirror plane Y = 0 passes through the origin.
T3DCoordinate MirrorY(T3DCoordinate P) {
  P.Y = -P.Y;
  return P;
}

// The normal at a crease or corner point of a child face for environment mapping: the
// face's own corner normal, averaged with that of the face across a smooth edge at P.
T3DCoordinate CornerNormal(const TNavoSubdivisionFace* Face, const TNavosubdivisionPoint* P) {
  const int32_t n = Face->NumberOfpoints();
  const int32_t i = Face->IndexOfPoint(P);
  // A point that is not a corner of this face, or a face with fewer than three corners, gives a
  // zero vector, which adds nothing when CreaseNormal sums two normals.
  if (i < 0 || n < 3) return T3DCoordinate{};
  // The neighbours wrap around the corner list: in a quadrilateral with P at index 0 they are
  // corners 3 and 1.
  return TriangleNormal(Face->GetPoint((i + n - 1) % n)->Coordinate(), P->Coordinate(),
                        Face->GetPoint((i + 1) % n)->Coordinate());
}

T3DCoordinate CreaseNormal(const TNavoSubdivisionFace* Face, const TNavosubdivisionPoint* P) {
  const T3DCoordinate own = CornerNormal(Face, P);
  // A corner point keeps the flat normal of its face, so the faces meeting there stay visibly
  // distinct.
  if (P->VertexType() == svCorner) return own;
  const int32_t n = Face->NumberOfpoints();
  const int32_t i = Face->IndexOfPoint(P);
  // Finds the first other face on the edge from P to Q. A missing edge, a crease or an edge with
  // no second face gives null, so normals are not blended over a crease.
  auto across = [&](const TNavosubdivisionPoint* Q) -> const TNavoSubdivisionFace* {
    const TNavoSubdivisionEdge* e = EdgeBetween(P, Q);
    if (e == nullptr || e->Crease()) return nullptr;
    for (const TNavoSubdivisionFace* f : e->Faces()) {
      if (f != Face) return f;
    }
    return nullptr;
  };
  // The edge to the previous corner is tried first and the one to the next corner only if that
  // fails, so at most one neighbour contributes.
  const TNavoSubdivisionFace* other = across(Face->GetPoint((i + n - 1) % n));
  if (other == nullptr) other = across(Face->GetPoint((i + 1) % n));
  if (other == nullptr) return own;
  // The sum has the direction of the average, and normalizing makes halving it unnecessary.
  return NormalizeVector(VectorSum(own, CornerNormal(other, P)));
}

// A triangle shaded in stripes of the angle between the eye direction and the corner
// normals: stripes of 0.025 in |cos|, odd ones in the zebra colour.
void ZebraTriangle(TNavoViewportInterface& Viewport, const T3DCoordinate& Eye, const T3DCoordinate P[3],
                   const T3DCoordinate N[3], TRgb Layer, TRgb Zebra, uint8_t Alpha, int8_t Offset) {
  constexpr double kWidth = 0.025;
  double v[3];
  for (int32_t i = 0; i < 3; ++i) {
    const T3DCoordinate d = NormalizeVector(VectorDifference(Eye, P[i]));
    // The absolute value makes the stripes independent of which way the normal points, so a face
    // turned over shows the same pattern.
    v[i] = std::fabs(static_cast<double>(d.X) * N[i].X + static_cast<double>(d.Y) * N[i].Y +
                     static_cast<double>(d.Z) * N[i].Z);
  }
  auto stripe = [&](double value) { return static_cast<int32_t>(value / kWidth); };
  const int32_t lo = std::max(0, stripe(std::min({v[0], v[1], v[2]})));
  // The cosine cannot exceed 1 but for rounding, and 1 / 0.025 is 40, so 40 is the last stripe
  // index; being even, it takes the layer colour.
  const int32_t hi = std::min(40, stripe(std::max({v[0], v[1], v[2]})));
  auto shade = [&](const T3DCoordinate& a, const T3DCoordinate& b, const T3DCoordinate& c, int32_t s) {
    const TRgb col = s % 2 == 1 ? Zebra : Layer;
    Viewport.ShadeTriangle(a, b, c, col.R, col.G, col.B, Offset, Alpha, false);
  };
  // All three corners lie in one stripe, so the triangle needs no cutting.
  if (lo == hi) {
    shade(P[0], P[1], P[2], lo);
    return;
  }
  // The outline with a point at every stripe border crossed between two corners.
  std::vector<T3DCoordinate> points;
  // Runs parallel to points: each outline point has its |cos| at the same index, and the two must
  // be extended together.
  std::vector<double> values;
  points.reserve(10);
  values.reserve(10);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t j = (i + 1) % 3;
    points.push_back(P[i]);
    values.push_back(v[i]);
    const double a = v[i], b = v[j];
    if (a == b) continue;
    // First stripe border strictly beyond a in the direction of b. Going from 0.03 to 0.06,
    // floor(1.2) + 1 is 2, the border at 0.05; going back, ceil(2.4) - 1 is 2 as well, so both
    // directions find the same border.
    const int32_t first = a < b ? static_cast<int32_t>(std::floor(a / kWidth)) + 1 : static_cast<int32_t>(std::ceil(a / kWidth)) - 1;
    for (int32_t m = first; a < b ? m * kWidth < b : m * kWidth > b; m += a < b ? 1 : -1) {
      const double border = m * kWidth;
      // Rounding in the division can yield a border that is not beyond a; skipping it avoids a
      // second point on top of the corner.
      if ((a < b && border <= a) || (a > b && border >= a)) continue;
      // The value is taken to vary linearly along the side: from 0.03 to 0.06 the border 0.05 lies
      // at t = 0.02 / 0.03, about two thirds of the way.
      const double t = (border - a) / (b - a);
      points.push_back(InterpolatePoint(P[i], P[j], static_cast<float>(t)));
      values.push_back(border);
    }
  }
  std::vector<T3DCoordinate> part;
  for (int32_t s = lo; s <= hi; ++s) {
    part.clear();
    for (size_t k = 0; k < points.size(); ++k) {
      // A point on a border belongs to the stripes on both sides of it, and the small tolerance
      // keeps rounding from dropping it from either, which would leave a gap.
      if (values[k] >= s * kWidth - 1e-6 && values[k] <= (s + 1) * kWidth + 1e-6) part.push_back(points[k]);
    }
    // The part of a triangle between two borders is convex and its points are in outline order, so
    // a fan from the first one covers it. Fewer than three points draw nothing.
    for (size_t k = 2; k < part.size(); ++k) shade(part[0], part[k - 1], part[k], s);
  }
}

}  // namespace

void TNavoSubdivisionControlFace::DrawNormalLine(TNavoViewportInterface& Viewport, T3DCoordinate P, T3DCoordinate N) {
  // With the mirror not drawn, the body plan shows normals at or behind the main frame location on
  // the other side; point and direction must be flipped together.
  if (Viewport.ViewType() == fvBodyplan && !FOwner->DrawMirror && P.X <= FOwner->MainframeLocation) {
    P.Y = -P.Y;
    N.Y = -N.Y;
  }
  const TPoint a = Viewport.Project(P);
  const TPoint b = Viewport.Project(VectorSum(P, N));
  const double projected = std::hypot(double(b.X - a.X), double(b.Y - a.Y));
  // A normal that projects onto a single pixel, as when seen end on, has no direction on screen
  // and would divide by zero below.
  if (projected == 0.0) return;
  // The line aims at 0.75 percent of the viewport width but at least 10 pixels. At a width of 2000
  // that is 15 pixels, so a normal projecting to 5 pixels is scaled by 3.
  const double length = std::max(0.0075 * Viewport.Width(), 10.0);
  const T3DCoordinate end = VectorSum(P, ScaleVector(N, static_cast<float>(length / projected)));
  const TPoint e = Viewport.Project(end);
  Viewport.DrawingCanvas().MoveTo(a.X, a.Y);
  Viewport.DrawingCanvas().LineTo(e.X, e.Y);
}

void TNavoSubdivisionControlFace::DrawWireframe(TNavoViewportInterface& Viewport) {
  const bool selected = Selected();
  const TColor layerColor = FLayer != nullptr ? FLayer->Color() : FOwner->LayerColor;
  const bool mirror = FOwner->DrawMirror && FLayer != nullptr && FLayer->Symmetric();
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetPenColor(selected ? FOwner->Selectedcolor : layerColor);
  for (const auto& edge : FEdges) edge->Draw(mirror, Viewport);
  if (!selected) {
    const TRgb c = RgbOf(layerColor);
    // Unselected faces draw their border pieces at 60 percent of the layer colour, so 100 becomes
    // 60, which sets the control net apart from the interior edges. A selected face keeps one pen
    // for both.
    auto dim = [](uint8_t v) { return static_cast<int32_t>(std::nearbyint(v * 0.6)); };
    Viewport.SetPenColor(RGBColor(dim(c.R), dim(c.G), dim(c.B)));
  }
  for (TNavoSubdivisionEdge* edge : FControlEdges) edge->Draw(mirror, Viewport);
  if (selected && FOwner->ShowNormals) {
    Viewport.SetPenColor(FOwner->NormalColor);
    std::vector<TNavosubdivisionPoint*> points;
    for (const auto& child : FChildren) {
      for (TNavosubdivisionPoint* p : child->Points()) {
        // Neighbouring children share corners, so each point is listed once to keep its normal
        // from being drawn repeatedly. The search is linear, and its cost grows with the square of
        // the point count.
        if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
      }
    }
    for (TNavosubdivisionPoint* p : points) {
      const T3DCoordinate n = p->Normal();
      DrawNormalLine(Viewport, p->Coordinate(), n);
      if (mirror) DrawNormalLine(Viewport, MirrorY(p->Coordinate()), MirrorY(n));
    }
  }
}

// Needs a layer; DrawShaded returns before calling this when there is none.
void TNavoSubdivisionControlFace::DrawUnderWater(TNavoViewportInterface& Viewport, bool Mirror) {
  const TRgb layer = RgbOf(FLayer->Color());
  const TRgb water = RgbOf(FOwner->UnderWaterColor);
  const uint8_t alpha = FLayer->AlphaBlend;
  const int8_t offset = FOwner->ZBufferOffset8();
  const auto& transform = FOwner->OnRequestTransformation;
  const T3DPlane& plane = FOwner->WaterlinePlane;
  // The wet part takes the under-water colour on both faces: a net may be modelled turned
  // either way, and the mirror image turns every face over, so the layer colour on the
  // back of a face left one side or the other without it.
  // In a wave the hull is split where the wave surface meets it: each triangle is moved by
  // the wave, split by the flat waterline, and every part is moved back, so the hull
  // keeps its shape and only the wet part follows the wave.
  const bool wave = FOwner->UseWave();
  const T3DCoordinate normal{plane.a, plane.b, plane.c};
  T3DCoordinate min = FMin, max = FMax;
  if (Mirror) MirrorYRange(min, max);
  // The box is adjusted for the wave before it is classified, because the test below must hold for
  // the moved triangles.
  if (wave) FOwner->OnWaveExtents(normal, min, max);
  TNavoSurfaceClassification side = scOnPlane;
  // One test of the whole box decides for every child: a box entirely on one side needs no
  // splitting, and only a box that meets the plane has its triangles cut one by one.
  ClassifyBox(min, max, plane, side);
  // Applied only when a point is handed to the viewport, since the waterline plane is compared
  // with untransformed points.
  auto put = [&](T3DCoordinate p) {
    if (transform) transform(p, p);
    return p;
  };
  TNavoCoordinateArray front, back;
  for (const auto& child : FChildren) {
    const int32_t n = child->NumberOfpoints();
    // A quadrilateral gives the triangles 0, 1, 2 and 0, 2, 3.
    for (int32_t k = 2; k < n; ++k) {
      T3DCoordinate p1 = child->GetPoint(0)->Coordinate();
      T3DCoordinate p2 = child->GetPoint(k - 1)->Coordinate();
      T3DCoordinate p3 = child->GetPoint(k)->Coordinate();
      if (Mirror) {
        p1 = MirrorY(p1);
        // Mirroring reverses the winding, and exchanging two corners restores it: A, B, C is drawn
        // as A', C', B'.
        std::swap(p2, p3);
        p2 = MirrorY(p2);
        p3 = MirrorY(p3);
      }
      if (side == scOnPlane || side == scSpanning) {
        int32_t nf = 0, nb = 0;
        if (wave) {
          T3DCoordinate n1, n2, n3;
          FOwner->OnWaveTransformTriangle(normal, p1, p2, p3, n1, n2, n3);
          SplitTriangleDifference(p1, p2, p3, n1, n2, n3, plane, nf, nb, front, back);
        } else {
          SplitTriangle(p1, p2, p3, plane, nf, nb, front, back);
        }
        // Each side of the cut is a polygon drawn as a fan. A triangle cut through two sides
        // leaves three points on one side and four on the other, making one and two triangles; a
        // count below three draws nothing.
        for (int32_t i = 2; i < nf; ++i) {
          Viewport.ShadeTriangle(put(front[0]), put(front[i - 1]), put(front[i]), layer.R, layer.G, layer.B, offset,
                                 alpha, false);
        }
        for (int32_t i = 2; i < nb; ++i) {
          Viewport.ShadeTriangle(put(back[0]), put(back[i - 1]), put(back[i]), water.R, water.G, water.B, water.R,
                                 water.G, water.B, alpha);
        }
      } else if (side == scBack) {
        Viewport.ShadeTriangle(put(p1), put(p2), put(p3), water.R, water.G, water.B, water.R, water.G, water.B, alpha);
      } else {
        Viewport.ShadeTriangle(put(p1), put(p2), put(p3), layer.R, layer.G, layer.B, offset, alpha, false);
      }
    }
  }
}

void TNavoSubdivisionControlFace::DrawShaded(TNavoViewportInterface& Viewport) {
  if (FLayer == nullptr) return;
  const TNavoViewportMode mode = Viewport.ViewportMode();
  const bool mirror = FOwner->DrawMirror && FLayer->Symmetric();
  // Only plain shading of a layer used in hydrostatics is divided at the waterline; the other
  // modes go on below.
  if (FOwner->ShadeUnderWater && mode == vmShade && FLayer->UseInHydrostatics()) {
    DrawUnderWater(Viewport, false);
    if (mirror) DrawUnderWater(Viewport, true);
    return;
  }
  const TRgb layer = RgbOf(FLayer->Color());
  const uint8_t alpha = FLayer->AlphaBlend;
  const int8_t offset = FOwner->ZBufferOffset8();
  const auto& transform = FOwner->OnRequestTransformation;
  // Mirrors before transforming, because the mirror plane belongs to the model's own coordinates;
  // the other order would give a different place for most transformations.
  auto put = [&](T3DCoordinate p, bool mirrored) {
    if (mirrored) p = MirrorY(p);
    if (transform) transform(p, p);
    return p;
  };
  const auto& curvature = FOwner->GausCurvature();
  // A point whose list index falls outside the curvature table counts as zero, so drawing also
  // works while the table is empty.
  auto valueOf = [&](const TNavosubdivisionPoint* p) -> long double {
    const int32_t i = p->ListIndex();
    return i >= 0 && i < static_cast<int32_t>(curvature.size()) ? curvature[i] : 0.0L;
  };
  for (const auto& child : FChildren) {
    const int32_t n = child->NumberOfpoints();
    for (int32_t k = 2; k < n; ++k) {
      const TNavosubdivisionPoint* a = child->GetPoint(0);
      const TNavosubdivisionPoint* b = child->GetPoint(k - 1);
      const TNavosubdivisionPoint* c = child->GetPoint(k);
      for (int32_t pass = 0; pass < (mirror ? 2 : 1); ++pass) {
        const bool m = pass == 1;
        if (mode == vmShade) {
          Viewport.ShadeTriangle(put(a->Coordinate(), m), put(b->Coordinate(), m), put(c->Coordinate(), m), layer.R,
                                 layer.G, layer.B, offset, alpha, false);
        } else if (mode == vmShadeZebra) {
          // The eye is rotated back into the model's coordinates, where the corner points and
          // normals are compared with it.
          const T3DCoordinate eye = Viewport.RotatedPointBack(Viewport.CameraLocation());
          const T3DCoordinate face = TriangleNormal(a->Coordinate(), b->Coordinate(), c->Coordinate());
          const TNavosubdivisionPoint* corners[3] = {a, b, c};
          T3DCoordinate p[3], nrm[3];
          for (int32_t j = 0; j < 3; ++j) {
            const TNavoVertexType t = corners[j]->VertexType();
            // Regular and dart points use their smooth normal; at crease and corner points the
            // flat triangle normal keeps the stripes broken across a sharp line.
            nrm[j] = t == svRegular || t == svDart ? corners[j]->Normal() : face;
            p[j] = corners[j]->Coordinate();
            if (m) {
              p[j] = MirrorY(p[j]);
              nrm[j] = MirrorY(nrm[j]);
            }
          }
          ZebraTriangle(Viewport, eye, p, nrm, layer, RgbOf(FOwner->ZebraColor), alpha, offset);
        } else if (mode == vmEnvironmentMap) {
          auto normal = [&](const TNavosubdivisionPoint* p) {
            // Unlike the zebra stripes, a dart point goes through CreaseNormal here, which may
            // blend in the face across a smooth edge.
            T3DCoordinate nrm = p->VertexType() == svRegular ? p->Normal() : CreaseNormal(child.get(), p);
            return m ? MirrorY(nrm) : nrm;
          };
          Viewport.ShadeTriangle_EnvMap(put(a->Coordinate(), m), put(b->Coordinate(), m), put(c->Coordinate(), m),
                                        normal(a), normal(b), normal(c), offset, alpha);
        } else {
          // Every remaining mode passes the curvature at the corners instead of a colour and
          // leaves the colouring to the viewport.
          T3DCoordinate pa = a->Coordinate(), pb = b->Coordinate(), pc = c->Coordinate();
          if (m) {
            pa = MirrorY(pa);
            pb = MirrorY(pb);
            pc = MirrorY(pc);
          }
          Viewport.ShadeTriangle(pa, pb, pc, valueOf(a), valueOf(b), valueOf(c));
        }
      }
    }
  }
}

void TNavoSubdivisionControlFace::Draw(TNavoViewportInterface& Viewport) {
  // Must come first: the methods called below loop over the member lists themselves, not through
  // the accessors that would make the elements.
  MakePendingElements();
  if (Viewport.ViewportMode() == vmWireFrame) {
    DrawWireframe(Viewport);
  } else {
    DrawShaded(Viewport);
  }
}

void TNavoSubdivisionControlFace::Draw(TNavoViewportInterface& Viewport, float MinCurvature, float MaxCurvature) {
  MakePendingElements();
  const auto& curvature = FOwner->GausCurvature();
  auto colourOf = [&](const TNavosubdivisionPoint* p) {
    const int32_t i = p->ListIndex();
    const double c = i >= 0 && i < static_cast<int32_t>(curvature.size()) ? curvature[i] : 0.0;
    double t = 0.5;
    // Nearly flat points take the middle of the spectrum at 0.5. Positive curvature runs from
    // there down to 0 at MaxCurvature and negative curvature up to 1 at MinCurvature. The fifth
    // root spreads out small values: a 32nd of MaxCurvature gives 0.25, a 32nd of MinCurvature
    // 0.75. Each limit must have the sign of the values divided by it, since pow has no real
    // result for a negative base here.
    if (std::fabs(c) >= 1e-4) {
      t = c > 0.0 ? 1.0 - (0.5 + 0.5 * std::pow(c / MaxCurvature, 0.2))
                  : 1.0 - (0.5 - 0.5 * std::pow(c / MinCurvature, 0.2));
    }
    TRgb rgb{};
    SpectrumColor(t, rgb.R, rgb.G, rgb.B);
    return rgb;
  };
  const bool mirror = FOwner->DrawMirror && FLayer != nullptr && FLayer->Symmetric();
  for (const auto& child : FChildren) {
    const int32_t n = child->NumberOfpoints();
    for (int32_t k = 2; k < n; ++k) {
      const TNavosubdivisionPoint* pts[3] = {child->GetPoint(0), child->GetPoint(k - 1), child->GetPoint(k)};
      // The colours depend on the points alone, so both passes share them.
      TRgb colours[3] = {colourOf(pts[0]), colourOf(pts[1]), colourOf(pts[2])};
      for (int32_t pass = 0; pass < (mirror ? 2 : 1); ++pass) {
        T3DCoordinate p[3];
        for (int32_t j = 0; j < 3; ++j) p[j] = pass == 1 ? MirrorY(pts[j]->Coordinate()) : pts[j]->Coordinate();
        // The normal comes from the points of this pass, so the mirror image is lit by its own
        // orientation. One normal and one centre serve all three corners, so within a triangle
        // only the curvature colour varies.
        const T3DCoordinate normal = Viewport.RotatedNormal(TriangleNormal(p[0], p[1], p[2]));
        const T3DCoordinate centre = Viewport.RotatedPoint(
            T3DCoordinate{(p[0].X + p[1].X + p[2].X) / 3, (p[0].Y + p[1].Y + p[2].Y) / 3, (p[0].Z + p[1].Z + p[2].Z) / 3});
        TRgb lit[3];
        for (int32_t j = 0; j < 3; ++j) {
          Viewport.ShadedColor(centre, normal, colours[j].R, colours[j].G, colours[j].B, lit[j].R, lit[j].G, lit[j].B);
        }
        Viewport.ShadeTriangle(p[0], p[1], p[2], lit[0].R, lit[0].G, lit[0].B, lit[1].R, lit[1].G, lit[1].B, lit[2].R,
                               lit[2].G, lit[2].B, 255);
      }
    }
  }
}

}  // namespace navo
