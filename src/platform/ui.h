// UI services the libraries call without knowing which windowing system runs them.
// One process-wide host: headless by default (answers from a script, records what was
// shown), replaced by the Qt host in GUI programs.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace navo {

// Modal results, numbered as the suite's dialogs return them.
enum TModalResult : int32_t {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
};

// Dialog types and button kinds of the suite's message dialog.
enum TMsgDlgType : int32_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };
enum TMsgDlgBtn : int32_t {
  mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
inline constexpr int32_t kMsgDlgBtnCount = mbClose + 1;
using TMsgDlgButtons = uint16_t;  // bit k set for button kind k
constexpr TMsgDlgButtons ButtonSet(std::initializer_list<TMsgDlgBtn> kinds) {
  TMsgDlgButtons set = 0;
  for (TMsgDlgBtn k : kinds) set = static_cast<TMsgDlgButtons>(set | (1u << k));
  return set;
}

// Everything the suite's message dialog needs to be shown. Texts arrive already
// translated where the caller translates them; the host only lays out and shows.
struct MessageDialogRequest {
  std::string Msg;
  TMsgDlgType DlgType = mtInformation;
  TMsgDlgButtons Buttons = ButtonSet({mbOK});
  int32_t HelpCtx = 0;
  int32_t X = -1;  // left edge, or centred when both X and Y are negative
  int32_t Y = -1;
  std::string HelpFileName;
  bool WithCheckBox = false;
  std::string CheckText;
  bool Checked = false;  // in: initial state; out: final state
  // Filled by the language layer in the current language: the title ("" for the
  // application's title) and the caption of each button kind ("" for the host's own).
  std::string Title;
  std::array<std::string, kMsgDlgBtnCount> ButtonCaptions;
};

// The platform's standard message box (not the suite's message dialog).
enum class TMessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TMessageBoxIcon { None, Information, Warning, Error, Question };

enum class TCursor { crDefault, crHourGlass };

// Width and height of a screen in pixels.
struct TScreenSize {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const TScreenSize&, const TScreenSize&) = default;
};

// What a host without a display reports as the primary screen.
inline constexpr TScreenSize kDefaultScreenSize{1920, 1080};

class UiHost {
 public:
  virtual ~UiHost() = default;

  // A plain message with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // The standard message box; returns a TModalResult.
  virtual int32_t MessageBox(const std::string& text, const std::string& caption, TMessageBoxButtons buttons,
                             TMessageBoxIcon icon) = 0;
  // The suite's message dialog; returns a TModalResult and updates request.Checked.
  virtual int32_t MessageDialog(MessageDialogRequest& request) = 0;
  // Asks for a line of text; false when cancelled (value is then unchanged).
  virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
  // The open-file dialog: asks for an existing file, starting in initialFolder, with a
  // filter such as "Language files (*.lng)|*.lng|". False when cancelled (fileName is
  // then unchanged). Hosts without file dialogs cancel.
  virtual bool OpenFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) {
    return false;
  }
  // The save-file dialog: starts in initialFolder with fileName (a name without folder)
  // proposed, and asks before an existing file is chosen. On OK fileName becomes the
  // chosen path; false when cancelled (fileName is then unchanged). Hosts without file
  // dialogs cancel.
  virtual bool SaveFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) {
    return false;
  }
  // Shows folder in the desktop's file manager; false when it could not be shown.
  // Hosts without a desktop show nothing.
  virtual bool ShowFolder(const std::string& folder) { return false; }

  virtual TCursor Cursor() const = 0;
  virtual void SetCursor(TCursor cursor) = 0;
  virtual void ProcessMessages() = 0;
  virtual void Beep() = 0;
  // The size of the primary display in pixels (picking ignores what lies beyond it).
  virtual TScreenSize ScreenSize() const { return kDefaultScreenSize; }

  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
  // HTML with a plain-text alternative, as reports are copied.
  virtual void SetClipboardHtml(const std::string& html, const std::string& plainText) = 0;
};

