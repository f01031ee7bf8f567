#include "model/hydrostatics/hydrostatic_series.h"

#include <memory>

#include "foundation/parallel_for.h"

namespace navo {

namespace {

// One calculation object per worker, made on the worker's first entry.
class TWorkerCalcs {
 public:
  TWorkerCalcs(const TNavoHydrostaticHull& Hull, const TNavoHydrostaticSettings& Settings, size_t Count,
               unsigned Threads)
      : FHull(Hull), FSettings(Settings), FCalcs(ParallelWorkers(Count, Threads)) {}

  // The worker's object, cleared and put at Position with Heel.
  TNavoHydrostaticCalc& At(unsigned Worker, const TNavoHydrostaticPosition& Position, float Heel) {
    std::unique_ptr<TNavoHydrostaticCalc>& calc = FCalcs[Worker];
    if (calc == nullptr) calc = std::make_unique<TNavoHydrostaticCalc>(FHull, FSettings);
    calc->Clear();
    calc->Wavesettings().Assign(Position.Wave);
    calc->FCalculations = Position.Calculations;
    calc->SetTrim(Position.Trim);
    calc->SetHeelingAngle(Heel);
    calc->SetNonBuoyantTanks(Position.NonBuoyantTanks != nullptr ? *Position.NonBuoyantTanks : TNavoModelTanks{});
    return *calc;
  }

 private:
  const TNavoHydrostaticHull& FHull;
  const TNavoHydrostaticSettings& FSettings;
  std::vector<std::unique_ptr<TNavoHydrostaticCalc>> FCalcs;
};

}  // namespace

std::vector<TNavoHydrostaticTableRow> CalculateHydrostaticTable(const TNavoHydrostaticHull& Hull,
                                                                const TNavoHydrostaticSettings& Settings,
                                                                const std::vector<float>& Drafts,
                                                                const TNavoHydrostaticPosition& Position,
                                                                unsigned Threads) {
  std::vector<TNavoHydrostaticTableRow> rows(Drafts.size());
  TWorkerCalcs calcs(Hull, Settings, Drafts.size(), Threads);
  ParallelFor(Drafts.size(), Threads, [&](size_t Index, unsigned Worker) {
    TNavoHydrostaticCalc& calc = calcs.At(Worker, Position, Position.HeelingAngle);
    calc.SetDraft(Drafts[Index]);
    calc.Calculate();
    TNavoHydrostaticTableRow& row = rows[Index];
    row.Draft = Drafts[Index];
    row.Errors = calc.Errors();
    row.Data = calc.Data();
  });
  return rows;
}

std::vector<TNavoStabilityCurvePoint> CalculateStabilityCurve(const TNavoHydrostaticHull& Hull,
                                                              const TNavoHydrostaticSettings& Settings,
                                                              const std::vector<float>& Angles,
                                                              const TNavoStabilityCurveShip& Ship,
                                                              const TNavoHydrostaticPosition& Position,
                                                              unsigned Threads) {
  std::vector<TNavoStabilityCurvePoint> points(Angles.size());
  TWorkerCalcs calcs(Hull, Settings, Angles.size(), Threads);
  ParallelFor(Angles.size(), Threads, [&](size_t Index, unsigned Worker) {
    TNavoHydrostaticCalc& calc = calcs.At(Worker, Position, Angles[Index]);
    TNavoStabilityCurvePoint& point = points[Index];
    point.Angle = Angles[Index];
    point.HeelTo = Ship.HeelTo;
    point.Balanced =
        calc.Balance(Ship.Displacement, Ship.CG, Ship.CompensateCG, Ship.FreeToTrim, point.HeelTo, point.Output);
    point.Errors = calc.Errors();
  });
  return points;
}

}  // namespace navo
