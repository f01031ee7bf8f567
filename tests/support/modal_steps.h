// Driving a modal window as a user does: steps taken once it shows, then OK or Cancel,
// and text typed into a line edit ended with Enter.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <chrono>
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

// Runs Open (a menu item, a button) and Steps on the modal window it opens, once that
// window is on top of the one that was; Steps get null when Open returned without opening
// one (it showed a message or did nothing). Events that Open processes before its window
// shows (a calculation's progress steps) do not run Steps early on the window below. A
// window that Steps leave open is closed, and one that stays open past the time limit
// fails the test and is closed, so that a test never waits on a window.
inline void WithModal(const std::function<void()>& Open, const std::function<void(QDialog*)>& Steps,
                      std::chrono::seconds Limit = std::chrono::seconds(120)) {
  QWidget* const below = QApplication::activeModalWidget();
  bool ran = false;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (window == nullptr || window == below || !window->isVisible()) return;
    watch.stop();
    ran = true;
    const QPointer<QDialog> opened(window);
    Steps(window);
    if (opened != nullptr && opened->isVisible()) opened->reject();
  });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [&] {
    ADD_FAILURE() << "a window stayed open for " << Limit.count() << " s";
    while (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (window == below || !window->isVisible()) break;
      window->reject();
    }
  });
  watch.start();
  limit.start(Limit);
  Open();
  watch.stop();
  limit.stop();
  if (!ran) Steps(nullptr);
}

// Replaces the text of Edit by Text, typed, and ends it with Enter.
inline void TypeLine(QLineEdit& Edit, const QString& Text) {
  Edit.setFocus();
  Edit.selectAll();
  QTest::keyClicks(&Edit, Text);
  QTest::keyClick(&Edit, Qt::Key_Return);
}

}  // namespace navo::test
