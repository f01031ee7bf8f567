/*
 * Adapts a ship's stability input to the plain-number weather evaluation, then draws and reports
 * the outcome. Calculate clears the former result, obtains the GZ curve and the wind levers,
 * converts the figures to the criterion's units and passes them to EvaluateWeatherCriterion. The
 * figures it stores in members feed the graph and the report rows, so a report describes the last
 * calculation. The fishing variant replaces the gust lever, which reaches the evaluation as a
 * multiple of the steady one, and adds its cable data to the record and the report. Transfer both
 * loads and saves the settings, with version gates for older records.
 */
#include "stability/weather_criterion.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "graph/graph.h"
#include "graph/graph_series.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "report/html_entities.h"
#include "report/html_writer.h"
#include "stability/criterion_fields.h"
#include "stability/criterion_support.h"
#include "stability/gz_curve.h"
#include "stability/wind_lever.h"

namespace navo {

namespace {

// Steps along the spline's parameter 0 .. 1, not degrees, so the spacing in heel follows the
// curve's own parametrisation. Both ends are sampled, which gives up to 2001 points.
constexpr int32_t kCurveSamples = 2000;
// Steps along one side of a shaded area. Both ends of each side are added, so an outline has 2 ·
// 101 = 202 vertices.
constexpr int32_t kWeatherAreaPoints = 100;
// Points, not steps: 51 points make 50 intervals, hence the division by kLeverPoints − 1 where the
// lines are drawn.
constexpr int32_t kLeverPoints = 51;

// A figure worked from a number that is not finite is no figure: its getter gives 0.
float FiniteOrZero(float Value) { return std::isfinite(Value) ? Value : 0.0f; }

// GZ at any heel, read linearly from a dense sampling of the input's curve.
class TSampledCurve {
 public:
  // Takes a snapshot: the spline is read here and not kept, so a change made to it afterwards does
  // not reach the samples.
  explicit TSampledCurve(TNavoSpline& Spline) {
    FAngles.reserve(kCurveSamples + 1);
    FLevers.reserve(kCurveSamples + 1);
    for (int32_t i = 0; i <= kCurveSamples; ++i) {
      // The cast must come before the division; in integers i / kCurveSamples would be 0 for every
      // sample but the last.
      const T3DCoordinate p = Spline.Value(static_cast<long double>(i) / kCurveSamples);
      // A sample that does not advance in heel is dropped: of 10.0, 10.0, 9.9 and 10.2 only the
      // first and the last stay. The binary search needs this order, and equal neighbours would
      // make the interpolation divide by 0.
      if (!FAngles.empty() && p.X <= FAngles.back()) continue;  // angles ascend
      FAngles.push_back(p.X);
      FLevers.push_back(p.Y);
    }
  }
  // Outside the sampled range the end lever is held rather than extrapolated, and a curve without
  // samples reads as 0.
  double operator()(double Angle) const {
    if (FAngles.empty()) return 0.0;
    if (Angle <= FAngles.front()) return FLevers.front();
    if (Angle >= FAngles.back()) return FLevers.back();
    // upper_bound finds the first angle above the one asked for, and the two end checks before it
    // keep i − 1 and i inside the vectors. With angles 0, 10, 20 and levers 0, 0.2, 0.5, a heel of
    // 15 gives i = 2, t = 0.5 and a lever of 0.35.
    const size_t i = static_cast<size_t>(std::upper_bound(FAngles.begin(), FAngles.end(), Angle) - FAngles.begin());
    const double t = (Angle - FAngles[i - 1]) / (FAngles[i] - FAngles[i - 1]);
    return FLevers[i - 1] + t * (FLevers[i] - FLevers[i - 1]);
  }
  double LastAngle() const { return FAngles.empty() ? 0.0 : FAngles.back(); }

