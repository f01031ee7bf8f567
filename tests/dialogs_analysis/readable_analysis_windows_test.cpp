// The damage windows and the resistance window at the sizes they open at and at the full
// size of screens of 1280 x 800 and 1600 x 1000 pixels: the names and dimensions of the
// tank arrangement no smaller than the window's own font, and every text and the legend
// whole inside the view, no two texts over one another. Pictures of each size are saved
// for looking at.
#include <QApplication>
#include <QFontInfo>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/check_list_box.h"
#include "ship/ship_damage.h"
#include "dialogs/damage/damage_stability_dialog.h"
#include "dialogs/damage/prob_damage_dialog.h"
#include "dialogs/analysis/resistance_dialog.h"
#include "dialogs/analysis/wind_silhouette_dialog.h"
#include "dialogs_damage/damage_window_fixture.h"
#include "model/wind_silhouette.h"
#include "ship/view/ship_viewport.h"
#include "support/box_hull.h"
#include "support/readable_window.h"
#include "support/viewport_texts.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

using Strings = std::vector<std::string>;

using test::CutOrOverprinted;
using RecordedDrawing = test::TRecordedDrawing;

int WindowFontPixels(const QWidget& Window) { return QFontInfo(Window.font()).pixelSize(); }

// Wing tanks on the starboard side too, and a double bottom under both sides: every
// section cuts three tanks, laid out anew in both damage arrangements.
void AddStarboardWingsAndDoubleBottom(TNavoShip& Ship) {
  for (int32_t i = 0; i < 3; ++i) {
    TNavoTank& t = *Ship.TankList().AddNewTank();
    const std::string x0 = std::to_string(20 * i + 20), x1 = std::to_string(20 * i + 40);
    tanktest::AddPlainBox(t, x0.c_str(), x1.c_str(), "6", "10", "0", "10", csStarboard, 0.95f);
    t.SetDescription("Wing " + std::to_string(i + 1) + " SB");
  }
  TNavoTank& bottom = *Ship.TankList().AddNewTank();
  tanktest::AddPlainBox(bottom, "10", "90", "0", "6", "0", "1.5", csCenter, 0.95f);
  bottom.SetDescription("Double bottom");
  Ship.Loading().HydrostaticsChanged();
  for (TNavo2DTankArrangement* arrangement :
       {&Ship.DamageStability().TankArrangement(), &Ship.ProbabilisticDamageStability().FTankArrangement}) {
    arrangement->SetDefaultViews({});
    T3DCoordinate min, max;
    arrangement->Extents(min, max);  // lays the views out once
  }
}

// The window as it opens on the screen, then at the full size of the two screens: the
// arrangement whole, its texts whole and apart.
template <class TDialog>
void ExpectTextsWholeAndApart(TDialog& Dialog, const std::string& Name) {
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  Dialog.show();
  QApplication::processEvents();
  // It opens on most of the screen, large enough to read the arrangement.
  EXPECT_GE(Dialog.width(), std::min(760, screen.width())) << Name;
  EXPECT_GE(Dialog.height(), std::min(500, screen.height())) << Name;
  for (const auto& size : test::kReadingSizes) {
    test::ShowAtReadingSize(Dialog, size);
    const std::string at = Name + " at " + std::to_string(Dialog.width()) + " x " + std::to_string(Dialog.height());
    ASSERT_GT(RecordedDrawing::Texts(Dialog.Viewport()), 0u) << at;
    EXPECT_EQ(CutOrOverprinted(Dialog.Viewport()), Strings{}) << at;
  }
}

// A damage window at the size it opens at draws text, none of it smaller than its font.
template <class TDialog>
void ExpectLabelsAtTheFont(TNavoShip& Ship) {
  RecordedDrawing recorded;
  TDialog dialog;
  dialog.Prepare(Ship);
  dialog.show();
  QApplication::processEvents();
  dialog.Viewport().ZoomExtents();
  dialog.repaint();
  ASSERT_GT(RecordedDrawing::Texts(dialog.Viewport()), 0u);
  EXPECT_EQ(RecordedDrawing::TextsBelow(dialog.Viewport(), WindowFontPixels(dialog)), Strings{});
}

class ReadableDamageWindows : public test::DamageWindowTest {};

