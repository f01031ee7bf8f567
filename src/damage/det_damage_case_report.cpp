// The extended report of one deterministic case: the arrangement with the damage drawn,
// the damaged spaces, the load-case particulars, the intermediate stages and the results
// of the final stage of flooding.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "damage/damage_report_text.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/solver/curve_end_text.h"
#include "model/project_settings.h"
#include "model/critical_point.h"
#include "report/report_picture.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "stability/gz_curve.h"
#include "tanks/tank.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// Tanks four to a row in bold, the last row padded.
void TankRows(const damage_report::TWriter& W, TNavoTanks Tanks, THTMLStringArray& Body) {
  TNavoDamageCase::SortTanksByName(Tanks);
  for (size_t i = 0; i < Tanks.size(); i += 4) {
    std::vector<std::string> cells;
    for (size_t k = i; k < i + 4; ++k)
      cells.push_back(k < Tanks.size() ? HTMLBold(W.Escape(Tanks[k]->GetPreferredDescription())) : "");
    Body.push_back(HTMLTableRow(-1, cells, {}, {"left"}));
  }
}

using damage_report::kCriteriaFailed;
using damage_report::kCurveFailed;

// The criteria section of the final stage, or of the intermediate stages; null without.
TNavoCriterionSection* FinalStageCriteria(const TNavoDetDamageCase& Case) {
  return Case.ParentList() != nullptr ? Case.ParentList()->Preferences().Criteria() : nullptr;
}
TNavoCriterionSection* IntermediateStageCriteria(const TNavoDetDamageCase& Case) {
  return Case.ParentList() != nullptr ? Case.ParentList()->Preferences().IntermediateCriteria() : nullptr;
}

// Said where a curve would stand whose levers rise through zero on neither side.
constexpr int32_t kNoEquilibriumEitherSide = 7651;

// Whether the righting levers of Input rise through zero, on their side or (mirrored)
// the other: a curve without an equilibrium is not drawn.
bool Balances(const TNavoCriteriaInput& Input) {
  float heel = 0, draft = 0, trim = 0;
  T3DPlane plane{};
  return FindEquilibriumWaterline(Input, heel, draft, plane, trim);
}

// A GZ curve for the report's images and its tag; a curve that cannot be drawn is said
// in its place.
std::string GZCurvePicture(const damage_report::TWriter& W, TNavoCriterionSection& Section,
                           const TNavoCriteriaInput& Input, const TNavoCriticalPoints* SkipOpenings, int32_t Width,
                           int32_t Height, const std::string& Name, TNavoDamageReport& Report) {
  try {
    constexpr int32_t scale = TNavoDamageReport::kPictureScale;
    TBitmap gz = Section.DrawGZCurve(Input, Width, Height, SkipOpenings, false,
                                     ReportPictureTextHeight(Width, Width / scale, Height / scale, W.SmallestType()));
    if (gz.Width() <= 0) return "";
    std::string tag = HTMLImage(Width / scale, Height / scale, Name, "");
    Report.Images.push_back(std::move(gz));
    return tag;
  } catch (const std::exception& error) {
    return W.FailureNote(kCurveFailed, error);
  }
}

// The heading and the tank arrangement with the damage drawn.
void ReportArrangement(const damage_report::TWriter& W, TNavoDetDamageCase& Case, TNavoDamageReport* Report,
                       std::vector<std::string>& Lines) {
  const std::string description = Case.GetDescription();
  Lines.push_back("<h3>" + HTMLBold(HTMLUserString(626) + " : " + W.Escape(description)) + "</h3>");
  Lines.push_back("<center>");
  if (Case.ParentList() == nullptr || Report == nullptr) return;
  constexpr int32_t scale = TNavoDamageReport::kPictureScale;
  constexpr int32_t width = TNavoDamageReport::kPictureWidth, height = TNavoDamageReport::kPictureHeight;
  TBitmap picture = Case.ParentList()->TankArrangement().DrawToBitmap(
      width, height, Case, ReportPictureTextHeight(width, width / scale, height / scale, W.SmallestType()));
  if (picture.Width() > 0) {
    // The picture's bookmark reads the case's own name; its file name drops the full stop.
    Lines.push_back(HTMLImage(picture.Width() / scale, picture.Height() / scale, description, ""));
    Report->Images.push_back(std::move(picture));
  }
}

