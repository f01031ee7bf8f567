// The extended report of one deterministic case: the arrangement with the damage drawn,
// the damaged spaces, the load-case particulars, the intermediate stages and the results
// of the final stage of flooding.
#include <algorithm>
#include <exception>
#include <string>

#include "damage/damage_report_text.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "loading/load_case.h"
#include "loading/loading_host.h"
#include "model/critical_point.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "stability/gz_curve.h"
#include "tanks/tank.h"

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

// What could not be computed, said where it would have stood: a report never looks
// whole when it is not.
std::string FailureNote(const damage_report::TWriter& W, const char* What, const std::exception& Error) {
  return HTMLBold(W.Escape(std::string(What) + ": " + Error.what()));
}

constexpr const char* kCriteriaFailed = "The criteria could not be evaluated";
constexpr const char* kCurveFailed = "The stability curve could not be drawn";

std::string ImageName(std::string Text) {
  std::replace(Text.begin(), Text.end(), '.', '_');
  return Text;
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
  } catch (const std::exception&) {
    // A table the criteria cannot judge writes no results.
  }
}

void TNavoDetDamageCase::Report_Extended(std::vector<std::string>& Lines, TNavoDamageReport* Report,
                                         bool DetailedResults, TNavoLoadCase* LoadCase) {
  damage_report::TWriter w(FOwner->ModelOwner());
  const std::string description = GetDescription();
  Lines.push_back("<h3>" + HTMLBold(w.Text(626, "Damage case") + " : " + w.Escape(description)) + "</h3>");
  Lines.push_back("<center>");
  if (FParent != nullptr && Report != nullptr) {
    TBitmap picture = FParent->FTankArrangement.DrawToBitmap(1950, 1425, *this);
    if (picture.Width() > 0) {
      Lines.push_back(HTMLImage(picture.Width() / 3, picture.Height() / 3, ImageName(description), ""));
      Report->Images.push_back(std::move(picture));
    }
  }
  // Damaged spaces, and those flooded beyond the damage.
  THTMLStringArray spaces{HTMLTableRow(damage_report::kGrey, {HTMLBold(w.Text(875, "Damaged spaces"))}, {4}, {"left"})};
  TankRows(w, FTanks, spaces);
  TNavoTanks more;
  FSolution->AssembleAdditionalFloodedTanks(FTanks, more);
  if (!more.empty()) {
    spaces.push_back(
        HTMLTableRow(damage_report::kGrey, {HTMLBold(w.Text(1059, "Additional flooded compartments"))}, {4}, {"left"}));
    TankRows(w, more, spaces);
  }
  HTMLTable(Lines, "100%", w.Border(), ftBox, "groups", w.FontSize() - 1, {}, spaces, {}, "");

  if (LoadCase != nullptr) {
    const auto coordinates = [&w](const T3DCoordinate& P) {
      const std::vector<std::string> xyz{w.Number(P.X, 3), w.WithSide(P.Y, 3), w.Number(P.Z, 3)};
      return w.XYZ() ? xyz : std::vector<std::string>{xyz[2], xyz[0], xyz[1]};
    };
    std::vector<std::string> titles{HTMLBold(w.Text(298, "Description")), HTMLBold(w.Text(4, "Displacement"))};
    const std::vector<std::string> centre{HTMLBold(w.Text(301, "LCG")), HTMLBold(w.Text(302, "TCG")),
                                          HTMLBold(w.Text(910, "VCG'"))};
    const std::vector<std::string> ordered =
        w.XYZ() ? centre : std::vector<std::string>{centre[2], centre[0], centre[1]};
    titles.insert(titles.end(), ordered.begin(), ordered.end());
    const THTMLStringArray header{
        HTMLTableRow(-1, {HTMLBold(w.Text(249, "Load case particulars"))}, {5}, {"center"}),
        HTMLTableRow(-1, titles, {}, {"left", "right"}),
        HTMLTableRow(-1, {"", w.Weight(), w.Length(), w.Length(), w.Length()}, {}, {"left", "right"})};
    std::vector<std::string> intact{w.Text(905, "Intact condition"), w.Number(LoadCase->Weight(), 2)};
    for (const std::string& c : coordinates(LoadCase->UprightCentreOfGravity())) intact.push_back(c);
    std::vector<std::string> damaged{w.Text(906, "Damaged condition"), w.Number(FSolution->DamagedDisplacement(), 2)};
    for (const std::string& c : coordinates(FSolution->DamagedCOG())) damaged.push_back(c);
    Lines.push_back("<br>");
    HTMLTable(Lines, "100%", w.Border(), ftBox, "groups", w.FontSize(), header,
              {HTMLTableRow(-1, intact, {}, {"left", "right"}), HTMLTableRow(-1, damaged, {}, {"left", "right"})}, {},
              "");
    Lines.push_back("<br>");
  }

  TNavoCriterionSection* intermediate = FParent != nullptr ? FParent->Preferences().IntermediateCriteria() : nullptr;
  if (!FIntermediateSolutions.empty()) {
    std::vector<std::string> head{""}, titles{HTMLBold(w.Text(877, "Angle"))}, units{w.Angle()};
    size_t rows = 0;
    for (size_t k = 0; k < FIntermediateSolutions.size(); ++k) {
      head.push_back(HTMLBold(w.Text(67, "Intermediate stage") + " " + std::to_string(25 * (k + 1)) + "%"));
      for (auto [n, e] : {std::pair{326, "Draught"}, {327, "Trim"}, {458, "Displ."}, {328, "GZ"}})
        titles.push_back(HTMLBold(w.Text(n, e)));
      for (const std::string& u : {w.Length(), w.Length(), w.Weight(), w.Length()}) units.push_back(u);
      rows = std::max(rows, FIntermediateSolutions[k]->Stabilitydata().size());
    }
    std::vector<int32_t> spans(1, 1);
    for (size_t k = 0; k < FIntermediateSolutions.size(); ++k) spans.push_back(4);
    THTMLStringArray header{HTMLTableRow(damage_report::kGrey, head, spans, {"center"}),
                            HTMLTableRow(-1, titles, {}, {"right"}), HTMLTableRow(-1, units, {}, {"right"})};
    THTMLStringArray body;
    for (size_t r = 0; r < rows; ++r) {
      std::vector<std::string> cells{""};
      for (const auto& s : FIntermediateSolutions) {
        if (r < s->Stabilitydata().size()) {
          const TNavoDamageStabilityData& d = s->Stabilitydata()[r];
          if (cells[0].empty()) cells[0] = w.WithSide(d.Angle, 1);
          for (const std::string& c :
               {w.Number(d.Draft, 3), w.Number(d.Trim, 3), w.Number(d.Displacement, 2), w.Number(d.GZ, 3)})
            cells.push_back(c);
        } else {
          for (int32_t i = 0; i < 4; ++i) cells.push_back("-");
        }
      }
      body.push_back(HTMLTableRow(-1, cells, {}, {"right"}));
    }
    std::vector<std::string> pictures{""}, heel{""}, maxGZ{""}, range{""};
    std::vector<int32_t> pictureSpans{1}, pairSpans{1};
    for (const auto& s : FIntermediateSolutions) {
      TNavoCriticalPoints skip;
      TNavoCriteriaInput input;
      FillCriteriaInput(s.get(), &skip, input);
      std::string picture;
      if (intermediate != nullptr && s->NGZData() > 0) {
        const char* step = kCriteriaFailed;
        try {
          intermediate->EvaluateStability(input, false, &skip, nullptr);
          step = kCurveFailed;
          if (Report != nullptr) {
            TBitmap gz = intermediate->DrawGZCurve(input, 500, 300, nullptr, false);
            if (gz.Width() > 0) {
              picture = HTMLImage(500 / 3, 300 / 3, w.Text(367, "Stability curve") + " " + ImageName(description), "");
              Report->Images.push_back(std::move(gz));
            }
          }
        } catch (const std::exception& error) {
          picture = FailureNote(w, step, error);
        }
      }
      pictures.push_back(picture);
      pictureSpans.push_back(4);
      for (auto [cells, n, e, value] : {std::tuple{&heel, 545, "Equilibrium angle", w.WithSide(input.HeelingAngle, 1)},
                                        std::tuple{&maxGZ, 639, "Max GZ", w.Number(input.MaxGZ, 3)},
                                        std::tuple{&range, 640, "Range", w.Number(input.Range, 1)}}) {
        cells->push_back(HTMLBold(w.Text(n, e)));
        cells->push_back(value);
      }
      pairSpans.push_back(2);
      pairSpans.push_back(2);
    }
    body.push_back(HTMLTableRow(-1, pictures, pictureSpans, {"center"}));
    for (const auto* cells : {&heel, &maxGZ, &range}) body.push_back(HTMLTableRow(-1, *cells, pairSpans, {"left"}));
    HTMLTable(Lines, "100%", w.Border(), ftBox, "groups", w.FontSize() - 2, header, body, {}, "");
  }

  Lines.push_back("<br>");
  if (FSolution->Solved()) {
    const std::string title = w.Text(618, "Final stage of flooding");
    if (!FSolution->IncludeOpenings().empty()) {
      THTMLStringArray header{
          HTMLTableRow(damage_report::kGrey, {HTMLBold(w.Text(878, "Included openings"))}, {9}, {"left"}),
          HTMLTableRow(-1,
                       {HTMLBold(w.Text(298, "Description")), HTMLBold(w.Text(299, "Type")),
                        HTMLBold(w.Text(210, "X coordinate")), HTMLBold(w.Text(211, "Y coordinate")),
                        HTMLBold(w.Text(212, "Z coordinate")), HTMLBold(w.Text(331, "Symmetric")),
                        HTMLBold(w.Text(724, "Connects")), HTMLBold(w.Text(661, "Connected to")),
                        HTMLBold(w.Text(873, "2 way"))},
                       {}, {"left"}),
          HTMLTableRow(-1, {"", "", w.Length(), w.Length(), w.Length(), "", "", "", ""}, {}, {"left"})};
      THTMLStringArray body;
      for (const TNavoCriticalPoint* p : FSolution->IncludeOpenings()) {
        std::vector<std::string> cells;
        for (const std::string& t : p->ReportData()) cells.push_back(w.Escape(t));
        body.push_back(HTMLTableRow(-1, cells, {}, {"left"}));
      }
      HTMLTable(Lines, "100%", w.Border(), ftBox, "groups", w.FontSize() - 2, header, body, {}, "");
    }
    TNavoCriterionSection* section = FParent != nullptr ? FParent->Preferences().Criteria() : nullptr;
    TNavoCriticalPoints skip;
    TNavoCriteriaInput input;
    FillCriteriaInput(FSolution.get(), &skip, input);
    if (section != nullptr) {
      section->SetNavoship(&FOwner->ModelOwner());
      try {
        section->EvaluateStability(input, false, &skip, nullptr);
      } catch (const std::exception& error) {
        Lines.push_back(FailureNote(w, kCriteriaFailed, error) + "<br>");
      }
    }
    const bool dredger = FParent != nullptr && FParent->VesselType() == fvDredger;
    const int32_t columns = dredger ? 11 : 9;
    const int32_t criteria = section != nullptr ? section->Count() : 0;
    const int32_t rows = std::max(criteria + 2, FSolution->NGZData() + 1);
    float heel = 0, draft = 0, trim = 0;
    T3DPlane plane{};
    const bool found = FindEquilibriumWaterline(input, heel, draft, plane, trim);
    std::string picture;
    if (section != nullptr && Report != nullptr && FSolution->NGZData() > 0) {
      try {
        TBitmap gz = section->DrawGZCurve(input, 600, 400, &skip, false);
        if (gz.Width() > 0) {
          picture = HTMLImage(200, 133, w.Text(367, "Stability curve") + " " + title, "");
          Report->Images.push_back(std::move(gz));
        }
      } catch (const std::exception& error) {
        picture = FailureNote(w, kCurveFailed, error);
      }
    }
    THTMLStringArray body;
    body.push_back(HTMLTableRow(damage_report::kGrey, {HTMLBold(w.Text(739, "Results for") + " : " + title)}, {columns},
                                {"left"}));
    for (int32_t r = 1; r <= rows; ++r) {
      std::vector<std::string> cells(3);
      if (r == 1) cells = {w.Text(326, "Draught"), found ? w.Number(draft, 3) : w.Text(856, "N.A."), w.Length()};
      if (r == 2) cells = {w.Text(327, "Trim"), found ? w.Number(trim, 3) : w.Text(856, "N.A."), w.Length()};
      if (r >= 3 && r - 3 < criteria) {
        std::string name, value, limit;
        section->Items(r - 3)->ShortOutput(name, value, limit);
        cells = {w.Escape(name), w.Escape(value), HTMLItalic(w.Escape(limit))};
      }
      if (r == 1) {
        w.AddRecordTitles(cells, dredger);
      } else if (r - 2 < FSolution->NGZData()) {
        w.AddRecord(cells, FSolution->Stabilitydata()[static_cast<size_t>(r - 2)], dredger);
      } else {
        cells.resize(static_cast<size_t>(columns - 1));
      }
      std::vector<int32_t> rowSpans;
      if (r == 1) {
        cells.push_back(picture);
        rowSpans.assign(cells.size(), 1);
        rowSpans.back() = rows;
      }
      body.push_back(HTMLTableRowStyled(-1, cells, {}, rowSpans, {"left", "right", "left", "left", "right"}, ""));
    }
    HTMLTable(Lines, "100%", w.Border(), ftBox, "groups", w.FontSize() - 2, {}, body, {}, "");
    if (section != nullptr && DetailedResults) {
      Lines.push_back("<br>");
      try {
        section->EvaluateStability(input, true, &skip, &Lines);
      } catch (const std::exception& error) {
        Lines.push_back(FailureNote(w, kCriteriaFailed, error));
      }
    }
  }
  Lines.push_back("</center>");
}

}  // namespace navo
