// The filling search on the shaped fixtures against scipy's brentq: a double bottom cut by
// the chine hull, a trapezoidal advanced box, a horizontal cylinder extrusion, a vertical
// cylinder as external geometry and its D-shape cut by the box. Python measures the volume
// below a plane on the compartment's own closed mesh with its own clipping, so the judge
// shares nothing with the tank's volume code but the faces.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include "support/python_judge.h"
#include "tank_fixtures.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank_external.h"

namespace navo {
namespace {

using namespace tanktest;

// Each block: "mesh T" and T triangles of nine coordinates, then "fill V mu nx ny nz" lines
// asking for the level L of the plane n·x = L (n a unit vector) below which mu times the
// mesh's volume is V. The volume below a plane is the sum of the signed tetrahedra from a
// point on the plane to the triangles clipped to the plane's lower side: the cap the cut
// leaves lies in the plane and adds nothing. Prints the mesh volume per mesh, and per fill
// L and dV/dL (mu times the cut's area, over which a volume error spreads).
const char* kClippedBrentqJudge = R"(
import sys
from scipy.optimize import brentq

def below(tris, n, level):
    o = [level * c for c in n]
    total = 0.0
    for tri in tris:
        rel = [[p[i] - o[i] for i in range(3)] for p in tri]
        side = [n[0] * p[0] + n[1] * p[1] + n[2] * p[2] for p in rel]
        poly = []
        for k in range(3):
            p, sp, q, sq = rel[k], side[k], rel[(k + 1) % 3], side[(k + 1) % 3]
            if sp <= 0:
                poly.append(p)
            if (sp <= 0) != (sq <= 0):
                t = sp / (sp - sq)
                poly.append([p[i] + t * (q[i] - p[i]) for i in range(3)])
        for k in range(1, len(poly) - 1):
            a, b, c = poly[0], poly[k], poly[k + 1]
            total += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
                      + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6
    return total

tris, lines = [], open(sys.argv[1]).read().split('\n')
k = 0
while k < len(lines):
    words = lines[k].split()
    k += 1
    if not words:
        continue
    if words[0] == 'mesh':
        count = int(words[1])
        tris = []
        for line in lines[k:k + count]:
            c = list(map(float, line.split()))
            tris.append([c[0:3], c[3:6], c[6:9]])
        k += count
        print('volume', repr(below(tris, [0.0, 0.0, 1.0], 1e9)))
        continue
    v, mu, nx, ny, nz = map(float, words[1:])
    n = [nx, ny, nz]
    heights = [n[0] * p[0] + n[1] * p[1] + n[2] * p[2] for tri in tris for p in tri]
    f = lambda level: mu * below(tris, n, level) - v
    level = brentq(f, min(heights), max(heights), xtol=1e-12, rtol=1e-14)
    slope = (f(level + 1e-4) - f(level - 1e-4)) / 2e-4
    print('fill', repr(level), repr(slope))
)";

// A fixture with what its tank hangs on; the tank goes first when the fixture goes.
struct TFillFixture {
  std::string Name;
  double Length = 0;  // over which a trim of ±2 m is taken
  std::unique_ptr<TNavoHydrostaticHull> Hull;
  std::unique_ptr<TRecordingHost> Host;
  std::unique_ptr<TNavoTankExternal> External;
  std::unique_ptr<TNavoTank> Tank;
};

std::unique_ptr<TFillFixture> ChineDoubleBottomFixture() {
  auto f = std::make_unique<TFillFixture>();
  f->Name = "chine double bottom";
  f->Length = 20;
  f->Hull = std::make_unique<TNavoHydrostaticHull>(ChineHull(20, 4));
  f->Host = std::make_unique<TRecordingHost>(f->Hull.get());
  f->Tank = std::make_unique<TNavoTank>(nullptr, f->Host.get());
  auto* box = static_cast<TNavoTankBoxCompartment*>(f->Tank->AddNewCompartment(ctBoxSimple));
  box->SetPermeability(0.9f);
  SetBox(*box, "4", "10", "0", "Shell", "Shell", "2.5");
  return f;
}

std::unique_ptr<TFillFixture> TrapezoidFixture() {
  auto f = std::make_unique<TFillFixture>();
  f->Name = "trapezoidal advanced box";
  f->Length = 8;
  f->Tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  AddTrapezoidBox(*f->Tank, 0.9f);
  return f;
}

std::unique_ptr<TFillFixture> HorizontalCylinderFixture() {
  auto f = std::make_unique<TFillFixture>();
  f->Name = "horizontal cylinder";
  f->Length = 10;
  f->Tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  auto* e = static_cast<TNavoTankExtrusionCompartment*>(f->Tank->AddNewCompartment(ctExtruded));
  e->SetPermeability(0.95f);
  e->SetCompartmentSide(csCenter);
  SetPolygonSection(*e, 32, 1.5, 3);
  return f;
}

// The 32-gon prism of radius 2 and height 4 wrapped by a centre box from Aft forward.
std::unique_ptr<TFillFixture> VerticalCylinderFixture(const char* Name, const char* Aft) {
  auto f = std::make_unique<TFillFixture>();
  f->Name = Name;
  f->Length = 4;
  f->External = std::make_unique<TNavoTankExternal>();
  AddPolygonPrism(f->External->Surface(), 32, 2, 4);
  f->Tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  AddPlainBox(*f->Tank, Aft, "3", "-3", "3", "-1", "5", csCenter, 0.85f)->SetExternalTank(f->External.get());
  return f;
}

// The compartment's faces as triangles (fans of each ring), one per line.
std::string Triangles(TNavoPolyMesh& Mesh, int& Count) {
  std::ostringstream out;
  out.precision(9);
  Count = 0;
  for (const TNavoPolyMeshFace* f : Mesh.FaceList()) {
    const auto& ring = f->Points();
    for (size_t k = 2; k < ring.size(); ++k) {
      for (const TNavoPolyMeshPoint* p : {ring[0], ring[k - 1], ring[k]})
        out << p->Coordinate().X << ' ' << p->Coordinate().Y << ' ' << p->Coordinate().Z << ' ';
      out << '\n';
      ++Count;
    }
  }
  return out.str();
}

struct TFill {
  std::string Name;
  double Target, Level;
};

TEST(FillingJudge, ShapedFixturesFillWhereBrentqFindsTheLevel) {
  const std::function<std::unique_ptr<TFillFixture>()> makers[] = {
      ChineDoubleBottomFixture, TrapezoidFixture, HorizontalCylinderFixture,
      [] { return VerticalCylinderFixture("vertical cylinder", "-3"); },
      [] { return VerticalCylinderFixture("D-shape", "0.8"); }};
  std::vector<std::unique_ptr<TFillFixture>> fixtures;
  std::ostringstream input;
  input.precision(17);
  std::vector<TFill> fills;
  std::vector<double> mu;
  for (const auto& make : makers) {
    fixtures.push_back(make());
    TFillFixture& f = *fixtures.back();
    SCOPED_TRACE(f.Name);
    TNavoTank& tank = *f.Tank;
    ASSERT_FALSE(tank.GetError());
    ASSERT_EQ(tank.NumberOfCompartments(), 1);
    int count = 0;
    const std::string triangles = Triangles(tank.Compartment(0)->Surface(), count);
    input << "mesh " << count << '\n' << triangles;
    mu.push_back(tank.Compartment(0)->GetPermeability());
    const double heel15 = 15 * std::numbers::pi / 180, heel20 = 20 * std::numbers::pi / 180;
    const double trim = 2 / f.Length;
    const std::pair<const char*, T3DCoordinate> attitudes[] = {
        {"upright", {0, 0, 1}},
        {"heel 15", {0, static_cast<float>(-std::sin(heel15)), static_cast<float>(std::cos(heel15))}},
        {"heel 20", {0, static_cast<float>(std::sin(heel20)), static_cast<float>(std::cos(heel20))}},
        {"trim +2", NormalizeVector({static_cast<float>(-trim), 0, 1})},
        {"trim -2", NormalizeVector({static_cast<float>(trim), 0, 1})},
    };
    for (const auto& [attitude, normal] : attitudes)
      for (double fraction : {0.1, 0.5, 0.9}) {
        const std::string name = f.Name + " " + attitude + " " + std::to_string(fraction);
        SCOPED_TRACE(name);
        const double target = fraction * tank.GetMaxVolume();
        T3DPlane plane{};
        TNavoMeshProperties props;
        TNavoFillingReport report;
        ASSERT_TRUE(tank.CalculateFillingLevel(static_cast<float>(target), tank.Permeability(), normal, false, plane,
                                               props, &report));
        EXPECT_FALSE(report.Capped);
        EXPECT_LE(10 * std::fabs(props.Volume - target) / target, 5e-4);
        // The plane n·x = L in the product's own unit normal, which must be the one asked for.
        const double size = std::sqrt(double(plane.a) * plane.a + double(plane.b) * plane.b + double(plane.c) * plane.c);
        const double n[3] = {plane.a / size, plane.b / size, plane.c / size};
        EXPECT_GT(n[0] * normal.X + n[1] * normal.Y + n[2] * normal.Z, 1 - 1e-6);
        fills.push_back({name, target, -plane.d / size});
        input << "fill " << target << ' ' << mu.back() << ' ' << n[0] << ' ' << n[1] << ' ' << n[2] << '\n';
      }
  }
  std::string output;
  ASSERT_TRUE(test::RunPython(kClippedBrentqJudge, input.str(), output));
  std::istringstream judged(output);
  size_t fill = 0;
  for (const auto& f : fixtures) {
    std::string word;
    double volume = 0;
    ASSERT_TRUE(judged >> word >> volume) << output;
    ASSERT_EQ(word, "volume");
    // The faces handed to the judge are the compartment the tank measures.
    const double capacity = mu[static_cast<size_t>(&f - fixtures.data())] * volume;
    EXPECT_NEAR(f->Tank->GetMaxVolume(), capacity, 1e-6 * capacity) << f->Name;
    for (int k = 0; k < 15; ++k, ++fill) {
      double level = 0, slope = 0;
      ASSERT_TRUE(judged >> word >> level >> slope) << output;
      // Within the stop rule's volume spread over the surface, plus float rounding.
      EXPECT_NEAR(fills[fill].Level, level, 5e-5 * fills[fill].Target / slope + 4e-6) << fills[fill].Name;
    }
  }
  EXPECT_EQ(fill, fills.size());
}

}  // namespace
}  // namespace navo
