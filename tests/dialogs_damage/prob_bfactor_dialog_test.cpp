// The b-factor view on the zoned barge (four zones of 25 m), driven as a user drives it:
// the zones of the chosen side, the tanks of a clicked zone in order of their b, the
// first made active and drawn, a side change clearing both, the view printed at the
// project's units and rendered to a PNG to look at, and the model left as it was.
#include "dialogs/damage/prob_bfactor_dialog.h"

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "damage/probabilistic/damage_zone.h"
#include "damage_probabilistic/zoned_barge.h"
#include "geometry/units.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "render/viewport.h"
#include "support/model_bytes.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

class ProbBFactorView : public ::testing::Test {
 protected:
  ProbBFactorView() {
    probtest::BuildZonedBarge(ship, 4, tanks);
    probtest::SetZonedBargeSettings(ship.ProbabilisticDamageStability());
    ship.ProbabilisticDamageStability().Preferences().MaxDamagedZones = 1;
    EXPECT_TRUE(ship.ProbabilisticDamageStability().BuildDamageCases().Generated());
    ship.SetFileChanged(false);
    dialog.Prepare(ship);
    dialog.resize(900, 500);
    dialog.show();
  }
  void Click(QListWidget& List, int Row) {
    QListWidgetItem* item = List.item(Row);
    List.setCurrentItem(item);
    emit List.itemClicked(item);
  }
  std::vector<std::string> Texts(const QListWidget& List) const {
    std::vector<std::string> texts;
    for (int i = 0; i < List.count(); ++i) texts.push_back(List.item(i)->text().toStdString());
    return texts;
  }
  TNavoShip ship;
  std::vector<TNavoTank*> tanks;
  TNavoProbDamBFactorDialog dialog;
};

TEST_F(ProbBFactorView, ZonesTanksAndSide) {
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  EXPECT_EQ(dialog.ComboBox1->count(), 2);
  EXPECT_EQ(dialog.DamageSide(), hhPort);
  ASSERT_EQ(dialog.ListBox1->count(), 4);
  EXPECT_EQ(dialog.ListBox1->item(1)->text().toStdString(), "Zone 2 (25.000-50.000)");
  EXPECT_EQ(dialog.ActiveZone(), nullptr);
  EXPECT_EQ(dialog.ListBox->count(), 0);

  Click(*dialog.ListBox1, 1);
  TNavoProbDamageZone* zone = ship.ProbabilisticDamageStability().Zones(hhPort)[1].get();
  ASSERT_EQ(dialog.ActiveZone(), zone);
  ASSERT_EQ(dialog.ListBox->count(), zone->NumberOfTanks());
  // Ascending b: the port wing tanks (b 0) before the centre tanks (b 4).
  std::vector<float> b;
  for (int i = 0; i < dialog.ListBox->count(); ++i) {
    TNavoTank* t = static_cast<TNavoTank*>(dialog.ListBox->item(i)->data(Qt::UserRole).value<void*>());
    b.push_back(ship.ProbabilisticDamageStability().CalculateBFactor(*t, zone->X1, zone->X2, hhPort));
  }
  EXPECT_TRUE(std::is_sorted(b.begin(), b.end()));
  EXPECT_EQ(Texts(*dialog.ListBox).front().substr(0, 2), "PS");
  EXPECT_NE(dialog.ActiveTank(), nullptr);
  EXPECT_EQ(dialog.ListBox->currentRow(), 0);

  // The centre tank drawn, saved to look at.
  const std::vector<std::string> names = Texts(*dialog.ListBox);
  const auto centre = std::find(names.begin(), names.end(), "C lower 2");
  ASSERT_NE(centre, names.end());
  Click(*dialog.ListBox, static_cast<int>(centre - names.begin()));
  EXPECT_EQ(dialog.ActiveTank(), tanks[(2 - 1) * 6 + 4]);
  const TBitmap picture = dialog.Viewport().ExtractBitmap(1200, 700, false, true);
  ASSERT_GT(picture.Width(), 0);
  EXPECT_TRUE(ConstBitmapImage(picture).save(
      QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/prob_bfactor_view.png"), "PNG"));

  dialog.ComboBox1->setCurrentIndex(1);
  EXPECT_EQ(dialog.DamageSide(), hhStarboard);
  EXPECT_EQ(dialog.ActiveZone(), nullptr);
  EXPECT_EQ(dialog.ActiveTank(), nullptr);
  EXPECT_EQ(dialog.ListBox->count(), 0);
  EXPECT_EQ(dialog.ListBox1->count(), 4);
  EXPECT_EQ(test::ModelBytes(ship), before);
  EXPECT_FALSE(ship.FileChanged());
}

TEST_F(ProbBFactorView, PrintsInTheProjectsUnits) {
  EXPECT_EQ(dialog.MetresPerUnit(), 1.0);
  ship.ProjectSettings().SetProjectUnits(fuImperial_FT);
  EXPECT_EQ(dialog.MetresPerUnit(), static_cast<double>(kFootInMetres));
  Click(*dialog.ListBox1, 0);
  test::ScratchFolder folder("prob_bfactor_print");
  const std::string pdf = (folder.Path() / "bfactor.pdf").string();
  auto printer = TQtPrinter::PdfFile(pdf);
  dialog.SetPrinter(printer.get());
  EXPECT_TRUE(dialog.PrintView());
  printer.reset();
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

TEST_F(ProbBFactorView, ASideWithoutZonesIsEmpty) {
  ship.ProbabilisticDamageStability().ClearZones();
  dialog.Prepare(ship);
  EXPECT_EQ(dialog.ListBox1->count(), 0);
  EXPECT_EQ(dialog.ActiveTank(), nullptr);
  const TBitmap picture = dialog.Viewport().ExtractBitmap(300, 200, false, true);
  EXPECT_GT(picture.Width(), 0);  // nothing drawn, no failure
}

}  // namespace
}  // namespace navo