// The damaged spaces, and those flooded beyond the damage.
void ReportDamagedSpaces(const damage_report::TWriter& W, const TNavoDetDamageCase& Case,
                         std::vector<std::string>& Lines) {
  THTMLStringArray spaces{HTMLTableRow(damage_report::kGrey, {HTMLBold(HTMLUserString(875))}, {4}, {"left"})};
  TankRows(W, Case.Tanks(), spaces);
  TNavoTanks more;
  Case.Solution().AssembleAdditionalFloodedTanks(Case.Tanks(), more);
  if (!more.empty()) {
    spaces.push_back(
        HTMLTableRow(damage_report::kGrey, {HTMLBold(HTMLUserString(1059))}, {4}, {"left"}));
    TankRows(W, more, spaces);
  }
  HTMLTable(Lines, "100%", W.Border(), ftBox, "groups", W.FontSize() - 1, {}, spaces, {}, "");
}

// Weight and centre of gravity of the load case intact and damaged: LCG, TCG, the solid
// VCG and VCG' (raised by the free surfaces' GG'). A figure not computed is a dash, its
// reason under the table.
void ReportLoadCaseParticulars(const damage_report::TWriter& W, const TNavoDetDamageCase& Case,
                               const TNavoIntactCondition& Intact, std::vector<std::string>& Lines) {
  const std::string dash = "-";
  // The description on the left, the figures and their heads on the right.
  const std::vector<std::string> align{"left", "right", "right", "right", "right", "right"};
  const auto row = [&W, &dash, &align](const std::string& Caption, std::optional<float> Weight, const T3DCoordinate* G,
                               std::optional<float> FluidVCG) {
    const std::vector<std::string> lcg{G != nullptr ? W.Number(G->X, 3) : dash,
                                       G != nullptr ? W.WithSide(G->Y, 3) : dash};
    const std::vector<std::string> vcg{G != nullptr ? W.Number(G->Z, 3) : dash,
                                       FluidVCG ? W.Number(*FluidVCG, 3) : dash};
    std::vector<std::string> cells{Caption, Weight ? W.Number(*Weight, 2) : dash};
    for (const auto* part : W.XYZ() ? std::vector{&lcg, &vcg} : std::vector{&vcg, &lcg})
      cells.insert(cells.end(), part->begin(), part->end());
    return HTMLTableRow(-1, cells, {}, align);
  };
  std::vector<std::string> titles{HTMLBold(HTMLUserString(298)), HTMLBold(HTMLUserString(4))};
  const std::vector<std::string> lcg{HTMLBold(HTMLUserString(301)), HTMLBold(HTMLUserString(302))};
  const std::vector<std::string> vcg{HTMLBold(HTMLUserString(303)), HTMLBold(HTMLUserString(910))};
  for (const auto* part : W.XYZ() ? std::vector{&lcg, &vcg} : std::vector{&vcg, &lcg})
    titles.insert(titles.end(), part->begin(), part->end());
  const THTMLStringArray header{
      HTMLTableRow(-1, {HTMLBold(HTMLUserString(249))}, {6}, {"center"}),
      HTMLTableRow(-1, titles, {}, align),
      HTMLTableRow(-1, {"", W.Weight(), W.Length(), W.Length(), W.Length(), W.Length()}, {}, align)};
  const TNavoDetDamageCaseSolution& solution = Case.Solution();
  const bool damaged = solution.Solved();
  const THTMLStringArray body{
      row(HTMLUserString(905), Intact.Weight, &Intact.COG, Intact.FluidVCG),
      row(HTMLUserString(906), damaged ? std::optional<float>(solution.DamagedDisplacement()) : std::nullopt,
          damaged ? &solution.DamagedCOG() : nullptr, damaged ? solution.DamagedFluidVCG() : std::nullopt)};
  Lines.push_back("<br>");
  // In the type of the results of the stages beside it.
  HTMLTable(Lines, "100%", W.Border(), ftBox, "groups", W.SmallestType(), header, body, {}, "");
  // Why a figure is missing.
  const std::string fluid = W.RawText(910);
  if (!Intact.FluidVCG)
    Lines.push_back(W.Escape(FormatUserString(1226, {fluid})) +
                    "<br>");
  if (!damaged)
    Lines.push_back(W.Escape(GetUserString(1227)) + "<br>");
  else if (!solution.DamagedFluidVCG())
    Lines.push_back(W.Escape(FormatUserString(1228, {fluid})) +
                    "<br>");
  Lines.push_back("<br>");
}

