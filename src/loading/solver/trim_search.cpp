#include "loading/solver/trim_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/coordinates.h"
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
    FLastBalance = FCalc.SaveState();
  }
  return balanced;
}

bool TNavoTrimSearch::ShiftAt(double S, TNavoCrosscurvesData& Data, double& Shift, bool& ShortOfBuoyancy) {
  const float trim = static_cast<float>(S);
  FCalc.SetTrim(trim);
  if (!BalanceAtTrim(Data, true, ShortOfBuoyancy)) return false;
  Shift = static_cast<double>(Data.Trim) - trim;
  return std::isfinite(Shift);
}

TNavoTrimFound TNavoTrimSearch::Find(TNavoCrosscurvesData& Data) {
  const float start = FCalc.Trim();
  FHaveFirstShift = false;
  TNavoTrimFound found = Iterate(Data);
  if (!found.Converged && FOptions.FreeTrim && FOptions.IncludeShiftOfCOG) {
    const TNavoTrimFound settled = Settle(Data, start);
    if (settled.Converged) found = settled;
  }
  // Only liquids that follow the trim can outweigh the hull's stability in trim.
  if (found.Converged && FOptions.FreeTrim && FOptions.IncludeShiftOfCOG) return KeepStable(Data, found, start);
  return found;
}

// A trim at which the lever vanishes is where the ship stays only when a trim away from
// it makes the ship trim back: the balance with the liquids moved a step away floats it
// on the near side of the step. Where the liquids' shift outweighs the hull's stability
// in trim it floats it beyond the step, and the ship runs on until the liquids have piled
// against their tanks' ends. The ship at Start trims the way the first balance moved it:
// a trim found the other way is one it does not reach from Start. What the look changed
// is put back where the trim found stands.
TNavoTrimFound TNavoTrimSearch::KeepStable(TNavoCrosscurvesData& Data, const TNavoTrimFound& Found, double Start) {
  const double step = 0.002 * FSettings.ProjectLength;
  const double found = Data.Trim;
  const TNavoHydrostaticCalc::TState final = FCalc.SaveState(), last = FLastBalance;
  const TNavoCrosscurvesData kept = Data;
  const TNavoConnectionList working = FWorking;
  const TNavoHydrostaticsHeel heel = FHeel;
  const auto putBack = [&] {
    // The items' contents as the search left them: where the last balance floated them.
    FCalc.RestoreState(last);
    FCase.ResetItems();
    FCase.ActualCenterOfGravity();
    FCalc.RestoreState(final);
    FWorking = working;
    FHeel = heel;
    Data = kept;
  };
  // Where the contents stay put in the ship whatever its trim, the trim found is the one.
  const auto centreAt = [&](double Trim) {
    FCalc.SetTrim(static_cast<float>(Trim));
    FCase.ResetItems();
    return FCalc.RotatePointBack(FCase.ActualCenterOfGravity());
  };
  const T3DCoordinate here = centreAt(found), beside = centreAt(found + step);
  if (PointDistance(here, beside) <= 0.001 * step) {
    putBack();
    return Found;
  }
  TNavoTrimFound run;
  const bool fromStart = FHaveFirstShift && std::fabs(FFirstShift) > 0.01 * step &&
                         std::fabs(found - Start) > step && FFirstShift * (found - Start) < 0.0;
  if (fromStart) {
    run = RunTo(Data, Start, FFirstShift, FFirstShift > 0.0 ? 1.0 : -1.0);
    if (run.Converged) return run;
    putBack();
  }
  // The step towards Start, the side the ship came from; the other side where no balance
  // settles there. Where neither does, nothing tells against the trim found.
  double way = Start >= found ? 1.0 : -1.0, shift = 0.0;
  bool shortOfBuoyancy = false;
  bool probed = ShiftAt(found + way * step, Data, shift, shortOfBuoyancy);
  if (!probed) {
    way = -way;
    probed = ShiftAt(found + way * step, Data, shift, shortOfBuoyancy);
  }
  const bool stable = !probed || shift * way <= 0.0;
  if (!stable && !fromStart) run = RunTo(Data, found + way * step, shift, way);
  if (run.Converged) return run;
  putBack();
  if (stable) return Found;
  TNavoTrimFound unstable = Found;
  unstable.Converged = false;
  unstable.UnstableInTrim = true;
  unstable.UnstableTrim = static_cast<float>(found);
  unstable.LastFloatingTrim = run.LastFloatingTrim;
  return unstable;
}

TNavoTrimFound TNavoTrimSearch::RunTo(TNavoCrosscurvesData& Data, double S, double Shift, double Way) {
  TNavoTrimFound result;
  const double length = FSettings.ProjectLength, least = 0.002 * length, most = 0.1 * length;
  // A ship trimmed 45 degrees has no loading condition left to judge.
  double limit = Way * length;
  double from = S, fromShift = Shift, to = S, toShift = 0.0;
  bool turned = false, retried = false;
  double stride = std::clamp(std::fabs(Shift), least, most);
  for (int32_t pass = 0; pass < 60 && !turned; ++pass) {
    const double room = (limit - from) * Way;
    if (room <= least) break;
    const double trial = from + Way * std::min(stride, room);
    double shift = 0.0;
    if (!ShiftAt(trial, Data, shift, result.ShortOfBuoyancy)) {
      // A balance that did not settle, without an error, is tried once more nearer.
      if (FCalc.Errors().Empty() && !retried) {
        retried = true;
        stride = 0.75 * std::min(stride, room);
        continue;
      }
      // No floating position there: close in on the last trim that floats.
      limit = trial;
      stride = 0.5 * std::fabs(trial - from);
      continue;
    }
    retried = false;
    if (shift * Way <= 0.0) {
      to = trial;
      toShift = shift;
      turned = true;
    } else {
      from = trial;
      fromShift = shift;
      stride = std::clamp(std::fabs(shift), least, most);
    }
  }
  result.LastFloatingTrim = static_cast<float>(from);
  if (!turned) return result;
  // False position between the trim the ship still runs on from and the one it turns back
  // from; an end kept twice running counts half its shift, so both ends close in.
  double fromWeight = 1.0, toWeight = 1.0;
  int32_t keptEnd = 0;  // 1: the far end was kept last time, -1: the near one
  for (int32_t pass = 0; pass < 40; ++pass) {
    const double a = fromShift * fromWeight, b = toShift * toWeight;
    double trial = b != a ? from - a * (to - from) / (b - a) : 0.5 * (from + to);
    if (!((trial - from) * (to - trial) > 0.0)) trial = 0.5 * (from + to);
    double shift = 0.0;
    if (!ShiftAt(trial, Data, shift, result.ShortOfBuoyancy)) break;
    result.Residual = result.TestResidual = Residual(Data);
    if (std::fabs(result.Residual) <= 0.001) {
      result.Converged = true;
      return result;
    }
    if (shift * Way > 0.0) {
      from = trial;
      fromShift = shift;
      fromWeight = 1.0;
      if (keptEnd == 1) toWeight *= 0.5;
      keptEnd = 1;
    } else {
      to = trial;
      toShift = shift;
      toWeight = 1.0;
      if (keptEnd == -1) fromWeight *= 0.5;
      keptEnd = -1;
    }
    if (std::fabs(to - from) < 1e-7 * length) break;
  }
  result.Converged = false;
  return result;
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
    const float tried = FCalc.Trim();
    balanced = BalanceAtTrim(Data, FOptions.FreeTrim, found.ShortOfBuoyancy);
    if (j == 0 && balanced) {
      FHaveFirstShift = true;
      FFirstShift = static_cast<double>(Data.Trim) - tried;
    }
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
