// What a window asks its user when it prints a view or saves a picture. The renderer
// never asks: the window hands these to it as its questions (TNavoPrintScaleQuestion,
// TNavoReplaceQuestion).
#pragma once

#include <filesystem>
#include <string>

namespace navo {

// The input query "Print scale" / "Enter the printscale 1:", Answer preset; false when
// cancelled (Answer unchanged).
bool AskPrintScale(std::string& Answer);

// The message box "Save picture": "<Target>" already exists. Do you want to replace it?
// True for Yes.
bool AskReplacePicture(const std::filesystem::path& Target);

}  // namespace navo
