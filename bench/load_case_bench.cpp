// Load cases of the creased box barge: the summary tables of 20 cases, each solved anew
// per run (upright, curve, equilibrium, criteria), and the drawing of a solved heeled case
// with 100 slack tank items into a shaded 1000 × 600 viewport.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_case_summary.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/box_hull.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"

namespace {

using namespace navo;

class TQuiet : public TNavoSolverMessages {
 public:
  void ShowMessage(TNavoSolverMessageKind, int32_t, const std::string&) override {}
};

// Every case ticked, the compact tables asked for, the report dropped.
class TSummaryRun : public TNavoSummaryHost {
 public:
  bool ExecuteSummaryDialog(TNavoLoadCaseList& List, TNavoSummaryChoice& Choice) override {
    for (int32_t i = 0; i < List.NumberOfLoadCases(); ++i) List.GetLoadCase(i)->SelectedMultipleCases = true;
    Choice = {false, true};
    return true;
  }
  TNavoSolverMessages& Messages() override { return Quiet; }
  void ShowReport(const std::string&, const THTMLStringArray& Lines, std::vector<TBitmap>&) override {
    Rows = Lines.size();
  }
  TQuiet Quiet;
  size_t Rows = 0;
};

struct TBarge {
  TNavoShip Ship;
  TBarge() {
    test::BuildCreasedBoxBarge(Ship, 100, 20, 10);
    Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
    Ship.Loading().HydrostaticsChanged();
  }
  TNavoLoadCaseList& List() { return Ship.LoadCases(); }
};

void BM_SummaryOf20Cases(benchmark::State& State) {
  TBarge b;
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription("GM");
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetRequiredGM(1.0f);
  section->Add(std::move(gm));
  b.Ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
  for (int i = 0; i < 20; ++i) {
    TNavoLoadCase* lc = b.List().NewLoadCase();
    lc->SetDescription("Case " + std::to_string(i + 1));
    TNavoLoadCaseItem* item = lc->NewItem(ltFixed);
    item->SetWeight(7000.0f + 100.0f * static_cast<float>(i));
    item->SetCentreOfGravity({50.0f + 0.2f * static_cast<float>(i), 0.05f * static_cast<float>(i % 7), 6.0f});
  }
  TSummaryRun host;
  for (auto _ : State) {
    for (int32_t i = 0; i < b.List().NumberOfLoadCases(); ++i) b.List().GetLoadCase(i)->SetSolved(false);
    benchmark::DoNotOptimize(b.List().Summary(host));
  }
  State.counters["rows"] = static_cast<double>(host.Rows);
}
BENCHMARK(BM_SummaryOf20Cases)->Unit(benchmark::kMillisecond);

void BM_DrawCaseWith100TankItems(benchmark::State& State) {
  TBarge b;
  TNavoLoadCase* lc = b.List().NewLoadCase();
  TNavoLoadCaseItem* cargo = lc->NewItem(ltFixed);
  cargo->SetWeight(6000.0f);
  cargo->SetCentreOfGravity({50.0f, 0.5f, 6.0f});
  // 10 × 10 tanks of 8 × 1.6 × 3 m, each a third full.
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      TNavoTank* tank = b.Ship.TankList().AddNewTank();
      const auto text = [](float V) { return std::to_string(V); };
      tanktest::AddPlainBox(*tank, text(10.0f + 8.0f * static_cast<float>(i)).c_str(),
                            text(18.0f + 8.0f * static_cast<float>(i)).c_str(),
                            text(-8.0f + 1.6f * static_cast<float>(j)).c_str(),
                            text(-6.4f + 1.6f * static_cast<float>(j)).c_str(), "0.5", "3.5", csPort, 0.98f);
      tank->SetRelativeDensity(1.025f);
      TNavoLoadCaseItem* item = lc->NewItem(ltTank);
      item->AddItem(tank);
      item->SetWeight(12.0f);
    }
  b.Ship.Loading().HydrostaticsChanged();
  TQuiet quiet;
  lc->SolveLoadCase(quiet, false);
  if (!lc->EquilibriumFound()) State.SkipWithError("the case finds no equilibrium");
  TNavoViewport viewport;
  viewport.SetViewType(fvPerspective);
  viewport.SetViewportMode(vmShade);
  viewport.SetColor(clWhite);
  viewport.OnRequestExtents = [lc](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) { lc->Extents(Min, Max); };
  viewport.OnRedraw = [lc](TNavoViewport& Sender) { lc->Draw(Sender); };
  viewport.ZoomExtents();
  for (auto _ : State) benchmark::DoNotOptimize(viewport.RenderToBitmap(1000, 600).Width());
}
BENCHMARK(BM_DrawCaseWith100TankItems)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
