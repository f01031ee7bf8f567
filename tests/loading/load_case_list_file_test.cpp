// The load-case list's block in the model file: round trips at every version that gates
// a field (absent fields take their defaults), a byte-identical rewrite at fv438, the
// repairs the reader makes (a light ship for every case, the overflow defaults of fv352
// to fv402) and what it does with values it cannot use.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "loading_fixture.h"
#include "model/model_reading.h"

namespace navo {
namespace {

using namespace loadtest;

// Two models on the same tanks and groups: one written, one read.
struct TFileModels {
  // Sets up both hosts alike, then fills only Written's list. The file refers to groups and tanks
  // by index, so both models must add them in the same order for an index written from one to find
  // its counterpart in the other. Read's list stays as constructed, so a value found there later
  // was either read or is a default.
  TFileModels() {
    for (TLoadingModel* m : {&Written, &Read}) {
      m->Host.AddGroup("Hull", true);
      m->Host.AddGroup("Ballast", false);
      m->Host.AddGroup("Stores", false);
      m->Host.AddBoxTank(10, 20, 0, 8, 0, 4, 0.98f, 1.025f, 1);
      m->Host.AddBoxTank(20, 30, 0, 8, 0, 4, 1.0f, 1.0f, 1);
      m->Host.WindSilhouettes = 2;
      m->Host.CriteriaSections = 3;
    }
    TNavoLoadCaseList& list = Written.List;
    TNavoLoadCaseListOptions& options = list.CalculationOptions();
    // Three angles ending in 25 give 3 * 100 + 25 = 325 in the "angles" row of Fields, against
    // 1005 for the defaults. The settings below likewise steer away from the defaults, as a field
    // set to its default could be lost in the file without a test noticing.
    options.FAngles = {0, 10, 25};
    options.SetIncludeShiftOfCOG(false);
    options.FShowStabilityLimits = true;
    options.FFreeTrim = false;
    options.SetHydrostaticsHeel(hhStarboard);
    options.SetHopperStability(dsLostBuoyancy);
    options.SetHopperCalculations(fhDR28);
    list.Display().SetShowHull(false);
    list.Display().SetShowTanks(false);
    list.Display().SetShowTransparent(false);

    // The order of creation matters: this item gets index 0 and the stores get index 1, which is
    // where the "variable weight" and "weight item FSM" rows look.
    TNavoWeightItem* hull = list.NewWeightItem();
    hull->SetDescription("Steel");
    hull->SetWeightGroup(Written.Host.Groups[0].get());
    hull->SetWeight(3000.0f);
    hull->SetCoordinate({45.0f, 0.0f, 5.5f});
    hull->SetAftLocation(1.0f);
    hull->SetForwLocation(99.0f);
    TNavoWeightItem* stores = list.NewWeightItem();
    stores->SetDescription("Provisions");
    stores->SetWeightGroup(Written.Host.Groups[2].get());
    stores->SetVariableWeight(true);
    stores->SetWeight(20.0f);
    stores->SetFSM(3.0f);
    // A new list already holds one filter, so this one is renamed and not added. With the subset
    // below there are two, against the default of one.
    list.GetLightshipFilter(0)->SetDescription("Lightship A");
    TNavoLightshipFilter* subset = list.AddLightShipFilter();
    subset->SetDescription("Lightship B");
    subset->SetUseAllGroups(false);

    // A new case starts with a light-ship item at index 0, which is why GetItem(0) can be given
    // the subset filter before any item is added.
    TNavoLoadCase* lc = list.NewLoadCase();
    lc->SetDescription("Departure");
    lc->SetWindSilhouette(1);
    lc->SetActive(true);
    lc->SetLocked(true);
    lc->SetDefault(true);
    lc->HideLightshipDetails = false;
    lc->SetOverflowMethod(foMaxLevel);
    lc->SetAllowSpoilAboveOverflow(false);
    lc->SelectedMultipleCases = false;
    lc->FUseAdditionalCriteria = true;
    lc->SetDefaultCriteria(2);
    lc->SetEnvelope(leDredging);
    // Refers to filter 1, because a lost reference would read as filter 0 and look right if that
    // one were used here.
    lc->GetItem(0)->SetLightshipFilter(subset);
    TNavoLoadCaseItem* fixed = lc->NewItem(ltFixed);
    fixed->SetDescription("Deck cargo");
    fixed->SetWeight(250.0f);
    fixed->SetCentreOfGravity({60.0f, -1.0f, 12.0f});
    fixed->SetAftBoundary(55.0f);
    fixed->SetForwardBoundary(65.0f);
    fixed->SetFSM_Fixed(7.0f);
    fixed->SetWeightGroup(Written.Host.Groups[2].get());
    TNavoLoadCaseItem* tank = lc->NewItem(ltTank);
    tank->AddItem(Written.Host.Tanks[0].get());
    tank->AddTank(Written.Host.Tanks[1].get());
    // The density goes in before the weight: the setter keeps the volume, so setting it afterwards
    // would rescale the 300 t asked for below.
    tank->SetTankDensity(1.1f);
    tank->SetFreeSurfaceMode(fmMax);
    tank->SetWeight(300.0f);
    // Fields has no row for a weight-list item; what it stores is covered by the byte comparison
    // of the rewrite test.
    TNavoLoadCaseItem* listed = lc->NewItem(ltWeightList);
    listed->AddItem(stores);
    listed->SetWeight(18.0f);
  }

