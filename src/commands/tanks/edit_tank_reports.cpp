// The tank reports: capacities, surface areas, the geometry input, the openings of open
// tanks and the grain particulars, each group outside the light ship by itself.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "commands/command_guards.h"
#include "commands/report_display.h"
#include "commands/tanks/tank_commands.h"
#include "commands/tanks/tank_table_settings.h"
#include "foundation/user_strings.h"
#include "geometry/mesh_properties.h"
#include "geometry/units.h"
#include "loading/solver/report_text.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "platform/bitmap.h"
#include "platform/ui.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "report/report_picture.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank.h"
#include "tanks/tank_error_text.h"
#include "tanks/tank_tables.h"

namespace navo {

namespace {

using report_text::Number;
using report_text::Text;
using report_text::Title;

int32_t TableBorder(const TNavoShip& Ship) { return Ship.Preferences().FHTMLShowTableBorders ? 1 : 0; }

// The groups outside the light ship that hold tanks, each with its tanks in list order.
struct TTankGroup {
  const TNavoWeightGroup* Group;
  std::vector<TNavoTank*> Tanks;
};
std::vector<TTankGroup> TanksByGroup(const TNavoShip& Ship, const std::function<bool(const TNavoWeightGroup&)>& Take) {
  std::vector<TTankGroup> result;
  const TNavoTankList& list = Ship.TankList();
  for (int32_t g = 0; g < Ship.NumberOfWeightGroups(); ++g) {
    const TNavoWeightGroup* group = Ship.GetWeightGroup(g);
    if (group->PartOfLightShip() || !Take(*group)) continue;
    TTankGroup entry{group, {}};
    for (int32_t t = 0; t < list.NumberOfTanks(); ++t)
      if (list.Tank(t)->WeightGroupIndex() == g) entry.Tanks.push_back(list.Tank(t));
    if (!entry.Tanks.empty()) result.push_back(std::move(entry));
  }
  return result;
}

// The row under a tank in error: the reason, as text, across every column but the first.
std::string ReasonRow(TNavoTank& Tank, int32_t Columns) {
  return HTMLTableRow(-1, {"", HTMLItalic(EscapeHTML(InErrorText(TankErrorReason(Tank))))}, {1, Columns - 1},
                      {"left", "left"});
}

std::string UnitHTML(void (*Label)(TNavoUnitType, std::string&), const TNavoShip& Ship) {
  return report_text::Unit(Label, Ship.ProjectSettings().ProjectUnits());
}

// The 8-column table of Points, two points a row.
void PointTable(const TNavoShip& Ship, const std::string& Caption, const std::vector<T3DCoordinate>& Points,
                std::vector<std::string>& Lines) {
  const std::string length = UnitHTML(LengthUnitLabelHTML, Ship);
  THTMLStringArray header{HTMLTableRow(-1, {Title(EscapeHTML(Caption))}, {8}, {"center"})};
  std::vector<std::string> titles, units;
  for (int32_t k = 0; k < 2; ++k) {
    for (const std::string& t : {std::string(), HTMLUserString(210), HTMLUserString(211),
                                 HTMLUserString(212)})
      titles.push_back(t.empty() ? t : HTMLBold(t));
    for (const std::string& u : {std::string(), length, length, length}) units.push_back(u);
  }
  header.push_back(HTMLTableRow(-1, titles, {}, {"right"}));
  header.push_back(HTMLTableRow(-1, units, {}, {"right"}));
  THTMLStringArray body;
  const size_t n = Points.size();
  for (size_t row = 0; row < (n + 1) / 2; ++row) {
    std::vector<std::string> cells;
    for (size_t k = 0; k < 2; ++k) {
      const size_t i = 2 * row + k;
      if (i >= n) {
        cells.insert(cells.end(), 4, "");
        continue;
      }
      cells.push_back(HTMLItalic(std::to_string(i + 1)));
      for (float v : {Points[i].X, Points[i].Y, Points[i].Z}) cells.push_back(Number(v, 3));
    }
    body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
  }
  HTMLTable(Lines, "100%", TableBorder(Ship), ftBox, "groups", Ship.Preferences().FHTMLReportFontSize, header, body,
            {}, "");
  Lines.push_back("<br>");
}

}  // namespace

void TNavoTankCommands::Tank_TankOverview() {
  TNavoShip& ship = *Owner();
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, Text(372));
  TBitmap picture;
  TNavo2DTankArrangement& arrangement = ship.TankList().TankArrangement();
  if (arrangement.NumberOfViews() > 0) {
    // Drawn at three times the size it is shown at, its labels no smaller than the table's.
    constexpr int32_t width = 1950, height = 1425, shown = 3;
    picture = arrangement.DrawToBitmap(
        width, height, std::vector<TNavoFilledTank>{},
        ReportPictureTextHeight(width, width / shown, height / shown, ship.Preferences().FHTMLReportFontSize));
    if (picture.Width() > 0) {
      lines.push_back("<center>" +
                      HTMLImage(picture.Width() / shown, picture.Height() / shown, Text(664), "") +
                      "</center>");
      lines.push_back("<br>");
    }
  }
  const TNavoUnitType units = ship.ProjectSettings().ProjectUnits();
  const int32_t decimals = ship.WeightDecimals();
  const bool xyz = ship.Preferences().FCoordinateOrder == coXYZ;
  const std::string length = UnitHTML(LengthUnitLabelHTML, ship);
  // The coordinate columns in the preferred order: the three values and the side label.
  const auto coordinates = [&](const T3DCoordinate& P, bool Bold) {
    const auto b = [Bold](const std::string& S) { return Bold ? HTMLBold(S) : S; };
    std::vector<std::string> x{b(Number(P.X, 3)), b(Number(std::fabs(P.Y), 3)), b(EscapeHTML(GetSideLabel(3, P.Y)))};
    if (xyz) return std::vector<std::string>{x[0], x[1], x[2], b(Number(P.Z, 3))};
    return std::vector<std::string>{b(Number(P.Z, 3)), x[0], x[1], x[2]};
  };
  const std::vector<std::string> aligns =
      xyz ? std::vector<std::string>{"left", "left", "right", "right", "right", "right", "right", "left", "right", "right"}
          : std::vector<std::string>{"left", "left", "right", "right", "right", "right", "right", "right", "left", "right"};
  // Volume, weight, the centre's columns (its side label left empty) and the FSM: dashes.
  const std::vector<std::string> noCentre = xyz ? std::vector<std::string>{"-", "-", "-", "-", "", "-", "-"}
                                                : std::vector<std::string>{"-", "-", "-", "-", "-", "", "-"};
  std::vector<THTMLStringArray> bodies;
  for (const TTankGroup& entry : TanksByGroup(ship, [](const TNavoWeightGroup&) { return true; })) {
    THTMLStringArray body{HTMLTableRow(-1, {Title(EscapeHTML(entry.Group->Description()))}, {10}, {"left"})};
    std::vector<std::string> titles{HTMLBold(HTMLUserString(309)), HTMLBold(HTMLUserString(310)),
                                    HTMLBold(HTMLUserString(604)), HTMLBold(HTMLUserString(350)),
                                    HTMLBold(HTMLUserString(36))};
    std::vector<std::string> unitRow{"", "", "", UnitHTML(VolumeUnitLabelHTML, ship), UnitHTML(WeightUnitLabelHTML, ship)};
    if (xyz) {
      for (const std::string& t : {HTMLBold(HTMLUserString(301)), HTMLBold(HTMLUserString(302)), std::string(),
                                   HTMLBold(HTMLUserString(303))})
        titles.push_back(t);
      for (const std::string& u : {length, length, std::string(), length}) unitRow.push_back(u);
    } else {
      for (const std::string& t : {HTMLBold(HTMLUserString(303)), HTMLBold(HTMLUserString(301)), HTMLBold(HTMLUserString(302)),
                                   std::string()})
        titles.push_back(t);
      for (const std::string& u : {length, length, length, std::string()}) unitRow.push_back(u);
    }
    titles.push_back(HTMLBold(HTMLUserString(357)));
    unitRow.push_back(UnitHTML(MomentUnitLabelHTML, ship));
    body.push_back(HTMLTableRow(-1, titles, {}, aligns));
    body.push_back(HTMLTableRow(-1, unitRow, {}, aligns));
    double volume = 0, weight = 0, fsm = 0, mx = 0, my = 0, mz = 0;
    bool groupInError = false;
    for (TNavoTank* tank : entry.Tanks) {
      if (tank->GetError()) {
        // Nothing of the tank is computed: a dash for each figure and the reason under them.
        groupInError = true;
        std::vector<std::string> cells{EscapeHTML(tank->GetDescription()), EscapeHTML(tank->Abbreviation()),
                                       Number(tank->RelativeDensity(), 3)};
        for (const std::string& c : noCentre) cells.push_back(c);
        body.push_back(HTMLTableRow(-1, cells, {}, aligns));
        body.push_back(ReasonRow(*tank, 10));
        continue;
      }
      const float v = tank->GetMaxVolume();
      const float w = WeightOfVolume(units, v, tank->RelativeDensity());
      const T3DCoordinate g = tank->GetCentreOfGravity();
      const float f = tank->GetMaxFreeSurfaceMoment();
      volume += v;
      weight += w;
      fsm += f;
      mx += static_cast<double>(w) * g.X;
      my += static_cast<double>(w) * g.Y;
      mz += static_cast<double>(w) * g.Z;
      std::vector<std::string> cells{EscapeHTML(tank->GetDescription()), EscapeHTML(tank->Abbreviation()),
                                     Number(tank->RelativeDensity(), 3), Number(v, decimals), Number(w, decimals)};
      for (const std::string& c : coordinates(g, false)) cells.push_back(c);
      cells.push_back(Number(f, decimals));
      body.push_back(HTMLTableRow(-1, cells, {}, aligns));
    }
    // Nothing weighs: the centre stays the zero point.
    T3DCoordinate centre{};
    if (weight != 0)
      centre = {static_cast<float>(mx / weight), static_cast<float>(my / weight), static_cast<float>(mz / weight)};
    std::vector<std::string> total{HTMLBold(HTMLUserString(37)), "", ""};
    if (groupInError) {
      // A total without a tank of the group is no total.
      for (const std::string& c : noCentre) total.push_back(c);
    } else {
      total.push_back(HTMLBold(Number(volume, decimals)));
      total.push_back(HTMLBold(Number(weight, decimals)));
      for (const std::string& c : coordinates(centre, true)) total.push_back(c);
      total.push_back(HTMLBold(Number(fsm, decimals)));
    }
    body.push_back(HTMLTableRow(-1, total, {}, aligns));
    bodies.push_back(std::move(body));
  }
  // One table keeps the groups' columns in line; its bookmark names what it holds, all of
  // them, not the first group.
  if (!bodies.empty())
    HTMLTableMultiBody(lines, "100%", TableBorder(ship), ftBox, "groups", ship.Preferences().FHTMLReportFontSize, {},
                       bodies, {}, Text(372));
  EndCommandReport(lines);
  std::vector<const TBitmap*> images;
  if (picture.Width() > 0) images.push_back(&picture);
  ShowReport(Edit(), lines, Text(372), images);
}