 private:
  std::vector<double> FAngles, FLevers;
};

TNavoGraphSeries* NewWeatherSeries(TNavoGraph& Graph, TNavoSeriesType Type, TColor Color) {
  TNavoGraphSeries* s = Graph.AddNewSeries();
  s->SetSeriesType(Type);
  s->SetColor(Color);
  s->SetWidth(1);
  // Markers belong to point series only; on a polygon or a line they would show the sampling.
  s->SetShowPoints(Type == stPoint);
  if (Type == stPoint) s->SetPointType(ptDiamond);
  return s;
}

}  // namespace

// During construction a virtual call cannot reach a derived override, so the qualified name states
// what runs. The fishing class calls its own Clear from its own constructor for the same reason.
TNavoWindMoment::TNavoWindMoment(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) { TNavoWindMoment::Clear(); }

std::string TNavoWindMoment::FGetName() const { return GetUserString(420); }

void TNavoWindMoment::Clear() {
  TNavoCriterionbase::Clear();
  FDrawInStabilityCurve = true;
  ResetSettings();
  // The pointer is only dropped, not deleted.
  Silhouette = nullptr;
  // An empty description is how the report recognises that there was no silhouette, as opposed to
  // one with a zero area.
  FSilhouetteDescription.reset();
  FStaticHeelingAngle = FGustHeelingAngle = FRollBackToAngle = FAreaRatio = 0.0f;
  FLw1 = FLw2 = FWindArea = FVariableWindSpeed = FVariableWindHeight = FDeckImmersionAngle = 0.0f;
  FDeckLinePresent = false;
  FResult = TNavoWeatherResult{};
}

float TNavoWindMoment::VariableWindSpeed() const { return FiniteOrZero(FVariableWindSpeed); }

// Returns 0 when the pressure is not finite, which looks the same as no wind.
// WindPressureCalculated repeats the computation to tell the two apart for the report.
float TNavoWindMoment::WindPressure() const {
  return FiniteOrZero(WindPressureOf(UseVariableWindSpeed ? FVariableWindSpeed : WindSpeed, FAirDensity, DragCoefficient));
}

bool TNavoWindMoment::WindPressureCalculated() const {
  return std::isfinite(WindPressureOf(UseVariableWindSpeed ? FVariableWindSpeed : WindSpeed, FAirDensity, DragCoefficient));
}

// Silhouette is passed on as it stands, null included, because Calculate asks for the speed before
// it checks for a silhouette. FVariableWindHeight goes along as well; apart from being set to 0 it
// gets its value nowhere else here.
float TNavoWindMoment::CalculateVariableSpeed(const TNavoCriteriaInput& Inputdata) {
  return TableWindSpeed(FUserSpeeds, Silhouette, Inputdata.WaterlinePlane, ProjectUnitsOf(*this, &Inputdata),
                        FCriterionUnits, FVariableWindHeight);
}

// Besides returning the steady lever, this stores FWindArea for the report, so a call has a
// lasting effect although it reads like a plain query.
float TNavoWindMoment::CalculateWindHeelingArm(const TNavoCriteriaInput& Inputdata) {
  if (Silhouette == nullptr) return 0.0f;
  const TNavoSteadyWindLever lever =
      SteadyWindLever(*Silhouette, Inputdata, ProjectUnitsOf(*this, &Inputdata), FCriterionUnits, WindPressure());
  FWindArea = lever.WindArea;
  return lever.Lever;
}

float TNavoWindMoment::SteadyWindHeelingArm(const TNavoCriteriaInput& Inputdata) {
  return CalculateWindHeelingArm(Inputdata);
}

// Works the steady lever out afresh and scales it: 0.100 m with a multiplier of 1.5 gives 0.150 m.
float TNavoWindMoment::GustWindHeelingArm(const TNavoCriteriaInput& Inputdata) {
  return CalculateWindHeelingArm(Inputdata) * WindGustMultiplier;
}

// Arm is the lever upright and Power the exponent n of its fall as cos^n φ. The answer is true
// even without a silhouette, in which case Arm is 0.
bool TNavoWindMoment::HeelingArm(TNavoCriteriaInput& Inputdata, float& Arm, float& Power) {
  Arm = CalculateWindHeelingArm(Inputdata);
  Power = static_cast<float>(CosPower);
  return true;
}

// The results are reset before the first check, so each early return leaves an uncalculated,
// non-complying result that carries only its Reason.
void TNavoWindMoment::Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) {
  FStaticHeelingAngle = FGustHeelingAngle = FRollBackToAngle = FAreaRatio = 0.0f;
  FLw1 = FLw2 = FVariableWindHeight = 0.0f;
  FResult = TNavoWeatherResult{};
  FComplies = false;
  FVariableWindSpeed = UseVariableWindSpeed ? CalculateVariableSpeed(Inputdata) : 0.0f;
  // The deck figures and the silhouette's name are taken before the checks that can return early,
  // because the report shows them for a refused evaluation too.
  FDeckImmersionAngle = Inputdata.DeckImmersionAngle;
  FDeckLinePresent = Inputdata.DecklinePresent;
  FSilhouetteDescription =
      Silhouette != nullptr ? std::optional<std::string>(Silhouette->ShownName()) : std::nullopt;
  if (Silhouette == nullptr) {
    FResult.Reason = GetUserString(447) + ".";
    return;
  }
  // Written as a negation so that a GM that is not a number is refused along with zero and
  // negative ones.
  if (!(Inputdata.GMt > 0.0f)) {
    FResult.Reason = GetUserString(2451);
    return;
  }
  TNavoSpline* spline = UsableGZCurve(Inputdata);
  if (spline == nullptr) {
    FResult.Reason = GetUserString(1280);
    return;
  }
  // Has to precede the construction of TSampledCurve, whose samples would miss a later change to
  // the curve.
  MirrorGZCurve(Inputdata, 0.0f);
  FLw1 = SteadyWindHeelingArm(Inputdata);
  FLw2 = GustWindHeelingArm(Inputdata);

  const TNavoUnitType project = ProjectUnitsOf(*this, &Inputdata);
  const TSampledCurve curve(*spline);
  TNavoWeatherInputs in;
  // The curve is sampled in project units and converted on each reading. The lambda holds the
  // local curve by reference, so neither these inputs nor a copy of them may be used after
  // Calculate returns; Draw is called from within it for that reason.
  in.GZ = [&curve, project, this](double Angle) { return ConvertLength(project, FCriterionUnits, curve(Angle)); };
  in.LastAngle = curve.LastAngle();
  // A and Z in the criterion's units; the levers come out as the silhouette gives them.
  const TNavoWindSilhouetteAreaData areas = Silhouette->CalculateWindArea(Inputdata.WaterlinePlane);
  in.WindArea = ConvertArea(project, FCriterionUnits, areas.WindArea);
  in.WindLever = ConvertLength(project, FCriterionUnits, areas.WindArm);
  // kKnot turns the stored speed into the metres per second the evaluation expects; Transfer
  // divides by it on the way back.
  in.WindSpeed = (UseVariableWindSpeed ? FVariableWindSpeed : WindSpeed) * kKnot;
  in.AirDensity = FAirDensity;
  in.DragCoefficient = DragCoefficient;
  // The gust lever of the class (the fishing gear's included) as a multiple of the steady one.
  in.GustMultiplier = FLw1 != 0.0f ? FLw2 / FLw1 : WindGustMultiplier;
  in.CosPower = CosPower;
  in.Displacement = ConvertWeight(project, FCriterionUnits, Inputdata.Displacement);
  TNavoModelOwner* ship = Inputdata.Navoship != nullptr ? Inputdata.Navoship : FNavoship;
  // Without a ship the length, beam and waterline length stay 0. The evaluation then refuses the
  // Code's roll angle with a reason, while a user-defined or fixed roll-back does not need them.
  if (ship != nullptr) {
    const TNavoProjectSettings& p = ship->ProjectSettings();
    // Cb from the project length and beam; C from the waterline length, or the project
    // length where the criterion asks for it; KG is the input's centre of gravity.
    in.Length = ConvertLength(project, FCriterionUnits, p.ProjectLength());
    in.Beam = ConvertLength(project, FCriterionUnits, p.ProjectBeam());
    in.WaterDensity = p.ProjectWaterRelativeDensity();
    in.WaterlineLength =
        IMORollbackLWL == fcActualData ? ConvertLength(project, FCriterionUnits, Inputdata.Lwl) : in.Length;
  }
  // The roll's draught and KG are counted from the keel.
  const float keel = KeelHeightOf(*this, Inputdata);
  in.Draft = ConvertLength(project, FCriterionUnits, DraughtAboveKeel(*this, Inputdata, keel));
  // With the centre of gravity at 4.2 and the keel at −0.3, KG becomes 4.5.
  in.KG = ConvertLength(project, FCriterionUnits, Inputdata.COG.Z - keel);
  in.GM = ConvertLength(project, FCriterionUnits, Inputdata.GMt);
  in.BilgeKeelArea = ConvertArea(project, FCriterionUnits, Silhouette->BilgeKeelArea());
  in.SharpBilge = Silhouette->SilhouetteHullType() == htSharpBilge;
  // No opening gives no downflooding angle to stop at; one that is no number is judged as
  // such.
  in.LimitByDownflooding = LimitedByDownFloodingAngle && !(Inputdata.DownfloodingAngle <= 0.0f);
  in.DownfloodingAngle = Inputdata.DownfloodingAngle;
  in.LimitByVanishing = LimitedByVanishingStabilityAngle;
  // Sets the starting bound of area b; the two options that follow can only lower it. A bound of
  // 50° with a first peak at 32° becomes 32°, and a curve without a peak leaves it alone.
  in.MaxHeel = Area1ToUseHeel ? Area1MaxHeelAngle : in.LastAngle;
  float gz = 0.0f, angle = 0.0f;
  if (LimitedByFirstPeak && FindFirstGZPeak(*spline, gz, angle, 0.0f, 1.0f)) in.MaxHeel = std::min<double>(in.MaxHeel, angle);
  if (LimitedByMaxGZAngle) {
    float t0 = 0.0f;
    // The search for the maximum starts at the parameter of 0° heel, which leaves out a windward
    // part of the curve. If that heel is not found, it starts at the beginning of the curve,
    // whatever the failed call left in t0.
    if (!AngleToParameter(*spline, t0, 0.0f)) t0 = 0.0f;
    FindMaxGZ(*spline, gz, angle, t0, 1.0f);
    in.MaxHeel = std::min<double>(in.MaxHeel, angle);
  }
  in.DeckImmersionAngle = Inputdata.DeckImmersionAngle;
  in.DeckLine = Inputdata.DecklinePresent;
  in.RollBack = RollbackAngleType == raIMORollbackAngle       ? TNavoWeatherInputs::rbCode
                : RollbackAngleType == raUserDefinedRollbackAngle ? TNavoWeatherInputs::rbUserAngle
                                                                  : TNavoWeatherInputs::rbFixedAngle;
  // The same number has two meanings: with rbUserAngle it is the size of the swing back from the
  // steady heel, with rbFixedAngle the heel at which the swing ends. The Code's roll angle makes
  // no use of it.
  in.RollBackAngle = RollbackAngle;
  in.RatioCompare = AreaCompareType;
  in.RequiredRatio = RequiredAreaRatio;
  in.InvertRatio = InvertRatioCheck;
  in.UseMaxStaticHeel = UseMaxAllowedStaticAngle;
  in.MaxStaticHeel = MaxAllowedStaticAngle;
  in.UseDeckImmersionRatio = UseDeckImmersionRatio;
  in.DeckImmersionRatio = MaxAllowedAngleRatioDeckImmersion;

  FResult = EvaluateWeatherCriterion(in);
  // Levers worked from a number that is not finite are no result either.
  if (!FResult.Calculated && !(std::isfinite(FLw1) && std::isfinite(FLw2))) FLw1 = FLw2 = 0.0f;
  FStaticHeelingAngle = static_cast<float>(FResult.Phi0);
  FGustHeelingAngle = static_cast<float>(FResult.GustAngle);
  FRollBackToAngle = static_cast<float>(FResult.RollBackAngle);
  FAreaRatio = static_cast<float>(FResult.Ratio);
  FComplies = FResult.Complies;
  // When a heeling lever exceeds the maximum GZ there is no equilibrium heel, and so nothing to
  // bound the areas or carry the marks.
  if (Graph != nullptr && FDrawInStabilityCurve && FResult.Calculated && !FResult.Capsizes) Draw(*Graph, in);
}

