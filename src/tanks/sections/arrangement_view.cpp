/*
 * Cuts the hull and the tanks with one view's plane and maps points between the model and the
 * drawing plane. The plane follows from the view type and FDistance, and what is cut with it is
 * cached: HullLines builds on first use, BuildTankSections fills its list only while that is
 * empty, and ClearSections drops both. SetViewType and SetDistance leave the dropping to the
 * owner's SetInitialized(false). CalculateExtents fills the view's 3D box, which Extents then
 * projects for the layout. Loading and saving run the same TransferFields, so both keep one field
 * order.
 */
#include "tanks/sections/arrangement_view.h"

#include <algorithm>
#include <cmath>

#include "foundation/faster_list.h"
#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/intersection.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/model_tank.h"
#include "tanks/sections/arrangement.h"
#include "tanks/sections/boolean_tank_data.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Takes the polylines a cut appended to a list into owned pointers.
void TakePolylines(TFasterList& List, TNavoSectionPolylines& Destination) {
  for (int32_t i = 0; i < List.Count(); ++i)
    Destination.emplace_back(static_cast<TNavoPolyLine*>(List.GetItem(i)));
  // The pointers belong to Destination now, so the list must let go of them.
  List.Clear();
}

}  // namespace

TNavo2DArrangementView::TNavo2DArrangementView(TNavo2DArrangement* Owner, TNavoViewType ViewType)
    : FOwner(Owner) {
  // Clear sets the type to fvProfile, so the requested type is stored after it.
  Clear();
  FViewType = ViewType;
}

TNavo2DArrangementView::~TNavo2DArrangementView() = default;

void TNavo2DArrangementView::Clear() {
  FViewType = fvProfile;
  FUsePlane = true;
  FDistance = 0.0f;
  FAttachPoint = FMin3D = FMax3D = {};
  ClearSections();
}

// References from HullLines and pointers from FindTankSection are dead after this; the next use
// cuts anew.
void TNavo2DArrangementView::ClearSections() {
  FHullLines.reset();
  FTankIntersections.clear();
}

void TNavo2DArrangementView::SetViewType(TNavoViewType Value) {
  if (Value == FViewType) return;
  FViewType = Value;
  if (FOwner == nullptr) return;
  FOwner->SetInitialized(false);
  FOwner->MarkFileChanged();
}

void TNavo2DArrangementView::SetDistance(float Value) {
  // NaN and infinity are turned away, and a change of up to 0.00001 neither costs a new layout nor
  // marks the file.
  if (!std::isfinite(Value) || std::fabs(static_cast<double>(Value) - FDistance) <= 1e-5) return;
  FDistance = Value;
  if (FOwner == nullptr) return;
  FOwner->SetInitialized(false);
  FOwner->MarkFileChanged();
}

// A plane a·x + b·y + c·z + d = 0 with a unit normal along one axis: a body plan at 12.5 gives (1,
// 0, 0, -12.5), the points with X = 12.5. Other view types get a default plane, which HullLines
// tests before cutting.
T3DPlane TNavo2DArrangementView::Plane() const {
  switch (FViewType) {
    case fvBodyplan: return {1.0f, 0.0f, 0.0f, -FDistance};
    case fvPlan: return {0.0f, 0.0f, 1.0f, -FDistance};
    // A distance under 0.001 is moved out to 0.001 on its own side, zero counting as positive: 0
    // cuts at y = 0.001 and -0.0005 at y = -0.001.
    case fvProfile:
      // The centre plane itself would cut every symmetric tank along its seam.
      if (std::fabs(FDistance) < 0.001f) return {0.0f, 1.0f, 0.0f, FDistance < -1e-5f ? 0.001f : -0.001f};
      return {0.0f, 1.0f, 0.0f, -FDistance};
    default: return {};
  }
}

