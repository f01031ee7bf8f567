/*
 * Keeps the settings of one compartment together with the mesh, volume and centre derived from
 * them. The derived part counts as valid only while FBuild is true: setters that affect the shape
 * call SetBuild(false), which discards it, and the geometry getters call BuildIfNeeded, which runs
 * Rebuild. Notices travel up through Tank to the host and are dropped when there is no tank. The
 * stored volume is gross; the permeability is applied on reading, and the sign is left to the
 * tank's sums.
 */
#include "tanks/tank_compartment.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/user_strings.h"
#include "model/put_within_rule.h"
#include "tanks/tank.h"
#include "tanks/tank_value_rules.h"

namespace navo {

TNavoTankCompartment::TNavoTankCompartment(TNavoModelOwner* Owner)
    : TNavoTankBase(Owner), FSurface(std::make_unique<TNavoPolyMesh>()) {}

TNavoTankCompartment::~TNavoTankCompartment() = default;

void TNavoTankCompartment::Clear() {
  TNavoTankBase::Clear();
  FCompartmentType = ctBoxSimple;
  FCentreOfGravity = {};
  FMaxVolume = 0.0f;
  FPermeability = 0.98f;
  FSign = csPositive;
  FCompartmentSide = csCenter;
  FOpenPoints.clear();
  FSurface->Clear();
  FBuild = false;
  FError = false;
  FErrorReason.clear();
  FClipShell = true;
  FOpenTop = false;
  FCompartmentData = {};
  FUseAllLayers = true;
  FLayers.clear();
}

// Copies settings but not the mesh, so the copy starts unbuilt, and Tank stays as it was. The self
// test matters because Clear would wipe the source before it is read. An object of another class
// is ignored.
void TNavoTankCompartment::Assign(const TNavoShipBase& Org) {
  const auto* org = dynamic_cast<const TNavoTankCompartment*>(&Org);
  if (org == nullptr || org == this) return;
  Clear();
  FDescription = org->FDescription;
  SetBuild(false);
  FCompartmentType = org->FCompartmentType;
  FPermeability = org->FPermeability;
  FSign = org->FSign;
  FCompartmentSide = org->FCompartmentSide;
  FCentreOfGravity = org->FCentreOfGravity;
  FClipShell = org->FClipShell;
  FLayers = org->FLayers;
  FUseAllLayers = org->FUseAllLayers;
  FOpenTop = org->FOpenTop;
}

TNavoTankHost* TNavoTankCompartment::Host() const { return Tank != nullptr ? Tank->Host() : nullptr; }

// Only a host that suppresses rebuilding can forbid it, and a non-buoyant tank is exempt even
// then.
bool TNavoTankCompartment::RebuildAllowed() const {
  const TNavoTankHost* host = Host();
  if (host == nullptr || !host->RebuildSuppressed()) return true;
  return Tank != nullptr && Tank->NonBuoyant();
}

void TNavoTankCompartment::Notify(std::initializer_list<TNavoTankNotice> Notices) {
  if (Tank != nullptr) Tank->Notify(Notices);
}

void TNavoTankCompartment::NotifyRedraw() {
  if (Tank != nullptr) Tank->NotifyRedraw();
}

void TNavoTankCompartment::BuildIfNeeded() {
  if (!FBuild) Rebuild();
}

// The flag is reset before the build, so a stored error causes one attempt and not a new one at
// each call.
void TNavoTankCompartment::BuildIfStoredInError() {
  if (!FStoredInError) return;
  FStoredInError = false;
  BuildIfNeeded();
}

// Discards the previous result and leaves FBuild false; it produces no geometry itself, so a
// compartment class has to add that step and mark itself built.
void TNavoTankCompartment::Rebuild() {
  SetBuild(false);
  FErrorReason.clear();
  FMaxVolume = 0.0f;
  FSurface->Clear();
}

// False drops everything derived from the settings, so no getter can return values of an old
// shape, and tells the host that the arrangement changed. True only sets the flag, so the results
// must already be in place.
void TNavoTankCompartment::SetBuild(bool Value) {
  FBuild = Value;
  if (Value) return;
  FMaxVolume = 0.0f;
  FCentreOfGravity = {};
  FCompartmentData = {};
  FSurface->Clear();
  FOpenPoints.clear();
  Notify({tnTankArrangements});
}

T3DCoordinate TNavoTankCompartment::GetCentreOfGravity() {
  BuildIfNeeded();
  return FCentreOfGravity;
}

T3DCoordinate TNavoTankCompartment::GetMin() {
  BuildIfNeeded();
  // An empty mesh has no box, so the origin stands in for it.
  return FSurface->NumberOfPoints() > 0 ? FSurface->Min() : T3DCoordinate{};
}

T3DCoordinate TNavoTankCompartment::GetMax() {
  BuildIfNeeded();
  return FSurface->NumberOfPoints() > 0 ? FSurface->Max() : T3DCoordinate{};
}

float TNavoTankCompartment::GetMaxVolume() {
  BuildIfNeeded();
  // A gross volume of 200 at a permeability of 0.98 gives 196. Applying it here lets the
  // permeability change without a rebuild.
  return static_cast<float>(GetPermeability() * FMaxVolume);
}

float TNavoTankCompartment::GrossVolume() {
  BuildIfNeeded();
  return FMaxVolume;
}

float TNavoTankCompartment::GetPermeability() {
  // A damage run sets the permeability quietly, unchecked: it is read within the rule.
  float permeability = FPermeability;
  PutWithinRule(kCompartmentPermeabilityRule, permeability, nullptr);
  return permeability;
}

bool TNavoTankCompartment::GetVisible() const { return Tank != nullptr && Tank->GetVisible(); }

std::string TNavoTankCompartment::GetDescription() const {
  if (!FDescription.empty()) return FDescription;
  // Whole phrases, so that a language orders the kind and the noun its own way.
  switch (FCompartmentType) {
    case ctExtruded: return GetUserString(7001);
    case ctBoxSimple: return GetUserString(7002);
    case ctBoxAdvanced: return GetUserString(7003);
    default: return GetUserString(7000);
  }
}

void TNavoTankCompartment::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  auto* self = const_cast<TNavoTankCompartment*>(this);  // a lazy build is not a change
  self->BuildIfNeeded();
  // An empty mesh leaves the caller's box untouched, where GetMin and GetMax would give the
  // origin.
  if (FSurface->NumberOfPoints() > 0) FSurface->Extents(Min, Max);
}

