// The tank windows' tests: offscreen Qt with the suite's drawing services, the
// user data folder a fresh scratch folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QtGlobal>

#include "platform/qt/qt_canvas.h"
#include "stability/criteria_start.h"
#include "support/scratch_folder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const navo::test::ScratchFolder folder("navo_dialogs_tanks");
  ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  ::setenv("HOME", folder.Path().c_str(), 1);
  QApplication application(argc, argv);
  navo::InstallQtBitmapCanvas();
  // The model's criteria sets are read back whole, as the programs read them.
  navo::StartStabilityCriteria();
  return RUN_ALL_TESTS();
}
