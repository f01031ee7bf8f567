// The reports of the deterministic damage stability: input data, permeabilities, the
// extended report of all port cases, the tank overview and the openings table.
#include <algorithm>
#include <cmath>

#include "damage/damage_report_text.h"
#include "damage/damage_stability.h"
#include "loading/loading_host.h"
#include "model/critical_point.h"
#include "model/weight_group.h"
#include "report/report_picture.h"
#include "tanks/tank.h"
#include "foundation/user_strings.h"

namespace navo {

// Writes the damage extents, the precision and, when there are any, the bulkheads as centred
// tables. It appends to Lines without a page frame of its own, so a caller such as Report_Extended
// can place it inside its own.
void TNavoDamageStability::Report_InputData(std::vector<std::string>& Lines) const {
  damage_report::TWriter w(FOwner->ModelOwner());
  const TNavoDamageStabilityPreferences& p = *FPreferences;
  const auto row = [](const std::string& Caption, const std::string& Value, const std::string& Unit) {
    return HTMLTableRow(-1, {Caption, Value, Unit}, {}, {"left", "right", "left"});
  };
  // A damage reaches no further than the hull: an extent past it (the settings start at
  // 1000) reads as what it does, not as the figure it was given.
  T3DCoordinate hullMin, hullMax;
  FOwner->HydrostaticsExtents(hullMin, hullMax);
  // Without a hull that has length and height there is nothing to measure an extent against, so
  // each figure is then printed as it was set.
  const bool hull = hullMax.X > hullMin.X && hullMax.Z > hullMin.Z;
  // With a hull from X 0 to 100, a damage length of 1000 is past the reach of 100 and shows the
  // Past text without a unit, while 40 shows as a number with the length unit. A value equal to
  // the reach still prints as a number.
  const auto extent = [&](const std::string& Caption, float Value, float Reach, const std::string& Past) {
    if (hull && Value > Reach) return row(Caption, w.Escape(Past), "");
    return row(Caption, w.Number(Value, 3), w.Length());
  };
  Lines.push_back("<Center>");
  THTMLStringArray header{HTMLTableRow(-1, {HTMLBold(HTMLUserString(728))}, {3}, {"center"})};
  THTMLStringArray body;
  // When bulkheads set the damage length, a text takes the place of the stored figure, and the
  // height row further down is left out.
  if (p.UseBulkheadForDamageLength())
    body.push_back(row(HTMLUserString(901), HTMLUserString(942), ""));
  else
    body.push_back(extent(HTMLUserString(901), p.DamageLength(), hullMax.X - hullMin.X,
                          GetUserString(1223)));
  // Inboard of the shell a damage stops at the centre line.
  if (!p.UseSymmetricDamages())
    body.push_back(extent(HTMLUserString(902), p.DamagePenetration(),
                          std::max(std::fabs(hullMin.Y), std::fabs(hullMax.Y)), GetUserString(1224)));
  if (!p.UseBulkheadForDamageLength())
    body.push_back(extent(HTMLUserString(903), p.DamageHeight(), hullMax.Z - hullMin.Z,
                          GetUserString(1225)));
  // The hull and the tanks are calculated at the precision of the run, which may be
  // higher than the one the load cases were solved with.
  const std::string precision = GetUserString(1566 + static_cast<int32_t>(FOwner->Precision()));
  // The name is found by adding the enum's value to 1566, so the user strings from there on must
  // stay in the order of the precision values.
  body.push_back(row(HTMLUserString(1565), w.Escape(precision), ""));
  HTMLTable(Lines, "50%", w.Border(), ftBox, "groups", w.FontSize(), header, body, {}, w.RawText(655));
  if (p.NumberOfBulkheads() > 0) {
    Lines.push_back("<br>");
    THTMLStringArray bulkheads{HTMLTableRow(-1, {HTMLBold(HTMLUserString(904))}, {3}, {"center"})};
    THTMLStringArray rows;
    for (int32_t i = 0; i < p.NumberOfBulkheads(); ++i)
      rows.push_back(
          row(HTMLBold(std::to_string(i + 1)), w.Number(p.Bulkheads()[static_cast<size_t>(i)], 3), w.Length()));
    HTMLTable(Lines, "50%", w.Border(), ftBox, "groups", w.FontSize(), bulkheads, rows, {}, w.RawText(655));
  }
  Lines.push_back("</Center>");
}

// Lists a permeability for the kinds of space that at least one tank uses, then one for each
// user-defined group with tanks. The kinds take theirs from the preferences, the user groups bring
// their own.
void TNavoDamageStability::Report_DamagePermeabilities(std::vector<std::string>& Lines) const {
  damage_report::TWriter w(FOwner->ModelOwner());
  const TNavoLoadingHost& loading = FOwner->LoadingHost();
  // The kinds of space (and user groups) that hold tanks.
  std::vector<int32_t> used;
  std::vector<const TNavoWeightGroup*> users;
  for (int32_t i = 0; i < loading.NumberOfTanks(); ++i) {
    const TNavoWeightGroup* g = loading.TankWeightGroup(loading.GetTank(i));
    if (g == nullptr) continue;
    used.push_back(g->WeightGroupType());
    // Duplicates in used do no harm since it is only searched, but users gives one row per entry,
    // so a group is added once however many tanks it has.
    if (g->WeightGroupType() == pdUser && std::find(users.begin(), users.end(), g) == users.end()) users.push_back(g);
  }
  THTMLStringArray body;
  for (int32_t i = 0; i < FPreferences->NumberOfPermeabilities(); ++i) {
    const TNavoDamagePermeability r = FPreferences->GetDamagePermeability(i);
    if (std::find(used.begin(), used.end(), r.WeightGroup) == used.end()) continue;
    body.push_back(HTMLTableRow(-1,
                                {w.Escape(GetWeightGroupTypeName(static_cast<TNavoWeightGroupType>(r.WeightGroup))),
                                 w.Number(r.Permeability, 4)},
                                {}, {"left", "right"}));
  }
  for (const TNavoWeightGroup* g : users)
    body.push_back(HTMLTableRow(-1,
                                {w.Escape(g->Description()) + " (" + w.Escape(GetWeightGroupTypeName(pdUser)) + ")",
                                 w.Number(g->UserDefinedPermeability(), 4)},
                                {}, {"left", "right"}));
  // With no rows the section is left out whole, heading and line break included.
  if (body.empty()) return;
  const THTMLStringArray header{
      HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, HTMLUserString(638)))}, {2}, {"left"}),
      HTMLTableRow(-1, {HTMLBold(HTMLUserString(315)), HTMLBold(HTMLUserString(690))}, {},
                   {"left", "right"})};
  Lines.push_back("<br>");
  Lines.push_back("<center>");
  HTMLTable(Lines, "50%", w.Border(), ftBox, "groups", w.FontSize(), header, body, {}, w.RawText(818));
  Lines.push_back("</center>");
}

