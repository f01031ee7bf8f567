#include "controls/calculation_runner.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "controls/progress_bar.h"
#include "platform/ui.h"

namespace navo {

TNavoCalculationRunner::TNavoCalculationRunner(QWidget* Window, QAction* Abort)
    : QObject(Window), FWindow(Window), FAbort(Abort) {
  if (FAbort != nullptr) {
    FAbort->setEnabled(false);
    connect(FAbort, &QAction::triggered, this, &TNavoCalculationRunner::Abort);
  }
  if (FWindow != nullptr) FWindow->installEventFilter(this);
}

TNavoCalculationRunner::~TNavoCalculationRunner() {
  if (FWindow != nullptr) FWindow->removeEventFilter(this);
}

void TNavoCalculationRunner::Lock(QAction* Action) { FActions.emplace_back(Action); }

void TNavoCalculationRunner::Lock(QWidget* Widget) { FWidgets.emplace_back(Widget); }

void TNavoCalculationRunner::Abort() {
  if (FRunning) FAborted = true;
}

void TNavoCalculationRunner::SetLocked(bool Locked) {
  if (Locked) {
    FActionStates.clear();
    FWidgetStates.clear();
    for (const QPointer<QAction>& a : FActions) {
      FActionStates.push_back(a != nullptr && a->isEnabled());
      if (a != nullptr) a->setEnabled(false);
    }
    for (const QPointer<QWidget>& w : FWidgets) {
      FWidgetStates.push_back(w != nullptr && w->isEnabled());
      if (w != nullptr) w->setEnabled(false);
    }
  } else {
    for (size_t i = 0; i < FActions.size() && i < FActionStates.size(); ++i)
      if (FActions[i] != nullptr) FActions[i]->setEnabled(FActionStates[i]);
    for (size_t i = 0; i < FWidgets.size() && i < FWidgetStates.size(); ++i)
      if (FWidgets[i] != nullptr) FWidgets[i]->setEnabled(FWidgetStates[i]);
  }
  if (FAbort != nullptr) FAbort->setEnabled(Locked);
}

bool TNavoCalculationRunner::Run(uint32_t Steps, const std::function<void()>& Work) {
  if (FRunning) return false;
  FRunning = true;
  FAborted = false;
  FPosition = 0;
  if (FBar != nullptr) {
    FBar->SetMax(Steps);
    FBar->SetPosition(0);
  }
  SetLocked(true);
  // Restores the window whatever way the work ends.
  struct TEnd {
    TNavoCalculationRunner& Runner;
    ~TEnd() {
      Runner.SetLocked(false);
      if (Runner.FBar != nullptr) Runner.FBar->SetPosition(0);
      Runner.FRunning = false;
    }
  } end{*this};
  {
    const THourglass hourglass;
    Work();
  }
  return !FAborted;
}

bool TNavoCalculationRunner::Step(uint32_t Count) {
  FPosition += Count;
  if (FBar != nullptr) FBar->SetPosition(FPosition);
  QCoreApplication::processEvents();
  return !FAborted;
}

bool TNavoCalculationRunner::eventFilter(QObject* Watched, QEvent* Event) {
  if (FRunning && Watched == FWindow) {
    if (Event->type() == QEvent::Close) {
      Event->ignore();
      return true;
    }
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
      Abort();
      return true;
    }
  }
  return QObject::eventFilter(Watched, Event);
}

}  // namespace navo
