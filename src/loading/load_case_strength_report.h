// The longitudinal-strength report and graph of a load case: what the case's solution,
// its project and its wind silhouette give, handed to the report writer of
// strength_report.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "loading/solver/stability_report.h"
#include "loading/strength_report.h"

namespace navo {

class TNavoLoadCase;

// The report's input for Case as it stands: its solution (whose strength data the input
// refers to for as long as the case keeps it), the allowed curves and maximum moments of
// its project, its light ship's row when it hides the light ship's details and its wind
// silhouette. Settings gives the model's report preferences (weight decimals, border,
// font size).
TNavoStrengthReportInput StrengthReportInputOf(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings = {});

// The report of Case's strength: nothing unless the case is solved. The bitmap appended to
// Images belongs to the caller.
void CreateReport_BendingMoment(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings,
                                THTMLStringArray& Strings, std::vector<TBitmap>& Images, bool KelvanoidSummary);

// The report as a page of its own in the report font FontName: false (and nothing
// written) for an unsolved case. The strength is computed first when the solution holds
// none yet.
bool BendingMomentReportPage(TNavoLoadCase& Case, TNavoSolverMessages& Messages,
                             const TNavoStabilityReportSettings& Settings, const std::string& FontName,
                             THTMLStringArray& Strings, std::vector<TBitmap>& Images);

// The curves of Options (TNavoBendingMomentGraphItem bits) at Width × Height; none when the
// case is not solved or has no equilibrium.
std::optional<TBitmap> DrawBendingMomentGraph(TNavoLoadCase& Case, int32_t Width, int32_t Height,
                                              TColor BackgroundColor, uint8_t Options);

}  // namespace navo
