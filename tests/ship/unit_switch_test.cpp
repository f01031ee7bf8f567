/*
 * Checks that switching a project between metres and feet converts the quantities stored in the
 * model, and that a switch which cannot be carried through leaves it untouched. Each test fills a
 * metric LoadedShip, calls SetProjectUnits and reads values back through the pointers the struct
 * kept. Expected figures come from dividing by 0.304801 for lengths, by its square for areas and
 * by 1.016046976 for weights, so a change to either factor in the model shows up here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/stored_coordinates.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/model_fixture.h"
#include "model/wind_silhouette.h"
#include "stability/resistance/resistance_module.h"

namespace navo {
namespace {

// A metric model holding one sample of several convertible kinds. The pointers refer to objects
// made through Ship and are not freed here, so they must not be used after the struct is gone.
struct LoadedShip {
  TNavoShip Ship;
  TNavoWeightItem* Item = nullptr;
  TNavoLoadCaseItem* Fixed = nullptr;
  TNavoLoadCaseItem* Crane = nullptr;
  TNavoWindSilhouette* Silhouette = nullptr;
  TNavoSubdivisionControlPoint* Point = nullptr;

  // The figures are entered as metres and tonnes, before any switch; the tests rely on these exact
  // numbers.
  LoadedShip() {
    TNavoProjectSettings& p = Ship.ProjectSettings();
    p.SetProjectLength(100.0f);
    p.SetProjectBeam(20.0f);
    p.SetProjectDraft(5.0f);
    Point = Ship.Surface().AddControlPoint(MakePoint(50.0f, 2.0f, 5.0f));
    TNavoLoadCaseList& cases = Ship.LoadCases();
    Item = cases.NewWeightItem();
    Item->SetWeight(100.0f);
    Item->SetCoordinate(MakePoint(50.0f, 0.0f, 5.0f));
    Item->SetAftLocation(40.0f);
    Item->SetForwLocation(60.0f);
    TNavoLoadCase& loadCase = *cases.NewLoadCase();
    Fixed = loadCase.NewItem(ltFixed);
    Fixed->SetWeight(20.0f);
    Crane = loadCase.NewItem(ltCrane);
    Crane->SetWeight(7.0f);
    Silhouette = Ship.AddWindSilhouette();
    Silhouette->SetBilgeKeelArea(10.0f);
  }
};

TEST(UnitSwitch, ImperialConvertsWeightItemsCasesAndSilhouettes) {
  ScopedHeadlessUi ui;
  LoadedShip m;
  m.Ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
  // 100 t are 98.42 long tons; the centre scales with the hull, by the one foot.
  EXPECT_NEAR(m.Item->Weight(), 98.4207f, 1e-3f);
  // 50 m become about 164.04 ft.
  EXPECT_NEAR(m.Item->Coordinate().X, 50.0f / 0.304801f, 1e-4f);
  // Zero stays exactly zero under scaling, hence the tighter comparison.
  EXPECT_FLOAT_EQ(m.Item->Coordinate().Y, 0.0f);
  EXPECT_NEAR(m.Item->Coordinate().Z, 5.0f / 0.304801f, 1e-5f);
  EXPECT_NEAR(m.Item->AftLocation(), 40.0f / 0.304801f, 1e-3f);
  EXPECT_NEAR(m.Item->ForwLocation(), 60.0f / 0.304801f, 1e-3f);
  EXPECT_NEAR(m.Fixed->OwnWeight(), 20.0f / 1.016046976f, 1e-4f);
  // A crane's hook load is entered as a mass too: 7 t are 6.889 long tons.
  EXPECT_NEAR(m.Crane->OwnWeight(), 7.0f / 1.016046976f, 1e-4f);
  // An area takes the foot twice: 10 square metres become about 107.64 square feet.
  EXPECT_NEAR(m.Silhouette->BilgeKeelArea(), 10.0f / (0.304801f * 0.304801f), 1e-2f);
  EXPECT_NEAR(m.Point->Coordinate().X, 50.0f / 0.304801f, 1e-4f);
  EXPECT_NEAR(m.Ship.ProjectSettings().ProjectLength(), 100.0f / 0.304801f, 1e-4f);
}

// The resistance module keeps following the project's draught after a switch to feet:
// both are converted by the same foot.
TEST(UnitSwitch, TheResistanceDraughtFollowsTheProjectInFeetToo) {
  ScopedHeadlessUi ui;
  LoadedShip m;
  TNavoProjectSettings& p = m.Ship.ProjectSettings();
  TNavoSharedInputData& resistance = m.Ship.ResistanceComponent().InputData();
  // Both draughts start equal at 5, so the 6.25 read below can only have arrived through the
  // project's setter.
  resistance.FDraft = p.ProjectDraft();
  p.SetProjectDraft(6.25f);
  ASSERT_EQ(resistance.FDraft, 6.25f);
  p.SetProjectUnits(fuImperial_FT);
  EXPECT_NEAR(resistance.FDraft, p.ProjectDraft(), 1e-5f);
  p.SetProjectDraft(16.0f);
  EXPECT_EQ(resistance.FDraft, 16.0f);
  // Here 16 ft turn back into about 4.877 m before the next draught is set.
  p.SetProjectUnits(fuMetric_M);
  p.SetProjectDraft(4.0f);
  EXPECT_EQ(resistance.FDraft, 4.0f);
}

TEST(UnitSwitch, MetricImperialMetricReturnsEveryValue) {
  ScopedHeadlessUi ui;
  LoadedShip m;
  m.Ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
  // Were this call to convert again, the single switch back would leave the 100 t item at about
  // 98.42.
  m.Ship.ProjectSettings().SetProjectUnits(fuImperial_FT);  // the same unit again: nothing
  m.Ship.ProjectSettings().SetProjectUnits(fuMetric_M);
  EXPECT_NEAR(m.Item->Weight(), 100.0f, 1e-3f);
  EXPECT_NEAR(m.Item->Coordinate().X, 50.0f, 1e-4f);
  EXPECT_NEAR(m.Item->Coordinate().Z, 5.0f, 1e-5f);
  EXPECT_NEAR(m.Item->AftLocation(), 40.0f, 1e-4f);
  EXPECT_NEAR(m.Fixed->OwnWeight(), 20.0f, 1e-4f);
  EXPECT_NEAR(m.Silhouette->BilgeKeelArea(), 10.0f, 1e-3f);
  EXPECT_NEAR(m.Point->Coordinate().X, 50.0f, 1e-4f);
  EXPECT_NEAR(m.Ship.ProjectSettings().ProjectLength(), 100.0f, 1e-4f);
}

// A weight the switch would carry beyond the rule of weights (±1e15) refuses the switch
// before anything changes, naming what holds it: 9.9e14 long tons are 1.0059e15 t.
TEST(UnitSwitch, AWeightCarriedBeyondItsRuleRefusesTheSwitchFirst) {
  ScopedHeadlessUi ui;
  const struct {
    const char* Name;
    // The returned reader captures a raw pointer into the ship, so it may be called only while
    // that row's model lives.
    std::function<std::function<float()>(TNavoShip&)> Add;  // gives the weight's reader
    const char* Holder;
  } rows[] = {
      {"moveable object",
       [](TNavoShip& Ship) {
         TNavoMoveableObjectList* covers = Ship.LoadCases().NewObjectList();
         covers->SetDescription("Covers");
         TNavoMoveableObject* hatch = covers->NewObject(0);
         hatch->SetDescription("Hatch");
         hatch->SetWeight(9.9e14f);
         return std::function<float()>([hatch] { return hatch->Weight(); });
       },
       "the object \"Hatch\" of the moveable objects \"Covers\""},
      {"general cargo",
       [](TNavoShip& Ship) {
         // Uses the load case that LoadedShip has already made.
         TNavoLoadCase* loadCase = Ship.LoadCases().GetLoadCase(0);
         loadCase->SetDescription("Case");
         TNavoGeneralCargoObject* crate = loadCase->NewGeneralCargoObject(csLoaded);
         crate->SetDescription("Crate");
         crate->SetWeight(9.9e14f);
         return std::function<float()>([crate] { return crate->Weight(); });
       },
       "the general cargo \"Crate\" of the load case \"Case\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    LoadedShip m;
    // The switch to feet comes before the weight is added, so 9.9e14 counts as long tons and grows
    // on the way back. Added in tonnes first, it would shrink to about 9.74e14.
    m.Ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
    const std::function<float()> weight = row.Add(m.Ship);
    const T3DCoordinate point = m.Point->Coordinate();
    std::string refusal;
    // Without an exception the text stays empty and the search below fails.
    try {
      m.Ship.ProjectSettings().SetProjectUnits(fuMetric_M);
    } catch (const TNavoOutsideModelSpaceError& error) {
      refusal = error.what();
    }
    EXPECT_NE(refusal.find(std::string("The switch to metres refused at ") + row.Holder + ": the weight "),
              std::string::npos)
        << refusal;
    EXPECT_EQ(m.Ship.ProjectSettings().ProjectUnits(), fuImperial_FT);
    // Compared exactly, because even a conversion that was undone could leave rounding behind.
    EXPECT_EQ(weight(), 9.9e14f);
    EXPECT_EQ(m.Point->Coordinate().X, point.X);
  }
}

}  // namespace
}  // namespace navo
