// The suite's message dialog as a window: built in code, sized from its font's average
// character like a standard dialog, with a check box when asked for, and Ctrl+C to copy
// its texts. The Qt UI host shows every message dialog through it.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_dialog_layout.h"
#include "platform/ui.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QFontMetrics;

namespace navo {

class TMessageForm : public QDialog {
  Q_OBJECT

 public:
  // Builds the dialog for request; empty title and captions are filled in the current
  // language when the language layer installed its texts, else the title is the
  // application's and the captions English. Not yet shown.
  explicit TMessageForm(const MessageDialogRequest& request, QWidget* parent = nullptr);

  QLabel* Message = nullptr;

  int32_t ModalResult() const { return FModalResult; }
  // A button or the window's close button ended the dialog.
  bool Finished() const { return FFinished; }
  bool Checked() const;
  QCheckBox* CheckBox() const { return FCheckBox; }
  // The buttons in creation order (ascending kind).
  const std::vector<QPushButton*>& Buttons() const { return FButtons; }
  QPushButton* DefaultButton() const { return FDefaultButton; }
  QPushButton* CancelButton() const { return FCancelButton; }
  const std::string& Title() const { return FTitle; }
  int32_t HelpContext() const { return FHelpContext; }

  // Title, message and buttons as framed plain text.
  std::string GetDialogText() const;
  void CopyTextToClipboard();

  // Opens the help at a context; nothing by default (the suite installs its help viewer).
  using THelpViewer = std::function<void(const std::string& helpFile, int32_t context)>;
  static THelpViewer& HelpViewer();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddButtons(const MessageDialogRequest& request, const TMessageDialogLayout& layout);
  void HandleKeyDown(QKeyEvent* event);
  void ShowHelp();
  void Finish(int32_t result);

  std::string FTitle;
  std::string FMessage;
  std::string FHelpFile;
  int32_t FHelpContext = 0;
  std::vector<std::string> FButtonCaptions;
  std::vector<QPushButton*> FButtons;
  QCheckBox* FCheckBox = nullptr;
  QPushButton* FDefaultButton = nullptr;
  QPushButton* FCancelButton = nullptr;
  int32_t FCancelResult = mrCancel;
  int32_t FModalResult = mrNone;
  bool FFinished = false;
};

// The average character of a font: the width of "A".."Z" and "a".."z" divided by 52
// (integer division), and the font's height.
std::pair<int32_t, int32_t> GetAverageCharSize(const QFontMetrics& metrics);

// Shows the message dialog modally and returns the modal result; request.Checked
// receives the check box's final state.
int32_t ShowMessageForm(MessageDialogRequest& request);

}  // namespace navo
