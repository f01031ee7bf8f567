// What the weight-item, light-ship and crane windows write into the model comes back from
// the model file byte for byte: typed weight items with their variable flag and boundaries,
// a renamed light-ship filter of chosen groups that a case uses, and a crane with its typed
// dimensions, stowed angles and colour that a case's item slews.
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "controls/check_list_box.h"
#include "controls/navo_edit.h"
#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "dialogs/loading/crane_dialog.h"
#include "dialogs/loading/lightship_dialog.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/weight_item_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/crane.h"
#include "loading/lightship_filter.h"
#include "loading/weight_item.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"

namespace navo {
namespace {

using test::TypeInto;

// Drives the weight-item, light-ship and crane windows with keys and button presses, then saves
// the ship, loads the bytes into a second ship and checks the values there. Each test keeps its
// windows in an inner block, so they are closed before ReadBack saves. ReadBack demands that the
// second ship save the same bytes; the checks after it make sure that the typed values were in
// those bytes at all, since a value lost before saving would still round-trip. Objects in the
// second ship are new ones, so they are found by index, name or type, not through pointers into
// the first.
void TypeInCrane(TNavoCraneDialog& D, const std::string& Caption, const std::string& Text) {
  TNavoNumInput* input = D.Input(Caption);
  // A caption that matches no input leaves this helper only; the calling test goes on and fails
  // again on the value that was not typed.
  ASSERT_NE(input, nullptr) << Caption;
  input->setFocus();
  // Selects the old value so that the typed text replaces it instead of being added to it.
  input->selectAll();
  QTest::keyClicks(input, QString::fromStdString(Text));
  QTest::keyClick(input, Qt::Key_Return);
}

void PressInGrid(TNavoStringGrid& Grid, int32_t Row, Qt::Key Key) {
  // The key acts on the focused cell's row, so the row is chosen before the key is sent.
  Grid.FocusCell(1, Row);
  Grid.setFocus();
  QTest::keyClick(&Grid, Key);
}

// The model read back from the bytes Ship saves; its own bytes must be the same.
std::vector<uint8_t> ReadBack(TNavoShip& Ship, TNavoShip& Second) {
  const std::vector<uint8_t> bytes = test::ModelBytes(Ship);
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(bytes));
  EXPECT_TRUE(Second.LoadBinary(buffer));
  const std::vector<uint8_t> again = test::ModelBytes(Second);
  EXPECT_EQ(again.size(), bytes.size());
  // With both ends given, the search stops at the shorter sequence. If 100 bytes were saved and 90
  // equal ones came back, it reports byte 90. Extra bytes at the end of the second save would go
  // unseen here, which is why the sizes are compared too.
  const auto [at, unused] = std::mismatch(bytes.begin(), bytes.end(), again.begin(), again.end());
  EXPECT_EQ(at, bytes.end()) << "the first difference at byte " << (at - bytes.begin());

