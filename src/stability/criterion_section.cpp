/*
 * Judges a loading condition against a set of criteria and turns the outcome into HTML tables, a
 * picture of the GZ curve or a limiting VCG. Evaluating, drawing and the VCG search share a
 * pattern: derive the vanishing and downflooding angles, hand the input's grain and silhouette to
 * the children, then let the criteria calculate. EvaluateStability leaves its derived values in
 * the caller's input, while the other two work on a copy. Evaluation and drawing run
 * MarkAssessment after the calculation, because rows, tallies and pictures treat a criterion that
 * was not assessed differently from a failed one. Saving, loading and copying also carry the set's
 * own downflooding points.
 */
#include "stability/weather_criterion.h"
#include "stability/criterion_section.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/finite_reads.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "graph/graph.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/critical_point.h"
#include "platform/colors.h"
#include "report/html_entities.h"
#include "stability/criterion_support.h"
#include "stability/gz_curve.h"
#include "stability/stability_error.h"
#include "stability/heeling_moment_criteria.h"

namespace navo {

namespace {
constexpr TColor kVerdictGreen = RGBColor(0, 128, 0);
// The spans of each row add up to this: 1+2+2+2+1 for the column headings, 7+1 for a criterion the
// curve does not reach. A row with another total would shift the columns of the table.
constexpr int32_t kColumns = 8;

// A user string as report text: a translation comes from a language file, which travels.

// The grain of the input handed to the grain criteria and its wind silhouette to the
// wind criteria (direct children) for one call; the silhouette is taken back at the end,
// also when the call throws.
class TInputForCriteria {
 public:
  // Keep the object in a named local declared before the criteria calculate: an unnamed temporary
  // would end with its own statement and take the silhouette back at once. The section is held by
  // reference and must outlive it.
  TInputForCriteria(const TNavoCriterionSection& Section, const TNavoCriteriaInput& Input) : FSection(Section) {
    Hand(Input.WindSilhouette, &Input);
  }
  ~TInputForCriteria() { Hand(nullptr, nullptr); }
  TInputForCriteria(const TInputForCriteria&) = delete;
  TInputForCriteria& operator=(const TInputForCriteria&) = delete;