using TStages = std::vector<const TNavoDetDamageCaseSolution*>;

// Whether the stages lean to sides that differ: the angle column then cannot say the side
// of every stage's records, and each stage's heading names its own.
bool StagesOnBothSides(const TStages& Stages) {
  bool port = false, starboard = false;
  for (const TNavoDetDamageCaseSolution* s : Stages) {
    port = port || s->LeverSide() == hhPort;
    starboard = starboard || s->LeverSide() == hhStarboard;
  }
  return port && starboard;
}

// A group of four columns (draught, trim, displacement, GZ) per stage, after the angle.
THTMLStringArray IntermediateStageHeader(const damage_report::TWriter& W, const TStages& Stages) {
  std::vector<std::string> head{""}, titles{HTMLBold(HTMLUserString(877))}, units{W.Angle()};
  const bool bothSides = StagesOnBothSides(Stages);
  for (size_t k = 0; k < Stages.size(); ++k) {
    std::string title = HTMLUserString(67) + " " + std::to_string(25 * (k + 1)) + "%";
    if (bothSides)
      title += ", " + HTMLUserString(485) + HTMLUserString(Stages[k]->LeverSide() == hhStarboard ? 487 : 486);
    head.push_back(HTMLBold(title));
    for (const int32_t n : {326, 327, 458, 328}) titles.push_back(HTMLBold(HTMLUserString(n)));
    for (const std::string& u : {W.Length(), W.Length(), W.Weight(), W.Length()}) units.push_back(u);
  }
  std::vector<int32_t> spans(1, 1);
  for (size_t k = 0; k < Stages.size(); ++k) spans.push_back(4);
  return {HTMLTableRow(damage_report::kGrey, head, spans, {"center"}), HTMLTableRow(-1, titles, {}, {"right"}),
          HTMLTableRow(-1, units, {}, {"right"})};
}

// The stages' stability records side by side, row by row; a stage with fewer records is
// dashed out below its last.
void IntermediateStageRecords(const damage_report::TWriter& W, const TStages& Stages, THTMLStringArray& Body) {
  size_t rows = 0;
  for (const TNavoDetDamageCaseSolution* s : Stages) rows = std::max(rows, s->Stabilitydata().size());
  const bool bothSides = StagesOnBothSides(Stages);
  for (size_t r = 0; r < rows; ++r) {
    std::vector<std::string> cells{""};
    for (const TNavoDetDamageCaseSolution* s : Stages) {
      if (r < s->Stabilitydata().size()) {
        const TNavoDamageStabilityData& d = s->Stabilitydata()[r];
        if (cells[0].empty()) cells[0] = bothSides ? W.Number(std::fabs(d.Angle), 1) : W.WithSide(d.Angle, 1);
        for (const std::string& c :
             {W.Number(d.Draft, 3), W.Number(d.Trim, 3), W.Number(d.Displacement, 2), W.Number(d.GZ, 3)})
          cells.push_back(c);
      } else {
        for (int32_t i = 0; i < 4; ++i) cells.push_back("-");
      }
    }
    Body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
  }
}

