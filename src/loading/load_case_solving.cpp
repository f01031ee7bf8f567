/*
 * Presents a load case to the solver and the stability report, and runs the solve and the criteria
 * check through that view. Building a view takes the list's options, wraps the case's items and
 * loads the host's non-buoyant tanks into the case's hydrostatics. The solver then reads and
 * changes the items through their wrappers, while the report methods gather rows, totals and open
 * hoppers from the same case. Results land in the case's own solution, which outlives the view, so
 * the view's destructor withdraws the hydrostatics it lent. The criteria check builds a fresh view
 * and needs an earlier solve that found equilibrium.
 */
#include "loading/load_case_solving.h"

#include <algorithm>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/lightship_filter.h"
#include "loading/loading_host.h"
#include "loading/solver/report_text.h"
#include "loading/solver/load_case_solver.h"
#include "model/weight_group.h"
#include "stability/criterion_section.h"
#include "stability/engine_stability_hydrostatics.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank.h"
#include "tanks/tank_error_text.h"

namespace navo {

// ---- Items ----

TNavoLoadCaseItemType TNavoLoadCaseSolverItem::Kind() const { return FItem->LoadItemType(); }

void TNavoLoadCaseSolverItem::SetKind(TNavoLoadCaseItemType Value) {
  // Only between tank kinds, for the time of a solve: the sources stay and the case stays
  // in its solve.
  FItem->SetLoadItemTypeQuietly(Value);
  // Drops the calculated mark, so that properties worked out under the former kind are not taken
  // for those of the new one.
  FItem->SetTankCalculated(false);
}

float TNavoLoadCaseSolverItem::Weight() const { return FItem->Weight(); }
float TNavoLoadCaseSolverItem::WantedWeight() const { return FItem->OwnWeight(); }
void TNavoLoadCaseSolverItem::HoldWantedWeight(float Value) { FItem->HoldOwnWeight(Value); }
void TNavoLoadCaseSolverItem::RestoreWantedWeight(float Value) { FItem->PutBackOwnWeight(Value); }
float TNavoLoadCaseSolverItem::FSM_Fixed() const { return FItem->FSM_Fixed(); }
TNavoModelTank* TNavoLoadCaseSolverItem::FirstTank() const { return FItem->GetTank(0); }

// Pairs the description of each tank that reports an error with the reason for it. Null tanks are
// passed over, and an empty list means no tank is in error.
std::vector<TNavoTankInError> TNavoLoadCaseSolverItem::TanksInError() const {
  std::vector<TNavoTankInError> tanks;
  for (int32_t i = 0; i < FItem->NumberOfTanks(); ++i)
    if (TNavoTank* tank = FItem->GetTank(i); tank != nullptr && tank->GetError())
      tanks.push_back({tank->GetPreferredDescription(), TankErrorReason(*tank)});
  return tanks;
}

bool TNavoLoadCaseSolverItem::HasTankSource(const TNavoModelTank* Tank) const {
  if (Tank == nullptr) return false;
  // Compared as model tanks: the tank's address as a model tank is not its own.
  for (int32_t i = 0; i < FItem->NumberOfTanks(); ++i)
    if (static_cast<const TNavoModelTank*>(FItem->GetTank(i)) == Tank) return true;
  return false;
}

float TNavoLoadCaseSolverItem::TankDensity() const { return FItem->TankDensity(); }
float TNavoLoadCaseSolverItem::TankMaxVolume() const { return FItem->MaxTankVolume(); }
bool TNavoLoadCaseSolverItem::TankCalculated() const { return FItem->TankCalculated(); }
void TNavoLoadCaseSolverItem::CalculateTankProperties() { FItem->CalculateTankProperties(); }

// The reference leads to FProperties, which the next call on this item overwrites. A caller that
// compares two states has to copy the first.
const TNavoTankProperties& TNavoLoadCaseSolverItem::TankProperties() const {
  FProperties = FItem->TankProperties();
  return FProperties;
}

const TNavoTankProperties& TNavoLoadCaseSolverItem::UprightTankProperties() const {
  return FItem->UprightTankproperties();
}

bool TNavoLoadCaseSolverItem::IgnoreFSM() const { return FItem->IgnoreFSM(); }

void TNavoLoadCaseSolverItem::CalculateFreeSurfaceMoment() {
  const TNavoTankProperties& upright = FItem->UprightTankproperties();
  // Without an upright state (no upright angle solved) the current fluid plane serves.
  FItem->CalculateFreeSurfaceMoment(upright.Calculated ? upright.Fluidplane : FItem->TankProperties().Fluidplane);
}

bool TNavoLoadCaseSolverItem::ContainsOpenTanks() const { return FItem->ContainsOpenTanks(); }
bool TNavoLoadCaseSolverItem::ContainsOverflows() const { return FItem->ContainsOverflows(); }

// Gives the openings of the first tank only. When that tank is null the array comes back empty.
TNavoCoordinateArray TNavoLoadCaseSolverItem::OpeningPoints(bool IncludeSpillOut) const {
  TNavoCoordinateArray points;
  int32_t count = 0;
  if (TNavoTank* tank = FItem->GetTank(0)) tank->ExtractOpenings(IncludeSpillOut, points, count);
  return points;
}

// Sets the overflows of every tank of the item: to their lowest height for foIgnore, to their
// highest for foMaxLevel, and to the item's current fluid plane for foSpoilLevel. The tank
// properties must therefore be up to date before foSpoilLevel is used.
void TNavoLoadCaseSolverItem::SetOverflowHeights(TNavoOverflowMethod Method, bool Clamp) {
  const T3DPlane fluid = FItem->TankProperties().Fluidplane;
  for (int32_t t = 0; t < FItem->NumberOfTanks(); ++t) {
    TNavoTank* tank = FItem->GetTank(t);
    if (tank == nullptr) continue;
    for (int32_t o = 0; o < tank->NumberOfOverflows(); ++o) {
      TNavoTankOverflow* overflow = tank->Overflow(o);
      if (overflow == nullptr) continue;
      switch (Method) {
        case foIgnore: overflow->SetCurrentHeight(overflow->MinHeight()); break;
        case foSpoilLevel: overflow->SetHeight(fluid); break;
        case foMaxLevel: overflow->SetCurrentHeight(overflow->MaxHeight()); break;
      }
      // Writes the height back through its own setter. No limit is applied here, so any clamping
      // is the setter's work.
      if (Clamp) overflow->SetCurrentHeight(overflow->CurrentHeight());
    }
  }
}

bool TNavoLoadCaseSolverItem::TankNonBuoyant() const {
  const TNavoTank* tank = FItem->GetTank(0);
  return tank != nullptr && tank->NonBuoyant();
}

void TNavoLoadCaseSolverItem::SetTankNonBuoyant(bool Value) {
  TNavoTank* tank = FItem->GetTank(0);
  // Without a tank or an owning case neither the flag nor the list is touched, so the two keep in
  // step.
  if (tank == nullptr || FItem->Owner() == nullptr) return;
  tank->SetNonBuoyantQuietly(Value);
  // The case's hydrostatics take the space off while the flag holds.
  TNavoHydrostaticCalc& calc = FItem->Owner()->Hydrostatics();
  TNavoModelTank* space = tank;
  TNavoModelTanks tanks = calc.NonBuoyantTanks();
  // Removing before adding keeps the tank from being listed twice. With tanks A and B listed,
  // setting B again still gives A and B, and clearing B leaves A.
  tanks.erase(std::remove(tanks.begin(), tanks.end(), space), tanks.end());
  if (Value) tanks.push_back(space);
  calc.SetNonBuoyantTanks(tanks);
}

bool TNavoLoadCaseSolverItem::IsHopper() const { return FItem->IsHopper(); }

void TNavoLoadCaseSolverItem::SetHopperProperties(const TNavoTankProperties& Value) {
  FItem->SetHopperProperties(Value);
}

T3DCoordinate TNavoLoadCaseSolverItem::GrainCOG() const { return FItem->UprightTankproperties().GrainCOG; }

// ---- The case ----

TNavoSolverOptions SolverOptionsOf(const TNavoLoadCase& Case) {
  // The case must belong to a list. The options are taken once, so a view keeps those in force
  // when it was built.
  const TNavoLoadCaseListOptions& o = Case.Owner()->CalculationOptions();
  TNavoSolverOptions options;
  options.Angles = o.FAngles;
  options.HydrostaticsHeel = o.HydrostaticsHeel();
  options.FreeTrim = o.FreeTrim();
  options.IncludeShiftOfCOG = o.IncludeShiftOfCOG();
  options.ShowStabilityLimits = o.ShowStabilityLimits();
  options.HopperStability = o.HopperStability();
  options.HopperCalculations = o.HopperCalculations();
  return options;
}

TNavoLoadCaseSolverView::TNavoLoadCaseSolverView(TNavoLoadCase& Case) : FCase(Case), FOptions(SolverOptionsOf(Case)) {
  // The wrappers are made once and in the case's order, so wrapper i stands for case item i. An
  // item added or removed later would break that match.
  FItems.reserve(static_cast<size_t>(Case.Count()));
  for (int32_t i = 0; i < Case.Count(); ++i) FItems.emplace_back(*Case.GetItem(i));
  Sections = Case.Criteria();
  // Replaces the whole list, so what SetTankNonBuoyant added or removed during an earlier solve
  // does not carry over.
  Case.Hydrostatics().SetNonBuoyantTanks(Case.Host().NonBuoyantTanks());
  // Without a ship the pointer stays null, and StabilityHydrostatics() then returns null to its
  // callers.
  if (const TNavoModelOwner* ship = Case.Host().ModelOwner())
    FStabilityHydrostatics = std::make_unique<TNavoEngineStabilityHydrostatics>(*ship);
}

TNavoLoadCaseSolverView::~TNavoLoadCaseSolverView() {
  // The solution outlives the view; it must not keep pointing at its hydrostatics.
  TNavoCriteriaInput& input = FCase.Solution().CriteriaInput;
  // Only this view's own pointer is withdrawn. One that another view of the same case has put
  // there stays.
  if (input.Hydrostatics == FStabilityHydrostatics.get()) input.Hydrostatics = nullptr;
}

TNavoModelOwner* TNavoLoadCaseSolverView::Ship() { return FCase.Host().ModelOwner(); }
TNavoStabilityHydrostatics* TNavoLoadCaseSolverView::StabilityHydrostatics() { return FStabilityHydrostatics.get(); }
TNavoWindSilhouette* TNavoLoadCaseSolverView::WindSilhouette() {
  return FCase.Host().WindSilhouette(FCase.WindSilhouetteIndex());
}

TNavoHydrostaticCalc& TNavoLoadCaseSolverView::Hydrostatics() { return FCase.Hydrostatics(); }
const TNavoHydrostaticSettings& TNavoLoadCaseSolverView::Settings() const {
  return FCase.Host().HydrostaticSettings();
}
float TNavoLoadCaseSolverView::Weight() const { return FCase.Weight(); }
float TNavoLoadCaseSolverView::ActualWeight() { return FCase.ActualWeight(); }
T3DCoordinate TNavoLoadCaseSolverView::ActualCenterOfGravity() { return FCase.ActualCenterOfGravity(); }
T3DCoordinate TNavoLoadCaseSolverView::UprightCentreOfGravity() { return FCase.UprightCentreOfGravity(); }
void TNavoLoadCaseSolverView::ResetItems() { FCase.ResetItems(); }
TNavoLoadCaseSolution& TNavoLoadCaseSolverView::Solution() { return FCase.Solution(); }
void TNavoLoadCaseSolverView::SetSolved(bool Value) { FCase.SetSolved(Value); }

void TNavoLoadCaseSolverView::SolveLoadcaseEvent(bool Done) {
  TNavoLoadCaseList* list = FCase.Owner();
  if (list != nullptr && list->OnSolveLoadcase) list->OnSolveLoadcase(&FCase, Done);
}

// Carries the case's wave into its hydrostatics, which hold wave settings of their own. When the
// case uses no wave only the enabled flag is cleared, and the former dimensions remain there
// unused.
void TNavoLoadCaseSolverView::ApplyWave() {
  TNavoWaveSettings& wave = FCase.Hydrostatics().Wavesettings();
  if (FCase.WaveSettings().UseWave())
    wave.Assign(FCase.WaveSettings());
  else
    wave.FEnabled = false;
}

TNavoOverflowMethod TNavoLoadCaseSolverView::OverflowMethod() const { return FCase.OverflowMethod(); }
bool TNavoLoadCaseSolverView::AllowSpoilAboveOverflow() const { return FCase.AllowSpoilAboveOverflow(); }
void TNavoLoadCaseSolverView::SetAllowSpoilAboveOverflow(bool Value) {
  FCase.SetAllowSpoilAboveOverflowQuietly(Value);
}
bool TNavoLoadCaseSolverView::DR28Calculation() const { return FCase.DR28Calculation(); }
float TNavoLoadCaseSolverView::AverageSpoilDensity() const { return FCase.AverageSpoilDensity(); }

std::string TNavoLoadCaseSolverView::Description() const { return FCase.Description(); }
float TNavoLoadCaseSolverView::LightShipWeight() { return FCase.LightShipWeight(); }
T3DCoordinate TNavoLoadCaseSolverView::LightShipCOG() { return FCase.LightShipCOG(); }
float TNavoLoadCaseSolverView::DeadWeight() { return FCase.DeadWeight(); }
T3DCoordinate TNavoLoadCaseSolverView::DeadWeightCOG() { return FCase.DeadWeightCOG(); }

// Adds up the groups that are in the summary and show a moment. With 10 from such a group and 5
// from one outside the summary, the result is 10. Each call builds all the report groups anew,
// item rows included.
float TNavoLoadCaseSolverView::FreeSurfaceMoment() {
  double sum = 0.0;
  for (const TNavoReportGroup& g : ReportGroups())
    if (g.InSummary && g.ShowFSM) sum += g.FSM;
  return static_cast<float>(sum);
}

namespace {

// Makes the row of one item, calculating its tank properties first if that is still to be done.
// The item therefore cannot be const.
TNavoReportRow ReportRowOf(TNavoLoadCase& Case, TNavoLoadCaseItem& Item) {
  TNavoReportRow row;
  row.Description = Item.Description();
  if (IsCalculatedTankKind(Item.LoadItemType()) && Item.NumberOfTanks() > 0) {
    if (!Item.TankCalculated()) Item.CalculateTankProperties();
    const bool spilling = Item.IsSpilling();
    // A spilling item is described by its hopper properties, other tanks by their upright state.
    // For the spilling one the weight below comes from the same properties, so that fill, weight
    // and centre belong to one condition.
    const TNavoTankProperties& p = spilling ? Item.HopperProperties() : Item.UprightTankproperties();
    row.Tank = true;
    row.Density = Item.TankDensity();
    row.FillPercentage = p.FillPercentage;
    row.Weight = spilling ? p.Weight : Item.Weight();
    row.COG = p.COG;
  } else {
    row.Weight = Item.Weight();
    row.COG = Item.UprightCOG();
  }
  // The moment the case counts, so that the rows add up to the total and to GG'.
  Case.CountedFreeSurface(Item, row.FSM);
  return row;
}

}  // namespace

// Lists the weight groups outside the light ship with their items. A group without items is still
// listed, with no rows.
std::vector<TNavoReportGroup> TNavoLoadCaseSolverView::ReportGroups() {
  TNavoLoadingHost& host = FCase.Host();
  std::vector<TNavoReportGroup> groups;
  for (int32_t g = 0; g < host.NumberOfWeightGroups(); ++g) {
    TNavoWeightGroup* group = host.GetWeightGroup(g);
    if (group == nullptr || group->PartOfLightShip()) continue;
    TNavoReportGroup report;
    report.Description = group->Description();
    report.InSummary = group->IncludeInLoadcases();
    // The totals come from the case and not from adding the rows, so an item skipped below does
    // not alter them here.
    FCase.WeightGroupTotals(group, report.Weight, report.ShowFSM, report.COG, report.FSM);
    for (int32_t i = 0; i < FCase.Count(); ++i) {
      TNavoLoadCaseItem& item = *FCase.GetItem(i);
      if (item.WeightGroup() != group || item.PlacesLightShipObject()) continue;
      // Hoppers open to the sea are reported by OpenToSeaHoppers instead. One without tanks has no
      // entry there and keeps its row here.
      if (item.LoadItemType() == ltHopperOpen && item.NumberOfTanks() > 0) continue;
      report.Rows.push_back(ReportRowOf(FCase, item));
    }
    groups.push_back(std::move(report));
  }
  return groups;
}

// Splits the light ship into a first row for the weight items and one row for each extra. With
// 5000 from the filter, an object of 20 and a crane of 30, the rows read 5000, 20 and 30.
std::vector<TNavoReportRow> TNavoLoadCaseSolverView::LightShipCalculation() {
  // The objects of light-ship object lists and the cranes' own weights belong to the light
  // ship; the filter gives the rest of it.
  std::vector<TNavoLoadCaseItem*> extras;
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    TNavoLoadCaseItem* item = FCase.GetItem(i);
    if (item->PlacesLightShipObject() || (item->LoadItemType() == ltCrane && item->MoveableObject() == nullptr))
      extras.push_back(item);
  }
  TNavoLoadCaseItem* lightShip = FCase.LightShipMembersItem();
  // With no extras there is nothing to split, and without a light-ship item there is no first row.
  // Both give an empty list.
  if (extras.empty() || lightShip == nullptr) return {};
  // Without the case the filter's light ship is its weight items alone: the extras follow
  // as rows of their own, and counting them in here as well would show them twice.
  const TNavoLightshipData bare = lightShip->LightshipFilter()->CalculateData(nullptr);
  std::vector<TNavoReportRow> rows;
  TNavoReportRow first;
  first.Description = report_text::Text(535);
  first.Weight = bare.Weight;
  first.COG = bare.COG;
  rows.push_back(first);
  for (TNavoLoadCaseItem* item : extras) {
    TNavoReportRow row;
    row.Description = item->Description();
    if (IsCraneKind(item->LoadItemType())) {
      if (!item->CraneCalculated()) item->CalculateCraneProperties();
      // The crane's own weight and centre are used here in place of the item's Weight(), since the
      // row stands for the crane as a part of the light ship.
      row.Weight = item->CraneProperties().CraneWeight;
      row.COG = item->CraneProperties().CraneCOG;
    } else {
      row.Weight = item->Weight();
      row.COG = item->UprightCOG();
    }
    rows.push_back(row);
  }
  return rows;
}

