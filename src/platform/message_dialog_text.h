// The message dialog's fixed parts that need no language: the buttons' component names,
// modal results and English captions, the plain-text picture that Ctrl+C puts on the
// clipboard, and the hook through which the language layer fills a request's texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace navo {

// The component name of a button kind ("Yes", "No", "OK", ... "Close").
const char* MessageDialogButtonName(TMsgDlgBtn kind);
// The modal result a button kind closes the dialog with (0 for Help and Close).
int32_t MessageDialogButtonResult(TMsgDlgBtn kind);
// The English caption of a button kind, used where no translated caption is given.
const char* MessageDialogEnglishCaption(TMsgDlgBtn kind);

// The one rule for the title of every box the suite shows, its message dialog and the
// platform's boxes alike: the title of its kind, "Warning", "Error", "Information" or
// "Confirmation" in the user's language (English until a language layer installs its
// texts), and "" for a custom box, which shows the program's title.
std::string MessageDialogTitle(TMsgDlgType type);

// Fills a request's title and empty button captions in the user's language. The
// language layer installs it; hosts that show dialogs apply it to every request, so a
// dialog raised by library code that set no texts shows in the same language as
// every other.
using TMessageDialogTexts = std::function<void(MessageDialogRequest& request)>;
void SetMessageDialogTexts(TMessageDialogTexts fill);
// Applies the installed texts; without any, the request stays as it is.
void FillMessageDialogTexts(MessageDialogRequest& request);

// A divider of 27 hyphens, the title, a divider, the message, a divider, every button
// caption followed by three spaces (with "&" removed), a divider; each line ends in CR LF.
std::string MessageDialogText(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttonCaptions);

}  // namespace navo
