// Bad input gives a clear answer and never a NaN: tanks whose every compartment is in
// error (a warped advanced box, an external geometry the box clips away, a box beside the
// hull, a box at the shell of a hull without faces), non-finite densities, permeabilities
// and planes, overflows with too few points and a sounding pipe of length 0.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "foundation/value_rules.h"
#include "tank_fixtures.h"
#include "tanks/tank_external.h"
#include "tanks/tank_tables.h"

namespace navo {
namespace {

using namespace tanktest;

bool FiniteProperties(const TNavoMeshProperties& P) {
  return std::isfinite(P.Volume) && std::isfinite(P.VolCOG.X) && std::isfinite(P.VolCOG.Y) &&
         std::isfinite(P.VolCOG.Z);
}

// A tank holding Count compartments whose geometry cannot be built, cut from Hull when
// one is given.
struct TBrokenTank {
  const char* Name;
  std::function<void(TNavoTank&, TNavoTankExternal&)> Add;
  TNavoHydrostaticHull* Hull = nullptr;
};

void AddWarpedBox(TNavoTank& Tank, TNavoTankExternal&) {
  auto* box = static_cast<TNavoTankBoxCompartment*>(Tank.AddNewCompartment(ctBoxAdvanced));
  box->SetClipShell(false);
  SetBox(*box, "0", "4", "0", "2", "0", "2");
  box->SetBound(bbHeightTopForwOutside, "2.5");
}

// The unit tetrahedron at the origin, wrapped by a box far forward of it.
void AddClippedAwayGeometry(TNavoTank& Tank, TNavoTankExternal& External) {
  if (External.Surface().NumberOfFaces() == 0) AddTetrahedron(External.Surface(), 1.0f);
  AddPlainBox(Tank, "10", "12", "-3", "3", "-1", "5", csCenter, 1.0f)->SetExternalTank(&External);
}

// A centre box from the shell, Aft to Forward.
std::function<void(TNavoTank&, TNavoTankExternal&)> ShellBox(const char* Aft, const char* Forward) {
  return [Aft, Forward](TNavoTank& Tank, TNavoTankExternal&) {
    auto* box = static_cast<TNavoTankBoxCompartment*>(Tank.AddNewCompartment(ctBoxSimple));
    SetBox(*box, Aft, Forward, "0", "S", "S", "3");
    box->SetCompartmentSide(csCenter);
  };
}

TEST(TankBadInput, TanksWithoutABuiltCompartmentMeasureNothing) {
  TNavoHydrostaticHull boxHull = BoxHull(10, 3, 4), faceless;
  faceless.Layers.emplace_back();
  const TBrokenTank cases[] = {
      {"no compartments", [](TNavoTank&, TNavoTankExternal&) {}},
      {"warped advanced box", AddWarpedBox},
      {"two warped boxes", [](TNavoTank& t, TNavoTankExternal& e) { AddWarpedBox(t, e); AddWarpedBox(t, e); }},
      {"external geometry clipped away", AddClippedAwayGeometry},
      {"a box wholly forward of the hull", ShellBox("20", "25"), &boxHull},
      {"a box at the shell of a hull without faces", ShellBox("1", "2"), &faceless},
  };
  for (const TBrokenTank& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoTankExternal external;
    TRecordingHost host(c.Hull);
    TNavoTank tank(nullptr, c.Hull != nullptr ? &host : nullptr);
    c.Add(tank, external);
    tank.SoundingPipe().Mode = smAuto;
    tank.BuildAll();
    EXPECT_EQ(tank.GetError(), tank.NumberOfCompartments() > 0);
    if (c.Hull != nullptr) {
      EXPECT_FALSE(tank.Compartment(0)->ErrorReason().empty());
    }
    EXPECT_EQ(tank.GetMaxVolume(), 0.0f);
    EXPECT_TRUE(std::isfinite(tank.GetPermeability()));
    const TNavoMeshProperties level = tank.CalculateVolume(Level(1), tank.Permeability());
    EXPECT_EQ(level.Volume, 0.0f);
    EXPECT_TRUE(FiniteProperties(level));
    T3DPlane plane{};
    TNavoMeshProperties props;
    EXPECT_FALSE(tank.CalculateFillingLevel(1.0f, tank.Permeability(), {0, 0, 1}, false, plane, props));
    EXPECT_EQ(props.Volume, 0.0f);
    EXPECT_EQ(tank.CalculateFreeSurfaceMoment(Level(1)), 0.0f);
    EXPECT_EQ(tank.GetMaxFreeSurfaceMoment(), 0.0f);
    float sounding = -1, ullage = -1;
    tank.SoundingPipe().Calculate(tank, Level(1), sounding, ullage);
    EXPECT_TRUE(std::isfinite(sounding) && std::isfinite(ullage));
    THTMLStringArray lines;
    CalculateSoundingTable(tank, TNavoTankTableSettings(), lines, 0.5f, 0, 0, false);
    EXPECT_TRUE(lines.empty());
  }
}

TEST(TankBadInput, NonFiniteDensityPermeabilityAndPlanesAreRefused) {
  auto tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  TNavoTankBoxCompartment* box = AddPlainBox(*tank, "0", "4", "0", "2", "0", "2", csPort, 0.9f);
  tank->SetRelativeDensity(1.025f);
  const float nan = std::nanf("");
  for (float bad : {nan, INFINITY, -INFINITY}) {
    EXPECT_THROW(tank->SetRelativeDensity(bad), TNavoRefusedValueError);
    EXPECT_EQ(tank->RelativeDensity(), 1.025f);
    EXPECT_THROW(box->SetPermeability(bad), TNavoRefusedValueError);
    EXPECT_EQ(box->GetPermeability(), 0.9f);
    EXPECT_THROW(tank->SetPermeability(bad), TNavoRefusedValueError);
    EXPECT_EQ(box->GetPermeability(), 0.9f);
    EXPECT_THROW(tank->SetDamagePermeability(bad), TNavoRefusedValueError);
    EXPECT_EQ(tank->DamagePermeability(), 0.95f);
  }
  const T3DPlane badPlanes[] = {{nan, 0, 1, -1}, {0, 0, 1, nan}, {0, INFINITY, 1, -1}, {0, 0, 0, nan}};
  for (const T3DPlane& p : badPlanes) {
    const TNavoMeshProperties props = tank->CalculateVolume(p, tank->Permeability());
    EXPECT_TRUE(FiniteProperties(props));
    EXPECT_EQ(props.Volume, 0.0f);
    EXPECT_EQ(tank->CalculateFreeSurfaceMoment(p), 0.0f);
    TNavoTankProperties extremes;
    tank->CalcMinMaxValues(p, true, extremes);
    EXPECT_EQ(extremes.MaxDraft, 0.0f);
    EXPECT_TRUE(IsFinite(extremes.LowestPoint) && IsFinite(extremes.HighestPoint));
    float sounding = -1, ullage = -1;
    tank->SoundingPipe().Calculate(*tank, p, sounding, ullage);
    EXPECT_EQ(sounding, 0.0f);
    EXPECT_EQ(ullage, 0.0f);
  }
  // A plane without a normal holds everything below it for d ≤ 0 (on a plane counts as
  // below) and nothing for d > 0, as the mesh measures it; it has no free surface.
  for (float d : {-1.0f, 0.0f, 1.0f}) {
    const TNavoMeshProperties props = tank->CalculateVolume({0, 0, 0, d}, tank->Permeability());
    EXPECT_EQ(props.Volume, d <= 0 ? tank->GetMaxVolume() : 0.0f) << d;
    EXPECT_TRUE(FiniteProperties(props));
    EXPECT_EQ(tank->CalculateFreeSurfaceMoment({0, 0, 0, d}), 0.0f);
  }
  // A permeability that is not a number stands for the compartments' own.
  EXPECT_EQ(tank->CalculateVolume(Level(1), nan).Volume, tank->CalculateVolume(Level(1), tank->Permeability()).Volume);
  T3DPlane plane{};
  TNavoMeshProperties props;
  EXPECT_FALSE(tank->CalculateFillingLevel(1.0f, nan, {0, 0, 1}, false, plane, props));
}

TEST(TankBadInput, OverflowsWithTooFewPointsAndAPipeOfLengthZero) {
  TNavoTank tank(nullptr, nullptr);
  AddPlainBox(tank, "0", "4", "0", "3", "0", "10", csPort, 1.0f);
  for (size_t count : {0u, 1u, 2u}) {
    SCOPED_TRACE(count);
    TNavoTankOverflow* overflow = tank.AddNewOverflow();
    overflow->SetMinHeight(4);
    overflow->SetMaxHeight(5);
    std::vector<T2DCoordinate> outline = {{1, 1}, {2, 1}};
    outline.resize(count);
    overflow->SetCoordinates(outline);
    tank.RaiseOverflows();
    EXPECT_TRUE(std::isfinite(overflow->CurrentHeight()));
    EXPECT_GE(overflow->CurrentHeight(), 4.0f);
    EXPECT_LE(overflow->CurrentHeight(), 5.0f);
    // Whatever the outlines, a fill stays finite and within the tank.
    T3DPlane plane{};
    TNavoMeshProperties props;
    TNavoFillingReport report;
    ASSERT_TRUE(tank.CalculateFillingLevel(30.0f, 1.0f, {0, 0, 1}, true, plane, props, &report));
    EXPECT_TRUE(FiniteProperties(props));
    EXPECT_LE(props.Volume, 120.0f);
  }
  tank.SoundingPipe().Mode = smManual;
  tank.SoundingPipe().Points = {{{1, 1, 2}, false}, {{1, 1, 2}, false}};
  float sounding = -1, ullage = -1;
  tank.SoundingPipe().Calculate(tank, Level(3), sounding, ullage);
  EXPECT_EQ(sounding, 0.0f);
  EXPECT_EQ(ullage, 0.0f);
  T3DPlane plane{};
  EXPECT_TRUE(std::isfinite(plane.d));
  tank.SoundingPipe().CalculatePlaneFromSoundingLevel(tank, 1.0f, {0, 0, 1}, plane);
  EXPECT_TRUE(std::isfinite(plane.d));
}

}  // namespace
}  // namespace navo
