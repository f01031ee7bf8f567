// The readings typed on the draft marks turned into a waterline: each reading a hull point
// at its mark, the plane fitted through the distinct points, and the floating position
// that plane gives. Shared by the draft-readings window and the deadweight check.
#pragma once

#include <optional>

#include "commands/loading/loading_commands.h"
#include "platform/value_types.h"

namespace navo {

class TNavoProjectSettings;

// The records of every draft mark of Project, port and starboard, from the stored
// readings ("-" for none).
TNavoDraftMarkInputData DraftReadingsOf(const TNavoProjectSettings& Project);
// A reading's text as a number; none for "-" or anything that is not a number.
std::optional<float> ReadingValue(const std::string& Text);
// The plane through the readings of Data (each record's Error updated); none with fewer
// than three distinct points, when they define no plane, or when the plane is not mostly
// level (|n_z| < 0.5: readings on one side of a wall-sided hull fit the side itself).
std::optional<T3DPlane> FitReadingsPlane(TNavoDraftMarkInputData& Data);

// The floating position below a fitted waterline.
struct TNavoReadingPosition {
  float Heel = 0, TAft = 0, TMid = 0, TForward = 0, Trim = 0;
  float MeanDraft() const { return 0.5f * (TAft + TForward); }
};
TNavoReadingPosition ReadingPosition(const T3DPlane& Plane, const TNavoProjectSettings& Project);

}  // namespace navo
