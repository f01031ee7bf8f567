#include "stability/limiting_vcg.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/value_ranges.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_series.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/model_owner.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/weather_criterion.h"

namespace navo {

namespace {

std::string DegreesText(float Angle) {
  std::string text;
  FormatValue(1, text, static_cast<long double>(Angle));
  return text + "\u00B0";
}

// The upright state of one draft and trim: what every heel angle balances to.
struct TUprightState {
  bool Floats = false;
  // The waterline lies above the whole hull: no waterplane, the hull wholly under water.
  bool Submerged = false;
  float Displacement = 0.0f, KM = 0.0f, Lwl = 0.0f;
  T3DCoordinate COG{};
  T3DPlane Plane{};
};

TUprightState Upright(TNavoHydrostaticCalc& Calc, float Draft, float Trim) {
  Calc.Clear();
  Calc.SetHeelingAngle(0.0f);
  Calc.SetTrim(Trim);
  Calc.SetDraft(Draft);
  Calc.Calculate();
  const TNavoHydrostaticsData& d = Calc.Data();
  TUprightState s;
  s.Floats = !Calc.Errors().Contains(feNothingSubmerged) && d.Displacement > 0.0f && std::isfinite(d.Displacement) &&
             std::isfinite(d.KMtransverse);
  s.Submerged = s.Floats && !(d.Waterplanearea > 0.0f);
  s.Displacement = d.Displacement;
  s.KM = d.KMtransverse;
  s.Lwl = d.LengthWaterline;
  // The centre of buoyancy in ship axes: a centre of gravity there is in equilibrium at
  // this trim in either stability mode (the balance turns it with the ship itself).
  s.COG = d.CenterOfBuoyancy;
  s.Plane = Calc.WaterlinePlane();
  return s;
}

// A limit that was not computed, or that no VCG above 0 meets, is no limit: not a number,
// its reason kept per criterion, the set's (SetMissing, which names the criteria) last.
// The set has a limit only where every criterion gives one.
void MarkMissingLimits(std::vector<float>& Row, const std::vector<std::string>& Reasons,
                       const std::string& SetMissing, TMaxVCGData& Result) {
  // A set that returned nothing (it holds no criteria) still has its own column.
  if (Row.empty()) Row.push_back(kNoMaxVCG);
  const size_t criteria = Row.size() - 1;
  Result.MissingLimits.resize(criteria + 1);
  const auto missing = [&](size_t I, const std::string& Reason) {
    Row[I] = std::numeric_limits<float>::quiet_NaN();
    if (Result.MissingLimits[I].empty()) Result.MissingLimits[I] = Reason;
  };
  for (size_t i = 0; i < criteria; ++i) {
    const std::string reason = i < Reasons.size() ? Reasons[i] : std::string();
    if (!reason.empty())
      missing(i, reason);
    else if (!(Row[i] > 0.000001f))
      missing(i, GetUserString(1080));
  }
  if (!(Row[criteria] > 0.000001f)) missing(criteria, SetMissing.empty() ? GetUserString(1081) : SetMissing);
}

// What the weather criteria's limits rest on beyond the roll angle's tables and the
// curve, "CritN: ..." each, as their searches left them at their limits; a criterion
// without a limit (Reasons says why) was not searched.
std::string WeatherLimitNotes(const TNavoCriterionSection& Section, const std::vector<std::string>& Reasons) {
  std::string notes;
  size_t column = 0;
  for (int32_t i = 0; i < Section.Count(); ++i) {
    const TNavoCriterionbase* c = Section.Items(i);
    if (!c->IncludeInMaxVCG()) continue;
    const size_t k = column++;
    const auto* weather = dynamic_cast<const TNavoWindMoment*>(c);
    if (weather == nullptr || (k < Reasons.size() && !Reasons[k].empty())) continue;
    for (const std::string& note : weather->Result().RangeNotes)
      notes += (notes.empty() ? "" : "; ") + CriterionColumn(static_cast<int32_t>(k) + 1) + ": " + note;
  }
  return notes;
}

}  // namespace

bool SectionUsesWind(const TNavoCriterionSection& Section) {
  for (int32_t i = 0; i < Section.Count(); ++i) {
    const TNavoCriterionbase* c = Section.Items(i);
    if (dynamic_cast<const TNavoWindMoment*>(c) != nullptr || dynamic_cast<const TNavoInlandWindMoment*>(c) != nullptr)
      return true;
  }
  return false;
}

std::string CriterionColumn(int32_t Number) { return GetUserString(7005) + std::to_string(Number); }

std::vector<std::string> LimitingVCGCriteria(const TNavoCriterionSection& Section) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < Section.Count(); ++i)
    if (Section.Items(i)->IncludeInMaxVCG()) names.push_back(Section.Items(i)->Description());
  return names;
}

