// The tank's block in the model file and the records of its compartments, at the
// versions that added each field. Hostile records are refused with the model's read
// error; the object read so far is cleared so that nothing half-read remains.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/finite_reads.h"
#include "foundation/model_space.h"
#include "foundation/snapshot_reading.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/curves/polyline.h"
#include "geometry/geometry_error.h"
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

// The bytes of one point of an extrusion curve's polyline.
constexpr int32_t kStoredCurvePointSize = 12;

constexpr int32_t kMinCompartmentRecord = 4 + 4 + 4 + 12 + 4 + 3 + 3 + 1 + 24 + 1 + 4;

// A byte ordinal beyond Last is refused with the reader's Refusal (a user string: "Invalid
// sign in tank record").
template <class E>
void TransferByteOrdinal(TNavoFieldTransfer& t, E& Value, uint8_t Last, int32_t Refusal) {
  t.As<uint8_t>(Value, [Last, Refusal](uint8_t Stored) {
    if (Stored > Last) throw TNavoModelReadError(GetUserString(Refusal));
    return static_cast<E>(Stored);
  });
}

// Files up to 3.20 hold the density in the project's units; a model-less tank has metric ones.
TNavoUnitType RecordUnits(const TNavoModelOwner* Owner) {
  return Owner != nullptr ? Owner->ProjectSettings().ProjectUnits() : fuMetric_M;
}

}  // namespace

// ---- Extrusion curves ----

void TNavoTankExtrusionCurve::Transfer(TNavoFieldTransfer& t, TNavoFieldKind First) {
  if (t.Loading()) Clear();
  t.Field(Description);
  // Set again from the compartment once it is read: the plane follows nothing.
  for (float* v : {&Plane.a, &Plane.b, &Plane.c, &Plane.d}) t.Number(*v, fkFixed);
  // The points as a polyline's block: a count, then each point's pair and a third
  // coordinate of nought.
  const auto point = [&](T3DCoordinate& P) {
    t.Number(P.X, First, kExtrusionCurveCoordinateRule);
    t.Number(P.Y, fkPlaceZ, kExtrusionCurveCoordinateRule);
    t.Number(P.Z, fkFixed);
  };
  if (!t.Loading()) {
    int32_t n = static_cast<int32_t>(Points.size());
    t.Field(n);
    for (T3DCoordinate& p : Points) point(p);
    return;
  }
  int32_t n = 0;
  t.Field(n);
  TNavoFileBuffer& source = t.Buffer();
  Points.reserve(static_cast<size_t>(std::clamp(n, 0, source.BytesLeft() / kStoredCurvePointSize)));
  try {
    RefuseNonFinite<TNavoModelReadError>(Plane, 3163 /* extrusion curve plane */);
    if (n < 0) throw TNavoGeometryError(FormatUserString(5956, {std::to_string(n)}));
    for (int32_t i = 0; i < n; ++i) {
      T3DCoordinate p;
      point(p);
      if (source.Error()) break;
      RefuseOutsideModelSpace<TNavoModelReadError>(p, 3164 /* extrusion curve point */);
      Points.push_back(p);
    }
  } catch (...) {
    Clear();
    throw;
  }
}

TNavoFileVersion TNavoTankCompartment::RecordVersion(const TNavoFileBuffer& Buffer) const {
  return Owner() != nullptr ? Owner()->FileVersion() : Buffer.Version();
}

// ---- Compartments ----

void TNavoTankCompartment::SaveBinary(TNavoFileBuffer& Destination) const {
  std::string tag = ClassName().substr(1);
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  Destination.Add(tag);
  TNavoFieldTransfer t(Destination, trSave, RecordVersion(Destination));
  const_cast<TNavoTankCompartment*>(this)->TransferFields(t);
}

void TNavoTankCompartment::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  TNavoFieldTransfer t(Source, trLoad, RecordVersion(Source));
  TransferFields(t);
}

