// "Undo history.": the model's undo steps with their times; a click shows the model as it
// was in that step, read into a ship of the dialog's own from a copy of the step, so the
// real model and every step stay as they were. "Select" closes with the step chosen.
#pragma once

#include <QListWidget>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"

namespace navo {

class TNavoShip;
class TNavoViewport;
class TQtPanel;

class TNavoUndoHistoryDialog : public TNavoForm {
 public:
  explicit TNavoUndoHistoryDialog(QWidget* Parent = nullptr);
  ~TNavoUndoHistoryDialog() override;

  // Shows the dialog modally on Navoship's undo list; true when "Select" closed it.
  bool Execute(TNavoShip& Navoship);
  // Each step's text capitalised and padded to the longest text + 2, then its time.
  static std::vector<std::string> ItemTexts(const TNavoShip& Navoship);
  // Reads the step at Index into the preview ship; an unreadable step leaves it empty.
  void ShowStep(int32_t Index);

  QListWidget* UndoBox = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // Select
  QToolButton* SpeedButton2 = nullptr;  // Cancel
  TNavoShip& Preview() { return *NavoShip1; }
  TNavoViewport& PreviewViewport() { return *FViewport; }

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TNavoShip* FNavoship = nullptr;
  std::unique_ptr<TNavoShip> NavoShip1;
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FPanel = nullptr;
  QWidget* FButtonPanel = nullptr;
};

}  // namespace navo
