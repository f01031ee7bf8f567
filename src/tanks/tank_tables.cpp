/*
 * Turns a tank's geometry into printed capacity tables and a grain heeling moment.
 * CalculateTableColumn feeds both tables: it gets the plane normal for a heel and trim, asks the
 * sounding pipe for the points along it and cuts the tank at each point. The sounding table prints
 * one such column with moments; the volume table gathers one column per trim into grids, thins
 * those out and then prints them. The grain moment skips the columns and solves for filling levels
 * instead. Nothing is kept between calls, and the writers append to Dest only after the numbers
 * are complete, so a failed calculation leaves Dest as it was.
 */
#include "tanks/tank_tables.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/ship_units.h"
#include "platform/number_format.h"
#include "report/html_entities.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// VolumeTableGrids and CalculateVolumeTable each derive their column count q from this with the
// same formula. If the two ever differed, the trims in the heading would no longer stand above
// their volumes.
constexpr int32_t kTrimsPerTable = 12;

// A floating position at Heel and Trim, draft 0, for the plane normals and for turning
// the fluid's sections level; no hull is read.
class TTablePosition {
 public:
  TTablePosition(const TNavoHydrostaticSettings& Settings, float Heel, float Trim) : FCalc(FHull, Settings) {
    FCalc.SetHeelingAngle(Heel);
    FCalc.SetTrim(Trim);
  }
  const TNavoHydrostaticCalc& Calc() const { return FCalc; }
  // The coefficients a, b and c of a plane are its normal. The fourth one, which places the plane,
  // is dropped because the callers place their planes by sounding points or by a filling volume.
  T3DCoordinate Normal() const {
    const T3DPlane plane = FCalc.WaterlinePlane();
    return {plane.a, plane.b, plane.c};
  }

 private:
  // Must stay declared before FCalc: members are built in declaration order, and FCalc's
  // constructor is handed this hull.
  TNavoHydrostaticHull FHull;
  TNavoHydrostaticCalc FCalc;
};

std::string Fixed(double Value, int32_t Decimals) { return FormatFixed(Value, 7, Decimals); }

// Within 0.00001 of zero a fixed text replaces the number, so an upright tank is not shown with a
// side.
std::string HeelText(float Heel) {
  return std::fabs(Heel) < 0.00001f ? HTMLUserString(1026) : EscapeHTML(FormatWithSide(1, Heel));
}

// One helper serves the length, volume, weight and moment labels, since each label function fills
// a string it is given. The result is already escaped, so callers put it into cells as it is.
std::string Unit(void (*Label)(TNavoUnitType, std::string&), TNavoUnitType Units) {
  std::string text;
  Label(Units, text);
  return EscapeHTML(text);
}

std::string Description(const TNavoTank& Tank) { return EscapeHTML(Tank.GetDescription()); }

void AppendTable(THTMLStringArray& Dest, const TNavoTankTableSettings& Settings, const THTMLStringArray& Header,
                 const THTMLStringArray& Body, const std::string& Caption) {
  HTMLTable(Dest, "100%", Settings.Border, ftBox, "groups", Settings.FontSize, Header, Body, {}, Caption);
  Dest.push_back("<br>");
}

// Every fifth written row is followed by an empty one when more follow.
void AddRow(THTMLStringArray& Body, std::string Row, int32_t Written, bool MoreFollow, int32_t Columns) {
  // Written counts the row being added, from 1. With ten rows an empty row spanning all Columns
  // follows the fifth, but none follows the tenth because MoreFollow is then false.
  Body.push_back(std::move(Row));
  if (Written % 5 == 0 && MoreFollow) Body.push_back(HTMLTableRow(-1, {"&nbsp"}, {Columns}, {}));
}

}  // namespace

// The position is a temporary that is gone once the normal is copied out. CalculateTableColumn
// keeps its own instead, because it also needs the calculation behind the normal.
T3DCoordinate FluidPlaneNormal(const TNavoHydrostaticSettings& Settings, float Heel, float Trim) {
  return TTablePosition(Settings, Heel, Trim).Normal();
}

