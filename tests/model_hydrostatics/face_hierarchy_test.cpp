// The index over a hull's faces and the moments it keeps: faces wholly under water add the
// volume, centre and surface their triangles would, on either side of a symmetric layer,
// with a shell, at any heel up to and beyond 90°; a waterline that crosses no face gives
// all or nothing, never NaN; a waterline through the hull gives what a visit of every
// face gives, extents included; the height range is the very numbers a pass over every
// point finds; the index holds one node per face and one per joint; a hull makes its
// index with its extents and it serves that hull only as it stands; and a balance leaves
// the extents of the position it settles at.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/hydrostatics/face_hierarchy.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model_hydrostatics/hull_builders.h"

namespace navo {
namespace {

// Every face's fan triangles summed one by one against the foot of the origin on the
// plane, as if the whole hull lay under water.
struct TTriangleSums {
  double Volume = 0, Wetted = 0, Shell = 0;
  TVector3d Moment, Centre;
};

TTriangleSums SumTriangles(const TNavoHydrostaticHull& Hull, const TPlane3d& Plane, double Thickness) {
  TTriangleSums r;
  const TVector3d O = Plane.N * -Plane.D;
  auto triangle = [&](const TVector3d& P1, const TVector3d& P2, const TVector3d& P3) {
    const TVector3d a = P1 - O, b = P2 - O, c = P3 - O;
    const double v = Dot(a, Cross(b, c)) / 6.0;
    const TVector3d g = (a + b + c) * (1.0 / 3.0);
    r.Volume += v;
    r.Moment += g * (0.75 * v);
    const double area = 0.5 * Length(Cross(P2 - P1, P3 - P1));
    r.Wetted += area;
    r.Shell += area * Thickness;
    r.Moment += g * (area * Thickness);
  };
  for (const auto& layer : Hull.Layers)
    for (int side = 0; side < (layer.FSymmetric ? 2 : 1); ++side)
      for (const auto& face : layer.Faces)
        for (const auto& child : face.Children)
          for (size_t k = 2; k < child.size(); ++k) {
            if (side == 0) {
              triangle(child[0], child[k - 1], child[k]);
            } else {
              triangle(Mirrored(child[0]), Mirrored(child[k]), Mirrored(child[k - 1]));
            }
          }
  r.Centre = r.Moment * (1.0 / (r.Volume + r.Shell)) + O;
  return r;
}

// A plane with unit normal N standing Clearance above (or, negative, below) every point.
TPlane3d PlaneClear(const TNavoHydrostaticHull& Hull, TVector3d N, double Clearance) {
  N = N * (1.0 / Length(N));
  double low = 0, high = 0;
  EXPECT_TRUE(HullHeightRange(Hull, nullptr, N, low, high));
  return {N, Clearance >= 0 ? -(high + Clearance) : -(low + Clearance)};
}

T3DPlane ToFloatPlane(const TPlane3d& P) { return ToPlane(P); }

void ExpectRelative(double Actual, double Expected, double Relative, const std::string& What) {
  EXPECT_NEAR(Actual, Expected, Relative * std::max(1.0, std::fabs(Expected))) << What;
}

TEST(FaceHierarchy, FacesUnderWaterAddWhatTheirTrianglesAddAtAnyHeel) {
  const double t = 0.012;
  const struct {
    const char* Name;
    TNavoHydrostaticHull Hull;
  } hulls[] = {
      {"box", hulls::Box(40, 8, 5, 8)},
      {"half box", hulls::Box(40, 8, 5, 8, true)},
      {"Wigley", hulls::Wigley(60, 6, 3, 5, 24, 6)},
      {"V prism", hulls::VPrism(30, 6, 2, 4, 5)},
  };
  // Heels of 0, 30, 90 and 135 degrees, a trim, and a plane leaning every way.
  const TVector3d normals[] = {{0, 0, 1}, {0, -0.5, 0.866}, {0, -1, 0}, {0, -0.707, -0.707}, {0.05, 0, 1}, {0.3, 0.4, 0.5}};
  for (const auto& h : hulls) {
    for (const bool shell : {false, true}) {
      TNavoHydrostaticHull hull = h.Hull;
      hull.Layers[0].FThickness = shell ? static_cast<float>(t * 1000) : 0.0f;  // kept in mm
      TNavoHydrostaticSettings settings = hulls::Settings(40, 8);
      settings.ShellThicknesCompensation = shell ? fhActualThickness : fhMeanThickness;
      for (const TVector3d& n : normals) {
        const std::string what = std::string(h.Name) + (shell ? " with shell" : "") + " normal " +
                                 std::to_string(n.X) + " " + std::to_string(n.Y) + " " + std::to_string(n.Z);
        const TPlane3d plane = PlaneClear(hull, n, 1.0);
        TNavoHydrostaticCalc calc(hull, settings);
        calc.SetIntegrateThroughIndex(true);
        const TNavoModelTanks none;
        calc.CalculateVolume(ToFloatPlane(plane), &none, nullptr);
        // The plane as the engine reads it: the float plane made unit again.
        const TTriangleSums expected = SumTriangles(hull, ToPlane3d(ToFloatPlane(plane)), shell ? t : 0.0);
        const TNavoHydrostaticsData& d = calc.Data();
        ExpectRelative(d.MouldedVolume, expected.Volume, 1e-6, what);
        ExpectRelative(d.TotVolume, expected.Volume + expected.Shell, 1e-6, what);
        ExpectRelative(d.WettedSurface, expected.Wetted, 1e-6, what);
        ExpectRelative(d.CenterOfBuoyancy.X, expected.Centre.X, 1e-6, what);
        ExpectRelative(d.CenterOfBuoyancy.Y, expected.Centre.Y, 1e-6, what);
        ExpectRelative(d.CenterOfBuoyancy.Z, expected.Centre.Z, 1e-6, what);
        EXPECT_FALSE(calc.Errors().Contains(feNothingSubmerged)) << what;
      }
    }
  }
}

TEST(FaceHierarchy, AWaterlineThatCrossesNoFaceGivesAllOrNothingAndNoNaN) {
  const double L = 40, B = 8, D = 5;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 8);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  for (const double heel : {0.0, 30.0, 90.0, -90.0}) {
    const double phi = heel * std::acos(-1.0) / 180.0;
    const TVector3d n{0, -std::sin(phi), std::cos(phi)};
    for (const double clearance : {1.0, -1.0}) {
      TNavoHydrostaticCalc calc(hull, settings);
      calc.SetIntegrateThroughIndex(true);
      const TNavoModelTanks none;
      calc.CalculateVolume(ToFloatPlane(PlaneClear(hull, n, clearance)), &none, nullptr);
      const TNavoHydrostaticsData& d = calc.Data();
      for (const float v : {d.MouldedVolume, d.TotVolume, d.Displacement, d.WettedSurface, d.CenterOfBuoyancy.X,
                            d.CenterOfBuoyancy.Y, d.CenterOfBuoyancy.Z, d.SubMin.X, d.SubMax.Z, d.LengthWaterline})
        EXPECT_TRUE(std::isfinite(v)) << heel << " " << clearance;
      if (clearance < 0) {  // the waterline under the keel
        EXPECT_TRUE(calc.Errors().Contains(feNothingSubmerged)) << heel;
        EXPECT_EQ(d.MouldedVolume, 0.0f);
        EXPECT_EQ(d.WettedSurface, 0.0f);
        continue;
      }
      EXPECT_FALSE(calc.Errors().Contains(feNothingSubmerged)) << heel;
      EXPECT_NEAR(d.MouldedVolume, L * B * D, 1e-6 * L * B * D) << heel;
      EXPECT_NEAR(d.WettedSurface, 2 * (L * B + L * D + B * D), 1e-6 * L * B * D) << heel;
      EXPECT_NEAR(d.CenterOfBuoyancy.X, L / 2, 1e-5) << heel;
      EXPECT_NEAR(d.CenterOfBuoyancy.Y, 0.0, 1e-5) << heel;
      EXPECT_NEAR(d.CenterOfBuoyancy.Z, D / 2, 1e-5) << heel;
      // Extents of the whole box, turned into the heeled position, and no waterline.
      EXPECT_GT(d.SubMax.Y - d.SubMin.Y, 0.0f) << heel;
      EXPECT_EQ(d.LengthWaterline, 0.0f) << heel;
    }
  }
}

TEST(FaceHierarchy, TheHeightRangeIsThatOfEveryPoint) {
  TNavoHydrostaticHull hull = hulls::Wigley(60, 6, 3, 5, 24, 6);
  const TNavoHydrostaticHull box = hulls::Box(40, 8, 5, 8);
  hull.Layers.push_back(box.Layers[0]);
  hull.Layers[1].FSymmetric = true;  // its mirror image counts too
  const TVector3d normals[] = {{0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {0.1, -0.7, 0.7}, {-0.3, 0.2, -0.9}, {1, 0, 0}};
  for (const TVector3d& n : normals) {
    double low = 0, high = 0;
    bool any = false;
    for (const auto& layer : hull.Layers)
      for (int side = 0; side < (layer.FSymmetric ? 2 : 1); ++side)
        for (const auto& face : layer.Faces)
          for (const auto& child : face.Children)
            for (TVector3d p : child) {
              if (side == 1) p.Y = -p.Y;
              const double h = Dot(n, p);
              if (!any || h < low) low = h;
              if (!any || h > high) high = h;
              any = true;
            }
    const TNavoHullIndex index(hull);
    for (const TNavoHullIndex* through : {static_cast<const TNavoHullIndex*>(nullptr), &index}) {
      double foundLow = 0, foundHigh = 0;
      ASSERT_TRUE(HullHeightRange(hull, through, n, foundLow, foundHigh));
      EXPECT_EQ(foundLow, low) << n.X << " " << n.Y << " " << n.Z;
      EXPECT_EQ(foundHigh, high) << n.X << " " << n.Y << " " << n.Z;
    }
  }
  double low = 0, high = 0;
  const TNavoHydrostaticHull none;
  const TNavoHullIndex index(none);
  EXPECT_FALSE(HullHeightRange(none, &index, {0, 0, 1}, low, high));
}

TEST(FaceHierarchy, OneNodePerFaceAndOnePerJoint) {
  TNavoHydrostaticHull hull = hulls::Wigley(60, 6, 3, 5, 24, 6);
  TNavoHydrostaticLayer& layer = hull.Layers[0];
  layer.Faces.emplace_back();  // a face without points takes no node
  layer.Faces.back().LeakPoints.push_back({1, 1, 1});
  const size_t faces = layer.Faces.size() - 1;
  hull.Layers.emplace_back();  // nor does a layer without faces
  hull.UpdateExtents();
  const TNavoHullIndex index(hull);
  ASSERT_EQ(index.Layers().size(), 2u);
  EXPECT_EQ(index.Layers()[0].Nodes.size(), 2 * faces - 1);
  EXPECT_EQ(index.Layers()[0].LeakFaces, std::vector<int32_t>{static_cast<int32_t>(faces)});
  EXPECT_EQ(index.Layers()[0].Nodes[0].Moments.Faces, static_cast<int32_t>(faces * 8));  // 8 rows of faces a column
  EXPECT_TRUE(index.Layers()[1].Nodes.empty());
}

// Every face visited (no index) and the index, at waterlines through the hull.
TEST(FaceHierarchy, AWaterlineThroughTheHullGivesWhatAVisitOfEveryFaceGives) {
  const TNavoHydrostaticHull hulls[] = {hulls::Wigley(60, 6, 3, 5, 24, 6), hulls::Box(40, 8, 5, 8, true)};
  for (const TNavoHydrostaticHull& hull : hulls) {
    const TNavoHydrostaticSettings settings = hulls::Settings(60, 6);
    for (const float heel : {0.0f, 15.0f, 60.0f, 90.0f, 120.0f}) {
      TNavoHydrostaticsData data[2];
      for (int indexed = 0; indexed < 2; ++indexed) {
        TNavoHydrostaticCalc calc(hull, settings);
        calc.SetIntegrateThroughIndex(indexed == 1);
        calc.SetDraft(2.0f);
        calc.SetTrim(0.3f);
        calc.SetHeelingAngle(heel);
        calc.Calculate();
        data[indexed] = calc.Data();
      }
      const TNavoHydrostaticsData& a = data[0];
      const TNavoHydrostaticsData& b = data[1];
      const std::string what = "heel " + std::to_string(heel);
      ExpectRelative(b.MouldedVolume, a.MouldedVolume, 1e-6, what);
      ExpectRelative(b.WettedSurface, a.WettedSurface, 1e-6, what);
      ExpectRelative(b.CenterOfBuoyancy.X, a.CenterOfBuoyancy.X, 1e-6, what);
      ExpectRelative(b.CenterOfBuoyancy.Y, a.CenterOfBuoyancy.Y, 1e-6, what);
      ExpectRelative(b.CenterOfBuoyancy.Z, a.CenterOfBuoyancy.Z, 1e-6, what);
      ExpectRelative(b.KMtransverse, a.KMtransverse, 1e-6, what);
      for (const auto& [x, y] : {std::pair{b.SubMin, a.SubMin}, std::pair{b.SubMax, a.SubMax},
                                 std::pair{b.WlMin, a.WlMin}, std::pair{b.WlMax, a.WlMax}}) {
        ExpectRelative(x.X, y.X, 1e-6, what);
        ExpectRelative(x.Y, y.Y, 1e-6, what);
        ExpectRelative(x.Z, y.Z, 1e-6, what);
      }
    }
  }
}

TEST(FaceHierarchy, AHullsIndexServesItOnlyAsItStands) {
  const double L = 40, B = 8, D = 5;
  TNavoHydrostaticHull hull = hulls::Box(L, B, D, 8);
  const TNavoHullIndex* made = HullIndexOf(hull);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Layers()[0].Nodes.size(), 2 * hull.Layers[0].Faces.size() - 1);
  // A copy reads the same index; a hull never given its extents has none.
  const TNavoHydrostaticHull copy = hull;
  EXPECT_EQ(HullIndexOf(copy), made);
  TNavoHydrostaticHull bare;
  bare.Layers = hull.Layers;
  EXPECT_EQ(HullIndexOf(bare), nullptr);
  // A face more than when it was indexed: the index no longer answers for the hull, and
  // an engine asked to go through it visits every face instead, until the hull is updated.
  hull.Layers[0].Faces.push_back(hull.Layers[0].Faces.back());
  EXPECT_EQ(HullIndexOf(hull), nullptr);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  float volume[2] = {};
  for (const bool through : {false, true}) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetIntegrateThroughIndex(through);
    calc.SetDraft(2.0f);
    calc.SetHeelingAngle(10.0f);
    calc.Calculate();
    volume[through] = calc.Data().MouldedVolume;
  }
  EXPECT_EQ(volume[1], volume[0]);
  hull.UpdateExtents();
  ASSERT_NE(HullIndexOf(hull), nullptr);
  EXPECT_EQ(HullIndexOf(hull)->Layers()[0].Nodes.size(), 2 * hull.Layers[0].Faces.size() - 1);
}

