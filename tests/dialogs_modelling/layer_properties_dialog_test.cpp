// The layer-properties dialog driven as a user drives it under de_DE: typed cells with a
// decimal comma, refusals, check boxes and the greyed symmetric box, copy and paste,
// deleting rows, the tool bar, the property panel, and the command's single undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/color_picker.h"
#include "controls/string_grid.h"
#include "dialogs/modelling/layer_properties_dialog.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

void TypeInto(TNavoStringGrid& Grid, int32_t Col, int32_t Row, const std::string& Text) {
  Grid.FocusCell(Col, Row);
  Grid.setFocus();
  const QString text = QString::fromStdString(Text);
  QTest::keyClicks(&Grid, text.left(1));
  if (text.size() > 1) QTest::keyClicks(Grid.InplaceEditor(), text.mid(1));
  QTest::keyClick(Grid.InplaceEditor(), Qt::Key_Return);
}

void Key(TNavoStringGrid& Grid, int32_t Col, int32_t Row, Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) {
  Grid.FocusCell(Col, Row);
  Grid.setFocus();
  QTest::keyClick(&Grid, Key, Modifiers);
}

std::string Cell(TNavoStringGrid& Grid, int32_t Col, int32_t Row) {
  std::string value;
  Grid.OnGetCellText(&Grid, Col, Row, value);
  return value;
}

TNavoCellType CellType(TNavoStringGrid& Grid, int32_t Col, int32_t Row) {
  TNavoCellType type = ctRegular;
  TAlignment align = taLeftJustify;
  bool checked = false;
  std::string caption;
  TColor color = -1;
  TFontStyles style = 0;
  Grid.OnGetCellType(&Grid, Col, Row, type, align, checked, caption, color, style);
  return type;
}

class LayerPropertiesDialogTest : public ::testing::Test {
 protected:
  // A symmetric 10 × 4 plate (hull layer) and a deck plate joined to it along x = 10.
  void SetUp() override {
    TNavoSubdivisionSurface& s = ship.Surface();
    hull = s.ActiveLayer();
    hull->SetName("Hull");
    deck = s.AddNewLayer();
    deck->SetName("Deck");
    const auto at = [&](float X, float Y, float Z) { return s.AddControlPoint(T3DCoordinate{X, Y, Z}); };
    auto* a = at(0, 0, 0);
    auto* b = at(10, 0, 0);
    auto* c = at(10, 4, 0);
    auto* d = at(0, 4, 0);
    s.AddControlFace({a, b, c, d}, true, hull);
    s.AddControlFace({b, at(12, 0, 0), at(12, 4, 0), c}, true, deck);
    s.Initialize(1, 1, 1);
    for (int32_t i = 0; i < s.NumberOfControlEdges(); ++i) s.GetControlEdge(i)->SetCrease(true);
    hull->Thickness = 10.0f;
    hull->MaterialDensity = 7.85f;
    ship.SetFileChanged(false);
  }
  bool Run(const std::function<void()>& Drive, bool Ok) {
    QTimer::singleShot(0, &dialog, [&, Drive, Ok] {
      Drive();
      (Ok ? dialog.OKButton : dialog.CancelButton)->click();
    });
    return dialog.Execute(ship, edit);
  }
  std::vector<uint8_t> Record() { return test::ModelBytes(ship); }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  TNavoLayerPropertiesDialog dialog;
  TNavoSubdivisionLayer* hull = nullptr;
  TNavoSubdivisionLayer* deck = nullptr;
};

TEST_F(LayerPropertiesDialogTest, TypedCellsUnderACommaLocale) {
  NAVO_IN_COMMA_LOCALE();
  std::vector<std::string> panel;
  Run([&] {
    TNavoStringGrid& g = *dialog.Grid;
    EXPECT_EQ(Cell(g, 0, 0), "Description");
    EXPECT_EQ(Cell(g, 11, 0), "Thickness");
    TypeInto(g, 4, 1, "300");
    EXPECT_EQ(hull->AlphaBlend, 0);
    TypeInto(g, 4, 1, "-20");
    EXPECT_EQ(hull->AlphaBlend, 255);
    TypeInto(g, 11, 2, "-0,01");
    EXPECT_FLOAT_EQ(deck->Thickness, 0.01f);
    EXPECT_EQ(Cell(g, 11, 2), "0.0100");
    ui->Shown.clear();
    for (const char* bad : {"abc", "-1", "1e39", "nan"}) TypeInto(g, 10, 1, bad);
    EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>(4, "Invalid value"));
    EXPECT_FLOAT_EQ(hull->MaterialDensity, 7.85f);
    TypeInto(g, 4, 2, "x");
    EXPECT_EQ(deck->AlphaBlend, 255);
    TypeInto(g, 0, 2, "Main deck");
    EXPECT_EQ(deck->Name(), "Main deck");
    // The symmetric 10 × 4 plate of 10 mm at 7.85: both sides.
    g.FocusCell(0, 1);
    dialog.UpdateActions();
    for (QLabel* value : dialog.Values) panel.push_back(value->text().toStdString());
  }, true);
  EXPECT_EQ(panel, (std::vector<std::string>{"80.000", "6.280", "5.000", "0.000", "0.000"}));
  EXPECT_TRUE(ship.FileChanged());
}