 private:
  // Serves both directions: the constructor passes the input's silhouette, the destructor two
  // nulls. With a null Input the grain criteria are passed over, so only the silhouette pointers
  // are withdrawn.
  void Hand(TNavoWindSilhouette* Silhouette, const TNavoCriteriaInput* Input) const {
    for (int32_t i = 0; i < FSection.Count(); ++i) {
      TNavoCriterionbase* c = FSection.Items(i);
      if (auto* grain = dynamic_cast<TNavoGrainHeelingMoment*>(c); grain != nullptr && Input != nullptr)
        grain->TakeGrain(*Input);
      if (auto* wind = dynamic_cast<TNavoInlandWindMoment*>(c)) wind->Silhouette = Silhouette;
      if (auto* weather = dynamic_cast<TNavoWindMoment*>(c)) weather->Silhouette = Silhouette;
    }
  }
  const TNavoCriterionSection& FSection;
};

// Text goes into the cell as markup, so a caller escapes names and descriptions before passing
// them.
std::string SpanningRow(const std::string& Text) { return HTMLTableRow(-1, {Text}, {kColumns}, {"left"}); }

}  // namespace

// Counts leaves only: a set with children adds nothing itself, but a set without children is
// counted as if it were one criterion.
TCriteriaTally CountCriteria(const TNavoCriterionbase& Judged) {
  TCriteriaTally tally;
  // A std::function rather than a plain lambda, because the body calls itself by name to go down
  // into nested sets.
  const std::function<void(const TNavoCriterionbase&)> visit = [&](const TNavoCriterionbase& C) {
    if (C.Count() > 0) {
      // NotAssessed is asked before Complies, so a criterion that could not be judged never lands
      // among the failed, which would close a verdict that is still open.
      for (int32_t i = 0; i < C.Count(); ++i) visit(*C.Items(i));
    } else if (C.NotAssessed()) {
      ++tally.NotAssessed;
    } else if (!C.Complies()) {
      ++tally.Failed;
    } else {
      ++tally.Met;
    }
  };
  visit(Judged);
  return tally;
}

TCriteriaTally& TCriteriaTally::operator+=(const TCriteriaTally& Other) {
  Met += Other.Met;
  Failed += Other.Failed;
  NotAssessed += Other.NotAssessed;
  return *this;
}

bool CriteriaUndecided(const TNavoCriterionbase& Judged) { return CountCriteria(Judged).Undecided(); }

namespace {

std::string CurveShortText(const TNavoCriteriaInput& Inputdata) {
  return FormatUserString(1077, {DecimalText(Inputdata.CurveEnd, 1) + "\u00B0"});
}

// Why C, or the first of its criteria that is, was not assessed.
std::string NotAssessedReason(const TNavoCriterionbase& C, const TNavoCriteriaInput& Inputdata) {
  // For a single criterion the end of the curve goes before a missing input: when both apply, only
  // the curve's end is reported.
  if (C.Count() == 0) return C.BeyondCurve() ? CurveShortText(Inputdata) : C.AbsentInput(Inputdata);
  // Goes down to the first child not assessed, in the order of the set; reasons of later children
  // are not shown. The text stays empty when no child is marked.
  for (int32_t i = 0; i < C.Count(); ++i)
    if (C.Items(i)->NotAssessed()) return NotAssessedReason(*C.Items(i), Inputdata);
  return {};
}

// A criterion's rows; one the curve does not reach shows its name, no figures, and why.
// One that misses an input writes its own rows, with a dash for what it could not find.
void CriterionRows(TNavoCriterionbase& C, const TNavoCriteriaInput& Inputdata, bool ShowSummary,
                   THTMLStringArray& Header, THTMLStringArray& Body, THTMLStringArray& Footer) {
  // A nested set with a child not assessed takes the short form below as well, whatever its other
  // children gave: its name, the mark and one reason.
  if (!C.NotAssessed() || (C.Count() == 0 && !C.BeyondCurve())) {
    C.HTMLOutput(ShowSummary, Header, Body, Footer);
    return;
  }
  Body.push_back(HTMLTableRow(kHeadingBackground, {HTMLBold(EscapeHTML(C.Description())), NotAssessedHTML()}, {7, 1},
                              {"left", "right"}));
  Body.push_back(NoteRow("", EscapeHTML(NotAssessedReason(C, Inputdata))));
}

void WriteTable(const TNavoCriteriaInput& Inputdata, THTMLStringArray& Destination, const THTMLStringArray& Header,
                const THTMLStringArray& Body, const THTMLStringArray& Footer) {
  const int32_t border =
      Inputdata.Navoship != nullptr && Inputdata.Navoship->Preferences().FHTMLShowTableBorders ? 1 : 0;
  HTMLTable(Destination, "100%", border, ftBox, "groups", CriteriaReportType(Inputdata) - 1, Header, Body, Footer, "");
}
}  // namespace

TNavoCriterionSection::TNavoCriterionSection(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  Clear();
  FIdentifier = UniqueIDString();
  // Has to follow Clear, whose ResetSettings puts the flag back to the struct's default of true.
  FIntact = false;
}

TNavoCriterionSection::~TNavoCriterionSection() = default;

std::string TNavoCriterionSection::FGetName() const { return GetUserString(6402); }

// The author and the points lie outside the settings struct and are emptied here one by one. The
// identifier is left alone, so a cleared section keeps its identity.
void TNavoCriterionSection::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCreatedby.clear();
  DeleteDownfloodingPoints();
}

bool TNavoCriterionSection::ValidCriterion() const {
  if (FItems.empty()) return false;
  for (const auto& c : FItems)
    if (dynamic_cast<const TNavoCriterionSection*>(c.get()) != nullptr) return false;
  return true;
}

