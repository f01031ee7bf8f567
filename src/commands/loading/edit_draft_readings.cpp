// The draft readings report: the readings as typed, the draughts calculated at each mark
// for the found waterline with their errors, the list, draughts and trim, and the
// particulars of the floating body.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_guards.h"
#include "commands/loading/loading_commands.h"
#include "commands/report_display.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "loading/solver/report_text.h"
#include "model/draft_mark.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/waterline_drafts.h"
#include "model/ship_units.h"
#include "report/html_entities.h"
#include "ship/hydrostatics/hydrostatics_tables.h"
#include "ship/project_settings_report.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;

// "+" and the value for an error of 0 or more, the value with its own minus otherwise;
// "-" when the reading is no number or the mark has no draught there.
std::string ReadingError(const std::string& Reading, const std::optional<float>& Calculated) {
  // Stays 0 unless ValidFloat parses the reading, and is used only after that succeeded.
  float value = 0;
  // Calculated is tested first, so the dereference below is reached only when the mark has a
  // draught on that side.
  if (!Calculated || !ValidFloat(Reading, value)) return "-";
  // The sign goes by the error as shown: a reading typed as the draught was shown errs
  // by "+0.000", not by a bare "0.000" from a remainder below the last decimal.
  const double error = std::nearbyint((static_cast<double>(value) - *Calculated) * 1000.0) / 1000.0;
  // A reading of 4.125 against a calculated 4.000 gives "+0.125"; against 4.250 it gives "-0.125",
  // where the minus comes from Number.
  return error >= 0 ? "+" + Number(error, 3) : Number(error, 3);
}

// Three decimals, the same as the errors, so a row can be checked by eye; a side without a draught
// shows "-" and is never dereferenced.
std::string DraughtText(const std::optional<float>& Value) { return Value ? Number(*Value, 3) : "-"; }

}  // namespace

