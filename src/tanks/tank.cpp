/*
 * Combines the results of a list of owned compartments into one tank: volumes, centres and areas
 * are summed with negative compartments subtracted, while plane cuts of the two signs can go to
 * separate lists. Geometry is built lazily, so getters that need a mesh trigger the build on the
 * way, and BuildAll does it up front. The tank stores no permeability or side of its own; both are
 * derived from the compartments and written through to them. Setters store first and then report
 * through Notify to the host, which the compartments also reach through their Tank pointer.
 */
#include "tanks/tank.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/polyline.h"
#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"

namespace navo {

TNavoTank::TNavoTank(TNavoModelOwner* Owner, TNavoTankHost* Host) : TNavoTankBase(Owner), FHost(Host) {}

TNavoTank::~TNavoTank() = default;

// Sends no notice. Clearing the list destroys the compartments, so raw pointers obtained earlier
// from Compartment or AddCompartment dangle afterwards.
void TNavoTank::Clear() {
  TNavoTankBase::Clear();
  FCompartments.clear();
  FAbbreviation.clear();
  FActive = true;
  FVisible = true;
  FNonBuoyant = false;
  FRelativeDensity = 1.0f;
  FDamagePermeability = 0.95f;
  FMaxFillingLevel = 0.0f;
}

void TNavoTank::Notify(std::initializer_list<TNavoTankNotice> Notices) {
  if (FHost == nullptr) return;
  for (TNavoTankNotice notice : Notices) FHost->Notify(notice, this);
}

// GetVisible needs both FVisible and FActive, so a hidden or inactive tank asks for no redraw.
void TNavoTank::NotifyRedraw() {
  if (GetVisible()) Notify({tnRedraw});
}

TNavoTankCompartment* TNavoTank::Compartment(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfCompartments()) return nullptr;
  return FCompartments[static_cast<size_t>(Index)].get();
}

// Compares addresses, not contents, so an equal copy of a listed compartment gives -1.
int32_t TNavoTank::IndexOfCompartment(const TNavoTankCompartment* Compartment) const {
  for (size_t i = 0; i < FCompartments.size(); ++i)
    if (FCompartments[i].get() == Compartment) return static_cast<int32_t>(i);
  return -1;
}

// Takes ownership. The returned raw pointer stays valid while the list grows, because growth moves
// the unique_ptrs and not the compartments they own.
TNavoTankCompartment* TNavoTank::AddCompartment(std::unique_ptr<TNavoTankCompartment> Compartment) {
  if (Compartment == nullptr) return nullptr;
  Compartment->Tank = this;
  FCompartments.push_back(std::move(Compartment));
  Notify({tnFileChanged});
  return FCompartments.back().get();
}

TNavoTankCompartment* TNavoTank::AddNewCompartment(TNavoCompartmentType Type) {
  std::unique_ptr<TNavoTankCompartment> compartment;
  if (Type == ctBoxSimple || Type == ctBoxAdvanced)
    compartment = std::make_unique<TNavoTankBoxCompartment>(Owner());
  else if (Type == ctExtruded)
    compartment = std::make_unique<TNavoTankExtrusionCompartment>(Owner());
  else
    return nullptr;
  // SetCompartmentType sends its notices through Tank, so the pointer has to be set before that
  // call or they would be dropped.
  compartment->Tank = this;
  compartment->SetCompartmentType(Type);
  TNavoTankCompartment* result = AddCompartment(std::move(compartment));
  // AddCompartment reports only tnFileChanged, so the damage stability notice is added here.
  Notify({tnDamageStability});
  return result;
}

// Ownership passes to the caller, and dropping the result destroys the compartment. The pointer is
// moved out before the erase to keep the object alive, and Tank is reset so that it no longer
// notifies a tank it has left.
std::unique_ptr<TNavoTankCompartment> TNavoTank::RemoveCompartment(TNavoTankCompartment* Compartment) {
  const int32_t index = IndexOfCompartment(Compartment);
  if (index < 0) return nullptr;
  std::unique_ptr<TNavoTankCompartment> result = std::move(FCompartments[static_cast<size_t>(index)]);
  FCompartments.erase(FCompartments.begin() + index);
  result->Tank = nullptr;
  Notify({tnDamageStability});
  return result;
}

