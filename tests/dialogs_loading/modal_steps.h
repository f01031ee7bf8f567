// Driving a loading window opened modally from another one: the steps run once the
// window shows, then OK or Cancel is pressed as a user would.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace navo::test {

template <class Dialog>
void WhenShown(const std::function<void(Dialog&)>& Steps, bool Ok) {
  QTimer::singleShot(0, [Steps, Ok] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Steps(*dialog);
    (Ok ? dialog->OKButton : dialog->CancelButton)->click();
  });
}

}  // namespace navo::test