TEST_F(ReadableDamageWindows, TheDeterministicWindowsLabelsAreNoSmallerThanItsFont) {
  Generate();
  ExpectLabelsAtTheFont<TNavoDamageStabilityDialog>(ship);
  TNavoDamageStabilityDialog dialog;
  dialog.Prepare(ship);
  for (const auto& [width, height] : {std::pair{820, 540}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    test::ShowAtSize(dialog, width, height);
    dialog.Viewport().ZoomExtents();
    dialog.repaint();
    EXPECT_EQ(test::ButtonsNotShown(dialog), Strings{});
    test::SavePicture(dialog, "damage_stability");
  }
}

TEST_F(ReadableDamageWindows, TheProbabilisticWindowsLabelsAreNoSmallerThanItsFont) {
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  for (int i = 0; i < 3; ++i) {
    const float aft = 20.0f * static_cast<float>(i + 1);
    prob.AddZone(hhPort, aft, aft + 20.0f).AddTank(Tank(i), 0, 0, 10);
  }
  std::vector<TNavoTank*> tanks;
  prob.AssembleTanks(tanks);
  prob.FTankArrangement.SetDefaultViews(tanks);
  T3DCoordinate min, max;
  prob.FTankArrangement.Extents(min, max);  // lays the views out once
  ExpectLabelsAtTheFont<TNavoProbDamStabDialog>(ship);
  TNavoProbDamStabDialog dialog;
  dialog.Prepare(ship);
  for (const auto& size : test::kReadingSizes) {
    // First as it opens: at its own size.
    test::ShowAtReadingSize(dialog, size);
    SCOPED_TRACE(std::to_string(dialog.width()) + " x " + std::to_string(dialog.height()));
    dialog.Viewport().ZoomExtents();
    dialog.repaint();
    test::SavePicture(dialog, "probabilistic_damage");
  }
}

// Both windows as they open on a screen, and then at the full size of the two screens: the
// arrangement whole, its texts whole and apart, with and without a case drawn.
TEST_F(ReadableDamageWindows, TheArrangementsTextsAreWholeAndApartAtEverySize) {
  RecordedDrawing recorded;
  AddStarboardWingsAndDoubleBottom(ship);
  Generate();
  ASSERT_GT(Damage().NumberOfPortCases(), 0);
  TNavoDamageStabilityDialog deterministic;
  deterministic.Prepare(ship);
  ExpectTextsWholeAndApart(deterministic, "deterministic");
  TNavoProbDamStabDialog probabilistic;
  probabilistic.Prepare(ship);
  ExpectTextsWholeAndApart(probabilistic, "probabilistic");
  // A damage case drawn: its damaged tanks named, the view fitted anew.
  deterministic.SetActiveCase(Damage().GetPortCase(0));
  EXPECT_EQ(CutOrOverprinted(deterministic.Viewport()), Strings{}) << "with a case";
}

class ReadableResistanceWindow : public ::testing::Test {
 protected:
  ReadableResistanceWindow() {
    test::BuildWingTankBarge(ship);
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

// With five methods ticked, as it opens and at the full size of both screens: every
// label, input, button and grid text whole, none over another.
TEST_F(ReadableResistanceWindow, ItsTextsAreWholeAndApartAtEverySize) {
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  for (int32_t i = 0; i < 5; ++i) dialog.ListBox->SetChecked(i, true);
  for (const auto& size : test::kReadingSizes) {
    test::ShowAtReadingSize(dialog, size);
    dialog.DrawGraph();
    QApplication::processEvents();
    SCOPED_TRACE(std::to_string(dialog.width()) + " x " + std::to_string(dialog.height()));
    EXPECT_EQ(test::UnreadableTexts(dialog), Strings{});
    test::SavePicture(dialog, "resistance");
  }
}

class ReadableSilhouetteWindow : public ::testing::Test {
 protected:
  ReadableSilhouetteWindow() {
    test::BuildBoxHull(ship, 100, 20, 10);
    ship.ProjectSettings().SetProjectDraft(4);
    silhouette = ship.AddWindSilhouette();
    silhouette->SetDescription("Loaded");
    hull = Contour("Hull", {{0, 0, 0}, {100, 0, 0}, {100, 0, 10}, {0, 0, 10}});
    house = Contour("Deckhouse", {{60, 0, 10}, {85, 0, 10}, {85, 0, 16}, {70, 0, 18}, {60, 0, 16}});
  }
  TNavoWindSilhouetteItem* Contour(const std::string& Name, std::initializer_list<T3DCoordinate> Points) {
    TNavoWindSilhouetteItem* item = silhouette->AddItem();
    item->FDescription = Name;
    for (const T3DCoordinate& p : Points) item->Curve().Add(p);
    for (int32_t i = 0; i < item->Curve().NumberOfPoints(); ++i) item->Curve().SetKnuckle(i, true);
    return item;
  }
  ScopedHeadlessUi ui;
  RecordedDrawing recorded;
  TNavoShip ship;
  TNavoWindSilhouette* silhouette = nullptr;
  TNavoWindSilhouetteItem* hull = nullptr;
  TNavoWindSilhouetteItem* house = nullptr;
};

// The silhouette, the hull's contour and the deckhouse's chosen in turn, as the window
// opens and at the full size of both screens: every label, input, button and grid text
// whole, none over another, and the view's areas and point numbers whole inside it and
// apart, the points at the view's edges and the centres shared by silhouette and contour
// included.
TEST_F(ReadableSilhouetteWindow, ItsTextsAndItsViewsAreWholeAndApartAtEverySize) {
  TNavoWindSilhouetteDialog dialog;
  dialog.Prepare(ship);
  for (const auto& size : test::kReadingSizes) {
    test::ShowAtReadingSize(dialog, size);
    for (TNavoWindSilhouetteItem* item : {static_cast<TNavoWindSilhouetteItem*>(nullptr), hull, house}) {
      dialog.Select(silhouette, item);
      dialog.Viewport()->ZoomExtents();
      QApplication::processEvents();
      const std::string at = (item != nullptr ? item->FDescription : silhouette->ShownName()) + " at " +
                             std::to_string(dialog.width()) + " x " + std::to_string(dialog.height());
      EXPECT_EQ(test::UnreadableTexts(dialog), Strings{}) << at;
      TNavoViewport& view = dialog.Viewport()->View();
      ASSERT_GT(RecordedDrawing::Texts(view), 0u) << at;
      EXPECT_EQ(CutOrOverprinted(view), Strings{}) << at;
    }
  }
}

}  // namespace
}  // namespace navo
