/*
 * Turns one envelope's type, units and decimals into grid cells and puts typed numbers back into
 * its points. DisplayFactor ties the two directions together: PointCell multiplies by it for the
 * weight column and SetPointValue divides by it, so both value columns edit the same stored Y.
 */
#include "dialogs/analysis/envelope_rows.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "stability/criterion_support.h"

namespace navo {

TNavoGridCell TNavoEnvelopeRows::HeaderCell(TNavoEnvelopeColumn Column, int32_t HeaderRow) const {
  TNavoGridCell cell;
  cell.Kind = ctHeader;
  cell.Color = 0x808080;
  cell.Align = taRightJustify;
  std::string& text = cell.Text;
  if (HeaderRow == 0) {
    if (Column == TNavoEnvelopeColumn::Distance) text = GetUserString(236);
    else if (IsDredging() || Column == TNavoEnvelopeColumn::Count) text.clear();
    else if (IsShear()) text = GetUserString(496);
    else text = GetUserString(Type == etHoggingSea || Type == etHoggingHarbour ? 498 : 497);
  } else if (Column == TNavoEnvelopeColumn::Distance) {
    LengthUnitLabel(Units, text);
  } else if (IsDredging() || Column == TNavoEnvelopeColumn::Count) {
    text.clear();
  } else if (Column == TNavoEnvelopeColumn::Value) {
    text = IsShear() ? "(kN)" : "(kN*m)";
  } else if (IsShear()) {
    WeightUnitLabel(Units, text);
  } else {
    MomentUnitLabel(Units, text);
  }
  return cell;
}

TNavoGridCell TNavoEnvelopeRows::PointCell(TNavoEnvelopeColumn Column, const T2DCoordinate* Point) const {
  TNavoGridCell cell;
  cell.Align = taRightJustify;
  cell.Editable = true;
  if (Point == nullptr) return cell;
  if (Column == TNavoEnvelopeColumn::Distance) cell.Text = DecimalText(Point->X, 3);
  if (Column == TNavoEnvelopeColumn::Value) cell.Text = DecimalText(Point->Y, ValueDecimals());
  if (Column == TNavoEnvelopeColumn::WeightValue)
    cell.Text = DecimalText(static_cast<long double>(Point->Y) * DisplayFactor(), ValueDecimals() + 1);
  return cell;
}

bool TNavoEnvelopeRows::SetPointValue(TNavoEnvelopeColumn Column, T2DCoordinate& Point, double Typed) const {
  if (Column == TNavoEnvelopeColumn::Count) return false;
  const double stored = Column == TNavoEnvelopeColumn::WeightValue ? Typed / DisplayFactor() : Typed;
  // Tested after narrowing to float: 1e39 is finite as a double but not as a float. NaN fails here
  // too, before Point is touched.
  if (!std::isfinite(static_cast<float>(stored))) return false;
  (Column == TNavoEnvelopeColumn::Distance ? Point.X : Point.Y) = static_cast<float>(stored);
  return true;
}

// With three weight decimals, shear shows two and moments one; the lower limit stops the count
// going negative.
int32_t TNavoEnvelopeRows::ValueDecimals() const { return std::max(WeightDecimals - (IsShear() ? 1 : 2), 0); }

double TNavoEnvelopeRows::DisplayFactor() const {
  // Dividing by gravity turns 100 kN into about 10.2 t. Imperial moments need a second division,
  // because ton*ft contains a length as well as a weight.
  double factor = 1.0 / static_cast<double>(kGravity);
  if (Units == fuImperial_FT) {
    factor /= static_cast<double>(kLongTonInTonnes);
    if (!IsShear()) factor /= static_cast<double>(kFootInMetres);
  }
  return factor;
}

}  // namespace navo