// The geometry is worked in the criterion's units, as the evaluation left it; toProject converts a
// lever to the project's units only at the moment a point is added.
void TNavoWindMoment::Draw(TNavoGraph& Graph, const TNavoWeatherInputs& In) {
  const double lw1 = FResult.Lw1, lw2 = FResult.Lw2;
  const double from = FResult.RollBackAngle, gust = FResult.GustAngle, end = FResult.Phi2;
  const TNavoUnitType project = ProjectUnitsOf(*this);
  const auto toProject = [&](double Lever) { return ConvertLength(FCriterionUnits, project, static_cast<float>(Lever)); };
  // Draws the region between the gust lever and GZ from heel A to heel B as one closed outline,
  // with its value as a label. LeverFirst chooses which of the two curves the outline follows
  // first.
  const auto area = [&](double A, double B, bool LeverFirst, TColor Color, int32_t Label, double Value) {
    TNavoGraphSeries* polygon = NewWeatherSeries(Graph, stPolygon, Color);
    polygon->SetPolygonAlpha(110);
    // This side runs backwards from B to A and the next loop returns along the other curve. For
    // −15° to 20° it goes from 20 down to −15 and then up again; running both the same way would
    // make the outline cross itself.
    for (int32_t n = kWeatherAreaPoints; n >= 0; --n) {
      const double phi = A + (B - A) * n / kWeatherAreaPoints;
      polygon->Add(static_cast<float>(phi), toProject(LeverFirst ? WeatherHeelingLever(In, lw2, phi) : WeatherGZ(In, phi)));
    }
    for (int32_t m = 0; m <= kWeatherAreaPoints; ++m) {
      const double phi = A + (B - A) * m / kWeatherAreaPoints;
      polygon->Add(static_cast<float>(phi), toProject(LeverFirst ? WeatherGZ(In, phi) : WeatherHeelingLever(In, lw2, phi)));
    }
    // The label sits at the middle heel, halfway between the two curves: for −15° to 20° at 2.5°,
    // which puts it between the boundaries there.
    const double mid = 0.5 * (A + B);
    TNavoGraphSeries* mark = NewWeatherSeries(Graph, stPoint, clWhite);
    mark->Add(static_cast<float>(mid), toProject(0.5 * (WeatherGZ(In, mid) + WeatherHeelingLever(In, lw2, mid))),
              FormatUserString(Label, {DecimalText(Value, 3)}), paAuto);
  };
  // The areas share the gust equilibrium as their boundary: area a lies before it, where the lever
  // is above GZ, and area b after it, up to φ2, where GZ is above the lever.
  area(from, gust, true, RGBColor(0, 128, 128), 2456, FResult.AreaA);
  area(gust, end, false, RGBColor(0, 138, 204), 2457, FResult.AreaB);
  const auto lever = [&](double L, int32_t Name) {
    TNavoGraphSeries* s = NewWeatherSeries(Graph, stSpline, RGBColor(128, 0, 0));
    s->SetName(GetUserString(Name));
    s->SetShowName(true);
    // The line starts at the roll-back heel, or at 0° if that heel is to leeward, and ends where
    // the curve does, within ±90°. From −15° to 70° the 51 points lie 1.7° apart.
    const double lo = std::max(-90.0, std::min(from, 0.0)), hi = std::min(90.0, In.LastAngle);
    for (int32_t i = 0; i < kLeverPoints; ++i) {
      const double phi = lo + (hi - lo) * i / (kLeverPoints - 1);
      s->Add(static_cast<float>(phi), toProject(WeatherHeelingLever(In, L, phi)));
    }
  };
  lever(lw1, 558);
  lever(lw2, 559);
  const auto mark = [&](TColor Color, double Phi, double Y, const std::string& Label) {
    NewWeatherSeries(Graph, stPoint, Color)
        ->Add(static_cast<float>(Phi), toProject(Y), Label + "=" + DecimalText(Phi, 1) + "\u00BA", paAuto);
  };
  // The steady heel is marked on its lever and the other two on the GZ curve. At an equilibrium
  // the two curves meet, but at the roll-back heel they do not, so there the choice decides where
  // the mark stands.
  mark(RGBColor(0, 128, 0), FResult.Phi0, WeatherHeelingLever(In, lw1, FResult.Phi0), GetUserString(254));
  mark(RGBColor(128, 0, 128), from, WeatherGZ(In, from), GetUserString(135));
  mark(RGBColor(255, 128, 0), gust, WeatherGZ(In, gust), GetUserString(560));
}

