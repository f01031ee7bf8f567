// The tables of hydrostatic particulars that the design-hydrostatics and draft-readings
// reports share: volume and waterplane properties, midship properties and stability.
#pragma once

#include <string>
#include <vector>

#include "model/hydrostatics/hydrostatic_types.h"
#include "platform/bitmap.h"

namespace navo {

class TNavoShip;
class TNavoWaveSettings;

// When the wave is enabled, the table of its length, crest location and height in the
// ship's units; nothing otherwise.
void AppendWaveInput(const TNavoShip& Ship, const TNavoWaveSettings& Wave, std::vector<std::string>& Lines);
// "Volume properties" beside "Waterplane properties": ten value rows, twelve with the
// coefficients of the actual submerged body. Then "<br>". Not Computed: every figure a dash.
void AppendVolumeTable(const TNavoShip& Ship, const TNavoHydrostaticsData& Data, std::vector<std::string>& Lines,
                       bool Computed = true);
// "Midship properties" beside "Initial stability". Then "<br>".
void AppendMidshipTable(const TNavoShip& Ship, const TNavoHydrostaticsData& Data, std::vector<std::string>& Lines,
                        bool Computed = true);

// The sectional-area curve down five column pairs (rows alternately white and light
// grey) and its graph, whose picture joins Images; nothing for no points.
void AppendSectionalAreas(const TNavoShip& Ship, const std::vector<T2DCoordinate>& SAC, std::vector<std::string>& Lines,
                          std::vector<TBitmap>& Images);

}  // namespace navo
