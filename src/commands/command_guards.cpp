#include "commands/command_guards.h"

#include "commands/edit.h"
#include "commands/model_check.h"
#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/ui.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "ship/ship.h"
#include "stability/criterion_section.h"

namespace navo {

std::string MissingCriteriaText(TNavoCriteriaGuard Criteria, const std::string& Window) {
  const bool damage = Criteria == TNavoCriteriaGuard::Damage;
  const std::string text = GetUserString(damage ? 1209 : 1208);
  return Window.empty() ? text : FormatUserString(1210, {Window, text});
}

bool PassCommandGuards(TNavoEdit& Edit, TNavoCriteriaGuard Criteria, const std::string& Window) {
  TNavoShip& ship = *Edit.Owner();
  const TNavoProjectSettings& project = ship.ProjectSettings();
  if (!project.MainparticularsHasBeenset()) {
    ShowErrorDialog(GetUserString(96) + "!");
    return false;
  }
  const TNavoCriterionSection* damage = ship.DamageStability().Preferences().Criteria();
  if ((Criteria == TNavoCriteriaGuard::Damage && (damage == nullptr || damage->Count() == 0)) ||
      (Criteria == TNavoCriteriaGuard::Project && project.CriteriaCount() == 0)) {
    ShowErrorDialog(MissingCriteriaText(Criteria, Window));
    return false;
  }
  RunSilentModelCheck(Edit);
  return true;
}

void RunSilentModelCheck(TNavoEdit& Edit) {
  if (!Edit.Owner()->ProjectSettings().FDisableModelCheck) Model_Check(Edit, false);
}

void BeginCommandReport(const TNavoShip& Ship, std::vector<std::string>& Lines, const std::string& Heading,
                        const std::string& H) {
  Lines.push_back("<html>");
  Lines.push_back("<body>");
  Lines.push_back(HTMLFontFace(Ship.Preferences().FHTMLReportFontName));
  if (!Heading.empty()) Lines.push_back("<" + H + ">" + EscapeHTML(Heading) + ".</" + H + ">");
}

void EndCommandReport(std::vector<std::string>& Lines) {
  Lines.push_back("</font>");
  Lines.push_back("</body>");
  Lines.push_back("</html>");
}

}  // namespace navo