void TNavoTankCommands::Tank_PaintArea() {
  TNavoShip& ship = *Owner();
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, Text(932));
  const int32_t decimals = ship.WeightDecimals();
  const std::string length = UnitHTML(LengthUnitLabelHTML, ship);
  const std::vector<std::string> aligns{"left", "right", "right", "right", "right"};
  std::vector<THTMLStringArray> bodies;
  for (const TTankGroup& entry : TanksByGroup(ship, [](const TNavoWeightGroup&) { return true; })) {
    THTMLStringArray body{HTMLTableRow(-1, {Title(EscapeHTML(entry.Group->Description()))}, {5}, {"left"})};
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(HTMLUserString(309)), HTMLBold(HTMLUserString(34)),
                                 HTMLBold(HTMLUserString(303)), HTMLBold(HTMLUserString(301)), HTMLBold(HTMLUserString(302))},
                                {}, aligns));
    body.push_back(HTMLTableRow(-1, {"", UnitHTML(AreaUnitLabelHTML, ship), length, length, length}, {}, aligns));
    double area = 0, mx = 0, my = 0, mz = 0;
    bool groupInError = false;
    for (TNavoTank* tank : entry.Tanks) {
      if (tank->GetError()) {
        groupInError = true;
        body.push_back(HTMLTableRow(-1, {EscapeHTML(tank->GetDescription()), "-", "-", "-", "-"}, {}, aligns));
        body.push_back(ReasonRow(*tank, 5));
        continue;
      }
      const TNavoMeshProperties p = tank->GetSurfaceproperties();
      area += p.Area;
      mx += static_cast<double>(p.Area) * p.AreaCOG.X;
      my += static_cast<double>(p.Area) * p.AreaCOG.Y;
      mz += static_cast<double>(p.Area) * p.AreaCOG.Z;
      body.push_back(HTMLTableRow(-1,
                                  {EscapeHTML(tank->GetDescription()), Number(p.Area, decimals),
                                   Number(p.AreaCOG.Z, 3), Number(p.AreaCOG.X, 3), Number(p.AreaCOG.Y, 3)},
                                  {}, aligns));
    }
    const double c = area != 0 ? 1.0 / area : 0.0;
    if (groupInError)
      body.push_back(HTMLTableRow(-1, {HTMLBold(HTMLUserString(37)), "-", "-", "-", "-"}, {}, aligns));
    else
      body.push_back(HTMLTableRow(-1,
                                  {HTMLBold(HTMLUserString(37)), HTMLBold(Number(area, decimals)),
                                   HTMLBold(Number(mz * c, 3)), HTMLBold(Number(mx * c, 3)), HTMLBold(Number(my * c, 3))},
                                  {}, aligns));
    bodies.push_back(std::move(body));
  }
  // One table named for all its groups, as the capacities.
  if (!bodies.empty())
    HTMLTableMultiBody(lines, "100%", TableBorder(ship), ftBox, "groups", ship.Preferences().FHTMLReportFontSize, {},
                       bodies, {}, Text(932));
  EndCommandReport(lines);
  ShowReport(Edit(), lines, Text(932));
}

