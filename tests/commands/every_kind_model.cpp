/*
 * Builds one barge, 100 by 20 by 10, and hangs on it tanks, loads, cranes, containers, criteria,
 * damage settings and drawings, so that tests can save, transform and reopen a model rich in kinds
 * of record. BuildEveryKindModel runs the helpers in a fixed order, because later ones look up
 * what earlier ones made: tanks name their group by index, containers and damage cases need the
 * load case, and the stored damage results need the settings. The helpers share the
 * TEveryKindModel record, whose pointers refer to objects that the ship's own lists hold. Those
 * pointers are therefore of use only while the ship lives and keeps the objects.
 */
#include "every_kind_model.h"

#include <memory>
#include <string>
#include <utility>

#include "damage/damage_stability.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "every_kind_criteria.h"
#include "every_kind_heeling.h"
#include "foundation/user_strings.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/containers.h"
#include "loading/containers_arrangement.h"
#include "loading/crane.h"
#include "loading/crane_aframe.h"
#include "loading/default_weight_group.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/background_image_data.h"
#include "model/cfd_mesh.h"
#include "model/critical_point.h"
#include "model/draft_mark.h"
#include "model/flow_line.h"
#include "model/marker.h"
#include "model/strength_envelope.h"
#include "model/wave_settings.h"
#include "model/weight_group.h"
#include "model/wind_silhouette.h"
#include "ship/framework.h"
#include "ship/ship_damage.h"
#include "ship/ship_loading.h"
#include "ship/tank_list.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/model_criterion_section.h"
#include "support/box_hull.h"
#include "tanks/box_compartment.h"
#include "tanks/box_conversion.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/sections/arrangement_view.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/sounding_pipe.h"
#include "tanks/tank_external.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

// Makes a group in the ship's own list. The type is set after MakeDefault, so the type given here
// is the one that stands.
TNavoWeightGroup* NewGroup(TNavoShip& Ship, const std::string& Description, bool LightShip,
                           TNavoWeightGroupType Type) {
  TNavoWeightGroup* g = Ship.AddWeightGroup();
  g->MakeDefault(Description, LightShip);
  g->SetWeightGroupType(Type);
  return g;
}

// The tank refers to its group by its place in Ship.WeightGroups(), not by pointer. The group must
// therefore already be in that list, which NewGroup sees to.
TNavoTank* NewTank(TNavoShip& Ship, const std::string& Name, TNavoWeightGroup* Group, float Density) {
  TNavoTank* t = Ship.TankList().AddNewTank();
  t->SetDescription(Name);
  t->SetRelativeDensity(Density);
  t->SetWeightGroupIndex(Ship.WeightGroups().IndexOf(Group));
  return t;
}

// The list takes the crane over, and the pointer returned only refers to it. The foot stands on
// deck level (z 10) at x 70. The sign of Y places the crane to port (positive) or starboard, and
// Lift reads that sign again to slew the jib.
TNavoLoadCrane* NewCrane(TNavoLoadCaseList& List, const std::string& Name, float Y) {
  TNavoLoadCrane* crane = List.AddCrane(std::make_unique<TNavoLoadCrane>(&List));
  crane->SetDescription(Name);
  crane->SetAttachPoint({70, Y, 10});
  crane->SetJibWeight(20);
  crane->SetBlockWeight(5);
  return crane;
}

// The group an item made in code joins: the one reading gives an item that names none,
// so that the model reads back as it was built (the modeller's grids give every new item
// a group too).
TNavoWeightGroup* ItemGroup(TNavoLoadCase& Case) { return DefaultWeightGroup(Case.Host(), GetUserString(531), false); }

// Gives the crane a load item in the case, slewed outboard over its own side: the port crane at y
// 6 gets 90 degrees, the starboard one at y -6 gets -90. A crane on the centre line would count as
// starboard. The load is left to the caller, who sets a weight or hangs a cargo object.
TNavoLoadCaseItem* Lift(TNavoLoadCase& Case, TNavoLoadCrane* Crane) {
  TNavoLoadCaseItem* item = Case.NewItem(ItemGroup(Case));
  item->AddItem(Crane);
  item->SetSlewingAngle(Crane->AttachPoint().Y > 0 ? 90.0f : -90.0f);
  item->SetToppingAngle(30);
  return item;
}