namespace {
std::string NoSilhouetteText() {
  return FormatUserString(1078, {GetUserString(447)});
}
}  // namespace

// An empty text means that nothing is missing. A missing silhouette is named first, and a missing
// deck line counts only when both settings that lead to the deck check are on.
std::string TNavoWindMoment::AbsentInput(const TNavoCriteriaInput& Inputdata) const {
  if (Inputdata.WindSilhouette == nullptr) return NoSilhouetteText();
  return UseMaxAllowedStaticAngle && UseDeckImmersionRatio && !Inputdata.DecklinePresent ? NoDeckLineText()
                                                                                         : std::string();
}

std::string TNavoWindMoment::VerdictHTML() const {
  return NotAssessed() ? NotAssessedHTML() : ComplianceToHTML(FComplies);
}

// AlwaysDeckRow shows the deck immersion angle even when no check uses it, as the fishing report
// does.
void TNavoWindMoment::ValueRows(THTMLStringArray& Body, bool AlwaysDeckRow) {
  const TNavoUnitType units = FOutputUnits;
  // A refused evaluation says why; its numbers are shown only where they are numbers.
  // Without a silhouette there is no wind area and no lever: nothing was worked out.
  const bool silhouette = FSilhouetteDescription.has_value();
  if (!silhouette)
    Body.push_back(NoteRow(NotAssessedText() + ":", HTMLBold(EscapeHTML(NoSilhouetteText()))));
  else if (!FResult.Calculated && !FResult.Reason.empty())
    Body.push_back(NoteRow(HTMLUserString(756) + ":", HTMLBold(EscapeHTML(FResult.Reason))));
  if (DeckCheckWithoutDeckLine())
    Body.push_back(NoteRow(NotAssessedText() + ":", HTMLBold(EscapeHTML(NoDeckLineText()))));
  if (UseVariableWindSpeed) {
    Body.push_back(ValueRow(HTMLUserString(752), ReportedValue(ConvertLength(FCriterionUnits, units, FVariableWindHeight), 3),
                            LengthLabelHTML(units)));
    std::string speed;
    SpeedUnitLabelHTML(units, speed);
    Body.push_back(ValueRow(HTMLUserString(689), ReportedValue(FVariableWindSpeed, 2), speed));
  }
  std::string pressure;
  PressureUnitLabelHTML(units, pressure);
  // Asks WindPressureCalculated first, since WindPressure alone would print a pressure that is no
  // number as 0.
  Body.push_back(ValueRow(HTMLUserString(501),
                          WindPressureCalculated()
                              ? ReportedValue(ConvertPressure(FCriterionUnits, units, WindPressure()), 1)
                              : NotCalculatedHTML(),
                          pressure));
  std::string area;
  AreaUnitLabelHTML(units, area);
  // Without a silhouette the members hold no worked figure, and a printed 0 would read as a
  // result.
  const auto worked = [silhouette](long double Value, int32_t Decimals) {
    return silhouette ? ReportedValue(Value, Decimals) : std::string("-");
  };
  Body.push_back(ValueRow(HTMLUserString(415), worked(ConvertArea(FCriterionUnits, units, FWindArea), 2), area));
  Body.push_back(ValueRow(HTMLUserString(558), worked(FLw1, 3), LengthLabelHTML(units)));
  if (AlwaysDeckRow || (UseMaxAllowedStaticAngle && UseDeckImmersionRatio)) {
    std::string angle;
    AngleUnitLabel(units, angle);
    Body.push_back(ValueRow(HTMLUserString(755), FDeckLinePresent ? ReportedValue(FDeckImmersionAngle, 2) : "-", angle));
  }
}

