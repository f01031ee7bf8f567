// The tank's block in the model file and the records of its compartments, at the
// versions that added each field. Hostile records are refused with the model's read
// error; the object read so far is cleared so that nothing half-read remains.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
#include "foundation/snapshot_reading.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/polyline.h"
#include "model/model_owner.h"
#include "geometry/units.h"
#include "model/model_reading.h"
#include "model/project_settings.h"
#include "tanks/box_compartment.h"
#include "tanks/compartment_errors.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank.h"
#include "tanks/tank_value_rules.h"

namespace navo {

namespace {

constexpr const char* kBoxTag = "NAVOTANKBOXCOMPARTMENT";
constexpr const char* kExtrusionTag = "NAVOTANKEXTRUSIONCOMPARTMENT";

// Smallest bytes of a compartment record: tag length, description length, volume,
// centre, permeability, three bytes, three flags, shape data, layer and mesh counts.
// The largest volume a compartment within the model space can hold.
constexpr double kLargestVolume = 8.0 * kModelSpaceLimit * kModelSpaceLimit * kModelSpaceLimit;

constexpr int32_t kMinCompartmentRecord = 4 + 4 + 4 + 12 + 4 + 3 + 3 + 1 + 24 + 1 + 4;

template <class E>
// Refusal: the user string of the refusal ("Invalid sign in tank record").
E LoadOrdinal(TNavoFileBuffer& Source, uint8_t Last, int32_t Refusal) {
  uint8_t value = 0;
  Source.Load(value);
  if (value > Last) throw TNavoModelReadError(GetUserString(Refusal));
  return static_cast<E>(value);
}

// Files up to 3.20 hold the density in the project's units; a model-less tank has metric ones.
TNavoUnitType RecordUnits(const TNavoModelOwner* Owner) {
  return Owner != nullptr ? Owner->ProjectSettings().ProjectUnits() : fuMetric_M;
}

}  // namespace

// ---- Extrusion curves ----

void TNavoTankExtrusionCurve::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(Description);
  Destination.Add(Plane);
  TNavoPolyLine line;
  for (const T3DCoordinate& p : Points) line.Add(p);
  line.SaveBinary(Destination);
}

void TNavoTankExtrusionCurve::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  Source.Load(Description);
  TNavoPolyLine line;
  try {
    LoadFinite<TNavoModelReadError>(Source, Plane, 3163 /* extrusion curve plane */);
    line.LoadBinary(Source);
    for (int32_t k = 0; k < line.NumberOfPoints(); ++k)
      RefuseOutsideModelSpace<TNavoModelReadError>(line.Points(k), 3164 /* extrusion curve point */);
  } catch (...) {
    Clear();
    throw;
  }
  for (int32_t k = 0; k < line.NumberOfPoints(); ++k) Points.push_back(line.Points(k));
}

TNavoFileVersion TNavoTankCompartment::RecordVersion(const TNavoFileBuffer& Buffer) const {
  return Owner() != nullptr ? Owner()->FileVersion() : Buffer.Version();
}

// ---- Compartments ----

void TNavoTankCompartment::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion version = RecordVersion(Destination);
  std::string tag = ClassName().substr(1);
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  Destination.Add(tag);
  Destination.Add(FDescription);
  Destination.Add(FMaxVolume);
  Destination.Add(FCentreOfGravity);
  Destination.Add(FPermeability);
  Destination.Add(static_cast<uint8_t>(FSign));
  Destination.Add(static_cast<uint8_t>(FCompartmentType));
  Destination.Add(static_cast<uint8_t>(FCompartmentSide));
  Destination.Add(FClipShell);
  Destination.Add(FBuild);
  if (version >= fv346) Destination.Add(FOpenTop);
  Destination.Add(FCompartmentData.IncludesShell);
  Destination.Add(FCompartmentData.Min);
  Destination.Add(FCompartmentData.Max);
  Destination.Add(FUseAllLayers);
  Destination.Add(static_cast<int32_t>(FLayers.size()));
  // Files name layers by their position in the hull.
  for (const TLayerReference& reference : FLayers) Destination.Add(LayerPosition(reference));
  FSurface->SaveBinary(Destination);
  if (version >= fv346 && FOpenTop) {
    // The rim is a set of the mesh's points: listed by their place in the mesh, so that
    // the record follows from the model and not from the order the list was built or
    // sorted in.
    std::vector<int32_t> rim;
    rim.reserve(FOpenPoints.size());
    for (const TNavoPolyMeshPoint* p : FOpenPoints) rim.push_back(p != nullptr ? p->VertexIndex() : -1);
    std::sort(rim.begin(), rim.end());
    Destination.Add(static_cast<int32_t>(rim.size()));
    for (const int32_t index : rim) Destination.Add(index);
  }
}