  // Writes Written at V and reads it into Read; the bytes written.
  std::vector<uint8_t> RoundTrip(TNavoFileVersion V) { return WriteAndRead(Written, Read, V); }

  TLoadingModel Written, Read;
};

// Without a case the result is -999, which no row expects, so a case that was not read shows as a
// failed comparison and not as a null dereference.
double Case0(TLoadingModel& M, const std::function<double(TNavoLoadCase&)>& F) {
  return M.List.NumberOfLoadCases() > 0 ? F(*M.List.GetLoadCase(0)) : -999;
}

// Looks only at the first item of Kind in the first case, so each kind that a row reads should
// occur once there. A missing case or item gives -999, as in Case0.
double Item(TLoadingModel& M, TNavoLoadCaseItemType Kind, const std::function<double(TNavoLoadCaseItem&)>& F) {
  TNavoLoadCaseItem* item = M.List.NumberOfLoadCases() > 0 ? FirstItemOfKind(M.List.GetLoadCase(0), Kind) : nullptr;
  return item != nullptr ? F(*item) : -999;
}

// One row for each field: its name, the version that first stores it, a getter and the value
// expected when the file is older than that. Getters return double so that flags, enums, counts
// and weights go through one comparison. A new field in the format needs a row here and a value
// other than its default in TFileModels.
const std::vector<TStoredField>& Fields() {
  static const std::vector<TStoredField> fields = {
      {"angles", fv260, [](TLoadingModel& M) { return M.List.CalculationOptions().NumberOfAngles() * 100.0 + M.List.CalculationOptions().GetAngle(2); }, 1005},
      {"shift of COG", fv260, [](TLoadingModel& M) { return M.List.CalculationOptions().IncludeShiftOfCOG(); }, 1},
      {"stability limits", fv343, [](TLoadingModel& M) { return M.List.CalculationOptions().ShowStabilityLimits(); }, 0},
      {"hopper stability", fv347, [](TLoadingModel& M) { return M.List.CalculationOptions().HopperStability(); }, 1},
      {"heeling side", fv260, [](TLoadingModel& M) { return M.List.CalculationOptions().HydrostaticsHeel(); }, 0},
      {"free trim", fv419, [](TLoadingModel& M) { return M.List.CalculationOptions().FreeTrim(); }, 1},
      {"hopper method", fv425, [](TLoadingModel& M) { return M.List.CalculationOptions().HopperCalculations(); }, 0},
      {"show hull", fv260, [](TLoadingModel& M) { return M.List.Display().ShowHull(); }, 1},
      {"show tanks", fv323, [](TLoadingModel& M) { return M.List.Display().ShowTanks(); }, 1},
      {"show transparent", fv384, [](TLoadingModel& M) { return M.List.Display().ShowTransparent(); }, 1},
      {"filters", fv346, [](TLoadingModel& M) { return M.List.NumberOfLightshipFilters(); }, 1},
      {"weight items", fv311, [](TLoadingModel& M) { return M.List.NumberOfWeightItems(); }, 0},
      {"variable weight", fv380, [](TLoadingModel& M) {
         // Item 1 is "Provisions". The -1 for a missing item differs from both values of the flag,
         // so a lost item is not taken for a false one.
         return M.List.NumberOfWeightItems() > 1 ? M.List.GetWeightItem(1)->VariableWeight() : -1;
       }, 0},
      {"weight item FSM", fv408, [](TLoadingModel& M) {
         return M.List.NumberOfWeightItems() > 1 ? M.List.GetWeightItem(1)->FSM() : -1;
       }, 0},
      {"cases", fv260, [](TLoadingModel& M) { return M.List.NumberOfLoadCases(); }, 1},
      {"silhouette", fv310, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.WindSilhouetteIndex(); }); }, -1},
      {"active", fv311, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.Active(); }); }, 0},
      {"locked", fv324, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.Locked(); }); }, 0},
      {"default", fv324, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.Default(); }); }, 0},
      {"hide light ship", fv403, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.HideLightshipDetails; }); }, 1},
      {"overflow", fv403, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.OverflowMethod(); }); }, 1},
      {"spoil above", fv403, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.AllowSpoilAboveOverflow(); }); }, 1},
      {"multiple", fv408, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.SelectedMultipleCases; }); }, 1},
      {"additional criteria", fv416, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.FUseAdditionalCriteria; }); }, 0},
      {"default criteria", fv424, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.DefaultCriteriaIndex(); }); }, -1},
      {"envelope", fv426, [](TLoadingModel& M) { return Case0(M, [](TNavoLoadCase& C) { return C.Envelope(); }); }, 0},
      {"fixed weight", fv260, [](TLoadingModel& M) { return Item(M, ltFixed, [](TNavoLoadCaseItem& I) { return I.Weight(); }); }, 0},
      {"fixed z", fv260, [](TLoadingModel& M) { return Item(M, ltFixed, [](TNavoLoadCaseItem& I) { return I.UprightCOG().Z; }); }, 0},
      {"fixed forward", fv260, [](TLoadingModel& M) { return Item(M, ltFixed, [](TNavoLoadCaseItem& I) { return I.ForwardBoundary(); }); }, 0},
      {"fixed FSM", fv408, [](TLoadingModel& M) { return Item(M, ltFixed, [](TNavoLoadCaseItem& I) { return I.FSM_Fixed(); }); }, 0},
      {"fixed group", fv314, [](TLoadingModel& M) {
         // The two models own different group objects, so pointers cannot be compared; the index
         // can. "Stores" is 2, and -1 stands for no group.
         return Item(M, ltFixed, [&M](TNavoLoadCaseItem& I) { return M.Host.IndexOfWeightGroup(I.WeightGroup()); });
       }, -1},
      {"tank count", fv260, [](TLoadingModel& M) { return Item(M, ltTank, [](TNavoLoadCaseItem& I) { return I.NumberOfTanks(); }); }, 0},
      {"tank density", fv346, [](TLoadingModel& M) { return Item(M, ltTank, [](TNavoLoadCaseItem& I) { return I.TankDensity(); }); }, 1.025},
      {"tank mode", fv348, [](TLoadingModel& M) { return Item(M, ltTank, [](TNavoLoadCaseItem& I) { return I.FreeSurfaceMode(); }); }, 0},
      {"tank wanted", fv260, [](TLoadingModel& M) { return Item(M, ltTank, [](TNavoLoadCaseItem& I) { return I.OwnWeight(); }); }, 0},
      {"light ship filter", fv346, [](TLoadingModel& M) {
         // Compared by index for the same reason: the subset is 1, and a file without the
         // reference gives the first filter, 0.
         return Item(M, ltLightShip, [&M](TNavoLoadCaseItem& I) { return M.List.IndexOfLightshipFilter(I.LightshipFilter()); });
       }, 0},
  };
  return fields;
}