bool CalculateTableColumn(TNavoTank& Tank, const TNavoTankTableSettings& Settings, float Interval, float Heel,
                          float Trim, bool IgnoreSoundingpipe, bool WithMoments, TNavoTankTableColumn& Column) {
  // Cleared before the checks, so a refused call cannot leave rows from an earlier use of the same
  // Column.
  Column = {};
  if (Tank.GetError() || !std::isfinite(Heel) || !std::isfinite(Trim)) return false;
  // Has to live as long as the loop below, which passes the address of its calculation to the
  // free-surface moment.
  const TTablePosition position(Settings.Hydrostatics, Heel, Trim);
  Column.Normal = position.Normal();
  int32_t n = 0;
  TNavoCoordinateArray points;
  if (!Tank.SoundingPipe().SoundingPoints(Tank, Column.Normal, Interval, n, points, IgnoreSoundingpipe)) return false;
  const float permeability = Tank.GetPermeability();
  // The planes share one normal and differ only in the point they pass through, so the rows are
  // parallel levels in the order the points were given.
  for (const T3DCoordinate& p : points) {
    TNavoSoundingRow row;
    const T3DPlane plane = PlaneFromPointNormal(p, Column.Normal);
    row.Properties = Tank.CalculateVolume(plane, permeability);
    // Without the pipe, the distances run straight to the first and last points. For points on one
    // line at 0, 0.5 and 2.0, the middle row gets sounding 0.5 and ullage 1.5; the first row's
    // sounding and the last row's ullage are 0.
    if (IgnoreSoundingpipe) {
      row.Sounding = PointDistance(points.front(), p);
      row.Ullage = PointDistance(p, points.back());
    } else {
      // Where the pipe does not reach the plane, its own measure says how far it is.
      Tank.SoundingPipe().Calculate(Tank, plane, row.Sounding, row.Ullage);
    }
    // The permeability went into the volume above, so it must not be applied to the weight again.
    row.Weight = WeightOfVolume(Settings.Hydrostatics.ProjectUnits, row.Properties.Volume, Tank.RelativeDensity());
    // The volume tables pass false here because they print no moments; the field then stays 0.
    if (WithMoments) row.FreeSurfaceMoment = Tank.CalculateFreeSurfaceMoment(plane, &position.Calc());
    Column.Rows.push_back(row);
  }
  return true;
}