// Updating a hull's extents makes no index: hydrostatics at a given draught never asks
// for one, and the first balance makes it, shared by the copies. A change of the faces,
// their counts unchanged, followed by an update begins a fresh index, and the next
// balance floats the changed hull: a box made half as long again floats at two thirds
// of the draught.
TEST(FaceHierarchy, AnIndexIsMadeWhenABalanceFirstAsksAndAfterAChangeFromTheChangedFaces) {
  const double L = 40, B = 8, D = 5, T = 2;
  TNavoHydrostaticHull hull = hulls::Box(L, B, D, 8);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  ASSERT_NE(hull.FaceIndex, nullptr);
  EXPECT_FALSE(hull.FaceIndex->Made());
  {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetDraft(static_cast<float>(T));
    calc.Calculate();
    EXPECT_NEAR(calc.Data().MouldedVolume, L * B * T, 1e-3 * L * B * T);
  }
  EXPECT_FALSE(hull.FaceIndex->Made());
  const float displacement = static_cast<float>(1.025 * L * B * T);
  const auto draftAfterBalance = [&](const TNavoHydrostaticHull& Hull, double Length) {
    TNavoHydrostaticCalc calc(Hull, settings);
    TNavoHydrostaticsHeel side = hhPort;
    TNavoCrosscurvesData out;
    EXPECT_TRUE(calc.Balance(displacement, {static_cast<float>(Length / 2), 0.0f, 1.0f}, true, true, side, out));
    return out.Draft;
  };
  const TNavoHydrostaticHull copy = hull;
  EXPECT_NEAR(draftAfterBalance(hull, L), T, 1e-3);
  EXPECT_TRUE(hull.FaceIndex->Made());
  const TNavoHullIndex* first = HullIndexOf(hull);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(HullIndexOf(copy), first);

  for (TNavoHydrostaticLayer& layer : hull.Layers)
    for (TNavoHydrostaticFace& face : layer.Faces)
      for (std::vector<TVector3d>& child : face.Children)
        for (TVector3d& p : child) p.X *= 1.5;
  hull.UpdateExtents();
  EXPECT_FALSE(hull.FaceIndex->Made());
  EXPECT_NEAR(draftAfterBalance(hull, 1.5 * L), T / 1.5, 1e-3);
  EXPECT_TRUE(hull.FaceIndex->Made());
  EXPECT_NE(HullIndexOf(hull), nullptr);
  // The copy keeps the box it was and the index made for it.
  EXPECT_EQ(HullIndexOf(copy), first);
  EXPECT_NEAR(draftAfterBalance(copy, L), T, 1e-3);
}

