// Running the main window's actions as a user does.
#pragma once

#include <gtest/gtest.h>

#include <QAction>

#include "dialogs/modelling/main_form.h"

namespace navo::test {

// The menu brought up to date, the action enabled by its rule, then triggered.
inline void TriggerEnabled(TMainForm& Form, const char* Action) {
  Form.UpdateMenu();
  ASSERT_TRUE(Form.Action(Action)->isEnabled()) << Action;
  Form.Action(Action)->trigger();
}

}  // namespace navo::test
