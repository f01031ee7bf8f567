// Critical-point commands: a new point, the live editing dialog under one undo step,
// points extracted from the selected control points and edges, and their report.
#include <algorithm>
#include <unordered_set>

#include "commands/command_step.h"
#include "commands/loading/loading_commands.h"
#include "commands/report_display.h"
#include "commands/rounded_order.h"
#include "commands/shared_commands.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "model/critical_point.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/undo_group.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

constexpr int32_t kExtractOperation = 1650;

// The description prefix of extracted points; none for connections.
std::string ExtractPrefix(TNavoCriticalPointType Type) {
  switch (Type) {
    case ctMarker: return "MA_";
    case ctDownFlooding: return "DF_";
    case ctWeatherTight: return "WT_";
    case ctDeckLine: return "DL_";
    case ctMarginline: return "ML_";
    case ctTankConnection: break;
  }
  return {};
}

}  // namespace

TNavoCriticalPoint* TNavoLoadingCommands::Criticalpoint_New() {
  TNavoShip& ship = *Owner();
  TNavoCriticalPoint* point = ship.AddCriticalPoint();
  ship.SetFileChanged(true);
  return point;
}

bool TNavoLoadingCommands::Criticalpoint_Edit() {
  TNavoShip& ship = *Owner();
  TNavoUndoGroup group(Edit(), GetUserString(1016));
  if (!Dialogs().EditCriticalPoints(ship)) {
    group.Cancel(true);
    return false;
  }
  group.Commit(true);
  // Openings decide where the sea comes in, connections how tanks fill: every solution
  // read them.
  ship.TankList().RefreshConnections();
  ship.UpdateLoadCases();
  ship.UpdateDamageStability();
  if (ship.Display().ShowCriticalPoints()) ship.Redraw();
  return true;
}

int32_t TNavoLoadingCommands::Criticalpoint_Extract() {
  TNavoShip& ship = *Owner();
  TNavoSubdivisionSurface& surface = ship.Surface();
  std::vector<TNavosubdivisionPoint*> points;
  std::unordered_set<const TNavosubdivisionPoint*> seen;
  const auto take = [&](TNavosubdivisionPoint* P) {
    if (P != nullptr && seen.insert(P).second) points.push_back(P);
  };
  for (TNavoSubdivisionControlPoint* p : surface.SelectedControlPoints()) take(p);
  for (void* item : surface.SelectionList(TNavoSubdivisionSurface::kSelEdges)) {
    auto* edge = static_cast<TNavoSubdivisionControlEdge*>(item);
    take(edge->StartPoint());
    take(edge->EndPoint());
  }
  if (points.empty()) return 0;
  std::stable_sort(points.begin(), points.end(), [](const TNavosubdivisionPoint* A, const TNavosubdivisionPoint* B) {
    return RoundedLess(A->Coordinate(), B->Coordinate(), 0.001, {0, 1, 2});
  });
  TNavoExtractCriticalPointsInput input;
  if (!Dialogs().ExtractCriticalPoints(input)) return 0;
  if (input.PointType < ctMarker || input.PointType > ctTankConnection || !IsFinite(input.Offset)) return 0;
  const auto type = static_cast<TNavoCriticalPointType>(input.PointType);
  // The names in use, gathered once; each new point takes the smallest free number.
  const std::string prefix = ExtractPrefix(type);
  std::unordered_set<std::string> names;
  for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) names.insert(ship.GetCriticalPoint(i)->Description());
  int32_t next = 1;
  // Every new point named and placed, and checked, before the first is added.
  struct TNewPoint {
    std::string Description;
    T3DCoordinate Place;
  };
  std::vector<TNewPoint> added;
  TNavoPlacementCheck check(GetUserString(kExtractOperation));
  for (TNavosubdivisionPoint* p : points) {
    TNewPoint point;
    if (!prefix.empty()) {
      while (names.count(prefix + std::to_string(next)) > 0) ++next;
      point.Description = prefix + std::to_string(next);
      names.insert(point.Description);
    }
    const T3DCoordinate limit = p->LimitPoint();
    point.Place = T3DCoordinate{limit.X + input.Offset.X, limit.Y + input.Offset.Y, limit.Z + input.Offset.Z};
    check.Point(point.Place, [&] {
      return point.Description.empty() ? GetUserString(2130) : FormatUserString(1733, {point.Description});
    });
    added.push_back(std::move(point));
  }
  if (RefusedPlacement(check)) return 0;
  TNavoCommandStep step(Edit().CreatePendingUndoObject(GetUserString(1016)));
  for (const TNewPoint& p : added) {
    TNavoCriticalPoint* point = ship.AddCriticalPoint();
    point->SetPointType(type);
    if (!p.Description.empty()) point->SetDescription(p.Description);
    point->SetPoint(p.Place);
    point->SetSymmetric(input.Symmetric);
  }
  step.Accept();
  ship.SetFileChanged(true);
  ship.Redraw();
  return static_cast<int32_t>(points.size());
}

