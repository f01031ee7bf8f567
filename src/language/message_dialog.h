// The suite's message dialog in the current language: its title and button captions are
// user strings, and the UI host shows it (the Qt form in programs, the headless host
// in tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace navo {

// Shows Msg with the type's title and icon and the requested buttons; returns the
// modal result of the button pressed (mrOk, mrYes, ...).
int32_t MessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx);

// The same with a check box captioned CheckText, set from Checked; Checked receives its
// final state whichever button closes the dialog.
int32_t MessageDialogWithCheckBox(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  int32_t HelpCtx, const std::string& CheckText, bool& Checked);

// The full form: the dialog's left edge at X when X >= 0 and its top at Y when Y >= 0
// (centred on the screen when both are negative), its help file, and the optional check box.
int32_t ShowMessageDialogPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                             int32_t HelpCtx, int32_t X, int32_t Y, const std::string& HelpFileName,
                             bool WithCheckBox, const std::string& CheckText, bool& Checked);

// The request the host shows, with the title and every button caption in the current
// language (the dialog before it is shown).
MessageDialogRequest CreateTranslatedMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                                   TMsgDlgButtons Buttons, bool WithCheckBox,
                                                   const std::string& CheckText, bool Checked);

// Fills the request's empty title and button captions in the current language.
void TranslateMessageDialogTexts(MessageDialogRequest& request);
// Has the hosts fill every request's texts through TranslateMessageDialogTexts, also the
// requests of libraries below this layer, which set none. Loading a language does it;
// a program that shows dialogs without loading a language calls it at start-up.
void InstallMessageDialogTexts();

// The caption of a button kind in the current language; All, No to all and Yes to all
// keep their English captions.
std::string GetButtonCaption(TMsgDlgBtn kind);
// The title of a dialog type in the current language; "" for the custom type, which
// shows the application's title.
std::string GetDialogTitle(TMsgDlgType type);

// The text Ctrl+C copies from a dialog: title, message and the button captions in
// creation order, framed by dividers of 27 hyphens, each line ending in CR LF.
std::string GetDialogText(const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttonCaptions);
// The same for a request, with its buttons in ascending kind order.
std::string GetDialogText(const MessageDialogRequest& request);

}  // namespace navo