void CalculateSoundingTable(TNavoTank& Tank, const TNavoTankTableSettings& Settings, THTMLStringArray& Dest,
                            float Interval, float HeelingAngle, float Trim, bool IgnoreSoundingpipe) {
  TNavoTankTableColumn column;
  if (!CalculateTableColumn(Tank, Settings, Interval, HeelingAngle, Trim, IgnoreSoundingpipe, true, column)) return;
  if (column.Rows.empty()) return;
  const TNavoUnitType units = Settings.Hydrostatics.ProjectUnits;
  const std::string length = Unit(LengthUnitLabel, units);
  const std::string first = IgnoreSoundingpipe ? HTMLUserString(697) : HTMLUserString(435);
  // With the pipe ignored, the ullage column is blanked rather than removed. Heading, unit and
  // body rows thus keep eight cells, which the column spans rely on.
  const std::string second = IgnoreSoundingpipe ? "" : HTMLUserString(436);
  const std::string trim = std::fabs(Trim) < 0.00001f ? HTMLUserString(1027) : Fixed(Trim, 3) + " " + length;
  const std::string big = "+1";
  THTMLStringArray header, body;
  // The spans of this row (4 + 2 + 2) and of the next (2 + 1 + 1 + 1 + 2 + 1) both add up to the
  // eight columns. A column added to the body has to be added to the spans too.
  header.push_back(HTMLTableRow(-1,
                                {HTMLBold(HTMLFont(big, -1, Description(Tank))),
                                 HTMLBold(HTMLFont(big, -1, HTMLUserString(351) + ":")),
                                 HTMLBold(HTMLFont(big, -1, EscapeHTML(Tank.Abbreviation())))},
                                {4, 2, 2}, {"left"}));
  header.push_back(HTMLTableRow(-1,
                                {HTMLUserString(604), Fixed(Tank.RelativeDensity(), 4), HTMLUserString(327),
                                 HTMLBold(trim), HTMLUserString(295), HTMLBold(HeelText(HeelingAngle))},
                                {2, 1, 1, 1, 2, 1}, {"left"}));
  std::vector<std::string> titles = {first, second, HTMLUserString(350), HTMLUserString(36)};
  // The captions here and the cell texts further down use the same index and CoordinateOrder;
  // changing one alone would put a coordinate under the wrong caption.
  for (int32_t c = 0; c < 3; ++c) titles.push_back(EscapeHTML(GetCoordinateColumnCaption(c, Settings.CoordinateOrder)));
  titles.push_back(HTMLUserString(362));
  for (std::string& t : titles) t = HTMLBold(t);
  header.push_back(HTMLTableRow(-1, titles, {}, {"right"}));
  std::vector<std::string> unitTexts = {length, IgnoreSoundingpipe ? "" : length, Unit(VolumeUnitLabel, units),
                                        Unit(WeightUnitLabel, units), length, length, length,
                                        Unit(MomentUnitLabel, units)};
  for (std::string& t : unitTexts) t = HTMLItalic(t);
  header.push_back(HTMLTableRow(-1, unitTexts, {}, {"right"}));
  int32_t written = 0;
  // Starts at 1, which leaves out the lowest sounding point.
  for (size_t i = 1; i < column.Rows.size(); ++i) {
    const TNavoSoundingRow& row = column.Rows[i];
    // Levels without volume are skipped before the row count goes up, so the groups of five count
    // printed rows only.
    if (std::fabs(row.Properties.Volume) <= 0.00001f) continue;
    std::vector<std::string> cells = {Fixed(row.Sounding, 3), IgnoreSoundingpipe ? "" : Fixed(row.Ullage, 3),
                                      Fixed(row.Properties.Volume, Settings.WeightDecimals),
                                      Fixed(row.Weight, Settings.WeightDecimals)};
    for (int32_t c = 0; c < 3; ++c)
      cells.push_back(EscapeHTML(GetCoordinateColumnText(c, row.Properties.VolCOG, Settings.CoordinateOrder, true)));
    cells.push_back(Fixed(row.FreeSurfaceMoment, Settings.FSMDecimals));
    AddRow(body, HTMLTableRow(-1, cells, {}, {"right"}), ++written, i + 1 < column.Rows.size(), 8);
  }
  AppendTable(Dest, Settings, header, body, Tank.GetDescription());
}

