// Hulls for the hull-form transformation: a barge of length 100, breadth 20 and depth
// 10 with parabolic waterlines (draught 5), wall-sided with a creased bilge or with a
// round bilge, built from 21 stations of keel, bilge and deck points.
#pragma once

#include <vector>

#include "commands/commands_fixture.h"
#include "commands/edit/hullform_transformation.h"
#include "commands/model_check.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "ship/hydrostatics/ship_design_hydrostatics.h"

namespace navo::test {

class HullformTest : public CommandsTest {
 protected:
  static constexpr float kLength = 100, kHalfBreadth = 10, kDepth = 10, kDraught = 5;
  static constexpr int32_t kStations = 21;

  // Point indices per station: keel, bilge, deck (at the ends the bilge is the keel).
  std::vector<std::array<int32_t, 3>> Rows;

  void BuildBarge() {
    testnets::TNet net;
    for (int32_t i = 0; i < kStations; ++i) {
      const float x = kLength * i / (kStations - 1);
      const float t = (x - kLength / 2) / (kLength / 2);
      const float b = kHalfBreadth * (1 - t * t);
      const int32_t keel = static_cast<int32_t>(net.Points.size());
      net.Points.push_back({x, 0, 0});
      int32_t bilge = keel;
      if (i > 0 && i < kStations - 1) {
        bilge = static_cast<int32_t>(net.Points.size());
        net.Points.push_back({x, b, 0});
      }
      const int32_t deck = static_cast<int32_t>(net.Points.size());
      net.Points.push_back({x, i > 0 && i < kStations - 1 ? b : 0.0f, kDepth});
      Rows.push_back({keel, bilge, deck});
    }
    for (int32_t i = 0; i + 1 < kStations; ++i) {
      const auto& a = Rows[i];
      const auto& b = Rows[i + 1];
      std::vector<int32_t> bottom{a[0], a[1], b[1], b[0]};
      if (a[1] == a[0]) bottom = {a[0], b[1], b[0]};
      if (b[1] == b[0]) bottom = {a[0], a[1], b[0]};
      net.Faces.push_back(bottom);
      net.Faces.push_back({a[1], a[2], b[2], b[1]});
      if (a[1] != a[0] && b[1] != b[0]) net.Creases.push_back({a[1], b[1]});
    }
    net.Corners = {Rows.front()[0], Rows.front()[2], Rows.back()[0], Rows.back()[2]};
    Finish(net);
  }

  void Finish(const testnets::TNet& net) {
    testnets::Build(ship.Surface(), net);
    TNavoSubdivisionLayer* hull = ship.Surface().GetLayer(0);
    hull->SetSymmetric(true);
    hull->SetUseInHydrostatics(true);
    TNavoProjectSettings& settings = ship.ProjectSettings();
    settings.SetProjectLength(kLength);
    settings.SetProjectBeam(2 * kHalfBreadth);
    settings.SetProjectDraft(kDraught);
    settings.SetProjectAppendageCoefficient(1.0f);
    Model_Check(edit, false);  // the normals outward
    ship.ClearUndo();
    ship.SetFileChanged(false);
  }

  // A prismatic hull of breadth 20 with a round bilge (open at its ends): every station
  // has the keel, a bottom point, a bilge point, a side point and the deck edge.
  void BuildRoundBilgeHull() {
    testnets::TNet net;
    constexpr float kSection[5][2] = {{0, 0}, {5, 0}, {8.5f, 1.5f}, {10, 4}, {10, 10}};
    constexpr int32_t kCount = 11;
    for (int32_t i = 0; i < kCount; ++i) {
      Rows.push_back({static_cast<int32_t>(net.Points.size()), 0, 0});
      for (const auto& p : kSection) net.Points.push_back({kLength * i / (kCount - 1), p[0], p[1]});
    }
    for (int32_t i = 0; i + 1 < kCount; ++i)
      for (int32_t k = 0; k < 4; ++k) net.Faces.push_back({5 * i + k, 5 * i + k + 1, 5 * (i + 1) + k + 1, 5 * (i + 1) + k});
    net.Corners = {0, 4, 5 * (kCount - 1), 5 * (kCount - 1) + 4};
    Finish(net);
  }

  std::vector<TNavoSubdivisionControlPoint*> HullPoints() {
    std::vector<TNavoSubdivisionControlPoint*> points;
    for (const auto& p : ship.Surface().ControlPoints()) points.push_back(p.get());
    return points;
  }
  TNavoSubdivisionControlPoint* Point(int32_t Index) { return ship.Surface().GetControlPoint(Index); }

  // Displacement and LCB of the hydrostatics engine at the design draught.
  std::pair<float, float> Hydrostatics() {
    TNavoShipDesignHydrostatics hydrostatics(ship);
    hydrostatics.SetDraft(kDraught);
    hydrostatics.Calculate();
    return {hydrostatics.Data().Displacement, hydrostatics.Data().CenterOfBuoyancy.X};
  }

  // True when along every row of keel, bilge and deck points the stations keep their order.
  bool StationsInOrder() {
    for (int32_t k = 0; k < 3; ++k)
      for (int32_t i = 0; i + 1 < kStations; ++i)
        if (!(Point(Rows[i][k])->Coordinate().X < Point(Rows[i + 1][k])->Coordinate().X)) return false;
    return true;
  }
};

}  // namespace navo::test
