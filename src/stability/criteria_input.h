// The stability state every criterion is judged against: the ship at equilibrium and
// its table of righting levers over heel angles, with the values the evaluation derives
// from it (vanishing angle, opening angles, freeboard, range).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "model/project_settings.h"
#include "model/background_image_data.h"
#include "model/critical_point.h"
#include "model/model_reading.h"
#include "model/wind_silhouette.h"

namespace navo {

class TNavoModelOwner;
class TNavoStabilityHydrostatics;

// One heel angle of the stability table.
struct TNavoCriteriaRecord {
  float Angle = 0.0f;  // degrees; negative: heel to the other side
  float GZ = 0.0f;
  float KNSinPhi = 0.0f;
  T3DPlane Plane{};  // waterline plane at this heel
  float KGSinphi = 0.0f;
  float GGSinphi = 0.0f;
  float TCGcosphi = 0.0f;
};

struct TNavoCriteriaInput {
  TNavoModelOwner* Navoship = nullptr;
  // The hydrostatics the openings and the equilibrium search use; not owned.
  TNavoStabilityHydrostatics* Hydrostatics = nullptr;
  TNavoHydrostaticsHeel HeelingSide = hhAuto;
  float Draft = 0.0f;
  float Trim = 0.0f;
  float Lwl = 0.0f;
  float HeelingAngle = 0.0f;
  float Displacement = 0.0f;
  T3DPlane WaterlinePlane{};
  float GMt = 0.0f;
  float KM = 0.0f;
  TNavoWindSilhouette* WindSilhouette = nullptr;
  T3DCoordinate COG{};
  bool DrawStabilityLimits = false;
  float GrainWeight = 0.0f;
  float GrainHeelingMoment = 0.0f;
  float VCGGrainShifted = 0.0f;
  float GMGrainShifted = 0.0f;
  int32_t NoAngles = 0;
  std::vector<TNavoCriteriaRecord> Data;
  // Built and released by the evaluation; shared by copies of the input.
  std::shared_ptr<TNavoSpline> GZCurve;
  float VanishingStabAngle = 0.0f;
  float DownfloodingAngle = 0.0f;
  bool DecklinePresent = false;
  float Freeboard = 0.0f;
  float DeckImmersionAngle = 0.0f;
  float WTOpenImmersionAngle = 0.0f;
  float Range = 0.0f;
  float MaxGZ = 0.0f;
  // A table that stops short of the heels asked for (the next one had no floating
  // position) ends at CurveEnd: a criterion that reads the curve beyond it is not assessed.
  bool CurveCutShort = false;
  float CurveEnd = 0.0f;
};

// Whether the table ends short of Angle (degrees): it stops short and Angle lies beyond its
// last heel.
bool BeyondCurveEnd(const TNavoCriteriaInput& Inputdata, float Angle);

// An angle of the table, which counts towards the input's heeling side, as the ship
// heels (positive to port), and a heel of the ship as the table counts it: the same turn.
float ShipHeel(const TNavoCriteriaInput& Inputdata, float Angle);

// Resets the equilibrium, the table and the derived values; keeps the model, the
// hydrostatics, the grain fields, DecklinePresent and Freeboard.
void ClearCriteriaInput(TNavoCriteriaInput& Inputdata);

// Empty when the table can be judged; else why not: a count that differs from the
// entries, a value that is not a finite number, or angles that do not ascend.
std::string CriteriaTableProblem(const TNavoCriteriaInput& Inputdata);
// Raises TNavoStabilityError with the problem of CriteriaTableProblem.
void CheckCriteriaTable(const TNavoCriteriaInput& Inputdata);

// A new spline through (Angle, GZ, 0) of every table entry.
std::shared_ptr<TNavoSpline> BuildGZCurve(const TNavoCriteriaInput& Inputdata);

}  // namespace navo
