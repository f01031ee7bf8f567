// The report preview window runs inside one application object, as the suite's programs do;
// the UI host stays headless so that messages are recorded, not shown.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <QApplication>

#include "platform/qt/qt_application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (CTest's discovery) runs without CTest's environment: stay offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  navo::InstallFontSubstitutes();
  return RUN_ALL_TESTS();
}