// Weights each centre by the compartment's signed volume, permeability included. A volume of 100
// at X = 10 with a negative one of 20 at X = 5 gives (1000 - 100) / 80 = 11.25, so a cut-out
// pushes the centre away from itself.
T3DCoordinate TNavoTank::GetCentreOfGravity() {
  double volume = 0.0, x = 0.0, y = 0.0, z = 0.0;
  for (const auto& c : FCompartments) {
    double v = c->GetMaxVolume();
    if (c->Sign() == csNegative) v = -v;
    const T3DCoordinate g = c->GetCentreOfGravity();
    volume += v;
    x += v * g.X;
    y += v * g.Y;
    z += v * g.Z;
  }
  // An empty list, or signed volumes that cancel exactly, would divide by zero; the origin is
  // returned instead.
  if (volume == 0.0) return {};
  return {static_cast<float>(x / volume), static_cast<float>(y / volume), static_cast<float>(z / volume)};
}

// A side is reported only when the compartments agree on it; an empty or mixed tank counts as
// csCenter.
TNavoCompartmentSide TNavoTank::GetCompartmentSide() const {
  if (FCompartments.empty()) return csCenter;
  const TNavoCompartmentSide first = FCompartments.front()->GetCompartmentSide();
  for (const auto& c : FCompartments)
    if (c->GetCompartmentSide() != first) return csCenter;
  return first;
}

void TNavoTank::SetCompartmentSide(TNavoCompartmentSide Value) {
  if (Value == GetCompartmentSide()) return;
  // Compartments that already have the side return at once; the others drop their mesh and send
  // their own notices before the tank sends its own.
  for (const auto& c : FCompartments) c->SetCompartmentSide(Value);
  Notify({tnLoadCases, tnDamageStability, tnFileChanged});
  NotifyRedraw();
}

// Negative compartments widen the box like positive ones, so it encloses the compartments and not
// the net shape.
T3DCoordinate TNavoTank::GetMin() {
  if (FCompartments.empty()) return {};
  T3DCoordinate min = FCompartments.front()->GetMin(), max = min;
  for (const auto& c : FCompartments) {
    GrowExtents(c->GetMin(), min, max);
    GrowExtents(c->GetMax(), min, max);
  }
  return min;
}

T3DCoordinate TNavoTank::GetMax() {
  if (FCompartments.empty()) return {};
  T3DCoordinate min = FCompartments.front()->GetMin(), max = min;
  for (const auto& c : FCompartments) {
    GrowExtents(c->GetMin(), min, max);
    GrowExtents(c->GetMax(), min, max);
  }
  return max;
}

float TNavoTank::GetMaxVolume() {
  double volume = 0.0;
  for (const auto& c : FCompartments) volume += c->Sign() == csNegative ? -c->GetMaxVolume() : c->GetMaxVolume();
  return static_cast<float>(volume);
}

float TNavoTank::GetPermeability() {
  if (FCompartments.empty()) return 1.0f;
  const float first = FCompartments.front()->GetPermeability();
  if (FCompartments.size() == 1) return first;
  // Values equal within 1e-5 skip the weighting below and the builds it needs, and rounding cannot
  // shift the shared value.
  const bool same = std::all_of(FCompartments.begin(), FCompartments.end(), [first](const auto& c) {
    return std::fabs(c->GetPermeability() - first) <= 1e-5f;
  });
  if (same) return first;
  double weights = 0.0, sum = 0.0;
  for (const auto& c : FCompartments) {
    c->BuildIfNeeded();
    // GetMaxVolume already includes the permeability, so dividing by it recovers the gross volume
    // as the weight. Gross volumes of 10 at 0.9 and 30 at 0.98 give (9 + 29.4) / 40 = 0.96. A
    // permeability of zero gets no weight, which avoids a division by zero.
    const double v = c->GetPermeability() > 0 ? c->GetMaxVolume() / c->GetPermeability() : 0.0;
    weights += v;
    sum += v * c->GetPermeability();
  }
  // With no volume to weight by, every compartment counts the same.
  double result = weights != 0.0 ? std::fabs(sum / weights) : 0.0;
  if (weights == 0.0) {
    for (const auto& c : FCompartments) result += c->GetPermeability();
    result /= static_cast<double>(FCompartments.size());
  }
  return static_cast<float>(std::clamp(result, 0.0, 1.0));
}

