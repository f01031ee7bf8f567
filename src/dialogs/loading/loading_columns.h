// What the loading windows' row models share: the colour of boundaries around a centre
// outside their middle third, the grey of labels and comparison figures, and the header of
// a grid's three centre-of-gravity columns in the preferred coordinate order. Qt-free.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "controls/grid_columns.h"
#include "model/preferences.h"  // TNavoCoordinateOrder
#include "platform/colors.h"

namespace navo {

// The boundary cells of a weight whose centre lies outside the middle third of its extent.
inline constexpr TColor kOutsideMiddleThird = RGBColor(255, 150, 150);

// Whether the boundary cells of a weight show kOutsideMiddleThird: a weight (not zero)
// whose centre X lies outside the middle third of Aft..Forward.
bool BoundariesOutsideMiddleThird(float Weight, float Aft, float X, float Forward);

// The text of labels beside figures, and of figures shown for comparison only.
inline constexpr TColor kLabelGrey = RGBColor(90, 90, 90);

// The header of column Col of a grid whose three centre-of-gravity columns start at
// FirstCoordinate, in Order; the other columns' from their Rules.
std::string CentreColumnHeader(std::span<const TGridColumnRule> Rules, int32_t Col, int32_t FirstCoordinate,
                               TNavoCoordinateOrder Order);

}  // namespace navo
