/*
 * Builds two HTML tables from the project settings and a hydrostatic calculation made on the spot:
 * first the descriptive texts, then the dimensions two to a row. Rows are gathered in one body
 * array, which is emptied between the tables, and everything is appended to Dest in reading order.
 * The calculation has to be finished before the second table, which takes the hull's extremes from
 * it.
 */
#include "ship/project_settings_report.h"

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/settings_from_project.h"
#include "report/html_entities.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Automatic decimals unless given.
std::string ReportValue(float Value, int32_t Decimals = -1) {
  std::string text;
  FormatValue(Decimals, text, Value);
  return text;
}

}  // namespace

void SaveProjectSettingsToHTML(TNavoShip& Ship, THTMLStringArray& Dest) {
  const TNavoProjectSettings& project = Ship.ProjectSettings();
  AddHTML("", Dest);
  // The calculation refers to its hull and settings: they live as long as it does.
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(Ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(project);
  TNavoHydrostaticCalc hydrostatics(hull, settings);
  // The draught goes in before Calculate, and the data is read only after it.
  hydrostatics.SetDraft(project.FProjectDraft);
  hydrostatics.Calculate();
  const TNavoHydrostaticsData& data = hydrostatics.Data();

  // A project without a name gets no heading, not an empty one.
  if (!project.FProjectName.empty()) AddHTML("<h3><u>" + EscapeHTML(project.FProjectName) + "</u></h3>", Dest);
  AddHTML(HTMLFontFace(Ship.Preferences().FHTMLReportFontName), Dest);
  const int32_t fontSize = Ship.Preferences().FHTMLReportFontSize;

  THTMLStringArray body;
  const auto textRow = [&](int32_t Label, const std::string& Value) {
    // The values are free text, so they are escaped: a "<" typed in a comment is shown and does
    // not open a tag.
    body.push_back(HTMLTableRow(-1, {HTMLBold(HTMLUserString(Label)), EscapeHTML(Value)}, {}, {}));
  };
  textRow(40, project.FProjectDesigner);
  textRow(41, project.FProjectFileCreatedBy);
  textRow(42, project.FProjectComment);
  // Only the last part of the path is shown, so the report does not give away the folders above
  // the file.
  textRow(43, std::filesystem::path(Ship.GetFilename()).filename().string());
  HTMLTable(Dest, "", 0, ftBox, "none", fontSize, {}, body, {}, GetUserString(178));

  std::string unit;
  LengthUnitLabelHTML(project.FProjectUnits, unit);
  // Six columns: label, value and unit, twice over, with the numbers set to the right.
  const std::vector<std::string> aligns = {"left", "right", "left", "left", "right", "left"};
  // Without this the text rows would appear again in the second table.
  body.clear();
  const auto dimensionRow = [&](int32_t Label1, const std::string& Value1, int32_t Label2, const std::string& Value2,
                                const std::string& Unit2) {
    // The values go in unescaped, as they are formatted numbers, and unit is already HTML.
    body.push_back(HTMLTableRow(
        -1, {HTMLBold(HTMLUserString(Label1)), Value1, unit, HTMLBold(HTMLUserString(Label2)), Value2, Unit2}, {},
        aligns));
  };
  dimensionRow(44, ReportValue(project.FProjectLength), 49, ReportValue(project.ProjectMainframeLocation()), unit);
  // The overall length is the distance between the hull's ends: from x = -2 to x = 98 it is 100.
  dimensionRow(45, ReportValue(data.ModelMax.X - data.ModelMin.X), 50, ReportValue(project.FProjectWaterRelDensity),
               "");
  dimensionRow(46, ReportValue(project.FProjectBeam), 494, ReportValue(project.FProjectMeanShellThickness, 4), unit);
  // The largest half breadth is doubled, taking both sides as alike: a largest y of 7.5 gives a
  // beam of 15.
  dimensionRow(47, ReportValue(2.0f * data.ModelMax.Y), 51, ReportValue(project.FProjectAppendageCoefficient, 4), "");
  // The draught has no partner; the empty cells keep the row at the six columns that aligns
  // describes.
  body.push_back(HTMLTableRow(-1, {HTMLBold(HTMLUserString(48)), ReportValue(project.FProjectDraft), unit, "", "", ""},
                              {}, aligns));
  HTMLTable(Dest, "100%", 0, ftBox, "none", fontSize, {}, body, {}, GetUserString(742));
  // The report's own font goes on after this part: the one opened here ends with it.
  AddHTML("</font>", Dest);
  AddHTML("<hr STYLE=\"color: #000000;\">", Dest);
}

}  // namespace navo
