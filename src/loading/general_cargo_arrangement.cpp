/*
 * Keeps the general cargo arrangement of a ship: it totals, draws and picks the cargo objects of
 * the active load case and turns the loaded ones into load case items. The objects belong to the
 * load case, while this class holds the selection, the drawing settings and the holds. Changing
 * cargo reaches the load case's items only through the update, which removes the earlier cargo
 * items and builds new ones. Reading and writing share one transfer routine, and objects from
 * older files wait in a temporary load case until they are distributed to the list's cases.
 */
#include "loading/general_cargo_arrangement.h"

#include <algorithm>
#include <cmath>

#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
#include "foundation/file_versions.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "loading/arrangement_guards.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "model/model_reading.h"
#include "model/project_settings.h"
#include "model/ship_units.h"
#include "model/weight_group.h"

namespace navo {

namespace general_cargo_arrangement_detail {

// The extent along the ship of the layers used in hydrostatics; false without one.
bool HydrostaticRange(const TNavoLoadingHost& Host, float& Min, float& Max) {
  bool found = false;
  for (int32_t i = 0; i < Host.NumberOfLayers(); ++i) {
    TNavoSubdivisionLayer* layer = Host.GetLayer(i);
    if (layer == nullptr || !layer->UseInHydrostatics()) continue;
    const float lo = layer->Min().X, hi = layer->Max().X;
    // The first layer sets both limits, so the values passed in play no part; without a layer in
    // use they are left unchanged.
    Min = found ? std::min(Min, lo) : lo;
    Max = found ? std::max(Max, hi) : hi;
    found = true;
  }
  return found;
}

// A new cargo item's boundaries: within the hull, and around its centre where the
// object's own extent would put the centre near an end.
void CorrectBoundaries(TNavoLoadCaseItem& Item, bool HaveRange, float MinX, float MaxX) {
  float aft = Item.AftBoundary(), forward = Item.ForwardBoundary();
  if (HaveRange) {
    aft = std::clamp(aft, MinX, MaxX);
    forward = std::clamp(forward, MinX, MaxX);
  }
  const float x = Item.OwnCentreOfGravity().X;
  // An item with almost no weight, or one whose centre passes the middle-third test, keeps its
  // ends as clamped. The corrections below are for the others.
  if (std::fabs(Item.OwnWeight()) < 1e-4f || IsInMiddleThird(aft, x, forward)) {
    Item.SetAftBoundary(aft);
    Item.SetForwardBoundary(forward);
    return;
  }
  // Ends that nearly coincide are replaced by a length of 0.5 around the centre. Otherwise only an
  // end on the wrong side of the centre moves: aft 12, forward 20 and centre 11 give aft 10.5 and
  // forward 20.
  if (std::fabs(forward - aft) < 0.01f) {
    aft = x - 0.25f;
    forward = x + 0.25f;
  } else if (aft > x) {
    aft = x - 0.5f;
  } else if (forward < x) {
    forward = x + 0.5f;
  }
  Item.SetAftBoundary(aft);
  Item.SetForwardBoundary(forward);
}

}  // namespace general_cargo_arrangement_detail

TNavo2DGeneralCargoArrangementView::TNavo2DGeneralCargoArrangementView(TNavo2DGeneralCargoArrangement* Owner,
                                                                       TNavoViewType ViewType)
    : TNavo2DTankArrangementView(Owner, ViewType) {}

TNavo2DGeneralCargoArrangement& TNavo2DGeneralCargoArrangementView::Arrangement() const {
  // The cast holds because the view's constructor accepts only this kind of owner.
  return static_cast<TNavo2DGeneralCargoArrangement&>(*FOwner);
}

TNavo2DGeneralCargoArrangement::TNavo2DGeneralCargoArrangement(TNavoModelOwner* Owner, TNavoLoadCaseList* List)
    : TNavo2DArrangement(Owner), FList(List) {
  // The call is qualified because a constructor does not dispatch to a derived class; it gives the
  // base parts and the own fields their starting values.
  TNavo2DGeneralCargoArrangement::Clear();
}

TNavo2DGeneralCargoArrangement::~TNavo2DGeneralCargoArrangement() = default;

void TNavo2DGeneralCargoArrangement::Clear() {
  TNavo2DArrangement::Clear();
  TNavoCargoHolds::Clear();
  FShowLegend = false;
  FActiveObject = nullptr;
  FHeightHatches = 7.86f;
  IncludeCargoObjects = IncludeWeights = IncludeHolds = IncludeHoppers = IncludeContainers = true;
}

std::unique_ptr<TNavo2DArrangementView> TNavo2DGeneralCargoArrangement::CreateView(TNavoViewType ViewType) {
  return std::make_unique<TNavo2DGeneralCargoArrangementView>(this, ViewType);
}

void TNavo2DGeneralCargoArrangement::SetActiveLoadCase(TNavoLoadCase* Value) {
  // The selected object belongs to the case being left, so it is dropped; setting the same case
  // again keeps the selection.
  if (Value != FActiveLoadCase) FActiveObject = nullptr;
  FActiveLoadCase = Value;
}

float TNavo2DGeneralCargoArrangement::Weight() const {
  float total = 0.0f;
  for (int32_t i = 0; FActiveLoadCase != nullptr && i < FActiveLoadCase->NumberOfGeneralCargoObjects(); ++i) {
    const TNavoGeneralCargoObject* object = FActiveLoadCase->GetGeneralCargoObject(i);
    if (object->CargoState() == csLoaded) total += object->Weight();
  }
  return total;
}

// Mean of the loaded objects' centres, weighted by their weights and summed in double: 10 at X 20
// and 30 at X 40 give (200 + 1200) / 40 = 35. Without an active case or loaded objects the
// division is skipped and the origin is returned.
T3DCoordinate TNavo2DGeneralCargoArrangement::COG() const {
  double weight = 0.0, x = 0.0, y = 0.0, z = 0.0;
  for (int32_t i = 0; FActiveLoadCase != nullptr && i < FActiveLoadCase->NumberOfGeneralCargoObjects(); ++i) {
    const TNavoGeneralCargoObject* object = FActiveLoadCase->GetGeneralCargoObject(i);
    if (object->CargoState() != csLoaded) continue;
    const T3DCoordinate c = object->RealCenterOfGravity();
    weight += object->Weight();
    x += static_cast<double>(object->Weight()) * c.X;
    y += static_cast<double>(object->Weight()) * c.Y;
    z += static_cast<double>(object->Weight()) * c.Z;
  }
  if (std::fabs(weight) > 1e-6) {
    x /= weight;
    y /= weight;
    z /= weight;
  }
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

float TNavo2DGeneralCargoArrangement::FixedItemSize() const {
  // 0.6 percent of the project length, so 0.6 for a length of 100; without an owner the length
  // counts as 1.
  return FOwner != nullptr ? FOwner->ProjectSettings().ProjectLength() * 0.006f : 0.006f;
}

TNavoWeightGroup* TNavo2DGeneralCargoArrangement::GetDefaultWeightGroup() {
  return FList != nullptr ? CargoTypeGroup(FList->Host(), wtGeneralCargo, 716) : nullptr;
}

void TNavo2DGeneralCargoArrangement::Draw3D(TNavoViewportInterface& Viewport, TNavoLoadCase* LoadCase) {
  // Puts the previous active case back when the function is left, also by an exception. The field
  // is assigned directly, since SetActiveLoadCase would drop the selection when another case is
  // drawn.
  struct TActiveCase {
    TNavoLoadCase*& Field;
    TNavoLoadCase* Kept;
    ~TActiveCase() { Field = Kept; }
  } kept{FActiveLoadCase, FActiveLoadCase};
  FActiveLoadCase = LoadCase;
  for (int32_t i = 0; LoadCase != nullptr && i < LoadCase->NumberOfGeneralCargoObjects(); ++i)
    LoadCase->GetGeneralCargoObject(i)->Draw(Viewport);
}

std::vector<TNavoGeneralCargoObject*> TNavo2DGeneralCargoArrangement::CargoObjectsAt(TNavoViewportInterface& Viewport,
                                                                                   int32_t X, int32_t Y,
                                                                                   TNavo2DArrangementView*& View) const {
  std::vector<TNavoGeneralCargoObject*> found;
  // View is an output even when nothing is found: it is the view under the cursor, or null when
  // there is none.
  View = FindView({X, Y}, Viewport, false);
  if (View == nullptr || FActiveLoadCase == nullptr) return found;
  for (int32_t i = 0; i < FActiveLoadCase->NumberOfGeneralCargoObjects(); ++i) {
    TNavoGeneralCargoObject* object = FActiveLoadCase->GetGeneralCargoObject(i);
    if (object->CargoState() != csLoaded) continue;
    T3DCoordinate min, max;
    object->Extents(min, max);
    if (!View->ItemVisible(min, max)) continue;
    // The selection takes part in the distance test, and an object counts as hit up to a distance
    // of 3.
    if (object->DistanceToCursor(X, Y, object == FActiveObject, *View, Viewport) <= 3) found.push_back(object);
  }
  // Among several the selected one is taken without asking.
  if (found.size() > 1 && std::find(found.begin(), found.end(), FActiveObject) != found.end())
    return {static_cast<TNavoGeneralCargoObject*>(const_cast<void*>(FActiveObject))};
  return found;
}

// Rebuilds the cargo items of a load case from its loaded objects. A null or locked case is left
// alone and gives false. Otherwise the result tells whether any item was removed or made, so it is
// true even when the new items equal the old ones.
bool TNavo2DGeneralCargoArrangement::UpdateLoadCase(TNavoLoadCase* LoadCase) {
  using namespace general_cargo_arrangement_detail;
  if (LoadCase == nullptr || LoadCase->Locked()) return false;
  TNavoHeldSolveEvent held(LoadCase);
  float minX = 0.0f, maxX = 0.0f;
  const bool range = HydrostaticRange(LoadCase->Host(), minX, maxX);
  TNavoWeightGroup* group = GetDefaultWeightGroup();
  LoadCase->SetSolved(false);
  bool changed = false;
  // Runs backwards so that deleting an item does not shift those still to be visited. Cargo items
  // in a group other than the default one are not touched.
  for (int32_t i = LoadCase->Count() - 1; i >= 0; --i) {
    TNavoLoadCaseItem* item = LoadCase->GetItem(i);
    if (item->LoadItemType() != ltGeneralCargo || item->WeightGroup() != group) continue;
    // The item going may be the selected one: nothing keeps pointing at it.
    if (FActiveObject == item) FActiveObject = nullptr;
    LoadCase->Delete(item);
    changed = true;
  }
  for (int32_t i = 0; i < LoadCase->NumberOfGeneralCargoObjects(); ++i) {
    const TNavoGeneralCargoObject* object = LoadCase->GetGeneralCargoObject(i);
    if (object->CargoState() != csLoaded) continue;
    TNavoLoadCaseItem* item = LoadCase->NewItem(group);
    item->SetLoadItemType(ltGeneralCargo);
    item->SetWeightGroup(group);
    item->SetDescription(object->Description());
    item->SetWeight(object->Weight());
    item->SetData(object->RealCenterOfGravity(), object->AftBoundary(), object->ForwardBoundary());
    // This must follow SetWeight and SetData, since it reads the item's weight, centre and ends.
    CorrectBoundaries(*item, range, minX, maxX);
    changed = true;
  }
  UpdateWindSilhouette(LoadCase);
  return changed;
}

void TNavo2DGeneralCargoArrangement::DistributeLegacyObjects() {
  // Taking the pointer out first makes this work once: a second call finds nothing, and the old
  // objects are freed on return. Each unlocked case gets its own copies.
  const std::unique_ptr<TNavoLoadCase> old = std::move(FTmpLoadcase);
  if (old == nullptr || FList == nullptr) return;
  for (int32_t i = 0; i < FList->NumberOfLoadCases(); ++i) {
    TNavoLoadCase* lc = FList->GetLoadCase(i);
    if (lc->Locked()) continue;
    for (int32_t k = 0; k < old->NumberOfGeneralCargoObjects(); ++k)
      lc->NewGeneralCargoObject(csLoaded)->Assign(*old->GetGeneralCargoObject(k));
  }
}

// The order of the steps is the file format, for saving as for loading, and the version decides
// which blocks are present. A new block needs its own version test, or older files would be read
// out of step.
void TNavo2DGeneralCargoArrangement::Transfer(TNavoFieldTransfer& T, const TNavoLoadingHost& Host,
                                              TNavoNotices* Notices) {
  TNavoFileBuffer& buffer = T.Buffer();
  // The views and the settings of the drawing hold no number of the model.
  T.Custom([&](TNavoFileBuffer& Destination) { SaveBinary(Destination); },
           [&](TNavoFileBuffer& Source) {
             LoadBinary(Source);
             // Whatever the drawing's own data held, the legend starts hidden after loading.
             FShowLegend = false;
           });
  const int32_t version = T.Version();
  if (version == fv350) {
    // A list of that version only: written empty, read and dropped.
    if (T.Saving()) {
      buffer.Add(int32_t{0});
    } else {
      // The count is checked against 4 bytes an entry, the size of the float read below; the
      // values are read only to move past them.
      const int32_t n = LoadCount(buffer, 4);
      for (int32_t i = 0; i < n && !buffer.Error(); ++i) {
        float ignored = 0.0f;
        buffer.Load(ignored);
      }
    }
  }
  if (version >= fv351) {
    T.Number(FHeightHatches, fkPlaceZ, kHatchHeightRule);
    // A hatch height outside its rule does not stop the loading: it is replaced by the starting
    // value, with a notice if the caller collects them.
    if (T.Loading() && !kHatchHeightRule.Accepts(FHeightHatches)) {
      if (Notices != nullptr) Notices->Add(GetUserString(1103));
      FHeightHatches = 7.86f;
    }
    // The holds' group and the holds are named by their places in the model's lists.
    if (!T.Walking()) TransferWeightGroup(T, Host, Notices);
  }
  // Up to fv351 the cargo objects were stored here and not in a load case, so fv351 itself has
  // both the hatch height and this list. Saving at such a version writes an empty list; loading
  // keeps the objects in FTmpLoadcase for DistributeLegacyObjects.
  if (version <= fv351) {
    if (T.Saving()) {
      buffer.Add(int32_t{0});
    } else {
      const int32_t n = LoadCount(buffer, 4);
      if (n > 0) {
        FTmpLoadcase = std::make_unique<TNavoLoadCase>(FList);
        const TNavoGeneralCargoModelList* models = FList != nullptr ? &FList->CargoModels() : nullptr;
        for (int32_t i = 0; i < n && !buffer.Error(); ++i)
          FTmpLoadcase->NewGeneralCargoObject(csLoaded)->LoadBinary(buffer, models, Notices);
      }
    }
  }
  // The holds come last at every version, after the weight group where there is one.
  if (!T.Walking()) TransferHolds(T, Host, Notices);
}

void TNavo2DGeneralCargoArrangement::RedrawViewport(TNavoViewportInterface& Viewport) {
  if (FActiveLoadCase != nullptr)
    Draw(Viewport, FActiveLoadCase);
  else
    TNavo2DArrangement::RedrawViewport(Viewport);
}

}  // namespace navo
