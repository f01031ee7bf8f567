// The model's tests that need real Qt widgets: offscreen, with the user data folder in a
// fresh scratch folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QtGlobal>

#include "support/scratch_folder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const navo::test::ScratchFolder folder("navo_model_qt");
  ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