void TNavoTankCompartment::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoFileVersion version = RecordVersion(Source);
  Clear();
  Source.Load(FDescription);
  LoadFinite<TNavoModelReadError>(Source, FMaxVolume, 3165 /* compartment volume */);
  if (std::fabs(static_cast<double>(FMaxVolume)) > kLargestVolume) throw TNavoModelReadError(GetUserString(5555));
  // The volume the mesh encloses, whatever its sign: below zero is a rounding of nothing.
  FMaxVolume = std::max(FMaxVolume, 0.0f);
  LoadModelCoordinate<TNavoModelReadError>(Source, FCentreOfGravity, 3166 /* compartment centre of gravity */);
  // A permeability beyond 0..1, or no number, is refused below, as its setter refuses it.
  Source.Load(FPermeability);
  if (!Source.Error()) RefuseUnacceptedFields<TNavoModelReadError>(CompartmentCheckedFields(), *this);
  FSign = LoadOrdinal<TNavoCompartmentSign>(Source, csNegative, 5552);
  FCompartmentType = LoadOrdinal<TNavoCompartmentType>(Source, ctExtruded, 5553);
  FCompartmentSide = LoadOrdinal<TNavoCompartmentSide>(Source, csCenter, 5554);
  Source.Load(FClipShell);
  Source.Load(FBuild);
  if (version >= fv346) Source.Load(FOpenTop);
  Source.Load(FCompartmentData.IncludesShell);
  LoadModelCoordinate<TNavoModelReadError>(Source, FCompartmentData.Min, 3167 /* compartment lower bounds */);
  LoadModelCoordinate<TNavoModelReadError>(Source, FCompartmentData.Max, 3168 /* compartment upper bounds */);
  Source.Load(FUseAllLayers);
  TNavoTankHost* host = Host();
  const TNavoHydrostaticHull* hull = host != nullptr ? host->Hull() : nullptr;
  const int32_t layers = LoadCount(Source, 4);
  for (int32_t i = 0; i < layers && !Source.Error(); ++i) {
    int32_t index = -1;
    Source.Load(index);
    const bool known = index >= 0 && (hull == nullptr || index < static_cast<int32_t>(hull->Layers.size()));
    const bool listed = std::any_of(FLayers.begin(), FLayers.end(),
                                    [&](const TLayerReference& R) { return LayerPosition(R) == index; });
    if (known && !listed) FLayers.push_back(LayerReference(index));
  }
  FSurface->LoadBinary(Source);
  RefuseNonFinitePoints(*FSurface);
  FSurface->SortPoints();
  if (version >= fv346 && FOpenTop) {
    const int32_t n = LoadCount(Source, 4);
    for (int32_t i = 0; i < n && !Source.Error(); ++i) {
      int32_t index = -1;
      Source.Load(index);
      // Positions outside the mesh name no point: they are dropped.
      TNavoPolyMeshPoint* p = index >= 0 && index < FSurface->NumberOfPoints() ? FSurface->Point(index) : nullptr;
      if (p != nullptr && std::find(FOpenPoints.begin(), FOpenPoints.end(), p) == FOpenPoints.end())
        FOpenPoints.push_back(p);
    }
  }
  FError = FBuild && !(FSurface->NumberOfFaces() > 2 && FSurface->Closed());
  // The stored values of a mesh that cannot hold liquid count for nothing.
  if (FError) {
    FErrorReason = OpenMeshReason();
    FMaxVolume = 0.0f;
    FCentreOfGravity = {};
  }
  if (!FBuild) FSurface->Clear();
}

