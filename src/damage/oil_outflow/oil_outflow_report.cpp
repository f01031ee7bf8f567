// The tables of the oil outflow report, in the order the calculation writes them.
#include <algorithm>

#include "damage/oil_outflow/oil_outflow.h"
#include "damage/oil_outflow/oil_outflow_host.h"
#include "damage/oil_outflow/report_rows.h"
#include "geometry/units.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "stability/criterion_base.h"
#include "tanks/tank.h"
#include "foundation/user_strings.h"
#include "report/html_entities.h"

namespace navo {

using namespace oilreport;

namespace {

// Builds the report's HTML tables and, along the way, adds up the outflow totals that the verdict
// rests on. The two probability steps fill vectors with one entry per tank, in the order of Tanks.
// The two outflow steps multiply those entries by the oil lost and add the products to the
// FOutflow_ members, which the results table reads. So each probability step must run before its
// outflow step, and the results come last. Side and bottom damage share the same port and
// starboard vectors in Calculate, so side outflow must be written before the bottom probabilities
// overwrite them.
struct TUnits {
  std::string Length, Area, Volume;
  explicit TUnits(TNavoUnitType Units) {
    LengthUnitLabelHTML(Units, Length);
    AreaUnitLabelHTML(Units, Area);
    VolumeUnitLabelHTML(Units, Volume);
    Length = HTMLItalic(Length);
    Area = HTMLItalic(Area);
    Volume = HTMLItalic(Volume);
  }
};

// Table cells are taken as markup, since they also carry HTMLBold and the like, so a tank's
// description has to be escaped before it goes into one.
std::string TankName(const TNavoTank* Tank) { return EscapeHTML(Tank->GetPreferredDescription()); }

}  // namespace

// Puts a line break before the table and takes border and font size from the preferences, so the
// tables written through it look alike. Report_Results goes round it because its border is fixed.
void TNavoProbOilOutflow::Table(std::vector<std::string>& Destination, const std::string& Width,
                                const std::vector<std::string>& Header, const std::vector<std::string>& Body,
                                const std::vector<std::string>& Footer, const std::string& Rules,
                                const std::string& Title) const {
  const TNavoPreferences& prefs = FOwner->Preferences();
  Destination.push_back("<br>");
  HTMLTable(Destination, Width, prefs.FHTMLShowTableBorders ? 1 : 0, ftBox, Rules, prefs.FHTMLReportFontSize, Header,
            Body, Footer, Title);
}

// Prints the draughts and FDepth as they are held. The checks and probabilities work with
// DepthAboveKeel() instead, so the depth shown here need not be the one they divide by.
void TNavoProbOilOutflow::Report_InputData(std::vector<std::string>& Destination) const {
  const TUnits u(FOwner->ProjectSettings().FProjectUnits);
  // Row takes the cells, then their column spans, then their alignments. This single caption spans
  // the three columns of caption, value and unit.
  const std::vector<std::string> header{Row({HTMLBold(Text(655))}, {3}, {"center"})};
  const std::vector<std::string> body{Row({Text(788), Num(FLightShipDraft, 3), u.Length}, {}, {"left", "right", "left"}),
                                      Row({Text(793), Num(FSummerDraft, 3), u.Length}, {}, {"left", "right", "left"}),
                                      Row({Text(708), Num(FDepth, 3), u.Length}, {}, {"left", "right", "left"})};
  Table(Destination, "60%", header, body, {});
}

// Needs the terminals, both breadths and FTotalTankVolume to be set, so Calculate calls it only
// after PrepareHull and the volume sum.
void TNavoProbOilOutflow::Report_CalculatedData(std::vector<std::string>& Destination) {
  const TUnits u(FOwner->ProjectSettings().FProjectUnits);
  const int32_t wd = WeightDecimals();
  std::vector<TNavoTank*> tanks, small;
  // The split into kept and small tanks is made again here because the caller does not pass it in;
  // only the small list is used, for the last row.
  AssembleTanks(tanks);
  FilterSmallTanks(tanks, small);
  const auto line = [](const std::string& Caption, const std::string& Value, const std::string& Unit) {
    return Row({Caption, Value, Unit}, {}, {"left", "right", "left"});
  };
  // With actual tank densities there is no single figure to show, so a text takes the number's
  // place.
  const std::string density = FUseActualTankDensity ? Text(982) : Num(FOilDensity, 4);
  const std::vector<std::string> body{
      line(Text(647), Num(FAftTerminal, 3), u.Length),
      line(Text(648), Num(FForwardterminal, 3), u.Length),
      line(Text(698), Num(Length(), 3), u.Length),
      line(Text(616), Num(PartialDraft(), 3), u.Length),
      line(Text(720), Num(dB(), 3), u.Length),
      line(Text(584), Num(FBreadth_Bs, 3), u.Length),
      line(Text(585), Num(FBreadth_Bb, 3), u.Length),
      line(Text(738), Num(FOwner->ProjectSettings().FProjectBeam, 3), u.Length),
      line("h", Num(HValue(), 3), u.Length),
      line(Text(981), density, ""),
      line(Text(782), Num(FTotalTankVolume, wd), u.Volume),
      line(Text(784), Num(CalculateVolume(small), wd), u.Volume)};
  // No header row, and rules "none" leaves out the lines between the cells.
  Table(Destination, "60%", {}, body, {}, "none");
}

// Lists the tanks that enter the calculation, then the small ones under a heading of their own,
// which is left out when there are none.
void TNavoProbOilOutflow::Report_Tanks(std::vector<std::string>& Destination, const std::vector<TNavoTank*>& Tanks,
                                       const std::vector<TNavoTank*>& Small) {
  const TUnits u(FOwner->ProjectSettings().FProjectUnits);
  const int32_t wd = WeightDecimals();
  const std::vector<std::string> header{
      Row({HTMLBold(Text(345)), HTMLBold(Text(311)), HTMLBold(Text(312))}, {}, {"left", "right", "right"}),
      Row({"", u.Volume, u.Volume})};
  std::vector<std::string> body;
  const auto add = [&](TNavoTank* tank) {
    // TankVolume is the content at 98 % filling, so dividing by 0.98 gives back the full volume:
    // 980 is shown as 1000 and 980.
    const double v = TankVolume(*tank);
    body.push_back(Row({TankName(tank), Num(v / 0.98, wd), Num(v, wd)}, {}, {"left", "right", "right"}));
  };
  for (TNavoTank* tank : Tanks) add(tank);
  if (!Small.empty()) {
    body.push_back(Row({"", "", ""}));
    body.push_back(Row({HTMLBold(Text(176) + ":")}, {3}, {"left"}));
    for (TNavoTank* tank : Small) add(tank);
  }
  // C covers both groups, because Calculate sums the volume before it filters out the small tanks.
  // It stands under the 98 % column, which it totals.
  const std::vector<std::string> footer{Row({"", "", HTMLBold("C = " + Num(FTotalTankVolume, wd))})};
  Table(Destination, "60%", header, body, footer);
}

// Port and Starboard must hold the side damage probabilities in the order of Tanks. The totals are
// set to 0 first, then built up row by row, and serve both the footer and the mean outflow.
void TNavoProbOilOutflow::Report_SideOutflow(std::vector<std::string>& Destination, const std::vector<TNavoTank*>& Tanks,
                                             const std::vector<double>& Port, const std::vector<double>& Starboard) {
  const TUnits u(FOwner->ProjectSettings().FProjectUnits);
  const int32_t wd = WeightDecimals();
  // 12A.11.4: a tank breached from the side loses all it holds at 98 %, weighted by its PS.
  FOutflow_SideDamage_PS = FOutflow_SideDamage_SB = 0.0;
  std::vector<std::string> body;
  for (size_t i = 0; i < Tanks.size(); ++i) {
    const double v = TankVolume(*Tanks[i]);
    // A tank of 1000 with probabilities 0.05 to port and 0.02 to starboard adds 50 to one total
    // and 20 to the other.
    FOutflow_SideDamage_PS += v * Port[i];
    FOutflow_SideDamage_SB += v * Starboard[i];
    body.push_back(Row({TankName(Tanks[i]), Num(v, wd), Num(Port[i], 4), HTMLBold(Num(v * Port[i], wd)),
                        Num(Starboard[i], 4), HTMLBold(Num(v * Starboard[i], wd))},
                       {}, {"left", "right"}));
  }
  const std::vector<std::string> header{
      Row({Large(Text(320) + ": " + Text(313))}, {6}, {"left"}),
      Row({"", HTMLBold(Text(486)), HTMLBold(Text(487))}, {2, 2, 2}, {"center"}),
      Row({HTMLBold(Text(345)), HTMLBold(Text(350)), HTMLBold("Ps"), HTMLBold("Os"), HTMLBold("Ps"), HTMLBold("Os")}),
      Row({"", u.Volume, "", u.Volume, "", u.Volume})};
  const std::vector<std::string> footer{
      Row({"", "", "", HTMLBold(Num(FOutflow_SideDamage_PS, wd)), "", HTMLBold(Num(FOutflow_SideDamage_SB, wd))})};
  Table(Destination, "100%", header, body, footer);
}

// Adds to the four bottom totals without clearing them; Calculate sets them to 0 at its start, so
// this may run only once per calculation.
void TNavoProbOilOutflow::Report_BottomOutflow(std::vector<std::string>& TankPart, const std::vector<TNavoTank*>& Tanks,
                                               const std::vector<double>& Port, const std::vector<double>& Starboard,
                                               const std::vector<double>& Cdb, const std::vector<bool>& Bounded) {
  const TUnits u(FOwner->ProjectSettings().FProjectUnits);
  const int32_t wd = WeightDecimals();
  // 12A.11.5.1 and 11.5.2: Σ PB·OB·CDB at tide 0 and at tide −2.5 m (11.3.2).
  const double tide = -2.5 / LengthSI();
  std::vector<std::string> body, areas;
  for (size_t i = 0; i < Tanks.size(); ++i) {
    TNavoTank& tank = *Tanks[i];
    std::vector<std::string> cells{TankName(&tank), Num(Cdb[i], 2)};
    std::string area[2];
    // Port comes first because the cells are appended in the order of the header's columns.
    for (const TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
      const bool port = side == hhPort;
      const double p = port ? Port[i] : Starboard[i];
      // Both tide calls write yb, but it depends on neither the tide nor the side, so the second
      // call leaves the same value.
      double yb = 0.0, hf0 = 0.0, hf25 = 0.0, a0 = -1.0, a25 = -1.0;
      // The printed Ob is already weighted: an outflow of 200 with Cdb 0.6 and probability 0.1
      // counts as 12.
      const double o0 = CalculateBottomOutflow(side, tank, 0.0, Bounded[i], yb, hf0, a0) * Cdb[i] * p;
      // The lower tide leaves less oil in the tank. With a partial draught of 6 m, the tank's
      // lowest point at 0 and densities 1.025 and 0.9, Hf falls from 6.833 m to 3.986 m, so the
      // outflow is at least as large as at tide 0.
      const double o25 = CalculateBottomOutflow(side, tank, tide, Bounded[i], yb, hf25, a25) * Cdb[i] * p;
      (port ? FOutflow_BottomDamage_0_PS : FOutflow_BottomDamage_0_SB) += o0;
      (port ? FOutflow_BottomDamage_25_PS : FOutflow_BottomDamage_25_SB) += o25;
      cells.insert(cells.end(), {Num(p, 4), Num(yb, 3), Num(hf0, 3), HTMLBold(Num(o0, wd)), Num(hf25, 3),
                                 HTMLBold(Num(o25, wd))});
      // The area stays at -1 where the minimum outflow rule was not applied: the tank is not on
      // the bottom shell or loses at least 99.9 % anyway. Tide 0 speaks for both tides, since the
      // area does not depend on the tide and a tank that the rule reaches at the lower tide is
      // also reached at tide 0.
      area[port ? 0 : 1] = a0 <= 0.00001 ? "-" : Num(a0, wd);
    }
    body.push_back(Row(cells, {}, {"left", "right"}));
    // Only tanks with an area on at least one side enter the second table.
    if (area[0] != "-" || area[1] != "-") areas.push_back(Row({TankName(&tank), area[0], area[1]}, {}, {"left", "right"}));
  }
  // Fourteen columns: tank and Cdb, then six for each side, made up of Pb, Yb and an Hf and Ob
  // pair for each tide. The spans of every row must add up to 14.
  const std::vector<std::string> header{
      Row({Large(Text(320) + ": " + Text(314))}, {14}, {"left"}),
      Row({"", HTMLBold(Text(486)), HTMLBold(Text(487))}, {2, 6, 6}, {"center"}),
      Row({"", "", "", "", HTMLBold("Tc 0.00"), HTMLBold("Tc -2.50"), "", "", HTMLBold("Tc 0.00"), HTMLBold("Tc -2.50")},
          {1, 1, 1, 1, 2, 2, 1, 1, 2, 2}, {"center"}),
      Row({HTMLBold(Text(345)), HTMLBold("Cdb"), HTMLBold("Pb"), HTMLBold("Yb"), HTMLBold("Hf"), HTMLBold("Ob"),
           HTMLBold("Hf"), HTMLBold("Ob"), HTMLBold("Pb"), HTMLBold("Yb"), HTMLBold("Hf"), HTMLBold("Ob"),
           HTMLBold("Hf"), HTMLBold("Ob")}),
      Row({"", "", "", u.Length, u.Length, u.Volume, u.Length, u.Volume, "", u.Length, u.Length, u.Volume, u.Length,
           u.Volume})};
  const std::vector<std::string> footer{
      Row({"", "", "", "", "", HTMLBold(Num(FOutflow_BottomDamage_0_PS, wd)), "",
           HTMLBold(Num(FOutflow_BottomDamage_25_PS, wd)), "", "", "", HTMLBold(Num(FOutflow_BottomDamage_0_SB, wd)), "",
           HTMLBold(Num(FOutflow_BottomDamage_25_SB, wd))})};
  Table(TankPart, "100%", header, body, footer);
  if (areas.empty()) return;
  const std::vector<std::string> areaHeader{Row({HTMLBold(Text(983))}, {3}, {"left"}),
                                            Row({"", HTMLBold(Text(486)), HTMLBold(Text(487))}),
                                            Row({"", u.Area, u.Area})};
  Table(TankPart, "70%", areaHeader, areas, {});
}

// Fills Port and Starboard with one probability per tank and shows the factors behind them. Both
// vectors are cleared first, so that their indices match Tanks whatever they held before.
void TNavoProbOilOutflow::Report_SimpleSideDamageProbabilities(std::vector<std::string>& Destination,
                                                               const std::vector<TNavoTank*>& Tanks,
                                                               std::vector<double>& Port,
                                                               std::vector<double>& Starboard) {
  const TUnits u(FOwner->ProjectSettings().FProjectUnits);
  Port.clear();
  Starboard.clear();
  std::vector<std::string> body;
  for (TNavoTank* tank : Tanks) {
    double x1, x2, xa, xf, zl, zu, yps, ysb, psl = 0.0, psv = 0.0, pstP = 0.0, pstS = 0.0;
    CalculateSideDamageParameters(*tank, x1, x2, xa, xf, zl, zu, yps, ysb);
    Port.push_back(Ps(x1, x2, zl, zu, yps, psl, psv, pstP));
    // Only the distance to the shell differs between the sides, so this call writes psl and psv
    // again with the values they already have.
    Starboard.push_back(Ps(x1, x2, zl, zu, ysb, psl, psv, pstS));
    // Xa and Xf are measured from the aft terminal and are not clamped, while LengthFraction
    // clamps. With the terminal at 5, an X1 of 2 prints as -3 but enters the probability as 0.
    body.push_back(Row({TankName(tank), Num(x1, 3), Num(x2, 3), Num(x1 - FAftTerminal, 3), Num(x2 - FAftTerminal, 3),
                        Num(zl, 3), Num(zu, 3), Num(psl, 4), Num(psv, 4), Num(yps, 3), Num(pstP, 4),
                        HTMLBold(Num(Port.back(), 4)), Num(ysb, 3), Num(pstS, 4), HTMLBold(Num(Starboard.back(), 4))},
                       {}, {"left", "right"}));
    // Throws when the user stops the run; the table is then not written and Calculate reports the
    // message. Each tank takes one step here and one in the bottom damage step, which is why the
    // progress runs to twice the number of tanks.
    StepProgress();
  }
  const std::vector<std::string> header{
      Row({Large(Text(325))}, {15}, {"left"}),
      Row({HTMLBold(Text(313)), HTMLBold(Text(486)), HTMLBold(Text(487))}, {9, 3, 3}, {"center"}),
      Row({HTMLBold(Text(345)), "X1", "X2", "Xa", "Xf", "Zl", "Zu", "Psl", "Psv", "Y", "Pst", "Ps", "Y", "Pst", "Ps"}),
      Row({"", u.Length, u.Length, u.Length, u.Length, u.Length, u.Length, "", "", u.Length, "", "", u.Length, "", ""})};
  Table(Destination, "100%", header, body, {});
}

// Fills four vectors, one entry per tank each, for Report_BottomOutflow. Cdb and Bounded hold one
// value for both sides, taken from the port pass.
void TNavoProbOilOutflow::Report_SimpleBottomDamageProbabilities(std::vector<std::string>& Destination,
                                                                 const std::vector<TNavoTank*>& Tanks,
                                                                 std::vector<double>& Port,
                                                                 std::vector<double>& Starboard,
                                                                 std::vector<double>& Cdb, std::vector<bool>& Bounded) {
  const TUnits u(FOwner->ProjectSettings().FProjectUnits);
  Port.clear();
  Starboard.clear();
  Cdb.clear();
  Bounded.clear();
  std::vector<std::string> body;
  for (TNavoTank* tank : Tanks) {
    std::vector<std::string> cells{TankName(tank)};
    for (const TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
      double x1, x2, xa, xf, yp, ys, z, cdb, pbl = 0.0, pbt = 0.0, pbv = 0.0;
      bool bounded = false;
      CalculateBottomDamageParameters(side, *tank, x1, x2, xa, xf, yp, ys, z, cdb, bounded);
      const double p = Pb(x1, x2, yp, ys, z, pbl, pbt, pbv);
      // The port pass also writes the eight columns common to both sides, so it must come first:
      // the name and these eight, then four for each side, make the 17 of the header.
      if (side == hhPort) {
        Port.push_back(p);
        Cdb.push_back(cdb);
        Bounded.push_back(bounded);
        cells.insert(cells.end(), {Num(x1, 3), Num(x2, 3), Num(x1 - FAftTerminal, 3), Num(x2 - FAftTerminal, 3),
                                   Num(z, 3), Num(cdb, 2), Num(pbl, 4), Num(pbv, 4)});
      } else {
        Starboard.push_back(p);
      }
      // Ys is printed before Yp, the reverse of the order in which Pb takes them.
      cells.insert(cells.end(), {Num(ys, 3), Num(yp, 3), Num(pbt, 4), HTMLBold(Num(p, 4))});
    }
    body.push_back(Row(cells, {}, {"left", "right"}));
    StepProgress();
  }
  const std::vector<std::string> header{
      Row({Large(Text(325))}, {17}, {"left"}),
      Row({HTMLBold(Text(314)), HTMLBold(Text(486)), HTMLBold(Text(487))}, {9, 4, 4}, {"center"}),
      Row({HTMLBold(Text(345)), "X1", "X2", "Xa", "Xf", "Z", "Cdb", "Pbl", "Pbv", "Ys", "Yp", "Pbt", "Pb", "Ys", "Yp",
           "Pbt", "Pb"}),
      Row({"", u.Length, u.Length, u.Length, u.Length, u.Length, "", "", "", u.Length, u.Length, "", "", u.Length,
           u.Length, "", ""})};
  Table(Destination, "100%", header, body, {});
}

// Writes no table itself: the Ps overload for a whole tank gets Destination and returns both
// probabilities. The vectors are sized beforehand because their elements are passed in to be
// filled.
void TNavoProbOilOutflow::Report_HypotheticalSideDamageProbabilities(std::vector<std::string>& Destination,
                                                                     const std::vector<TNavoTank*>& Tanks,
                                                                     std::vector<double>& Port,
                                                                     std::vector<double>& Starboard) {
  Port.assign(Tanks.size(), 0.0);
  Starboard.assign(Tanks.size(), 0.0);
  for (size_t i = 0; i < Tanks.size(); ++i) {
    Ps(*Tanks[i], &Destination, Port[i], Starboard[i]);
    StepProgress();
  }
}

// Counterpart for bottom damage, again leaving the output to the overload for a whole tank. Sizing
// the vectors wipes the side damage values, which Report_SideOutflow has used by then.
void TNavoProbOilOutflow::Report_HypotheticalBottomDamageProbabilities(std::vector<std::string>& Destination,
                                                                       const std::vector<TNavoTank*>& Tanks,
                                                                       std::vector<double>& Port,
                                                                       std::vector<double>& Starboard,
                                                                       std::vector<double>& Cdb,
                                                                       std::vector<bool>& Bounded) {
  Port.assign(Tanks.size(), 0.0);
  Starboard.assign(Tanks.size(), 0.0);
  // 0.6 is the starting value; the same element is handed to Pb for port and then for starboard,
  // and what it holds afterwards is what the outflow table multiplies by.
  Cdb.assign(Tanks.size(), 0.6);
  Bounded.assign(Tanks.size(), false);
  for (size_t i = 0; i < Tanks.size(); ++i) {
    Pb(*Tanks[i], &Destination, hhPort, Cdb[i], Port[i]);
    Pb(*Tanks[i], &Destination, hhStarboard, Cdb[i], Starboard[i]);
    double ys = 0.0, yp = 0.0;
    // A plain bool is needed in between, since an element of std::vector<bool> cannot be bound to
    // a bool reference.
    bool bounded = false;
    // Called only for the bottom shell flag; ys and yp are dropped, and the port result stands for
    // both sides.
    CalculateYsYpValue(*Tanks[i], hhPort, ys, yp, bounded);
    Bounded[i] = bounded;
    StepProgress();
  }
}

// Comes after the probability tables, so notes collected during them are included. PrepareHull
// empties the list, so notes from an earlier run do not return.
void TNavoProbOilOutflow::Report_Notes(std::vector<std::string>& Destination) const {
  for (const std::string& note : FNotes) Destination.push_back("<p>" + HTMLBold(EscapeHTML(note)) + "</p>");
}

// Reads the totals left by the outflow steps. For a ship not held to the regulation only the
// verdict row is written, and it is favourable because Complies() then returns true.
void TNavoProbOilOutflow::Report_Results(std::vector<std::string>& Destination) const {
  const int32_t wd = WeightDecimals();
  const bool full = HeldToRegulation();
  std::vector<std::string> header{Row({HTMLBold(Text(653))}, {5}, {"center"})};
  std::vector<std::string> body, footer;
  const TColor grey = RGBColor(0xDD, 0xDD, 0xDD);
  if (full) {
    header.push_back(Row({"", HTMLBold(EscapeHTML(GetUserString(1168))), HTMLBold(EscapeHTML(GetUserString(1187))), HTMLBold(Text(318)), ""}));
    // The same halves as in MeanOutflow, repeated to show each step; the two must stay in line or
    // the rows will not lead to the total. With means of 35 for the side and 10 and 20 for the
    // bottom, the tides give 0.7 · 10 + 0.3 · 20 = 13 and the total is 0.4 · 35 + 0.6 · 13 = 21.8.
    const double oms = (FOutflow_SideDamage_PS + FOutflow_SideDamage_SB) / 2.0;
    const double omb0 = (FOutflow_BottomDamage_0_PS + FOutflow_BottomDamage_0_SB) / 2.0;
    const double omb25 = (FOutflow_BottomDamage_25_PS + FOutflow_BottomDamage_25_SB) / 2.0;
    // Ps here is the port outflow and hides the method of that name inside the lambda.
    const auto line = [&](const std::string& Caption, double Ps, double Sb, double Mean) {
      return Row({Caption, Num(Ps, wd), Num(Sb, wd), HTMLBold(Num(Mean, wd)), ""}, {}, {"left", "right"});
    };
    body.push_back(line(Text(313), FOutflow_SideDamage_PS, FOutflow_SideDamage_SB, oms));
    body.push_back(line(Text(314) + " (0.0)", FOutflow_BottomDamage_0_PS, FOutflow_BottomDamage_0_SB, omb0));
    body.push_back(line(Text(314) + " (2.5)", FOutflow_BottomDamage_25_PS, FOutflow_BottomDamage_25_SB, omb25));
    body.push_back(line(Text(314), OverTides(FOutflow_BottomDamage_0_PS, FOutflow_BottomDamage_25_PS),
                        OverTides(FOutflow_BottomDamage_0_SB, FOutflow_BottomDamage_25_SB), OverTides(omb0, omb25)));
    body.push_back(Row({Text(318), "", "", HTMLBold(Num(MeanOutflow(), wd)), ""}, {}, {"left", "right"}));
    footer.push_back(Row({"", HTMLBold(Text(505)), "", HTMLBold(Text(506)), HTMLBold(Text(376))}));
    // These two tests must match those in Complies(), tolerance included, or a row could
    // contradict the verdict below it. The factor lets a value equal to its limit pass despite
    // rounding.
    const bool capacity = FMaxIndividualCapacity <= MaxIndividualCapacity() * (1.0 + 1e-9);
    const bool mean = MeanOutflowParameter() <= RequiredValue() * (1.0 + 1e-9);
    footer.push_back(HTMLTableRow(grey,
                                  {Text(321), HTMLBold(Num(FMaxIndividualCapacity, 1)), CompareTypeToHTML(ctLessOrEqual),
                                   HTMLBold(Num(MaxIndividualCapacity(), 1)), ComplianceToHTML(capacity)},
                                  {}, {"left", "right", "center", "right", "center"}));
    footer.push_back(HTMLTableRow(grey,
                                  {Text(319), HTMLBold(Num(MeanOutflowParameter(), 4)), CompareTypeToHTML(ctLessOrEqual),
                                   HTMLBold(Num(RequiredValue(), 4)), ComplianceToHTML(mean)},
                                  {}, {"left", "right", "center", "right", "center"}));
  }
  const bool complies = Complies();
  footer.push_back(Row({HTMLBold(HTMLFont("+1", complies ? RGBColor(0, 128, 0) : clRed, Text(complies ? 886 : 887)))},
                       {5}, {"center"}));
  Destination.push_back("<br>");
  // The border is always drawn here, whatever the preference says, and "groups" puts lines only
  // between header, body and footer.
  HTMLTable(Destination, "80%", 1, ftBox, "groups", FOwner->Preferences().FHTMLReportFontSize, header, body, footer, "");
}

}  // namespace navo
