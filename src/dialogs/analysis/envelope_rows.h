// The rows of the envelope window's grid for one envelope: two header rows (the
// quantity, then its units) above one row per point, with the point's distance, its
// stored value in kN (kN*m) and that value in weight units: t (t*m) in metric projects,
// long tons (ton*ft) in imperial ones. Dredging envelopes name no quantity.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "geometry/coordinates.h"
#include "geometry/units.h"
#include "model/ship_units.h"

namespace navo {

enum class TNavoEnvelopeColumn : int32_t { Distance, Value, WeightValue, Count };

struct TNavoEnvelopeRows {
  TNavoEnvelopeType Type = etShearSea;
  TNavoUnitType Units = fuMetric_M;
  int32_t WeightDecimals = 0;  // the project's

  static constexpr int32_t kHeaderRows = 2;

  // HeaderRow 0: the quantity, 1: its units; grey headers, right aligned as every cell.
  TNavoGridCell HeaderCell(TNavoEnvelopeColumn Column, int32_t HeaderRow) const;
  // Point null: a row without a point. Every point cell takes typing.
  TNavoGridCell PointCell(TNavoEnvelopeColumn Column, const T2DCoordinate* Point) const;
  // The point with a typed number stored in its column; false, the point unchanged,
  // when the number (in stored units) is no finite float.
  bool SetPointValue(TNavoEnvelopeColumn Column, T2DCoordinate& Point, double Typed) const;
  // Decimals of the value column; the weight column shows one more.
  int32_t ValueDecimals() const;
  // The factor from the stored kN (kN*m) to what the weight column shows.
  double DisplayFactor() const;
  bool IsShear() const { return Type == etShearSea || Type == etShearHarbour; }
  bool IsDredging() const { return Type >= etShearDredging; }
};

}  // namespace navo