void TNavoTankCompartment::SettleStoredBuild() {
  if (!FBuild || !FError || TNavoSnapshotReading::Active()) return;
  FStoredInError = true;
  FBuild = false;
  FError = false;
  FErrorReason.clear();
  FMaxVolume = 0.0f;
  FCentreOfGravity = {};
  FCompartmentData = {};
  FOpenPoints.clear();
  FSurface->Clear();
}

void TNavoTankBoxCompartment::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoTankCompartment::SaveBinary(Destination);
  const TNavoFileVersion version = RecordVersion(Destination);
  for (const std::string& text : FBounds) Destination.Add(text);
  if (version >= fv333) {
    const TNavoTankHost* host = Host();
    const int32_t index = FExternalTank != nullptr && host != nullptr ? host->ExternalTankIndex(FExternalTank) : -1;
    Destination.Add(index);
    if (index != -1) {
      Destination.Add(FExtTankTranslation);
      Destination.Add(FExtTankScale);
    }
  }
  if (version >= fv415 && FBuild && FError && FCompartmentType == ctBoxAdvanced) Destination.Add(FErrorPlane);
}

void TNavoTankBoxCompartment::LoadBinary(TNavoFileBuffer& Source) {
  TNavoTankCompartment::LoadBinary(Source);
  if (FCompartmentType == ctExtruded) throw TNavoModelReadError(GetUserString(5556));
  const TNavoFileVersion version = RecordVersion(Source);
  // Each bound as the setter takes it; the text itself is kept as it was written.
  for (size_t b = 0; b < FBounds.size(); ++b) {
    Source.Load(FBounds[b]);
    std::string bound = FBounds[b];
    if (const std::string why = BoxBoundRefusal(static_cast<int>(b), bound);
        !why.empty() && !Source.Error() && !TNavoSnapshotReading::Active())
      throw TNavoModelReadError(why);
  }
  if (version >= fv333) {
    int32_t index = -1;
    Source.Load(index);
    if (index != -1) {
      Source.Load(FExtTankTranslation);
      Source.Load(FExtTankScale);
      if (!Source.Error()) RefuseUnacceptedFields<TNavoModelReadError>(BoxCompartmentCheckedFields(), *this);
      const TNavoTankHost* host = Host();
      FExternalTank = host != nullptr ? host->ExternalTank(index) : nullptr;
      FExternalMissing = FExternalTank == nullptr;
    }
  }
  if (version >= fv415 && FBuild && FError && FCompartmentType == ctBoxAdvanced)
    LoadFinite<TNavoModelReadError>(Source, FErrorPlane, 3169 /* compartment error plane */);
  SettleStoredBuild();
  // An unbuilt box has no worst face: its next build finds it.
  if (!FBuild) FErrorPlane = {};
}

void TNavoTankExtrusionCompartment::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoTankCompartment::SaveBinary(Destination);
  FTrvCurve.SaveBinary(Destination);
  FAftCurve.SaveBinary(Destination);
  FFrontCurve.SaveBinary(Destination);
}

void TNavoTankExtrusionCompartment::LoadBinary(TNavoFileBuffer& Source) {
  TNavoTankCompartment::LoadBinary(Source);
  FTrvCurve.LoadBinary(Source);
  FAftCurve.LoadBinary(Source);
  FFrontCurve.LoadBinary(Source);
  SetCurvePlanes();
  FCompartmentType = ctExtruded;
  SettleStoredBuild();
}

// ---- The tank block ----