// Fills Report afresh with one HTML document: the input data, then the port cases, each starting
// on a new page. Progress may be null; otherwise it gets the number of port cases as maximum and
// one step after each case.
void TNavoDamageStability::Report_Extended(TNavoDamageReport& Report, TNavoDamageProgress* Progress) {
  damage_report::TWriter w(FOwner->ModelOwner());
  Report = {};
  w.Begin(Report.Lines);
  Report_InputData(Report.Lines);
  Report.Lines.push_back(HTMLPageBreak());
  if (Progress != nullptr) Progress->SetMaximum(NumberOfPortCases());
  for (int32_t i = 0; i < NumberOfPortCases(); ++i) {
    // The break goes before each case but the first, as the input data already ended with one;
    // this leaves no empty page at the end.
    if (i > 0) Report.Lines.push_back(HTMLPageBreak());
    GetPortCase(i)->Report_Extended(Report.Lines, &Report, FPreferences->ShowDetailedCriteriaData(), nullptr);
    if (Progress != nullptr) Progress->Step();
  }
  w.End(Report.Lines);
}

// Appends a picture of the tank arrangement and one table per weight group that has tanks. Report
// is not reset and no html or body tags are written, so that frame is left to the caller. Without
// tanks nothing is added.
void TNavoDamageStability::CreateTankOverview(TNavoDamageReport& Report) {
  damage_report::TWriter w(FOwner->ModelOwner());
  const TNavoLoadingHost& loading = FOwner->LoadingHost();
  TNavoTanks tanks;
  AssembleTanks(tanks);
  if (tanks.empty()) return;
  FTankArrangement.SetDefaultViews(tanks);
  if (FTankArrangement.NumberOfViews() > 0) {
    // Drawn at twice the size it is shown at, its labels no smaller than the tables'.
    constexpr int32_t width = 1300, height = 950, shown = 2;
    // The bitmap is asked for at 1300 by 950 pixels and shown at half that, 650 by 475, so the
    // text height is worked out from both sizes.
    TBitmap picture = FTankArrangement.DrawToBitmap(
        width, height, std::vector<TNavoFilledTank>{},
        ReportPictureTextHeight(width, width / shown, height / shown, w.FontSize()));
    if (picture.Width() > 0) {
      // The size is read from the bitmap before it is moved into Images. Line and picture are
      // added together, so both lists keep the same order.
      Report.Lines.push_back(
          HTMLImage(picture.Width() / shown, picture.Height() / shown, w.RawText(664), ""));
      Report.Images.push_back(std::move(picture));
    }
  }
  const TNavoModelOwner& model = FOwner->ModelOwner();
  for (int32_t g = 0; g < loading.NumberOfWeightGroups(); ++g) {
    const TNavoWeightGroup* group = loading.GetWeightGroup(g);
    std::vector<TNavoTank*> members;
    for (TNavoTank* t : tanks)
      if (loading.TankWeightGroup(t) == group) members.push_back(t);
    // A null group would match the tanks that have no group, so it is passed over here along with
    // groups without tanks.
    if (group == nullptr || members.empty()) continue;
    // The overview shows the permeability a run gives the tanks.
    THTMLStringArray header{
        HTMLTableRow(-1, {HTMLBold(HTMLFont("+1", -1, w.Escape(group->Description())))}, {11}, {"left"})};
    header.push_back(
        HTMLTableRow(-1,
                     {HTMLBold(HTMLUserString(309)), HTMLBold(HTMLUserString(310)),
                      HTMLBold(HTMLUserString(638)), HTMLBold(HTMLUserString(350)),
                      HTMLBold(HTMLUserString(303)), HTMLBold(HTMLUserString(301)), HTMLBold(HTMLUserString(302)), "",
                      HTMLBold(HTMLUserString(820)), HTMLBold(HTMLUserString(821))},
                     {}, {"left", "left", "right", "right", "right", "right", "right", "left", "right", "right"}));
    header.push_back(HTMLTableRow(
        -1, {"", "", "", w.Volume(), w.Length(), w.Length(), w.Length(), "", w.Length(), w.Length()}, {}, {"right"}));
    THTMLStringArray body;
    double total = 0, mx = 0, my = 0, mz = 0;
    for (TNavoTank* t : members) {
      const float mu = t->GetPermeability();
      const float dp = RunPermeability(t);
      // The tank's own permeability is divided out of its volume before the run's is applied: 95
      // at 0.95 is 100 gross, and 85 at a run value of 0.85. A permeability of zero gives volume 0
      // instead of a division by zero.
      const double volume = mu > 0 ? t->GetMaxVolume() / mu * dp : 0.0;
      const T3DCoordinate cog = t->GetCentreOfGravity();
      total += volume;
      mx += volume * cog.X;
      my += volume * cog.Y;
      mz += volume * cog.Z;
      body.push_back(
          HTMLTableRow(-1,
                       {w.Escape(t->GetDescription()), w.Escape(t->Abbreviation()), w.Number(dp, 3),
                        w.Number(volume, 2), w.Number(cog.Z, 3), w.Number(cog.X, 3), w.WithSide(cog.Y, 3), "",
                        w.Number(t->GetMin().X, 3), w.Number(t->GetMax().X, 3)},
                       {}, {"left", "left", "right", "right", "right", "right", "right", "left", "right", "right"}));
    }
    // The common centre is moment over volume: 100 at X 10 and 300 at X 20 give 7000 / 400 = 17.5.
    // A group with no volume shows zeros.
    const double c = total > 0 ? 1.0 / total : 0.0;
    body.push_back(HTMLTableRow(-1,
                                {HTMLBold(HTMLUserString(37)), "", "", w.Number(total, 2), w.Number(mz * c, 3),
                                 w.Number(mx * c, 3), w.WithSide(my * c, 3), "", "", ""},
                                {}, {"left", "left", "right", "right", "right", "right", "right"}));
    Report.Lines.push_back("<br>");
    HTMLTable(Report.Lines, "100%", w.Border(), ftBox, "groups", w.FontSize(), header, body, {}, "");
    Report.Lines.push_back("<br>");
  }
  (void)model;
}

