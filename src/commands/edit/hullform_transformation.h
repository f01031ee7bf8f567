// The hull-form transformations: Lackenby's systematic variation, which slides control
// points fore and aft until the hull has a desired displacement and centre of buoyancy,
// and the midship transformation, which slides them within their sections until the
// midship section has a desired coefficient. Both read the hull through station cuts
// below the design waterline. The engine shows nothing: every input is passed in, and
// each run returns its outcome and iterations for the caller to report.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoIntersection;
class TNavoShip;
class TNavoSubdivisionControlPoint;
class TNavoSubdivisionLayer;

// The integrated values of one half body (aft or fore of the mainframe).
struct THalfBodyData {
  float Volume = 0.0f;     // moulded volume below the waterline
  float Centroid = 0.0f;   // longitudinal centroid (model x)
  float Prismatic = 0.0f;  // φ
  float Length = 0.0f;
  float Breadth = 0.0f;
  // Radius of gyration of the sectional areas about the mainframe (model length units).
  float Gyration = 0.0f;
  float ParallelMiddleBody = 0.0f;  // p, always 0
  float A = 0.0f, B = 0.0f, C = 0.0f;
  float DeltaPrismatic = 0.0f;           // δφ asked of this half
  float DeltaParallelMiddleBody = 0.0f;  // δp, always 0
};

// Simpson's weights for the stations X (an odd count), three times too large, for
// unequal spacing: a panel of width 1e-6 or less adds nothing, and the middle station's
// fraction of its panel is held at 0.01 (or -0.01) and 0.99 near the ends.
std::vector<double> UnequalSimpsonWeights(const std::vector<double>& X);

// Lackenby's A, B and C of a half body from its prismatic coefficient φ, its centroid XBar
// and radius of gyration K (both as fractions of the half length from the mainframe)
// and its parallel middle body P.
void CalculateLackenbyCoefficients(THalfBodyData& Half, double Phi, double XBar, double K, double P);

// Lackenby's shift δu of a station at U (a fraction of its half length from the
// mainframe) for a change DeltaPhi of the half's prismatic coefficient, no parallel
// middle body: (1 - U) U / A δφ. It changes φ by exactly δφ.
double LackenbyShift(double U, double A, double DeltaPhi);

// The area of Cut below Plane, both sides, without the ship's non-buoyant tanks; 0 when
// it has none.
float HullformSectionArea(TNavoShip& Ship, TNavoIntersection& Cut, const T3DPlane& Plane);

// How a run ended.
enum class TNavoTransformResult {
  Converged,       // the targets were met
  NotConverged,    // the iterations ran out (for the midship run: the coefficient missed)
  ZeroDivisor,     // a quantity the method divides by was 0 or a shift not finite
  TooFewPoints,    // nothing to move (midship: two points or fewer, or no y or z range)
  NoSection,       // no midship section, no draught or no breadth to measure against
  Aborted,         // the iteration hook asked to stop
  Refused,         // a step would put a point beyond the model space: Refusal says where
};

struct TNavoTransformOutcome {
  TNavoTransformResult Result = TNavoTransformResult::NotConverged;
  bool Succeeded() const { return Result == TNavoTransformResult::Converged; }
  // The iteration in which the run ended (convergence found there moves no point).
  int32_t Iterations = 0;
  bool Moved = false;  // any point was moved
  // The midship coefficient reached by a midship run.
  float Reached = 0.0f;
  // Why the run was Refused: the operation, the point, its coordinate and the range.
  std::string Refusal;
};

// One run of the hull-form transformation as the dialog asks for it.
struct TNavoHullformRequest {
  enum TType { Lackenby, Midship } Type = Lackenby;
  float DesiredDisplacement = 0.0f;  // in the project's weight unit
  float DesiredLCB = 0.0f;           // model x
  float DesiredMidshipCoefficient = 0.0f;
  int32_t MaxIterations = 15;
  std::vector<TNavoSubdivisionLayer*> Layers;  // whose points may move
  std::function<bool(int32_t)> Hook;           // after every iteration; false stops
};

