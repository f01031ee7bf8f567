// Shared pieces of the stability tests: tables of closed-form righting-lever curves, a
// hydrostatics stand-in that finds where critical points go under a series of planes,
// and two small criteria (a GM limit and an area between two bounds).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "foundation/file_buffer.h"
#include "geometry/formatting.h"
#include "ship/ship.h"
#include "stability/angle_type.h"
#include "stability/criteria_list.h"
#include "stability/criterion_section.h"
#include "stability/gz_curve.h"
#include "stability/stability_hydrostatics.h"

namespace navo::test {

inline constexpr double kRad = 0.017453292519943295;
inline double Degrees(double Radians) { return Radians / kRad; }

// A table of f(φ) at First, First + Step, .. Last degrees.
inline TNavoCriteriaInput TableOf(const std::function<double(double)>& F, double First, double Last, double Step) {
  TNavoCriteriaInput input;
  for (double a = First; a <= Last + 1e-9; a += Step) {
    TNavoCriteriaRecord r;
    r.Angle = static_cast<float>(a);
    r.GZ = static_cast<float>(F(a * kRad));
    input.Data.push_back(r);
  }
  input.NoAngles = static_cast<int32_t>(input.Data.size());
  return input;
}

// A table of the given (angle in degrees, GZ) points, in their order.
inline TNavoCriteriaInput TableOfPoints(const std::vector<std::pair<float, float>>& Points) {
  TNavoCriteriaInput input;
  for (auto [angle, gz] : Points) {
    TNavoCriteriaRecord r;
    r.Angle = angle;
    r.GZ = gz;
    input.Data.push_back(r);
  }
  input.NoAngles = static_cast<int32_t>(input.Data.size());
  return input;
}

// The bytes a criteria list saves, as its file holds them.
inline std::vector<uint8_t> SavedBytes(TNavoCriteriaList& List) {
  TNavoFileBuffer buffer;
  List.SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

// Reads into List the bytes SavedBytes gave.
inline void LoadSavedBytes(TNavoCriteriaList& List, const std::vector<uint8_t>& Bytes) {
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(Bytes));
  buffer.Reset();
  buffer.SetCompressed(true);
  List.LoadBinary(buffer);
}

// The wall-sided box: GZ(φ) = sin φ (GM + ½ BM tan² φ).
inline double WallSidedGZ(double Phi, double GM, double BM) {
  return std::sin(Phi) * (GM + 0.5 * BM * std::tan(Phi) * std::tan(Phi));
}
// Its area from 0 to φ.
inline double WallSidedArea(double Phi, double GM, double BM) {
  return GM * (1.0 - std::cos(Phi)) + 0.5 * BM * (1.0 / std::cos(Phi) + std::cos(Phi) - 2.0);
}

// The waterline of a wall-sided box of draft T heeled by Heel degrees about the
// centre line; the normal points out of the water, positive heel lowers +y.
inline T3DPlane BoxPlane(double Heel, double T) {
  const double phi = Heel * kRad;
  return MakePlane(0.0f, static_cast<float>(-std::sin(phi)), static_cast<float>(std::cos(phi)),
                   static_cast<float>(-T * std::cos(phi)));
}

// A box of draft T whose KN sin φ is sin φ (KB + BM + ½ BM tan² φ), with its planes and
// KM = KB + BM, tabulated 0..60° every 5°.
inline TNavoCriteriaInput BoxInput(double KB, double BM, double KG, double T) {
  TNavoCriteriaInput input;
  for (int a = 0; a <= 60; a += 5) {
    const double phi = a * kRad;
    TNavoCriteriaRecord r;
    r.Angle = static_cast<float>(a);
    r.KNSinPhi = static_cast<float>(std::sin(phi) * (KB + BM + 0.5 * BM * std::tan(phi) * std::tan(phi)));
    r.KGSinphi = static_cast<float>(KG * std::sin(phi));
    r.GZ = r.KNSinPhi - r.KGSinphi;
    r.Plane = BoxPlane(a, T);
    input.Data.push_back(r);
  }
  input.NoAngles = static_cast<int32_t>(input.Data.size());
  input.KM = static_cast<float>(KB + BM);
  input.GMt = static_cast<float>(KB + BM - KG);
  input.COG = MakePoint(0.0f, 0.0f, static_cast<float>(KG));
  input.WaterlinePlane = BoxPlane(0.0, T);
  return input;
}

// Plane geometry as the hydrostatics engine gives it: heel from the normal, drafts where
// vertical lines at x = 0, the main frame and the length meet the plane.
class PlaneHydrostatics : public TNavoStabilityHydrostatics {
 public:
  PlaneHydrostatics(TNavoShip* Ship, float Length, float Mainframe) : FShip(Ship), FLength(Length), FMainframe(Mainframe) {}

  void WaterlinePlaneToDrafts(const T3DPlane& Plane, float& Heel, float& Draft, float& Trim) override {
    Heel = static_cast<float>(-std::atan2(Plane.b, Plane.c) / kRad);
    auto draftAt = [&](float x) { return Plane.c == 0.0f ? 0.0f : -(Plane.a * x + Plane.d) / Plane.c; };
    Draft = draftAt(FMainframe);
    Trim = draftAt(FLength) - draftAt(0.0f);
  }

