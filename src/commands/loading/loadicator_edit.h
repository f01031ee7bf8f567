// The model's second command object, for its loading-computer part: of its commands only
// the general cargo report has content; the others answer fixed results.
#pragma once

#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "report/html_writer.h"

namespace navo {

class TNavoLoadicatorView;
class TNavoShip;

class TNavoLoadicatorEdit {
 public:
  explicit TNavoLoadicatorEdit(TNavoShip* Owner) : FOwner(Owner) {}

  // The general cargo of the case the general-cargo arrangement shows: its picture
  // (appended to Images, the caller's from then on) and a table of the objects with
  // their total when there are several. Nothing without such a case.
  void Create_GeneralCargoReport(THTMLStringArray& Strings, std::vector<TBitmap>& Images);

  // Asks for a drawing and, for a DXF one, whether to merge short segments; reads it into
  // View and marks the model changed. A refusal is shown. False when nothing was read.
  bool ImportDXF(TNavoLoadicatorView& View);

  bool EditPreferences() { return false; }
  bool File_LoadCases(const std::string& Filename, const std::string& ID) { return false; }
  bool File_LoadCases(const std::string& ID) { return false; }
  bool File_SaveCases() { return false; }
  std::vector<std::string> Office_Filenames() { return {}; }
  std::string Office_FileID(const std::string& Filename) { return {}; }
  void Report_GeneralCargo() {}
  void Report_TestConditions() {}

 private:
  TNavoShip* FOwner;
};

}  // namespace navo