void TNavoLoadingCommands::Criticalpoint_Report(std::vector<std::string>& Destination,
                                                const std::vector<TNavoCriticalPoint*>* Points) {
  TNavoShip& ship = *Owner();
  std::vector<TNavoCriticalPoint*> all;
  if (Points == nullptr) {
    for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i) all.push_back(ship.GetCriticalPoint(i));
    Points = &all;
  }
  if (Points->empty()) return;
  std::string unit;
  LengthUnitLabelHTML(ship.ProjectSettings().ProjectUnits(), unit);
  THTMLStringArray header{
      HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, EscapeHTML(GetUserString(373))))}, {9}, {"left"})};
  std::vector<std::string> titles;
  for (int32_t number : {298, 299, 210, 211, 212, 331, 724, 661, 873})
    titles.push_back(HTMLBold(EscapeHTML(GetUserString(number))));
  header.push_back(HTMLTableRow(-1, titles, {}, {"center"}));
  header.push_back(HTMLTableRow(-1, {"", "", HTMLItalic(unit), HTMLItalic(unit), HTMLItalic(unit), "", "", "", ""},
                                {}, {"center"}));
  THTMLStringArray body;
  for (const TNavoCriticalPoint* point : *Points) {
    const TNavoStringArray data = point->ReportData();
    std::vector<std::string> cells;
    for (const std::string& cell : data) cells.push_back(EscapeHTML(cell));
    body.push_back(HTMLTableRow(-1, cells, {}, {"left", "left", "right", "right", "right", "center", "left", "left", "center"}));
  }
  const TNavoPreferences& preferences = ship.Preferences();
  Destination.push_back("<center>");
  HTMLTable(Destination, "100%", preferences.FHTMLShowTableBorders ? 1 : 0, ftBox, "groups",
            preferences.FHTMLReportFontSize, header, body, {}, "");
  Destination.push_back("</center>");
  Destination.push_back("<br>");
}

void TNavoLoadingCommands::Criticalpoint_ShowReport() {
  TNavoShip& ship = *Owner();
  std::vector<std::string> lines{"<html>", "<body>", HTMLFontFace(ship.Preferences().FHTMLReportFontName),
                                 "<H2>" + EscapeHTML(GetUserString(373)) + ".</H2>"};
  // Plain markers are not reported.
  std::vector<TNavoCriticalPoint*> points;
  for (TNavoCriticalPointType type : {ctDeckLine, ctMarginline, ctDownFlooding, ctWeatherTight, ctTankConnection})
    for (int32_t i = 0; i < ship.NumberOfCriticalPoints(); ++i)
      if (ship.GetCriticalPoint(i)->PointType() == type) points.push_back(ship.GetCriticalPoint(i));
  if (!points.empty()) {
    lines.push_back("<br>");
    Criticalpoint_Report(lines, &points);
    lines.push_back("<br>");
  }
  lines.insert(lines.end(), {"</font>", "</body>", "</html>"});
  ShowReport(Edit(), lines, GetUserString(373));
}

}  // namespace navo