std::vector<float> LimitingVCGAngles(const std::vector<float>& Angles) {
  std::vector<float> angles;
  for (float a : Angles)
    if (std::isfinite(a)) angles.push_back(std::fabs(a));
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
  return angles;
}

std::string LimitingVCGProblem(const TNavoLimitingVCGRequest& Request) {
  if (Request.Navoship == nullptr || Request.Section == nullptr) return GetUserString(329);
  // A set with nothing to limit (none of its criteria, or none at all, takes part) gives
  // no limit at any draft: nothing is computed, as the load case says of the same set.
  if (LimitingVCGCriteria(*Request.Section).empty()) return GetUserString(1079);
  if (Request.Drafts.empty() || Request.Trims.empty()) return GetUserString(1086);
  if (Request.Drafts.size() > static_cast<size_t>(kMaxLimitingVCGDrafts))
    return TooManyValuesText(GetUserString(2404), static_cast<int64_t>(Request.Drafts.size()), kMaxLimitingVCGDrafts);
  if (Request.Trims.size() > static_cast<size_t>(kMaxLimitingVCGTrims))
    return TooManyValuesText(GetUserString(2546), static_cast<int64_t>(Request.Trims.size()), kMaxLimitingVCGTrims);
  const auto finite = [](float v) { return std::isfinite(v); };
  if (!std::all_of(Request.Drafts.begin(), Request.Drafts.end(), finite) ||
      !std::all_of(Request.Trims.begin(), Request.Trims.end(), finite))
    return GetUserString(2547);
  if (LimitingVCGAngles(Request.Angles).size() < 2)
    return GetUserString(2548);
  if (SectionUsesWind(*Request.Section) && Request.Silhouettes.empty())
    return FormatUserString(2549, {GetUserString(380)});
  return {};
}

uint32_t LimitingVCGSteps(const TNavoLimitingVCGRequest& Request) {
  const size_t perDraft = LimitingVCGAngles(Request.Angles).size() +
                          (SectionUsesWind(*Request.Section) ? Request.Silhouettes.size() : 1);
  return static_cast<uint32_t>(Request.Drafts.size() * Request.Trims.size() * perDraft);
}

