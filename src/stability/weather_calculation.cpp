#include "stability/weather_calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "geometry/interpolation.h"
#include "stability/criterion_support.h"
#include "stability/gz_curve.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr double kRatioTolerance = 0.0004;
constexpr double kScanStep = 0.05;       // degrees between samples of a crossing search
// Trapezoids per area, whatever the area's span. The levers come in as a function of heel
// (the criterion's spline read linearly between its kCurveSamples points in
// weather_criterion.cpp, a formula in the tests), so the steps cannot fall on the curve's
// own points, and need not: the sum is exact between the kinks of a curve read
// linearly, and a kink inside a step costs at most step² · (change of slope) / 8. With 2000
// steps, areas of 1.4 and 18 degree·metres under a curve read linearly between points 5°
// apart come within 3·10⁻⁷ of themselves of a 10⁶-step sum, and their ratio within 2·10⁻⁸,
// far inside the 0.0004 the ratio is judged by.
constexpr int32_t kAreaSteps = 2000;

double Lookup(const TFloatGrid& Table, double X, double Fallback) {
  TFloatArray row;
  if (!std::isfinite(X) || !InterpolateTable(Table, row, static_cast<float>(X)) || row.size() < 2) return Fallback;
  return row[1];
}

// The lever curve GZ − lever at Angle, with the mirrored curve below 0°.
double Excess(const TNavoWeatherInputs& In, double Angle, double Lever) {
  return WeatherGZ(In, Angle) - WeatherHeelingLever(In, Lever, Angle);
}

// The first angle in [From, To] where GZ − Lever changes sign in the direction asked
// (Rising: from below to at or above); NaN when there is none.
double Crossing(const TNavoWeatherInputs& In, double Lever, double From, double To, bool Rising) {
  double a = From;
  double fa = Excess(In, a, Lever);
  if (Rising && fa >= 0.0 && From == 0.0 && Lever <= 0.0) return From;
  for (double b = From + kScanStep; a < To; b = std::min(To, b + kScanStep)) {
    const double fb = Excess(In, b, Lever);
    const bool crosses = Rising ? (fa < 0.0 && fb >= 0.0) : (fa > 0.0 && fb <= 0.0);
    if (crosses) {
      double lo = a, hi = b;
      for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        const bool below = Excess(In, mid, Lever) < 0.0;
        ((below == Rising) ? lo : hi) = mid;
      }
      return 0.5 * (lo + hi);
    }
    a = b;
    fa = fb;
    if (b >= To) break;
  }
  return std::nan("");
}

// The area between the lever and GZ from From to To (degree·metres) as a sum of
// kAreaSteps trapezoids, positive where Sign·(GZ − lever) is positive.
double AreaBetween(const TNavoWeatherInputs& In, double Lever, double From, double To, double Sign) {
  if (!(To > From)) return 0.0;
  const double h = (To - From) / kAreaSteps;
  double sum = 0.0;
  double previous = Sign * Excess(In, From, Lever);
  for (int i = 1; i <= kAreaSteps; ++i) {
    const double current = Sign * Excess(In, From + h * i, Lever);
    sum += 0.5 * (previous + current) * h;
    previous = current;
  }
  return sum;
}

// The numbers an evaluation uses, by name, with when it uses them. One that is not a
// finite number leaves nothing to judge: it would otherwise pass as a capsize, a ratio
// that does not meet or a check that holds.
struct TWeatherNumber {
  int32_t Name;  // user string
  double TNavoWeatherInputs::*Field;
  bool (*Used)(const TNavoWeatherInputs&);
};

bool Always(const TNavoWeatherInputs&) { return true; }
bool ForRollBackAngle(const TNavoWeatherInputs& In) { return In.RollBack != TNavoWeatherInputs::rbCode; }
bool ForDownflooding(const TNavoWeatherInputs& In) { return In.LimitByDownflooding; }
bool ForStaticHeel(const TNavoWeatherInputs& In) { return In.UseMaxStaticHeel; }
bool ForDeckImmersion(const TNavoWeatherInputs& In) {
  return In.UseMaxStaticHeel && In.UseDeckImmersionRatio && In.DeckLine;
}

