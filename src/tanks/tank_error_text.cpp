/*
 * Turns the error state of tanks and their compartments into text for messages and HTML reports.
 * The reason of one compartment is the base: a tank's reason joins those of its faulty
 * compartments, and the other functions wrap that in a name, a heading or markup. Plain text is
 * escaped at the last step, for HTML alone.
 */
#include "tanks/tank_error_text.h"

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

std::string CompartmentErrorReason(const TNavoTankCompartment& Compartment) {
  if (!Compartment.Error()) return {};
  // A compartment in error without a reason of its own gets a general sentence, so an empty result
  // means no error.
  return Compartment.ErrorReason().empty() ? GetUserString(1460) : Compartment.ErrorReason();
}

std::string TankErrorReason(TNavoTank& Tank) {
  if (!Tank.GetError()) return {};
  std::string text;
  for (int32_t i = 0; i < Tank.NumberOfCompartments(); ++i) {
    const TNavoTankCompartment* compartment = Tank.Compartment(i);
    // When no compartment is in error the text stays empty, even if the tank itself reports an
    // error.
    if (compartment == nullptr || !compartment->Error()) continue;
    if (!text.empty()) text += " ";
    text += compartment->GetDescription() + ": " + CompartmentErrorReason(*compartment);
  }
  return text;
}

std::string NamedTankErrorReason(TNavoTank& Tank) {
  const std::string reason = TankErrorReason(Tank);
  // An empty reason is passed on bare, without the name, so callers can test for it.
  return reason.empty() ? reason : FormatUserString(1563, {Tank.GetDescription(), reason});
}

std::string InErrorText(const std::string& Reason) {
  return Reason.empty() ? std::string() : GetUserString(1463) + ": " + Reason;
}

std::string FaultyTanksText(const std::vector<TNavoTank*>& Tanks) {
  std::string text = GetUserString(769) + ":";
  for (TNavoTank* tank : Tanks) {
    // Null entries are skipped; a tank without a reason is still listed, by name alone.
    if (tank == nullptr) continue;
    text += "\r\n" + tank->GetDescription();
    const std::string reason = TankErrorReason(*tank);
    if (!reason.empty()) text += " - " + reason;
  }
  return text;
}

std::string TankInErrorHTML(TNavoTank& Tank) {
  // The name is escaped before the bold tags go round it; the other way round would escape the
  // tags too.
  return HTMLBold(EscapeHTML(Tank.GetDescription())) + ": - " + EscapeHTML(InErrorText(TankErrorReason(Tank)));
}

}  // namespace navo