void TNavoTankCompartment::TransferFields(TNavoFieldTransfer& t) {
  t.Field(FDescription);
  // The volume, centre and extent the mesh gave when it was built follow nothing: a change
  // of the model builds them again from the compartment's own numbers.
  t.Number(FMaxVolume, fkFixed, [](float& V) {
    RefuseNonFinite<TNavoModelReadError>(V, 3165 /* compartment volume */);
    if (std::fabs(static_cast<double>(V)) > kLargestVolume) throw TNavoModelReadError(GetUserString(5555));
    // The volume the mesh encloses, whatever its sign: below zero is a rounding of nothing.
    V = std::max(V, 0.0f);
  });
  t.Point(FCentreOfGravity, pkFixed, [](const T3DCoordinate& P) {
    RefuseOutsideModelSpace<TNavoModelReadError>(P, 3166 /* compartment centre of gravity */);
  });
  // A permeability beyond 0..1, or no number, is refused below, as its setter refuses it.
  t.Number(FPermeability, fkRatio, kCompartmentPermeabilityRule);
  if (t.Loading() && !t.Buffer().Error())
    RefuseUnacceptedFields<TNavoModelReadError>(CompartmentCheckedFields(), *this);
  TransferByteOrdinal(t, FSign, csNegative, 5552);
  TransferByteOrdinal(t, FCompartmentType, ctExtruded, 5553);
  // A mirror in y puts the compartment on the other side.
  if (t.Walking()) {
    int32_t side = FCompartmentSide;
    t.Walk().Side(side, csPort, csStarboard);
    FCompartmentSide = static_cast<TNavoCompartmentSide>(side);
  } else {
    TransferByteOrdinal(t, FCompartmentSide, csCenter, 5554);
  }
  t.Field(FClipShell);
  t.Field(FBuild);
  t.Since(fv346, FOpenTop);
  t.Field(FCompartmentData.IncludesShell);
  t.Point(FCompartmentData.Min, pkFixed, [](const T3DCoordinate& P) {
    RefuseOutsideModelSpace<TNavoModelReadError>(P, 3167 /* compartment lower bounds */);
  });
  t.Point(FCompartmentData.Max, pkFixed, [](const T3DCoordinate& P) {
    RefuseOutsideModelSpace<TNavoModelReadError>(P, 3168 /* compartment upper bounds */);
  });
  t.Field(FUseAllLayers);
  t.Custom(
      [&](TNavoFileBuffer& Destination) {
        Destination.Add(static_cast<int32_t>(FLayers.size()));
        // Files name layers by their position in the hull.
        for (const TLayerReference& reference : FLayers) Destination.Add(LayerPosition(reference));
      },
      [&](TNavoFileBuffer& Source) {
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
      });
  // The mesh is built again from the compartment's own numbers.
  t.Custom([&](TNavoFileBuffer& Destination) { FSurface->SaveBinary(Destination); },
           [&](TNavoFileBuffer& Source) {
             FSurface->LoadBinary(Source);
             RefuseNonFinitePoints(*FSurface);
             FSurface->SortPoints();
           });
  if (t.Holds(fv346) && FOpenTop)
    t.Custom(
        [&](TNavoFileBuffer& Destination) {
          // The rim is a set of the mesh's points: listed by their place in the mesh, so
          // that the record follows from the model and not from the order the list was
          // built or sorted in.
          std::vector<int32_t> rim;
          rim.reserve(FOpenPoints.size());
          for (const TNavoPolyMeshPoint* p : FOpenPoints) rim.push_back(p != nullptr ? p->VertexIndex() : -1);
          std::sort(rim.begin(), rim.end());
          Destination.Add(static_cast<int32_t>(rim.size()));
          for (const int32_t index : rim) Destination.Add(index);
        },
        [&](TNavoFileBuffer& Source) {
          const int32_t n = LoadCount(Source, 4);
          for (int32_t i = 0; i < n && !Source.Error(); ++i) {
            int32_t index = -1;
            Source.Load(index);
            // Positions outside the mesh name no point: they are dropped.
            TNavoPolyMeshPoint* p =
                index >= 0 && index < FSurface->NumberOfPoints() ? FSurface->Point(index) : nullptr;
            if (p != nullptr && std::find(FOpenPoints.begin(), FOpenPoints.end(), p) == FOpenPoints.end())
              FOpenPoints.push_back(p);
          }
        });
  if (!t.Loading()) return;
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

void TNavoTankBoxCompartment::TransferFields(TNavoFieldTransfer& t) {
  TNavoTankCompartment::TransferFields(t);
  if (t.Loading() && FCompartmentType == ctExtruded) throw TNavoModelReadError(GetUserString(5556));
  if (t.Walking()) {
    WalkBounds(t.Walk());
  } else {
    // Each bound as the setter takes it; the text itself is kept as it was written.
    for (size_t b = 0; b < FBounds.size(); ++b) {
      t.Field(FBounds[b]);
      if (!t.Loading()) continue;
      std::string bound = FBounds[b];
      if (const std::string why = BoxBoundRefusal(static_cast<int>(b), bound);
          !why.empty() && !t.Buffer().Error() && !TNavoSnapshotReading::Active())
        throw TNavoModelReadError(why);
    }
  }
  t.Since(fv333, [&] {
    int32_t index = -1;
    if (!t.Loading()) {
      const TNavoTankHost* host = Host();
      index = FExternalTank != nullptr && host != nullptr ? host->ExternalTankIndex(FExternalTank) : -1;
    }
    t.Field(index);
    if (index == -1) return;
    // A wrapped geometry keeps its own frame: its placement moves and stretches it.
    for (int32_t axis = 0; axis < 3; ++axis)
      t.Number(Component(FExtTankTranslation, axis), static_cast<TNavoFieldKind>(fkPlaceX + axis),
               kExtTankTranslationRules[axis]);
    for (int32_t axis = 0; axis < 3; ++axis)
      t.Number(Component(FExtTankScale, axis), static_cast<TNavoFieldKind>(fkStretchX + axis),
               kExtTankScaleRules[axis]);
    if (!t.Loading()) return;
    if (!t.Buffer().Error()) RefuseUnacceptedFields<TNavoModelReadError>(BoxCompartmentCheckedFields(), *this);
    const TNavoTankHost* host = Host();
    FExternalTank = host != nullptr ? host->ExternalTank(index) : nullptr;
    FExternalMissing = FExternalTank == nullptr;
  });
  // The worst face of an advanced box in error, which its next build finds again.
  if (t.Holds(fv415) && FBuild && FError && FCompartmentType == ctBoxAdvanced) {
    for (float* v : {&FErrorPlane.a, &FErrorPlane.b, &FErrorPlane.c, &FErrorPlane.d}) t.Number(*v, fkFixed);
    if (t.Loading()) RefuseNonFinite<TNavoModelReadError>(FErrorPlane, 3169 /* compartment error plane */);
  }
}

void TNavoTankBoxCompartment::LoadBinary(TNavoFileBuffer& Source) {
  TNavoTankCompartment::LoadBinary(Source);
  SettleStoredBuild();
  // An unbuilt box has no worst face: its next build finds it.
  if (!FBuild) FErrorPlane = {};
}

void TNavoTankExtrusionCompartment::TransferFields(TNavoFieldTransfer& t) {
  TNavoTankCompartment::TransferFields(t);
  // The compartment's curves, each its own field list. The section's pairs are breadths
  // from the centre line on the compartment's side and heights, a profile's lengthwise
  // places and heights.
  t.Group([&] {
    FTrvCurve.Transfer(t, fkLengthY);
    FAftCurve.Transfer(t, fkPlaceX);
    FFrontCurve.Transfer(t, fkPlaceX);
  });
}

void TNavoTankExtrusionCompartment::LoadBinary(TNavoFileBuffer& Source) {
  TNavoTankCompartment::LoadBinary(Source);
  SetCurvePlanes();
  FCompartmentType = ctExtruded;
  SettleStoredBuild();
}

// ---- The tank block ----

void TNavoTank::TransferFields(TNavoFieldTransfer& t, bool WithParts) {
  t.Field(FDescription);
  t.Field(FAbbreviation);
  t.Color(FColor);
  // Up to 3.20 the density is stored in the project's units.
  const bool ownUnits = t.Version() <= fv320;
  float density = t.Saving() && ownUnits ? DensityToUnits(RecordUnits(Owner()), FRelativeDensity) : FRelativeDensity;
  t.Number(density, fkRatio, kTankRelativeDensityRule);
  if (!t.Saving()) FRelativeDensity = density;
  if (t.Loading() && ownUnits) {
    const float factor = DensityToUnits(RecordUnits(Owner()), 1.0f);
    if (factor != 0.0f) FRelativeDensity /= factor;
  }
  // A damage permeability beyond 0..1 is refused, with the field named, once the tank's
  // numbers are read, as its setter refuses it.
  t.Number(FDamagePermeability, fkRatio, kTankDamagePermeabilityRule);
  int32_t group = t.Holds(fv314) ? FWeightGroupIndex : -1;
  t.Field(group);
  if (t.Loading()) FWeightGroupIndex = std::max(group, -1);
  if (WithParts) FSoundingPipe.Transfer(t);
  t.Field(FVisible);
  t.Since(fv310, FUsedInSoundingTable);
  // Any byte but 0 reads as non-buoyant.
  t.Since(fv311, [&] {
    t.As<uint8_t>(FNonBuoyant, [](bool V) { return static_cast<uint8_t>(V ? 1 : 0); },
                  [](uint8_t Stored) { return Stored != 0; });
  });
  if (t.Holds(fv312) && t.Version() <= fv347) t.Reserved(false);
  t.Since(fv346, [&] {
    if (!WithParts) return;
    if (t.Saving()) t.Buffer().Add(static_cast<int32_t>(FOverflows.size()));
    if (!t.Loading()) {
      for (const auto& overflow : FOverflows) overflow->Transfer(t);
      return;
    }
    const int32_t n = LoadCount(t.Buffer(), 16);
    for (int32_t i = 0; i < n && !t.Buffer().Error(); ++i) AddNewOverflow()->Transfer(t);
  });
  t.Since(fv349, FActive);
  t.Since(fv412, FAutogenerated);
  // A level up from the tank's floor. A level a little below the floor is put right; one
  // beyond any ship is refused below.
  t.Since(fv436, [&] {
    t.Number(FMaxFillingLevel, fkLengthZ, kTankMaxFillingLevelRule);
    if (t.Loading() && InModelSpace(FMaxFillingLevel)) FMaxFillingLevel = std::max(FMaxFillingLevel, 0.0f);
  });
  if (t.Loading() && !t.Buffer().Error()) RefuseUnacceptedFields<TNavoModelReadError>(TankCheckedFields(), *this);
  TransferCompartments(t);
  t.Reserved(Selected());
}

void TNavoTank::TransferCompartments(TNavoFieldTransfer& t) {
  if (t.Walking()) {
    for (const auto& c : FCompartments) c->TransferFields(t);
    return;
  }
  TNavoFileBuffer& buffer = t.Buffer();
  if (t.Saving()) {
    // Files before 3.45 hold box compartments only.
    const bool extrusions = t.Holds(fv345);
    const auto written = [extrusions](const auto& c) { return extrusions || c->CompartmentType() != ctExtruded; };
    buffer.Add(static_cast<int32_t>(std::count_if(FCompartments.begin(), FCompartments.end(), written)));
    for (const auto& c : FCompartments)
      if (written(c)) c->SaveBinary(buffer);
    return;
  }
  const int32_t n = LoadCount(buffer, kMinCompartmentRecord);
  for (int32_t i = 0; i < n && !buffer.Error(); ++i) {
    std::string tag;
    buffer.Load(tag);
    std::unique_ptr<TNavoTankCompartment> compartment;
    if (tag == kBoxTag)
      compartment = std::make_unique<TNavoTankBoxCompartment>(Owner());
    else if (tag == kExtrusionTag)
      compartment = std::make_unique<TNavoTankExtrusionCompartment>(Owner());
    else
      throw TNavoModelReadError(FormatUserString(5557, {FDescription}) +
                                (tag.empty() ? std::string() : "\n" + FormatUserString(5558, {tag})));
    compartment->Tank = this;
    compartment->LoadBinary(buffer);
    FCompartments.push_back(std::move(compartment));
  }
}

void TNavoTank::SaveBinary(TNavoFileBuffer& Destination) const {
  const TNavoFileVersion version = Owner() != nullptr ? Owner()->FileVersion() : Destination.Version();
  TNavoFieldTransfer t(Destination, trSave, version);
  const_cast<TNavoTank*>(this)->Transfer(t);
}

void TNavoTank::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoFileVersion version = Owner() != nullptr ? Owner()->FileVersion() : Source.Version();
  Clear();
  try {
    TNavoFieldTransfer t(Source, trLoad, version);
    Transfer(t);
    if (Source.Error()) throw TNavoModelReadError(GetUserString(5559));
  } catch (...) {
    Clear();
    throw;
  }
}

}  // namespace navo