// A child that is itself a section passes the call on to its own children, so one call on the
// outermost set reaches the whole tree.
void TNavoCriterionSection::ResolveReferences() {
  for (const auto& c : FItems) c->ResolveReferences();
}

// The set's own downflooding points are records of their own, walked as such.
void TNavoCriterionSection::Transfer(TNavoFieldTransfer& t) {
  // One routine serves saving and loading, so the order of these calls is the layout of the
  // record; moving one makes existing files unreadable.
  t.Field(FIdentifier);
  t.Field(FValidFor);
  t.Field(FCreatedby);
  t.Field(FIntact);
  t.Field(FDamage);
  // Records before fv424 end here. A load that has already failed stops too, before a meaningless
  // count of points is read.
  if (t.Before(fv424) || (t.Loading() && t.Buffer().Error())) return;
  t.Custom([&](TNavoFileBuffer& Destination) { SavePoints(Destination); },
           [&](TNavoFileBuffer& Source) { LoadPoints(Source); });
}

void TNavoCriterionSection::SavePoints(TNavoFileBuffer& Destination) const {
  Destination.Add(NumberOfPoints());
  // A point's record is gated by the buffer's version: the set's own, here.
  const TNavoFileVersion bufferVersion = Destination.Version();
  Destination.SetVersion(FFileVersion);
  for (const auto& p : FDownfloodingPoints) p->SaveBinary(Destination);
  // What follows in the file belongs to other records, so the buffer gets its own version back.
  Destination.SetVersion(bufferVersion);
}

void TNavoCriterionSection::LoadPoints(TNavoFileBuffer& Source) {
  int32_t n = 0;
  Source.Load(n);
  // A point takes at least its name's length, its type, a flag and its position.
  constexpr int32_t kMinPointBytes = 4 + 4 + 1 + 12;
  // Refuses a damaged count before any point is made. With 100 bytes left, 4 points (84 bytes)
  // pass and 5 (105 bytes) do not. The product is taken in 64 bits, since a large count times 21
  // would overflow 32.
  if (n < 0 || int64_t{n} * kMinPointBytes > Source.BytesLeft())
    throw TNavoStabilityError(GetUserString(2647));
  const TNavoFileVersion bufferVersion = Source.Version();
  Source.SetVersion(FFileVersion);
  // A read error ends the loop without an exception; the points added up to then stay in the set.
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    auto p = std::make_unique<TNavoCriticalPoint>(FNavoship, nullptr, nullptr);
    try {
      p->LoadBinary(Source);
    } catch (...) {
      // The buffer belongs to the caller, so each way out of this loop, by exception or not,
      // restores its version first.
      Source.SetVersion(bufferVersion);
      throw;
    }
    if (!IsFinite(p->FPoint)) {
      Source.SetVersion(bufferVersion);
      throw TNavoNonFiniteNumberError();
    }
    FDownfloodingPoints.push_back(std::move(p));
  }
  Source.SetVersion(bufferVersion);
}

// Builds new points instead of sharing the source's, so each set owns its own, tied to this
// section's model. Name, position and type are taken over. Assign has already returned when source
// and target are the same object; without that, the delete would empty the source before the loop.
void TNavoCriterionSection::AssignReferences(const TNavoCriterionSection& Source) {
  DeleteDownfloodingPoints();
  for (const auto& p : Source.FDownfloodingPoints) {
    TNavoCriticalPoint* copy = AddDownfloodingPoint(p->FDescription, p->FPoint);
    // AddDownfloodingPoint sets every new point to ctDownFlooding, so the source's type is written
    // afterwards.
    copy->FPointType = p->FPointType;
  }
}

// The section keeps ownership and the caller gets a borrowed pointer. It stays valid while further
// points are added, as the vector holds pointers, and ends with DeleteDownfloodingPoints, which
// Clear and AssignReferences also call.
TNavoCriticalPoint* TNavoCriterionSection::AddDownfloodingPoint(const std::string& Name, const T3DCoordinate& Point) {
  auto p = std::make_unique<TNavoCriticalPoint>(FNavoship, nullptr, nullptr);
  p->FDescription = Name;
  p->FPointType = ctDownFlooding;
  p->FPoint = Point;
  FDownfloodingPoints.push_back(std::move(p));
  return FDownfloodingPoints.back().get();
}

