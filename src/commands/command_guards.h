// The guards the analysis and loading commands start with, and the frame of the reports
// they write.
#pragma once

#include <string>
#include <vector>

namespace navo {

class TNavoEdit;
class TNavoShip;

enum class TNavoCriteriaGuard { None, Damage, Project };

// The model check, without a word, unless the project disables it: every analysis that
// measures the hull runs it first, so that a net whose faces look inward is turned
// outward before its volume is taken.
void RunSilentModelCheck(TNavoEdit& Edit);

// Main particulars, then (when asked) the damage or project criteria: false with the
// message shown when one is missing, naming Window (the window the command opens) and
// the set it lacks. Then, unless the project disables it, the silent model check.
bool PassCommandGuards(TNavoEdit& Edit, TNavoCriteriaGuard Criteria, const std::string& Window = {});
// The message of a missing criteria set: the window, the set, and where it is chosen.
std::string MissingCriteriaText(TNavoCriteriaGuard Criteria, const std::string& Window);

// "<html>", "<body>", the report font and, unless Heading is empty, Heading + "." in
// the heading tag H ("h2" or "H2"); and the closing lines. Heading is text (a
// translation, say), escaped here.
void BeginCommandReport(const TNavoShip& Ship, std::vector<std::string>& Lines, const std::string& Heading,
                        const std::string& H = "h2");
void EndCommandReport(std::vector<std::string>& Lines);

}  // namespace navo
