// The engine behind the model's hydrostatic labels: a box hull shows its real
// displacement, a draft below the keel shows none, and a changed hull or draft is
// calculated again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geometry_subdivision/subdivision_nets.h"
#include "model/model_fixture.h"
#include "platform/number_format.h"
#include "ship/hydrostatics/ship_design_hydrostatics.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

constexpr float kBoxLength = 20.0f, kBoxHalfBeam = 3.0f, kBoxDepth = 4.0f;

class BoxView : public test::RecordingViewport {
 public:
  BoxView() : View(400, 300) {
    View.Scale = 10;
    View.Origin = TPoint{100, 250};
    View.View = fvProfile;
    View.ModelMin = MakePoint(0, -kBoxHalfBeam, 0);
    View.ModelMax = MakePoint(kBoxLength, kBoxHalfBeam, kBoxDepth);
  }
  TNavoViewportInterface* Drawing() override { return &View; }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const TCanvasRecord& r : View.Canvas().Records)
      if (r.Call == TCanvasCall::TextOut) texts.push_back(r.Text);
    return texts;
  }
  TNavoTestViewport View;
};

class DesignHydrostaticsOfABox : public ::testing::Test {
 protected:
  void SetUp() override {
    testnets::TNet net = testnets::Cube(kBoxLength, kBoxHalfBeam, kBoxDepth);
    net.Faces.erase(net.Faces.begin() + 2);  // the centre plane: the layer is symmetric
    for (const auto& f : net.Faces)
      for (size_t i = 0; i < f.size(); ++i) net.Creases.push_back({f[i], f[(i + 1) % f.size()]});
    testnets::Build(ship.Surface(), net);
    ship.Surface().GetLayer(0)->SetSymmetric(true);
    ship.Surface().GetLayer(0)->SetUseInHydrostatics(true);
    ship.ProjectSettings().SetProjectLength(kBoxLength);
    ship.ProjectSettings().SetProjectBeam(2 * kBoxHalfBeam);
    ship.Display().SetShowHydrostaticData(true);
    ship.SetDesignHydrostatics(&hydrostatics);
  }
  void TearDown() override { ship.SetDesignHydrostatics(nullptr); }
  // The displacement label drawn at Draft, "" when none.
  std::string DisplacementLabel(float Draft) {
    ship.ProjectSettings().SetProjectDraft(Draft);
    BoxView view;
    ship.DrawToViewport(view);
    for (const std::string& text : view.Texts())
      if (text.rfind("Displ.=", 0) == 0) return text;
    return "";
  }
  // The box's displacement in closed form: length x beam x draft, in the project's water.
  float BoxDisplacement(float Draft) {
    const TNavoProjectSettings& p = ship.ProjectSettings();
    return kBoxLength * 2 * kBoxHalfBeam * Draft * p.ProjectWaterRelativeDensity() * p.ProjectAppendageCoefficient();
  }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoShipDesignHydrostatics hydrostatics{ship};
};

TEST_F(DesignHydrostaticsOfABox, LabelsShowTheRealDisplacementAtTheProjectDraft) {
  for (float draft : {1.0f, 2.0f, 3.5f}) {
    SCOPED_TRACE(draft);
    EXPECT_EQ(DisplacementLabel(draft), "Displ.=" + FormatFixed(BoxDisplacement(draft), 7, 2));
    EXPECT_NEAR(hydrostatics.Data().Displacement, BoxDisplacement(draft), 1e-3f * BoxDisplacement(draft));
    EXPECT_NEAR(hydrostatics.Data().CenterOfBuoyancy.X, kBoxLength / 2, 1e-3f);
    EXPECT_NEAR(hydrostatics.Data().CenterOfBuoyancy.Z, draft / 2, 1e-3f);
    EXPECT_FALSE(hydrostatics.Calculating());
  }
}

TEST_F(DesignHydrostaticsOfABox, NothingSubmergedShowsNoLabelAndAChangedHullIsCalculatedAgain) {
  EXPECT_EQ(DisplacementLabel(-1.0f), "");
  EXPECT_TRUE(hydrostatics.HasErrors());
  EXPECT_NE(DisplacementLabel(2.0f), "");
  EXPECT_TRUE(hydrostatics.Calculated());
  // Stretch the box to twice its length: the labels follow the hull.
  for (const auto& point : ship.Surface().ControlPoints()) {
    T3DCoordinate c = point->Coordinate();
    c.X *= 2;
    point->SetCoordinate(c);
  }
  ship.SetBuild(false);
  EXPECT_FALSE(hydrostatics.Calculated());
  EXPECT_EQ(DisplacementLabel(2.0f), "Displ.=" + FormatFixed(2 * BoxDisplacement(2.0f), 7, 2));
}

// A control point typed far out (x 400,000) leaves a hull whose figures come out as no
// displacement: the window draws no figure that was not computed, but says why.
TEST_F(DesignHydrostaticsOfABox, AHullPointFarOutShowsTheReasonNotZeros) {
  ship.ProjectSettings().SetProjectDraft(2.0f);
  T3DCoordinate c = ship.Surface().ControlPoints().front()->Coordinate();
  c.X = 400000.0f;
  ship.Surface().ControlPoints().front()->SetCoordinate(c);
  ship.SetBuild(false);
  BoxView view;
  ship.DrawToViewport(view);
  const std::vector<std::string> texts = view.Texts();
  for (const char* label : {"Displ.=", "KM=", "LCF=", "Lateral area="})
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [&](const std::string& T) { return T.starts_with(label); }))
        << label;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "At a draught of 2.000 (m) the hull's hydrostatics could not be computed (-)."),
            texts.end());
  EXPECT_TRUE(hydrostatics.HasErrors());
}

TEST_F(DesignHydrostaticsOfABox, ProjectWaveIsTakenAndItsHeightsBoundTheExtremes) {
  EXPECT_FALSE(hydrostatics.TakeProjectWave());
  TNavoWaveSettings& wave = ship.ProjectSettings().FWavesettings;
  wave.FEnabled = true;
  wave.FWaveLength = kBoxLength;
  wave.FWaveHeight = 2.0f;
  ASSERT_TRUE(hydrostatics.TakeProjectWave());
  long double low = 0, high = 0;
  hydrostatics.Wave().WaveHeightExtremes(0, kBoxLength, low, high);
  EXPECT_NEAR(static_cast<double>(high - low), 2.0, 1e-3);
  EXPECT_NEAR(static_cast<double>(hydrostatics.Wave().WaveHeight(wave.FWaveTopLocation)), static_cast<double>(high),
              1e-6);
}

}  // namespace
}  // namespace navo