// Adds the area ratio, then the static heel, then the deck immersion ratio. The early returns make
// the last check depend on the one before it, as the evaluation does.
void TNavoWindMoment::CheckRows(THTMLStringArray& Body) {
  const std::string angle = AngleLabelHTML(FOutputUnits);
  // Without a result there is no ratio or heel to compare: no value, and no check holds.
  const bool judged = FResult.Calculated;
  // Without a silhouette nothing was worked out: a dash, and no verdict on it.
  const bool open = !FSilhouetteDescription.has_value();
  // Three outcomes are kept apart: a dash when there was no silhouette, the value when there is a
  // result, and a not-calculated text when the evaluation was refused.
  const auto attained = [judged, open](float Value, int32_t Decimals) {
    return open ? std::string("-") : judged ? ReportedValue(Value, Decimals) : NotCalculatedHTML();
  };
  const auto verdict = [open](bool Met) { return open ? NotAssessedHTML() : ComplianceToHTML(Met); };
  // The judged condition matters because a refused evaluation leaves the ratio at 0, which would
  // pass a test such as 0 ≤ 1.0. The row's name follows InvertRatioCheck, so that b/a is not
  // labelled as a/b.
  Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(InvertRatioCheck ? 892 : 592), attained(FAreaRatio, 3), "",
                          CompareTypeToHTML(AreaCompareType), ReportedValue(RequiredAreaRatio, 3), "",
                          verdict(judged && CompareValues(AreaCompareType, FAreaRatio, RequiredAreaRatio, 0.0004f))));
  // Under the ratio, what it rests on beyond the roll angle's tables and the curve.
  for (const std::string& note : FResult.RangeNotes)
    Body.push_back(NoteRow(HTMLUserString(1600) + ":", EscapeHTML(note)));
  if (!UseMaxAllowedStaticAngle) return;
  Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(251), attained(FStaticHeelingAngle, 1), angle,
                          CompareTypeToHTML(ctLessOrEqual), ReportedValue(MaxAllowedStaticAngle, 1), angle,
                          verdict(judged && CompareValues(ctLessOrEqual, FStaticHeelingAngle,
                                                          MaxAllowedStaticAngle, 0.0004f))));
  if (!UseDeckImmersionRatio) return;
  // Without a deck line there is no deck immersion angle: no ratio, and no verdict on it.
  if (!FDeckLinePresent) {
    Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(562), "-", "", CompareTypeToHTML(ctLessOrEqual),
                            ReportedValue(MaxAllowedAngleRatioDeckImmersion, 3), "", NotAssessedHTML()));
    return;
  }
  // A static heel of 6° with deck immersion at 20° gives 0.3, to be held against a limit such as
  // 0.8. The test for 0 keeps the division from producing an infinite figure.
  const float ratio = FDeckImmersionAngle != 0.0f ? FStaticHeelingAngle / FDeckImmersionAngle : 0.0f;
  Body.push_back(CheckRow(false, kCriterionIndent + HTMLUserString(562), attained(ratio, 3), "",
                          CompareTypeToHTML(ctLessOrEqual), ReportedValue(MaxAllowedAngleRatioDeckImmersion, 3), "",
                          ComplianceToHTML(judged && CompareValues(ctLessOrEqual, ratio,
                                                                   MaxAllowedAngleRatioDeckImmersion, 0.0004f))));
}