// A sounding pipe and an overflow on the ballast tank, an extrusion compartment of
// x 40..50, y -3..3, z 1.5..3 and a deck tank of x 40..50, y 2..6, z 10..11 whose box wraps
// an external geometry made from a box of x 20..25 stretched twice along x.
void AddOtherTankKinds(TNavoShip& Ship, TEveryKindModel& M, TNavoWeightGroup* Group) {
  M.Ballast->SoundingPipe().Mode = smManual;
  M.Ballast->SoundingPipe().Points = {{{12, 0, 1.5f}, true}, {{12, 0, 11}, true}};
  // The overflow is a 1 by 2 rectangle in x and y near the tank's forward end at x 40. It runs
  // from the tank top at z 9 to 11, which is 1 above the deck.
  TNavoTankOverflow* overflow = M.Ballast->AddNewOverflow();
  overflow->SetCoordinates({{38, -1}, {39, -1}, {39, 1}, {38, 1}});
  overflow->SetMinHeight(9);
  overflow->SetMaxHeight(11);
  TNavoTank* extruded = NewTank(Ship, "Extruded", Group, 1.025f);
  // The cast is unchecked and relies on ctExtruded yielding this class, so the two must be changed
  // together.
  auto& e = static_cast<TNavoTankExtrusionCompartment&>(*extruded->AddNewCompartment(ctExtruded));
  e.SetClipShell(false);
  e.SetPermeability(1.0f);
  e.SetCompartmentSide(csCenter);
  // The three curves are emptied before they are filled, so that only these points shape the
  // compartment. The transverse curve gives the half section y 0..3, which csCenter makes -3..3;
  // the aft and front curves fix the ends at x 40 and 50.
  e.TrvCurve().Points.clear();
  for (const auto& [y, z] : {std::pair{0.0f, 1.5f}, {3.0f, 1.5f}, {3.0f, 3.0f}, {0.0f, 3.0f}}) e.TrvCurve().Add(y, z);
  e.AftCurve().Points.clear();
  e.AftCurve().Add(40, 1.5f);
  e.AftCurve().Add(40, 3);
  e.FrontCurve().Points.clear();
  e.FrontCurve().Add(50, 1.5f);
  e.FrontCurve().Add(50, 3);
  // The points were written straight into the curves, so the compartment is marked as not built
  // and its geometry has to be made from them.
  e.SetBuild(false);
  TNavoTank* deckTank = NewTank(Ship, "Deck tank", Group, 1.025f);
  TNavoTankBoxCompartment* wrap = tanktest::AddPlainBox(*deckTank, "20", "25", "2", "6", "10", "11", csPort, 1.0f);
  ConvertToExternalCompartment(
      *wrap, [&Ship] { return Ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>()); });
  wrap->SetBound(bbAft, "Shell");
  wrap->SetBound(bbForward, "Shell");
  // The scale works from the origin, not from the box's own aft end: 20 × 2 = 40 and 25 × 2 = 50,
  // which gives x 40..50. It is set after the conversion because it belongs to the external
  // geometry.
  wrap->SetExtTankScale({2, 1, 1});
}

// An A-frame at the stern, working in a case of its own with 8 t on its block.
void AddAFrame(TNavoShip& Ship) {
  TNavoLoadCaseList& list = Ship.LoadCases();
  TNavoLoadAFrame* frame = list.AddAFrame(std::make_unique<TNavoLoadAFrame>(&list));
  frame->SetDescription("Stern frame");
  frame->SetAttachPoint({3, 0, 10});
  frame->SetBlockWeight(4);
  // A second case keeps the stern lift out of M.Case, so its 8 t do not alter the loading on which
  // the deterministic damages are calculated.
  TNavoLoadCase* work = list.NewLoadCase();
  work->SetDescription("Stern work");
  TNavoLoadCaseItem* lift = work->NewItem(ItemGroup(*work));
  lift->AddItem(frame);
  lift->SetAFrameRotationAngle(40);
  lift->SetAFrameExtension(1.5f);
  lift->SetWeight(8);
}

