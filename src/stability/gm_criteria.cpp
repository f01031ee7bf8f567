/*
 * Judges the transverse metacentric height against a required one, which is zero in the base, a
 * stored figure, or a value looked up by trim and draught. The derived classes supply the required
 * value through FGetRequiredvalue; the base's Calculate compares it, keeps the result and draws
 * the GM line, and the report row is later written from what was kept. Calculated values stay in
 * project units and required ones in the criterion's, so every comparison or report has to
 * convert.
 */
#include "stability/gm_criteria.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "graph/graph.h"
#include "graph/graph_series.h"
#include "report/html_entities.h"
#include "stability/criterion_fields.h"
#include "stability/criterion_support.h"

namespace navo {

namespace {
constexpr float kGmDegreesPerRadian = 57.29578f;
// Old files hold a fixed number of draught pairs; a table has at most this many pairs
// per entry and this many entries, so a damaged file cannot ask for endless memory.
constexpr int32_t kMaxTableSize = 100000;
}  // namespace

// ---- GM base ----

TNavoValueOfGMBase::TNavoValueOfGMBase(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  // Each constructor runs its own class's Clear, because a virtual call made during construction
  // cannot reach a derived override.
  TNavoValueOfGMBase::Clear();
}

std::string TNavoValueOfGMBase::FGetName() const { return GetUserString(26); }

void TNavoValueOfGMBase::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCalculatedvalue = 0.0f;
}

void TNavoValueOfGMBase::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  // A GMt that is not finite is kept as 0 but fails outright below; otherwise that 0 would pass
  // against a required GM of 0.
  FCalculatedvalue = std::isfinite(Inputdata.GMt) ? Inputdata.GMt : 0.0f;
  const TNavoUnitType project = ProjectUnitsOf(*this, &Inputdata);
  FComplies = std::isfinite(Inputdata.GMt) &&
              CompareValues(CompareType, FCalculatedvalue, ConvertLength(FCriterionUnits, project, FGetRequiredvalue()),
                            kValueTolerance);
  if (Graph == nullptr || !FDrawInStabilityCurve) return;
  // The line starts at the curve's GZ at zero heel, or at 0 when no record lies there. With
  // UseEquilibriumAngle it starts on the axis at the input's heeling angle, not at the criterion's
  // stored one.
  float gz0 = 0.0f;
  for (const TNavoCriteriaRecord& r : Inputdata.Data)
    if (std::fabs(r.Angle) < 1e-4f) {
      gz0 = r.GZ;
      break;
    }
  float x0 = 0.0f, y0 = gz0;
  if (UseEquilibriumAngle) {
    x0 = Inputdata.HeelingAngle;
    y0 = 0.0f;
  }
  float rise = FCalculatedvalue;
  if (Inputdata.GZCurve != nullptr && Inputdata.GZCurve->NumberOfPoints() > 0) {
    float high = 0.0f, low = 0.0f;
    for (int32_t i = 0; i < Inputdata.GZCurve->NumberOfPoints(); ++i) {
      high = std::max(high, Inputdata.GZCurve->Points(i).Y);
      low = std::min(low, Inputdata.GZCurve->Points(i).Y);
    }
    // Caps the line at one and a half times the curve's largest GZ of either sign, so a large GM
    // does not dwarf the curve. A curve that is zero throughout sets no cap.
    const float limit = 1.5f * std::max(high, std::fabs(low));
    if (std::fabs(rise) > limit && limit > 0.0f) rise = rise > 0.0f ? limit : -limit;
  }
  // GM is the slope of GZ per radian, so an uncapped line rises by GM over 57.3 degrees. A capped
  // one is shortened in proportion to keep its slope: GM 2 with a highest GZ of 0.4 rises 0.6 over
  // 17.2 degrees. A GM of 0 gives a level line and avoids the division.
  const float run = FCalculatedvalue != 0.0f ? kGmDegreesPerRadian * rise / FCalculatedvalue : kGmDegreesPerRadian;
  TNavoGraphSeries* line = Graph->AddNewSeries();
  line->SetSeriesType(stLine);
  line->SetColor(clBlack);
  line->SetWidth(1);
  line->SetShowPoints(false);
  std::string value;
  FormatValue(DecimalsForValue(FCalculatedvalue), value, FCalculatedvalue);
  line->SetName(GetUserString(368) + "=" + value);
  line->SetShowName(true);
  line->Add(x0, y0);
  line->Add(x0 + run, y0 + rise);
}

