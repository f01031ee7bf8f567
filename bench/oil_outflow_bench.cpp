// The hypothetical sub-compartment method at its finest slicing on ten tanks of four
// compartments each in a box hull.
#include <benchmark/benchmark.h>

#include <string>

#include "damage/oil_outflow/oil_outflow.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "support/box_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/tank.h"

namespace navo {
namespace {

// Bounds go in as text, with the six decimals of to_string, and Rebuild comes last so that it sees
// all of them and the side.
void AddBox(TNavoTank& Tank, double X0, double X1, double Inside, double Outside, double Z0, double Z1) {
  auto* box = static_cast<TNavoTankBoxCompartment*>(Tank.AddNewCompartment(ctBoxSimple));
  box->SetBound(bbAft, std::to_string(X0));
  box->SetBound(bbForward, std::to_string(X1));
  box->SetBound(bbBreadthBottomAftInside, std::to_string(Inside));
  box->SetBound(bbBreadthBottomAftOutside, std::to_string(Outside));
  box->SetBound(bbHeightBottomAftInside, std::to_string(Z0));
  box->SetBound(bbHeightTopAftInside, std::to_string(Z1));
  box->SetCompartmentSide(csPort);
  box->Rebuild();
}

void HypotheticalMethod(benchmark::State& State) {
  TNavoShip ship;
  test::BuildBoxHull(ship, 100, 20, 10);
  ship.Surface().Rebuild();
  TNavoWeightGroup* fuel = ship.AddWeightGroup();
  fuel->MakeDefault("Fuel", false);
  TNavoProbOilOutflow& oil = ship.ProbabilisticOilOutFlow();
  oil.SetLightShipDraft(2);
  oil.SetSummerDraft(6);
  oil.SetDepth(10);
  oil.AddWeightGroup(fuel);
  oil.SetProbOilOutflowType(poHypSubComp);
  oil.SetNumberOfSubCompartments(25);
  // Tanks start every 9 and are 8 long, leaving gaps of 1; the last runs from 86 to 94, within the
  // hull's length of 100.
  for (int t = 0; t < 10; ++t) {
    TNavoTank* tank = ship.TankList().AddNewTank();
    const double x = 5.0 + 9.0 * t;
    // Each compartment starts where the previous one ends, with its inner side 1 further out, its
    // floor 0.5 higher and its top 1 higher. Their volumes are 56, 54, 50 and 44: 204 a tank,
    // 2,040 for all ten.
    for (int c = 0; c < 4; ++c) AddBox(*tank, x + 2.0 * c, x + 2.0 * c + 2.0, 2.0 + c, 9.0, 0.5 * c, 4.0 + c);
    // The tank refers to its group by index, which must point to the same group that was added to
    // the calculation above.
    tank->SetWeightGroupIndex(ship.WeightGroups().IndexOf(fuel));
  }
  for (auto _ : State) {
    const TNavoOilOutflowReport report = oil.Calculate();
    // Keeps a run that failed or found hardly any tank volume from being reported as a fast time.
    if (!report.Error.empty() || oil.TotalTankVolume() < 600.0) State.SkipWithError("nothing was calculated");
    benchmark::DoNotOptimize(report.O_M);
  }
}
BENCHMARK(HypotheticalMethod)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace navo

BENCHMARK_MAIN();