void TNavoWindMoment::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  Body.push_back(HTMLTableRow(kHeadingBackground, {HTMLBold(EscapeHTML(FCriterionDescription)), VerdictHTML()},
                              {7, 1}, {"left", "right"}));
  Body.push_back(SilhouetteRow(FSilhouetteDescription));
  ValueRows(Body, false);
  Body.push_back(ValueRow(HTMLUserString(559), FSilhouetteDescription ? ReportedValue(FLw2, 3) : "-",
                          LengthLabelHTML(FOutputUnits)));
  CheckRows(Body);
}

// The wind, its table and the angles and ratios required are the rule's.
void TNavoWindMoment::Transfer(TNavoFieldTransfer& t) {
  // Records older than fv337 do not carry this switch, so on loading it is cleared first;
  // otherwise the value from before would survive and also steer the pressure branch.
  if (t.Loading()) UseVariableWindSpeed = false;
  // The first function serves records from fv322 on, which store the speed with its coefficients;
  // the second serves older ones, which store a pressure instead.
  t.Since(
      fv322,
      [&] {
        t.Number(DragCoefficient, fkRatio, kFiniteNumber);
        t.Number(FAirDensity, fkFixed, kFiniteNumber);
        t.Number(WindSpeed, fkFixed, kFiniteNumber);
        t.Since(fv337, UseVariableWindSpeed);
        t.Since(fv339, [&] { TransferWindSpeeds(t, FUserSpeeds); });
      },
      [&] {
        // The wind pressure (kg/m^2), of which the speed is worked out with the drag
        // coefficient and the air density; a speed read so is written back as read.
        float pressure = WindSpeed == FReadPressureSpeed && !UseVariableWindSpeed ? FReadPressure : WindPressure();
        t.Number(pressure, fkFixed, kFiniteNumber);
        // Saving to an older record must leave the settings untouched; only loading derives a
        // speed from the pressure.
        if (!t.Loading()) return;
        // Inverts P = V²·ρ·Cd / 2 / 9.81. A pressure of 51.366 with ρ 1.222 and Cd 1.22 gives V² ≈
        // 676, so 26 m/s or about 50.5 knots. The absolute value keeps a negative pressure from
        // becoming a root that is not a number.
        WindSpeed =
            static_cast<float>(std::sqrt(std::fabs(pressure * 9.81 / (0.5 * FAirDensity * DragCoefficient))) / kKnot);
        // The pressure is remembered with the speed it produced. As long as the speed still equals
        // that copy exactly, saving repeats the stored pressure and avoids the rounding of a trip
        // through the square root.
        FReadPressure = pressure;
        FReadPressureSpeed = WindSpeed;
      });
  // These calls serve reading and writing alike and name no keys, so their order is the layout of
  // the record. A field added later needs a version gate, like the ones below.
  t.Field(CosPower);
  t.Number(WindGustMultiplier, fkRatio, kFiniteNumber);
  t.Field(UseHalfDraftLateralCE);
  t.Field(Area1ToUseHeel);
  t.Number(Area1MaxHeelAngle, fkAngle, kFiniteNumber);
  t.Field(LimitedByDownFloodingAngle);
  t.Field(LimitedByVanishingStabilityAngle);
  t.Field(LimitedByFirstPeak);
  t.Field(LimitedByMaxGZAngle);
  t.Number(RollbackAngle, fkAngle, kFiniteNumber);
  t.Since(fv365, [&] {
    // Only the lowest byte of the stored number decides, and a value other than fcProjectSettings
    // reads as fcActualData.
    t.As<int32_t>(IMORollbackLWL, [](int32_t Stored) {
      return (Stored & 0xFF) == fcProjectSettings ? fcProjectSettings : fcActualData;
    });
    t.Field(InvertRatioCheck);
  });
  // Older records say only whether the IMO roll-back angle is used.
  t.Since(
      fv344,
      [&] {
        // A number outside the known range falls back to the IMO angle; left as it was, Calculate
        // would take an unknown type for the fixed angle.
        t.As<int32_t>(RollbackAngleType, [](int32_t Stored) {
          return Stored >= raIMORollbackAngle && Stored <= raFixedRollbackToAngle
                     ? static_cast<TNavoRollbackAngleType>(Stored)
                     : raIMORollbackAngle;
        });
      },
      [&] {
        // The first function makes the flag for writing and the second reads it. A flag cannot
        // hold three types, so a fixed roll-back angle saved to such a record comes back as a
        // user-defined one.
        t.As<bool>(
            RollbackAngleType, [](TNavoRollbackAngleType Type) { return Type == raIMORollbackAngle; },
            [](bool Imo) { return Imo ? raIMORollbackAngle : raUserDefinedRollbackAngle; });
      });
  t.Field(UseMaxAllowedStaticAngle);
  t.Number(MaxAllowedStaticAngle, fkAngle, kFiniteNumber);
  t.Field(UseDeckImmersionRatio);
  t.Number(MaxAllowedAngleRatioDeckImmersion, fkRatio, kFiniteNumber);
  TransferCompareType(t, AreaCompareType, ctLessOrEqual);
  // A record from before fv405 holds no required ratio, so on loading the member keeps the value
  // it already had.
  t.Since(fv405, [&] { t.Number(RequiredAreaRatio, fkRatio, kFiniteNumber); });
}