bool CalculateLimitingVCG(const TNavoLimitingVCGRequest& Request, TVCGCalculation& Results,
                          const std::function<bool(uint32_t)>& Step) {
  Results.clear();
  TNavoModelOwner& ship = *Request.Navoship;
  TNavoCriterionSection& section = *Request.Section;
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(ship.ProjectSettings());
  const std::vector<float> angles = LimitingVCGAngles(Request.Angles);
  std::vector<float> drafts = Request.Drafts, trims = Request.Trims;
  std::sort(drafts.begin(), drafts.end());
  std::sort(trims.begin(), trims.end());
  const bool wind = SectionUsesWind(section);
  std::vector<TNavoWindSilhouette*> silhouettes;
  if (wind) silhouettes = Request.Silhouettes;
  else silhouettes.push_back(nullptr);
  const std::vector<std::string> criteria = LimitingVCGCriteria(section);
  const float sign = Request.Starboard ? -1.0f : 1.0f;
  std::vector<float> heeled;  // the angles that need a balance, signed to the heel side
  for (float a : angles)
    if (a != 0.0f) heeled.push_back(sign * a);
  TNavoHydrostaticCalc calc(hull, settings);
  const TNavoHydrostaticPosition level;  // every heel starts from trim 0 in still water

  for (float trim : trims) {
    const size_t first = Results.size();
    for (TNavoWindSilhouette* s : silhouettes) {
      TMaxVCGData r;
      r.Trim = trim;
      r.Silhouette = s;
      r.NoCriteria = static_cast<int32_t>(criteria.size());
      r.Criteria = criteria;
      Results.push_back(std::move(r));
    }
    for (float draft : drafts) {
      const TUprightState up = Upright(calc, draft, trim);
      std::string note;
      TNavoCriteriaInput input;
      input.Navoship = &ship;
      input.Hydrostatics = Request.Hydrostatics;
      input.HeelingSide = Request.Starboard ? hhStarboard : hhPort;
      input.Draft = draft;
      input.Trim = trim;
      if (!up.Floats) {
        note = GetUserString(2550);
      } else {
        // The limits still hold for the body as it is, but no ship floats so.
        if (up.Submerged) note = GetUserString(7604);
        input.Displacement = up.Displacement;
        input.KM = up.KM;
        input.Lwl = up.Lwl;
        input.WaterlinePlane = up.Plane;
        input.COG = up.COG;
        input.COG.Y = 0.0f;
        TNavoStabilityCurveShip balanced;
        balanced.Displacement = up.Displacement;
        balanced.CG = up.COG;
        balanced.HeelTo = Request.Starboard ? hhStarboard : hhPort;
        const std::vector<TNavoStabilityCurvePoint> curve =
            CalculateStabilityCurve(hull, settings, heeled, balanced, level, Request.Threads);
        size_t k = 0;
        std::string unbalanced;
        for (float a : angles) {
          if (a == 0.0f) {
            input.Data.push_back({0.0f, 0.0f, 0.0f, up.Plane, 0.0f, 0.0f, 0.0f});
            continue;
          }
          const TNavoStabilityCurvePoint& p = curve[k++];
          if (p.Balanced && std::isfinite(p.Output.KNSinPhi)) {
            // Past a heel without a floating position the curve has ended, as a load
            // case's does: a later heel joined to it would bridge the heels between.
            if (!input.CurveCutShort)
              input.Data.push_back({a, 0.0f, p.Output.KNSinPhi, p.Output.WaterlinePlane, 0.0f, 0.0f, 0.0f});
          } else {
            unbalanced += (unbalanced.empty() ? "" : ", ") + DegreesText(a);
            if (!input.CurveCutShort) {
              input.CurveCutShort = true;
              input.CurveEnd = input.Data.empty() ? 0.0f : input.Data.back().Angle;
            }
          }
        }
        if (!unbalanced.empty()) note += (note.empty() ? "" : "; ") + FormatUserString(2551, {unbalanced});
        input.NoAngles = static_cast<int32_t>(input.Data.size());
      }
      if (!Step(static_cast<uint32_t>(angles.size()))) return false;
      for (size_t i = 0; i < silhouettes.size(); ++i) {
        TMaxVCGData& r = Results[first + i];
        std::vector<float> row;
        std::string rowNote = note;
        if (up.Floats && input.NoAngles >= 2) {
          TNavoCriteriaInput copy = input;
          copy.WindSilhouette = silhouettes[i];
          TFloatArray data;
          std::vector<std::string> reasons;
          try {
            section.CalculateMaxVCG(copy, data, nullptr, nullptr, &reasons);
            row.assign(data.begin(), data.end());
            MarkMissingLimits(row, reasons, section.MaxVCGMissingText(data, reasons), r);
            row.push_back(up.KM - row.back());
            if (const std::string notes = WeatherLimitNotes(section, reasons); !notes.empty())
              rowNote += (rowNote.empty() ? "" : "; ") + notes;
          } catch (const std::exception& e) {
            rowNote += (rowNote.empty() ? "" : "; ") + std::string(e.what());
          }
        } else if (up.Floats) {
          rowNote += (rowNote.empty() ? "" : "; ") + GetUserString(2552);
        }
        r.Drafts.push_back(draft);
        r.MaxVCGData.push_back(std::move(row));
        r.Notes.push_back(std::move(rowNote));
        ++r.NoDrafts;
        if (!Step(1)) return false;
      }
    }
  }
  return true;
}

}  // namespace navo