// Fills one section and hands it to the project settings. Moving the unique_ptr does not move the
// section itself, so the criterion pointers kept in M stay good afterwards. The set has to be the
// first one added, since the heeling test looks for it as Criteria(0).
void AddCriteria(TNavoShip& Ship, TEveryKindModel& M) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  section->SetDescription("Own set");
  M.Freeboard = static_cast<TNavoFreeboard*>(section->Add(std::make_unique<TNavoFreeboard>(nullptr)));
  M.Freeboard->SetDescription("Freeboard at the hatch");
  // With critical points off, the freeboard is judged at the one coordinate given below.
  M.Freeboard->UseCriticalPoints = false;
  M.Freeboard->Coordinate = {30, 5.5f, 7};
  M.Tug = static_cast<TNavoEscortTugCriterion*>(section->Add(std::make_unique<TNavoEscortTugCriterion>(nullptr)));
  M.Tug->LateralPoint = {50, 0, 2};
  M.Tug->TowingPoint = {90, 0, 10};
  M.Tug->TowingForce = 50;
  M.ExtraMoment =
      static_cast<TNavoAdditionalHeelingMoment*>(section->Add(std::make_unique<TNavoAdditionalHeelingMoment>(nullptr)));
  M.ExtraMoment->Weight = 20;
  M.ExtraMoment->Location = 6;
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetRequiredGM(0.15f);
  gm->SetDescription("GM");
  section->Add(std::move(gm));
  // Needs M.ExtraMoment to be in place, because the reserve area criteria measure against its
  // lever.
  AddCurveAndDraughtCriteria(*section, M.ExtraMoment);
  AddHeelingCriteria(*section);
  Ship.ProjectSettings().AddCriteria(std::make_unique<TNavoModelCriterionSection>(std::move(section)));
}

void AddDamageSettings(TNavoShip& Ship, TEveryKindModel& M) {
  TNavoDamageStability& damage = Ship.DamageStability();
  TNavoDamageStabilityPreferences& d = damage.Preferences();
  // The bulkheads stand at the ends of the two fuel tanks, x 60 and 80, one damage length of 20
  // apart.
  d.SetBulkheads({60, 80});
  d.SetDamageLength(20);
  d.SetDamagePenetration(5);
  d.SetDamageHeight(10);
  d.SetAngles({0, 10});
  // Judged by the equilibrium heel, which writes the damaged equilibrium.
  auto judged = std::make_unique<TNavoCriterionSection>(nullptr);
  judged->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
  // The section must be set before AddStoredDamageResults runs, which adds its margin line
  // criterion to this same section.
  d.SetCriteria(std::move(judged));
  std::string message;
  damage.GenerateDamageCases(message);
  damage.AddLoadCase(M.Case);

  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  TNavoProbDamagePreferences& p = prob.Preferences();
  // These are settings only. The zones and cases are generated and solved later, in
  // AddStoredDamageResults.
  p.CalculationType = fcSOLAS2009;
  p.ZoneGenerationType = fzTank;
  // One zone per damage keeps the number of cases to solve small. The test of the mirror in x
  // raises this to 2 and builds the cases again.
  p.MaxDamagedZones = 1;
  p.IncludeMinorDamages = true;
  p.CalculateMinorDamages = true;
  // The partial draught lies 60 % of the way from light service to summer: 2.5 + 0.6 × (4 - 2.5) =
  // 3.4. All three are marked as set, since the cases are later solved at each of them.
  const std::pair<TNavoProbDamDraftType, float> drafts[] = {{fdLightService, 2.5f}, {fdPartial, 3.4f}, {fdSummer, 4}};
  for (const auto& [type, draft] : drafts) {
    prob.DraftSettings(type).Draft = draft;
    prob.DraftSettings(type).GM = 2;
    prob.DraftSettings(type).DraftSet = true;
  }
  prob.CalculateSubdivisionExtents();
  M.MinorDamages = &prob.NewMinorDamageSet();
  M.MinorDamages->SetAftBoundary(20);
  M.MinorDamages->SetForwardBoundary(40);
  // Only port is chosen, and the mirror test depends on it: it expects minor damages in the port
  // list and none to starboard, then the reverse after the mirror.
  M.MinorDamages->SetSide(csPort);

  TNavoProbOilOutflow& oil = Ship.ProbabilisticOilOutFlow();
  oil.SetLightShipDraft(2);
  // With this draught the waterline named below lies at 0.85 × 4 = 3.4.
  oil.SetSummerDraft(4);
  oil.SetDepth(10);
  // L and its terminals from the hull's waterline at 0.85 Ds, which a move carries along;
  // the project's perpendiculars stay at x 0 and the project length.
  oil.SetShipWithoutRudderStock(true);
}