// ---- Fishing vessels ----

TNavoWindMomentFishing::TNavoWindMomentFishing(TNavoCriteriaList* Owner) : TNavoCriterionCopy(Owner) {
  TNavoWindMomentFishing::Clear();
}

std::string TNavoWindMomentFishing::FGetName() const { return GetUserString(863); }

void TNavoWindMomentFishing::Clear() {
  TNavoWindMoment::Clear();
  ResetSettings();
  // Set after both resets, so that it is the value that stands: a fishing vessel starts with the
  // wind speed taken from the table.
  UseVariableWindSpeed = true;
}

// Adds the pull of the gear to a reduced wind gust. With a steady lever of 0.1, a multiplier of
// 1.5, e = 2, a horizontal departure of 3, a force of 5 and a displacement of 100, it gives 0.42 ·
// 0.15 + (0.3 + 3) · 5 / 100 = 0.228. Calculate passes this on as a gust multiplier of 2.28.
float TNavoWindMomentFishing::GustWindHeelingArm(const TNavoCriteriaInput& Inputdata) {
  const float d = Inputdata.Displacement;
  // The displacement is the divisor of the gear's term, so zero, a negative one or one that is not
  // a number ends here with no lever.
  if (!(d > 0.0f)) return 0.0f;
  // The gear's numbers are the criterion's units, the input and the lever the project's.
  const TNavoUnitType project = ProjectUnitsOf(*this, &Inputdata);
  // The height of the cable above the centre of gravity, with 0 as its floor: a cable leaving
  // below that centre would otherwise reduce the heeling lever.
  const float e = std::max(0.0f, ConvertLength(FCriterionUnits, project, VerticalCableDeparture) - Inputdata.COG.Z);
  return 0.42f * (CalculateWindHeelingArm(Inputdata) * WindGustMultiplier) +
         (0.15f * e + ConvertLength(FCriterionUnits, project, HorizontalCableDeparture)) *
             ConvertWeight(FCriterionUnits, project, NominalDrumForce) / d;
}