// Turns the point about the model's origin, by the heel in a body plan and by the trim in a
// profile; a plan is left as it is. At a heel of 30 degrees the point Y = 2, Z = 0 goes to Y =
// 1.73, Z = -1; at a trim of 30 degrees X = 2, Z = 0 rises to Z = 1.
T3DCoordinate TNavo2DArrangementView::ApplyHeelAndTrim(const T3DCoordinate& P) const {
  if (FOwner == nullptr) return P;
  if (FViewType == fvBodyplan) {
    const long double t = -static_cast<long double>(FOwner->HeelingAngle()) * kDegreesToRadians;
    return {P.X, static_cast<float>(P.Y * std::cos(t) - P.Z * std::sin(t)),
            static_cast<float>(P.Y * std::sin(t) + P.Z * std::cos(t))};
  }
  if (FViewType == fvProfile) {
    const long double t = -static_cast<long double>(FOwner->TrimAngle()) * kDegreesToRadians;
    return {static_cast<float>(P.X * std::cos(t) + P.Z * std::sin(t)), P.Y,
            static_cast<float>(-P.X * std::sin(t) + P.Z * std::cos(t))};
  }
  return P;
}

T3DCoordinate TNavo2DArrangementView::Project(const T3DCoordinate& P, bool RotatePoint) const {
  const T3DCoordinate& a = FAttachPoint;
  switch (FViewType) {
    case fvBodyplan: {
      const T3DCoordinate q = RotatePoint ? ApplyHeelAndTrim(P) : P;
      return {a.X + q.Y, a.Y + q.Z, 0.0f};
    }
    case fvProfile: {
      const T3DCoordinate q = RotatePoint ? ApplyHeelAndTrim(P) : P;
      return {a.X + q.X, a.Y + q.Z, 0.0f};
    }
    case fvPlan: return {a.X + P.X, a.Y + P.Y, 0.0f};
    default: return {a.X + P.X, a.Y + P.Y, P.Z};
  }
}

// Undoes Project without rotation only. The coordinate lost in projecting is taken from the plane:
// for a body plan at 12.5 attached at (20, 5), the drawing point (23, 9) becomes (12.5, 3, 4).
T3DCoordinate TNavo2DArrangementView::ProjectBack(const T3DCoordinate& P) const {
  const T3DPlane plane = Plane();
  const T3DCoordinate& a = FAttachPoint;
  switch (FViewType) {
    case fvBodyplan: return {-plane.a * plane.d, P.X - a.X, P.Y - a.Y};
    case fvProfile: return {P.X - a.X, -plane.b * plane.d, P.Y - a.Y};
    case fvPlan: return {P.X - a.X, P.Y - a.Y, -plane.c * plane.d};
    default: return {};
  }
}

bool TNavo2DArrangementView::IntersectTank(TNavoModelTank& Tank, TNavoSectionPolylines& Positive,
                                           TNavoSectionPolylines& Negative) const {
  TFasterList positive, negative;
  bool any = false;
  try {
    any = Tank.IntersectPlane(Plane(), positive, &negative);
  } catch (...) {
    // The lists hold bare pointers, so whatever was cut before the failure is first given owners
    // and then freed by clearing them. The caller sees a failed cut as no section.
    TakePolylines(positive, Positive);
    TakePolylines(negative, Negative);
    Positive.clear();
    Negative.clear();
    return false;
  }
  TakePolylines(positive, Positive);
  TakePolylines(negative, Negative);
  return any;
}

// Sums mean x times dy over the edges, starting from the last point so that the outline is closed.
// For the rectangle (0,0), (4,0), (4,2), (0,2) only the edge at x = 4 counts: area 8, cx 16, cy 8,
// hence a centroid of (2, 1). Signed sums are divided by the signed area, so the direction does
// not affect the centroid. Without area COG is the origin.
void TNavo2DArrangementView::CalculateSectionProperties(TNavoPolyLine& Polyline, float& Area,
                                                        T3DCoordinate& COG) const {
  const int32_t n = Polyline.NumberOfPoints();
  double area = 0.0, cx = 0.0, cy = 0.0;
  if (n > 0) {
    T3DCoordinate previous = Project(Polyline.Points(n - 1), false);
    for (int32_t i = 0; i < n; ++i) {
      const T3DCoordinate p = Project(Polyline.Points(i), false);
      const double s = (static_cast<double>(p.X) + previous.X) * 0.5 * (static_cast<double>(p.Y) - previous.Y);
      area += s;
      cx += (static_cast<double>(p.X) + previous.X) * s * 0.25;
      cy += (static_cast<double>(p.Y) + previous.Y) * s * 0.5;
      previous = p;
    }
  }
  COG = area != 0.0 ? ProjectBack({static_cast<float>(cx / area), static_cast<float>(cy / area), 0.0f})
                    : T3DCoordinate{};
  // A clockwise outline gives a negative area; the polyline itself is turned round to go with the
  // positive one returned.
  if (area < 0.0) {
    area = -area;
    Polyline.InvertDirection();
  }
  Area = static_cast<float>(area);
}

