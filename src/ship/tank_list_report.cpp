// What the tank list adds to reports, and how it lets go of a hull layer.
#include "foundation/user_strings.h"
#include "model/preferences.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

void TNavoTankList::RemoveLayerReferences(int32_t LayerIndex) {
  bool touched = false;
  for (const auto& tank : FItems)
    for (int32_t i = 0; i < tank->NumberOfCompartments(); ++i)
      touched = tank->Compartment(i)->RemoveLayerReference(LayerIndex) || touched;
  if (touched && FOwner != nullptr) FOwner->SetFileChanged(true);
}

void TNavoTankList::Report_NonBuoyantTanks(std::vector<std::string>& Strings) const {
  TNavoModelTanks tanks;
  AssembleNonBuoyantTanks(tanks);
  if (tanks.empty()) return;
  const THTMLStringArray header{
      HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, EscapeHTML(GetUserString(705))))}, {}, {"left"})};
  THTMLStringArray body;
  for (const TNavoModelTank* tank : tanks)
    body.push_back(HTMLTableRow(
        -1, {EscapeHTML(static_cast<const TNavoTank*>(tank)->GetPreferredDescription())}, {}, {"left"}));
  const bool borders = FOwner != nullptr && FOwner->Preferences().FHTMLShowTableBorders;
  const int32_t fontSize = FOwner != nullptr ? FOwner->Preferences().FHTMLReportFontSize : 8;
  HTMLTable(Strings, "50%", borders ? 1 : 0, ftBox, "groups", fontSize, header, body, {}, "");
  Strings.push_back("<br>");
}

}  // namespace navo
