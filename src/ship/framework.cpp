/*
 * Gathers the planes that bound the tank compartments, draws the hull's section in each and stores
 * them in the ship's file. BuildFramework passes the valid clipping planes to AddReference, so
 * equal planes share one reference, and then uses the number of compartments on a reference to
 * decide whether it stays. Sections and outlines are made on demand when drawn, and SetPlane,
 * AddCompartment and Clear mark stale what they affect. Compartments are held by plain pointer and
 * are not written to the file, so a loaded reference has none until they are added again.
 */
#include "ship/framework.h"

#include <cmath>
#include <string>

#include "foundation/capital_first.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/viewport_interface.h"
#include "model/model_reading.h"
#include "model/model_viewport.h"
#include "platform/colors.h"
#include "ship/ship.h"
#include "ship/legacy_block_tags.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

// Fine enough that the silver section follows the hull's curvature in any zoom.
constexpr int32_t kSectionFragments = 1250;
// Deviation measure below which outline points are dropped.
constexpr float kOutlineSimplification = 25.0f;

}  // namespace

// Expects a normal of unit length; its sign does not matter. A bulkhead tilted by 0.5° has |a| =
// cos 0.5° = 0.99996 and still counts as transverse, while one tilted by 1° has 0.99985 and is
// free.
TNavoPlaneType PlaneTypeOf(const T3DPlane& Plane) {
  if (std::fabs(Plane.a) > 0.9999f) return ptYZ;
  if (std::fabs(Plane.b) > 0.9999f) return ptXZ;
  if (std::fabs(Plane.c) > 0.9999f) return ptXY;
  return ptFree;
}

// ---- TNavoPlaneReference ----

TNavoPlaneReference::TNavoPlaneReference(TNavoModelOwner* Owner, TNavoShipFramework* Framework)
    : TNavoShipBase(Owner), FFramework(Framework), FIntersection(std::make_unique<TNavoIntersection>(Owner)) {
  FIntersection->FIntersectionType = fiFree;
  Clear();
}

TNavoPlaneReference::~TNavoPlaneReference() = default;

TColor TNavoPlaneReference::GetColor() const {
  switch (FPlaneType) {
    case ptXY: return clRed;
    case ptXZ: return RGBColor(0, 128, 0);
    case ptYZ: return clBlue;
    default: return RGBColor(0, 255, 255);
  }
}

TNavoShipObjectList* TNavoPlaneReference::GetStoragelist() const {
  return FFramework ? &FFramework->Planes() : nullptr;
}

void TNavoPlaneReference::Clear() {
  TNavoShipBase::Clear();
  FPlane = {};
  FDescription.clear();
  FPlaneType = ptFree;
  FCompartments.clear();
  FIntersection->Clear();
  SetBuild(false);
}

// Only the outlines depend on this flag. The section in FIntersection keeps its own, so a new
// compartment does not force the hull to be cut again.
void TNavoPlaneReference::SetBuild(bool Value) {
  FBuild = Value;
  if (!Value) FPolygons.clear();
}

void TNavoPlaneReference::SetPlane(const T3DPlane& Value) {
  FPlane = Value;
  FPlaneType = PlaneTypeOf(Value);
  // The section was cut in the old plane; without this MakeSection would return early and keep it.
  FIntersection->SetBuild(false);
  FIntersection->FPlane = Value;
  SetBuild(false);
}

void TNavoPlaneReference::AddCompartment(TNavoTankCompartment* Item) {
  // A compartment counts once even when two of its clipping planes coincide. RefCount would
  // otherwise reach 2 for a plane that only one compartment uses, and BuildFramework would keep
  // it.
  for (const TNavoTankCompartment* c : FCompartments)
    if (c == Item) return;
  FCompartments.push_back(Item);
  SetBuild(false);
}

