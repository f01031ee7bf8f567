#include "stability/angle_criteria.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "graph/graph.h"
#include "graph/graph_series.h"
#include "model/critical_point.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "report/html_entities.h"
#include "stability/criterion_fields.h"
#include "stability/criterion_support.h"
#include "stability/gz_curve.h"

namespace navo {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int32_t kMaxDraughts = 10000;

std::string HeadingRow(const TNavoCriterionbase& C, const std::string& Value, const std::string& Unit,
                       TNavoCompareType Compare, const std::string& Required, bool Complies) {
  return CheckRow(true, HTMLBold(EscapeHTML(C.Description())), Value, Unit, CompareTypeToHTML(Compare), Required, Unit,
                  ComplianceToHTML(Complies));
}

std::string AngleRow(const TNavoCriterionbase& C, float Value, TNavoCompareType Compare, float Required,
                     bool Complies) {
  return HeadingRow(C, DecimalText(Value, 1), AngleLabelHTML(C.OutputUnits()), Compare, DecimalText(Required, 1),
                    Complies);
}

std::string LengthRow(const TNavoCriterionbase& C, const std::string& Value, TNavoCompareType Compare, float Required,
                      bool Complies) {
  return HeadingRow(C, Value, LengthLabelHTML(C.OutputUnits()), Compare,
                    DecimalText(ConvertLength(C.Units(), C.OutputUnits(), Required), 3), Complies);
}

std::string LengthValue(const TNavoCriterionbase& C, float Value) {
  return DecimalText(ConvertLength(ProjectUnitsOf(C), C.OutputUnits(), Value), 3);
}

// The required value (of Kind, in the criterion's units) and its comparison, which
// every criterion of one value stores first.
void TransferValueFields(TNavoFieldTransfer& t, float& Required, TNavoFieldKind Kind, TNavoCompareType& Compare,
                         TNavoCompareType Default, std::source_location Writer = std::source_location::current()) {
  t.Number(Required, Kind, kFiniteNumber, Writer);
  TransferCompareType(t, Compare, Default);
}

void AngleMarkOnCurve(TNavoGraph& Graph, TNavoCriteriaInput& Inputdata, const std::string& Description, float Angle) {
  if (Inputdata.GZCurve == nullptr || Inputdata.GZCurve->NumberOfPoints() < 2) return;
  float t = 0.0f;
  if (!AngleToParameter(*Inputdata.GZCurve, t, Angle)) return;
  const T3DCoordinate p = Inputdata.GZCurve->Value(t);
  TNavoGraphSeries* mark = Graph.AddNewSeries();
  mark->SetSeriesType(stPoint);
  mark->SetPointType(ptDiamond);
  mark->SetShowPoints(true);
  mark->SetColor(kCriterionMarkGreen);
  mark->Add(p.X, p.Y, Description + "=" + DecimalText(Angle, 1) + "\u00BA", paAuto);
}

}  // namespace

// ---- Equilibrium angle ----

TNavoEquilibriumAngle::TNavoEquilibriumAngle(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoEquilibriumAngle::Clear();
}

std::string TNavoEquilibriumAngle::FGetName() const { return GetUserString(545); }

void TNavoEquilibriumAngle::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCalculatedvalue = 0.0f;
  FWaterlineplane = T3DPlane{};
  FDrawInStabilityCurve = true;
}