constexpr TWeatherNumber kWeatherNumbers[] = {
    {2410, &TNavoWeatherInputs::WindArea, Always},
    {2411, &TNavoWeatherInputs::WindLever, Always},
    {2412, &TNavoWeatherInputs::WindSpeed, Always},
    {2413, &TNavoWeatherInputs::AirDensity, Always},
    {2414, &TNavoWeatherInputs::DragCoefficient, Always},
    {2415, &TNavoWeatherInputs::GustMultiplier, Always},
    {2416, &TNavoWeatherInputs::Displacement, Always},
    {368, &TNavoWeatherInputs::GM, Always},
    {2418, &TNavoWeatherInputs::CosPower, Always},
    {2419, &TNavoWeatherInputs::LastAngle, Always},
    {2420, &TNavoWeatherInputs::MaxHeel, Always},
    {2421, &TNavoWeatherInputs::RequiredRatio, Always},
    // The Code's roll angle and its factors are worked out, and shown, whichever roll-back
    // is used.
    {2422, &TNavoWeatherInputs::Draft, Always},
    {2423, &TNavoWeatherInputs::WaterlineLength, Always},
    {2424, &TNavoWeatherInputs::Length, Always},
    {2425, &TNavoWeatherInputs::Beam, Always},
    {2426, &TNavoWeatherInputs::WaterDensity, Always},
    {2427, &TNavoWeatherInputs::KG, Always},
    {2428, &TNavoWeatherInputs::BilgeKeelArea, Always},
    {2429, &TNavoWeatherInputs::RollBackAngle, ForRollBackAngle},
    {2430, &TNavoWeatherInputs::DownfloodingAngle, ForDownflooding},
    {2431, &TNavoWeatherInputs::MaxStaticHeel, ForStaticHeel},
    {2432, &TNavoWeatherInputs::DeckImmersionAngle, ForDeckImmersion},
    {2433, &TNavoWeatherInputs::DeckImmersionRatio, ForDeckImmersion},
};

// Why the inputs cannot be judged for a number that is not finite; empty when they can.
std::string NonFiniteNumber(const TNavoWeatherInputs& In) {
  for (const TWeatherNumber& n : kWeatherNumbers)
    if (n.Used(In) && !std::isfinite(In.*n.Field))
      return FormatUserString(2434, {GetUserString(n.Name)});
  return {};
}

// Why a result cannot stand for a figure of it that is not a number (a righting lever the
// evaluation read past the curve's numbers); empty when every figure is one.
std::string NonFiniteFigure(const TNavoWeatherResult& R) {
  const std::pair<int32_t, double> figures[] = {
      {2435, R.Phi1},      {2436, R.T},         {2437, R.Phi0},
      {2438, R.GustAngle},  {2439, R.PhiC}, {2440, R.PhiV},
      {2441, R.Phi2}, {2442, R.RollBackAngle}, {2443, R.MaxGZ},
      {2444, R.AreaA},             {2445, R.AreaB},              {2446, R.Ratio}};
  for (const auto& [name, value] : figures)
    if (!std::isfinite(value))
      return FormatUserString(2447, {GetUserString(name)});
  return {};
}

TNavoWeatherResult NoResult(TNavoWeatherResult Result, const std::string& Reason) {
  Result.Calculated = false;
  Result.Complies = false;
  Result.Reason = Reason;
  return Result;
}

}  // namespace

double SteadyWindHeelingLever(double Pressure, double WindArea, double WindLever, double Displacement) {
  if (!(Displacement > 0.0)) return 0.0;
  return Pressure * WindArea * WindLever / (1000.0 * Displacement);
}

double WeatherGZ(const TNavoWeatherInputs& In, double Angle) {
  return Angle >= 0.0 ? In.GZ(Angle) : 2.0 * In.GZ(0.0) - In.GZ(-Angle);
}

double WeatherHeelingLever(const TNavoWeatherInputs& In, double Lever, double Angle) {
  if (In.CosPower == 0.0 || Lever == 0.0) return Lever;
  // Past 90 degrees an even power of the cosine is positive again, as for every other
  // heeling arm of the criteria.
  return Lever * SignedPower(std::cos(Angle * std::numbers::pi / 180.0), In.CosPower);
}

void WeatherRollAngle(const TNavoWeatherInputs& In, TNavoWeatherResult& r) {
  if (!(In.Draft > 0.0 && In.WaterlineLength > 0.0 && In.Beam > 0.0 && In.GM > 0.0)) return;
  r.BOverD = In.Beam / In.Draft;
  r.C = 0.373 + 0.023 * r.BOverD - 0.043 * (In.WaterlineLength / 100.0);
  r.T = 2.0 * r.C * In.Beam / std::sqrt(In.GM);
  r.X1 = WeatherX1(r.BOverD);
  const double box = In.WaterDensity * In.Length * In.Beam * In.Draft;
  r.Cb = box > 0.0 ? In.Displacement / box : 0.0;
  r.X2 = WeatherX2(r.Cb);
  r.K = In.SharpBilge ? 0.7 : WeatherK(In.BilgeKeelArea * 100.0 / (In.WaterlineLength * In.Beam));
  r.R = 0.73 + 0.6 * (In.KG - In.Draft) / In.Draft;
  r.S = WeatherS(r.T);
  r.Phi1 = 109.0 * r.K * r.X1 * r.X2 * std::sqrt(std::fabs(r.R * r.S));
}

