// A marker whose ends have slopes of their own (a sheer line leaving the stem at a given
// rise) keeps its shape through Scale ×2, mirrors in y and x, Move and the unit switch: the slopes,
// derivatives of the points along the curve, scale and turn with the points, so that
// every point of the curve lands where the change puts the curve it was on.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "whole_model_steps.h"
#include "model/marker.h"
#include "support/settings_dialogs.h"

namespace navo::test::marker_slopes {
namespace {

constexpr double kFoot = 0.304801;  // the program's foot

class SlopedMarker : public BargeCommandsTest {
 public:
  using BargeCommandsTest::edit;
  using BargeCommandsTest::ship;
  void TestBody() override {}

  SlopedMarker() {
    edit.SetDialogs(&settings);
    auto line = std::make_unique<TNavoMarker>(&ship);
    for (const T3DCoordinate& p : {T3DCoordinate{10, 2, 6}, T3DCoordinate{40, 8, 7}, T3DCoordinate{90, 3, 9}})
      line->Curve().Add(p);
    TNavoTangentPoint start, end;
    start.XTangent = {ttPrescribed, 60};
    start.YTangent = {ttPrescribed, 30};
    start.ZTangent = {ttPrescribed, -4};
    end.YTangent = {ttPrescribed, -20};
    end.ZTangent = {ttPrescribed, 8};
    line->Curve().SetStartTangent(start);
    line->Curve().SetEndTangent(end);
    ship.Marker_Add(std::move(line));
  }
  TNavoSpline& Curve() { return ship.GetMarker(0)->Curve(); }

  TScriptedSettingsDialogs settings;
};

TEST(MarkerSlopes, AMarkerKeepsItsShapeThroughEveryWholeModelChange) {
  struct TChange {
    const char* Name;
    std::function<void(SlopedMarker&)> Run;
    // Where the change puts a point.
    std::function<T3DCoordinate(const T3DCoordinate&)> Place;
  };
  const auto scale = [](T3DCoordinate F) {
    return TChange{"", [F](SlopedMarker& t) { t.edit.Modelling().Model_Scale(F, true, true); },
                   [F](const T3DCoordinate& P) { return T3DCoordinate{P.X * F.X, P.Y * F.Y, P.Z * F.Z}; }};
  };
  std::vector<TChange> changes = {scale({2, 2, 2}), scale({1, -1, 1}), scale({-1, 1, 1})};
  changes[0].Name = "scale x2";
  changes[1].Name = "mirror in y";
  changes[2].Name = "mirror in x";
  changes.push_back({"move", [](SlopedMarker& t) { t.edit.Modelling().Model_Move({10, 0, 1}, true, true); },
                     [](const T3DCoordinate& P) { return T3DCoordinate{P.X + 10, P.Y, P.Z + 1}; }});
  const auto feet = [](const T3DCoordinate& P) {
    return T3DCoordinate{static_cast<float>(P.X / kFoot), static_cast<float>(P.Y / kFoot),
                         static_cast<float>(P.Z / kFoot)};
  };
  changes.push_back({"switch to feet", [](SlopedMarker& t) { SwitchUnits(t.edit, t.settings, fuImperial_FT); },
                     feet});
  for (const TChange& change : changes) {
    SCOPED_TRACE(change.Name);
    SlopedMarker t;
    std::vector<T3DCoordinate> was;
    for (int32_t i = 0; i <= 10; ++i) was.push_back(t.Curve().Value(i / 10.0L));
    change.Run(t);
    for (int32_t i = 0; i <= 10; ++i) {
      const T3DCoordinate is = t.Curve().Value(i / 10.0L), expected = change.Place(was[static_cast<size_t>(i)]);
      EXPECT_NEAR(is.X, expected.X, 1e-3) << i;
      EXPECT_NEAR(is.Y, expected.Y, 1e-3) << i;
      EXPECT_NEAR(is.Z, expected.Z, 1e-3) << i;
    }
  }
}

}  // namespace
}  // namespace navo::test::marker_slopes
