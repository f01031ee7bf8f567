// The developed-plates window driven as a user drives it, under a comma locale: the
// first layout and grid, turning, mirroring and typing a rotation, the spacing boxes,
// hiding a plate, dragging one, printing to PDF, and the window refused without plates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "commands/edit/developed_plates.h"
#include "dialogs/modelling/developed_plates_window.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/developed_plate.h"
#include "model/preferences.h"
#include "platform/number_format.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/qt_print_setup_dialog.h"
#include "platform/qt/qt_printer.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/developed_strakes.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {
namespace {

class DevelopedPlatesWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(1000, 640);
    window.Prepare(ship, strakes.Plates, dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void Screenshot(const char* Name) {
    if (const char* dir = std::getenv("NAVO_SCREENSHOT_DIR"))
      window.grab().save(QString::fromStdString(std::string(dir) + "/" + Name));
  }
  static void Type(QLineEdit* Edit, const char* Text) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Backspace);
    QTest::keyClicks(Edit, Text);
    QTest::keyClick(Edit, Qt::Key_Return);
  }
  // Paints the view now, as a repaint would.
  void Paint() { window.Viewport().Paint(); }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const ShownMessage& shown : ui->Shown)
      if (shown.kind == ShownMessage::Kind::MessageDialog) texts.push_back(shown.dialog.Msg);
    return texts;
  }

  TScopedLocale locale{kCommaLocale};
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TDevelopedStrakes strakes{3};
  TNavoExpanedplatesDialog window;
};

TEST_F(DevelopedPlatesWindowTest, OpensLaidOutWithTheFirstPlateActiveAndAGrid) {
  T3DCoordinate min{}, max{};
  ASSERT_TRUE(DevelopedPlatesExtents(strakes.Plates, false, min, max));
  EXPECT_NEAR(min.X, 0.0f, 1e-5f);
  const float step = ChooseGridSpacing(std::max(max.X - min.X, max.Y - min.Y)) / 2.0f;
  EXPECT_FLOAT_EQ(window.XGridSpacing(), step);
  EXPECT_EQ(window.Edit2->text().toStdString(), FormatFixed(step, 15, 3));
  EXPECT_EQ(window.GetActivePatch(), strakes.Plates[0]);
  EXPECT_EQ(window.Plates().back(), strakes.Plates[0]);  // drawn on top
  EXPECT_EQ(window.Values["PartName"]->text().toStdString(), ": Plate 1/A");
  EXPECT_EQ(window.ListBox->Count(), 3);
  EXPECT_TRUE(window.Action("ShowFillColor")->isChecked());
  EXPECT_FALSE(window.Action("ShowErrorEdges")->isChecked());
  EXPECT_TRUE(window.Action("RotateCW90")->isEnabled());
  Paint();
  EXPECT_TRUE(window.GridDrawn());
  Screenshot("developed_plates.png");
}

TEST_F(DevelopedPlatesWindowTest, TurnsReturnToTheStartAndTypedRotationsTakeACommma) {
  TNavoDevelopedPatch& plate = *window.GetActivePatch();
  const float start = plate.Rotation();  // as the unrolling oriented the plate
  T3DCoordinate min0{}, max0{};
  plate.Extents(min0, max0);
  window.Action("RotateCW90")->trigger();
  EXPECT_FLOAT_EQ(plate.Rotation(), start - 90.0f);
  std::string shown;
  FormatValueCompact(3, shown, start - 90.0f);
  EXPECT_EQ(window.Edit1->text().toStdString(), shown);
  window.Action("RotateCCW90")->trigger();
  window.Action("RotateCCW5")->trigger();
  window.Action("RotateCW5")->trigger();
  EXPECT_FLOAT_EQ(plate.Rotation(), start);
  T3DCoordinate min1{}, max1{};
  plate.Extents(min1, max1);
  EXPECT_NEAR(min1.X, min0.X, 1e-4f);
  EXPECT_NEAR(max1.Y, max0.Y, 1e-4f);

  Type(window.Edit1, "12,5");
  EXPECT_FLOAT_EQ(plate.Rotation(), 12.5f);
  Type(window.Edit1, "-");  // accepted by the box, refused as a number
  EXPECT_FLOAT_EQ(plate.Rotation(), 12.5f);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid value"});
  // On the box itself: a click beside the caption does not tick it.
  QTest::mouseClick(window.CheckBox1, Qt::LeftButton, {}, QPoint(6, window.CheckBox1->height() / 2));
  EXPECT_TRUE(plate.MirrorOnScreen());
}

TEST_F(DevelopedPlatesWindowTest, SpacingBoxesRefuseTheSignAndKeepTheOldValueWhenEmpty) {
  Type(window.Edit2, "-0,25");
  EXPECT_FLOAT_EQ(window.XGridSpacing(), 0.25f);  // the "-" never got in
  Type(window.Edit3, "");
  EXPECT_EQ(window.Edit3->text().toStdString(), FormatFixed(window.YGridSpacing(), 15, 3));
  // A step so fine that a direction needs 500 lines or more leaves the grid out.
  Type(window.Edit2, "0,001");
  Paint();
  EXPECT_FALSE(window.GridDrawn());
  EXPECT_FALSE(window.GetActivePatch()->ShowDimensions);
}

