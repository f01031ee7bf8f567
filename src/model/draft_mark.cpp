/*
 * Turns the hull's cross section at one longitudinal position into draught readings for a
 * waterline plane, into the hull point of a given reading, and into the painted bands of the
 * scale. All of these but the centre-plane reading work on the curves in FHullIntersection, whose
 * own Build flag tells whether they are current. A new location, Assign and Clear drop that flag,
 * and EnsureBuilt cuts the surface again at the next use. The cut covers one half of the hull, so
 * starboard is found on mirrored curves.
 */
#include "model/draft_mark.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "geometry/curves/curve.h"
#include "geometry/curves/polyline.h"
#include "geometry/curves/spline.h"
#include "geometry/sorting.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "model/model_viewport.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "model/store_value.h"
#include "platform/colors.h"

namespace navo {

namespace {

// Both ends are samples, so 1501 points make 1500 equal intervals.
constexpr int32_t kBandPoints = 1501;
constexpr int32_t kRefineSteps = 60;

// The crossings of Curve with Plane, each moved onto the plane by bisection between the
// neighbouring samples: the curve's own search stops within 1e-4 of the plane, and a
// scale is read far finer than that.
std::vector<T3DCoordinate> PlaneCrossings(TNavoCurve& Curve, const T3DPlane& Plane) {
  TNavoIntersectionData data;
  std::vector<T3DCoordinate> result;
  if (!Curve.IntersectPlane(Plane, data)) return result;
  // One fragment in curve parameter. With 100 fragments the step is 0.01, and a crossing reported
  // at 0.305 is searched between 0.295 and 0.315. The lower limit of 2 also keeps a curve without
  // fragments from dividing by zero.
  const long double step = 1.0L / std::max(2, Curve.Fragments());
  for (int32_t i = 0; i < data.NumberOfIntersections; ++i) {
    const long double t = data.Parameters[static_cast<size_t>(i)];
    long double lo = std::max(0.0L, t - step), hi = std::min(1.0L, t + step);
    long double dLo = SignedDistance(Curve.Value(lo), Plane), dHi = SignedDistance(Curve.Value(hi), Plane);
    const long double dAt = SignedDistance(Curve.Value(t), Plane);
    // The bracket that holds the sign change next to t.
    if ((dLo < 0) == (dAt < 0)) {
      // Equal signs at lo and t put the change between t and hi. With distances -0.02 at lo,
      // -0.00005 at t and 0.02 at hi, lo moves up to t.
      lo = t;
      dLo = dAt;
    } else {
      hi = t;
      dHi = dAt;
    }
    // The curve's own point stands when the bracket shows no change of sign, as where the plane
    // just touches the curve.
    T3DCoordinate best = data.Points[static_cast<size_t>(i)];
    if ((dLo < 0) != (dHi < 0)) {
      for (int32_t k = 0; k < kRefineSteps; ++k) {
        const long double mid = (lo + hi) / 2;
        const long double d = SignedDistance(Curve.Value(mid), Plane);
        // Throughout the halving, lo stays on the side it started on and hi on the other, so the
        // crossing remains between them.
        if ((d < 0) == (dLo < 0)) {
          lo = mid;
          dLo = d;
        } else {
          hi = mid;
        }
      }
      best = Curve.Value((lo + hi) / 2);
    }
    result.push_back(best);
  }
  return result;
}

// Works on a copy because the cut's curves are kept for later readings and must stay on their own
// side.
std::unique_ptr<TNavoSpline> MirroredCopy(const TNavoSpline& Curve) {
  auto copy = std::make_unique<TNavoSpline>();
  copy->Assign(Curve);
  MirrorInCentrePlane(*copy);
  return copy;
}

}  // namespace

// The cut has to exist before the body runs, since Clear reaches into it.
TNavoDraftMark::TNavoDraftMark(TNavoModelOwner* Owner)
    : TNavoShipBase(Owner), FHullIntersection(std::make_unique<TNavoIntersection>(Owner)) {
  Clear();
}

// Defined here because the header only forward-declares TNavoIntersection, and the unique_ptr
// needs the complete type to delete it.
TNavoDraftMark::~TNavoDraftMark() = default;

void TNavoDraftMark::SetDescription(const std::string& Value) {
  if (StoreDifferent(FDescription, Value)) Changed();
}

// The location is the one field that places the cutting plane, so this setter also drops the cut.
// The others leave it valid, as symmetry, thickness and range are applied when reading or drawing.
void TNavoDraftMark::SetLocation(float Value) {
  RefuseUnlessAccepted(kDraftMarkLocationRule, Value);
  if (!StoreDifferent(FLocation, Value)) return;
  Changed();
  SetBuild(false);
}

void TNavoDraftMark::SetKeelThickness(float Value) {
  RefuseUnlessAccepted(kKeelPlateThicknessRule, Value);
  if (StoreDifferent(FKeelThickness, Value)) Changed();
}
void TNavoDraftMark::SetSymmetric(bool Value) {
  if (StoreDifferent(FSymmetric, Value)) Changed();
}
void TNavoDraftMark::SetVisible(bool Value) {
  if (StoreDifferent(FVisible, Value)) Changed();
}
void TNavoDraftMark::SetZMin(float Value) {
  RefuseUnlessAccepted(kDraftMarkLowestRule, Value);
  if (StoreDifferent(FZMin, Value)) Changed();
}
void TNavoDraftMark::SetZMax(float Value) {
  RefuseUnlessAccepted(kDraftMarkHighestRule, Value);
  if (StoreDifferent(FZMax, Value)) Changed();
}
void TNavoDraftMark::SetDraftPS(float Value) {
  RefuseUnlessAccepted(kPortDraftReadingRule, Value);
  if (StoreDifferent(FDraftPS, Value)) Changed();
}
void TNavoDraftMark::SetDraftSB(float Value) {
  RefuseUnlessAccepted(kStarboardDraftReadingRule, Value);
  if (StoreDifferent(FDraftSB, Value)) Changed();
}

// The mark keeps no flag of its own that could disagree with the state of the cut.
bool TNavoDraftMark::Build() const { return FHullIntersection->Build(); }

void TNavoDraftMark::SetBuild(bool Value) { FHullIntersection->SetBuild(Value); }

TColor TNavoDraftMark::GetColor() const { return clRed; }

// Another kind of object, or the mark itself, is ignored. The cut is not copied but marked stale,
// so it is made again from this mark's own owner.
void TNavoDraftMark::Assign(const TNavoShipBase& Org) {
  const auto* mark = dynamic_cast<const TNavoDraftMark*>(&Org);
  if (mark == nullptr || mark == this) return;
  FDescription = mark->FDescription;
  FLocation = mark->FLocation;
  FKeelThickness = mark->FKeelThickness;
  FSymmetric = mark->FSymmetric;
  FZMin = mark->FZMin;
  FZMax = mark->FZMax;
  FEnabled = mark->FEnabled;
  FVisible = mark->FVisible;
  SetBuild(false);
}

void TNavoDraftMark::Clear() {
  FDescription.clear();
  FLocation = FKeelThickness = FZMin = FZMax = FDraftPS = FDraftSB = 0.0f;
  FSymmetric = FEnabled = FVisible = true;
  FHullIntersection->Clear();
  FHullIntersection->SetBuild(false);
}

void TNavoDraftMark::Rebuild() {
  TNavoIntersection& cut = *FHullIntersection;
  cut.FIntersectionType = fiStation;
  // The plane x = FLocation: for a location of 12.5 it reads x - 12.5 = 0.
  cut.FPlane = MakePlane(1.0f, 0.0f, 0.0f, -FLocation);
  cut.FCalcBothSidesofHull = false;
  cut.FUseHydrostaticsSurfacesOnly = true;
  // Without an owner there is no surface to cut, so the method ends with the cut set up but not
  // built.
  if (Owner() == nullptr) return;
  // The mark is read on the hull as modelled, never on a wave drawn over it.
  Owner()->Surface().ClearWaveData();
  cut.Rebuild();
}

void TNavoDraftMark::EnsureBuilt() {
  if (!FHullIntersection->Build()) Rebuild();
}

// The cut is a cache filled on demand, hence the cast in a const method.
void TNavoDraftMark::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  const_cast<TNavoDraftMark*>(this)->EnsureBuilt();
  FHullIntersection->Extents(Min, Max);
}