double WeatherX1(double BOverD) {
  static const TFloatGrid table = {{2.4f, 1.00f}, {2.5f, 0.98f}, {2.6f, 0.96f}, {2.7f, 0.95f},
                                   {2.8f, 0.93f}, {2.9f, 0.91f}, {3.0f, 0.90f}, {3.1f, 0.88f},
                                   {3.2f, 0.86f}, {3.4f, 0.82f}, {3.5f, 0.80f}, {100.0f, 0.80f}};
  return Lookup(table, BOverD, 1.0);
}

double WeatherX2(double Cb) {
  static const TFloatGrid table = {{0.0f, 0.75f},  {0.45f, 0.75f}, {0.50f, 0.82f}, {0.55f, 0.89f},
                                   {0.60f, 0.95f}, {0.65f, 0.97f}, {0.70f, 1.00f}, {100.0f, 1.00f}};
  return Lookup(table, Cb, 1.0);
}

double WeatherK(double BilgeKeelRatio) {
  static const TFloatGrid table = {{0.0f, 1.00f}, {1.0f, 0.98f}, {1.5f, 0.95f}, {2.0f, 0.88f}, {2.5f, 0.79f},
                                   {3.0f, 0.74f}, {3.5f, 0.72f}, {4.0f, 0.70f}, {999.0f, 0.70f}};
  return Lookup(table, BilgeKeelRatio, 1.0);
}

double WeatherS(double T) {
  static const TFloatGrid table = {{0.0f, 0.100f},  {6.0f, 0.100f},  {7.0f, 0.098f},  {8.0f, 0.093f},
                                   {12.0f, 0.065f}, {14.0f, 0.053f}, {16.0f, 0.044f}, {18.0f, 0.038f},
                                   {20.0f, 0.035f}, {999.0f, 0.035f}};
  return Lookup(table, T, 0.05);
}

std::vector<std::string> WeatherRangeNotes(const TNavoWeatherInputs& In, const TNavoWeatherResult& R) {
  std::vector<std::string> notes;
  // The Code's tables and formula of the roll angle rest on ships with B/d below 3.5, a
  // roll period below 20 s and KG/d − 1 between −0.3 and 0.5; beyond them X1 and s are
  // held at the tables' last rows and the figure is the formula's, not the ship's.
  if (In.RollBack == TNavoWeatherInputs::rbCode && R.Phi1 > 0.0) {
    if (R.BOverD > 3.5) notes.push_back(FormatUserString(1601, {DecimalText(R.BOverD, 2), DecimalText(R.X1, 2)}));
    if (R.T > 20.0) notes.push_back(FormatUserString(1602, {DecimalText(R.T, 2), DecimalText(R.S, 3)}));
    const double kgd = In.KG / In.Draft - 1.0;
    if (kgd < -0.3 || kgd > 0.5) notes.push_back(FormatUserString(1603, {DecimalText(kgd, 3), DecimalText(R.Phi1, 1)}));
  }
  // Below the mirrored curve's end the levers are those of its end, held: area a then
  // starts on levers the curve does not give.
  if (R.Calculated && !R.Capsizes && R.RollBackAngle < -In.LastAngle - 1e-6)
    notes.push_back(FormatUserString(1604, {DecimalText(R.RollBackAngle, 1), DecimalText(-In.LastAngle, 1)}));
  return notes;
}