TEST_F(DevelopedPlatesWindowTest, UntickingAPlateHidesItFromViewAndExports) {
  window.ListBox->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(strakes.Plates[1]->Visible);
  const std::string dxf = DevelopedPlatesDXF(window.Plates());
  EXPECT_EQ(dxf.find("Bilgestrake"), std::string::npos);
  EXPECT_NE(dxf.find("Plate1A"), std::string::npos);
  window.ListBox->setCurrentRow(2);
  EXPECT_EQ(window.GetActivePatch(), strakes.Plates[2]);
  EXPECT_EQ(window.Values["PartName"]->text().toStdString(), ": Keel");
}

TEST_F(DevelopedPlatesWindowTest, DraggingMovesThePlateByTheCursorsDifference) {
  TNavoViewport& view = window.Viewport();
  Paint();
  TNavoDevelopedPatch& plate = *strakes.Plates[2];
  // A corner of the plate's outline, where a press picks it.
  const TPoint grip = view.Project(plate.GetPlatePoint(plate.IndexOfPoint(plate.BoundaryChains()[0][0])));
  const TPoint to{grip.X + 40, grip.Y + 25};
  const T2DCoordinate a = view.ProjectBackTo2D(grip), b = view.ProjectBackTo2D(to);
  const T2DCoordinate before = plate.Translation();
  QTest::mousePress(window.ViewportPanel, Qt::LeftButton, {}, QPoint(grip.X, grip.Y));
  EXPECT_EQ(window.GetActivePatch(), &plate);
  QMouseEvent move(QEvent::MouseMove, QPointF(to.X, to.Y), QPointF(to.X, to.Y), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(window.ViewportPanel, &move);
  EXPECT_NEAR(plate.Translation().X - before.X, b.X - a.X, 1e-4f);
  EXPECT_NEAR(plate.Translation().Y - before.Y, b.Y - a.Y, 1e-4f);
  QTest::mouseRelease(window.ViewportPanel, Qt::LeftButton, {}, QPoint(to.X, to.Y));
  EXPECT_FALSE(view.Zoomed());
}

TEST_F(DevelopedPlatesWindowTest, PrintsToPDF) {
  ScratchFolder folder("navo_plates_print");
  const std::string pdf = folder.File("plates.pdf");
  auto printer = TQtPrinter::PdfFile(pdf);
  window.SetPrinter(printer.get());
  window.Prepare(ship, strakes.Plates, dialogs);
  ASSERT_TRUE(window.Action("Print")->isEnabled());
  // The set-up dialog comes first: Cancel prints nothing; OK prints on the paper chosen,
  // which starts in the layout's shape (wider than high: landscape).
  T3DCoordinate min{}, max{};
  ASSERT_TRUE(DevelopedPlatesExtents(strakes.Plates, true, min, max));
  const bool wide = max.X - min.X > max.Y - min.Y;
  bool proposedLandscape = !wide;
  const auto answerSetup = [&](bool Ok) {
    QTimer::singleShot(0, [&proposedLandscape, wide, Ok] {
      auto* setup = dynamic_cast<TQtPrintSetupDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(setup, nullptr);
      proposedLandscape = setup->Landscape->isChecked();
      (wide ? setup->Portrait : setup->Landscape)->setChecked(true);
      setup->Buttons->button(Ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
  };
  answerSetup(false);
  window.Action("Print")->trigger();
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(proposedLandscape, wide);
  answerSetup(true);
  ui->InputAnswers = {std::string("50")};
  window.Action("Print")->trigger();
  EXPECT_TRUE(Messages().empty());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  EXPECT_EQ(printer->Printer().pageLayout().orientation(), wide ? QPageLayout::Portrait : QPageLayout::Landscape);
}

// The preferred wallpaper shows behind the plates; one that cannot be decoded leaves the
// gradient.
TEST_F(DevelopedPlatesWindowTest, ShowsThePreferredWallpaper) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(QColor(200, 20, 20));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "JPG"));
  TNavoPreferences& preferences = ship.Preferences();
  preferences.FWallpaperMode = wmWallpaper;
  ASSERT_TRUE(preferences.FWallpaper.LoadFromBytes(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()))));
  window.Prepare(ship, strakes.Plates, dialogs);
  EXPECT_EQ(window.Viewport().WallpaperMode(), wmWallpaper);
  EXPECT_EQ(window.Viewport().Wallpaper().Width(), 40);
  Screenshot("developed_plates_wallpaper.png");
  preferences.FWallpaperMode = wmSolid;
  window.Prepare(ship, strakes.Plates, dialogs);
  EXPECT_EQ(window.Viewport().WallpaperMode(), wmSolid);
}

TEST(DevelopedPlatesWindow, WithoutPlatesNothingShows) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TNavoExpanedplatesDialog window;
  EXPECT_FALSE(window.Execute(ship, {}, dialogs));
  EXPECT_FALSE(window.isVisible());
}

TEST(DevelopedPlatesWindow, ExecuteShowsModallyAndCloses) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  TDevelopedStrakes strakes{2};
  TNavoExpanedplatesDialog window;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = QApplication::activeModalWidget() == &window;
    window.Action("ToolButton22")->trigger();
  });
  EXPECT_TRUE(window.Execute(ship, strakes.Plates, dialogs));
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace navo::test