void TNavoPlaneReference::RefExtents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  bool first = true;
  Min = Max = {};
  for (TNavoTankCompartment* c : FCompartments) {
    c->BuildIfNeeded();
    // A compartment in error would stretch the box with extents that mean nothing. The first good
    // one sets the box, since starting from the zero point would pull the origin into it.
    if (c->Error()) continue;
    const T3DCoordinate lo = c->GetMin(), hi = c->GetMax();
    if (first) {
      Min = lo;
      Max = hi;
      first = false;
      continue;
    }
    Min = {std::fmin(Min.X, lo.X), std::fmin(Min.Y, lo.Y), std::fmin(Min.Z, lo.Z)};
    Max = {std::fmax(Max.X, hi.X), std::fmax(Max.Y, hi.Y), std::fmax(Max.Z, hi.Z)};
  }
}

// Cuts the hull on both sides, in the hydrostatic surfaces only. The result is kept until SetPlane
// or Clear invalidates it, so Draw and Rebuild can both call this freely.
void TNavoPlaneReference::MakeSection() {
  if (FIntersection->Build()) return;
  FIntersection->FPlane = FPlane;
  FIntersection->FCalcBothSidesofHull = true;
  FIntersection->FUseHydrostaticsSurfacesOnly = true;
  FIntersection->Rebuild();
}

void TNavoPlaneReference::Rebuild() {
  // Empties the outlines first, as the loop below appends to them.
  SetBuild(false);
  MakeSection();
  if (!FCompartments.empty()) {
    T3DCoordinate lo, hi;
    RefExtents(lo, hi);
    // Each plane faces outward: its value is positive outside the box. With lo.X = 10 the first
    // gives 10 - x, so 2 at x = 8 and -2 at x = 12.
    const T3DPlane box[6] = {{-1, 0, 0, lo.X}, {0, -1, 0, lo.Y}, {0, 0, -1, lo.Z},
                             {1, 0, 0, -hi.X}, {0, 1, 0, -hi.Y}, {0, 0, 1, -hi.Z}};
    for (int32_t i = 0; i < FIntersection->Count(); ++i) {
      TNavoSpline& curve = *FIntersection->Items(i);
      auto outline = std::make_unique<TNavoPolygon>();
      TFloatArray params;
      int32_t n = 0;
      curve.BuildParameterTable(params, n);
      for (int32_t k = 0; k < n; ++k) outline->Add(curve.Value(params[static_cast<size_t>(k)]));
      // Closes the outline at the curve's start before it is simplified and trimmed.
      outline->Add(curve.Value(0.0L));
      outline->Simplify(kOutlineSimplification);
      for (const T3DPlane& side : box) outline->Trim(side);
      FPolygons.push_back(std::move(outline));
    }
  }
  SetBuild(true);
}

void TNavoPlaneReference::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

void TNavoPlaneReference::Draw(TNavoViewportInterface& Viewport) {
  // The silver curves come straight from the section, so it must exist even for a plane without
  // compartments, which has no outlines.
  MakeSection();
  if (!FBuild) Rebuild();
  for (int32_t i = 0; i < FIntersection->Count(); ++i) {
    TNavoSpline& curve = *FIntersection->Items(i);
    curve.SetColor(clSilver);
    curve.SetFragments(kSectionFragments);
    curve.Draw(Viewport);
  }
  for (const auto& outline : FPolygons) {
    outline->SetColor(GetColor());
    outline->SetAlpha(255);
    outline->SetZBufferOffset(-1);
    // The qualified call draws the outline as a polyline, past any override in the polygon class.
    outline->TNavoPolyLine::Draw(Viewport);
  }
}