void TNavoCriterionSection::DeleteDownfloodingPoints() { FDownfloodingPoints.clear(); }

void TNavoCriterionSection::EvaluateStability(TNavoCriteriaInput& InputData, bool ShowSummary,
                                              const std::vector<const TNavoCriticalPoint*>* SkipOpenings,
                                              THTMLStringArray* HTMLDestination) {
  // Comes first, so that a table that is refused leaves the input unchanged.
  CheckCriteriaTable(InputData);
  InputData.GZCurve = std::make_shared<TNavoSpline>();
  InputData.GZCurve->SetCapacity(InputData.NoAngles);
  // A plane the caller supplies is kept with its draught, trim and heel. Otherwise the equilibrium
  // is sought, and if none is found those values stay as they came in.
  if (!ValidPlane(InputData.WaterlinePlane)) {
    float heel = 0.0f, draft = 0.0f, trim = 0.0f;
    T3DPlane plane{};
    if (FindEquilibriumWaterline(InputData, heel, draft, plane, trim)) {
      InputData.Draft = draft;
      InputData.Trim = trim;
      // The plane heels the ship; the criteria count the heel towards the table's side.
      InputData.HeelingAngle = ShipHeel(InputData, heel);
      InputData.WaterlinePlane = plane;
    }
  }
  // UsableGZCurve builds a curve only where none is set, so this one must hold its points, angle
  // as X and GZ as Y, before the criteria calculate.
  for (const TNavoCriteriaRecord& r : InputData.Data) InputData.GZCurve->Add(MakePoint(r.Angle, r.GZ, 0.0f));
  InputData.VanishingStabAngle = CalculateVanishingAngle(InputData);
  CalculateDownfloodingAngles(InputData, SkipOpenings);
  const TInputForCriteria handed(*this, InputData);
  Calculate(InputData, nullptr);
  MarkAssessment(InputData);
  // A criterion that finds its own equilibrium angle replaces the heel set so far; with several,
  // the last in the set wins. This runs before the range, which is measured from that heel.
  for (const auto& c : FItems) {
    float angle = 0.0f;
    if (c->EquilibriumAngleResult(angle)) InputData.HeelingAngle = angle;
  }
  // Runs from the heel to the earlier of the two limits. With downflooding at 40, vanishing at 60
  // and a heel of 5 the range is 35; with a heel of 45 it would be -5 and is set to 0.
  InputData.Range = std::max(0.0f, std::min(InputData.DownfloodingAngle, InputData.VanishingStabAngle) -
                                       InputData.HeelingAngle);
  for (const auto& c : FItems) {
    float value = 0.0f;
    if (c->MaxGZResult(value)) InputData.MaxGZ = value;
  }
  if (HTMLDestination != nullptr) {
    THTMLStringArray header, body, footer;
    HTMLHeaderRows(ShowSummary, false, header);
    for (const auto& c : FItems) CriterionRows(*c, InputData, ShowSummary, header, body, footer);
    footer.push_back(ComplianceVerdictRow(Complies(), CountCriteria(*this)));
    WriteTable(InputData, *HTMLDestination, header, body, footer);
  }
  // Left in place, the curve would be taken up again by UsableGZCurve even after the caller had
  // changed the table's data.
  InputData.GZCurve = nullptr;
}

