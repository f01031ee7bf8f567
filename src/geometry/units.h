// The unit systems of the ship model (metric and imperial): the short unit texts put
// behind quantities, plain and for HTML reports, and the conversion of values between
// the two systems. Values are floats; products and quotients are formed in long double.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/geometry_error.h"

namespace navo {

// Metric: metres, tonnes (1000 kg), kilograms, degrees. Imperial: feet, long tons
// (2240 lb), pounds, degrees. Values outside the two reach the routines from files and
// are refused as stated per routine.
enum TNavoUnitType : int32_t { fuMetric_M = 0, fuImperial_FT = 1 };

// The unit of a grain stowage factor.
enum TNavoGrainStowageType : int32_t { gsTonnes = 0, gsLongTons = 1 };

// Conversion constants, exactly as the suite has always used them.
inline constexpr long double kFootInMetres = 0.304801L;
inline constexpr long double kSquareFootInSquareMetres = 0.092903649601L;
inline constexpr long double kPoundInKilograms = 0.4535924L;
inline constexpr long double kLongTonInTonnes = 1.016046976L;
inline constexpr long double kTonnesPerCubicMetreInPoundsPerCubicFoot = 62.428570897648199L;
inline constexpr long double kGravity = 9.81L;
inline constexpr long double kPoundsPerLongTon = 2240.0L;

// Metres in one length unit of Units: the program's one foot for feet, else 1.
inline constexpr double MetresPerUnit(TNavoUnitType Units) {
  return Units == fuImperial_FT ? static_cast<double>(kFootInMetres) : 1.0;
}

// Unit labels: Text gets the metric or imperial label. Any other unit type raises
// TNavoGeometryError with user string 410 and leaves Text unchanged.
void AngleUnitLabel(TNavoUnitType Units, std::string& Text);
void AreaUnitLabel(TNavoUnitType Units, std::string& Text);
void LengthRadiansUnitLabel(TNavoUnitType Units, std::string& Text);  // area under a lever-arm curve
void DensityUnitLabel(TNavoUnitType Units, std::string& Text);
void TPCUnitLabel(TNavoUnitType Units, std::string& Text);  // weight per unit immersion
void InertiaUnitLabel(TNavoUnitType Units, std::string& Text);
void LengthUnitLabel(TNavoUnitType Units, std::string& Text);
void SmallLengthUnitLabel(TNavoUnitType Units, std::string& Text);
void MassMomentUnitLabel(TNavoUnitType Units, std::string& Text);
void MomentUnitLabel(TNavoUnitType Units, std::string& Text);
void PressureUnitLabel(TNavoUnitType Units, std::string& Text);  // area load
void MCTUnitLabel(TNavoUnitType Units, std::string& Text);       // moment to change trim
void SpeedUnitLabel(TNavoUnitType Units, std::string& Text);
void VolumeUnitLabel(TNavoUnitType Units, std::string& Text);
void WeightUnitLabel(TNavoUnitType Units, std::string& Text);
void MassUnitLabel(TNavoUnitType Units, std::string& Text);
void WeightPerLengthUnitLabel(TNavoUnitType Units, std::string& Text);
// "(kW)" whatever the unit type.
void PowerUnitLabel(TNavoUnitType Units, std::string& Text);
// The label that Label writes for Units (LengthUnitLabel and the like); no label, no text.
std::string UnitText(void (*Label)(TNavoUnitType, std::string&), TNavoUnitType Units);
// Any value other than the two leaves Text as the caller had it.
void StowageFactorUnitLabel(TNavoGrainStowageType Units, std::string& Text);

// The same labels between "<i>" and "</i>" for HTML reports.
void AngleUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void AreaUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void LengthRadiansUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void DensityUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void TPCUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void InertiaUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void LengthUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void SmallLengthUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void MassMomentUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void MomentUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void PressureUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void SpeedUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void MCTUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void VolumeUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void WeightUnitLabelHTML(TNavoUnitType Units, std::string& Text);
void WeightPerLengthUnitLabelHTML(TNavoUnitType Units, std::string& Text);

// Conversions between the systems. From = To returns Value unchanged (whatever the
// values); otherwise an unknown From raises "Unknown input unit type" and an unknown To
// "Unknown output unit type".
float ConvertLength(TNavoUnitType From, TNavoUnitType To, float Value);    // m <-> ft
float ConvertArea(TNavoUnitType From, TNavoUnitType To, float Value);      // m² <-> ft²
float ConvertDensity(TNavoUnitType From, TNavoUnitType To, float Value);   // t/m³ <-> lbs/ft³
float ConvertWeight(TNavoUnitType From, TNavoUnitType To, float Value);    // t <-> long tons
float ConvertPressure(TNavoUnitType From, TNavoUnitType To, float Value);  // kg/m² <-> lbs/ft²
float ConvertMass(TNavoUnitType From, TNavoUnitType To, float Value);      // kg <-> lbs
float ConvertMoment(TNavoUnitType From, TNavoUnitType To, float Value);    // t·m <-> long ton·ft

float PoundsToNewtons(float Value);
float NewtonsToPounds(float Value);
// A density in t/m³ in the units of Units (lbs/ft³ for imperial).
float DensityToUnits(TNavoUnitType Units, float Density);
// Tonnes (metric) or long tons (imperial) of Volume of a fluid of Density t/m³.
float WeightOfVolume(TNavoUnitType Units, float Volume, float Density);
// The displacement of a moulded volume with an appendage coefficient.
float DisplacementOfVolume(TNavoUnitType Units, float Volume, float Density, float Coefficient);
// The volume of Weight; 0 when the density is 0.
float VolumeOfWeight(TNavoUnitType Units, float Weight, float Density);
// The moulded volume of a displacement; 0 when the coefficient is 0.
float VolumeOfDisplacement(TNavoUnitType Units, float Displacement, float Density, float Coefficient);

}  // namespace navo
