/*
 * Supplies unit labels, converts values between the metric and imperial systems, and relates
 * volume, weight and density. Most labels go through PickLabel and the conversions through
 * Convert, so checking for an unknown system is concentrated there and raises TNavoGeometryError.
 * The weight and volume routines build on DensityToUnits, which brings a density in t/m³ into the
 * chosen system. Calculations run in long double and are rounded to float on return, so routines
 * that call one another round at each step. No state is kept here.
 */
#include "geometry/units.h"

#include <cmath>
#include <utility>

#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr int32_t kUnknownUnitTypeString = 410;

[[noreturn]] void RaiseUnknownUnitType() { throw TNavoGeometryError(GetUserString(kUnknownUnitTypeString)); }

// Text is assigned after the system is recognised, so it keeps its old value when the call raises.
void PickLabel(TNavoUnitType Units, const char* metric, const char* imperial, std::string& Text) {
  switch (Units) {
    case fuMetric_M:
      Text = metric;
      return;
    case fuImperial_FT:
      Text = imperial;
      return;
  }
  RaiseUnknownUnitType();
}

// The text goes in as it stands, without escaping, so a label must not contain characters that
// HTML treats as markup.
void WrapItalic(std::string& Text) { Text = "<i>" + Text + "</i>"; }

// An enum variable can hold a number that names no enumerator, for example after a cast, so the
// value is checked and not assumed.
bool KnownUnits(TNavoUnitType Units) { return Units == fuMetric_M || Units == fuImperial_FT; }

// The common shape of every conversion: unchanged when the systems agree, the given
// factor formula in either direction, the fixed texts for unknown systems.
template <typename ToImperial, typename ToMetric>
float Convert(TNavoUnitType From, TNavoUnitType To, float Value, ToImperial toImperial, ToMetric toMetric) {
  // This comes before the checks: equal systems return the value bit for bit, and an unknown
  // system given on both sides does not raise.
  if (From == To) return Value;
  // The two text numbers tell which side was unknown; when both are, From is the one reported.
  if (!KnownUnits(From)) throw TNavoGeometryError(GetUserString(5942));
  if (!KnownUnits(To)) throw TNavoGeometryError(GetUserString(5943));
  const long double v = Value;
  // Here the systems are known and different, so From alone fixes the direction.
  return static_cast<float>(From == fuMetric_M ? toImperial(v) : toMetric(v));
}

}  // namespace

// Both texts are the same, yet the call still goes through PickLabel, so an unknown system raises
// here as it does for the other labels built that way.
void AngleUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(Degr.)", "(Degr.)", Text); }
void AreaUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(m^2)", "(ft^2)", Text); }
void LengthRadiansUnitLabel(TNavoUnitType Units, std::string& Text) {
  PickLabel(Units, "(mrad)", "(ftrad)", Text);
}
void DensityUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(t/m^3)", "(lbs/ft^3)", Text); }
void TPCUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(t/cm)", "(ton/inch)", Text); }
void InertiaUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(m^4)", "(ft^4)", Text); }
void LengthUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(m)", "(ft)", Text); }
void SmallLengthUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(mm)", "(Inch)", Text); }
void MassMomentUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(kg*m)", "(lbs*ft)", Text); }
void MomentUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(t*m)", "(t*ft)", Text); }
void PressureUnitLabel(TNavoUnitType Units, std::string& Text) {
  PickLabel(Units, "(kg/m^2)", "(lbs/ft^2)", Text);
}
void MCTUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(t*m/cm)", "(tonft/inch)", Text); }
void SpeedUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(kn.)", "(kn.)", Text); }
void VolumeUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(m^3)", "(ft^3)", Text); }
// The imperial ton is the long ton: ConvertWeight divides tonnes by kLongTonInTonnes to reach it.
void WeightUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(tonnes)", "(tons)", Text); }
void MassUnitLabel(TNavoUnitType Units, std::string& Text) { PickLabel(Units, "(kg)", "(lbs)", Text); }
void WeightPerLengthUnitLabel(TNavoUnitType Units, std::string& Text) {
  PickLabel(Units, "(tonnes/m)", "(tons/ft)", Text);
}
// The system is ignored, so unlike the labels above this one does not raise for an unknown system.
void PowerUnitLabel(TNavoUnitType, std::string& Text) { Text = "(kW)"; }