void TNavoTank::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion version = Owner() != nullptr ? Owner()->FileVersion() : Destination.Version();
  Destination.Add(FDescription);
  Destination.Add(FAbbreviation);
  Destination.Add(static_cast<int32_t>(FColor));
  Destination.Add(version <= fv320 ? DensityToUnits(RecordUnits(Owner()), FRelativeDensity) : FRelativeDensity);
  Destination.Add(FDamagePermeability);
  Destination.Add(version >= fv314 ? FWeightGroupIndex : -1);
  FSoundingPipe.SaveBinary(Destination, version);
  Destination.Add(FVisible);
  if (version >= fv310) Destination.Add(FUsedInSoundingTable);
  if (version >= fv311) Destination.Add(FNonBuoyant);
  if (version >= fv312 && version <= fv347) Destination.Add(false);
  if (version >= fv346) {
    Destination.Add(static_cast<int32_t>(FOverflows.size()));
    for (const auto& overflow : FOverflows) overflow->SaveBinary(Destination);
  }
  if (version >= fv349) Destination.Add(FActive);
  if (version >= fv412) Destination.Add(FAutogenerated);
  if (version >= fv436) Destination.Add(FMaxFillingLevel);
  const bool extrusions = version >= fv345;
  const auto written = [extrusions](const auto& c) { return extrusions || c->CompartmentType() != ctExtruded; };
  Destination.Add(static_cast<int32_t>(std::count_if(FCompartments.begin(), FCompartments.end(), written)));
  for (const auto& c : FCompartments)
    if (written(c)) c->SaveBinary(Destination);
  Destination.Add(Selected());
}

void TNavoTank::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoFileVersion version = Owner() != nullptr ? Owner()->FileVersion() : Source.Version();
  Clear();
  try {
    Source.Load(FDescription);
    Source.Load(FAbbreviation);
    Source.LoadColor(FColor);
    Source.Load(FRelativeDensity);
    if (version <= fv320) {
      const float factor = DensityToUnits(RecordUnits(Owner()), 1.0f);
      if (factor != 0.0f) FRelativeDensity /= factor;
    }
    // A damage permeability beyond 0..1 is refused, with the field named, once the tank's
    // numbers are read, as its setter refuses it.
    Source.Load(FDamagePermeability);
    Source.Load(FWeightGroupIndex);
    if (FWeightGroupIndex < -1) FWeightGroupIndex = -1;
    FSoundingPipe.LoadBinary(Source, version);
    Source.Load(FVisible);
    if (version >= fv310) Source.Load(FUsedInSoundingTable);
    if (version >= fv311) {
      uint8_t nonBuoyant = 0;
      Source.Load(nonBuoyant);
      FNonBuoyant = nonBuoyant != 0;
    }
    if (version >= fv312 && version <= fv347) {
      bool ignored = false;
      Source.Load(ignored);
    }
    if (version >= fv346) {
      const int32_t n = LoadCount(Source, 16);
      for (int32_t i = 0; i < n && !Source.Error(); ++i) AddNewOverflow()->LoadBinary(Source);
    }
    if (version >= fv349) Source.Load(FActive);
    if (version >= fv412) Source.Load(FAutogenerated);
    if (version >= fv436) {
      Source.Load(FMaxFillingLevel);
      // A level a little below the bottom is put right; one beyond any ship is refused below.
      if (InModelSpace(FMaxFillingLevel)) FMaxFillingLevel = std::max(FMaxFillingLevel, 0.0f);
    }
    if (!Source.Error()) RefuseUnacceptedFields<TNavoModelReadError>(TankCheckedFields(), *this);
    const int32_t n = LoadCount(Source, kMinCompartmentRecord);
    for (int32_t i = 0; i < n && !Source.Error(); ++i) {
      std::string tag;
      Source.Load(tag);
      std::unique_ptr<TNavoTankCompartment> compartment;
      if (tag == kBoxTag)
        compartment = std::make_unique<TNavoTankBoxCompartment>(Owner());
      else if (tag == kExtrusionTag)
        compartment = std::make_unique<TNavoTankExtrusionCompartment>(Owner());
      else
        throw TNavoModelReadError(FormatUserString(5557, {FDescription}) +
                                  (tag.empty() ? std::string() : "\n" + FormatUserString(5558, {tag})));
      compartment->Tank = this;
      compartment->LoadBinary(Source);
      FCompartments.push_back(std::move(compartment));
    }
    bool selected = false;
    Source.Load(selected);
    if (Source.Error()) throw TNavoModelReadError(GetUserString(5559));
  } catch (...) {
    Clear();
    throw;
  }
}

}  // namespace navo
