#include "platform/message_dialog_text.h"

#include <algorithm>
#include <iterator>

namespace navo {

namespace {
struct TButtonKindRow {
  const char* Name;
  const char* Caption;
  int32_t Result;
  int32_t CaptionString;
};
// Indexed by TMsgDlgBtn.
constexpr TButtonKindRow kButtonKinds[] = {
    {"Yes", "Yes", mrYes, 517},
    {"No", "No", mrNo, 518},
    {"OK", "Ok", mrOk, 520},
    {"Cancel", "Cancel", mrCancel, 519},
    {"Abort", "Abort", mrAbort, 521},
    {"Retry", "Retry", mrRetry, 523},
    {"Ignore", "Ignore", mrIgnore, 524},
    {"All", "All", mrAll, 0},
    {"NoToAll", "No to all", mrNoToAll, 0},
    {"YesToAll", "Yes to all", mrYesToAll, 0},
    {"Help", "Help", mrNone, 522},
    {"Close", "Close", mrNone, 0},  // the suite never asks for it; it closes without a result
};
constexpr int32_t kKindCount = static_cast<int32_t>(std::size(kButtonKinds));

const TButtonKindRow& Row(TMsgDlgBtn kind) {
  const int index = std::clamp(static_cast<int>(kind), 0, static_cast<int>(std::size(kButtonKinds)) - 1);
  return kButtonKinds[index];
}
}  // namespace

const char* MessageDialogButtonName(TMsgDlgBtn kind) { return Row(kind).Name; }
int32_t MessageDialogButtonResult(TMsgDlgBtn kind) { return Row(kind).Result; }
const char* MessageDialogEnglishCaption(TMsgDlgBtn kind) { return Row(kind).Caption; }
int32_t MessageDialogCaptionString(TMsgDlgBtn kind) { return Row(kind).CaptionString; }

int32_t MessageDialogTitleString(TMsgDlgType type) {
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

void FillMessageDialogTexts(MessageDialogRequest& request, const std::function<std::string(int32_t)>& userString) {
  auto text = [&](int32_t number, const char* english) {
    std::string value = number && userString ? userString(number) : std::string();
    return value.empty() ? std::string(english) : value;
  };
  if (request.Title.empty()) request.Title = text(MessageDialogTitleString(request.DlgType), "");
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    std::string& caption = request.ButtonCaptions[static_cast<size_t>(kind)];
    if (caption.empty()) caption = text(kButtonKinds[kind].CaptionString, kButtonKinds[kind].Caption);
  }
}

std::string MessageDialogText(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttonCaptions) {
  const std::string divider = std::string(27, '-') + "\r\n";
  std::string buttons;
  for (const std::string& caption : buttonCaptions) {
    std::string plain = caption;
    plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
    buttons += plain + "   ";
  }
  return divider + title + "\r\n" + divider + message + "\r\n" + divider + buttons + "\r\n" + divider;
}

}  // namespace navo
