// Small routines of the ship model used across the suite: translated names of its
// enumerations, side-aware number texts, coordinate columns, a sorted trim table, the
// program's JPEG resources, the kinematic viscosity of water and the filling direction
// of a tank's liquid.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/jpeg_image.h"
#include "platform/value_types.h"
#include "geometry/units.h"
#include "model/preferences.h"
#include "model/background_image_data.h"
#include "model/critical_point.h"
#include "model/model_reading.h"
#include "model/wind_silhouette.h"
#include "model/weight_group.h"

namespace navo {

enum TNavoMoveableObjectType : int32_t { moPointLoad = 0, moTank, moLayer };
enum TNavoProbOilOutflowType : int32_t { poSimplified = 0, poHypSubComp };
enum TNavoTankReportMode : int32_t {
  tmVolumeTable = 0, tmVolumeTableNoSoundingPipe, tmCalibration, tmCalibrationNoSoundingPipe
};
enum TNavoLoadCaseItemType : int32_t {
  ltFixed = 0, ltTank, ltFixedTank, ltWeightList, ltLightShip, ltCrane, ltGeneralCargo, ltGrain, ltHopperOpen,
  ltAFrame, ltSolidSpoil
};
enum TNavoProbMinorDamageType : int32_t { dtRegular = 0, dtSingleBottom };
enum TNavoProbDamZoneGeneration : int32_t {
  fzCompartment = 0, fzCompartmentCoarse, fzTank, fzTankCoarse, fzUser, fzMinorDamagesOnly
};
enum TNavoVesselType : int32_t { fvCargo = 0, fvPassenger, fvDredger, fvSPS };
enum TNavoLoadCaseFSCMode : int32_t { fmNormal = 0, fmMax, fmMaxAlways };
enum TNavoCompartmentSide : int32_t { csPort = 0, csStarboard, csCenter };
enum TNavoEnvelopeType : int32_t {
  etShearSea = 0, etShearHarbour, etHoggingSea, etSaggingSea, etHoggingHarbour, etSaggingHarbour, etShearDredging,
  etHoggingDredging, etSaggingDredging
};
enum TNavoLoadCaseEnvelope : int32_t { leSea = 0, leHarbour, leDredging };
enum TNavoLoadCaseHopperCalc : int32_t { fhDR67 = 0, fhDR28 };

std::string GetMoveableObjectTypeName(TNavoMoveableObjectType Value);
std::string GetOilOutflowTypeName(TNavoProbOilOutflowType Value);
std::string GetTankReportModeName(TNavoTankReportMode Value);
std::string GetLoadCaseItemTypeName(TNavoLoadCaseItemType Value);
std::string GetMinorDamageTypeName(TNavoProbMinorDamageType Value);
std::string GetCriticalPointTypeName(TNavoCriticalPointType Value);
std::string GetZoneGenerationName(TNavoProbDamZoneGeneration Value);
std::string GetVesselTypeName(TNavoVesselType Value);
std::string GetFSCModeName(TNavoLoadCaseFSCMode Value);
std::string GetCompartmentSideName(TNavoCompartmentSide Value);
std::string GetWeightGroupTypeName(TNavoWeightGroupType Value);
std::string GetEnvelopeTypeName(TNavoEnvelopeType Value);
std::string GetLoadCaseEnvelopeName(TNavoLoadCaseEnvelope Value);
std::string GetHopperCalcName(TNavoLoadCaseHopperCalc Value);

// "(SB)", "(CL)" or "(PS)" for a transverse position; "" when the side text is empty.
std::string GetSideLabel(float Value);
// The side of Value shown with Decimals, as FormatWithSide writes it: "(SB)", "(CL)" or
// "(PS)"; "" for a value that is no number.
std::string GetSideLabel(int32_t Decimals, double Value);
// The one way a transverse position or a heel is shown with its side: |Value| with
// Decimals decimals, then " (SB)" below zero, " (PS)" above, " (CL)" when it rounds to
// zero at those decimals ("4.006 (SB)", never "-4.006 (SB)" or "0.000 (SB)").
std::string FormatWithSide(int32_t Decimals, double Value);
// Whether Value lies strictly inside the middle third (0.33 .. 0.67) of Aft .. Forward.
bool IsInMiddleThird(float Aft, float Value, float Forward);

std::string GetCoordinateColumnCaption(int32_t Column, TNavoCoordinateOrder Order);
std::string GetCoordinateColumnText(int32_t Column, const T3DCoordinate& Coordinate, TNavoCoordinateOrder Order,
                                    bool WithSide);
void SetCoordinateColumnValue(int32_t Column, T3DCoordinate& Coordinate, TNavoCoordinateOrder Order, float Value);

struct TTrimData {
  float Trim = 0.0f;
  float LCBdiff = 0.0f;
  float Water = 0.0f;
};
using TTrimArray = std::vector<TTrimData>;
// Inserts Item into Trims[0 .. Count − 1], kept ascending by trim; a trim within 1e-6 of a
// stored one replaces it. Capacity grows by 10 when full.
void InsertSortedTrim(const TTrimData& Item, TTrimArray& Trims, int32_t& Count, int32_t& Capacity);

// The program's JPEG resources by name; the application registers them at start-up.
void RegisterJPEGResource(const std::string& ResName, std::span<const uint8_t> Bytes);
// Image gets the resource, or is emptied when there is none of that name.
void LoadJPEGResource(const std::string& ResName, TJPEGImage& Image);

// Kinematic viscosity of water (10^-6 m²/s, or ft²/s scaled alike) from its density.
float KinematicViscosity(TNavoUnitType Units, float Density);
// The vertical axis tilted by heel and trim (degrees), with the angles reduced for
// heavy cargo (relative density above 1.4, none from 2.0 on).
T3DCoordinate FillingDirection(float HeelAngle, float TrimAngle, float Density);

}  // namespace navo
