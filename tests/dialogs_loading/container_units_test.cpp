// The container window's OK after the unit switch builds the bays' items as the switch
// left them. On the barge's two bays (6.058 m long, the deck at 10 m) two 8'6" boxes of
// 25 t stand one on the other on deck in bay 01: its item weighs 50 t at x 23.029,
// z 12.495 m. Switched to feet through the project settings window, the switch converts
// the item to 49.210 LT at 75.554, 40.994 ft; the window's next OK must build that same
// item from the containers (their weights, their sizes, the bay's length, the rows' widths
// and the spacings all in feet), and back in metres the first one again. A switch that
// would carry a length of the arrangement beyond its rule is refused whole.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "commands/files/settings_edit.h"
#include "commands/loading/container_arrangement_command.h"
#include "dialogs/loading/container_arrangement_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/container_bays_fixture.h"
#include "loading/containers_arrangement.h"
#include "platform/ui.h"
#include "ship/ship_loading.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/settings_dialogs.h"

namespace navo {
namespace {

constexpr double kFoot = 0.304801;        // the program's foot
constexpr double kLongTon = 1.016046976;  // tonnes

struct TItem {
  bool Found = false;
  double Weight = 0;
  T3DCoordinate COG{};
};

class ContainerUnits : public ::testing::Test {
 protected:
  ContainerUnits() {
    TNavoEdit::OfShip(B.Ship).SetDialogs(&settings);
    bays = test::AddTwoContainerBays(B.Ship);
    Case = B.Ship.LoadCases().NewLoadCase();
    Case->SetDescription("Loaded");
    // Bay 01's first deck row, tiers 82 and 84 (slots 4 and 5 of the assembled list).
    const TNavoContainerSlots all = A().AssembleSlots();
    for (size_t slot : {4u, 5u}) {
      TNavoContainer* c = Case->Containers().NewContainer();
      c->SetSize(cs20x8x86);
      c->SetWeight(25.0f);
      c->Load({all[slot]});
    }
    B.Ship.SetFileChanged(false);
  }
  TNavo2DContainerArrangement& A() { return B.Ship.Loading().FContainerArrangement; }
  // The window shown by its command and closed with OK, nothing typed.
  void Ok() {
    ASSERT_TRUE(ContainerArrangement_Edit(TNavoEdit::OfShip(B.Ship), [](TNavo2DContainerArrangement& Arrangement) {
      TNavoContainerArrangementDialog dialog;
      test::WhenShown<TNavoContainerArrangementDialog>([](TNavoContainerArrangementDialog&) {}, true);
      return dialog.Execute(Arrangement);
    }));
  }
  bool SwitchUnits(TNavoUnitType Units) {
    settings.SettingsAnswers.push_back([Units](TNavoShip& Ship) {
      Ship.ProjectSettings().SetProjectUnits(Units);
      return true;
    });
    return ProjectSettings_Edit(TNavoEdit::OfShip(B.Ship), 0);
  }
  TItem BayItem() {
    for (int32_t i = 0; i < Case->Count(); ++i) {
      TNavoLoadCaseItem* item = Case->GetItem(i);
      if (item->Description() == bays[0]->Description()) return {true, item->OwnWeight(), item->OwnCentreOfGravity()};
    }
    return {};
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  test::TScriptedSettingsDialogs settings;
  std::vector<TNavo2DContainerArrangementBay*> bays;
  TNavoLoadCase* Case = nullptr;
};

void ExpectItem(const TItem& Is, double Weight, double X, double Z, double Length) {
  ASSERT_TRUE(Is.Found);
  EXPECT_NEAR(Is.Weight, Weight, 1e-3);
  EXPECT_NEAR(Is.COG.X, X, 1e-3 * Length);
  EXPECT_NEAR(Is.COG.Z, Z, 1e-3 * Length);
}

TEST_F(ContainerUnits, TheWindowsOkAfterTheSwitchBuildsTheItemTheSwitchConverted) {
  Ok();
  // 25 t at 10 + 0.027 + 0.45 · 2.591 and 25 t one 2.591 box and 0.013 higher.
  ExpectItem(BayItem(), 50, 20 + 6.058 / 2, 12.495, 1);

  ASSERT_TRUE(SwitchUnits(fuImperial_FT));
  const double feet = 1 / kFoot;
  ExpectItem(BayItem(), 50 / kLongTon, (20 + 6.058 / 2) * feet, 12.495 * feet, feet);
  EXPECT_NEAR(bays[0]->FLength, 6.058 * feet, 1e-3);
  EXPECT_NEAR(bays[0]->GetRowDeck(0)->FWidth, 2.4384 * feet, 1e-3);
  EXPECT_NEAR(A().FTrvContSpacing, 0.186 * feet, 1e-4);
  EXPECT_NEAR(Case->Containers().GetContainer(0)->Weight(), 25 / kLongTon, 1e-4);
  Ok();
  ExpectItem(BayItem(), 50 / kLongTon, (20 + 6.058 / 2) * feet, 12.495 * feet, feet);
  // The next container still fits its 20 ft slot.
  T3DCoordinate min, max;
  Case->Containers().GetContainer(1)->Extents(min, max);
  EXPECT_NEAR(max.X - min.X, 6.058 * feet, 1e-3);
  EXPECT_TRUE(Case->Containers().GetContainer(1)->FitsInSlots({A().AssembleSlots()[5]}));

  ASSERT_TRUE(SwitchUnits(fuMetric_M));
  Ok();
  ExpectItem(BayItem(), 50, 20 + 6.058 / 2, 12.495, 1);
  EXPECT_NEAR(bays[0]->FLength, 6.058, 1e-4);
  EXPECT_NEAR(A().FVertContSpacing, 0.013, 1e-5);
  EXPECT_NEAR(Case->Containers().GetContainer(0)->Weight(), 25, 1e-4);
}

// A bay 400 km long would be 1,312,331 ft, beyond any model: the switch refuses, naming
// the bay, its length and the range, and leaves the model byte for byte, no undo step.
TEST_F(ContainerUnits, ASwitchThatWouldCarryABayLengthBeyondItsRuleIsRefusedWhole) {
  bays[1]->SetLength(400000);
  B.Ship.SetFileChanged(false);
  const std::vector<uint8_t> bytes = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  // The project's setter refuses before anything changes; the window's caller shows it.
  std::string refusal;
  try {
    SwitchUnits(fuImperial_FT);
  } catch (const std::exception& e) {
    refusal = e.what();
  }
  EXPECT_EQ(refusal,
            "The switch to feet refused at the container bay \"Bay 03\": the bay length 1312331.6 lies outside its "
            "range, from 0 (excluded) to 1000000.");
  EXPECT_EQ(B.Ship.UndoCount(), steps);
  EXPECT_EQ(B.Ship.ProjectSettings().ProjectUnits(), fuMetric_M);
  EXPECT_TRUE(test::ModelBytes(B.Ship) == bytes);
}

}  // namespace
}  // namespace navo