float TNavoTank::Permeability() const {
  // The value depends on built meshes; building them is no change of the tank.
  return const_cast<TNavoTank*>(this)->GetPermeability();
}

// The value goes into the compartments, overwriting their individual permeabilities, since the
// tank has no field for it.
void TNavoTank::SetPermeability(float Value) {
  if (!std::isfinite(Value)) return;
  for (const auto& c : FCompartments) c->SetPermeability(Value);
  Notify({tnLoadCases, tnFileChanged});
}

void TNavoTank::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // tnRedraw is sent directly because NotifyRedraw would stay silent when the tank has just been
  // hidden, leaving it on screen.
  Notify({tnFileChanged, tnRedraw});
}

void TNavoTank::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  Notify({tnFileChanged});
}

void TNavoTank::SetAbbreviation(const std::string& Value) {
  if (Value == FAbbreviation) return;
  FAbbreviation = Value;
  Notify({tnFileChanged});
  NotifyRedraw();
}

// Non-finite values are dropped without a notice, so a NaN cannot reach the stored density; NaN
// also compares unequal to itself and would pass the second test.
void TNavoTank::SetRelativeDensity(float Value) {
  if (!std::isfinite(Value) || Value == FRelativeDensity) return;
  FRelativeDensity = Value;
  Notify({tnLoadCases, tnFileChanged});
}

void TNavoTank::SetNonBuoyant(bool Value) {
  if (Value == FNonBuoyant) return;
  FNonBuoyant = Value;
  Notify({tnDamageStability, tnFileChanged, tnLoadCases});
}

void TNavoTank::SetDamagePermeability(float Value) {
  if (!std::isfinite(Value) || Value == FDamagePermeability) return;
  FDamagePermeability = Value;
  Notify({tnFileChanged});
}

void TNavoTank::SetMaxFillinglevel(float Value) {
  if (!std::isfinite(Value)) return;
  // Negative levels become 0 before the comparison, so setting -3 on a tank already at 0 changes
  // nothing and sends no notice.
  Value = std::max(Value, 0.0f);
  if (std::fabs(Value - FMaxFillingLevel) <= 1e-5f) return;
  FMaxFillingLevel = Value;
  Notify({tnFileChanged});
}

bool TNavoTank::GetError() {
  bool error = false;
  for (const auto& c : FCompartments) {
    // The build stands outside the short-circuited test, so the remaining compartments are built
    // even after an error has been found.
    c->BuildIfNeeded();
    error = error || c->Error();
  }
  return error;
}

bool TNavoTank::GetOpenTop() const {
  return std::any_of(FCompartments.begin(), FCompartments.end(), [](const auto& c) { return c->OpenTop(); });
}

// Only discards the built geometry; the compartments are built again when a getter next needs
// them.
void TNavoTank::SetBuild(bool Value) {
  if (Value) return;
  for (const auto& c : FCompartments) c->SetBuild(false);
}

void TNavoTank::BuildAll() {
  for (const auto& c : FCompartments) c->BuildIfNeeded();
}

TNavoMeshProperties TNavoTank::GetSurfaceproperties() {
  TNavoMeshProperties result;
  double area = 0.0, x = 0.0, y = 0.0, z = 0.0;
  for (const auto& c : FCompartments) {
    c->BuildIfNeeded();
    // A compartment in error adds neither area nor moment.
    if (c->Error()) continue;
    const TNavoMeshProperties p = c->Surface().MeshProperties();
    const double a = c->Sign() == csNegative ? -p.Area : p.Area;
    area += a;
    x += a * p.AreaCOG.X;
    y += a * p.AreaCOG.Y;
    z += a * p.AreaCOG.Z;
  }
  if (area != 0.0)
    result.AreaCOG = {static_cast<float>(x / area), static_cast<float>(y / area), static_cast<float>(z / area)};
  // The centre above is divided by the signed area; only the reported area is held at 0 or more.
  result.Area = static_cast<float>(std::max(area, 0.0));
  return result;
}

void TNavoTank::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  for (const auto& c : FCompartments) c->Extents(Min, Max);
}

void TNavoTank::Translate(const T3DCoordinate& Vector) {
  for (const auto& c : FCompartments) c->Translate(Vector);
}

void TNavoTank::Scale(const T3DCoordinate& Vector) {
  for (const auto& c : FCompartments) c->Scale(Vector);
}

