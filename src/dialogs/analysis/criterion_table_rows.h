// The rows of the three small tables of a stability criterion: the pairs of draught and
// required GM of a damaged-GM trim, the named draughts of a draught criterion, and the
// wind speed by height of a wind criterion. Each table numbers its rows in its first
// column, which takes no typing; typed cells take "," or "." as decimal point, and a
// cell that is no finite number says "Invalid value" and keeps its value.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "geometry/coordinates.h"

namespace navo {

struct TNavoDamagedData;
struct TNavoDraughtSetting;

enum class TNavoGMValueColumn : int32_t { Number, Draught, GM, Count };
enum class TNavoDraughtSettingColumn : int32_t { Number, Description, Draught, Count };
// Speeds are stored in m/s and shown in knots; the pressure follows from the speed.
enum class TNavoWindSpeedColumn : int32_t { Number, Height, Speed, Pressure, Count };

// Number: the entry's row number (from 1).
std::string GMValueHeaderText(TNavoGMValueColumn Column);
std::string GMValueCellText(TNavoGMValueColumn Column, int32_t Number, const TNavoDamagedData& Data);
void SetGMValueCell(TNavoGMValueColumn Column, TNavoDamagedData& Data, const std::string& Text);

std::string DraughtSettingHeaderText(TNavoDraughtSettingColumn Column);
std::string DraughtSettingCellText(TNavoDraughtSettingColumn Column, int32_t Number, const TNavoDraughtSetting& Data);
void SetDraughtSettingCell(TNavoDraughtSettingColumn Column, TNavoDraughtSetting& Data, const std::string& Text);

// Rho: air density, Cd: drag coefficient. A typed pressure without air or drag is refused.
std::string WindSpeedHeaderText(TNavoWindSpeedColumn Column);
std::string WindSpeedCellText(TNavoWindSpeedColumn Column, int32_t Number, const T2DCoordinate& Point, float Rho,
                              float Cd);
void SetWindSpeedCell(TNavoWindSpeedColumn Column, T2DCoordinate& Point, const std::string& Text, float Rho, float Cd);

// The row numbers take no typing.
template <typename TColumn>
bool CriterionTableCellEditable(TColumn Column) {
  return Column != TColumn::Number && Column != TColumn::Count;
}

}  // namespace navo
