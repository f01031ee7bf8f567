// The Qt platform layer's tests run inside the suite's own application object, which
// installs the Qt UI host; tests that must not show boxes install a headless host.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/qt/qt_application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (CTest's discovery) runs without CTest's environment: stay offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  navo::TNavoApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
