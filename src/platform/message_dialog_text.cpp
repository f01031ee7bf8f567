/*
 * Answers questions about button kinds from one constant table and finds titles through a single
 * installed fill function, with English as the fallback. The title lookup sends a request of its
 * own through that same function, so boxes and dialogs get their titles from one source. The
 * clipboard text is built purely from its arguments.
 */
#include "platform/message_dialog_text.h"

#include <algorithm>
#include <iterator>

namespace navo {

namespace {
struct TButtonKindRow {
  const char* Name;
  const char* Caption;
  int32_t Result;
};
// Indexed by TMsgDlgBtn.
constexpr TButtonKindRow kButtonKinds[] = {
    {"Yes", "Yes", mrYes},
    {"No", "No", mrNo},
    {"OK", "Ok", mrOk},
    {"Cancel", "Cancel", mrCancel},
    {"Abort", "Abort", mrAbort},
    {"Retry", "Retry", mrRetry},
    {"Ignore", "Ignore", mrIgnore},
    {"All", "All", mrAll},
    {"NoToAll", "No to all", mrNoToAll},
    {"YesToAll", "Yes to all", mrYesToAll},
    {"Help", "Help", mrNone},
    {"Close", "Close", mrNone},  // the suite never asks for it; it closes without a result
};
// Checks the number of rows only; their order must be kept in step with TMsgDlgBtn by hand.
static_assert(std::size(kButtonKinds) == kMsgDlgBtnCount);

// Indexed by TMsgDlgType; the custom type has none of its own.
constexpr const char* kEnglishTitles[] = {"Warning", "Error", "Information", "Confirmation", ""};
static_assert(std::size(kEnglishTitles) == mtCustom + 1);

// An out-of-range kind is clamped to the first or last row, so the lookup stays inside the table.
const TButtonKindRow& Row(TMsgDlgBtn kind) { return kButtonKinds[std::clamp<int32_t>(kind, 0, kMsgDlgBtnCount - 1)]; }

TMessageDialogTexts& InstalledTexts() {
  static TMessageDialogTexts fill;
  return fill;
}
}  // namespace

const char* MessageDialogButtonName(TMsgDlgBtn kind) { return Row(kind).Name; }
int32_t MessageDialogButtonResult(TMsgDlgBtn kind) { return Row(kind).Result; }
const char* MessageDialogEnglishCaption(TMsgDlgBtn kind) { return Row(kind).Caption; }

std::string MessageDialogTitle(TMsgDlgType type) {
  // Custom and out-of-range types return before the fill function is asked, which also keeps the
  // index into kEnglishTitles valid.
  if (type < mtWarning || type >= mtCustom) return {};
  MessageDialogRequest request;
  // The type is all the fill function gets to choose a title by; if it leaves the title empty, the
  // English one is used.
  request.DlgType = type;
  FillMessageDialogTexts(request);
  return request.Title.empty() ? kEnglishTitles[type] : request.Title;
}

void SetMessageDialogTexts(TMessageDialogTexts fill) { InstalledTexts() = std::move(fill); }

void FillMessageDialogTexts(MessageDialogRequest& request) {
  if (InstalledTexts()) InstalledTexts()(request);
}

std::string MessageDialogText(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttonCaptions) {
  const std::string divider = std::string(27, '-') + "\r\n";
  std::string buttons;
  for (const std::string& caption : buttonCaptions) {
    std::string plain = caption;
    // Every "&" goes, doubled ones too: "&Yes" becomes "Yes".
    plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
    buttons += plain + "   ";
  }
  return divider + title + "\r\n" + divider + message + "\r\n" + divider + buttons + "\r\n" + divider;
}

}  // namespace navo