TNavoBooleanTankData* TNavo2DArrangementView::FindTankSection(const TNavoTank* Tank) const {
  for (const auto& section : FTankIntersections)
    if (section->Tank() == Tank) return section.get();
  return nullptr;
}

void TNavo2DArrangementView::BuildTankSections(const std::vector<TNavoTank*>& Tanks) {
  // Sections already built are kept even if Tanks differs now; ClearSections must come first to
  // have them cut again.
  if (!FTankIntersections.empty()) return;
  for (TNavoTank* tank : Tanks) {
    if (tank == nullptr || !tank->Active()) continue;
    auto section = std::make_unique<TNavoBooleanTankData>(this, tank);
    // Rebuilt before the sort below, which reads the areas.
    section->Rebuild();
    FTankIntersections.push_back(std::move(section));
  }
  // Larger sections first: the smaller ones are painted over them.
  std::stable_sort(FTankIntersections.begin(), FTankIntersections.end(),
                   [](const auto& a, const auto& b) { return a->Area() > b->Area(); });
}

void TNavo2DArrangementView::SaveTanksToDXF(TNavoDXFObject& Drawing, const std::vector<TNavoTank*>& Tanks) {
  BuildTankSections(Tanks);
  // Written in the order of Tanks, not in the order of area the sections are kept in.
  for (TNavoTank* tank : Tanks) {
    if (tank == nullptr || !tank->Active()) continue;
    if (TNavoBooleanTankData* section = FindTankSection(tank)) section->SaveToDXF(Drawing);
  }
}

// Without a model owner or a valid plane the intersection is created but not rebuilt, so callers
// always get an object to loop over. The plane and the options have to be set before Rebuild,
// which cuts with them.
TNavoIntersection& TNavo2DArrangementView::HullLines() {
  if (!FHullLines) {
    TNavoModelOwner* owner = FOwner != nullptr ? FOwner->Owner() : nullptr;
    FHullLines = std::make_unique<TNavoIntersection>(owner);
    FHullLines->FIntersectionType = fiFree;
    FHullLines->FPlane = Plane();
    FHullLines->FUseHydrostaticsSurfacesOnly = true;
    FHullLines->FCalcBothSidesofHull = true;
    if (owner != nullptr && ValidPlane(FHullLines->FPlane)) FHullLines->Rebuild();
  }
  return *FHullLines;
}

void TNavo2DArrangementView::CalculateExtents(bool IsBodyPlan, bool& Empty) {
  FMin3D = FMax3D = {};
  Empty = true;
  const auto add = [&](const T3DCoordinate& P) {
    // A single non-finite corner would spoil the whole box, so it is skipped.
    if (!IsFinite(P)) return;
    if (Empty) {
      FMin3D = FMax3D = P;
      Empty = false;
    } else {
      GrowExtents(P, FMin3D, FMax3D);
    }
  };
  TNavoModelOwner* owner = FOwner != nullptr ? FOwner->Owner() : nullptr;
  if (owner != nullptr) {
    TNavoSubdivisionSurface& surface = owner->Surface();
    for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
      const TNavoSubdivisionLayer* layer = surface.GetLayer(i);
      if (layer == nullptr || layer->Count() == 0 || !layer->ShowInLoadCase()) continue;
      if (IsBodyPlan && !layer->UseInHydrostatics()) continue;
      add(layer->Min());
      add(layer->Max());
      // A symmetric layer stores one side only, so its corners are mirrored: Y from 0 to 5 becomes
      // -5 to 5.
      if (layer->Symmetric()) {
        add({layer->Min().X, -layer->Min().Y, layer->Min().Z});
        add({layer->Max().X, -layer->Max().Y, layer->Max().Z});
      }
    }
    TNavoIntersection& lines = HullLines();
    for (int32_t i = 0; i < lines.Count(); ++i) {
      add(lines.Items(i)->Min());
      add(lines.Items(i)->Max());
    }
  }
  if (FOwner != nullptr && FOwner->OnRequestExtents) {
    T3DCoordinate lo = FMin3D, hi = FMax3D;
    // With nothing found yet the handler gets an inverted box that it can grow from its first
    // point. If it leaves the box inverted, the test after the call drops it.
    if (Empty) {
      lo = {1e10f, 1e10f, 1e10f};
      hi = {-1e10f, -1e10f, -1e10f};
    }
    FOwner->OnRequestExtents(this, lo, hi);
    if (lo.X <= hi.X && IsFinite(lo) && IsFinite(hi)) {
      add(lo);
      add(hi);
    }
  }
}

