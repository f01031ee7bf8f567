// The report tests lay out on the recording canvas's fixed text metric, except those
// that render pages through Qt for pictures and PDF files; painting text needs an
// application object, offscreen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtGlobal>

#include "platform/qt/qt_application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  navo::InstallFontSubstitutes();
  return RUN_ALL_TESTS();
}