void TNavoEquilibriumAngle::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  FCalculatedvalue = 0.0f;
  FWaterlineplane = T3DPlane{};
  FComplies = false;
  if (UsableGZCurve(Inputdata) == nullptr) return;
  MirrorGZCurve(Inputdata, 0.0f);
  TNavoSpline& spline = *Inputdata.GZCurve;
  FCalculatedvalue = 180.0f;
  TNavoIntersectionData crossings;
  spline.IntersectPlane(MakePlane(0.0f, 1.0f, 0.0f, -0.00001f), crossings);
  // The first crossing at which the lever turns from not positive to positive: the ship
  // settles where the first righting stretch begins, whatever lobes follow.
  bool found = false;
  for (int32_t k = 0; k < crossings.NumberOfIntersections && !found; ++k) {
    const float t = crossings.Parameters[static_cast<size_t>(k)];
    const float next = k + 1 < crossings.NumberOfIntersections ? crossings.Parameters[static_cast<size_t>(k + 1)] : 1.0f;
    const float previous = k > 0 ? crossings.Parameters[static_cast<size_t>(k - 1)] : 0.0f;
    const bool risesAfter = spline.Value((t + next) / 2.0f).Y > 0.00001f;
    const bool lowBefore = spline.Value((previous + t) / 2.0f).Y <= 0.00001f || t <= previous;
    if (risesAfter && lowBefore) {
      FCalculatedvalue = spline.Value(t).X;
      found = true;
    }
  }
  if (!found) return;
  FComplies = CompareValues(CompareType, FCalculatedvalue, Requiredvalue, kValueTolerance);
  if (Graph == nullptr || !FDrawInStabilityCurve) return;
  TNavoGraphSeries* mark = Graph->AddNewSeries();
  mark->SetSeriesType(stPoint);
  mark->SetPointType(ptDiamond);
  mark->SetShowPoints(true);
  mark->SetColor(kCriterionMarkGreen);
  mark->Add(FCalculatedvalue, 0.0f, GetUserString(545) + "=" + DecimalText(FCalculatedvalue, 1) + "\u00BA", paAuto);
}

bool TNavoEquilibriumAngle::EquilibriumAngleResult(float& Angle) const {
  Angle = FCalculatedvalue;
  return FCalculatedvalue != 180.0f;
}

void TNavoEquilibriumAngle::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  Body.push_back(AngleRow(*this, FCalculatedvalue, CompareType, Requiredvalue, FComplies));
}

void TNavoEquilibriumAngle::ShortOutput(std::string& Description, std::string& CalculatedValue, std::string& Units) {
  Description = FCriterionDescription;
  CalculatedValue = DecimalText(FCalculatedvalue, 1);
  AngleUnitLabel(FOutputUnits, Units);
}

void TNavoEquilibriumAngle::Transfer(TNavoFieldTransfer& t) {
  TransferValueFields(t, Requiredvalue, fkAngle, CompareType, ctLessOrEqual);
}

// ---- Combined heel and trim ----

TNavoCombinedHeelTrimAngle::TNavoCombinedHeelTrimAngle(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoCombinedHeelTrimAngle::Clear();
}

std::string TNavoCombinedHeelTrimAngle::FGetName() const { return GetUserString(859); }

void TNavoCombinedHeelTrimAngle::Clear() {
  TNavoCriterionbase::Clear();
  // Clearing this criterion keeps its required value; the rest of its settings go back.
  const float required = Requiredvalue;
  ResetSettings();
  Requiredvalue = required;
  FCalculatedvalue = 0.0f;
  FProblem.clear();
  FDrawInStabilityCurve = true;
  FIncludeInMaxVCG = false;
}

void TNavoCombinedHeelTrimAngle::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) {
  FProblem.clear();
  FComplies = false;
  float trimAngle = 0.0f;
  if (Inputdata.Navoship != nullptr) {
    const float length = Inputdata.Navoship->ProjectSettings().ProjectLength();
    if (!(length > 0.0f)) {
      FProblem = GetUserString(2543);
      FCalculatedvalue = std::fabs(Inputdata.HeelingAngle);
      return;
    }
    trimAngle = static_cast<float>(std::atan(Inputdata.Trim / length) * kDegreesPerRadian);
  }
  FCalculatedvalue = std::fabs(Inputdata.HeelingAngle) + std::fabs(trimAngle);
  FComplies = std::isfinite(FCalculatedvalue) && CompareValues(CompareType, FCalculatedvalue, Requiredvalue, kValueTolerance);
}