void TNavoValueOfGMBase::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  if (FNavoship == nullptr) return;
  const TNavoUnitType project = ProjectUnitsOf(*this);
  const std::string length = LengthLabelHTML(FOutputUnits);
  Body.push_back(CheckRow(true, HTMLBold(EscapeHTML(FCriterionDescription)),
                          DecimalText(ConvertLength(project, FOutputUnits, FCalculatedvalue), 3), length,
                          CompareTypeToHTML(CompareType),
                          DecimalText(ConvertLength(FCriterionUnits, FOutputUnits, FGetRequiredvalue()), 3), length,
                          ComplianceToHTML(FComplies)));
}

// The order of these calls is the order of the fields in a record, so it must not change for
// existing versions.
void TNavoValueOfGMBase::TransferGMBase(TNavoFieldTransfer& t) {
  TransferCompareType(t, CompareType, ctGreaterOrEqual);
  t.Number(HeelingAngle, fkAngle, kFiniteNumber);
  t.Field(UseEquilibriumAngle);
}

void TNavoValueOfGMBase::Transfer(TNavoFieldTransfer& t) { TransferGMBase(t); }

// ---- A fixed GM ----

TNavoValueOfGMtAt::TNavoValueOfGMtAt(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoValueOfGMtAt::Clear();
}

void TNavoValueOfGMtAt::Clear() {
  TNavoValueOfGMBase::Clear();
  ResetSettings();
}

// The required GM is the rule's.
void TNavoValueOfGMtAt::Transfer(TNavoFieldTransfer& t) {
  // The required GM is transferred once: ahead of the base's fields in records before fv324,
  // behind them from then on.
  if (t.Before(fv324)) t.Number(FRequiredvalue, fkFixed, kFiniteNumber);
  TransferGMBase(t);
  t.Since(fv324, [&] { t.Number(FRequiredvalue, fkFixed, kFiniteNumber); });
}

// ---- GM from a damage-stability table ----

TNavoValueOfGMDamaged::TNavoValueOfGMDamaged(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoValueOfGMDamaged::Clear();
}

std::string TNavoValueOfGMDamaged::FGetName() const { return GetUserString(862); }

// The reset table has one trim with zero rows, so the required GM is 0 until it is filled in.
void TNavoValueOfGMDamaged::Clear() {
  TNavoValueOfGMBase::Clear();
  ResetSettings();
  FCalculatedReqVal = 0.0f;
}

TNavoDamagedTrimArray TNavoValueOfGMDamaged::Entry(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return FData[static_cast<size_t>(Index)];
}

// An index outside the table is ignored. Nothing is reordered here; SortData does that.
void TNavoValueOfGMDamaged::SetEntry(int32_t Index, const TNavoDamagedTrimArray& Value) {
  if (Index >= 0 && Index < Count()) FData[static_cast<size_t>(Index)] = Value;
}

void TNavoValueOfGMDamaged::SortData() {
  std::stable_sort(FData.begin(), FData.end(),
                   [](const TNavoDamagedTrimArray& a, const TNavoDamagedTrimArray& b) { return a.Trim < b.Trim; });
  // Draughts within 1e-4 of each other keep their order.
  for (TNavoDamagedTrimArray& entry : FData)
    std::stable_sort(entry.Data.begin(), entry.Data.end(), [](const TNavoDamagedData& a, const TNavoDamagedData& b) {
      return b.Draft - a.Draft > 1e-4f;
    });
}

// Needs draughts in rising order. With pairs (4, 0.5) and (6, 0.9), draught 5 gives 0.7, and
// draught 3 gives 0.5.
float TNavoValueOfGMDamaged::CalculateGM(const TNavoDamagedTrimArray& Entry, float Draft) {
  const auto& pairs = Entry.Data;
  if (pairs.empty()) return 0.0f;
  if (Draft <= pairs.front().Draft) return pairs.front().RequiredGM;
  if (Draft >= pairs.back().Draft) return pairs.back().RequiredGM;
  for (size_t i = 1; i < pairs.size(); ++i) {
    // Stops at the first pair that reaches Draft. Where two pairs share a draught, the first
    // therefore ends the stretch below it and the second starts the one above.
    if (Draft > pairs[i].Draft) continue;
    const TNavoDamagedData& a = pairs[i - 1];
    const TNavoDamagedData& b = pairs[i];
    if (b.Draft - a.Draft <= 0.0f) return b.RequiredGM;
    return a.RequiredGM + (b.RequiredGM - a.RequiredGM) * (Draft - a.Draft) / (b.Draft - a.Draft);
  }
  return pairs.back().RequiredGM;
}

