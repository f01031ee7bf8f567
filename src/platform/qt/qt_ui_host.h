// The UI services for real windows: Qt's message and input boxes, the wait cursor,
// the file dialogs, the file manager, the event loop, the clipboard, the bell and the primary screen's size.
#pragma once

#include <string>

#include "platform/filtered_save_dialog.h"
#include "platform/ui.h"

namespace navo {

class QtUiHost : public UiHost, public TFilteredSaveDialog {
 public:
  ~QtUiHost() override;

  void ShowMessage(const std::string& text) override;
  int32_t MessageBox(const std::string& text, const std::string& caption, TMessageBoxButtons buttons,
                     TMessageBoxIcon icon) override;
  // The suite's message dialog form (TMessageForm).
  int32_t MessageDialog(MessageDialogRequest& request) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  bool OpenFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) override;
  bool SaveFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) override;
  bool SaveFileDialogFiltered(const std::string& initialFolder, const std::string& filter, std::string& fileName,
                              int32_t& filterIndex) override;
  bool ShowFolder(const std::string& folder) override;

  TCursor Cursor() const override { return FCursor; }
  void SetCursor(TCursor cursor) override;
  void ProcessMessages() override;
  void Beep() override;
  // The primary screen's size, or kDefaultScreenSize when the system reports no screen.
  TScreenSize ScreenSize() const override;

  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  void SetClipboardHtml(const std::string& html, const std::string& plainText) override;

 private:
  TCursor FCursor = TCursor::crDefault;
};

// A filter in the suite's form, pairs of description and pattern separated by "|"
// ("Language files (*.lng)|*.lng|"), as a Qt file-dialog filter: the descriptions,
// one per line, with the patterns in brackets when the description does not show them.
std::string QtFileFilter(const std::string& filter);

}  // namespace navo