void TNavoWindMomentFishing::HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) {
  Body.push_back(HTMLTableRow(kHeadingBackground, {HTMLBold(EscapeHTML(FCriterionDescription)), VerdictHTML()},
                              {7, 1}, {"left", "right"}));
  Body.push_back(SilhouetteRow(FSilhouetteDescription));
  // Passing true lists the deck immersion angle whatever the settings; the gear's own rows follow
  // before the shared checks.
  ValueRows(Body, true);
  std::string weight;
  WeightUnitLabelHTML(FOutputUnits, weight);
  const std::string length = LengthLabelHTML(FOutputUnits);
  Body.push_back(ValueRow(HTMLUserString(746), ReportedValue(NominalDrumForce, 2), weight));
  Body.push_back(ValueRow(HTMLUserString(747), ReportedValue(HorizontalCableDeparture, 3), length));
  Body.push_back(ValueRow(HTMLUserString(748), ReportedValue(VerticalCableDeparture, 3), length));
  Body.push_back(ValueRow(HTMLUserString(750), FSilhouetteDescription ? ReportedValue(FLw2, 3) : "-", length));
  CheckRows(Body);
}

// The drum's pull, and where the cable leaves the ship: a distance across from the
// centre line and a height above the base.
void TNavoWindMomentFishing::Transfer(TNavoFieldTransfer& t) {
  // The shared settings come first, so a fishing record begins with the same layout as the plain
  // criterion and the gear's three numbers follow it.
  TNavoWindMoment::Transfer(t);
  t.Number(NominalDrumForce, fkWeight, kFiniteNumber);
  t.Number(HorizontalCableDeparture, fkLengthY, kFiniteNumber);
  t.Number(VerticalCableDeparture, fkPlaceZ, kFiniteNumber);
}

}  // namespace navo
