// The model check: what it finds in the hull and what it repairs. Every room's guard runs
// it silently before a command that needs a sound hull; the modelling menu runs it aloud.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoEdit;

// What the model check found and repaired.
struct TNavoModelCheckResult {
  int32_t DoubleEdges = 0;          // pairs of boundary edges merged
  int32_t InconsistentNormals = 0;  // faces turned to agree with their region
  int32_t FlippedOutward = 0;       // faces of hydrostatic layers turned to point outward
  int32_t ManyFaceEdges = 0;        // edges with more than two faces (found, not repaired)
  std::vector<T3DCoordinate> LeakPoints;  // by height, then x, then y
  bool Changed = false;             // the model changed: one undo step was taken
};

// Analyses the hull and repairs what it can: double boundary edges are merged (only
// with ShowResult), the normals of every connected region made consistent and
// outward; leak points and edges of more than two faces are counted. A repair is one
// undo step ("analyze surface"), none when nothing changed. With ShowResult the
// findings are shown; without, nothing is. Commands that need a sound hull first
// (layer unfolding, design hydrostatics) call it silently.
TNavoModelCheckResult Model_Check(TNavoEdit& Edit, bool ShowResult);

}  // namespace navo
