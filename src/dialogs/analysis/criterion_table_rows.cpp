/*
 * Converts between the stored rows of three small tables and the text of their cells, one column
 * at a time. Each table has a function for its headings, one for showing a cell and one for
 * storing typed text, and a text that does not parse leaves the row untouched. A wind row stores
 * only height and speed: its pressure is computed from the speed for display, and a typed pressure
 * is solved back into a speed.
 */
#include "dialogs/analysis/criterion_table_rows.h"

#include <cmath>
#include <limits>

#include "controls/entered_number.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_support.h"
#include "stability/gm_criteria.h"
#include "stability/wind_lever.h"

namespace navo {

std::string GMValueHeaderText(TNavoGMValueColumn Column) {
  if (Column == TNavoGMValueColumn::Draught) return GetUserString(326);
  if (Column == TNavoGMValueColumn::GM) return GetUserString(308);
  return std::string();
}

std::string GMValueCellText(TNavoGMValueColumn Column, int32_t Number, const TNavoDamagedData& Data) {
  if (Column == TNavoGMValueColumn::Number) return std::to_string(Number);
  if (Column == TNavoGMValueColumn::Count) return std::string();
  return DecimalText(Column == TNavoGMValueColumn::Draught ? Data.Draft : Data.RequiredGM, 3);
}

void SetGMValueCell(TNavoGMValueColumn Column, TNavoDamagedData& Data, const std::string& Text) {
  if (!CriterionTableCellEditable(Column)) return;
  float value = 0.0f;
  // Only Draught and GM get past the check above, so the choice below needs to test just one of
  // them.
  if (!EnteredFloat(Text, value)) return;
  (Column == TNavoGMValueColumn::Draught ? Data.Draft : Data.RequiredGM) = value;
}

std::string DraughtSettingHeaderText(TNavoDraughtSettingColumn Column) {
  if (Column == TNavoDraughtSettingColumn::Description) return GetUserString(298);
  if (Column == TNavoDraughtSettingColumn::Draught) return GetUserString(326);
  return std::string();
}

std::string DraughtSettingCellText(TNavoDraughtSettingColumn Column, int32_t Number, const TNavoDraughtSetting& Data) {
  if (Column == TNavoDraughtSettingColumn::Number) return std::to_string(Number);
  // Count has to be caught here, since the last line would otherwise show it as a draught.
  if (Column == TNavoDraughtSettingColumn::Count) return std::string();
  return Column == TNavoDraughtSettingColumn::Description ? Data.Description : DecimalText(Data.Draught, 3);
}

void SetDraughtSettingCell(TNavoDraughtSettingColumn Column, TNavoDraughtSetting& Data, const std::string& Text) {
  // A description is taken as typed, even when empty; only the draught has to parse as a number.
  if (Column == TNavoDraughtSettingColumn::Description) {
    Data.Description = Text;
    return;
  }
  float value = 0.0f;
  if (Column == TNavoDraughtSettingColumn::Draught && EnteredFloat(Text, value)) Data.Draught = value;
}

std::string WindSpeedHeaderText(TNavoWindSpeedColumn Column) {
  switch (Column) {
    case TNavoWindSpeedColumn::Height: return GetUserString(697);
    case TNavoWindSpeedColumn::Speed: return GetUserString(273);
    case TNavoWindSpeedColumn::Pressure: return GetUserString(501);
    default: return std::string();
  }
}

std::string WindSpeedCellText(TNavoWindSpeedColumn Column, int32_t Number, const T2DCoordinate& Point, float Rho,
                              float Cd) {
  switch (Column) {
    case TNavoWindSpeedColumn::Number: return std::to_string(Number);
    case TNavoWindSpeedColumn::Height: return DecimalText(Point.X, 3);
    // WindPressureOf takes knots, so both this cell and the pressure divide the stored m/s by
    // kKnot. A stored 10.29 m/s shows as about 20 knots.
    case TNavoWindSpeedColumn::Speed: return DecimalText(static_cast<float>(Point.Y / kKnot), 3);
    case TNavoWindSpeedColumn::Pressure:
      return DecimalText(WindPressureOf(static_cast<float>(Point.Y / kKnot), Rho, Cd), 2);
    case TNavoWindSpeedColumn::Count: break;
  }
  return std::string();
}

void SetWindSpeedCell(TNavoWindSpeedColumn Column, T2DCoordinate& Point, const std::string& Text, float Rho, float Cd) {
  if (!CriterionTableCellEditable(Column)) return;
  float value = 0.0f;
  if (!EnteredFloat(Text, value)) return;
  if (Column == TNavoWindSpeedColumn::Height) {
    Point.X = value;
  } else if (Column == TNavoWindSpeedColumn::Speed) {
    Point.Y = static_cast<float>(value * kKnot);
  } else {
    // Inverts pressure * gravity = 0.5 * Rho * Cd * speed^2. With Rho 1.25 and Cd 1.2 the factor
    // is 0.75; a typed 30 then gives 30 * 9.81 / 0.75 = 392.4, and the root stores about 19.8 m/s.
    const double factor = static_cast<double>(Rho) * 0.5 * Cd;
    // Without air or drag no speed gives a pressure: refused rather than divided by zero.
    if (!(factor > 0.0) || !std::isfinite(factor)) {
      MessageDialog(GetUserString(222) + ": " + GetUserString(501), mtError, ButtonSet({mbOK}), 0);
      return;
    }
    const double quotient = static_cast<double>(value) * static_cast<double>(kGravity) / factor;
    // A zero or negative pressure becomes speed 0, which keeps the root away from negative
    // numbers.
    const double speed = quotient > 0.0 ? std::sqrt(quotient) : 0.0;
    // A speed too large for a float is dropped and the old one stays.
    if (speed <= std::numeric_limits<float>::max()) Point.Y = static_cast<float>(speed);
  }
}

}  // namespace navo