void TNavoTankCompartment::SetCompartmentSide(TNavoCompartmentSide Value) {
  if (Value == FCompartmentSide) return;
  FCompartmentSide = Value;
  SetBuild(false);
  Notify({tnLoadCases, tnDamageStability, tnFileChanged});
  NotifyRedraw();
}

void TNavoTankCompartment::SetPermeability(float Value) {
  // The rule is checked before the comparison, so a refused value is never taken for an unchanged
  // one.
  RefuseUnlessAccepted(kCompartmentPermeabilityRule, Value);
  // Changes up to 1e-4 are ignored: 0.98005 after 0.98 is not stored and sends no notice. The mesh
  // is kept in either case, as it does not depend on the permeability.
  if (std::fabs(Value - FPermeability) <= 1e-4f) return;
  FPermeability = Value;
  Notify({tnLoadCases, tnFileChanged});
}

void TNavoTankCompartment::SetClipShell(bool Value) {
  if (Value == FClipShell) return;
  FClipShell = Value;
  SetBuild(false);
  Notify({tnLoadCases, tnFileChanged});
  NotifyRedraw();
}

void TNavoTankCompartment::SetCompartmentType(TNavoCompartmentType Value) {
  if (Value == FCompartmentType) return;
  FCompartmentType = Value;
  SetBuild(false);
  Notify({tnLoadCases, tnDamageStability, tnFileChanged});
}

void TNavoTankCompartment::SetOpenTop(bool Value) {
  if (Value == FOpenTop) return;
  FOpenTop = Value;
  SetBuild(false);
  Notify({tnLoadCases, tnDamageStability, tnFileChanged});
  NotifyRedraw();
}

void TNavoTankCompartment::SetSign(TNavoCompartmentSign Value) {
  if (Value == FSign) return;
  FSign = Value;
  // The sign is applied when the tank sums its compartments, so a closed mesh stays valid; only an
  // open-top one is built again.
  if (FOpenTop) SetBuild(false);
  Notify({tnLoadCases, tnDamageStability, tnFileChanged});
  NotifyRedraw();
}