// Engines on several threads over one hull, each through the hull's index: each gives
// what it gives alone, since nothing but the hull and its index is shared.
TEST(FaceHierarchy, EnginesOnSeveralThreadsShareTheHullsIndexAndGiveTheSameBits) {
  const TNavoHydrostaticHull hull = hulls::Wigley(60, 6, 3, 5, 24, 6);
  const TNavoHydrostaticSettings settings = hulls::Settings(60, 6);
  const auto solve = [&hull, &settings](float Heel) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetHeelingAngle(Heel);
    TNavoHydrostaticsHeel side = hhPort;
    TNavoCrosscurvesData out;
    calc.Balance(1.025f * 500.0f, {30.0f, 0.0f, 1.5f}, true, true, side, out);
    return std::vector<float>{out.Draft, out.Trim, out.GZ, out.Volume, calc.Data().WettedSurface};
  };
  const float heels[] = {0.0f, 10.0f, 25.0f, 40.0f};
  std::vector<std::vector<float>> alone;
  for (const float heel : heels) alone.push_back(solve(heel));
  std::vector<std::vector<float>> together(std::size(heels));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < std::size(heels); ++i) threads.emplace_back([&, i] { together[i] = solve(heels[i]); });
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < std::size(heels); ++i) EXPECT_EQ(together[i], alone[i]) << heels[i];
}

