// The main() of the window test programs: offscreen Qt unless a platform is asked for, the
// suite's drawing services, and the user's data folder a fresh scratch folder of the
// program's own for the whole run. StartUp installs what the program's windows need besides.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QtGlobal>
#include <functional>

#include "platform/qt/qt_canvas.h"
#include "support/scratch_folder.h"

namespace navo::test {

inline int RunWindowTestsInScratchHome(int argc, char** argv, const char* Prefix,
                                       const std::function<void()>& StartUp = {}) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const ScratchFolder folder(Prefix);
  ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
  ::setenv("HOME", folder.Path().c_str(), 1);
  QApplication application(argc, argv);
  InstallQtBitmapCanvas();
  if (StartUp) StartUp();
  return RUN_ALL_TESTS();
}

}  // namespace navo::test