// Grows the box passed in, so the caller seeds it; an empty view leaves it alone. Two corners are
// enough because Project without rotation only shifts and keeps their order.
void TNavo2DArrangementView::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  bool empty = true;
  CalculateExtents(FViewType == fvBodyplan, empty);
  if (empty) return;
  GrowExtents(Project(FMin3D, false), Min, Max);
  GrowExtents(Project(FMax3D, false), Min, Max);
}

// A view shows the slab from its own plane up to the next higher one. Body plans come in ascending
// order and are reversed, so every list runs downwards. With plans at 6, 3 and 0, the one at 3
// covers 3 to 6, the one at 6 has no upper limit and the one at 0 no lower limit.
bool TNavo2DArrangementView::ItemVisible(const T3DCoordinate& Min, const T3DCoordinate& Max) const {
  if (FOwner == nullptr || FViewType > fvPlan) return false;
  std::vector<TNavo2DArrangementView*> list = FOwner->AssembleViews(FViewType);
  if (FViewType == fvBodyplan) std::reverse(list.begin(), list.end());
  float lo = -1e10f, hi = 1e10f;
  const auto at = std::find(list.begin(), list.end(), this);
  if (at != list.end()) {
    if (at + 1 != list.end()) lo = FDistance;
    if (at != list.begin()) hi = (*(at - 1))->Distance();
  }
  const int axis = FViewType == fvBodyplan ? 0 : FViewType == fvProfile ? 1 : 2;
  const float a = axis == 0 ? Min.X : axis == 1 ? Min.Y : Min.Z;
  const float b = axis == 0 ? Max.X : axis == 1 ? Max.Y : Max.Z;
  // Visible when the item straddles either limit or lies wholly between them. From 2 to 4 it shows
  // in the plans at 3 and 0; from 3 to 6 only in the one at 3.
  return (a < lo && lo < b) || (a < hi && hi < b) || (lo <= a && b <= hi);
}

void TNavo2DArrangementView::LoadBinary(TNavoFileBuffer& Source) {
  const TNavoViewType type = FViewType;
  const bool usePlane = FUsePlane;
  const float distance = FDistance;
  const T3DCoordinate attach = FAttachPoint;
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  TransferFields(t);
  const bool known = FViewType <= fvPlan, finite = std::isfinite(FDistance) && IsFinite(FAttachPoint);
  // The fields were read straight into the view, so a bad block is undone by putting the old
  // values back. A buffer error returns quietly and stays readable in Source; an unknown type or a
  // non-finite number throws.
  if (!Source.Error() && known && finite) return;
  FViewType = type;
  FUsePlane = usePlane;
  FDistance = distance;
  FAttachPoint = attach;
  if (Source.Error()) return;
  if (!known) throw TNavoModelReadError(GetUserString(5546));
  throw TNavoModelReadError(GetUserString(5547));
}

void TNavo2DArrangementView::TransferFields(TNavoFieldTransfer& t) {
  // The type goes first because it decides below along which axis the distance is measured. Only
  // the low byte counts, so 258 reads as 2.
  t.As<int32_t>(FViewType, [](int32_t V) { return static_cast<TNavoViewType>(V & 0xFF); });
  t.Field(FUsePlane);
  const TNavoFieldKind across = FViewType == fvBodyplan ? fkPlaceX
                                : FViewType == fvPlan   ? fkPlaceZ
                                : FViewType == fvProfile ? fkPlaceY
                                                         : fkFixed;
  t.Number(FDistance, across);
  // The attach point is a place on the drawing plane, not in the ship, hence the fixed kind.
  t.Point(FAttachPoint, pkFixed);
}

void TNavo2DArrangementView::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // TransferFields serves both directions and so cannot be const.
  const_cast<TNavo2DArrangementView*>(this)->TransferFields(t);
}

}  // namespace navo