bool TNavoLoadCaseSolverView::ContainsOpenTanks() { return FCase.ContainsOpenTanks(); }

std::vector<TNavoReportHopper> TNavoLoadCaseSolverView::OpenToSeaHoppers(const T3DPlane& Plane) {
  const TNavoHydrostaticSettings& settings = FCase.Host().HydrostaticSettings();
  // The sea in a hopper lies level: its surface's moment is taken with the section turned
  // into the solved floating position, whatever position the calculator holds now.
  TNavoHydrostaticCalc& calc = FCase.Hydrostatics();
  // Puts heel and trim back when the function ends, by an exception too. The calculator belongs to
  // the case, and later users would otherwise find it in the solved position.
  struct TPositionScope {
    TNavoHydrostaticCalc& Calc;
    float Heel, Trim;
    ~TPositionScope() {
      Calc.SetHeelingAngle(Heel);
      Calc.SetTrim(Trim);
    }
  } scope{calc, calc.HeelingAngle(), calc.Trim()};
  calc.SetHeelingAngle(FCase.Solution().AngleOfHeel);
  calc.SetTrim(FCase.Solution().Trim);
  std::vector<TNavoReportHopper> hoppers;
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    TNavoLoadCaseItem& item = *FCase.GetItem(i);
    // Only the first tank of an open hopper is looked at. Other items give null and are skipped.
    TNavoTank* tank = item.LoadItemType() == ltHopperOpen && item.NumberOfTanks() > 0 ? item.GetTank(0) : nullptr;
    if (tank == nullptr) continue;
    const TNavoMeshProperties water = tank->CalculateVolume(Plane, tank->GetPermeability());
    // The tank gives ρ μ Ix at its own density; the hopper holds sea water.
    const float own = tank->RelativeDensity();
    // Dividing by the tank's own density leaves μ Ix, which is then weighed at the project's water
    // density. A moment of 300 at density 1.5 gives 200. A density of zero gives no moment instead
    // of a division by zero.
    const float raw = own > 0.0f ? tank->CalculateFreeSurfaceMoment(Plane, &calc) / own : 0.0f;
    TNavoReportHopper hopper;
    hopper.Description = item.Description();
    hopper.Volume = water.Volume;
    hopper.COG = water.VolCOG;
    hopper.FSM = WeightOfVolume(settings.ProjectUnits, raw, settings.ProjectWaterRelativeDensity);
    hoppers.push_back(hopper);
  }
  return hoppers;
}

