// The six value dialogs and the layer picker as the user sees them, each saved as PNG in
// the build folder to be looked at (run under Xvfb for the real window system's frames
// and fonts; offscreen they draw the same widgets).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/modelling/select_layers_dialog.h"
#include "dialogs/modelling/value_dialogs.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {
namespace {

bool SaveGrab(QWidget& Widget, const std::string& Name) {
  QApplication::processEvents();
  const QImage picture = Widget.grab().toImage();
  return !picture.isNull() && picture.width() > 50 && picture.height() > 50 &&
         picture.save(QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/" + Name));
}

TEST(ValueDialogPictures, EachDialogAndThePickerAreDrawnWhole) {
  ScopedHeadlessUi ui;
  std::vector<std::pair<std::unique_ptr<TNavoValueDialog>, std::string>> dialogs;
  dialogs.emplace_back(std::make_unique<TNavoExtrudeDialog>(), "dialog_extrude.png");
  dialogs.emplace_back(std::make_unique<TNavoRotateDialog>(), "dialog_rotate.png");
  dialogs.emplace_back(std::make_unique<TNavoExtrudeDeckDialog>(), "dialog_extrude_deck.png");
  dialogs.emplace_back(std::make_unique<TNavoMirrorPlaneDialog>(), "dialog_mirror_plane.png");
  dialogs.emplace_back(std::make_unique<TNavoAddBoxDialog>(), "dialog_add_box.png");
  dialogs.emplace_back(std::make_unique<TNavoCylinderDialog>(), "dialog_cylinder.png");
  for (auto& [dialog, name] : dialogs) {
    SCOPED_TRACE(name);
    dialog->show();
    EXPECT_TRUE(SaveGrab(*dialog, name));
    dialog->hide();
  }

  // The picker over two layers of faces, as Execute shows it.
  TNavoShip ship;
  TNavoSubdivisionSurface& surface = ship.Surface();
  TNavoSubdivisionLayer* first = surface.ActiveLayer();
  first->SetName("Hull");
  TNavoSubdivisionLayer* second = surface.AddNewLayer();
  second->SetName("Deck house");
  TNavoSubdivisionControlPoint* p[2][3];
  for (int32_t i = 0; i < 2; ++i)
    for (int32_t j = 0; j < 3; ++j)
      p[i][j] = surface.AddControlPoint(T3DCoordinate{static_cast<float>(j), static_cast<float>(i), 0});
  surface.AddControlFace({p[0][0], p[0][1], p[1][1], p[1][0]}, true, first);
  surface.AddControlFace({p[0][1], p[0][2], p[1][2], p[1][1]}, true, second);
  surface.Initialize(1, 1, 1);
  TNavoSelectLayersDialog picker;
  bool saved = false;
  QTimer::singleShot(0, &picker, [&] {
    saved = SaveGrab(picker, "dialog_select_layers.png");
    QTest::mouseClick(picker.CancelButton, Qt::LeftButton);
  });
  picker.Execute(ship, TNavoSelectMode::fsPoints);
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace navo