TEST(LoadCaseListFile, RoundTripsAtEveryGatedVersion) {
  // Pairs such as fv345 and fv346, or fv402 and fv403, put a gate's last version without the field
  // next to the first with it, so a gate that is off by one fails. The list starts at fv323, so
  // rows gated there or earlier are met only as stored fields.
  const TNavoFileVersion versions[] = {fv323, fv324, fv334, fv343, fv345, fv346, fv347, fv348, fv350, fv351,
                                       fv352, fv380, fv384, fv401, fv402, fv403, fv408, fv416, fv418, fv419,
                                       fv424, fv425, fv426, fv438};
  for (TNavoFileVersion v : versions) {
    // Fresh models for each version, so that nothing read at one version can pass for a value read
    // at the next.
    TFileModels models;
    models.RoundTrip(v);
    ExpectFieldsAsStored(Fields(), models.Written, models.Read, v);
    // A field missing because of the file's age takes its default silently; notices are for values
    // that had to be repaired.
    EXPECT_TRUE(models.Read.List.Notices().Empty()) << v;
  }
}

// Writes again from Read, not from Written, so a value that is stored but lost or altered on
// reading changes the bytes, even where Fields has no row for it.
TEST(LoadCaseListFile, RewriteAtTheCurrentFormatIsByteIdentical) {
  TFileModels models;
  const std::vector<uint8_t> first = models.RoundTrip(fv438);
  TNavoFileBuffer again;
  again.SetVersion(fv438);
  models.Read.List.SaveBinary(again);
  EXPECT_EQ(std::vector<uint8_t>(again.ValidBytes().begin(), again.ValidBytes().end()), first);
  EXPECT_EQ(models.Read.Parts.Read, (std::vector<int32_t>{323, 334, 379}));
}

