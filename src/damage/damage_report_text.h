// The pieces the deterministic damage reports are written with: the report's frame in the
// preferences' font, translated captions, escaped user text, numbers with units and
// sides, and the summary table of one load case.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "damage/damage_solution.h"
#include "loading/solver/report_text.h"
#include "model/critical_point_type.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo::damage_report {

constexpr TColor kGrey = 0xDDDDDD;  // red, green and blue 221

// The notes a report writes where a computation failed (with FailureNote): user strings.
inline constexpr int32_t kCriteriaFailed = 1220;
inline constexpr int32_t kCurveFailed = 1221;

class TWriter {
 public:
  explicit TWriter(TNavoModelOwner& Model) : FModel(Model) {}
  // A translated user string as report text: a translation is never markup.
  std::string Text(int32_t Number) const { return HTMLUserString(Number); }
  // The same unescaped, only for what escapes its own texts (a table's title, a picture's
  // name), for a drawn picture, or for a text escaped as part of a longer one.
  std::string RawText(int32_t Number) const { return report_text::Text(Number); }
  // A name typed by the user (or read from a file) as report text.
  std::string Escape(const std::string& Value) const { return EscapeHTML(Value); }
  std::string Number(double Value, int32_t Decimals) const { return report_text::Number(Value, Decimals); }
  std::string WithSide(double Value, int32_t Decimals) const { return report_text::WithSide(Value, Decimals); }
  TNavoUnitType Units() const { return FModel.ProjectSettings().ProjectUnits(); }
  std::string Length() const { return report_text::Unit(LengthUnitLabel, Units()); }
  std::string Weight() const { return report_text::Unit(WeightUnitLabel, Units()); }
  std::string Volume() const { return report_text::Unit(VolumeUnitLabel, Units()); }
  std::string Angle() const { return report_text::Unit(AngleUnitLabel, Units()); }
  int32_t FontSize() const { return FModel.Preferences().FHTMLReportFontSize; }
  // The smallest type of the report's own text: that of the tables of the stages'
  // results, two points below the report's type. A picture's texts print no smaller.
  int32_t SmallestType() const { return FontSize() - 2; }
  int32_t Border() const { return FModel.Preferences().FHTMLShowTableBorders ? 1 : 0; }
  bool XYZ() const { return FModel.Preferences().FCoordinateOrder == coXYZ; }
  // What could not be computed, and why, said where it would have stood: a report never
  // looks whole when it is not.
  std::string FailureNote(int32_t What, const std::exception& Error) const {
    return HTMLBold(Escape(FormatUserString(1210, {GetUserString(What), Error.what()})));
  }

  // The columns of a solution's stability records: angle, draught, trim, displacement,
  // GZ, and for a dredger the spoil and the water on its cargo.
  void AddRecordTitles(std::vector<std::string>& Cells, bool Dredger) const {
    for (const int32_t n : {877, 326, 327, 4, 328}) Cells.push_back(HTMLBold(HTMLUserString(n)));
    if (Dredger) {
      Cells.push_back(HTMLBold(HTMLUserString(880)));
      Cells.push_back(HTMLBold(HTMLUserString(779)));
    }
  }
  void AddRecord(std::vector<std::string>& Cells, const TNavoDamageStabilityData& Record, bool Dredger) const {
    for (const std::string& c : {WithSide(Record.Angle, 1), Number(Record.Draft, 3), Number(Record.Trim, 3),
                                 Number(Record.Displacement, 2), Number(Record.GZ, 3)})
      Cells.push_back(c);
    if (Dredger) {
      Cells.push_back(Number(Record.SpoilWeight, 2));
      Cells.push_back(Number(Record.WaterInflow, 2));
    }
  }

  void Begin(std::vector<std::string>& Lines) const {
    Lines.push_back("<html>");
    Lines.push_back("<body>");
    Lines.push_back(HTMLFontFace(FModel.Preferences().FHTMLReportFontName));
  }
  void End(std::vector<std::string>& Lines) const {
    Lines.push_back("</font>");
    Lines.push_back("</body>");
    Lines.push_back("</html>");
  }

  // Header, titles and one row per case: description, three stages, final, complies.
  // Without stages computed in the run their columns are left out; a case the stages
  // were not computed for shows dashes in them, and the reason stands under the table.
  void SummaryTable(std::vector<std::string>& Lines, const std::string& LoadCase,
                    const std::vector<std::vector<std::string>>& Rows, bool Stages) const {
    const auto shown = [Stages](std::vector<std::string> Cells) {
      if (!Stages) Cells.erase(Cells.begin() + 1, Cells.begin() + 4);
      return Cells;
    };
    const int32_t columns = Stages ? 6 : 3;
    THTMLStringArray header{HTMLTableRow(
        -1, {HTMLBold(HTMLUserString(361) + ":" + Escape(LoadCase))}, {columns}, {"center"})};
    std::vector<std::string> titles{HTMLBold(HTMLUserString(626))};
    for (int32_t k = 1; k <= 3; ++k)
      titles.push_back(HTMLBold(HTMLUserString(67) + " " + std::to_string(25 * k) + "%"));
    titles.push_back(HTMLBold(HTMLUserString(701)));
    titles.push_back(HTMLBold(HTMLUserString(376)));
    const std::vector<std::string> align{"left", "center", "center", "center", "center", "center"};
    header.push_back(HTMLTableRow(-1, shown(titles), {}, align));
    THTMLStringArray body;
    bool dashed = false;
    for (std::vector<std::string> row : Rows) {
      for (size_t k = 1; Stages && k <= 3 && k < row.size(); ++k)
        if (row[k].empty()) row[k] = "-", dashed = true;
      body.push_back(HTMLTableRow(-1, shown(row), {}, align));
    }
    HTMLTable(Lines, "90%", Border(), ftBox, "groups", FontSize(), header, body, {}, "");
    if (dashed)
      Lines.push_back(Escape(GetUserString(1222)) +
                      "<br>");
  }

 private:
  TNavoModelOwner& FModel;
};

}  // namespace navo::damage_report

namespace navo {

// The report table of the model's critical points of Types, in that order (each point
// once), between "<br>" lines; nothing when there is none.
void CreateCriticalPointsTable(const TNavoModelOwner& Model, const std::vector<TNavoCriticalPointType>& Types,
                               std::vector<std::string>& Lines);

}  // namespace navo