void AddContainers(TNavoShip& Ship, TEveryKindModel& M) {
  TNavo2DContainerArrangement& containers = Ship.Loading().FContainerArrangement;
  M.Bay = containers.NewBay();
  M.Bay->FAftLocationHold = M.Bay->FAftLocationDeck = 30;
  M.Bay->SetTankTopHeight(1);
  M.Bay->SetDeckHeight(10);
  M.Bay->SetNumberOfRowsHold(2);
  M.Bay->SetNumberOfRowsDeck(2);
  for (const auto& row : M.Bay->RowsHold()) row->SetCount(2);
  for (const auto& row : M.Bay->RowsDeck()) row->SetCount(3);
  // Two stacks of two on deck: the lower two tiers of each deck row.
  const TNavoContainerSlots all = containers.AssembleSlots();
  // Slots are numbered hold first: 2 rows of 2 take 0 to 3, then 2 deck rows of 3 take 4 to 6 and
  // 7 to 9. Leaving out 6 and 9 keeps the top tier empty. A change to the row counts above shifts
  // these numbers.
  for (size_t slot : {4u, 5u, 7u, 8u}) {
    TNavoContainer* c = M.Case->Containers().NewContainer();
    c->SetSize(cs20x8x86);
    c->SetWeight(20);
    c->Load({all[slot]});
  }
  // Runs after the containers have their slots, so that the case takes up the finished stowage.
  // AddLoadingComputer later gives the first of these containers its ports.
  containers.UpdateLoadCase(M.Case);
}

void AddLoadCase(TNavoShip& Ship, TEveryKindModel& M) {
  TNavoLoadCaseList& list = Ship.LoadCases();
  TNavoWeightItem* hull = list.NewWeightItem();
  hull->SetDescription("Hull");
  hull->SetWeightGroup(NewGroup(Ship, "Hull", true, pdStores));
  hull->SetWeight(4000);
  hull->SetCoordinate({50, 0, 5});
  hull->SetAftLocation(0);
  hull->SetForwLocation(100);
  M.Case = list.NewLoadCase();
  M.Case->SetDescription("Departure");
  // A new case already holds an item at index 0, and that item takes the light ship filter.
  M.Case->GetItem(0)->SetLightshipFilter(list.AddLightShipFilter());
  // The fuel tanks are alike but filled unevenly, which heels the ship to port. Each box is 20 × 4
  // × 7.5 = 600 in volume, or 540 t at density 0.9, so 500 t nearly fills one while 100 t leaves
  // the other slack.
  for (const auto& [tank, weight] :
       {std::pair{M.Ballast, 1500.0f}, std::pair{M.FuelPort, 500.0f}, std::pair{M.FuelStarboard, 100.0f}}) {
    TNavoLoadCaseItem* item = M.Case->NewItem(ltTank);
    item->AddItem(tank);
    item->SetWeight(weight);
  }
  TNavoLoadCaseItem* deck = M.Case->NewItem(ItemGroup(*M.Case));
  deck->SetDescription("Deck cargo");
  deck->SetWeight(400);
  deck->SetCentreOfGravity({50, 3, 11});
  deck->SetAftBoundary(40);
  deck->SetForwardBoundary(60);
  TNavoWaveSettings& wave = M.Case->WaveSettings();
  wave.FEnabled = true;
  // The wave is as long as the ship, with its crest amidships.
  wave.FWaveTopLocation = 50;
  wave.FWaveLength = 100;
  wave.FWaveHeight = 2;
  // Cranes: 50 t on the starboard hook, an 80 t crate of 6 × 4 × 2 hung in the port one.
  M.Hook = Lift(*M.Case, NewCrane(list, "Starboard crane", -6));
  M.Hook->SetWeight(50);
  M.Crate = M.Case->NewGeneralCargoObject(csLoaded);
  M.Crate->SetDescription("Crate");
  M.Crate->SetCargoModel(list.CargoModels().OfType(gcBox));
  // Uniform scaling goes off first, because the three factors differ.
  M.Crate->SetUniformScale(false);
  M.Crate->SetScale({6, 4, 2});
  M.Crate->SetTranslation({80, 6, 11});
  M.Crate->SetWeight(80);
  M.CrateLift = Lift(*M.Case, NewCrane(list, "Port crane", 6));
  // The lift gets the case's hooked counterpart of the crate, so the crate must exist before this
  // line. No weight is set on the lift itself, unlike on M.Hook.
  M.CrateLift->SetGeneralCargoObject(M.Case->HookedCargo(M.Crate));
  // A hatch cover of 10 t stowed at (20, 0, 10).
  TNavoMoveableObjectList* covers = list.NewObjectList();
  covers->SetDescription("Covers");
  TNavoMoveableObjectPosition* stowed = covers->NewPosition(0);
  stowed->SetDescription("Stowed");
  stowed->SetPosition({20, 0, 10});
  TNavoMoveableObject* cover = covers->NewObject(0);
  cover->SetDescription("Hatch cover");
  cover->SetWeight(10);
  cover->SetCOG({0, 0, 0.5f});
  // The cover's centre of gravity and ends are measured from its own origin. Stowed at x 20 it
  // reaches from 16 to 24.
  cover->SetAftBoundary(-4);
  cover->SetForwardBoundary(4);
  cover->SetDefaultPosition(stowed);
  M.Case->UpdateObjectPosition(cover, stowed);
}

