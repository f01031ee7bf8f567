// The analysis windows' tests: offscreen Qt with the suite's drawing services, the
// user data folder a fresh scratch folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QtGlobal>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_picture_reader.h"
#include "support/scratch_folder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const navo::test::ScratchFolder folder("navo_dialogs_analysis");
  ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  ::setenv("HOME", folder.Path().c_str(), 1);
  QApplication application(argc, argv);
  navo::InstallQtBitmapCanvas();
  navo::InstallQtPictureCodecs();
  return RUN_ALL_TESTS();
}