// Returns a label as a value, for use inside expressions. A null Label gives an empty text, while
// an error raised by Label passes through to the caller.
std::string UnitText(void (*Label)(TNavoUnitType, std::string&), TNavoUnitType Units) {
  std::string text;
  if (Label != nullptr) Label(Units, text);
  return text;
}

// A value other than the two tested leaves Text as the caller passed it.
void StowageFactorUnitLabel(TNavoGrainStowageType Units, std::string& Text) {
  if (Units == gsTonnes) Text = "Cuft/tonne";
  if (Units == gsLongTons) Text = "Cuft/t";
}

// Defines the italic variant of a label function, named by adding HTML to its name. The label is
// built in a local string first, so Text stays unchanged if the plain function raises. A name used
// with it must be a function declared with the same two parameters.
#define NAVO_HTML_LABEL(Name)                                 \
  void Name##HTML(TNavoUnitType Units, std::string& Text) {   \
    std::string label;                                        \
    Name(Units, label);                                       \
    WrapItalic(label);                                        \
    Text = std::move(label);                                  \
  }
NAVO_HTML_LABEL(AngleUnitLabel)
NAVO_HTML_LABEL(AreaUnitLabel)
NAVO_HTML_LABEL(LengthRadiansUnitLabel)
NAVO_HTML_LABEL(DensityUnitLabel)
NAVO_HTML_LABEL(TPCUnitLabel)
NAVO_HTML_LABEL(InertiaUnitLabel)
NAVO_HTML_LABEL(LengthUnitLabel)
NAVO_HTML_LABEL(SmallLengthUnitLabel)
NAVO_HTML_LABEL(MassMomentUnitLabel)
NAVO_HTML_LABEL(MomentUnitLabel)
NAVO_HTML_LABEL(PressureUnitLabel)
NAVO_HTML_LABEL(SpeedUnitLabel)
NAVO_HTML_LABEL(MCTUnitLabel)
NAVO_HTML_LABEL(VolumeUnitLabel)
NAVO_HTML_LABEL(WeightUnitLabel)
NAVO_HTML_LABEL(WeightPerLengthUnitLabel)
#undef NAVO_HTML_LABEL

float ConvertLength(TNavoUnitType From, TNavoUnitType To, float Value) {
  return Convert(
      From, To, Value, [](long double v) { return v / kFootInMetres; },
      [](long double v) { return v * kFootInMetres; });
}

float ConvertArea(TNavoUnitType From, TNavoUnitType To, float Value) {
  // The two directions use different constants, so a round trip returns the starting value only as
  // closely as kSquareFootInSquareMetres matches kFootInMetres squared. Change them together.
  return Convert(
      From, To, Value, [](long double v) { return v / kSquareFootInSquareMetres; },
      [](long double v) { return v * kFootInMetres * kFootInMetres; });
}

float ConvertDensity(TNavoUnitType From, TNavoUnitType To, float Value) {
  // The constant takes t/m³ to lbs/ft³ in one step; DensityToUnits derives the same conversion
  // from the foot and the pound, so the two have to agree.
  return Convert(
      From, To, Value, [](long double v) { return v * kTonnesPerCubicMetreInPoundsPerCubicFoot; },
      [](long double v) { return v / kTonnesPerCubicMetreInPoundsPerCubicFoot; });
}

float ConvertWeight(TNavoUnitType From, TNavoUnitType To, float Value) {
  return Convert(
      From, To, Value, [](long double v) { return v / kLongTonInTonnes; },
      [](long double v) { return v * kLongTonInTonnes; });
}

float ConvertPressure(TNavoUnitType From, TNavoUnitType To, float Value) {
  // The area is in the denominator, so the foot multiplies on the way to imperial, the reverse of
  // ConvertArea, while the pound divides as in ConvertMass.
  return Convert(
      From, To, Value, [](long double v) { return v * kFootInMetres * kFootInMetres / kPoundInKilograms; },
      [](long double v) { return v * kPoundInKilograms / kSquareFootInSquareMetres; });
}