void TNavoCombinedHeelTrimAngle::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  Body.push_back(AngleRow(*this, FCalculatedvalue, CompareType, Requiredvalue, FComplies));
  if (!FProblem.empty()) Body.push_back(NoteRow(HTMLBold(EscapeHTML(FProblem)), ""));
}

void TNavoCombinedHeelTrimAngle::Transfer(TNavoFieldTransfer& t) {
  TransferValueFields(t, Requiredvalue, fkAngle, CompareType, ctLessOrEqual);
}

// ---- Downflooding and deck-immersion angles ----

TNavoOpeningAngleCriterion::TNavoOpeningAngleCriterion(TNavoCriteriaList* Owner, bool DeckImmersion)
    : TNavoCriterionSettings(Owner), FDeckImmersion(DeckImmersion) {
  TNavoOpeningAngleCriterion::Clear();
}

std::string TNavoDownfloodingAngle::FGetName() const { return GetUserString(1); }
std::string TNavoDeckImmersionAngle::FGetName() const { return GetUserString(755); }

void TNavoOpeningAngleCriterion::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCalculatedvalue = 0.0f;
  FDeckLinePresent = false;
  FDrawInStabilityCurve = !FDeckImmersion;
  FIncludeInMaxVCG = false;
}

void TNavoOpeningAngleCriterion::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  FCalculatedvalue = 0.0f;
  FComplies = false;
  FDeckLinePresent = Inputdata.DecklinePresent;
  if (Inputdata.Navoship == nullptr) return;
  FCalculatedvalue = std::fabs(FDeckImmersion ? Inputdata.DeckImmersionAngle : Inputdata.DownfloodingAngle);
  FComplies = CompareValues(CompareType, FCalculatedvalue, Requiredvalue, kValueTolerance) &&
              (!FDeckImmersion || FDeckLinePresent);
  if (Graph != nullptr && FDrawInStabilityCurve) AngleMarkOnCurve(*Graph, Inputdata, FCriterionDescription, FCalculatedvalue);
}

std::string TNavoOpeningAngleCriterion::AbsentInput(const TNavoCriteriaInput& Inputdata) const {
  return FDeckImmersion && !Inputdata.DecklinePresent ? NoDeckLineText() : std::string();
}

void TNavoOpeningAngleCriterion::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  if (FDeckImmersion && !FDeckLinePresent) {
    const std::string angle = AngleLabelHTML(FOutputUnits);
    Body.push_back(CheckRow(true, HTMLBold(EscapeHTML(Description())), "-", angle, CompareTypeToHTML(CompareType),
                            DecimalText(Requiredvalue, 1), angle, NotAssessedHTML()));
    Body.push_back(NoteRow(NotAssessedText() + ":", HTMLBold(EscapeHTML(NoDeckLineText()))));
    return;
  }
  Body.push_back(AngleRow(*this, FCalculatedvalue, CompareType, Requiredvalue, FComplies));
}

void TNavoOpeningAngleCriterion::Transfer(TNavoFieldTransfer& t) {
  TransferValueFields(t, Requiredvalue, fkAngle, CompareType, ctGreaterOrEqual);
}

// ---- Freeboard ----

TNavoFreeboard::TNavoFreeboard(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) { TNavoFreeboard::Clear(); }

std::string TNavoFreeboard::FGetName() const { return GetUserString(860); }

void TNavoFreeboard::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCalculatedvalue = 0.0f;
  FDrawInStabilityCurve = true;
  FIncludeInMaxVCG = false;
}

void TNavoFreeboard::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) {
  FCalculatedvalue = 0.0f;
  FComplies = false;
  if (Inputdata.Navoship == nullptr) return;
  const TNavoUnitType project = ProjectUnitsOf(*this, &Inputdata);
  if (UseCriticalPoints) {
    bool noDeck = false;
    FCalculatedvalue = CalculateFreeboard(Inputdata.WaterlinePlane, FreeboardType, noDeck);
  } else {
    const T3DCoordinate p = MakePoint(ConvertLength(FCriterionUnits, project, Coordinate.X),
                                      ConvertLength(FCriterionUnits, project, Coordinate.Y),
                                      ConvertLength(FCriterionUnits, project, Coordinate.Z));
    const T3DCoordinate mirror = MakePoint(p.X, -p.Y, p.Z);
    FCalculatedvalue = std::min(PlaneDistance(p, Inputdata.WaterlinePlane), PlaneDistance(mirror, Inputdata.WaterlinePlane));
  }
  FComplies = std::isfinite(FCalculatedvalue) &&
              CompareValues(CompareType, FCalculatedvalue, ConvertLength(FCriterionUnits, project, Requiredvalue),
                            kValueTolerance);
}