void TNavoTankCompartment::SetUseAllLayers(bool Value) {
  if (Value == FUseAllLayers) return;
  if (!Value && FLayers.empty()) {
    // Without a dialog to narrow the choice, every layer of the hull stays selected.
    FUseAllLayers = false;
    TNavoTankHost* host = Host();
    const TNavoHydrostaticHull* hull = host != nullptr ? host->Hull() : nullptr;
    // With three hull layers the list becomes 0, 1 and 2. AddLayer discards the mesh and sends the
    // notices, so this branch returns without its own. With no hull the list stays empty.
    if (hull != nullptr)
      for (size_t i = 0; i < hull->Layers.size(); ++i) AddLayer(static_cast<int32_t>(i));
    return;
  }
  FUseAllLayers = Value;
  // The selection is not remembered, so switching back to false later starts again from the full
  // hull.
  if (Value) FLayers.clear();
  Notify({tnLoadCases, tnFileChanged});
  SetBuild(false);
  NotifyRedraw();
}

// Holds the layer itself when the host can resolve it, so the reference follows the layer if its
// position changes. Otherwise the bare position is kept with a null layer.
TNavoTankCompartment::TLayerReference TNavoTankCompartment::LayerReference(int32_t Position) const {
  const TNavoTankHost* host = Host();
  const TNavoSubdivisionLayer* layer = host != nullptr ? host->HullLayer(Position) : nullptr;
  return {layer, layer != nullptr ? -1 : Position};
}

int32_t TNavoTankCompartment::LayerPosition(const TLayerReference& Reference) const {
  if (Reference.Layer == nullptr) return Reference.Position;
  const TNavoTankHost* host = Host();
  // Without a host a resolved reference has no position, and -1 matches no valid index.
  return host != nullptr ? host->HullLayerPosition(Reference.Layer) : -1;
}

int32_t TNavoTankCompartment::GetLayer(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfLayers()) return -1;
  return LayerPosition(FLayers[static_cast<size_t>(Index)]);
}

// Duplicates are found by current position, so a reference held by layer and one held by number
// count as the same.
void TNavoTankCompartment::AddLayer(int32_t LayerIndex) {
  if (LayerIndex < 0) return;
  for (const TLayerReference& reference : FLayers)
    if (LayerPosition(reference) == LayerIndex) return;
  FLayers.push_back(LayerReference(LayerIndex));
  Notify({tnFileChanged});
  SetBuild(false);
}

// Returns whether the compartment referred to the layer. Resolved references are matched through
// the host, so call it while the host can still give the layer's position.
bool TNavoTankCompartment::RemoveLayerReference(int32_t LayerIndex) {
  if (LayerIndex < 0) return false;
  const size_t before = FLayers.size();
  std::erase_if(FLayers, [&](const TLayerReference& R) { return LayerPosition(R) == LayerIndex; });
  const bool referred = FLayers.size() != before;
  // Positions nothing resolves follow the hull's later layers up one place.
  for (TLayerReference& reference : FLayers)
    if (reference.Layer == nullptr && reference.Position > LayerIndex) --reference.Position;
  // An unresolved position 5 has become 4 by now if layer 3 was removed, even when false is
  // returned.
  if (!referred) return false;
  if (!FUseAllLayers) {
    SetBuild(false);
    Notify({tnLoadCases});
  }
  // A selection that lost its last layer falls back to the whole hull.
  if (FLayers.empty()) FUseAllLayers = true;
  return true;
}

void TNavoTankCompartment::RebuildWithoutLayer(int32_t LayerIndex) {
  // The destructor puts the full selection back on leaving the function, also when Rebuild throws.
  // Kept is a copy, while Layers refers to the member itself.
  struct TRestore {
    std::vector<TLayerReference>& Layers;
    std::vector<TLayerReference> Kept;
    ~TRestore() { Layers = std::move(Kept); }
  } restore{FLayers, FLayers};
  std::erase_if(FLayers, [&](const TLayerReference& R) { return LayerPosition(R) == LayerIndex; });
  // The mesh built here lacks the layer although the selection lists it again afterwards; it stays
  // until the next rebuild.
  Rebuild();
}

// A positive compartment gets -3 when its tank also holds a negative one, so the two kinds differ
// in offset; otherwise the result is -2.
int32_t TNavoTankCompartment::GetZBufferOffset() const {
  if (FSign == csNegative) return -2;
  if (Tank != nullptr)
    for (int32_t i = 0; i < Tank->NumberOfCompartments(); ++i)
      if (Tank->Compartment(i)->Sign() == csNegative) return -3;
  return -2;
}

}  // namespace navo