// Builds the page as HTML lines in the order they are pushed, then hands them to the report
// window. Nothing here solves for the floating position: plane, angle, draught, trim and volume
// data are read from Hydrostatics, which must already hold the found waterline.
void TNavoLoadingCommands::Hydrostatics_DraftReadingsReport(const TNavoHydrostaticCalc& Hydrostatics,
                                                            const TNavoDraftMarkInputData& Inputdata) {
  TNavoShip& ship = *Owner();
  const TNavoProjectSettings& project = ship.ProjectSettings();
  const TNavoPreferences& prefs = ship.Preferences();
  const int32_t border = prefs.FHTMLShowTableBorders ? 1 : 0;
  const std::string length = report_text::Unit(LengthUnitLabelHTML, project.ProjectUnits());
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, Text(264), "H2");
  SaveProjectSettingsToHTML(ship, lines);
  AppendWaveInput(ship, Hydrostatics.Wavesettings(), lines);
  ship.TankList().Report_NonBuoyantTanks(lines);
  lines.push_back("<center>");

  // Both row lists are filled in one pass over the marks, so the two tables have the same marks in
  // the same order.
  THTMLStringArray observed, calculated;
  const T3DPlane plane = Hydrostatics.WaterlinePlane();
  for (const auto& mark : Inputdata) {
    TNavoDraftMark* dm = mark[0].DraftMark;
    // A reading without a mark, or with a disabled one, is left out of both tables.
    if (dm == nullptr || !dm->FEnabled) continue;
    // The description is escaped before the bold tags go round it; the other way round the tags
    // themselves would be escaped and show as text.
    const std::string name = HTMLBold(EscapeHTML(dm->FDescription));
    // The readings are printed as typed, escaped but not reformatted, so text that is no number
    // still appears here and gives "-" as its error below.
    observed.push_back(HTMLTableRow(
        -1, {name, EscapeHTML(mark[0].Value), length, EscapeHTML(mark[1].Value), length}, {},
        {"left", "right", "left", "right", "left"}));
    // Declared inside the loop so that a side CalculateDraft leaves unset prints "-" instead of
    // the draught of the previous mark.
    std::optional<float> ps, sb;
    dm->CalculateDraft(plane, ps, sb);
    // Entry 0 of the readings is compared with ps and entry 1 with sb; swapping either pair would
    // give errors against the wrong side.
    calculated.push_back(HTMLTableRow(-1,
                                      {name, DraughtText(ps), length, DraughtText(sb), length,
                                       ReadingError(mark[0].Value, ps), length, ReadingError(mark[1].Value, sb), length},
                                      {}, {"left", "right", "left", "right", "left", "right", "left", "right", "left"}));
  }
  lines.push_back("<br>");
  // The title spans 5 columns: the name, then a value and a unit for each of the two readings.
  HTMLTable(lines, "75%", border, ftBox, "groups", prefs.FHTMLReportFontSize,
            {HTMLTableRow(-1, {report_text::Title(HTMLUserString(349))}, {5}, {}),
             HTMLTableRow(-1, {"", HTMLBold(HTMLUserString(833)), "", HTMLBold(HTMLUserString(834)), ""}, {},
                          {"right"})},
            observed, {}, "");
  lines.push_back("<br>");
  // The title spans 9 columns: the name and four pairs of value and unit, two for draughts and two
  // for errors. A column added to the rows above needs this span and the heading row changed too.
  HTMLTable(lines, "75%", border, ftBox, "groups", prefs.FHTMLReportFontSize,
            {HTMLTableRow(-1, {report_text::Title(HTMLUserString(567))}, {9}, {}),
             HTMLTableRow(-1,
                          {"", HTMLBold(HTMLUserString(833)), "", HTMLBold(HTMLUserString(834)), "",
                           HTMLBold(HTMLUserString(291)), "", HTMLBold(HTMLUserString(292)), ""},
                          {}, {"right"})},
            calculated, {}, "");

  float heel = 0, aft = 0, mid = 0, fwd = 0, trim = 0;
  // Of these results only aft and fwd go into the table; the angle, the draught and the trim shown
  // there come from Hydrostatics itself.
  WaterlinePlaneToDrafts(plane, heel, aft, 0, 0, project.ProjectMainframeLocation(), 0, project.ProjectLength(), 0,
                         mid, fwd, trim);
  const std::string angle = report_text::Unit(AngleUnitLabelHTML, project.ProjectUnits());
  const float list = Hydrostatics.HeelingAngle();
  const std::vector<std::string> aligns{"left", "right", "left"};
  // Each row has three cells, label, value and unit, matching the title's span of 3. The angle is
  // shown to one decimal with its side, the lengths to three decimals.
  const THTMLStringArray particulars{
      HTMLTableRow(-1, {HTMLBold(HTMLUserString(703)), report_text::WithSide(list, 1), angle},
                   {}, aligns),
      HTMLTableRow(-1, {HTMLBold(HTMLUserString(451)), Number(aft, 3), length}, {}, aligns),
      HTMLTableRow(-1, {HTMLBold(HTMLUserString(965)), Number(Hydrostatics.Draft(), 3), length}, {},
                   aligns),
      HTMLTableRow(-1, {HTMLBold(HTMLUserString(453)), Number(fwd, 3), length}, {}, aligns),
      HTMLTableRow(-1, {HTMLBold(HTMLUserString(327)), Number(Hydrostatics.Trim(), 3), length}, {}, aligns)};
  lines.push_back("<br>");
  HTMLTable(lines, "75%", border, ftBox, "groups", prefs.FHTMLReportFontSize,
            {HTMLTableRow(-1, {report_text::Title(HTMLUserString(480))}, {3}, {})}, particulars, {},
            "");
  lines.push_back("<br>");
  AppendVolumeTable(ship, Hydrostatics.Data(), lines);
  lines.push_back("</center>");
  EndCommandReport(lines);
  ShowReport(Edit(), lines, Text(264));
}

}  // namespace navo
