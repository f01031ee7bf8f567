// The tank editor shown at a working size on the loading barge, as a user sees it, with
// the windows it opens answered by the scripted dialogs.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include "dialogs/tanks/tank_edit_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "platform/ui.h"

namespace navo::test {

class TShownTankEditor : public ::testing::Test {
 protected:
  TShownTankEditor() {
    D.Prepare(B.Ship);
    D.resize(1200, 720);
    D.show();
    QApplication::processEvents();
  }
  ~TShownTankEditor() override { D.hide(); }

  ScopedHeadlessUi ui;
  TLoadingBarge B;
  TNavoTankEditDialog D;
};

}  // namespace navo::test