  std::vector<TNavoCriticalpointData> ProcessCriticalpoints(const std::vector<T3DPlane>& Planes, bool HeelBothSides,
                                                            const std::vector<TNavoCriticalPoint*>& Additional) override {
    ++Calls;
    std::vector<TNavoCriticalPoint*> points;
    if (FShip != nullptr)
      for (int32_t i = 0; i < FShip->NumberOfCriticalPoints(); ++i) points.push_back(FShip->GetCriticalPoint(i));
    points.insert(points.end(), Additional.begin(), Additional.end());
    std::vector<TNavoCriticalpointData> result;
    auto distance = [&](const TNavoCriticalPoint* p, const T3DPlane& plane) {
      float s = PlaneDistance(p->FPoint, plane);
      if (HeelBothSides && p->FPointType != ctMarker)
        s = std::min(s, PlaneDistance(p->FPoint, MakePlane(plane.a, -plane.b, plane.c, plane.d)));
      return s;
    };
    for (TNavoCriticalPoint* p : points) {
      auto add = [&](const T3DPlane& plane) {
        TNavoCriticalpointData d;
        d.Object = p;
        d.WLPlane = plane;
        float draft = 0.0f, trim = 0.0f;
        WaterlinePlaneToDrafts(plane, d.Value, draft, trim);
        result.push_back(d);
      };
      if (Planes.empty()) continue;
      if (distance(p, Planes[0]) < 0.0f) {
        add(Planes[0]);
        continue;
      }
      for (size_t k = 1; k < Planes.size(); ++k) {
        const float s0 = distance(p, Planes[k - 1]), s1 = distance(p, Planes[k]);
        if (!(s0 >= 0.0f && s1 < 0.0f)) continue;
        const float t = s0 / (s0 - s1);
        const T3DPlane& a = Planes[k - 1];
        const T3DPlane& b = Planes[k];
        const T3DCoordinate n = NormalizeVector(MakePoint(a.a + t * (b.a - a.a), a.b + t * (b.b - a.b), a.c + t * (b.c - a.c)));
        add(MakePlane(n.X, n.Y, n.Z, a.d + t * (b.d - a.d)));
      }
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const TNavoCriticalpointData& x, const TNavoCriticalpointData& y) { return std::fabs(x.Value) < std::fabs(y.Value); });
    return result;
  }

  int Calls = 0;

 private:
  TNavoShip* FShip;
  float FLength, FMainframe;
};

// Complies while GM (or another value read from the input) compares well with Required.
class ValueCriterion : public TNavoCriterionbase {
 public:
  using Reader = std::function<float(const TNavoCriteriaInput&)>;
  ValueCriterion(TNavoCompareType Compare, float Required, Reader Read)
      : TNavoCriterionbase(nullptr), FCompare(Compare), FRequired(Required), FRead(std::move(Read)) {}
  std::unique_ptr<TNavoCriterionbase> Copy() const override {
    return std::make_unique<ValueCriterion>(FCompare, FRequired, FRead);
  }
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) override {
    FValue = FRead(Inputdata);
    FComplies = CompareValues(FCompare, FValue, FRequired, kValueTolerance);
  }
  bool EquilibriumAngleResult(float& Angle) const override {
    Angle = FValue;
    return FReportsHeel;
  }
  TNavoCompareType FCompare;
  float FRequired;
  Reader FRead;
  float FValue = 0.0f;
  bool FReportsHeel = false;
};

inline std::unique_ptr<ValueCriterion> GMCriterion(float Required) {
  return std::make_unique<ValueCriterion>(ctGreaterOrEqual, Required,
                                          [](const TNavoCriteriaInput& in) { return in.GMt; });
}

// The area under the GZ curve between a lower and an upper bound, at least Required.
class AreaCriterion : public TNavoCriterionbase {
 public:
  AreaCriterion(float Required) : TNavoCriterionbase(nullptr), Lower(acGreater, this), Upper(acLesser, this), FRequired(Required) {}
  std::unique_ptr<TNavoCriterionbase> Copy() const override { return std::make_unique<AreaCriterion>(FRequired); }
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph* Graph) override {
    Lower.Calculate(Inputdata, 0.0f, 0.0f);
    Upper.Calculate(Inputdata, 0.0f, 0.0f);
    float t0 = 0.0f, t1 = 0.0f;
    FArea = GZCurveRange(*Inputdata.GZCurve, Lower.CalculatedAngle(), Upper.CalculatedAngle(), t0, t1)
                ? IntegrateGZCurve(*Inputdata.GZCurve, t0, t1)
                : 0.0f;
    FComplies = CompareValues(ctGreaterOrEqual, FArea, FRequired, kAreaTolerance);
    if (Graph != nullptr) DrawAngleMark(*Graph, Inputdata, "", Upper.CalculatedAngle());
  }
  void HTMLOutput(bool, THTMLStringArray&, THTMLStringArray& Body, THTMLStringArray&) override {
    std::string value, required;
    FormatValue(4, value, FArea);
    FormatValue(4, required, FRequired);
    Body.push_back(HTMLTableRow(-1, {FCriterionDescription, value, CompareTypeToHTML(ctGreaterOrEqual), required,
                                     ComplianceToHTML(FComplies)},
                                {1, 2, 2, 2, 1}, {"left", "center", "center", "center", "right"}));
  }
  TNavoAngleType Lower, Upper;
  float FRequired;
  float FArea = 0.0f;
};

inline std::unique_ptr<AreaCriterion> AreaBetween(float From, float To, float Required) {
  auto c = std::make_unique<AreaCriterion>(Required);
  c->Lower.UseUserDefinedAngle = true;
  c->Lower.UserDefinedValue = From;
  c->Upper.UseUserDefinedAngle = true;
  c->Upper.UserDefinedValue = To;
  return c;
}

}  // namespace navo::test