std::vector<TNavoVolumeTableGrid> VolumeTableGrids(TNavoTank& Tank, const TNavoTankTableSettings& Settings,
                                                   float Interval, float HeelingAngle, int32_t NTrims,
                                                   const TFloatArray& Trims, bool IgnoreSoundingpipe) {
  std::vector<TNavoVolumeTableGrid> grids;
  // Besides keeping the reads of Trims in range, this makes q at least 1 for the division below.
  if (NTrims <= 0 || NTrims > static_cast<int32_t>(Trims.size())) return grids;
  std::vector<TNavoTankTableColumn> columns(static_cast<size_t>(NTrims));
  size_t rows = 0;
  for (int32_t k = 0; k < NTrims; ++k) {
    // One trim that cannot be calculated gives up the whole set; grids is still empty at this
    // point.
    if (!CalculateTableColumn(Tank, Settings, Interval, HeelingAngle, Trims[static_cast<size_t>(k)],
                              IgnoreSoundingpipe, false, columns[static_cast<size_t>(k)]))
      return grids;
    // The longest column sets the height of every grid. Shorter columns leave their upper cells as
    // empty text with a value of 0.
    rows = std::max(rows, columns[static_cast<size_t>(k)].Rows.size());
  }
  const int32_t q = std::min(kTrimsPerTable, NTrims);
  // Rounds up: 14 trims give q = 12 and (14 + 11) / 12 = 2 tables, the second with 2 trims in use.
  // With 5 trims q is 5 and there is one table.
  const int32_t tables = (NTrims + q - 1) / q;
  for (int32_t t = 0; t < tables; ++t) {
    TNavoVolumeTableGrid grid;
    // The last table keeps the full width even when it has fewer trims. Column c of Values belongs
    // to cell c + 2 of Texts, after sounding and ullage.
    grid.Texts.assign(rows, std::vector<std::string>(static_cast<size_t>(q + 2)));
    grid.Values.assign(rows, std::vector<float>(static_cast<size_t>(q), 0.0f));
    const int32_t used = std::min(q, NTrims - t * q);
    for (int32_t c = 0; c < used; ++c) {
      const TNavoTankTableColumn& column = columns[static_cast<size_t>(t * q + c)];
      for (size_t j = 0; j < column.Rows.size(); ++j) {
        const TNavoSoundingRow& row = column.Rows[j];
        std::vector<std::string>& texts = grid.Texts[j];
        // Rows of different trims are paired by index. The first trim that reaches a row supplies
        // its sounding and ullage texts, and later trims leave them alone. With the pipe ignored
        // the ullage text stays empty, so only the sounding decides.
        if (texts[0].empty() || (texts[1].empty() && !IgnoreSoundingpipe)) {
          texts[0] = HTMLBold(Fixed(row.Sounding, 3));
          texts[1] = IgnoreSoundingpipe ? "" : HTMLBold(Fixed(row.Ullage, 3));
        }
        texts[static_cast<size_t>(c + 2)] = Fixed(row.Properties.Volume, Settings.WeightDecimals);
        grid.Values[j][static_cast<size_t>(c)] = row.Properties.Volume;
      }
    }
    // Above the level where the tank is full every row repeats the one below: blanks.
    for (int32_t c = 0; c < used; ++c) {
      const size_t cell = static_cast<size_t>(c + 2);
      // Runs from the top down, so each cell is compared with one not yet blanked. Volumes 0, 4,
      // 9, 10, 10, 10 lose the upper two tens; the first 10 differs from 9 and ends the loop. Row
      // 0 is not reached, and a value of practically zero also stops it, which leaves the unfilled
      // cells of a shorter column as they are.
      for (size_t j = rows; j-- > 1;) {
        const float value = grid.Values[j][static_cast<size_t>(c)];
        if (grid.Texts[j][cell] != grid.Texts[j - 1][cell] ||
            std::fabs(value - grid.Values[j - 1][static_cast<size_t>(c)]) >= 0.001f || value <= 0.00001f)
          break;
        grid.Texts[j][cell] = " ";
      }
    }
    // Looks only at the trims in use, because the spare cells of the last table hold empty text,
    // not the single space that marks a full tank.
    const auto blank = [used](const std::vector<std::string>& texts) {
      for (int32_t c = 0; c < used; ++c)
        if (texts[static_cast<size_t>(c + 2)] != " ") return false;
      return true;
    };
    while (!grid.Texts.empty() && blank(grid.Texts.back())) {
      // Both arrays shrink together so that a row index means the same level in each.
      grid.Texts.pop_back();
      grid.Values.pop_back();
    }
    grids.push_back(std::move(grid));
  }
  return grids;
}