void TNavoFreeboard::HTMLOutput(bool ShowSummary, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  Body.push_back(LengthRow(*this, LengthValue(*this, FCalculatedvalue), CompareType, Requiredvalue, FComplies));
  if (UseCriticalPoints || ShowSummary) return;
  Body.push_back(HTMLTableRow(-1, {kCriterionIndent + HTMLUserString(754), ""}, {1, 7}, {"left", "left"}));
  const std::string length = LengthLabelHTML(FOutputUnits);
  for (const auto& [label, value] : {std::pair{210, Coordinate.X}, std::pair{211, Coordinate.Y}, std::pair{212, Coordinate.Z}})
    Body.push_back(ValueRow(HTMLUserString(label), DecimalText(ConvertLength(FCriterionUnits, FOutputUnits, value), 3), length));
}

// The required freeboard is the rule's; the point measured at is a place of the ship.
void TNavoFreeboard::Transfer(TNavoFieldTransfer& t) {
  TransferValueFields(t, Requiredvalue, fkFixed, CompareType, ctGreaterOrEqual);
  t.Since(fv338, [&] {
    t.Field(UseCriticalPoints);
    t.Point(Coordinate, pkPlace, kFiniteNumber);
  });
  t.Since(fv420, [&] { TransferFreeboardType(t, FreeboardType, ftAverageMidships); });
}

// ---- Margin line ----

TNavoMarginLine::TNavoMarginLine(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) { TNavoMarginLine::Clear(); }

std::string TNavoMarginLine::FGetName() const { return GetUserString(334); }

void TNavoMarginLine::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCalculatedvalue = 0.0f;
  FMarginLinePresent = false;
  FLowest = nullptr;
  FDrawInStabilityCurve = true;
  FIncludeInMaxVCG = false;
}

void TNavoMarginLine::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) {
  FCalculatedvalue = 0.0f;
  FComplies = false;
  FMarginLinePresent = false;
  FLowest = nullptr;
  const TNavoModelOwner* ship = Inputdata.Navoship;
  if (ship == nullptr) return;
  for (int32_t i = ship->NumberOfCriticalPoints() - 1; i >= 0; --i) {
    const TNavoCriticalPoint* p = ship->GetCriticalPoint(i);
    if (p == nullptr || p->FPointType != ctMarginline) continue;
    const float distance = p->DistanceToWlPlane(Inputdata.WaterlinePlane);
    if (!FMarginLinePresent || distance < FCalculatedvalue) {
      FCalculatedvalue = distance;
      FLowest = p;
    }
    FMarginLinePresent = true;
  }
  if (!FMarginLinePresent) return;
  FComplies = CompareValues(CompareType, FCalculatedvalue,
                            ConvertLength(FCriterionUnits, ProjectUnitsOf(*this, &Inputdata), Requiredvalue),
                            kValueTolerance);
}

void TNavoMarginLine::HTMLOutput(bool ShowSummary, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  Body.push_back(LengthRow(*this, FMarginLinePresent ? LengthValue(*this, FCalculatedvalue) : NotCalculatedHTML(),
                           CompareType, Requiredvalue, FComplies));
  if (!ShowSummary && FLowest != nullptr)
    Body.push_back(HTMLTableRow(-1, {kCriterionIndent + HTMLUserString(389), EscapeHTML(FLowest->Description()), "", ""},
                                {1, 1, 1, 5}, {"left", "left", "left", "left"}));
}

