// The section tests run inside a GUI application object, so that the arrangement
// pictures whose texts are drawn can be painted with the Qt canvas, and keep the models'
// preferences in a scratch folder of their own.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtGlobal>

#include "support/scratch_home_main.h"

int main(int argc, char** argv) {
  // Listing the tests (CTest's discovery) runs without CTest's environment: stay offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return navo::test::RunAllTestsInScratchHome(argc, argv, "navo_tanks_sections_test");
}