float ConvertMass(TNavoUnitType From, TNavoUnitType To, float Value) {
  return Convert(
      From, To, Value, [](long double v) { return v / kPoundInKilograms; },
      [](long double v) { return v * kPoundInKilograms; });
}

// A moment is a weight times a length, so the factor is found by converting 1 of each:
// tonne-metres against long ton-feet. Equal systems give factors of 1 and leave Value as it was.
float ConvertMoment(TNavoUnitType From, TNavoUnitType To, float Value) {
  // Each factor is rounded to a float before the product, as the callers always had it.
  const float weight = ConvertWeight(From, To, 1.0f);
  const float length = ConvertLength(From, To, 1.0f);
  return static_cast<float>(static_cast<long double>(Value) * weight * length);
}

// Pounds become kilograms, and kGravity turns these into a force; NewtonsToPounds undoes the two
// steps in reverse order.
float PoundsToNewtons(float Value) {
  return static_cast<float>(static_cast<long double>(Value) * kPoundInKilograms * kGravity);
}

float NewtonsToPounds(float Value) {
  return static_cast<float>(static_cast<long double>(Value) / kGravity / kPoundInKilograms);
}

// Density is taken in t/m³ whatever Units says; Units selects the system of the result. For
// imperial, 1000 / kPoundInKilograms turns tonnes into pounds and the cubed foot turns "per m³"
// into "per ft³".
float DensityToUnits(TNavoUnitType Units, float Density) {
  if (Units == fuMetric_M) return Density;
  if (Units != fuImperial_FT) RaiseUnknownUnitType();
  return static_cast<float>(static_cast<long double>(Density) * kFootInMetres * kFootInMetres * kFootInMetres *
                            1000.0L / kPoundInKilograms);
}

float WeightOfVolume(TNavoUnitType Units, float Volume, float Density) {
  const long double weight = static_cast<long double>(Volume) * DensityToUnits(Units, Density);
  if (Units == fuImperial_FT) return static_cast<float>(weight / kPoundsPerLongTon);
  return static_cast<float>(weight);
}

// Coefficient scales the volume before the weight is taken: 100 m³ at density 1 and coefficient
// 1.02 give 102 tonnes.
float DisplacementOfVolume(TNavoUnitType Units, float Volume, float Density, float Coefficient) {
  return WeightOfVolume(Units, static_cast<float>(static_cast<long double>(Volume) * Coefficient), Density);
}

float VolumeOfWeight(TNavoUnitType Units, float Weight, float Density) {
  // Checked before anything else, so an unknown system raises even when the density is 0.
  if (!KnownUnits(Units)) RaiseUnknownUnitType();
  long double weight = Weight;
  // Long tons become pounds to match the lbs/ft³ that DensityToUnits returns for imperial.
  if (Units == fuImperial_FT) weight *= kPoundsPerLongTon;
  const float density = DensityToUnits(Units, Density);
  if (density == 0.0f) return 0.0f;
  // A density so small that the volume leaves the float range counts as none.
  const float volume = static_cast<float>(weight / density);
  // The test also turns a result that is not a number, from such a weight or density, into 0.
  return std::isfinite(volume) ? volume : 0.0f;
}

float VolumeOfDisplacement(TNavoUnitType Units, float Displacement, float Density, float Coefficient) {
  // A zero coefficient answers 0 before Units is looked at, so an unknown system does not raise in
  // that case.
  if (Coefficient == 0.0f) return 0.0f;
  // Reverses DisplacementOfVolume, apart from rounding: the weight becomes a volume first, and the
  // coefficient is then divided out. A very small coefficient can push the quotient past the float
  // range, which the next line turns into 0.
  const float volume =
      static_cast<float>(static_cast<long double>(VolumeOfWeight(Units, Displacement, Density)) / Coefficient);
  return std::isfinite(volume) ? volume : 0.0f;
}

}  // namespace navo