// Under each stage its GZ curve and what the intermediate criteria found: the heel, the
// largest GZ and the range.
void IntermediateStageResults(const damage_report::TWriter& W, const TNavoDetDamageCase& Case, const TStages& Stages,
                              TNavoDamageReport* Report, THTMLStringArray& Body) {
  TNavoCriterionSection* intermediate = IntermediateStageCriteria(Case);
  const std::string name = W.RawText(367) + " " + Case.GetDescription();
  std::vector<std::string> pictures{""}, heel{""}, maxGZ{""}, range{""};
  std::vector<int32_t> pictureSpans{1}, pairSpans{1};
  for (const TNavoDetDamageCaseSolution* s : Stages) {
    TNavoCriticalPoints skip;
    TNavoCriteriaInput input;
    Case.FillCriteriaInput(s, &skip, input);
    std::string picture;
    if (intermediate != nullptr && s->NGZData() > 0) {
      try {
        intermediate->EvaluateStability(input, false, &skip, nullptr);
        if (!Balances(input))
          picture = HTMLBold(W.Text(kNoEquilibriumEitherSide));
        else if (Report != nullptr)
          picture = GZCurvePicture(W, *intermediate, input, nullptr, 500, 300, name, *Report);
      } catch (const std::exception& error) {
        picture = W.FailureNote(kCriteriaFailed, error);
      }
    }
    pictures.push_back(picture);
    pictureSpans.push_back(4);
    for (auto [cells, n, value] : {std::tuple{&heel, 545, W.WithSide(ShipHeel(input, input.HeelingAngle), 1)},
                                   std::tuple{&maxGZ, 639, W.Number(input.MaxGZ, 3)},
                                   std::tuple{&range, 640, W.Number(input.Range, 1)}}) {
      cells->push_back(HTMLBold(HTMLUserString(n)));
      cells->push_back(value);
    }
    pairSpans.push_back(2);
    pairSpans.push_back(2);
  }
  Body.push_back(HTMLTableRow(-1, pictures, pictureSpans, {"center"}));
  for (const auto* cells : {&heel, &maxGZ, &range}) Body.push_back(HTMLTableRow(-1, *cells, pairSpans, {"left"}));
}

void ReportIntermediateStages(const damage_report::TWriter& W, const TNavoDetDamageCase& Case,
                              TNavoDamageReport* Report, std::vector<std::string>& Lines) {
  TStages stages;
  for (int32_t k = 0; k < Case.NumberOfIntermediateSolutions(); ++k) stages.push_back(Case.IntermediateSolution(k));
  if (stages.empty()) return;
  THTMLStringArray body;
  IntermediateStageRecords(W, stages, body);
  IntermediateStageResults(W, Case, stages, Report, body);
  HTMLTable(Lines, "100%", W.Border(), ftBox, "groups", W.SmallestType(), IntermediateStageHeader(W, stages), body,
            {}, "");
}

// The openings the final stage was solved with.
void ReportIncludedOpenings(const damage_report::TWriter& W, const TNavoDetDamageCaseSolution& Solution,
                            std::vector<std::string>& Lines) {
  if (Solution.IncludeOpenings().empty()) return;
  THTMLStringArray header{
      HTMLTableRow(damage_report::kGrey, {HTMLBold(HTMLUserString(878))}, {9}, {"left"}),
      HTMLTableRow(-1,
                   {HTMLBold(HTMLUserString(298)), HTMLBold(HTMLUserString(299)),
                    HTMLBold(HTMLUserString(210)), HTMLBold(HTMLUserString(211)),
                    HTMLBold(HTMLUserString(212)), HTMLBold(HTMLUserString(331)),
                    HTMLBold(HTMLUserString(724)), HTMLBold(HTMLUserString(661)),
                    HTMLBold(HTMLUserString(873))},
                   {}, {"left"}),
      HTMLTableRow(-1, {"", "", W.Length(), W.Length(), W.Length(), "", "", "", ""}, {}, {"left"})};
  THTMLStringArray body;
  for (const TNavoCriticalPoint* p : Solution.IncludeOpenings()) {
    std::vector<std::string> cells;
    for (const std::string& t : p->ReportData()) cells.push_back(W.Escape(t));
    body.push_back(HTMLTableRow(-1, cells, {}, {"left"}));
  }
  HTMLTable(Lines, "100%", W.Border(), ftBox, "groups", W.SmallestType(), header, body, {}, "");
}