TEST_F(LayerPropertiesDialogTest, FlagsGreyingCopyPasteAndDeleting) {
  Run([&] {
    TNavoStringGrid& g = *dialog.Grid;
    // Both layers are in the hydrostatics and meet: the symmetric box is greyed.
    EXPECT_EQ(CellType(g, 2, 1), ctCheckBoxGrayed);
    g.OnButtonPressed(&g, 2, 1);
    EXPECT_TRUE(hull->Symmetric());
    g.OnButtonPressed(&g, 5, 2);  // the deck leaves the hydrostatics
    EXPECT_FALSE(deck->UseInHydrostatics());
    EXPECT_EQ(CellType(g, 2, 2), ctCheckBox);
    g.OnButtonPressed(&g, 2, 2);
    EXPECT_FALSE(deck->Symmetric());
    g.OnButtonPressed(&g, 1, 2);
    EXPECT_FALSE(deck->Visible());
    // A colour from the colour dialog; Cancel changes nothing.
    TNavoColorDialog::ColorChooser() = [](QWidget*, TColor) { return std::optional<TColor>(RGBColor(9, 8, 7)); };
    g.OnButtonPressed(&g, 3, 2);
    EXPECT_EQ(deck->Color(), RGBColor(9, 8, 7));
    TNavoColorDialog::ColorChooser() = [](QWidget*, TColor) { return std::optional<TColor>(); };
    g.OnButtonPressed(&g, 3, 2);
    EXPECT_EQ(deck->Color(), RGBColor(9, 8, 7));
    // Copy the hull, paste onto itself (nothing), then onto the deck.
    Key(g, 0, 1, Qt::Key_C, Qt::ControlModifier);
    Key(g, 0, 1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hull->Name(), "Hull");
    Key(g, 0, 2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(deck->Name(), "Deck");
    EXPECT_TRUE(deck->Visible());
    EXPECT_TRUE(deck->UseInHydrostatics());
    EXPECT_FLOAT_EQ(deck->Thickness, 10.0f);
    // Deleting the deck's row, then the last layer's is refused.
    Key(g, 0, 2, Qt::Key_Delete);
    ASSERT_EQ(ship.Surface().NumberOfLayers(), 1);
    EXPECT_EQ(g.RowCount(), 2);
    Key(g, 0, 1, Qt::Key_Delete);
    EXPECT_EQ(ship.Surface().NumberOfLayers(), 1);
    EXPECT_EQ(ship.Surface().ActiveLayer(), hull);
  }, true);
}

TEST_F(LayerPropertiesDialogTest, ToolBarMovesSortsShowsAndCountsOneStep) {
  struct TScripted : TNavoEditDialogs {
    TNavoLayerPropertiesDialog* Dialog;
    std::function<void()> Drive;
    bool Ok;
    bool EditLayers(TNavoShip& Ship) override {
      QTimer::singleShot(0, Dialog, [this] {
        Drive();
        (Ok ? Dialog->OKButton : Dialog->CancelButton)->click();
      });
      return Dialog->Execute(Ship, TNavoEdit::OfShip(Ship));
    }
  } scripted;
  scripted.Dialog = &dialog;
  edit.SetDialogs(&scripted);
  const std::vector<uint8_t> before = Record();
  const int32_t steps = ship.UndoCount();
  const auto work = [&] {
    dialog.Action("Newlayer")->trigger();
    dialog.Action("Newlayer")->trigger();
    ASSERT_EQ(ship.Surface().NumberOfLayers(), 4);
    EXPECT_EQ(dialog.GetSelectedLayer(), ship.Surface().GetLayer(3));
    dialog.Action("DeleteEmptyLayer")->trigger();
    EXPECT_EQ(ship.Surface().NumberOfLayers(), 2);
    dialog.Grid->FocusCell(0, 2);
    dialog.UpdateActions();
    EXPECT_TRUE(dialog.Action("MoveUp")->isEnabled());
    EXPECT_FALSE(dialog.Action("MoveDown")->isEnabled());
    dialog.Action("MoveUp")->trigger();
    EXPECT_EQ(ship.Surface().GetLayer(0), deck);
    EXPECT_EQ(dialog.GetSelectedLayer(), deck);
    dialog.Action("SortLayers")->trigger();  // "Deck" before "Hull": no change
    EXPECT_EQ(ship.Surface().GetLayer(0), deck);
    hull->SetVisible(false);
    dialog.UpdateActions();
    EXPECT_TRUE(dialog.Action("ShowAll")->isEnabled());
    dialog.Action("ShowAll")->trigger();
    EXPECT_TRUE(hull->Visible());
    dialog.Action("InvertLayerVisibility")->trigger();
    EXPECT_FALSE(hull->Visible());
    EXPECT_FALSE(deck->Visible());
    dialog.Action("ShowhydrostaticLayers")->trigger();
    EXPECT_TRUE(hull->Visible());
  };
  scripted.Drive = work;
  scripted.Ok = false;
  EXPECT_FALSE(edit.Modelling().Layer_Dialog());
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(ship.UndoCount(), steps);
  scripted.Ok = true;
  hull = ship.Surface().GetLayer(0);
  deck = ship.Surface().GetLayer(1);
  scripted.Drive = [&] {
    work();
    // NAVO_SCREENSHOT_DIR keeps a picture for a look.
    if (const char* dir = std::getenv("NAVO_SCREENSHOT_DIR"))
      dialog.grab().save(QString::fromStdString(std::string(dir) + "/layer_properties.png"));
  };
  EXPECT_TRUE(edit.Modelling().Layer_Dialog());
  EXPECT_EQ(ship.UndoCount(), steps + 1);
  edit.Undo();
  EXPECT_EQ(Record(), before);
  edit.SetDialogs(nullptr);
}

// The tank and cargo drawings show the layers flagged for load cases: a change of that flag,
// by its box or by pasting, lays every 2D arrangement out anew; other flags leave them.
TEST_F(LayerPropertiesDialogTest, LoadCaseFlagLaysOutTheTankAndCargoDrawingsAnew) {
  TNavoShipLoading& loading = ship.Loading();
  const std::vector<TNavo2DArrangement*> drawings{&ship.TankList().TankArrangement(), &loading.FContainerArrangement,
                                                  &loading.FGeneralCargoArrangement, &loading.FCraneArrangement};
  const auto laidOut = [&] {
    for (TNavo2DArrangement* drawing : drawings) drawing->SetInitialized(true);
  };
  const auto initialized = [&] {
    std::vector<bool> flags;
    for (const TNavo2DArrangement* drawing : drawings) flags.push_back(drawing->Initialized());
    return flags;
  };
  const std::vector<bool> kept(drawings.size(), true), anew(drawings.size(), false);
  Run([&] {
    TNavoStringGrid& g = *dialog.Grid;
    constexpr int32_t kLoadCaseColumn = 8, kLinesPlanColumn = 9;
    laidOut();
    g.OnButtonPressed(&g, kLinesPlanColumn, 2);
    EXPECT_EQ(initialized(), kept);
    g.OnButtonPressed(&g, kLoadCaseColumn, 2);
    EXPECT_FALSE(deck->ShowInLoadCase());
    EXPECT_EQ(initialized(), anew);
    // Pasting the hull's flags onto the deck shows it again; pasting the same flag keeps the layout.
    laidOut();
    Key(g, 0, 1, Qt::Key_C, Qt::ControlModifier);
    Key(g, 0, 2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(deck->ShowInLoadCase());
    EXPECT_EQ(initialized(), anew);
    laidOut();
    Key(g, 0, 2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(initialized(), kept);
  }, true);
  EXPECT_TRUE(ship.FileChanged());
}

TEST_F(LayerPropertiesDialogTest, EveryLayerPropertySurvivesTheModelFile) {
  deck->SetColor(RGBColor(1, 2, 3));
  deck->SetVisible(false);
  deck->SetSymmetric(false);
  deck->SetDevelopable(true);
  deck->SetUseForIntersections(false);
  deck->SetUseInHydrostatics(false);
  deck->SetShowInLinesplan(false);
  deck->SetShowInLoadCase(false);
  deck->MaterialDensity = 2.5f;
  deck->Thickness = 12.5f;
  deck->AlphaBlend = 100;
  const test::ScratchFolder folder("navo_layer_file");
  ASSERT_TRUE(edit.File_Save(folder.File("layers.nbm")));
  TNavoShip read;
  ASSERT_TRUE(TNavoEdit::OfShip(read).File_Load(folder.File("layers.nbm")));
  const TNavoSubdivisionLayer& r = *read.Surface().GetLayer(1);
  EXPECT_EQ(r.Name(), "Deck");
  EXPECT_EQ(r.Color(), RGBColor(1, 2, 3));
  EXPECT_FALSE(r.Visible());
  EXPECT_FALSE(r.Symmetric());
  EXPECT_TRUE(r.Developable());
  EXPECT_FALSE(r.UseForIntersections());
  EXPECT_FALSE(r.UseInHydrostatics());
  EXPECT_FALSE(r.ShowInLinesplan());
  EXPECT_FALSE(r.ShowInLoadCase());
  EXPECT_EQ(r.MaterialDensity, 2.5f);
  EXPECT_EQ(r.Thickness, 12.5f);
  EXPECT_EQ(r.AlphaBlend, 100);
}

}  // namespace
}  // namespace navo