  return bytes;
}

TEST(WeightCraneRoundTrip, WeightItemsTypedInTheirWindowComeBack) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoWeightItem* existing = b.Ship.LoadCases().NewWeightItem();
  existing->SetWeightGroup(b.Cargo);
  T3DCoordinate typedAt{};
  {
    TNavoWeightItemDialog d;
    d.Prepare(b.Ship);
    // The group is picked before the insert; the last check of this test expects the new item to
    // belong to it.
    d.ComboBox2->setCurrentIndex(d.ComboBox2->findText("Cargo"));
    d.FillWeightList();
    PressInGrid(*d.WeightGrid, 1, Qt::Key_Insert);
    ASSERT_NE(d.ItemAt(1), nullptr);
    const struct {
      int32_t Col;
      // Going by the checks below, column 1 is the description, 3 the weight, 4 to 6 the
      // coordinates, 7 the free-surface moment, and 8 and 9 the aft and forward boundaries. Column
      // 2 is the variable flag, set by a button press instead of typing.
      const char* Text;
    } typed[] = {{1, "Crate \"A\" <1>"}, {3, "12.5"}, {4, "40.25"}, {5, "-2.5"}, {6, "7.125"}, {7, "3.25"},
                 {8, "35"}, {9, "45.5"}};
    for (const auto& t : typed) TypeInto(*d.WeightGrid, t.Col, 1, t.Text);
    d.WeightGrid->OnButtonPressed(d.WeightGrid, 2, 1);
    // Read from the item while its window is open: which of X, Y and Z a column fills depends on
    // the preferred order, so the test cannot write the expected triple down itself.
    typedAt = d.ItemAt(1)->Coordinate();
  }
  TNavoShip second;
  ReadBack(b.Ship, second);
  const TNavoLoadCaseList& list = second.LoadCases();
  ASSERT_EQ(list.NumberOfWeightItems(), b.Ship.LoadCases().NumberOfWeightItems());
  const TNavoWeightItem* read = nullptr;
  // Found by its description, since the list also holds the item made before the window opened.
  // The quotes and angle brackets must survive for it to match.
  for (int32_t i = 0; i < list.NumberOfWeightItems(); ++i)
    if (list.GetWeightItem(i)->Description() == "Crate \"A\" <1>") read = list.GetWeightItem(i);
  ASSERT_NE(read, nullptr);
  EXPECT_FLOAT_EQ(read->Weight(), 12.5f);
  // The three columns follow the preferred order of the coordinates.
  std::vector<float> coordinates{read->Coordinate().X, read->Coordinate().Y, read->Coordinate().Z};
  std::sort(coordinates.begin(), coordinates.end());
  // Exact comparison works because these three values have exact binary forms. Sorting shows that
  // no number was lost; the next check shows that each kept its axis.
  EXPECT_EQ(coordinates, (std::vector<float>{-2.5f, 7.125f, 40.25f}));
  EXPECT_EQ(read->Coordinate(), typedAt);
  EXPECT_FLOAT_EQ(read->FSM(), 3.25f);
  EXPECT_FLOAT_EQ(read->AftLocation(), 35.0f);
  EXPECT_FLOAT_EQ(read->ForwLocation(), 45.5f);
  EXPECT_TRUE(read->VariableWeight());
  ASSERT_NE(read->WeightGroup(), nullptr);
  EXPECT_EQ(read->WeightGroup()->Description(), "Cargo");
}

TEST(WeightCraneRoundTrip, AFilterOfChosenGroupsAndTheCaseUsingItComeBack) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoWeightGroup* outfit = b.Group("Outfit", true);
  TNavoWeightItem* w = b.Ship.LoadCases().NewWeightItem();
  w->SetWeightGroup(outfit);
  w->SetWeight(100);
  w->SetCoordinate({20, 0, 8});
  TNavoLoadCase* lc = b.Ship.LoadCases().NewLoadCase();
  {
    TNavoLightshipDialog d;
    d.Prepare(b.Ship);
    PressInGrid(*d.Grid, 1, Qt::Key_Insert);
    TypeInto(*d.Grid, 1, 1, "Outfit only");
    TNavoLightshipFilter* filter = d.FilterAt(1);
    ASSERT_NE(filter, nullptr);
    // The case takes the filter while it is still being set up, so the weight checked below also
    // shows that later edits to the filter reach the case.
    lc->GetItem(0)->SetLightshipFilter(filter);
    d.Grid->OnButtonPressed(d.Grid, 2, 1);
    // Registered before the button press that opens the groups window, because a modal window
    // holds up the test until it closes.
    test::WhenShown<TNavoLightshipGroupsDialog>(
        [](TNavoLightshipGroupsDialog& G) {
          // Sets every box, not just one, so groups ticked beforehand are cleared.
          for (int32_t i = 0; i < G.Groups->Count(); ++i) G.Groups->SetChecked(i, G.Groups->ItemText(i) == "Outfit");
        },
        true);
    d.Grid->OnButtonPressed(d.Grid, 3, 1);
    // The chosen group holds a single item of 100, so any other total means that another group was
    // counted or this one missed.
    ASSERT_FLOAT_EQ(lc->LightShipWeight(), 100.0f);
  }
  TNavoShip second;
  ReadBack(b.Ship, second);
  const TNavoLoadCaseList& list = second.LoadCases();
  ASSERT_EQ(list.NumberOfLightshipFilters(), b.Ship.LoadCases().NumberOfLightshipFilters());
  const TNavoLightshipFilter* read = list.GetLightshipFilter(0);
  EXPECT_EQ(read->Description(), "Outfit only");
  EXPECT_FALSE(read->UseAllGroups());
  TNavoLoadCase* readCase = list.GetLoadCase(0);
  // Compares addresses within the second ship: the case must refer to the filter in that ship's
  // list, not to an equal copy.
  EXPECT_EQ(readCase->GetItem(0)->LightshipFilter(), read) << "the case still uses it";
  EXPECT_FLOAT_EQ(readCase->LightShipWeight(), 100.0f);
}