void TNavoCriterionSection::HTMLHeaderRows(bool ShowSummary, bool InCombinedTable, THTMLStringArray& Rows) const {
  // In a combined table EvaluateCriteriaSections writes the common title once, so a section adds
  // just its own name, in the larger type.
  if (!InCombinedTable) {
    const std::string title = HTMLBold(HTMLUserString(889));
    Rows.push_back(SpanningRow(ShowSummary ? title : HTMLFont("+1", -1, title)));
    Rows.push_back(SpanningRow(HTMLBold(EscapeHTML(FCriterionDescription))));
  } else {
    Rows.push_back(SpanningRow(HTMLFont("+1", -1, HTMLBold(EscapeHTML(FCriterionDescription)))));
  }
  if (!ShowSummary && !FValidFor.empty()) Rows.push_back(SpanningRow(HTMLItalic(EscapeHTML(FValidFor))));
  // The headings span the cells of CheckRow: label 1, value with unit 2, comparison 2, requirement
  // with unit 2, verdict 1.
  Rows.push_back(HTMLTableRow(-1,
                              {HTMLBold(HTMLUserString(298)), HTMLBold(HTMLUserString(505)),
                               HTMLBold(HTMLUserString(507)), HTMLBold(HTMLUserString(506)),
                               HTMLBold(HTMLUserString(376))},
                              {1, 2, 2, 2, 1}, {"left", "center", "center", "center", "right"}));
}

// The texts are filled in the order judged, total, not assessed: 3 met, none failed and 2 not
// assessed give 3, 5 and 2.
std::string UndecidedVerdictText(const TCriteriaTally& Tally) {
  const int32_t judged = Tally.Met + Tally.Failed;
  return FormatUserString(
      2060, {std::to_string(judged), std::to_string(judged + Tally.NotAssessed), std::to_string(Tally.NotAssessed)});
}

int32_t CriteriaReportType(const TNavoCriteriaInput& Inputdata) {
  return Inputdata.Navoship != nullptr ? Inputdata.Navoship->Preferences().FHTMLReportFontSize : 8;
}

// The tally matters only when Complies is false: with nothing failed and something not assessed
// the row is grey with counts, otherwise red. The default tally holds zeros and so gives a plain
// met or not met.
std::string ComplianceVerdictRow(bool Complies, const TCriteriaTally& Tally) {
  if (!Complies && Tally.Undecided())
    return SpanningRow(HTMLFont("+1", clGray, HTMLBold(EscapeHTML(UndecidedVerdictText(Tally)))));
  const std::string text = Complies ? HTMLFont("+1", kVerdictGreen, HTMLBold(HTMLUserString(714)))
                                    : HTMLFont("+1", clRed, HTMLBold(HTMLUserString(715)));
  return SpanningRow(text);
}

void EvaluateCriteriaSections(const std::vector<TNavoCriterionSection*>& List, TNavoCriteriaInput& Inputdata,
                              bool ShowSummary, THTMLStringArray* Dest,
                              const std::vector<const TNavoCriticalPoint*>* SkipOpenings) {
  // The sections share one input, so each overwrites the derived values of the one before, and the
  // caller ends up with the last one's. A waterline plane found for the first section is valid for
  // the next and is not sought again.
  for (TNavoCriterionSection* s : List) s->EvaluateStability(Inputdata, ShowSummary, SkipOpenings, nullptr);
  if (Dest == nullptr) return;
  THTMLStringArray header, body, footer;
  const std::string title = HTMLBold(HTMLUserString(889));
  header.push_back(SpanningRow(ShowSummary ? title : HTMLFont("+1", -1, title)));
  bool all = true;
  TCriteriaTally tally;
  for (size_t i = 0; i < List.size(); ++i) {
    if (i > 0) body.push_back(SpanningRow("&nbsp"));
    List[i]->HTMLHeaderRows(ShowSummary, true, body);
    THTMLStringArray ignoredHeader, ignoredFooter;
    // The rows a criterion writes for a header or footer are dropped, as the combined table has
    // one title and one verdict.
    for (int32_t k = 0; k < List[i]->Count(); ++k)
      CriterionRows(*List[i]->Items(k), Inputdata, ShowSummary, ignoredHeader, body, ignoredFooter);
    all = all && List[i]->Complies();
    tally += CountCriteria(*List[i]);
  }
  // One failed criterion in any section makes the common verdict red; it is open only when the
  // summed tally has no failure.
  footer.push_back(ComplianceVerdictRow(all, tally));
  WriteTable(Inputdata, *Dest, header, body, footer);
}

