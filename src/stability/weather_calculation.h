// The severe wind and rolling (weather) criterion worked from plain numbers, without a
// hull: a steady beam wind heels the ship to φ0, it rolls back windward by the roll
// angle φ1, and a gust then acts on it; the area a where the gust lever exceeds GZ is
// compared with the area b where GZ exceeds it. Every intermediate quantity is kept, so
// a condition can be checked by hand against the Code: the 2008 Intact Stability Code,
// IMO MSC.267(85).
//
// Choices where the Code leaves room, kept here for whoever checks a figure:
// - the wind pressure is P = V²·ρ·Cd / 2 / 9.81 (51.366 kg/m² at 26 m/s, ρ 1.222, Cd 1.22);
//   lw1 = P·A·Z / (1000·Δ), lw2 = gust multiplier (1.5) · lw1, both constant with heel;
// - C = 0.373 + 0.023·(B/d) − 0.043·(Lwl/100) uses the waterline length; T = 2·C·B/√GM;
// - Cb = Δ / (ρ·L·B·d) uses the project length and beam;
// - r = 0.73 + 0.6·(KG − d)/d takes KG as the height of the centre of gravity;
// - the four tables are read linearly between rows, with the Code's end rows held flat
//   and the fallbacks 1.0 (X1, X2, k) and 0.05 (s) beyond them;
// - φ2 = min(50°, φf, φv, φc); the areas are integrated as polygons in degree·metres, so
//   their ratio is the Code's;
// - GZ below 0° is the mirror image of the curve, 2·GZ(0) − GZ(−φ).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stability/criterion_base.h"

namespace navo {

struct TNavoWeatherInputs {
  double WindArea = 0.0;         // A, m², lateral area above the waterline
  double WindLever = 0.0;        // Z, m, its centre above the centre of the underwater area
  double WaterlineLength = 0.0;  // Lwl, m
  double Length = 0.0;           // project length, m
  double Beam = 0.0;             // B, m
  double Draft = 0.0;            // d, m
  double Displacement = 0.0;     // Δ, t
  double WaterDensity = 1.025;   // t/m³
  double KG = 0.0;               // m
  double GM = 0.0;               // m
  double BilgeKeelArea = 0.0;    // Ak, m², both keels together
  bool SharpBilge = false;
  double DownfloodingAngle = 180.0;    // φf, degrees
  double DeckImmersionAngle = 0.0;     // degrees
  bool DeckLine = true;                // whether the deck immersion angle exists
  double WindSpeed = 26.0;             // m/s
  double AirDensity = 1.222;           // kg/m³
  double DragCoefficient = 1.22;
  double GustMultiplier = 1.5;
  double MaxHeel = 50.0;               // the Code's upper bound of area b, degrees
  double MaxStaticHeel = 16.0;         // degrees
  double DeckImmersionRatio = 0.8;     // φ0 ≤ this · deck immersion angle
  double RequiredRatio = 1.0;          // a/b ≤ this
  // The settings a criterion may change; the defaults are the Code's.
  double CosPower = 0.0;                // heeling levers L·cos^n φ
  double LastAngle = 90.0;              // the largest heel the GZ curve holds
  bool LimitByDownflooding = true;      // φ2 no larger than φf
  bool LimitByVanishing = true;         // φ2 no larger than φv
  enum TRollBack { rbCode, rbUserAngle, rbFixedAngle } RollBack = rbCode;
  double RollBackAngle = 0.0;           // degrees: rolled back by (rbUserAngle) or to (rbFixedAngle)
  TNavoCompareType RatioCompare = ctLessOrEqual;
  bool InvertRatio = false;             // b/a instead of a/b
  bool UseMaxStaticHeel = true;
  bool UseDeckImmersionRatio = true;    // only together with UseMaxStaticHeel
  std::function<double(double)> GZ;    // righting lever (m) at a heel in degrees, 0 .. 90
};

struct TNavoWeatherResult {
  bool Calculated = false;  // false: no result, Reason says why
  bool Capsizes = false;    // a heeling lever above the maximum GZ
  bool Complies = false;
  std::string Reason;       // why it does not comply (empty when it does)
  // Every check that ran is met, and the deck immersion check could not run: no deck line.
  bool OnlyDeckCheckOpen = false;
  double P = 0, Lw1 = 0, Lw2 = 0;
  double BOverD = 0, C = 0, T = 0, X1 = 0, Cb = 0, X2 = 0, K = 0, R = 0, S = 0, Phi1 = 0;
  double Phi0 = 0, GustAngle = 0, PhiC = 0, PhiV = 0, Phi2 = 0, RollBackAngle = 0;
  double MaxGZ = 0, AreaA = 0, AreaB = 0, Ratio = 0;
  // Where the figures rest on more than the Code's formula and the curve give: the roll
  // angle worked for a ship outside those its tables were drawn from (B/d above 3.5, a
  // roll period above 20 s, KG/d − 1 outside −0.3 .. 0.5), or area a starting beyond the
  // end of the righting levers mirrored to windward. One sentence each, for the report.
  std::vector<std::string> RangeNotes;
};

// The steady wind heeling lever P·A·Z / (1000·Δ) of a pressure (kg/m²), a wind area, its
// lever and a displacement (t); 0 without displacement.
double SteadyWindHeelingLever(double Pressure, double WindArea, double WindLever, double Displacement);

// GZ at a heel in degrees, the curve below 0° being its mirror image 2·GZ(0) − GZ(−φ).
double WeatherGZ(const TNavoWeatherInputs& Inputs, double Angle);
// A heeling lever at a heel in degrees, falling as cos^n φ with the inputs' power n.
double WeatherHeelingLever(const TNavoWeatherInputs& Inputs, double Lever, double Angle);

// The four tables of the roll angle at their argument, with the fallbacks beyond them.
double WeatherX1(double BOverD);
double WeatherX2(double Cb);
double WeatherK(double BilgeKeelRatio);
double WeatherS(double T);
// The Code's roll angle φ1 (degrees) and its factors (B/d, C, T, X1, Cb, X2, k, r, s)
// into Result; left at 0 without a positive draught, waterline length, beam and GM.
void WeatherRollAngle(const TNavoWeatherInputs& Inputs, TNavoWeatherResult& Result);

// The sentences of Result.RangeNotes for its figures and the inputs they came from.
std::vector<std::string> WeatherRangeNotes(const TNavoWeatherInputs& Inputs, const TNavoWeatherResult& Result);

// Judges the inputs. There is no result, and no compliance, when a number the evaluation
// uses is not finite, or when the Code's roll angle is asked for and the draught, the
// waterline length or the beam is not above 0; Reason says which.
TNavoWeatherResult EvaluateWeatherCriterion(const TNavoWeatherInputs& Inputs);

}  // namespace navo
