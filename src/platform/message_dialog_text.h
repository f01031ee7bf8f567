// The plain-text picture of a message dialog that Ctrl+C puts on the clipboard.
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

// The user string that gives a button kind's caption, or 0 for the kinds whose
// captions stay English (All, No to all, Yes to all, Close).
int32_t MessageDialogCaptionString(TMsgDlgBtn kind);
// The user string that gives a dialog type's title, or 0 for the custom type (which
// shows the application's title).
int32_t MessageDialogTitleString(TMsgDlgType type);

// Fills the request's empty title and button captions through userString (a user-string
// lookup in the current language), so a dialog raised by library code that set no
// texts shows in the same language as every other.
void FillMessageDialogTexts(MessageDialogRequest& request, const std::function<std::string(int32_t)>& userString);

// A divider of 27 hyphens, the title, a divider, the message, a divider, every button
// caption followed by three spaces (with "&" removed), a divider; each line ends in CR LF.
std::string MessageDialogText(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttonCaptions);

}  // namespace navo
