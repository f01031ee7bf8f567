/*
 * Judges a weight's centre against its boundaries and picks column headers, leaving the
 * middle-third test and the captions to shared helpers.
 */
#include "dialogs/loading/loading_columns.h"

#include <cmath>

#include "model/ship_units.h"

namespace navo {

bool BoundariesOutsideMiddleThird(float Weight, float Aft, float X, float Forward) {
  // Weights within 1e-5 of zero count as none; negative ones are tested too.
  return std::fabs(Weight) > 1e-5f && !IsInMiddleThird(Aft, X, Forward);
}

std::string CentreColumnHeader(std::span<const TGridColumnRule> Rules, int32_t Col, int32_t FirstCoordinate,
                               TNavoCoordinateOrder Order) {
  const int32_t slot = ColumnSlot(Col, FirstCoordinate);
  if (slot >= 0) return GetCoordinateColumnCaption(slot, Order);
  return ColumnHeaderText(Rules, Col);
}

}  // namespace navo