std::optional<float> TNavoDraftMark::CalculateDraft(const T3DPlane& WlPlane) {
  // The measuring line starts at the keel's underside. With a plate of 0.02 and a level waterline
  // at z 5, the reading is 5.02.
  const T3DCoordinate keel = MakePoint(FLocation, 0.0f, -FKeelThickness);
  T3DCoordinate crossing = keel;
  if (!LinePlaneIntersection(keel, MakePoint(FLocation, 0.0f, 100000.0f), WlPlane, crossing)) return std::nullopt;
  return static_cast<float>(PointDistanceExt(keel, crossing));
}

std::optional<T3DCoordinate> TNavoDraftMark::OuterCrossing(const T3DPlane& Plane, bool Port) {
  EnsureBuilt();
  std::optional<T3DCoordinate> outer;
  for (int32_t i = 0; i < FHullIntersection->Count(); ++i) {
    TNavoSpline* curve = FHullIntersection->Items(i);
    // The curve is mirrored before it is cut, not the port result afterwards: a heeled waterline
    // crosses the two sides at different heights.
    std::unique_ptr<TNavoSpline> mirror = Port ? nullptr : MirroredCopy(*curve);
    for (const T3DCoordinate& p : PlaneCrossings(Port ? *curve : *mirror, Plane))
      if (!outer || (Port ? p.Y > outer->Y : p.Y < outer->Y)) outer = p;
  }
  return outer;
}