void TNavoTankCommands::Tank_ReportGeometryInput() {
  TNavoShip& ship = *Owner();
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, "");
  std::vector<THTMLStringArray> bodies;
  for (const TTankGroup& entry : TanksByGroup(ship, [](const TNavoWeightGroup&) { return true; }))
    for (TNavoTank* tank : entry.Tanks) {
      THTMLStringArray body;
      tank->Report_InputValues(body);
      bodies.push_back(std::move(body));
    }
  if (!bodies.empty()) {
    lines.push_back("<center>");
    HTMLTableMultiBody(lines, "75%", TableBorder(ship), ftBox, "groups", ship.Preferences().FHTMLReportFontSize - 1,
                       {}, bodies, {});
    lines.push_back("</center>");
  }
  EndCommandReport(lines);
  ShowReport(Edit(), lines, Text(1041));
}

bool TNavoTankCommands::Tank_OverviewOpenings() {
  TNavoShip& ship = *Owner();
  TNavoTankList& list = ship.TankList();
  std::vector<TNavoTank*> open;
  for (int32_t t = 0; t < list.NumberOfTanks(); ++t)
    if (list.Tank(t)->GetOpenTop()) open.push_back(list.Tank(t));
  if (open.empty()) return false;
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, Text(665));
  // Raising the overflows is only for reading their outlines: the model is left as it was,
  // unchanged in the file's sense too, whatever happens.
  const bool changed = ship.FileChanged();
  for (TNavoTank* tank : open) {
    TNavoCoordinateArray points;
    int32_t count = 0;
    tank->ExtractOpenings(true, points, count);
    points.resize(static_cast<size_t>(std::max(0, std::min(count, static_cast<int32_t>(points.size())))));
    if (!points.empty())
      PointTable(ship, tank->GetDescription() + " - " + Text(781), points, lines);
    for (int32_t o = 0; o < tank->NumberOfOverflows(); ++o) {
      TNavoTankOverflow& overflow = *tank->Overflow(o);
      const float current = overflow.CurrentHeight();
      std::vector<T3DCoordinate> outline;
      try {
        overflow.SetCurrentHeight(overflow.MaxHeight());
        outline = overflow.Outline();
      } catch (...) {
        overflow.SetCurrentHeight(current);
        ship.SetFileChanged(changed);
        throw;
      }
      overflow.SetCurrentHeight(current);
      if (!outline.empty()) PointTable(ship, tank->GetDescription() + " - " + overflow.Description(), outline, lines);
    }
  }
  ship.SetFileChanged(changed);
  EndCommandReport(lines);
  ShowReport(Edit(), lines, Text(665));
  return true;
}

