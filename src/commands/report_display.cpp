#include "commands/report_display.h"

#include "commands/edit.h"
#include "foundation/file_versions.h"
#include "model/preferences.h"
#include "platform/picture_reader.h"
#include "platform/system_services.h"
#include "ship/ship.h"

namespace navo {

void ShowReport(TNavoEdit& Edit, const std::vector<std::string>& Strings, const std::string& Title,
                const std::vector<const TBitmap*>& Images) {
  const TNavoShip& ship = *Edit.Owner();
  TNavoReportRequest report;
  report.Lines = Strings;
  report.Title = Title;
  report.HeaderMiddle = ship.ProjectSettings().FHeaderText;
  report.FooterLeft = ship.ProjectSettings().FFooterText;
  report.FooterMiddle = ShortDateText() + " " + ProgramName() + " " + ProgramVersionString();
  report.Images = Images;
  // A logo that cannot be decoded leaves the header without one.
  const TJPEGImage& logo = ship.Preferences().FHTMLLogo;
  std::string why;
  if (!logo.Empty()) DecodePicture(logo.Bytes(), "logo", report.HeaderLogo, why);
  Edit.Dialogs().ShowReport(report);
}

}  // namespace navo