bool TNavoDraftMark::CalculateDraft(const T3DPlane& WlPlane, std::optional<float>& TPS, std::optional<float>& TSB) {
  TPS.reset();
  TSB.reset();
  if (!FSymmetric) {
    // A mark on the centre plane has one reading, which both sides share.
    TPS = TSB = CalculateDraft(WlPlane);
    return TPS.has_value();
  }
  // A side whose section the waterline does not cross has no reading: the keel
  // thickness alone would pass for a draught there.
  if (const auto a = OuterCrossing(WlPlane, true)) TPS = a->Z + FKeelThickness;
  if (const auto b = OuterCrossing(WlPlane, false)) TSB = b->Z + FKeelThickness;
  // When one side is missing the result is false, yet the side that was found keeps its value for
  // the caller.
  return TPS.has_value() && TSB.has_value();
}

bool TNavoDraftMark::CalculateCoordinate(float Draft, TNavoHydrostaticsHeel Side, T3DCoordinate& P,
                                         TNavoDraftMarkError& Error) {
  EnsureBuilt();
  // The inverse of CalculateDraft: a reading of 4.52 with a plate of 0.02 lies at z 4.5.
  const float z = Draft - FKeelThickness;
  if (FHullIntersection->Count() == 0) {
    Error = deNoGeometry;
    return false;
  }
  // Set in advance, so the failing returns below report a reading out of range; success overwrites
  // it with deNone.
  Error = deOutRange;
  if (!FSymmetric) {
    // Both ends of the scale belong to it: with FZMin 2 and FZMax 6, a z of 6 is accepted.
    if (z < FZMin || z > FZMax) return false;
    P = MakePoint(FLocation, 0.0f, z);
    Error = deNone;
    return true;
  }
  // The plane is level, so the two sides mirror each other. Port is looked up for either side, and
  // the sign of Y then follows from Side.
  const auto outer = OuterCrossing(MakePlane(0.0f, 0.0f, 1.0f, -z), true);
  if (!outer) return false;
  P = *outer;
  P.Y = std::fabs(P.Y);
  if (Side == hhStarboard) P.Y = -P.Y;
  Error = deNone;
  return true;
}

void TNavoDraftMark::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

void TNavoDraftMark::Draw(TNavoViewportInterface& Viewport) {
  if (!FEnabled || !FVisible) return;
  EnsureBuilt();
  for (int32_t i = 0; i < FHullIntersection->Count(); ++i) DrawCurve(Viewport, *FHullIntersection->Items(i));
}