// One criterion of the final stage: its name, and its figure with the unit or, for a
// criterion that gives no figure of its own, its verdict. Not judged, it shows a dash;
// one the curve does not reach says so.
std::vector<std::string> CriterionCells(const damage_report::TWriter& W, TNavoCriterionbase& Criterion, bool Judged) {
  std::string name, value, unit;
  Criterion.ShortOutput(name, value, unit);
  if (name.empty()) name = Criterion.Description();
  if (!Judged) {
    value = "-";
    unit.clear();
  } else if (Criterion.NotAssessed()) {
    value = NotAssessedText();
    unit.clear();
  } else if (value.empty()) {
    value = Criterion.Complies() ? W.RawText(394) : W.RawText(398);
  }
  return {W.Escape(name), W.Escape(value), HTMLItalic(W.Escape(unit))};
}

// The final stage's draught, trim and each criterion's result down the left, its
// stability records beside them and its GZ curve (Picture) on the right over all rows.
void ReportFinalResults(const damage_report::TWriter& W, const TNavoDetDamageCase& Case,
                        TNavoCriterionSection* Section, bool Judged, const TNavoCriteriaInput& Input,
                        const std::string& Picture, std::vector<std::string>& Lines) {
  const TNavoDetDamageCaseSolution& solution = Case.Solution();
  const bool dredger = Case.ParentList() != nullptr && Case.ParentList()->VesselType() == fvDredger;
  const int32_t columns = dredger ? 11 : 9;
  const int32_t criteria = Section != nullptr ? Section->Count() : 0;
  const int32_t rows = std::max(criteria + 2, solution.NGZData() + 1);
  float heel = 0, draft = 0, trim = 0;
  T3DPlane plane{};
  const bool found = FindEquilibriumWaterline(Input, heel, draft, plane, trim);
  THTMLStringArray body;
  body.push_back(HTMLTableRow(damage_report::kGrey,
                              {HTMLBold(HTMLUserString(739) + ": " + HTMLUserString(618))},
                              {columns}, {"left"}));
  for (int32_t r = 1; r <= rows; ++r) {
    std::vector<std::string> cells(3);
    if (r == 1) cells = {HTMLUserString(326), found ? W.Number(draft, 3) : HTMLUserString(856), W.Length()};
    if (r == 2) cells = {HTMLUserString(327), found ? W.Number(trim, 3) : HTMLUserString(856), W.Length()};
    if (r >= 3 && r - 3 < criteria) cells = CriterionCells(W, *Section->Items(r - 3), Judged);
    if (r == 1) {
      W.AddRecordTitles(cells, dredger);
    } else if (r - 2 < solution.NGZData()) {
      W.AddRecord(cells, solution.Stabilitydata()[static_cast<size_t>(r - 2)], dredger);
    } else {
      cells.resize(static_cast<size_t>(columns - 1));
    }
    std::vector<int32_t> rowSpans;
    if (r == 1) {
      cells.push_back(Picture);
      rowSpans.assign(cells.size(), 1);
      rowSpans.back() = rows;
    }
    // Every figure to the right, the record's too: left-aligned beside a right-aligned
    // draught, the trim ran into it.
    std::vector<std::string> aligns(cells.size(), "right");
    for (const size_t text : {size_t{0}, size_t{2}, size_t{3}})
      if (text < aligns.size()) aligns[text] = "left";
    body.push_back(HTMLTableRowStyled(-1, cells, {}, rowSpans, aligns, ""));
  }
  HTMLTable(Lines, "100%", W.Border(), ftBox, "groups", W.SmallestType(), {}, body, {}, "");
  // Where the righting levers stop short, the reason stands under them.
  const TNavoProjectSettings* project =
      Case.Owner() != nullptr ? Case.Owner()->LoadingHost().ProjectSettings() : nullptr;
  const std::string end = CurveEndText(solution.CurveEnd(), project != nullptr ? project->ProjectUnits() : fuMetric_M);
  if (!end.empty()) Lines.push_back(HTMLBold(W.Escape(end)) + "<br>");
}