void AddDrawingsAndPlaces(TNavoShip& Ship, TEveryKindModel& M) {
  TNavoProjectSettings& p = Ship.ProjectSettings();
  p.SetUseDefaultMainframeLocation(false);
  p.SetProjectMainframeLocation(50);
  // In the order of their types, as the envelope dialog keeps them and reading sorts them.
  for (const auto& [type, value] : {std::pair{etShearSea, 6000.0f}, {etHoggingSea, 150000.0f},
                                    {etSaggingSea, 150000.0f}}) {
    auto envelope = std::make_unique<TNavoEnvelope>(&Ship);
    envelope->SetEnvelopeType(type);
    envelope->Add(0, value);
    envelope->Add(100, value);
    p.AddEnvelope(std::move(envelope));
  }
  M.Mesh = Ship.AddCFDMesh();
  M.Mesh->SetAftLocation(20);
  M.Mesh->SetForwardLocation(80);
  M.Flow = Ship.AddFlowLine({10, 2}, fvProfile);
  auto mark = std::make_unique<TNavoDraftMark>(&Ship);
  mark->SetLocation(60);
  mark->SetZMin(0);
  mark->SetZMax(8);
  mark->SetDraftPS(2.5f);
  mark->SetDraftSB(1.5f);
  // The pointer is taken before the move, which leaves mark empty.
  M.Mark = mark.get();
  p.AddDraftMark(std::move(mark));
  auto picture = std::make_unique<TNavoBackgroundImageData>(&Ship);
  picture->FAssignedView = fvProfile;
  picture->FOrigin = {100, 400};
  picture->FXScale = picture->FYScale = 0.1f;
  M.Picture = Ship.BackgroundImages().Add(std::move(picture));
  M.Section = Ship.TankList().TankArrangement().NewView(fvBodyplan);
  M.Section->SetDistance(50);
  TNavoMarker* marker = Ship.NewMarker();
  for (const T3DCoordinate& q : {MakePoint(10, 2, 3), MakePoint(50, 3, 4), MakePoint(90, 2, 3)})
    marker->Curve().Add(q);
  // The plane is given as a, b, c and d of ax + by + cz + d = 0, so a d of -25 cuts the station at
  // x 25. The two framework references below likewise lie at x 30 and z 5.
  Ship.AddIntersection(fiStation, MakePlane(1, 0, 0, -25));
  TNavoCriticalPoint* vent = Ship.AddCriticalPoint();
  vent->FPointType = ctDownFlooding;
  vent->FPoint = MakePoint(40, 5, 11);
  vent->FDescription = "Vent";
  TNavoWindSilhouette* silhouette = Ship.AddWindSilhouette();
  silhouette->SetDescription("Silhouette");
  TNavoWindSilhouetteItem* side = silhouette->AddItem();
  for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 10.0f}, {0.0f, 10.0f}}) {
    side->Curve().Add(T3DCoordinate{x, 0, z});
    // Each corner is made a knuckle as soon as it is added, so that the outline stays a sharp
    // rectangle from keel to deck over the whole length.
    side->Curve().SetKnuckle(side->Curve().NumberOfPoints() - 1, true);
  }
  // The case names its silhouette by index, so the silhouette above must already be in the ship
  // and be its first.
  M.Case->SetWindSilhouette(0);
  Ship.Framework().AddReference(MakePlane(1, 0, 0, -30))->SetDescription("Bulkhead");
  Ship.Framework().AddReference(MakePlane(0, 0, 1, -5))->SetDescription("Deck");
}

}  // namespace