// The installed host; the headless host until a program installs another.
UiHost& Ui();
// The suite's error message: the message dialog with the error type and one OK button.
void ShowErrorDialog(const std::string& Text);
// Installs host (or the default headless host when null) and returns the previous one
// the caller gave, so a test can put it back.
std::unique_ptr<UiHost> InstallUiHost(std::unique_ptr<UiHost> host);

// Shows the hourglass for its lifetime and restores the previous cursor, also when
// the work in between throws.
class THourglass {
 public:
  THourglass();
  ~THourglass();
  THourglass(const THourglass&) = delete;
  THourglass& operator=(const THourglass&) = delete;

 private:
  TCursor FPrevious;
};

// What the headless host recorded of one shown message, box or dialog.
struct ShownMessage {
  enum class Kind { Message, MessageBox, MessageDialog, InputQuery, OpenFileDialog, SaveFileDialog } kind =
      Kind::Message;
  std::string text;     // message, the input prompt, or a file dialog's filter
  std::string caption;  // message-box or input caption, or a file dialog's initial folder
  std::string fileName;  // the name a save dialog proposed
  MessageDialogRequest dialog;  // for MessageDialog
};

// Answers from scripted queues, else with a default; records everything shown.
class HeadlessUi : public UiHost {
 public:
  void ShowMessage(const std::string& text) override;
  int32_t MessageBox(const std::string& text, const std::string& caption, TMessageBoxButtons buttons,
                     TMessageBoxIcon icon) override;
  int32_t MessageDialog(MessageDialogRequest& request) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  bool OpenFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) override;
  bool SaveFileDialog(const std::string& initialFolder, const std::string& filter, std::string& fileName) override;
  // Records the folder; shows it only when the script says the host has a desktop.
  bool ShowFolder(const std::string& folder) override {
    ShownFolders.push_back(folder);
    return HasDesktop;
  }
  TCursor Cursor() const override { return FCursor; }
  void SetCursor(TCursor cursor) override;
  void ProcessMessages() override { ++ProcessedMessages; }
  void Beep() override { ++Beeps; }
  TScreenSize ScreenSize() const override { return PrimaryScreenSize; }
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override { return FClipboardText; }
  void SetClipboardHtml(const std::string& html, const std::string& plainText) override;

  // Script: answers for MessageBox and MessageDialog in order; when empty, the
  // default button of the request (OK, else Yes, else the first) is pressed.
  std::deque<int32_t> Answers;
  // Script: one entry per InputQuery; nullopt cancels. When empty the query is cancelled.
  std::deque<std::optional<std::string>> InputAnswers;
  // Script: one entry per open- or save-file dialog, as InputAnswers (the caption
  // recorded is the initial folder).
  std::deque<std::optional<std::string>> FileAnswers;
  // Script: the check-box state the user leaves, when set.
  std::optional<bool> CheckBoxAnswer;
  // Script: whether folders can be shown in a file manager.
  bool HasDesktop = false;
  std::vector<std::string> ShownFolders;

  std::vector<ShownMessage> Shown;
  std::vector<TCursor> CursorHistory;
  int ProcessedMessages = 0;
  int Beeps = 0;
  std::string ClipboardHtml;
  // Script: the primary screen's size the host reports.
  TScreenSize PrimaryScreenSize = kDefaultScreenSize;

  // The texts of everything shown so far, in order.
  std::vector<std::string> ShownTexts() const;

 private:
  TCursor FCursor = TCursor::crDefault;
  std::string FClipboardText;
};

// Installs a fresh HeadlessUi for a scope (tests) and restores the previous host.
class ScopedHeadlessUi {
 public:
  ScopedHeadlessUi();
  ~ScopedHeadlessUi();
  HeadlessUi& operator*() { return *FHost; }
  HeadlessUi* operator->() { return FHost; }

 private:
  HeadlessUi* FHost;
  std::unique_ptr<UiHost> FPrevious;
};

}  // namespace navo