// The final stage of flooding judged against the damage criteria, with the criteria's
// own table when detailed results are asked for.
void ReportFinalStage(const damage_report::TWriter& W, const TNavoDetDamageCase& Case, TNavoDamageReport* Report,
                      bool DetailedResults, std::vector<std::string>& Lines) {
  ReportIncludedOpenings(W, Case.Solution(), Lines);
  TNavoCriterionSection* section = FinalStageCriteria(Case);
  TNavoCriticalPoints skip;
  TNavoCriteriaInput input;
  Case.FillCriteriaInput(&Case.Solution(), &skip, input);
  // Without righting levers there is nothing to judge: the criteria are named, undecided.
  bool judged = false;
  if (section != nullptr && Case.Solution().NGZData() > 0) {
    section->SetNavoship(&Case.Owner()->ModelOwner());
    try {
      section->EvaluateStability(input, false, &skip, nullptr);
      judged = true;
    } catch (const std::exception& error) {
      Lines.push_back(W.FailureNote(kCriteriaFailed, error) + "<br>");
    }
  }
  std::string picture;
  const bool balances = Balances(input);
  if (Case.Solution().NGZData() > 0 && !balances)
    Lines.push_back(HTMLBold(W.Text(kNoEquilibriumEitherSide)) + "<br>");
  if (section != nullptr && Report != nullptr && balances)
    picture = GZCurvePicture(W, *section, input, &skip, 600, 400,
                             W.RawText(367) + " " + W.RawText(618), *Report);
  ReportFinalResults(W, Case, section, judged, input, picture, Lines);
  if (section != nullptr && Case.Solution().NGZData() == 0)
    Lines.push_back(HTMLBold(W.Escape(GetUserString(1229))) +
                    "<br>");
  if (section == nullptr || !DetailedResults || Case.Solution().NGZData() == 0) return;
  Lines.push_back("<br>");
  try {
    section->EvaluateStability(input, true, &skip, &Lines);
  } catch (const std::exception& error) {
    Lines.push_back(W.FailureNote(kCriteriaFailed, error));
  }
}

// A side the user set for every load case is the side the stages and the final stage
// were solved on: the report names it.
void ReportForcedHeelSide(const damage_report::TWriter& W, const TNavoDetDamageCase& Case,
                          std::vector<std::string>& Lines) {
  const TNavoLoadCaseList* list = Case.Owner() != nullptr ? Case.Owner()->LoadCaseList() : nullptr;
  if (list == nullptr) return;
  const TNavoHydrostaticsHeel side = list->CalculationOptions().HydrostaticsHeel();
  if (side != hhPort && side != hhStarboard) return;
  Lines.push_back(HTMLBold(W.Text(485) + W.Text(side == hhPort ? 486 : 487)) + " " + W.Text(7650) + "<br>");
}

}  // namespace

void TNavoDetDamageCase::Report_Summary(std::vector<std::string>& Lines) {
  if (!FSolution->Solved()) return;
  Lines.push_back("<br>");
  TNavoCriterionSection* section = FParent != nullptr ? FParent->Preferences().Criteria() : nullptr;
  if (section == nullptr) return;
  TNavoCriticalPoints skip;
  TNavoCriteriaInput input;
  FillCriteriaInput(FSolution.get(), &skip, input);
  try {
    section->EvaluateStability(input, true, &skip, &Lines);
  } catch (const std::exception& error) {
    Lines.push_back(damage_report::TWriter(FOwner->ModelOwner()).FailureNote(kCriteriaFailed, error));
  }
}

void TNavoDetDamageCase::Report_Extended(std::vector<std::string>& Lines, TNavoDamageReport* Report,
                                         bool DetailedResults, const TNavoIntactCondition* Intact) {
  const damage_report::TWriter w(FOwner->ModelOwner());
  ReportArrangement(w, *this, Report, Lines);
  ReportDamagedSpaces(w, *this, Lines);
  if (Intact != nullptr) ReportLoadCaseParticulars(w, *this, *Intact, Lines);
  if (FSolution->Solved()) ReportForcedHeelSide(w, *this, Lines);
  ReportIntermediateStages(w, *this, Report, Lines);
  Lines.push_back("<br>");
  if (FSolution->Solved()) ReportFinalStage(w, *this, Report, DetailedResults, Lines);
  Lines.push_back("</center>");
}

}  // namespace navo
