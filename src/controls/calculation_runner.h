// Runs a long calculation on the GUI thread of a window: while it runs, the window's
// start, OK and Cancel (and anything else locked) are disabled, closing is refused and
// only Abort (or Esc) acts; every step advances the progress bar and processes pending
// events, so the abort can be pressed. A second start while one runs is refused, so
// runs never nest and the window is never destroyed under its own loop.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace navo {

class TNavoProgressBar;

class TNavoCalculationRunner : public QObject {
  Q_OBJECT

 public:
  // Window: the window whose closing and Esc key the runner watches. Abort: the action
  // that aborts (enabled only while running); null for none.
  TNavoCalculationRunner(QWidget* Window, QAction* Abort);
  ~TNavoCalculationRunner() override;

  // Disabled while a run lasts, restored to their previous state after it.
  void Lock(QAction* Action);
  void Lock(QWidget* Widget);
  // Shown from 0 to the run's step count; null for none.
  void SetProgressBar(TNavoProgressBar* Bar) { FBar = Bar; }

  bool Running() const { return FRunning; }
  bool Aborted() const { return FAborted; }
  void Abort();

  // Runs Work under the hourglass with Steps as the progress maximum. True when it ran
  // to its end without an abort; false when aborted or when a run was already going.
  // An exception of Work passes on after everything is restored.
  bool Run(uint32_t Steps, const std::function<void()>& Work);
  // Advances the progress by Count and processes pending events; false once aborted.
  bool Step(uint32_t Count = 1);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SetLocked(bool Locked);

  QPointer<QWidget> FWindow;
  QPointer<QAction> FAbort;
  std::vector<QPointer<QAction>> FActions;
  std::vector<QPointer<QWidget>> FWidgets;
  std::vector<bool> FActionStates, FWidgetStates;
  TNavoProgressBar* FBar = nullptr;
  uint32_t FPosition = 0;
  bool FRunning = false;
  bool FAborted = false;
};

}  // namespace navo