void TNavoValueOfGMDamaged::BuildTrimCurve(TNavoDamagedTrimArray& Entry, float Trim) const {
  Entry = TNavoDamagedTrimArray{};
  if (FData.empty()) return;
  // Beyond either end the nearest entry is taken whole, with its own trim and not the one asked
  // for.
  if (Trim <= FData.front().Trim) {
    Entry = FData.front();
    return;
  }
  if (Trim >= FData.back().Trim) {
    Entry = FData.back();
    return;
  }
  size_t i = 1;
  while (i < FData.size() && FData[i].Trim < Trim) ++i;
  const TNavoDamagedTrimArray& a = FData[i - 1];
  const TNavoDamagedTrimArray& b = FData[i];
  // Each neighbour is linear only between its own draughts, so the blended entry needs the
  // draughts of both; with one set alone, bends of the other would be lost.
  std::vector<float> drafts;
  for (const auto& p : a.Data) drafts.push_back(p.Draft);
  for (const auto& p : b.Data) drafts.push_back(p.Draft);
  std::sort(drafts.begin(), drafts.end());
  std::vector<float> distinct;
  // Draughts less than 1e-5 above the last one kept are merged into it.
  for (float d : drafts)
    if (distinct.empty() || d - distinct.back() >= 1e-5f) distinct.push_back(d);
  const float f = b.Trim - a.Trim != 0.0f ? (Trim - a.Trim) / (b.Trim - a.Trim) : 0.0f;
  Entry.Trim = Trim;
  for (float d : distinct) {
    // For trims 0 and 2, trim 0.5 gives f = 0.25, so GMs of 0.6 and 1.0 blend to 0.7. Where one
    // neighbour's draughts do not reach d, CalculateGM holds its end value; a neighbour without
    // pairs counts as 0.
    const float ga = CalculateGM(a, d), gb = CalculateGM(b, d);
    Entry.Data.push_back({d, ga + (gb - ga) * f});
  }
}

void TNavoValueOfGMDamaged::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  // The table is in the criterion's units; the input's trim and draught in the project's.
  const TNavoUnitType project = ProjectUnitsOf(*this, &Inputdata);
  TNavoDamagedTrimArray entry;
  BuildTrimCurve(entry, ConvertLength(project, FCriterionUnits, Inputdata.Trim));
  // Without pairs there is no requirement to meet, and a required 0 would let any positive GM
  // pass, so the criterion fails here and no line is drawn.
  if (entry.Data.empty()) {
    FCalculatedReqVal = 0.0f;
    FCalculatedvalue = 0.0f;
    FComplies = false;
    return;
  }
  // Must be set before the base's Calculate, which reads it back through FGetRequiredvalue and
  // converts it from the criterion's units.
  FCalculatedReqVal = CalculateGM(entry, ConvertLength(project, FCriterionUnits, Inputdata.Draft));
  TNavoValueOfGMBase::Calculate(Inputdata, Graph);
}

// The table's draughts (places along z, as the draught it is read at) and trims (the
// forward draught less the aft one, which a mirror end for end turns over) are the
// ship's; the GM the rule requires at each follows nothing.
void TNavoValueOfGMDamaged::Transfer(TNavoFieldTransfer& t) {
  TNavoValueOfGMBase::Transfer(t);
  const auto pair = [&](TNavoDamagedData& P) {
    t.Number(P.Draft, fkPlaceZ, kFiniteNumber);
    t.Number(P.RequiredGM, fkFixed, kFiniteNumber);
  };
  if (t.Holds(fv408)) {
    TransferRows(t, FData, kMaxTableSize, 8, [&](TNavoDamagedTrimArray& Entry) {
      t.Number(Entry.Trim, fkTrim, kFiniteNumber);
      TransferRows(t, Entry.Data, kMaxTableSize, 8, pair);
    });
  } else {
    // Older records hold the first entry's pairs alone: two, three from fv350 on, and
    // from fv401 on as many as it has, counted.
    std::vector<TNavoDamagedData> first = FData.empty() ? std::vector<TNavoDamagedData>{} : FData.front().Data;
    if (t.Holds(fv401)) {
      TransferRows(t, first, kMaxTableSize, 8, pair);
    } else {
      // Works on a copy, so writing an old record leaves the table whole: of five pairs, a record
      // before fv350 gets the first two, while a single pair is followed by a zero row.
      first.resize(t.Holds(fv350) ? 3 : 2);
      for (TNavoDamagedData& p : first) pair(p);
    }
    // The one entry is both first and last, so BuildTrimCurve returns it for every trim and the
    // old table depends on draught alone.
    if (t.Loading()) FData.assign(1, TNavoDamagedTrimArray{0.0f, first});
  }
  // The lookups rely on rising trims and draughts, which a record need not have.
  if (t.Loading()) SortData();
}

}  // namespace navo