// ---- The command ----

void TNavoLoadCase::SolveLoadCase(TNavoSolverMessages& Messages, bool DisplayWarnings) {
  // Has to come before the view is built, because the view's constructor already takes data from
  // the host and the case's hydrostatics.
  Host().RefreshHydrostatics();
  TNavoLoadCaseSolverView view(*this);
  // The qualifier is needed: inside this member the plain name would find the member itself and
  // not the solver's function.
  navo::SolveLoadCase(view, Messages, DisplayWarnings);
}

// Judges the criteria on the input left by the last solve, without solving again. Building the
// view still resets the non-buoyant tanks of the case's hydrostatics to the host's list.
bool TNavoLoadCase::EvaluateCriteria() {
  if (!Solved() || !EquilibriumFound()) return false;
  TNavoLoadCaseSolverView view(*this);
  TNavoCriteriaInput& input = FSolution.CriteriaInput;
  // The view that ran the solve withdrew its pointer when it ended, so a live one is put in. This
  // view's destructor withdraws it again on either return.
  input.Hydrostatics = view.StabilityHydrostatics();
  bool complies = true;
  try {
    // Each section is evaluated before the result is combined, so one that fails does not keep
    // later ones from getting their results. An exception does end the loop. With no sections the
    // case complies.
    for (TNavoCriterionSection* section : view.Sections) {
      section->EvaluateStability(input, nullptr);
      complies = complies && section->Complies();
    }
  } catch (const std::exception&) {
    // A stability table the criteria cannot judge does not comply.
    return false;
  }
  return complies;
}

}  // namespace navo