float TNavoCriterionSection::CalculateMaxVCG(const TNavoCriteriaInput& Inputdata, TFloatArray& Data,
                                             THTMLStringArray* HTMLDestination, std::vector<TBitmap>* Images,
                                             std::vector<std::string>* Reasons) {
  Data.clear();
  if (Reasons != nullptr) Reasons->clear();
  // An empty set returns 0 and leaves Data empty; a set whose criteria all stay out ends with Data
  // holding just its own 0. MaxVCGMissingText recognises both by fewer than two entries.
  if (FItems.empty()) return 0.0f;
  if (HTMLDestination != nullptr)
    HTMLDestination->push_back(
        HTMLItalic(EscapeHTML(GetUserString(1170))));
  TNavoCriteriaInput copy = Inputdata;
  // The copied pointer still refers to the caller's curve; dropping it keeps the search from
  // reading or changing that one.
  copy.GZCurve = nullptr;
  CalculateDownfloodingAngles(copy, nullptr);
  copy.VanishingStabAngle = CalculateVanishingAngle(copy);
  const TInputForCriteria handed(*this, copy);
  bool first = true;
  float result = 0.0f;
  // A criterion that gives no limit leaves the set without one: the lowest limit of the
  // others would read as a margin the condition may not have.
  bool someMissing = false;
  // Value and reason are added together, so Reasons[k] belongs to Data[k].
  const auto noLimit = [&](const std::string& Reason) {
    Data.push_back(kNoMaxVCG);
    if (Reasons != nullptr) Reasons->push_back(Reason);
    someMissing = true;
  };
  for (const auto& c : FItems) {
    if (!c->IncludeInMaxVCG()) continue;
    // An input the model lacks is missing at every VCG: no limit, rather than none met.
    if (const std::string absent = c->AbsentInput(copy); !absent.empty()) {
      noLimit(absent);
      continue;
    }
    const float limit = c->CalculateMaxVCG(copy, HTMLDestination, Images);
    // A curve cut short: at the VCG where the criterion would just be met it is read as a
    // load case at that VCG reads it, and one that needs the curve past its end gives no
    // limit (its reach, a vanishing angle say, moves with the VCG).
    if (copy.CurveCutShort) {
      TNavoCriteriaInput trial;
      ClearCriteriaInput(trial);
      // The trial needs a VCG of at least 0: a limit of 3.2 is tried at 3.2, while kNoMaxVCG is
      // tried at 0. Calculate must run on the trial before CurveReach is asked, as the reach comes
      // from that result.
      ApplyVCG(copy, trial, limit > 0.000001f ? limit : 0.0f, *c);
      c->Calculate(trial, nullptr);
      if (BeyondCurveEnd(trial, c->CurveReach(trial))) {
        noLimit(CurveShortText(copy));
        continue;
      }
    }
    Data.push_back(limit);
    if (Reasons != nullptr) Reasons->push_back({});
    // A value below zero beyond the rounding margin means no limit; a limit of 0 passes and can
    // become the lowest.
    if (limit <= -0.000001f) {
      someMissing = true;
      continue;
    }
    // The flag is needed because result starts at 0, which no positive limit would undercut.
    // Limits of 4.1, 3.6 and 5.0 give 3.6; with one of them missing the set gives kNoMaxVCG
    // instead.
    if (first || limit < result) result = limit;
    first = false;
  }
  if (someMissing) result = kNoMaxVCG;
  // The set's own value always comes last and has no entry in Reasons, so Data is one longer.
  Data.push_back(result);
  return result;
}