namespace {

TNavoWeatherResult JudgeWeather(const TNavoWeatherInputs& In) {
  TNavoWeatherResult r;
  // The pressure only from numbers that passed: a refused result carries no NaN.
  if (!In.GZ) return NoResult(r, GetUserString(2448));
  if (const std::string problem = NonFiniteNumber(In); !problem.empty()) return NoResult(r, problem);
  const double v = In.WindSpeed;
  r.P = v * v * In.AirDensity * In.DragCoefficient / 2.0 / 9.81;
  if (!(In.WindArea > 0.0)) return NoResult(r, GetUserString(2449));
  if (!(In.Displacement > 0.0)) return NoResult(r, GetUserString(2450));
  if (!(In.GM > 0.0)) return NoResult(r, GetUserString(2451));
  if (In.RollBack == TNavoWeatherInputs::rbCode && !(In.Draft > 0.0 && In.WaterlineLength > 0.0 && In.Beam > 0.0))
    return NoResult(r, GetUserString(2452));
  r.Lw1 = SteadyWindHeelingLever(r.P, In.WindArea, In.WindLever, In.Displacement);
  r.Lw2 = In.GustMultiplier * r.Lw1;

  WeatherRollAngle(In, r);

  // The curve's maximum, its vanishing angle and the levers' equilibria; a lever that is
  // no number leaves nothing to judge.
  const double last = std::clamp(In.LastAngle, kScanStep, 180.0);
  for (double a = 0.0; a <= last; a += kScanStep) {
    const double gz = Excess(In, a, 0.0);
    if (!std::isfinite(gz))
      return NoResult(TNavoWeatherResult{}, FormatUserString(2453, {DecimalText(a, 1)}));
    r.MaxGZ = std::max(r.MaxGZ, gz);
  }
  const double vanishing = Crossing(In, 0.0, kScanStep, last, false);
  r.PhiV = std::isnan(vanishing) ? last : vanishing;
  r.Phi0 = Crossing(In, r.Lw1, 0.0, r.PhiV, true);
  r.GustAngle = std::isnan(r.Phi0) ? std::nan("") : Crossing(In, r.Lw2, r.Phi0, r.PhiV, true);
  // A gust lever no larger than the righting lever at the steady heel (a fishing gear's
  // lever below the wind's) meets the curve below phi0: the ship does not capsize, and
  // with no crossing at or above phi0 the gust angle and the second intercept are phi2.
  const bool gustBelowGZ = !std::isnan(r.Phi0) && Excess(In, r.Phi0, r.Lw2) >= 0.0;
  if (std::isnan(r.Phi0) || (std::isnan(r.GustAngle) && !gustBelowGZ)) {
    r.Phi0 = std::isnan(r.Phi0) ? 0.0 : r.Phi0;
    r.GustAngle = 0.0;
    r.Capsizes = true;
    r.Calculated = true;
    r.Reason = GetUserString(1275);
    return r;
  }
  r.Phi2 = In.MaxHeel;
  if (In.LimitByDownflooding) r.Phi2 = std::min(r.Phi2, In.DownfloodingAngle);
  if (In.LimitByVanishing) r.Phi2 = std::min(r.Phi2, r.PhiV);
  if (std::isnan(r.GustAngle)) {
    r.GustAngle = r.PhiC = r.Phi2;
  } else {
    const double second = Crossing(In, r.Lw2, r.GustAngle + kScanStep, r.PhiV, false);
    r.PhiC = std::isnan(second) ? r.PhiV : second;
    r.Phi2 = std::min(r.Phi2, r.PhiC);
  }
  switch (In.RollBack) {
    case TNavoWeatherInputs::rbCode: r.RollBackAngle = r.Phi0 - r.Phi1; break;
    case TNavoWeatherInputs::rbUserAngle: r.RollBackAngle = r.Phi0 - In.RollBackAngle; break;
    case TNavoWeatherInputs::rbFixedAngle: r.RollBackAngle = In.RollBackAngle; break;
  }

  r.AreaA = AreaBetween(In, r.Lw2, r.RollBackAngle, r.GustAngle, -1.0);
  r.AreaB = AreaBetween(In, r.Lw2, r.GustAngle, r.Phi2, 1.0);
  r.Calculated = true;
  const double numerator = In.InvertRatio ? r.AreaB : r.AreaA;
  const double denominator = In.InvertRatio ? r.AreaA : r.AreaB;
  if (!(denominator > 0.0)) {
    r.Reason = In.InvertRatio ? GetUserString(2454) : GetUserString(2455);
    return r;
  }
  r.Ratio = numerator / denominator;
  r.Complies = true;
  if (!(r.Ratio > 0.0 && numerator > 0.0 &&
        CompareValues(In.RatioCompare, static_cast<float>(r.Ratio), static_cast<float>(In.RequiredRatio),
                      static_cast<float>(kRatioTolerance)))) {
    r.Complies = false;
    r.Reason = GetUserString(1276);
  }
  if (!In.UseMaxStaticHeel) return r;
  if (r.Phi0 > In.MaxStaticHeel) {
    r.Complies = false;
    r.Reason = GetUserString(1277);
  }
  if (!In.UseDeckImmersionRatio) return r;
  if (!In.DeckLine) {
    r.OnlyDeckCheckOpen = r.Complies;
    r.Complies = false;
    r.Reason = GetUserString(1278);
  } else if (r.Phi0 > In.DeckImmersionRatio * In.DeckImmersionAngle) {
    r.Complies = false;
    r.Reason = GetUserString(1279);
  }
  return r;
}

}  // namespace

TNavoWeatherResult EvaluateWeatherCriterion(const TNavoWeatherInputs& In) {
  TNavoWeatherResult r = JudgeWeather(In);
  // A figure read from the curve past its numbers: refused, and nothing of it kept.
  if (const std::string problem = r.Calculated ? NonFiniteFigure(r) : std::string(); !problem.empty())
    return NoResult(TNavoWeatherResult{}, problem);
  if (r.Calculated) r.RangeNotes = WeatherRangeNotes(In, r);
  return r;
}

}  // namespace navo