void CalculateVolumeTable(TNavoTank& Tank, const TNavoTankTableSettings& Settings, THTMLStringArray& Dest,
                          float Interval, float HeelingAngle, int32_t NTrims, const TFloatArray& Trims,
                          bool IgnoreSoundingpipe) {
  const std::vector<TNavoVolumeTableGrid> grids =
      VolumeTableGrids(Tank, Settings, Interval, HeelingAngle, NTrims, Trims, IgnoreSoundingpipe);
  if (grids.empty()) return;
  const TNavoUnitType units = Settings.Hydrostatics.ProjectUnits;
  const std::string length = Unit(LengthUnitLabel, units);
  const std::string volume = Unit(VolumeUnitLabel, units);
  const int32_t q = std::min(kTrimsPerTable, NTrims);
  for (size_t t = 0; t < grids.size(); ++t) {
    // Must match the count VolumeTableGrids used for table t, as it decides which columns get a
    // trim and a unit.
    const int32_t used = std::min(q, NTrims - static_cast<int32_t>(t) * q);
    THTMLStringArray header, body;
    header.push_back(HTMLTableRow(
        -1, {HTMLBold(HTMLFont("+1", -1, HTMLUserString(1024) + " : " + Description(Tank)))}, {q + 2}, {"left"}));
    header.push_back(HTMLTableRow(
        -1, {HTMLBold(HTMLUserString(1028)), HTMLBold(": " + HeelText(HeelingAngle)), ""}, {1, 1, q}, {"left"}));
    header.push_back(HTMLTableRow(-1,
                                  {HTMLBold(HTMLUserString(435)), IgnoreSoundingpipe ? "" : HTMLBold(HTMLUserString(436)),
                                   HTMLBold(HTMLUserString(888) + " " + length)},
                                  {1, 1, q}, {"right", "right", "center"}));
    std::vector<std::string> trims = {"", ""}, unitTexts = {HTMLItalic(length), IgnoreSoundingpipe ? "" : HTMLItalic(length)};
    for (int32_t c = 0; c < q; ++c) {
      // The trims run on from table to table: in the second table of 14 trims, column 0 takes
      // Trims[12]. From column 2 on, the check against used keeps the index from passing the last
      // trim.
      trims.push_back(c < used ? HTMLBold(Fixed(Trims[t * static_cast<size_t>(q) + static_cast<size_t>(c)], 3)) : "");
      unitTexts.push_back(c < used ? HTMLItalic(volume) : "");
    }
    header.push_back(HTMLTableRow(-1, trims, {}, {"right"}));
    header.push_back(HTMLTableRow(-1, unitTexts, {}, {"right"}));
    const auto& texts = grids[t].Texts;
    for (size_t j = 0; j < texts.size(); ++j)
      AddRow(body, HTMLTableRow(-1, texts[j], {}, {"right"}), static_cast<int32_t>(j + 1), j + 1 < texts.size(), q + 2);
    AppendTable(Dest, Settings, header, body, Tank.GetDescription());
  }
}

bool CalculateGrainHeelingMoment(TNavoTank& Tank, const TNavoTankTableSettings& Settings, float Volume,
                                 TNavoGrainMomentType CalcType, float& Moment, T3DCoordinate& COG) {
  COG = {};
  const float heel = CalcType == gmFilled ? 15.0f : 25.0f;
  const float permeability = Tank.GetPermeability();
  T3DPlane plane;
  TNavoMeshProperties level, heeled;
  // Solves for the surface that holds Volume with a vertical normal. The plane it returns is not
  // used; only the centre of the filling matters.
  if (!Tank.CalculateFillingLevel(Volume, permeability, {0, 0, 1}, false, plane, level)) return false;
  const T3DCoordinate normal = FluidPlaneNormal(Settings.Hydrostatics, heel, 0.0f);
  if (!Tank.CalculateFillingLevel(Volume, permeability, normal, false, plane, heeled)) return false;
  // The absolute value makes the moment the same whichever side the grain moves to. Centres at
  // 0.10 and 0.45 with a volume of 200 give 0.35 × 200 × 1.06 = 74.2 when filled, or 78.4 with
  // 1.12.
  const double shift = std::fabs(static_cast<double>(heeled.VolCOG.Y) - level.VolCOG.Y);
  const double factor = CalcType == gmFilled ? 1.06 : 1.12;
  Moment = static_cast<float>(shift * heeled.Volume * factor);
  COG = heeled.VolCOG;
  return true;
}

}  // namespace navo
