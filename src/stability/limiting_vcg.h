// The limiting VCG over a range of drafts and trims: at each draft and trim the hull is
// calculated upright (displacement, KM, the centre of buoyancy as centre of gravity),
// balanced free to trim at each heel angle, and a criteria set gives the highest VCG
// at which it still passes, per criterion and for the set, with and without each wind
// silhouette. Nothing here shows or asks anything: a request that cannot run is refused
// with the text to show, and the caller's step callback can abort between steps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/hydrostatic_options.h"

namespace navo {

class TNavoCriterionSection;
class TNavoModelOwner;
class TNavoStabilityHydrostatics;
class TNavoWindSilhouette;

// The most drafts and trims one request may hold.
inline constexpr int32_t kMaxLimitingVCGDrafts = 1000;
inline constexpr int32_t kMaxLimitingVCGTrims = 100;

// The results of one trim with one silhouette (or none).
struct TMaxVCGData {
  float Trim = 0.0f;
  TNavoWindSilhouette* Silhouette = nullptr;
  int32_t NoCriteria = 0;
  std::vector<std::string> Criteria;  // descriptions of the criteria that take part
  int32_t NoDrafts = 0;
  std::vector<float> Drafts;
  // Per draft: each criterion's limit, the set's limit, then the minimum GM (KM minus
  // the set's limit). Empty for a draft the hull cannot float at; a value that was not
  // computed (a criterion that gives no limit) is not a number.
  std::vector<std::vector<float>> MaxVCGData;
  // Per draft: why a value is missing or was taken from a thinner curve; empty when none.
  std::vector<std::string> Notes;
  // Per criterion, then the set: why its limit is missing at some draft (the first reason
  // met); empty when it has a limit at every draft.
  std::vector<std::string> MissingLimits;
};
using TVCGCalculation = std::vector<TMaxVCGData>;

struct TNavoLimitingVCGRequest {
  TNavoModelOwner* Navoship = nullptr;                  // the hull and the project
  TNavoStabilityHydrostatics* Hydrostatics = nullptr;   // openings for the criteria; may be null
  TNavoCriterionSection* Section = nullptr;
  std::vector<float> Drafts, Trims;
  std::vector<float> Angles;  // heel angles; taken as their sorted unique absolute values
  bool Starboard = false;     // heel to starboard (negative angles), else to port
  // The silhouettes to calculate with; used only when the section holds a wind
  // criterion, which then needs at least one.
  std::vector<TNavoWindSilhouette*> Silhouettes;
  unsigned Threads = 0;  // 0: every processor; the results are the same on any count
};

// The section directly holds a wind criterion (weather, fishing or inland).
bool SectionUsesWind(const TNavoCriterionSection& Section);
// The criteria of the section that take part in the limiting VCG, in order.
std::vector<std::string> LimitingVCGCriteria(const TNavoCriterionSection& Section);
// The short name of the Number-th of those criteria (from 1) in the report's columns and
// notes: "Crit2".
std::string CriterionColumn(int32_t Number);
// The sorted unique absolute values of the finite angles.
std::vector<float> LimitingVCGAngles(const std::vector<float>& Angles);
// Empty when the request can run; else the text to show. Counts are checked here, so a
// request is never cut short.
std::string LimitingVCGProblem(const TNavoLimitingVCGRequest& Request);
// The progress steps a run takes: drafts × trims × (angles + silhouettes or 1).
uint32_t LimitingVCGSteps(const TNavoLimitingVCGRequest& Request);

// Runs the request (which must have passed LimitingVCGProblem). Step(n) is called after
// n progress steps; when it returns false the run stops and false is returned, Results
// then holding what was finished. The model is not changed.
bool CalculateLimitingVCG(const TNavoLimitingVCGRequest& Request, TVCGCalculation& Results,
                          const std::function<bool(uint32_t)>& Step);

}  // namespace navo