TEST(WeightCraneRoundTrip, ACraneTypedInItsWindowAndTheItemSlewingItComeBack) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoLoadCase* lc = b.Ship.LoadCases().NewLoadCase();
  {
    TNavoCraneDialog d;
    d.Prepare(b.Ship);
    d.Addcrane->trigger();
    TNavoLoadCrane* crane = d.ActiveCrane();
    ASSERT_NE(crane, nullptr);
    d.NavoEdit1->SetText("Deck crane");
    QTest::keyClick(d.NavoEdit1, Qt::Key_Return);
    for (const auto& [caption, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Longitudinal position", "42.5"}, {"Transverse position", "-6.25"}, {"Vertical position", "10"},
             {"Length of jib", "18.5"}, {"Jib weight", "7.5"}, {"Jib VCG from rot. pt.", "1.5"},
             {"Stowed slewing angle", "170"}, {"Stowed topping angle", "5"}, {"Maximum topping angle", "75"}})
      TypeInCrane(d, caption, text);
    // Set on the crane directly, unlike the typed values above, so this covers the saving of the
    // colour and not its entry in the window.
    crane->SetColor(RGBColor(10, 20, 30));
  }
  {
    // The editor's crane grid gives the case an item of the crane, slewed and topped.
    TNavoLoadCasesDialog editor;
    editor.Prepare(b.Ship);
    editor.SetActiveLoadcase(lc);
    editor.CraneGrid->OnInsertRow(editor.CraneGrid, 1);
    editor.SetActiveLoadcase(lc);
    // One heading row and one item row; the angles below are typed into row 1.
    ASSERT_EQ(editor.CraneGrid->RowCount(), 2);
    TNavoLoadCaseItem* item = lc->GetItem(lc->Count() - 1);
    ASSERT_EQ(item->LoadItemType(), ltCrane);
    EXPECT_NE(item->WeightGroup(), nullptr) << "read back, an item without a group would get a new one";
    item->AddItem(b.Ship.LoadCases().GetCrane(0));
    // Columns 3 and 4 are the slewing and topping angles. Both differ from the stowed 170 and 5,
    // so stowed values read back in their place would show, and 40 stays under the maximum topping
    // angle of 75.
    TypeInto(*editor.CraneGrid, 3, 1, "30");
    TypeInto(*editor.CraneGrid, 4, 1, "40");
    editor.Finish();
  }
  TNavoShip second;
  ReadBack(b.Ship, second);
  const TNavoLoadCaseList& list = second.LoadCases();
  ASSERT_EQ(list.NumberOfCranes(), 1);
  const TNavoLoadCrane& crane = *list.GetCrane(0);
  EXPECT_EQ(crane.Description(), "Deck crane");
  EXPECT_FLOAT_EQ(crane.AttachPoint().X, 42.5f);
  EXPECT_FLOAT_EQ(crane.AttachPoint().Y, -6.25f);
  EXPECT_FLOAT_EQ(crane.JibLength(), 18.5f);
  EXPECT_FLOAT_EQ(crane.JibWeight(), 7.5f);
  EXPECT_FLOAT_EQ(crane.JibCOG().Z, 1.5f);
  EXPECT_FLOAT_EQ(crane.StowedSlewingAngle(), 170.0f);
  EXPECT_FLOAT_EQ(crane.StowedToppingAngle(), 5.0f);
  EXPECT_FLOAT_EQ(crane.MaxToppingAngle(), 75.0f);
  EXPECT_EQ(crane.Color(), RGBColor(10, 20, 30));
  TNavoLoadCase* readCase = list.GetLoadCase(0);
  TNavoLoadCaseItem* item = nullptr;
  for (int32_t i = 0; i < readCase->Count(); ++i)
    if (readCase->GetItem(i)->LoadItemType() == ltCrane) item = readCase->GetItem(i);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->NumberOfCranes(), 1);
  EXPECT_EQ(item->GetCrane(0), &crane);
  EXPECT_FLOAT_EQ(item->SlewingAngle(), 30.0f);
  EXPECT_FLOAT_EQ(item->ToppingAngle(), 40.0f);
}

}  // namespace
}  // namespace navo