// Walks the criteria just as CalculateMaxVCG did, skipping those that stay out, so that k matches
// the entries. Data must come from this set with its children unchanged, or names and limits no
// longer belong together.
std::string TNavoCriterionSection::MaxVCGMissingText(const TFloatArray& Data,
                                                     const std::vector<std::string>& Reasons) const {
  if (Data.size() < 2) return GetUserString(1079);
  if (Data.back() > 0.000001f) return {};
  std::vector<std::string> withoutLimit, unmet;
  size_t k = 0;
  for (const auto& c : FItems) {
    if (!c->IncludeInMaxVCG()) continue;
    // Stops before the last entry, which is the set's own limit and not a criterion's.
    if (k + 1 >= Data.size()) break;
    // Reasons may be shorter than Data, for instance when the caller asked for none; the criterion
    // is then named without a reason.
    const std::string reason = k < Reasons.size() ? Reasons[k] : std::string();
    if (!reason.empty() || Data[k] <= -0.000001f)
      withoutLimit.push_back(reason.empty() ? c->Description() : FormatUserString(1551, {c->Description(), reason}));
    else if (!(Data[k] > 0.000001f))
      unmet.push_back(c->Description());
    ++k;
  }
  const auto joined = [](const std::vector<std::string>& Parts, const char* Separator) {
    std::string text;
    for (const std::string& p : Parts) text += (text.empty() ? "" : Separator) + p;
    return text;
  };
  // Criteria without a limit are reported ahead of unmet ones: an entry of -1 goes into the first
  // list, an entry of 0 into the second, and the second is shown only if the first is empty.
  if (!withoutLimit.empty()) return FormatUserString(1550, {joined(withoutLimit, "; ")});
  if (!unmet.empty()) return FormatUserString(1552, {joined(unmet, ", ")});
  return GetUserString(1081);
}

// The form reached through the base class, as for a section nested in another. The outer set sees
// one limit, and kNoMaxVCG from here leaves it without a limit as well.
float TNavoCriterionSection::CalculateMaxVCG(const TNavoCriteriaInput& Inputdata, THTMLStringArray* Dest,
                                             std::vector<TBitmap>* ImageList) {
  TFloatArray data;
  return CalculateMaxVCG(Inputdata, data, Dest, ImageList);
}

float TNavoCriterionSection::CalculateMaxVCG(const TNavoCriteriaInput& Inputdata) {
  TFloatArray data;
  return CalculateMaxVCG(Inputdata, data, nullptr, nullptr);
}

TBitmap TNavoCriterionSection::DrawGZCurve(const TNavoCriteriaInput& Inputdata, int32_t Width, int32_t Height,
                                           const std::vector<const TNavoCriticalPoint*>* SkipOpenings,
                                           bool UseGZScale, int32_t SmallestTextHeight) {
  CheckCriteriaTable(Inputdata);
  TNavoCriteriaInput copy = Inputdata;
  copy.GZCurve = BuildGZCurve(copy);
  copy.VanishingStabAngle = CalculateVanishingAngle(copy);
  CalculateDownfloodingAngles(copy, SkipOpenings);
  TNavoGraph graph;
  graph.SetBounds(Width, Height);
  graph.SetSmallestTextHeight(SmallestTextHeight);
  graph.Border().SetColor(clSilver);
  const TInputForCriteria handed(*this, copy);
  // The series each criterion drew, first and one past the last.
  std::vector<std::pair<int32_t, int32_t>> drawn;
  for (const auto& c : FItems) {
    // The range is noted so that the series can be removed afterwards from the last backwards,
    // which keeps the earlier positions right. With ranges 0 to 2 and 2 to 5, deleting 4, 3 and 2
    // leaves series 0 and 1 in place.
    const int32_t first = graph.Count();
    c->Calculate(copy, &graph);
    drawn.emplace_back(first, graph.Count());
  }
  MarkAssessment(copy);
  // A criterion that was not assessed has no areas or angles to show: drawn, they would
  // read as its result.
  for (size_t i = FItems.size(); i-- > 0;)
    if (FItems[i]->NotAssessed())
      for (int32_t k = drawn[i].second; k-- > drawn[i].first;) graph.DeleteSeries(graph.Series(k));
  // Drawn after the removal, so the curve itself lies in no criterion's range and remains even
  // when nothing was assessed.
  DrawStabilityCurve(graph, copy, UseGZScale);
  return graph.DrawToBitmap();
}

}  // namespace navo