TEST(FaceHierarchy, ABalanceLeavesTheExtentsOfThePositionItSettlesAt) {
  const double L = 40, B = 8, D = 5, T = 2;
  const TNavoHydrostaticHull hull = hulls::Box(L, B, D, 8);
  const TNavoHydrostaticSettings settings = hulls::Settings(L, B);
  for (const float heel : {0.0f, 20.0f, 90.0f}) {
    TNavoHydrostaticCalc calc(hull, settings);
    calc.SetHeelingAngle(heel);
    TNavoHydrostaticsHeel side = hhPort;
    TNavoCrosscurvesData out;
    const float displacement = static_cast<float>(1.025 * L * B * T);
    ASSERT_TRUE(calc.Balance(displacement, {static_cast<float>(L / 2), 0.0f, 1.0f}, true, true, side, out)) << heel;
    const TNavoHydrostaticsData kept = calc.Data();
    // The same position integrated afresh gives the same record.
    TNavoHydrostaticCalc again(hull, settings);
    again.SetHeelingAngle(heel);
    again.SetTrim(calc.Trim());
    const TNavoModelTanks none;
    again.CalculateVolume(kept.WaterlinePlane, &none, nullptr);
    const TNavoHydrostaticsData& d = again.Data();
    EXPECT_NEAR(kept.LengthWaterline, L, 1e-3) << heel;
    EXPECT_NEAR(kept.LengthWaterline, d.LengthWaterline, 1e-3) << heel;
    EXPECT_NEAR(kept.BeamWaterline, d.BeamWaterline, 1e-3) << heel;
    EXPECT_NEAR(kept.SubMax.Z - kept.SubMin.Z, d.SubMax.Z - d.SubMin.Z, 1e-3) << heel;
    EXPECT_NEAR(kept.LCBPerc, 0.0f, 1e-3) << heel;
    EXPECT_TRUE(std::isfinite(out.KNSinPhi) && std::isfinite(out.GZ)) << heel;
  }
}

}  // namespace
}  // namespace navo
