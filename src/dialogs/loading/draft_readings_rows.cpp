#include "dialogs/loading/draft_readings_rows.h"

#include "dialogs/loading/loading_columns.h"
#include "foundation/user_strings.h"
#include "loading/solver/report_text.h"
#include "model/draft_mark.h"
#include "model/ship_units.h"

namespace navo {

namespace {

using DraftCol = TDraftReadingCol;

// 0 for a port column, 1 for a starboard one, of the readings, draughts and errors.
size_t SideOf(TDraftReadingCol C) {
  return static_cast<size_t>(ColumnIndex(C) - ColumnIndex(DraftCol::ReadingPortside)) % 2;
}

}  // namespace

bool IsReadingColumn(TDraftReadingCol C) { return C == DraftCol::ReadingPortside || C == DraftCol::ReadingStarboard; }

std::string DraftReadingText(const TDraftMarkReadings& Readings, TDraftReadingCol C, int32_t Row,
                             const std::optional<T3DPlane>& Plane) {
  TNavoDraftMark* mark = Readings[0].DraftMark;
  if (C == DraftCol::Number) return std::to_string(Row);
  if (C == DraftCol::Description) return mark->Description();
  if (IsReadingColumn(C)) return Readings[SideOf(C)].Value;
  if (!Plane) return GetUserString(856);
  std::optional<float> tps, tsb;
  mark->CalculateDraft(*Plane, tps, tsb);
  const std::optional<float> calculated = SideOf(C) == 0 ? tps : tsb;
  if (!calculated) return {};
  if (C == DraftCol::DraughtPortside || C == DraftCol::DraughtStarboard) return report_text::Number(*calculated, 3);
  const std::optional<float> reading = ReadingValue(Readings[SideOf(C)].Value);
  if (!reading) return {};
  const float error = *reading - *calculated;
  return (error >= 0 ? "+" : "") + report_text::Number(error, 3);
}

bool DraftReadingEditable(const TDraftMarkReadings& Readings, TDraftReadingCol C) {
  const TNavoDraftMark* mark = Readings[0].DraftMark;
  return IsReadingColumn(C) && mark != nullptr && mark->FEnabled && mark->Visible();
}

void SetDraftReading(TDraftMarkReadings& Readings, TDraftReadingCol C, std::optional<float> Value) {
  TNavoDraftMarkInputRecord& record = Readings[SideOf(C)];
  record.Value = Value ? report_text::Number(*Value, 3) : "-";
  if (!record.DraftMark->Symmetric()) Readings[1 - SideOf(C)] = record;
}

void DraftReadingLook(const TDraftMarkReadings* Readings, TDraftReadingCol C, int32_t Row, const TGridPalette& Palette,
                      TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  cell.Align = ColumnRule<DraftCol>(kDraftReadingColumns, C).Align;
  if (Row == 0 || C == DraftCol::Number) {
    cell.Kind = ctHeader;
    cell.Style = fsBold;
    cell.Align = taCenter;
    cell.Color = Palette.FixedColor;
    return;
  }
  if (Readings == nullptr) return;
  if (IsReadingColumn(C)) {
    const TNavoDraftMarkError error = (*Readings)[SideOf(C)].Error;
    if (error == deNoGeometry)
      cell.Color = RGBColor(255, 0, 255);
    else if (error == deOutRange)
      cell.Color = clRed;
  }
  if (C == DraftCol::ErrorPortside || C == DraftCol::ErrorStarboard) Look.FontColor = clRed;
}

bool IsFigureColumn(TReadingFiguresCol C) {
  return C == TReadingFiguresCol::Position || C == TReadingFiguresCol::Hydrostatic;
}

std::string ReadingFiguresText(TReadingFiguresCol C, int32_t Row, TNavoUnitType Units, int32_t WeightDecimals,
                               const std::optional<TReadingFigures>& Figures) {
  using F = TReadingFiguresCol;
  static const int32_t left[kReadingFiguresRows] = {703, 451, 452, 453, 327};
  static const int32_t right[kReadingFiguresRows] = {3, 4, 395, 397, 709};
  if (Row < 0 || Row >= kReadingFiguresRows) return {};
  switch (C) {
    case F::PositionLabel: return GetUserString(left[Row]);
    case F::HydrostaticLabel: return GetUserString(right[Row]);
    case F::PositionUnit: return UnitText(Row == 0 ? AngleUnitLabel : LengthUnitLabel, Units);
    case F::HydrostaticUnit:
      return UnitText(Row == 0 ? VolumeUnitLabel : Row == 1 ? WeightUnitLabel : LengthUnitLabel, Units);
    case F::Position:
    case F::Hydrostatic: break;
    case F::Count: break;
  }
  if (!Figures) return "-";
  const TNavoReadingPosition& p = Figures->Position;
  if (C == F::Position) {
    const float values[kReadingFiguresRows] = {p.Heel, p.TAft, p.MeanDraft(), p.TForward, p.TForward - p.TAft};
    return Row == 0 ? FormatWithSide(2, p.Heel) : report_text::Number(values[Row], 3);
  }
  if (Row == 0) return report_text::Number(Figures->MouldedVolume, WeightDecimals);
  if (Row == 1) return report_text::Number(Figures->Displacement, WeightDecimals);
  const std::optional<float>& aft = Figures->AftMarkDraught;
  const std::optional<float>& forward = Figures->ForwardMarkDraught;
  if (Row == 2 && aft) return report_text::Number(*aft, 3);
  if (Row == 3 && forward) return report_text::Number(*forward, 3);
  if (Row == 4 && aft && forward) return report_text::Number(*forward - *aft, 3);
  return {};
}

void ReadingFiguresLook(TReadingFiguresCol C, TNavoGridCell& Look) {
  using F = TReadingFiguresCol;
  if (IsFigureColumn(C)) {
    Look.Style = fsBold;
    Look.Align = taRightJustify;
    return;
  }
  Look.Style = C == F::PositionLabel || C == F::HydrostaticLabel ? TFontStyles{fsBold} : TFontStyles{fsItalic};
  Look.FontColor = kLabelGrey;
}

}  // namespace navo