TEST(LoadCaseListFile, OldFilesKeepTheDefaultsTheyDoNotStore) {
  {
    // fv352 to fv402 store containers but no overflow settings.
    TFileModels models;
    // The case was written with foMaxLevel and no spoil above the overflow, so the values expected
    // below can only be defaults. The lock, stored since fv324, must still come through.
    models.RoundTrip(fv360);
    TNavoLoadCase* lc = models.Read.List.GetLoadCase(0);
    EXPECT_EQ(lc->OverflowMethod(), foSpoilLevel);
    EXPECT_TRUE(lc->AllowSpoilAboveOverflow());
    EXPECT_TRUE(lc->Locked());
  }
  {
    // Before fv311 only the display, the options and the cases are stored.
    TFileModels models;
    models.RoundTrip(fv310);
    EXPECT_EQ(models.Read.List.NumberOfWeightItems(), 0);
    // This is the filter every new list starts with; neither of Written's two is in the file.
    EXPECT_EQ(models.Read.List.NumberOfLightshipFilters(), 1);
    EXPECT_TRUE(models.Read.Parts.Read.empty());
    EXPECT_EQ(models.Read.List.NumberOfLoadCases(), 1);
  }
}

TEST(LoadCaseListFile, EveryCaseReadHasALightShip) {
  // One version on each side of fv346, where the light ship's filter reference begins to be
  // stored; the repair must give the same result on both.
  for (TNavoFileVersion v : {fv345, fv438}) {
    TFileModels models;
    TNavoLoadCase* lc = models.Written.List.GetLoadCase(0);
    // The choice of the subset filter goes with the deleted item, so the light ship the reader
    // supplies falls back on the first filter.
    lc->Delete(FirstItemOfKind(lc, ltLightShip));
    ASSERT_EQ(FirstItemOfKind(lc, ltLightShip), nullptr);
    models.RoundTrip(v);
    TNavoLoadCaseItem* ls = FirstItemOfKind(models.Read.List.GetLoadCase(0), ltLightShip);
    ASSERT_NE(ls, nullptr) << v;
    EXPECT_EQ(ls->LightshipFilter(), models.Read.List.GetLightshipFilter(0)) << v;
  }
}

TEST(LoadCaseListFile, TruncatedBlockIsRefusedWhole) {
  TFileModels models;
  const std::vector<uint8_t> bytes = models.RoundTrip(fv438);
  // Tries every seventh length from an empty buffer upwards; cut stays below the full size, so
  // each prefix lacks at least one byte and must be refused.
  for (size_t cut = 0; cut < bytes.size(); cut += 7) {
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    buffer.Add(std::span<const uint8_t>(bytes.data(), cut));
    buffer.Reset();
    TLoadingModel target;
    target.Host.AddGroup("Hull", true);
    EXPECT_THROW(target.List.LoadBinary(buffer), TNavoModelReadError) << cut;
    // These are the counts of a list never loaded. A late cut fails after much of the block has
    // been decoded, so the reader must leave the list untouched until the whole block has been
    // read, or undo what it added.
    EXPECT_EQ(target.List.NumberOfLoadCases(), 0) << cut;
    EXPECT_EQ(target.List.NumberOfWeightItems(), 0) << cut;
    EXPECT_EQ(target.List.NumberOfLightshipFilters(), 1) << cut;
  }
}

}  // namespace
}  // namespace navo