// The plane holds the points it held, carried with the hull: a walk that changes it
// stores it through SetPlane.
void TNavoPlaneReference::Transfer(TNavoFieldTransfer& t) {
  T3DPlane plane = FPlane;
  t.Plane(plane, -1);
  t.Field(FDescription);
  int32_t type = static_cast<int32_t>(FPlaneType);
  t.Field(type);
  // SetPlane derives the type anew from the moved plane, so the walked type value is not stored.
  // An unchanged plane keeps its section.
  if (t.Walking() && !(plane == FPlane)) SetPlane(plane);
  if (!t.Loading()) return;
  FPlane = plane;
  if (t.Buffer().Error()) return;
  // Only the low byte counts: a stored 258 is read as 2. After the mask the value cannot be
  // negative, so the upper bound is the only check needed.
  type &= 0xFF;
  if (type > ptFree) throw TNavoModelReadError(GetUserString(2641));
  const std::string name = WithCapitalFirst(FormatUserString(1723, {FDescription}));
  for (float n : {FPlane.a, FPlane.b, FPlane.c})
    RefuseUnplacedCoordinate<TNavoModelReadError>(n, kPlaneDirectionField, name);
  // With a unit normal the plane lies at -d along it: (1, 0, 0, -12.5) stands at x = 12.5, and
  // that is the figure to check.
  RefuseUnplacedCoordinate<TNavoModelReadError>(-FPlane.d, kPlanePlaceField, name);
  FPlaneType = static_cast<TNavoPlaneType>(type);
}

void TNavoPlaneReference::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoPlaneReference::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // Saving changes no member, since Transfer assigns them only when walking or loading.
  const_cast<TNavoPlaneReference*>(this)->Transfer(t);
}

// ---- TNavoShipFramework ----

TNavoPlaneReference* TNavoShipFramework::AddReference(const T3DPlane& Plane) {
  // A match keeps its own orientation and description; only the compartments are added by the
  // caller.
  for (int32_t i = 0; i < FPlanes.Count(); ++i)
    if (SamePlane(FPlanes[i]->Plane(), Plane)) return FPlanes[i];
  TNavoPlaneReference* reference = FPlanes.Add(std::make_unique<TNavoPlaneReference>(FOwner, this));
  reference->SetPlane(Plane);
  return reference;
}

void TNavoShipFramework::BuildFramework() {
  TNavoTankList& tanks = FOwner->TankList();
  for (int32_t t = 0; t < tanks.NumberOfTanks(); ++t) {
    TNavoTank& tank = *tanks.Tank(t);
    for (int32_t c = 0; c < tank.NumberOfCompartments(); ++c) {
      TNavoTankCompartment* compartment = tank.Compartment(c);
      TNavoPlaneArray planes;
      compartment->GetClippingPlanes(planes);
      for (const T3DPlane& plane : planes)
        if (ValidPlane(plane)) AddReference(plane)->AddCompartment(compartment);
    }
  }
  // Runs from the back so that a removal does not shift the entries still to be visited. A
  // bulkhead shared by two tanks counts 2 and stays, a tank's outer wall counts 1 and goes. A
  // plane without compartments counts 0 and stays.
  for (int32_t i = FPlanes.Count() - 1; i >= 0; --i)
    if (FPlanes[i]->RefCount() == 1 && FPlanes[i]->PlaneType() != ptFree) FPlanes.Extract(i);
}

void TNavoShipFramework::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

void TNavoShipFramework::Draw(TNavoViewportInterface& Viewport) {
  for (int32_t i = 0; i < FPlanes.Count(); ++i) FPlanes[i]->Draw(Viewport);
}

void TNavoShipFramework::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FPlanes.Count());
  for (int32_t i = 0; i < FPlanes.Count(); ++i) FPlanes[i]->SaveBinary(Destination);
}

void TNavoShipFramework::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  // Earlier builds wrote a tag in place of the empty framework.
  if (SkipLegacyBlockTag(Source, "stand-in framework")) return;
  // Plane, description length and type at the least.
  const int32_t n = LoadCount(Source, 16 + 4 + 4);
  for (int32_t i = 0; i < n && !Source.Error(); ++i) {
    // The reference joins the list only once it is read, so one whose type or coordinates are
    // refused by an exception never enters it.
    auto reference = std::make_unique<TNavoPlaneReference>(FOwner, this);
    reference->LoadBinary(Source);
    FPlanes.Add(std::move(reference));
  }
}

}  // namespace navo