// Expects a ship with nothing in it yet, since the case's silhouette and the tests' criteria set
// are found at index 0. The record returned owns nothing.
TEveryKindModel BuildEveryKindModel(TNavoShip& Ship) {
  TEveryKindModel m;
  BuildCreasedBoxBarge(Ship, 100, 20, 10);
  TNavoProjectSettings& p = Ship.ProjectSettings();
  p.SetProjectDraft(4);
  p.SetProjectWaterRelativeDensity(1.025f);
  p.FMainparticularsHasBeenset = true;
  // The groups come before the tanks, because NewTank stores the group's index.
  TNavoWeightGroup* ballast = NewGroup(Ship, "Ballast", false, pdWaterBallast);
  TNavoWeightGroup* fuel = NewGroup(Ship, "Fuel", false, pdLiquids);
  TNavoWeightGroup* voids = NewGroup(Ship, "Void spaces", false, pdVoid);
  m.Ballast = NewTank(Ship, "Ballast", ballast, 1.025f);
  tanktest::AddPlainBox(*m.Ballast, "10", "40", "0", "8", "1.5", "9", csCenter, 1.0f);
  m.FuelPort = NewTank(Ship, "Fuel PS", fuel, 0.9f);
  tanktest::AddPlainBox(*m.FuelPort, "60", "80", "5", "9", "1.5", "9", csPort, 0.98f);
  m.FuelStarboard = NewTank(Ship, "Fuel SB", fuel, 0.9f);
  tanktest::AddPlainBox(*m.FuelStarboard, "60", "80", "5", "9", "1.5", "9", csStarboard, 0.98f);
  // One tank with a box on either side of the centre line, y 2..6 to port and to starboard. It
  // ends at z 1.5, where the ballast tank above begins.
  m.Bottom = NewTank(Ship, "Double bottom", voids, 1.025f);
  tanktest::AddPlainBox(*m.Bottom, "20", "40", "2", "6", "0", "1.5", csPort, 0.95f);
  tanktest::AddPlainBox(*m.Bottom, "20", "40", "2", "6", "0", "1.5", csStarboard, 0.95f);
  AddOtherTankKinds(Ship, m, ballast);
  // Names the fuel group to the oil outflow, which covers both fuel tanks.
  Ship.ProbabilisticOilOutFlow().AddWeightGroup(fuel);
  Ship.Loading().HydrostaticsChanged();
  AddLoadCase(Ship, m);
  AddContainers(Ship, m);
  AddLoadingComputer(Ship, m);
  AddAFrame(Ship);
  AddCriteria(Ship, m);
  AddDamageSettings(Ship, m);
  AddDrawingsAndPlaces(Ship, m);
  // Comes after the steps that shape the ship, because the solutions it stores belong to the model
  // as it stands at that moment.
  AddStoredDamageResults(Ship);
  Ship.Loading().HydrostaticsChanged();
  // Comes last, so that the building itself does not leave the ship marked as changed.
  Ship.SetFileChanged(false);
  return m;
}

}  // namespace navo::test