void TNavoTankCommands::Tank_GrainStability() {
  TNavoShip& ship = *Owner();
  std::vector<std::string> lines;
  BeginCommandReport(ship, lines, Text(544));
  std::vector<TBitmap> pictures;
  std::vector<TNavoTank*> tanks;
  for (const TTankGroup& entry :
       TanksByGroup(ship, [](const TNavoWeightGroup& G) { return G.WeightGroupType() == pdDryCargo; }))
    tanks.insert(tanks.end(), entry.Tanks.begin(), entry.Tanks.end());
  if (!tanks.empty()) {
    const THourglass hourglass;
    const TNavoTankTableSettings settings = TankTableSettings(ship);
    for (TNavoTank* tank : tanks) {
      const size_t before = lines.size();
      bool failed = tank->NumberOfCompartments() == 0;
      for (int32_t c = 0; c < tank->NumberOfCompartments(); ++c) {
        tank->Compartment(c)->BuildIfNeeded();
        failed |= tank->Compartment(c)->Error();
      }
      try {
        if (!failed) CalculateGrainParticulars(*tank, settings, lines, pictures);
      } catch (const std::exception&) {
        lines.resize(before);
      }
      // A tank that gives no particulars is named, not left out silently; one in error
      // says why.
      if (lines.size() == before)
        lines.push_back("<p>" +
                        (tank->GetError() ? TankInErrorHTML(*tank)
                                          : HTMLBold(EscapeHTML(tank->GetDescription())) + ": " + HTMLUserString(514)) +
                        "</p>");
    }
  }
  EndCommandReport(lines);
  std::vector<const TBitmap*> images;
  for (const TBitmap& p : pictures) images.push_back(&p);
  ShowReport(Edit(), lines, Text(544), images);
}

}  // namespace navo
