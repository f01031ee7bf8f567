// The small modal window a damage-stability or oil-outflow run shows: a progress bar and a
// Cancel button. The window lets events through only when the engine asks whether to stop
// (between whole cases or tanks), so nothing queued can run in the middle of a solve;
// steps inside a case only repaint the bar. Cancel, Esc and closing all ask to stop.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

#include "damage/damage_progress.h"

class QPushButton;

namespace navo {

class TNavoProgressBar;

class TNavoDamageProgressWindow : public QDialog, public TNavoDamageProgress {
 public:
  TNavoDamageProgressWindow(QWidget* Parent, const std::string& Caption);
  ~TNavoDamageProgressWindow() override;

  void SetMaximum(int32_t Value) override;
  void Step() override;
  bool Cancelled() override;

  // Steps Run on a timer of this thread until it ends, the bar at its position; Cancel,
  // Esc and closing ask it to stop. Events go on meanwhile: the work is elsewhere.
  void RunPolled(TNavoPolledRun& Run) override;

  TNavoProgressBar* Bar() const { return FBar; }
  QPushButton* CancelButton() const { return FCancel; }
  bool CancelPressed() const { return FCancelled; }

 protected:
  // Esc and the close box stop the run like Cancel; the window goes when the run ends.
  void reject() override;

 private:
  TNavoProgressBar* FBar = nullptr;
  QPushButton* FCancel = nullptr;
  bool FCancelled = false;
};

}  // namespace navo
