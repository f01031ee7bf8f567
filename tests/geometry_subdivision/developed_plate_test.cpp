// Developing plates: exact developments of flat, cylindrical and conical facets, the
// errors of a doubly curved patch, mirror detection and the layer's plates.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

#include "geometry/coordinates.h"
#include "geometry/subdivision/developed_plate.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry_subdivision/developed_plate_nets.h"
#include "platform/ui.h"

namespace navo {
namespace {

using testnets::DevelopedArea;
using testnets::Faceted;
using testnets::Strip;
using testnets::TPlateSurface;

constexpr double kPi = std::numbers::pi;

double LargestEdgeError(const TNavoDevelopedPatch& Plate) {
  return std::max(std::fabs(Plate.MaxError()), std::fabs(Plate.MinError()));
}

// The developed position of the plate point at the place of control point P (corners
// keep their place in the subdivided mesh).
T2DCoordinate Developed(const TNavoDevelopedPatch& Plate, const TNavosubdivisionPoint* P) {
  for (size_t i = 0; i < Plate.Points().size(); ++i) {
    if (Plate.Points()[i]->Coordinate() == P->Coordinate()) return Plate.Coordinates2D()[i].Coordinate;
  }
  ADD_FAILURE() << "no plate point at the control point";
  return {};
}

double Distance2D(const T2DCoordinate& A, const T2DCoordinate& B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// A cylinder strip of radius R around the X axis from angle A0 over Span in Segments
// facets, length L.
testnets::TNet CylinderStrip(double R, double A0, double Span, int32_t Segments, double L) {
  return Faceted(Strip(Segments, [&](int32_t Row, int32_t I) {
    const double phi = A0 + Span * I / Segments;
    return T3DCoordinate{static_cast<float>(Row * L), static_cast<float>(R * std::cos(phi)),
                         static_cast<float>(R * std::sin(phi))};
  }));
}

TEST(DevelopedPlate, FlatQuadrilateralDevelopsExactlyWithItsLongSideHorizontal) {
  TPlateSurface s(Faceted(testnets::TNet{{{0, 0, 0}, {3, 0, 1}, {3, 1, 1}, {0, 1, 0}}, {{0, 1, 2, 3}}, {}, {}}));
  auto plate = s.Develop();
  ASSERT_EQ(plate->DevelopedFaces().size(), 4u);
  EXPECT_LT(LargestEdgeError(*plate), 2e-6);
  EXPECT_LT(std::fabs(plate->TotalAreaError()), 2e-6L);
  EXPECT_LT(plate->MaxAreaError(), 2e-6L);
  EXPECT_NEAR(static_cast<double>(DevelopedArea(*plate)), static_cast<double>(s.Area3D()), 2e-6);
  EXPECT_NEAR(static_cast<double>(s.Area3D()), std::sqrt(10.0), 2e-6);
  T3DCoordinate min, max;
  plate->Extents(min, max);
  EXPECT_NEAR(max.X - min.X, std::sqrt(10.0), 1e-5);
  EXPECT_NEAR(max.Y - min.Y, 1.0, 1e-5);
  // The four plate corners, each with one face of the plate.
  EXPECT_EQ(plate->Corners().size(), 4u);
  EXPECT_EQ(plate->BoundaryEdges().size(), 8u);
  EXPECT_GE(plate->NumberOfIterations(), 1);
}

// A strip of a circular cylinder unrolls to a rectangle: its length along the axis and
// its width the length of the polygon around it.
TEST(DevelopedPlate, CylinderStripDevelopsToARectangleOfThePolygonsArcLength) {
  struct TCase {
    double R, A0, Span, L;
    int32_t Segments;
  } cases[] = {{2.0, 0.2, kPi / 2, 3.0, 6}, {5.0, -1.0, 2.5, 1.5, 10}, {1.0, 0.0, kPi, 4.0, 8}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.R);
    TPlateSurface s(CylinderStrip(c.R, c.A0, c.Span, c.Segments, c.L));
    auto plate = s.Develop();
    const double polygon = c.Segments * 2.0 * c.R * std::sin(c.Span / c.Segments / 2.0);
    T3DCoordinate min, max;
    plate->Extents(min, max);
    const double longer = std::max(c.L, polygon), shorter = std::min(c.L, polygon);
    EXPECT_NEAR(max.X - min.X, longer, 2e-5 * longer);
    EXPECT_NEAR(max.Y - min.Y, shorter, 2e-5 * longer);
    EXPECT_LT(LargestEdgeError(*plate), 1e-5 * c.R);
    EXPECT_NEAR(static_cast<double>(DevelopedArea(*plate)), static_cast<double>(s.Area3D()), 2e-5 * c.L * polygon);
    EXPECT_NEAR(static_cast<double>(s.Area3D()), c.L * polygon, 2e-5 * c.L * polygon);
    EXPECT_LT(std::fabs(plate->TotalAreaError()), 2e-5L * c.L * polygon);
    // The developed corners (and the points kept as corners) lie on the rectangle.
    ASSERT_GE(plate->Corners().size(), 4u);
    std::vector<T3DCoordinate> corners;
    for (const auto* p : plate->Corners()) corners.push_back(plate->GetPlatePoint(plate->IndexOfPoint(p)));
    int32_t boxCorners = 0;
    for (const T3DCoordinate& p : corners) {
      const bool onX = std::fabs(p.X - min.X) < 1e-4 * longer || std::fabs(p.X - max.X) < 1e-4 * longer;
      const bool onY = std::fabs(p.Y - min.Y) < 1e-4 * longer || std::fabs(p.Y - max.Y) < 1e-4 * longer;
      EXPECT_TRUE(onX || onY);
      boxCorners += onX && onY ? 1 : 0;
    }
    EXPECT_EQ(boxCorners, 4);
  }
}

// A frustum strip of a cone with apex at the origin, axis X, base radius r at x = H,
// spanning Alpha around the axis, unrolls to an annular sector of angle Alpha·r/s.
TEST(DevelopedPlate, ConeStripDevelopsToAnAnnularSector) {
  struct TCase {
    double R, H, Alpha;
    int32_t Segments;
  } cases[] = {{1.0, 2.0, kPi / 2, 8}, {2.0, 1.0, kPi, 16}, {1.5, 3.0, 2.0, 12}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Alpha);
    const double slant = std::hypot(c.R, c.H);
    TPlateSurface s(Faceted(Strip(c.Segments, [&](int32_t Row, int32_t I) {
      const double f = Row == 0 ? 0.5 : 1.0;  // inner and outer circle
      const double phi = c.Alpha * I / c.Segments;
      return T3DCoordinate{static_cast<float>(f * c.H), static_cast<float>(f * c.R * std::cos(phi)),
                           static_cast<float>(f * c.R * std::sin(phi))};
    })));
    auto plate = s.Develop();
    // The generators at both ends of the strip: inner to outer control point.
    const auto& faces = s.Layer->Faces();
    const auto* first = faces.front();
    const auto* last = faces.back();
    const T2DCoordinate a0 = Developed(*plate, first->GetPoint(0)), a1 = Developed(*plate, first->GetPoint(3));
    const T2DCoordinate b0 = Developed(*plate, last->GetPoint(1)), b1 = Developed(*plate, last->GetPoint(2));
    const double angleA = std::atan2(a1.Y - a0.Y, a1.X - a0.X);
    const double angleB = std::atan2(b1.Y - b0.Y, b1.X - b0.X);
    double sector = std::fabs(angleB - angleA);
    if (sector > kPi) sector = 2 * kPi - sector;
    // Each facet is an isosceles trapezoid whose sides meet at the apex at the angle of
    // its chord seen from the apex.
    const double facets = c.Segments * 2.0 * std::asin(c.R * std::sin(c.Alpha / c.Segments / 2.0) / slant);
    EXPECT_NEAR(sector, facets, 2e-5);
    EXPECT_NEAR(sector, c.Alpha * c.R / slant, 0.01 * c.Alpha * c.R / slant);
    // The generators keep their true length: half the slant.
    EXPECT_NEAR(Distance2D(a0, a1), slant / 2, 1e-5);
    EXPECT_NEAR(Distance2D(b0, b1), slant / 2, 1e-5);
    EXPECT_LT(LargestEdgeError(*plate), 1e-5);
    EXPECT_NEAR(static_cast<double>(DevelopedArea(*plate)), static_cast<double>(s.Area3D()), 1e-5 * s.Area3D());
  }
}

// A doubly curved patch on a 4 × 4 control grid of spacing 0.6: a piece of a sphere of
// radius 3 (Kind 0) or of a saddle z = (x² − y²) / 6 (Kind 1).
testnets::TNet DoublyCurved(int32_t Kind) {
  testnets::TNet net;
  const int32_t n = 4;
  for (int32_t j = 0; j <= n; ++j) {
    for (int32_t i = 0; i <= n; ++i) {
      const double x = (i - n / 2.0) * 0.6, y = (j - n / 2.0) * 0.6;
      const double z = Kind == 0 ? std::sqrt(9.0 - x * x - y * y) : (x * x - y * y) / 6.0;
      net.Points.push_back(T3DCoordinate{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t i = 0; i < n; ++i) {
      const int32_t a = j * (n + 1) + i;
      net.Faces.push_back({a, a + 1, a + n + 2, a + n + 1});
    }
  }
  return net;
}

// Non-developable input: the errors show it, and the seed search ends. Quadrilaterals
// are not rigid: their diagonals take up the distortion, so the edges may keep their
// lengths while the areas cannot. Triangles are rigid: the edges that close the
// development come out too long on the sphere (a gap opens) and too short on the saddle
// (the triangles overlap).
TEST(DevelopedPlate, DoublyCurvedPatchReportsEdgeAndAreaErrors) {
  for (const int32_t kind : {0, 1}) {
    for (const bool faceted : {false, true}) {
      for (const bool triangles : {false, true}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " faceted " << faceted << " triangles " << triangles);
        const testnets::TNet shape = triangles ? testnets::Triangulated(DoublyCurved(kind)) : DoublyCurved(kind);
        TPlateSurface s(faceted ? Faceted(shape) : shape);
        auto plate = s.Develop();
        EXPECT_GT(plate->MaxAreaError(), 1e-3L);
        if (triangles && kind == 0) {
          EXPECT_GT(plate->MaxError(), 1e-4);
        }
        if (triangles && kind == 1) {
          EXPECT_LT(plate->MinError(), -1e-4);
        }
        EXPECT_GE(plate->MaxError(), plate->MinError());
        EXPECT_GE(plate->NumberOfIterations(), 1);
        EXPECT_LE(plate->NumberOfIterations(), 26);
        EXPECT_EQ(plate->Points().size(), plate->Coordinates2D().size());
      }
    }
  }
}

TEST(DevelopedPlate, EmptyPlateNotesTheSeedMessageAndDefaultExtents) {
  TPlateSurface s(Faceted(testnets::TNet{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {}, {}}));
  TNavoDevelopedPatch plate(s.Layer);
  ScopedHeadlessUi ui;
  plate.Unroll({});
  // The surface keeps the text for the caller to show; the plate shows nothing.
  EXPECT_TRUE(ui->Shown.empty());
  ASSERT_EQ(s.S.Notices().Items().size(), 1u);
  EXPECT_EQ(s.S.Notices().Items()[0].Text, "Seed could not be found!");
  T3DCoordinate min, max;
  plate.Extents(min, max);
  EXPECT_EQ(min, (T3DCoordinate{-1, -1, 0}));
  EXPECT_EQ(max, (T3DCoordinate{1, 1, 0}));
  EXPECT_EQ(plate.MaxError(), 0.0);
  EXPECT_EQ(plate.MinError(), 0.0);
}

// A flat transom of a symmetric layer on the centre plane unfolds about its centre line;
// a curved side plate touching the centre plane does not, and the layer gives it a port
// partner.
TEST(DevelopedPlate, MirrorLineOfAFlatTransomAndPortPartnerOfASidePlate) {
  // Transom in the plane X = 0 from the centre line Y = 0 to the side Y = 1.5 + Z / 2,
  // Z = 0 to 1, with centre-line points crowded at the top so that the last two chain
  // points lie 0.000005 apart.
  testnets::TNet transom = Faceted(Strip(3, [](int32_t Row, int32_t I) {
    const float z[] = {0.0f, 0.6f, 0.99999f, 1.0f};
    return T3DCoordinate{0.0f, Row * (1.5f + 0.5f * z[I]), z[I]};
  }));
  TPlateSurface t(transom, true);
  std::vector<std::unique_ptr<TNavoDevelopedPatch>> plates;
  t.Layer->Unroll(plates);
  ASSERT_EQ(plates.size(), 1u);
  TNavoDevelopedPatch& plate = *plates[0];
  EXPECT_TRUE(plate.Mirror());
  EXPECT_EQ(plate.Name(), t.Layer->Name());
  // The mirror images widen the plate across the centre line to the full transom.
  T3DCoordinate min, max;
  plate.Extents(min, max);
  EXPECT_NEAR(std::max(max.X - min.X, max.Y - min.Y), 4.0, 0.05);
  // The centre line's chain ends at two points 0.000005 apart; its interior points are
  // measured from the line through its ends, which is well defined however close two
  // chain points lie.
  std::vector<TNavoSubdivisionEdge*> centre;
  for (TNavoSubdivisionEdge* e : plate.Edges()) {
    if (e->NumberOfFaces() == 1 && std::fabs(e->StartPoint()->Coordinate().Y) <= 1e-4f &&
        std::fabs(e->EndPoint()->Coordinate().Y) <= 1e-4f) {
      centre.push_back(e);
    }
  }
  const auto chain = plate.ChainEdges(centre).front();
  ASSERT_EQ(chain.size(), 7u);
  auto flat = [&](const TNavosubdivisionPoint* P) {
    const T2DCoordinate c = plate.Coordinates2D()[plate.IndexOfPoint(P)].Coordinate;
    return T3DCoordinate{c.X, c.Y, 0.0f};
  };
  for (size_t i = 1; i + 1 < chain.size(); ++i) {
    EXPECT_LE(PointLineDistance(flat(chain[i]), flat(chain.front()), flat(chain.back())), 0.0015f);
  }
  // Every mirrored point lies as far from the developed centre line as its original.
  for (int32_t i = 0; i < static_cast<int32_t>(plate.Points().size()); ++i) {
    const T3DCoordinate p = plate.GetPlatePoint(i), m = plate.GetMirroredPlatePoint(i);
    EXPECT_NEAR(std::hypot(p.X - m.X, p.Y - m.Y), 2.0 * plate.Points()[i]->Coordinate().Y, 1e-4);
  }

  // A bilge strip from the keel (Y = 0) round to the side: normals with Y components.
  TPlateSurface side(CylinderStrip(1.0, -kPi / 2, kPi / 2, 6, 2.0), true);
  plates.clear();
  side.Layer->Unroll(plates);
  ASSERT_EQ(plates.size(), 2u);
  EXPECT_FALSE(plates[0]->Mirror());
  EXPECT_EQ(plates[0]->Name(), side.Layer->Name() + " (SB)");
  EXPECT_EQ(plates[1]->Name(), side.Layer->Name() + " (P)");
  EXPECT_FLOAT_EQ(plates[1]->Rotation(), -plates[0]->Rotation());
  for (size_t i = 0; i < plates[0]->Coordinates2D().size(); ++i) {
    EXPECT_EQ(plates[1]->Coordinates2D()[i].Coordinate.X, plates[0]->Coordinates2D()[i].Coordinate.X);
    EXPECT_EQ(plates[1]->Coordinates2D()[i].Coordinate.Y, -plates[0]->Coordinates2D()[i].Coordinate.Y);
  }
  EXPECT_EQ(plates[1]->EdgeErrors(), plates[0]->EdgeErrors());
}

TEST(DevelopedPlate, LayerOfTwoSeparatePlatesGivesNumberedParts) {
  testnets::TNet net = Faceted(testnets::TNet{
      {{0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {3, 1, 0}, {4, 1, 0}, {4, 2, 0}, {3, 2, 0}},
      {{0, 1, 2, 3}, {4, 5, 6, 7}},
      {},
      {}});
  TPlateSurface s(net, true);
  std::vector<std::unique_ptr<TNavoDevelopedPatch>> plates;
  s.Layer->Unroll(plates);
  ASSERT_EQ(plates.size(), 4u);
  const std::string name = s.Layer->Name();
  EXPECT_EQ(plates[0]->Name(), name + " part 1 (SB)");
  EXPECT_EQ(plates[1]->Name(), name + " part 1 (P)");
  EXPECT_EQ(plates[2]->Name(), name + " part 2 (SB)");
  EXPECT_EQ(plates[3]->Name(), name + " part 2 (P)");
  // Groups start from the last face still unassigned: part 1 is the plate at X 3 to 4.
  for (const auto& [plate, low, high] : {std::tuple{plates[0].get(), 3.0f, 4.0f}, {plates[2].get(), 0.0f, 1.0f}}) {
    ASSERT_FALSE(plate->Points().empty());
    for (const TNavosubdivisionPoint* p : plate->Points()) {
      EXPECT_GE(p->Coordinate().X, low - 1e-4f);
      EXPECT_LE(p->Coordinate().X, high + 1e-4f);
    }
  }
}

TEST(DevelopedPlate, MirrorOnScreenFlipsOnceAndNeverOnAMirroredPlate) {
  TPlateSurface s(CylinderStrip(2.0, 0.3, 1.0, 4, 3.0));
  auto plate = s.Develop();
  plate->SetRotation(10.0f);
  const T2DCoordinate min = plate->Min2D(), max = plate->Max2D();
  plate->SetMirrorOnScreen(true);
  plate->SetMirrorOnScreen(true);
  EXPECT_FLOAT_EQ(plate->Rotation(), -10.0f);
  EXPECT_FLOAT_EQ(plate->Min2D().Y, -max.Y);
  EXPECT_FLOAT_EQ(plate->Max2D().Y, -min.Y);
  plate->SetMirrorOnScreen(false);
  EXPECT_FLOAT_EQ(plate->Rotation(), 10.0f);
  EXPECT_EQ(plate->Min2D(), min);
}

}  // namespace
}  // namespace navo
