#include "loading/solver/trim_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/interpolation.h"

namespace navo {

TNavoHopperData TNavoTrimSearch::HopperRecords() {
  TNavoHopperData hoppers;
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    TNavoSolverItem& item = FCase.Item(i);
    if (!IsLoadCaseTankItem(item.Kind()) || !item.ContainsOpenTanks() || item.FirstTank() == nullptr) continue;
    if (!item.TankCalculated()) item.CalculateTankProperties();
    TNavoHopperRecord record;
    record.Tank = item.FirstTank();
    record.CargoLevel = item.TankProperties().Fluidplane;
    record.Loaded = std::fabs(item.Weight()) > 0.0001f;
    record.Openings = item.OpeningPoints(FCase.OverflowMethod() == foIgnore);
    record.NOpenings = static_cast<int32_t>(record.Openings.size());
    hoppers.push_back(std::move(record));
  }
  return hoppers;
}

double TNavoTrimSearch::Residual(const TNavoCrosscurvesData& Data) {
  const T3DCoordinate G = FCase.ActualCenterOfGravity();
  if (FSettings.StabilityCalculations == tsSimplified)
    return static_cast<double>(FCalc.RotatePointBack(G).X) - Data.CenterOfBuoyancy.X;
  return static_cast<double>(G.X) - FCalc.RotatePoint(Data.CenterOfBuoyancy).X;
}

bool TNavoTrimSearch::BalanceAtTrim(TNavoCrosscurvesData& Data, bool Trim, bool& ShortOfBuoyancy) {
  FCase.ResetItems();
  for (int32_t i = 0; i < FCase.Count(); ++i)
    if (IsLoadCaseTankItem(FCase.Item(i).Kind())) FCase.Item(i).CalculateTankProperties();
  TNavoHopperData hoppers = HopperRecords();
  const T3DCoordinate G = FCalc.RotatePointBack(FCase.ActualCenterOfGravity());
  const float displacement = FCase.ActualWeight();
  const bool balanced = FCalc.Balance(displacement, G, true, Trim, FHeel, Data, FLists.NonBouyantTanks,
                                      FLists.DamagedTanks, FLists.Openings, &FWorking, &hoppers);
  ShortOfBuoyancy = !balanced && FCalc.Errors().Contains(feNotEnoughBuoyancy);
  if (balanced) {
    FCase.ResetItems();
    FCalc.SetTrim(Data.Trim);
  }
  return balanced;
}

TNavoTrimFound TNavoTrimSearch::Find(TNavoCrosscurvesData& Data) {
  const float start = FCalc.Trim();
  const TNavoTrimFound found = Iterate(Data);
  if (!found.Converged && FOptions.FreeTrim && FOptions.IncludeShiftOfCOG) {
    const TNavoTrimFound settled = Settle(Data, start);
    if (settled.Converged) return settled;
  }
  return found;
}

// The secant method on the longitudinal lever between G and B: each pass balances the
// displacement at the trim set, measures the lever and draws the line through the last
// two (lever, trim) pairs to lever zero. The tanks' contents move with every trim, so
// their properties are computed again each pass. Where the secant runs away with liquids
// that shift far, Settle starts again from the trim it was given.
TNavoTrimFound TNavoTrimSearch::Iterate(TNavoCrosscurvesData& Data) {
  TNavoTrimFound found;
  double previousResidual = 1000000.0, previousTrim = 0.0;
  bool balanced = false;
  for (int32_t j = 0;; ++j) {
    balanced = BalanceAtTrim(Data, FOptions.FreeTrim, found.ShortOfBuoyancy);
    const bool last =
        !balanced && (FCalc.Errors().Contains(feMakingWater) || FCalc.Errors().Contains(feNotEnoughBuoyancy));
    double residual = Residual(Data);
    if (FOptions.FreeTrim) {
      if (std::fabs(residual - previousResidual) < 0.0001) {
        FCalc.SetTrim(Data.Trim);
        residual = Residual(Data);
      } else {
        FCalc.SetTrim(LinearInterpolation(0.0f, static_cast<float>(previousResidual), static_cast<float>(previousTrim),
                                          static_cast<float>(residual), FCalc.Trim(), false));
      }
    } else {
      residual = 0.0;
    }
    found.Residual = residual;
    // A residual that no longer moves is as good as the trim gets.
    if (std::fabs(residual - previousResidual) < 0.00001 && std::fabs(residual) <= 0.01) residual /= 10.0;
    found.TestResidual = residual;
    previousResidual = residual;
    previousTrim = FCalc.Trim();
    if (last || !(std::fabs(residual) >= 0.001) || j + 1 > 20) break;
  }
  // A failed balance leaves no position, whatever the residual says.
  found.Converged = balanced && std::fabs(found.TestResidual) <= 0.001;
  return found;
}

// The trim at which the liquids, moved to that trim, are floated at that same trim: each
// trial S balances the ship with the tanks' contents where trim S puts them and gives the
// trim T(S) that floats them. Where the liquids shift far, the pairwise secant of the
// lever can run the trial trims away; here T(S) − S is bracketed as soon as it changes
// sign, stepped by the secant inside the bracket (halving when the secant leaves it), and
// a trial whose balance finds no position halves the way back to the last one that did.
TNavoTrimFound TNavoTrimSearch::Settle(TNavoCrosscurvesData& Data, float Start) {
  TNavoTrimFound found;
  double s = Start, below = -std::numeric_limits<double>::infinity(), above = std::numeric_limits<double>::infinity();
  double lastS = 0.0, lastH = 0.0;
  bool haveLast = false;
  for (int32_t pass = 0; pass < 40; ++pass) {
    FCalc.SetTrim(static_cast<float>(s));
    if (!BalanceAtTrim(Data, true, found.ShortOfBuoyancy)) {
      if (!haveLast) break;
      s = 0.5 * (s + lastS);
      continue;
    }
    const double residual = Residual(Data);
    found.Residual = found.TestResidual = residual;
    if (std::fabs(residual) <= 0.001) {
      found.Converged = true;
      return found;
    }
    const double h = static_cast<double>(Data.Trim) - s;
    (h > 0.0 ? below : above) = s;
    double next = static_cast<double>(Data.Trim);
    if (haveLast && h != lastH) next = s - h * (s - lastS) / (h - lastH);
    if (std::isfinite(below) && std::isfinite(above)) {
      if (!(next > below && next < above)) next = 0.5 * (below + above);
    } else if ((next - s) * h <= 0.0 || std::fabs(next - s) > 4.0 * std::fabs(h)) {
      // Unbracketed: never against the way the balance moved, nor far beyond it.
      next = s + std::clamp(next - s, -4.0 * std::fabs(h), 4.0 * std::fabs(h));
      if ((next - s) * h <= 0.0) next = static_cast<double>(Data.Trim);
    }
    lastS = s;
    lastH = h;
    haveLast = true;
    if (std::fabs(next - s) < 1e-6) break;
    s = next;
  }
  found.Converged = false;
  return found;
}

}  // namespace navo
