/*
 * Holds the one process-wide UI host and the headless host that stands in until a program installs
 * its own. Callers reach the host through Ui(), so swapping it redirects later calls. The headless
 * host records each message or dialog in Shown first, then takes the next scripted answer from the
 * front of a queue, or falls back to a default when the queue is empty. Nothing here locks, so
 * hosts and scripts are not to be shared between threads without care.
 */
#include "platform/ui.h"

#include "platform/message_dialog_text.h"

namespace navo {

namespace {

std::unique_ptr<UiHost>& InstalledHost() {
  // Created at first use, so code running during static initialisation already finds a host.
  static std::unique_ptr<UiHost> host = std::make_unique<HeadlessUi>();
  return host;
}

int32_t DefaultAnswer(TMessageBoxButtons buttons) {
  switch (buttons) {
    case TMessageBoxButtons::YesNo:
    case TMessageBoxButtons::YesNoCancel:
      return mrYes;
    default:
      return mrOk;
  }
}

// Tests the buttons in a fixed order, whatever order the set was built in: Yes, No and Cancel make
// 1 + 2 + 8 = 11, which has no OK bit, so the answer is mrYes.
int32_t DefaultAnswer(TMsgDlgButtons buttons) {
  if (buttons & (1u << mbOK)) return mrOk;
  if (buttons & (1u << mbYes)) return mrYes;
  if (buttons & (1u << mbRetry)) return mrRetry;
  return mrCancel;
}

}  // namespace

// The reference lasts only as long as the host stays alive; do not keep it across InstallUiHost.
UiHost& Ui() { return *InstalledHost(); }

void ShowErrorDialog(const std::string& Text) {
  MessageDialogRequest request;
  request.Msg = Text;
  request.DlgType = mtError;
  request.Buttons = ButtonSet({mbOK});
  Ui().MessageDialog(request);
}

// Ownership passes both ways: the caller gets the old host and destroys it by dropping the result.
// Null is replaced first, so Ui() always has a host to return.
std::unique_ptr<UiHost> InstallUiHost(std::unique_ptr<UiHost> host) {
  if (!host) host = std::make_unique<HeadlessUi>();
  std::unique_ptr<UiHost> previous = std::move(InstalledHost());
  InstalledHost() = std::move(host);
  return previous;
}

// Nested hourglasses work because the inner one saves and restores the hourglass, and only the
// outermost brings back the original cursor.
THourglass::THourglass() : FPrevious(Ui().Cursor()) { Ui().SetCursor(TCursor::crHourGlass); }
THourglass::~THourglass() { Ui().SetCursor(FPrevious); }

void HeadlessUi::ShowMessage(const std::string& text) {
  ShownMessage shown;
  shown.kind = ShownMessage::Kind::Message;
  shown.text = text;
  Shown.push_back(std::move(shown));
}

int32_t HeadlessUi::MessageBox(const std::string& text, const std::string& caption, TMessageBoxButtons buttons,
                               TMessageBoxIcon) {
  ShownMessage shown;
  shown.kind = ShownMessage::Kind::MessageBox;
  shown.text = text;
  shown.caption = caption;
  Shown.push_back(std::move(shown));
  if (Answers.empty()) return DefaultAnswer(buttons);
  int32_t answer = Answers.front();
  Answers.pop_front();
  return answer;
}

int32_t HeadlessUi::MessageDialog(MessageDialogRequest& request) {
  // Set before the request is copied, so the record shows the state the user left, and the caller
  // sees it in request.
  if (CheckBoxAnswer && request.WithCheckBox) request.Checked = *CheckBoxAnswer;
  ShownMessage shown;
  shown.kind = ShownMessage::Kind::MessageDialog;
  shown.text = request.Msg;
  shown.dialog = request;
  // The title the dialog shows, by its kind whoever built the request.
  shown.dialog.Title = MessageDialogTitle(request.DlgType);
  // Only the recorded copy gets the title; the caller's request keeps its own.
  shown.caption = shown.dialog.Title;
  Shown.push_back(std::move(shown));
  if (Answers.empty()) return DefaultAnswer(request.Buttons);
  int32_t answer = Answers.front();
  Answers.pop_front();
  return answer;
}

bool HeadlessUi::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  ShownMessage shown;
  shown.kind = ShownMessage::Kind::InputQuery;
  shown.text = prompt;
  shown.caption = caption;
  Shown.push_back(std::move(shown));
  if (InputAnswers.empty()) return false;
  std::optional<std::string> answer = InputAnswers.front();
  InputAnswers.pop_front();
  // A queued nullopt is used up and cancels, leaving value as it was. An empty queue also cancels.
  if (!answer) return false;
  value = *answer;
  return true;
}

namespace ui_detail {

// Records a file dialog and takes its scripted answer; nothing queued cancels.
bool AnswerFileDialog(HeadlessUi& Host, ShownMessage::Kind Kind, const std::string& initialFolder,
                      const std::string& filter, std::string& fileName) {
  ShownMessage shown;
  shown.kind = Kind;
  shown.text = filter;
  shown.caption = initialFolder;
  // Only a save dialog proposes a name, so an open dialog's record leaves fileName empty.
  if (Kind == ShownMessage::Kind::SaveFileDialog) shown.fileName = fileName;
  Host.Shown.push_back(std::move(shown));
  if (Host.FileAnswers.empty()) return false;
  std::optional<std::string> answer = Host.FileAnswers.front();
  Host.FileAnswers.pop_front();
  if (!answer) return false;
  fileName = *answer;
  return true;
}

}  // namespace ui_detail

bool HeadlessUi::OpenFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) {
  return ui_detail::AnswerFileDialog(*this, ShownMessage::Kind::OpenFileDialog, initialFolder, filter, fileName);
}

bool HeadlessUi::SaveFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) {
  return ui_detail::AnswerFileDialog(*this, ShownMessage::Kind::SaveFileDialog, initialFolder, filter, fileName);
}

void HeadlessUi::SetCursor(TCursor cursor) {
  FCursor = cursor;
  CursorHistory.push_back(cursor);
}

void HeadlessUi::SetClipboardText(const std::string& text) {
  FClipboardText = text;
  // Drops HTML copied earlier, which would no longer belong to the new text.
  ClipboardHtml.clear();
}

void HeadlessUi::SetClipboardHtml(const std::string& html, const std::string& plainText) {
  FClipboardText = plainText;
  ClipboardHtml = html;
}

std::vector<std::string> HeadlessUi::ShownTexts() const {
  std::vector<std::string> texts;
  for (const ShownMessage& shown : Shown) texts.push_back(shown.text);
  return texts;
}

ScopedHeadlessUi::ScopedHeadlessUi() {
  auto host = std::make_unique<HeadlessUi>();
  // The raw pointer is taken before ownership moves to the installed slot. It stays valid while
  // this host remains installed.
  FHost = host.get();
  FPrevious = InstallUiHost(std::move(host));
}

// Puts the old host back and destroys the headless one with the dropped result. Nested scopes must
// therefore end in reverse order.
ScopedHeadlessUi::~ScopedHeadlessUi() { InstallUiHost(std::move(FPrevious)); }

}  // namespace navo
