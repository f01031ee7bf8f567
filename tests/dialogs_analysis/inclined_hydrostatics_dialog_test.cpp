// The inclined hydrostatics window on the creased box barge L 100 x B 20 x D 10 in water
// of 1.025, typed into as a user does: the wall-sided values at 10° in the grid, a failed
// balance said so in the grid, the waterlines, the angles near 90°, the hull's waterline
// plane the same after the window as before, the model unchanged; a picture of it; the
// preferred view colour, the waterlines cut along the project's wave, Save bitmap and Print.
#include "dialogs/analysis/inclined_hydrostatics_dialog.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/edit.h"
#include "ship/hydrostatics/inclined_hydrostatics.h"
#include "controls/num_input.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/critical_point.h"
#include "model/preferences.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "dialogs_analysis/analysis_report_support.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

class InclinedWindow : public ::testing::Test {
 protected:
  InclinedWindow() {
    test::BuildAnalysisBarge(ship, 20);
  }
  static std::string Cell(const QTableWidget& G, int R, int C) {
    const QTableWidgetItem* item = G.item(R, C);
    return item != nullptr ? item->text().toStdString() : "";
  }
  static void Type(TNavoNumInput& Input, const char* Text) {
    Input.setFocus();
    Input.selectAll();
    QTest::keyClicks(&Input, Text);
    QTest::keyClick(&Input, Qt::Key_Return);
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

TEST_F(InclinedWindow, TypedHeelShowsTheWallSidedValuesAndLeavesTheHullAsItWas) {
  NAVO_IN_COMMA_LOCALE();
  ship.Surface().WaterlinePlane = T3DPlane{0, 0, 1, -3};
  const T3DPlane before = ship.Surface().WaterlinePlane;
  const std::vector<uint8_t> bytes = test::ModelBytes(ship);
  {
    TNavoInclinedHydrostaticsDialog dialog;
    dialog.Prepare(ship);
    dialog.show();
    EXPECT_NEAR(dialog.Input2->StoredValue(), 8200, 0.5);
    EXPECT_EQ(dialog.Grid->rowCount(), 13);
    EXPECT_FALSE(dialog.ShowCriticalPoints->isEnabled());  // the box has none
    Type(*dialog.Input1, "10,0");
    EXPECT_EQ(dialog.Input1->StoredValue(), 10.0L);
    const QTableWidget& g = *dialog.Grid;
    ASSERT_EQ(g.rowCount(), 13);
    EXPECT_EQ(Cell(g, 1, 0), "Draught");
    EXPECT_EQ(Cell(g, 1, 1), "4.000");
    EXPECT_EQ(Cell(g, 12, 1), "1.817");
    EXPECT_NEAR(QString::fromStdString(Cell(g, 9, 1)).toDouble(), 2030.85, 0.1);
    EXPECT_NEAR(QString::fromStdString(Cell(g, 11, 1)).toDouble(), 2960, 1);
    EXPECT_FALSE(dialog.SACPicture->pixmap().isNull());
    Type(*dialog.Input4, "1");
    ASSERT_FALSE(dialog.Waterlines().empty());
    for (const auto& curve : dialog.Waterlines()) EXPECT_EQ(curve->Color(), RGBColor(0, 255, 255));
    const size_t one = dialog.Waterlines().size();
    Type(*dialog.Input4, "5");
    EXPECT_GT(dialog.Waterlines().size(), one);
    Type(*dialog.Input4, "1000000000");  // 0 .. 100
    EXPECT_LE(dialog.Input4->AsInteger(), 100);
    Type(*dialog.Input4, "0");
    EXPECT_TRUE(dialog.Waterlines().empty());
    // More than the box can carry: the grid says no equilibrium was found.
    Type(*dialog.Input2, "30000");
    EXPECT_FALSE(dialog.Found());
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(Cell(g, 1, 0), "No equilibrium found");
    EXPECT_TRUE(dialog.SACPicture->pixmap().isNull());
    dialog.grab();  // the view draws with its hooks and gives them back
    Type(*dialog.Input2, "8200");
    Type(*dialog.Input1, "90");
    const std::filesystem::path file = std::filesystem::path(NAVO_BINARY_DIR) / "inclined_dialog.png";
    Type(*dialog.Input1, "20");
    Type(*dialog.Input4, "4");
    ASSERT_TRUE(dialog.grab().save(QString::fromStdString(file.string()), "PNG"));
    dialog.Finish();
  }
  const T3DPlane after = ship.Surface().WaterlinePlane;
  EXPECT_EQ(after.a, before.a);
  EXPECT_EQ(after.b, before.b);
  EXPECT_EQ(after.c, before.c);
  EXPECT_EQ(after.d, before.d);
  EXPECT_FALSE(ship.Surface().OnRequestTransformation);
  EXPECT_EQ(test::ModelBytes(ship), bytes);
}

TEST_F(InclinedWindow, CriticalPointsAndTheBitmapName) {
  TNavoCriticalPoint* p = ship.AddCriticalPoint();
  p->SetPointType(ctDownFlooding);
  p->SetPoint({50, 4, 8});
  ship.SetFilename("/tmp/some/barge.nbm");
  TNavoInclinedHydrostaticsDialog dialog;
  dialog.Prepare(ship);
  EXPECT_TRUE(dialog.ShowCriticalPoints->isEnabled());
  EXPECT_TRUE(dialog.ShowCriticalPoints->isChecked());
  EXPECT_EQ(dialog.BitmapFileName(),
            (std::filesystem::path(ship.Preferences().ExportDirectory()) / "barge_inclined.bmp").string());
  dialog.ViewBodyPlan->trigger();
  EXPECT_TRUE(dialog.ViewBodyPlan->isChecked());
  EXPECT_FALSE(dialog.ViewProfile->isChecked());
  dialog.Finish();
}

TEST_F(InclinedWindow, TheViewTakesThePreferredLookAndTheWaterlinesFollowTheWave) {
  ship.Preferences().FViewportColor = RGBColor(10, 20, 30);
  const auto zSpread = [&](bool Wave) {
    TNavoWaveSettings& w = ship.ProjectSettings().FWavesettings;
    w.FEnabled = Wave;
    w.FWaveLength = 100;
    w.FWaveHeight = 2;
    w.FWaveTopLocation = 50;
    TNavoInclinedHydrostaticsDialog dialog;
    dialog.Prepare(ship);
    EXPECT_EQ(dialog.Viewport().Color(), RGBColor(10, 20, 30));
    dialog.show();
    Type(*dialog.Input4, "1");
    float low = 1e9f, high = -1e9f;
    for (const auto& curve : dialog.Waterlines())
      for (int32_t i = 0; i < curve->NumberOfPoints(); ++i) {
        low = std::min(low, curve->Points(i).Z);
        high = std::max(high, curve->Points(i).Z);
      }
    dialog.grab();
    dialog.Finish();
    // The hooks the drawing and the cuts were given are gone.
    EXPECT_FALSE(ship.Surface().UseWave());
    EXPECT_FALSE(ship.Surface().OnRequestTransformation);
    return high - low;
  };
  EXPECT_LT(zSpread(false), 0.01f);
  // A crest amidships and troughs at the ends, 2 m apart.
  EXPECT_NEAR(zSpread(true), 2.0f, 0.3f);
}

TEST_F(InclinedWindow, SaveBitmapWritesTheViewAndPrintShowsItInAReport) {
  test::ScratchFolder folder{"navo_inclined"};
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
  ship.Preferences().SetExportDirectory(folder.Path().string());
  ship.SetFilename((folder.Path() / "barge.nbm").string());
  const std::vector<uint8_t> bytes = test::ModelBytes(ship);
  TNavoInclinedHydrostaticsDialog dialog;
  dialog.Prepare(ship);
  dialog.show();
  Type(*dialog.Input1, "10");
  dialog.SaveBitmap->trigger();
  EXPECT_TRUE(ui->Shown.empty());
  const QImage saved(QString::fromStdString((folder.Path() / "barge_inclined.bmp").string()));
  ASSERT_FALSE(saved.isNull());
  EXPECT_GT(saved.width(), 10);
  dialog.Print->trigger();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Title, "Inclined hydrostatics");
  ASSERT_EQ(dialogs.Reports[0].Images.size(), 1u);
  dialog.Finish();
  EXPECT_EQ(test::ModelBytes(ship), bytes);
}

}  // namespace
}  // namespace navo