class TNavoHullformTransformation {
 public:
  // Takes the design waterline (z = the project draught), the submerged extents and the
  // mainframe area, and makes the 2 × 41 station cuts of the hydrostatic layers.
  explicit TNavoHullformTransformation(TNavoShip& Ship);
  ~TNavoHullformTransformation();
  TNavoHullformTransformation(const TNavoHullformTransformation&) = delete;
  TNavoHullformTransformation& operator=(const TNavoHullformTransformation&) = delete;

  static constexpr int32_t kStationsPerHalf = 41;
  static constexpr int32_t kMaxIterations = 50;

  const T3DPlane& WaterlinePlane() const { return FWaterlinePlane; }
  const T3DCoordinate& Min() const { return FMin; }
  const T3DCoordinate& Max() const { return FMax; }
  float MainArea() const { return FMainArea; }
  float Mainframe() const;
  // The cuts of either half, for drawing.
  const std::vector<std::unique_ptr<TNavoIntersection>>& AftCuts() const { return FAftShip; }
  const std::vector<std::unique_ptr<TNavoIntersection>>& ForeCuts() const { return FForeShip; }

  // The midship coefficient of the hull as it is now, with the mainframe area in Area.
  float GetMidshipCoefficient(float& Area);
  // Integrates the cuts below Plane into Data; AreaCurve, when given, receives (x, area)
  // per station.
  void IntegrateHalfBody(const T3DPlane& Plane, const std::vector<std::unique_ptr<TNavoIntersection>>& Cuts,
                         std::vector<T2DCoordinate>* AreaCurve, THalfBodyData& Data, float MainArea);

  // The buoyant volume below the design waterline (the moulded volume with the shell, less
  // the non-buoyant tanks) and its longitudinal centre, as the hydrostatics measure them.
  void MeasureBuoyancy(double& Volume, double& LCB);

  // The current values as the dialog shows them: volume and LCB as MeasureBuoyancy gives
  // them, the rest from the station cuts.
  struct TCurrent {
    float Volume = 0.0f, LCB = 0.0f, Length = 0.0f, Breadth = 0.0f, Cb = 0.0f, Cp = 0.0f, Cm = 0.0f;
    THalfBodyData Aft, Fore;
  };
  // Refreshes the mainframe area and integrates both halves.
  TCurrent Evaluate(std::vector<T2DCoordinate>* AreaCurve = nullptr);

  // Called after every iteration with its number; false stops the run.
  using TIterationHook = std::function<bool(int32_t Iteration)>;
  // Slides Points fore and aft until the volume (as MeasureBuoyancy measures it) is
  // NewVolume within 1e-5 and the centre of buoyancy DesiredLCB (model x), in at most
  // MaxIterations. Points is distinct control
  // points, unlocked by the caller. A run that does not succeed may have moved points:
  // the caller restores its snapshot.
  TNavoTransformOutcome TransformLackenby(const std::vector<TNavoSubdivisionControlPoint*>& Points, float NewVolume,
                                          float DesiredLCB, int32_t MaxIterations, const TIterationHook& Hook = {});
  // Slides Points within their sections until the midship coefficient is DesiredCoeff
  // within 1e-4, the largest half-breadth of the points kept.
  TNavoTransformOutcome TransformMidship(const std::vector<TNavoSubdivisionControlPoint*>& Points, float DesiredCoeff,
                                         int32_t MaxIterations, const TIterationHook& Hook = {});

 private:
  std::unique_ptr<TNavoIntersection> MakeStation(float X) const;
  void RebuildCut(TNavoIntersection& Cut);

  TNavoShip& FShip;
  T3DPlane FWaterlinePlane{0, 0, 1, 0};
  T3DCoordinate FMin{}, FMax{};
  float FMainArea = 0.0f;
  std::vector<std::unique_ptr<TNavoIntersection>> FAftShip, FForeShip;
};

}  // namespace navo
