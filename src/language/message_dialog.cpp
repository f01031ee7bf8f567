/*
 * Builds dialog requests whose title and button captions come from the user strings, and hands
 * them to the UI host. The short entry points end in ShowMessageDialogPos, which gets a filled
 * request from CreateTranslatedMessageDialog, adds help and position, and runs the host's dialog.
 * Captions are found by button kind, with the built-in English as fallback.
 * TranslateMessageDialogTexts can also be registered as a hook, so requests built elsewhere get
 * the same texts; a second pass keeps the captions already present.
 */
#include "language/message_dialog.h"

#include <iterator>

#include "foundation/user_strings.h"
#include "platform/message_dialog_text.h"

namespace navo {

namespace {

// The user string of each button kind's caption, indexed by TMsgDlgBtn; 0 where the
// caption stays English (All, No to all, Yes to all, Close).
constexpr int32_t kCaptionStrings[] = {517, 518, 520, 519, 521, 523, 524, 0, 0, 0, 522, 0};
// Checks the number of entries only: a new button kind also needs its entry at the position of its
// enum value, or the captions after it shift.
static_assert(std::size(kCaptionStrings) == kMsgDlgBtnCount);

// The user string of a dialog type's title; 0 for the custom type, which shows the
// application's title.
int32_t TitleString(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return 513;
    case mtError:
      return 514;
    case mtInformation:
      return 515;
    case mtConfirmation:
      return 516;
    default:
      return 0;
  }
}

}  // namespace

std::string GetButtonCaption(TMsgDlgBtn kind) {
  // A kind cast from an integer may lie outside the table, so it gets an empty caption instead of
  // an out-of-range read.
  if (kind < 0 || kind >= kMsgDlgBtnCount) return {};
  const int32_t number = kCaptionStrings[kind];
  return number ? GetUserString(number) : MessageDialogEnglishCaption(kind);
}

std::string GetDialogTitle(TMsgDlgType type) {
  const int32_t number = TitleString(type);
  return number ? GetUserString(number) : std::string();
}

void TranslateMessageDialogTexts(MessageDialogRequest& request) {
  // The title is the kind's, whoever built the request: one rule for every box.
  request.Title = GetDialogTitle(request.DlgType);
  for (int32_t kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    std::string& caption = request.ButtonCaptions[static_cast<size_t>(kind)];
    // A caption the caller has set stays. Every kind is filled, whether or not its button is
    // requested.
    if (caption.empty()) caption = GetButtonCaption(static_cast<TMsgDlgBtn>(kind));
    // Reached when the user string itself came back empty, so that the button is not left blank.
    if (caption.empty()) caption = MessageDialogEnglishCaption(static_cast<TMsgDlgBtn>(kind));
  }
}

void InstallMessageDialogTexts() { SetMessageDialogTexts(TranslateMessageDialogTexts); }

MessageDialogRequest CreateTranslatedMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                                   TMsgDlgButtons Buttons, bool WithCheckBox,
                                                   const std::string& CheckText, bool Checked) {
  MessageDialogRequest request;
  request.Msg = Msg;
  request.DlgType = DlgType;
  request.Buttons = Buttons;
  request.WithCheckBox = WithCheckBox;
  request.CheckText = CheckText;
  request.Checked = Checked;
  // Has to follow the assignment of DlgType, from which the title is chosen.
  TranslateMessageDialogTexts(request);
  return request;
}

int32_t ShowMessageDialogPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                             int32_t HelpCtx, int32_t X, int32_t Y, const std::string& HelpFileName,
                             bool WithCheckBox, const std::string& CheckText, bool& Checked) {
  MessageDialogRequest request = CreateTranslatedMessageDialog(Msg, DlgType, Buttons, WithCheckBox, CheckText, Checked);
  request.HelpCtx = HelpCtx;
  request.HelpFileName = HelpFileName;
  request.X = X;
  request.Y = Y;
  const int32_t result = Ui().MessageDialog(request);
  // The host leaves the final state in the request. Without a check box the caller's variable is
  // not written, which lets MessageDialog pass a throwaway one.
  if (WithCheckBox) Checked = request.Checked;
  return result;
}

int32_t MessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx) {
  bool unused = false;
  return ShowMessageDialogPos(Msg, DlgType, Buttons, HelpCtx, -1, -1, "", false, "", unused);
}

int32_t MessageDialogWithCheckBox(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  int32_t HelpCtx, const std::string& CheckText, bool& Checked) {
  return ShowMessageDialogPos(Msg, DlgType, Buttons, HelpCtx, -1, -1, "", true, CheckText, Checked);
}

std::string GetDialogText(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttonCaptions) {
  return MessageDialogText(title, message, buttonCaptions);
}

std::string GetDialogText(const MessageDialogRequest& request) {
  std::vector<std::string> captions;
  for (int32_t kind = 0; kind < kMsgDlgBtnCount; ++kind) {
    // Buttons is a bit set with bit k standing for kind k: a value of 5 selects kinds 0 and 2.
    if (!(request.Buttons & (1u << kind))) continue;
    const std::string& caption = request.ButtonCaptions[kind];
    captions.push_back(caption.empty() ? MessageDialogEnglishCaption(static_cast<TMsgDlgBtn>(kind)) : caption);
  }
  return MessageDialogText(request.Title, request.Msg, captions);
}

}  // namespace navo
