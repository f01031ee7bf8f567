#include "commands/loading/loadicator_edit.h"

#include <cmath>
#include <utility>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/solver/report_text.h"
#include "model/preferences.h"
#include "report/html_entities.h"
#include "report/report_picture.h"
#include "model/project_settings.h"
#include "model/ship_units.h"
#include "platform/ui.h"
#include "ship/loadicator_data.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

namespace loadicator_detail {

constexpr int32_t kPictureWidth = 1950;
constexpr int32_t kPictureHeight = 1425;

}  // namespace loadicator_detail

bool TNavoLoadicatorEdit::ImportDXF(TNavoLoadicatorView& View) {
  std::string fileName;
  const std::string filter = GetUserString(2143);
  if (!Ui().OpenFileDialog("", filter, fileName)) return false;
  bool merge = false;
  if (TNavoLoadicatorView::IsDXFName(fileName)) {
    MessageDialogRequest request;
    request.Msg = GetUserString(391) + "?";
    request.DlgType = mtConfirmation;
    request.Buttons = ButtonSet({mbYes, mbNo});
    merge = Ui().MessageDialog(request) == mrYes;
  }
  std::string message;
  bool read = false;
  {
    THourglass hourglass;
    read = View.ImportDXF(fileName, merge, message);
  }
  if (!read) {
    Ui().ShowMessage(message);
    return false;
  }
  if (FOwner != nullptr) FOwner->SetFileChanged(true);
  return true;
}

void TNavoLoadicatorEdit::Create_GeneralCargoReport(THTMLStringArray& Strings, std::vector<TBitmap>& Images) {
  using namespace loadicator_detail;
  if (FOwner == nullptr) return;
  TNavo2DGeneralCargoArrangement& arrangement = FOwner->Loading().FGeneralCargoArrangement;
  TNavoLoadCase* lc = arrangement.ActiveLoadCase();
  if (lc == nullptr) return;
  const std::string title = report_text::Text(716);
  Strings.push_back("<center>");
  // Shown at half its size, its labels no smaller than the table's.
  constexpr int32_t shown = 2;
  Images.push_back(arrangement.DrawToBitmap(
      kPictureWidth, kPictureHeight, true,
      ReportPictureTextHeight(kPictureWidth, kPictureWidth / shown, kPictureHeight / shown,
                              FOwner->Preferences().FHTMLReportFontSize)));
  Strings.push_back(HTMLImage(Images.back().Width() / shown, Images.back().Height() / shown, title, ""));
  Strings.push_back(HTMLPageBreak());

  const TNavoUnitType units = FOwner->ProjectSettings().ProjectUnits();
  const std::string length = report_text::Unit(LengthUnitLabel, units);
  THTMLStringArray head{HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, EscapeHTML(title)))}, {9}, {"center"})};
  std::vector<std::string> titles;
  const int32_t columns[] = {879, 298, 36, 698, 713, 697, 266, 267, 268};
  for (const int32_t number : columns) titles.push_back(HTMLBold(HTMLUserString(number)));
  const std::vector<std::string> aligns{"right", "left", "right", "right", "right",
                                        "right", "right", "right", "right"};
  head.push_back(HTMLTableRow(-1, titles, {}, aligns));
  head.push_back(HTMLTableRow(-1, {"", "", report_text::Unit(WeightUnitLabel, units), length, length, length, length, length, length},
                              {}, aligns));
  THTMLStringArray body;
  double weight = 0.0, x = 0.0, y = 0.0, z = 0.0;
  const int32_t n = lc->NumberOfGeneralCargoObjects();
  for (int32_t i = 0; i < n; ++i) {
    const TNavoGeneralCargoObject& object = *lc->GetGeneralCargoObject(i);
    const T3DCoordinate at = object.Translation();
    body.push_back(HTMLTableRow(-1,
                                {std::to_string(i + 1), EscapeHTML(object.Description()),
                                 report_text::Number(object.Weight(), -1), report_text::Number(object.Length(), 3), report_text::Number(object.Width(), 3),
                                 report_text::Number(object.Height(), 3), report_text::Number(at.X, 3), report_text::WithSide(at.Y, 3),
                                 report_text::Number(at.Z, 3)},
                                {}, aligns));
    const T3DCoordinate cog = object.RealCenterOfGravity();
    weight += object.Weight();
    x += static_cast<double>(object.Weight()) * cog.X;
    y += static_cast<double>(object.Weight()) * cog.Y;
    z += static_cast<double>(object.Weight()) * cog.Z;
  }
  THTMLStringArray foot;
  if (n > 1) {
    // Objects that weigh nothing together have no centre: the weighted sum stands.
    if (weight != 0.0) {
      x /= weight;
      y /= weight;
      z /= weight;
    }
    foot.push_back(HTMLTableRow(-1,
                                {"", HTMLBold(HTMLUserString(37)), report_text::Number(weight, -1), "", "", "",
                                 HTMLBold(report_text::Number(x, 3)), HTMLBold(report_text::WithSide(static_cast<float>(y), 3)),
                                 HTMLBold(report_text::Number(z, 3))},
                                {}, {"right"}));
  }
  const TNavoPreferences& preferences = FOwner->Preferences();
  HTMLTable(Strings, "100%", preferences.FHTMLShowTableBorders ? 1 : 0, ftBox, "groups",
            preferences.FHTMLReportFontSize, head, body, foot, title);
  Strings.push_back("</center>");
}

}  // namespace navo