void TNavoMarginLine::Transfer(TNavoFieldTransfer& t) {
  TransferValueFields(t, Requiredvalue, fkFixed, CompareType, ctGreaterOrEqual);
}

// ---- Draught amidships ----

TNavoDraughtSetting SummerDraught() { return TNavoDraughtSetting{GetUserString(1055), 0.0f}; }

TNavoDraftCriterion::TNavoDraftCriterion(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoDraftCriterion::Clear();
}

std::string TNavoDraftCriterion::FGetName() const { return GetUserString(326); }

void TNavoDraftCriterion::Clear() {
  TNavoCriterionbase::Clear();
  ResetSettings();
  FCalculatedvalue = 0.0f;
  FDrawInStabilityCurve = true;
  FIncludeInMaxVCG = false;
}

TNavoDraughtSetting& TNavoDraftCriterion::Selected() {
  if (FDraughts.empty()) FDraughts.push_back(SummerDraught());
  DraughtIndex = std::clamp(DraughtIndex, 0, NumberOfDraughts() - 1);
  return FDraughts[static_cast<size_t>(DraughtIndex)];
}

float TNavoDraftCriterion::Requiredvalue() { return Selected().Draught; }
void TNavoDraftCriterion::SetRequiredvalue(float Value) { Selected().Draught = Value; }

void TNavoDraftCriterion::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) {
  FCalculatedvalue = 0.0f;
  FComplies = false;
  if (Inputdata.Navoship == nullptr) return;
  const TNavoUnitType project = ProjectUnitsOf(*this, &Inputdata);
  const T3DPlane& plane = Inputdata.WaterlinePlane;
  if (plane.c == 0.0f) return;
  const float x = Inputdata.Navoship->ProjectSettings().ProjectLength() / 2.0f;
  const float keel = ConvertLength(FCriterionUnits, project, KeelThickness);
  const float waterline = -(plane.a * x + plane.d) / plane.c;
  FCalculatedvalue = waterline + keel;
  const float required = ConvertLength(FCriterionUnits, project, Requiredvalue());
  FComplies = std::isfinite(FCalculatedvalue) &&
              (CompareValues(CompareType, FCalculatedvalue, required, kValueTolerance) ||
               std::fabs(FCalculatedvalue - required) < kValueTolerance);
}

void TNavoDraftCriterion::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  Body.push_back(LengthRow(*this, LengthValue(*this, FCalculatedvalue), CompareType, Requiredvalue(), FComplies));
}

// The keel's thickness is the ship's, added to the moulded draught. The draughts the ship
// is assigned are heights of its load lines, places along z as the draught measured is.
void TNavoDraftCriterion::Transfer(TNavoFieldTransfer& t) {
  t.Number(KeelThickness, fkLengthZ, kFiniteNumber);
  int32_t index = FDraughts.empty() ? 0 : std::clamp(DraughtIndex, 0, NumberOfDraughts() - 1);
  if (t.Before(fv437)) {
    // One draught: the selected one is written, and read back as the summer draught.
    TNavoDraughtSetting draught = SummerDraught();
    if (!FDraughts.empty()) draught.Draught = FDraughts[static_cast<size_t>(index)].Draught;
    t.Number(draught.Draught, fkPlaceZ, kFiniteNumber);
    if (t.Loading()) FDraughts.assign(1, draught);
  } else {
    TransferCount(t, FDraughts, kMaxDraughts, 8);
    t.Field(index);
    if (t.Loading()) DraughtIndex = index;
    for (TNavoDraughtSetting& d : FDraughts) {
      t.Field(d.Description);
      t.Number(d.Draught, fkPlaceZ, kFiniteNumber);
    }
  }
  TransferCompareType(t, CompareType, ctLessOrEqual);
  if (t.Holds(fv430) && t.Before(fv437)) {
    float unused = 0.0f;  // written as 0, read and dropped
    t.Number(unused, fkFixed);
  }
  if (t.Loading()) Selected();
}

}  // namespace navo
