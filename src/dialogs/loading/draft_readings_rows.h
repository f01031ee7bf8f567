// The draft-readings window's grids, without widgets: a row per draft mark with the typed
// readings, the draughts the fitted waterline gives and their errors; and beside them the
// floating position and hydrostatics at that waterline.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "commands/loading/loading_commands.h"
#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include "dialogs/loading/draft_readings.h"
#include "geometry/units.h"  // TNavoUnitType

namespace navo {

enum class TDraftReadingCol : int32_t {
  Number,
  Description,
  ReadingPortside,
  ReadingStarboard,
  DraughtPortside,  // what the fitted waterline gives
  DraughtStarboard,
  ErrorPortside,  // reading minus draught
  ErrorStarboard,
  Count,
};
inline constexpr TGridColumnRule kDraftReadingColumns[] = {
    {0, 0.10f, taRightJustify},   {298, 0.40f, taLeftJustify},  {833, 0.15f, taRightJustify},
    {834, 0.15f, taRightJustify}, {833, 0.15f, taRightJustify}, {834, 0.15f, taRightJustify},
    {291, 0.15f, taRightJustify}, {292, 0.15f, taRightJustify},
};

using TDraftMarkReadings = std::array<TNavoDraftMarkInputRecord, 2>;  // port, starboard

// Whether Col holds a typed reading.
bool IsReadingColumn(TDraftReadingCol Col);
// The text of Col in the row of a mark's Readings, the grid's row Row; Plane: the fitted
// waterline ("N.A." for the draughts and errors without one).
std::string DraftReadingText(const TDraftMarkReadings& Readings, TDraftReadingCol Col, int32_t Row,
                             const std::optional<T3DPlane>& Plane);
// A reading may be typed on an enabled, visible mark.
bool DraftReadingEditable(const TDraftMarkReadings& Readings, TDraftReadingCol Col);
// Stores Value (none: "-") as the reading of Col; an asymmetric mark, read on its centre
// line, takes it on both sides.
void SetDraftReading(TDraftMarkReadings& Readings, TDraftReadingCol Col, std::optional<float> Value);
// The look of a cell of grid row Row, showing Readings (null for the header row or a row
// without a mark).
void DraftReadingLook(const TDraftMarkReadings* Readings, TDraftReadingCol Col, int32_t Row,
                      const TGridPalette& Palette, TNavoGridCell& Look);

// The floating position at the fitted waterline and the hydrostatics there.
enum class TReadingFiguresCol : int32_t {
  PositionLabel,
  Position,
  PositionUnit,
  HydrostaticLabel,
  Hydrostatic,
  HydrostaticUnit,
  Count,
};
inline constexpr TGridColumnRule kReadingFiguresColumns[] = {
    {0, 0.25f, taLeftJustify}, {0, 0.12f, taRightJustify}, {0, 0.08f, taLeftJustify},
    {0, 0.21f, taLeftJustify}, {0, 0.11f, taRightJustify}, {0, 0.09f, taLeftJustify},
};
inline constexpr int32_t kReadingFiguresRows = 5;
// What the figures grid shows of a fitted waterline.
struct TReadingFigures {
  TNavoReadingPosition Position;
  float MouldedVolume = 0, Displacement = 0;
  std::optional<float> AftMarkDraught, ForwardMarkDraught;  // at the first and last marks
};
// Whether Col shows a figure (the others: labels and units).
bool IsFigureColumn(TReadingFiguresCol Col);
// Figures: none without a fitted waterline ("-").
std::string ReadingFiguresText(TReadingFiguresCol Col, int32_t Row, TNavoUnitType Units, int32_t WeightDecimals,
                               const std::optional<TReadingFigures>& Figures);
void ReadingFiguresLook(TReadingFiguresCol Col, TNavoGridCell& Look);

}  // namespace navo