void TNavoDamageStability::CreateOpeningsTable(std::vector<std::string>& Lines) const {
  CreateCriticalPointsTable(FOwner->ModelOwner(), {ctMarginline, ctDownFlooding, ctWeatherTight, ctTankConnection},
                            Lines);
}

void CreateCriticalPointsTable(const TNavoModelOwner& Model, const std::vector<TNavoCriticalPointType>& Types,
                               std::vector<std::string>& Lines) {
  // The cast is needed because the writer holds a non-const reference; the calls made here just
  // read preferences.
  damage_report::TWriter w(const_cast<TNavoModelOwner&>(Model));
  const TNavoModelOwner& model = Model;
  THTMLStringArray body;
  // Types is the outer loop so that the rows are grouped by type in the order asked for, with the
  // model's own order inside each type. A type named twice would list its points twice.
  for (TNavoCriticalPointType type : Types)
    for (int32_t i = 0; i < model.NumberOfCriticalPoints(); ++i) {
      const TNavoCriticalPoint* p = model.GetCriticalPoint(i);
      if (p == nullptr || p->FPointType != type) continue;
      std::vector<std::string> cells;
      for (const std::string& text : p->ReportData()) cells.push_back(w.Escape(text));
      body.push_back(
          HTMLTableRow(-1, cells, {}, {"left", "left", "right", "right", "right", "center", "left", "left", "center"}));
    }
  if (body.empty()) return;
  const THTMLStringArray header{HTMLTableRow(
      -1,
      {HTMLBold(HTMLUserString(298)), HTMLBold(HTMLUserString(299)), HTMLBold(HTMLUserString(210)),
       HTMLBold(HTMLUserString(211)), HTMLBold(HTMLUserString(212)), HTMLBold(HTMLUserString(331)),
       HTMLBold(HTMLUserString(724)), HTMLBold(HTMLUserString(661)), HTMLBold(HTMLUserString(873))},
      {}, {"left"})};
  Lines.push_back("<br>");
  HTMLTable(Lines, "100%", w.Border(), ftBox, "groups", w.FontSize(), header, body, {}, "");
  Lines.push_back("<br>");
}

}  // namespace navo