void TNavoDraftMark::DrawCurve(TNavoViewportInterface& Viewport, TNavoSpline& Curve) {
  // The ends of the curve and its crossings with both scale limits cut it into pieces. If FZMin is
  // met at 0.3 and FZMax at 0.8, the pieces are 0 to 0.3, 0.3 to 0.8 and 0.8 to 1.
  TFloatArray params{0.0f, 1.0f};
  for (const float level : {FZMin, FZMax}) {
    TNavoIntersectionData data;
    if (!Curve.IntersectPlane(MakePlane(0.0f, 0.0f, 1.0f, -level), data)) continue;
    for (int32_t k = 0; k < data.NumberOfIntersections; ++k) params.push_back(data.Parameters[static_cast<size_t>(k)]);
  }
  int32_t count = static_cast<int32_t>(params.size());
  // Crossings arrive level by level, while the loop below pairs neighbours along the curve.
  SortValues(params, count, true);
  for (int32_t k = 0; k + 1 < count; ++k) {
    const float t0 = params[static_cast<size_t>(k)], t1 = params[static_cast<size_t>(k) + 1];
    const float middle = Curve.Value((t0 + t1) / 2.0f).Z;
    // No limit is crossed inside a piece, so its middle speaks for the whole of it. In the example
    // the middle at 0.55 is inside and those at 0.15 and 0.9 are not. Equal limits paint nothing.
    if (!(middle > FZMin && middle < FZMax)) continue;
    TNavoPolyLine band;
    band.SetCapacity(kBandPoints);
    for (int32_t j = 0; j < kBandPoints; ++j) {
      T3DCoordinate p = Curve.Value(t0 + (t1 - t0) * static_cast<long double>(j) / (kBandPoints - 1));
      // A mark that is not symmetric is laid flat on the centre plane, where a mirrored band would
      // coincide with it; that is why the mirroring below is skipped.
      if (!FSymmetric) p.Y = 0.0f;
      band.Add(p);
    }
    if (OnRequestTransformation)
      band.OnRequestTransformation = [this](T3DCoordinate Org, T3DCoordinate& Out) { Out = OnRequestTransformation(Org); };
    const auto drawBand = [&] {
      // The wide red line goes first and the thin white one over it, leaving a red border on both
      // sides of the core.
      band.SetColor(clRed);
      band.SetPenWidth(3);
      band.SetZBufferOffset(2);
      band.Draw(Viewport);
      band.SetColor(clWhite);
      band.SetPenWidth(1);
      band.SetZBufferOffset(3);
      band.Draw(Viewport);
    };
    drawBand();
    if (!FSymmetric) continue;
    // Mirrors the band in place, which is fine because this is its last use.
    MirrorInCentrePlane(band);
    drawBand();
  }
}

// One routine serves both directions, so the order of the calls is the layout of the record. A
// swapped or inserted call would put existing files out of step, and added fields therefore sit
// behind Since.
void TNavoDraftMark::Transfer(TNavoFieldTransfer& t) {
  t.Field(FDescription);
  t.Number(FLocation, fkPlaceX, kDraftMarkLocationRule);
  // The mark reads from the keel's underside, this far below z 0.
  t.Number(FKeelThickness, fkDepthZ, kKeelPlateThicknessRule);
  t.Field(FSymmetric);
  t.Field(FEnabled);
  t.Bounds(FZMin, FZMax, 2, &kDraftMarkLowestRule, &kDraftMarkHighestRule);
  // The draughts read at the mark: lengths from its keel, each side's own.
  t.Since(fv372, [&] { t.Sides(FDraftPS, FDraftSB, fkLengthZ, &kPortDraftReadingRule, &kStarboardDraftReadingRule); });
  t.Since(fv406, FVisible);
}

// Files before 3.51 keep their marks in the project settings' old block, which writes
// them itself.
void TNavoDraftMark::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer transfer(Destination, trSave, Destination.Version());
  const_cast<TNavoDraftMark*>(this)->Transfer(transfer);
}

void TNavoDraftMark::LoadBinary(TNavoFileBuffer& Source) {
  // Resets first, so a field that an older file does not hold gets its default, such as visible,
  // rather than the previous value. It also leaves the cut stale.
  Clear();
  TNavoFieldTransfer transfer(Source, trLoad, Source.Version());
  Transfer(transfer);
}

std::array<uint8_t, 12> TNavoDraftMark::OldRecord(const TNavoDraftMark* Mark) {
  std::array<uint8_t, 12> block{};
  if (Mark == nullptr) return block;
  // Bytes 1 to 3 stay zero from the initialisation; the two floats follow at offsets 4 and 8 in
  // the machine's own byte order.
  block[0] = Mark->FEnabled ? 1 : 0;
  std::memcpy(block.data() + 4, &Mark->FLocation, 4);
  std::memcpy(block.data() + 8, &Mark->FKeelThickness, 4);
  return block;
}

void TNavoDraftMark::ReadOldRecord(const std::array<uint8_t, 12>& Record) {
  // Any nonzero byte counts as enabled, although OldRecord writes just 0 or 1.
  FEnabled = Record[0] != 0;
  std::memcpy(&FLocation, Record.data() + 4, 4);
  std::memcpy(&FKeelThickness, Record.data() + 8, 4);
}

}  // namespace navo
