// Driving a modal window as a user does: steps taken once it shows, then OK or Cancel,
// and text typed into a line edit ended with Enter.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace navo::test {

// Runs Steps on the modal window of type Dialog once it shows, then presses OK or Cancel
// (Cancel also after a refused OK, so that a test never hangs).
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> Steps, bool Ok) {
  QTimer::singleShot(0, [Steps, Ok] {
    // Not every window declares Q_OBJECT: found by its C++ type.
    auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Steps(*dialog);
    if (Ok) dialog->OKButton->click();
    if (dialog->isVisible()) dialog->CancelButton->click();
  });
}

// Replaces the text of Edit by Text, typed, and ends it with Enter.
inline void TypeLine(QLineEdit& Edit, const QString& Text) {
  Edit.setFocus();
  Edit.selectAll();
  QTest::keyClicks(&Edit, Text);
  QTest::keyClick(&Edit, Qt::Key_Return);
}

}  // namespace navo::test