void TNavoTank::Mirror() {
  for (const auto& c : FCompartments) c->Mirror();
  Notify({tnDamageStability});
}

void TNavoTank::ExtractPlanes(TNavoPlaneArray& Planes, int32_t& NPlanes) {
  for (const auto& c : FCompartments) c->ExtractPlanes(Planes, NPlanes);
}

// Whether waves are enabled is read once, at this call. The source is not owned, so it must
// outlive its use here.
void TNavoTank::SetWaveData(TNavoWaveSource* Hydrostatics) {
  FWave = Hydrostatics != nullptr && Hydrostatics->WaveEnabled() ? Hydrostatics : nullptr;
}

// Measures each mesh with the given function and sums signed volumes and moments, so that
// single-plane and multi-plane calls share the same rules for permeability, sign and errors. A
// negative or non-finite Permeability also selects the compartments' own values.
template <class Measure>
TNavoMeshProperties TNavoTank::SumVolumes(float Permeability, const Measure& MeasureMesh) {
  TNavoMeshProperties result;
  // The tank's own permeability stands for each compartment's own; any other value (the
  // damage permeability) applies to all of them.
  const bool own = !std::isfinite(Permeability) || Permeability < 0.0f ||
                   std::fabs(Permeability - GetPermeability()) <= 1e-6f;
  double volume = 0.0, x = 0.0, y = 0.0, z = 0.0;
  for (const auto& c : FCompartments) {
    // A compartment already marked in error is not rebuilt here but left out of the sum.
    if (!c->Build() && !c->Error()) c->Rebuild();
    if (c->Error()) continue;
    TNavoPolyMesh& mesh = c->Surface();
    // Cleared on both sides of the measurement, so that earlier wave data does not enter this
    // result and data from this one does not stay on the shared mesh.
    mesh.ClearWaveData();
    const TNavoMeshProperties p = MeasureMesh(mesh);
    mesh.ClearWaveData();
    // A mesh volume of 50 in a compartment of 0.98 counts as 49 with the own values, and as 47.5
    // when 0.95 is passed for the whole tank.
    double v = static_cast<double>(p.Volume) * (own ? c->GetPermeability() : Permeability);
    if (c->Sign() == csNegative) v = -v;
    volume += v;
    x += v * p.VolCOG.X;
    y += v * p.VolCOG.Y;
    z += v * p.VolCOG.Z;
  }
  result.Volume = static_cast<float>(volume);
  // The moments carry the same weights as the volume, so the division gives the centre; a zero sum
  // leaves it at its default.
  if (volume != 0.0)
    result.VolCOG = {static_cast<float>(x / volume), static_cast<float>(y / volume), static_cast<float>(z / volume)};
  return result;
}

TNavoMeshProperties TNavoTank::CalculateVolume(const T3DPlane& Plane, float Permeability) {
  return SumVolumes(Permeability, [&Plane](TNavoPolyMesh& Mesh) { return Mesh.CalcVolProperties(Plane); });
}

TNavoMeshProperties TNavoTank::CalculateVolume(const std::vector<T3DPlane>& Planes, float Permeability) {
  return SumVolumes(Permeability, [&Planes](TNavoPolyMesh& Mesh) { return Mesh.CalcVolProperties(Planes); });
}

TNavoMeshProperties TNavoTank::CalculateVolume(const T3DPlane& Plane1, const T3DPlane& Plane2, float Permeability) {
  return CalculateVolume(std::vector<T3DPlane>{Plane1, Plane2}, Permeability);
}

// Sections of negative compartments go to Neg, or are left out when Neg is null, so that they are
// never mixed with the positive ones in Pos.
bool TNavoTank::IntersectPlane(const T3DPlane& Plane, TFasterList& Pos, TFasterList* Neg) {
  bool any = false;
  for (const auto& c : FCompartments) {
    c->BuildIfNeeded();
    if (c->Error()) continue;
    TFasterList& destination = c->Sign() == csNegative && Neg != nullptr ? *Neg : Pos;
    if (c->Sign() == csNegative && Neg == nullptr) continue;
    // The call comes before the || so that it runs for later compartments too; the other order
    // would stop collecting sections after the first hit.
    any = c->Surface().IntersectPlane(Plane, destination) || any;
  }
  return any;
}

}  // namespace navo
