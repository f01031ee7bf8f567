/*
 * Keeps a planar cut of the hull as a list of owned curves, builds it on demand, and stores, draws
 * and integrates it. Drawing, extents, DXF export and the area call EnsureBuilt first, which cuts
 * the owner's surface when the build flag is down. Rebuild notes in FBothSides the curves that
 * already show both sides, so that the completion by mirror images passes over them. The area is
 * computed on copies: turned if asked, completed and oriented, integrated one by one, signed by
 * nesting, and reduced by the tanks. Lowering the flag through SetBuild frees the curves, so
 * pointers taken from Items do not survive a rebuild.
 */
#include "model/intersection.h"

#include <algorithm>
#include <cmath>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/chaining.h"
#include "geometry/polygon_tests.h"
#include "geometry/coordinates.h"
#include "model/marker.h"
#include "model/model_reading.h"
#include "model/preferences.h"
#include "model/section_plane.h"
#include "model/model_owner.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/display.h"
#include "model/model_viewport.h"
#include "model/project_settings.h"
#include "platform/number_format.h"

namespace navo {

namespace {

constexpr int kSamples = 1000;

// The kind of cut as its refusals name it: the user strings of the cut itself ("A
// station") and of one of its points ("Point %1 of a station").
struct TCutNames {
  int32_t Cut;
  int32_t Point;
};

TCutNames StoredIntersectionNames(TNavoIntersectionType Type) {
  switch (Type) {
    case fiStation: return {5606, 5611};
    case fiButtock: return {5607, 5612};
    case fiWaterline: return {5608, 5613};
    case fiDiagonal: return {5609, 5614};
    default: return {5610, 5615};
  }
}

// What IntegrateCurve finds for one curve. Area and moments belong to the part below the plane,
// while the box covers the points of the whole curve. Sign starts at 1 and is set later by the
// nesting test, and Curve points into the caller's list without owning the curve.
struct TIntermediate {
  int Sign = 1;
  TPolygonMoments Moments;  // positive
  double Area = 0.0, Girth = 0.0, CU = 0.0, CV = 0.0;
  double MinU = 0, MinV = 0, MaxU = 0, MaxV = 0;
  TNavoCurve* Curve = nullptr;
};

// Closes Curve with a straight segment when its ends are apart (a knuckle at the former
// last point of a spline) and integrates its part below Plane in the section's (u, v):
// 0 and 1 plus, except for waterlines, the crossings with Plane split it; a dry interval
// adds only its end where the curve comes back to the plane (a chord along it), a wet
// one kSamples + 1 points. The moments are made positive.
TIntermediate IntegrateCurve(TNavoCurve& S, const T3DPlane& Plane, TNavoIntersectionType Type, int32_t Fragments,
                             bool WithGirth) {
  TIntermediate r;
  r.Curve = &S;
  if (S.NumberOfPoints() < 1) return r;
  const T3DCoordinate first = S.Points(0), last = S.Points(S.NumberOfPoints() - 1);
  if (std::hypot(first.X - last.X, first.Y - last.Y, first.Z - last.Z) >= 1e-4) {
    if (auto* spline = dynamic_cast<TNavoSpline*>(&S)) spline->SetKnuckle(S.NumberOfPoints() - 1, true);
    // The curve passed in is itself changed here, which is why the callers hand over curves they
    // own and release afterwards.
    S.Add(first);
    S.Rebuild();
  }
  for (int32_t k = 0; k < S.NumberOfPoints(); ++k) {
    const T2DCoordinate q = SectionCoordinates(Type, S.Points(k));
    const double u = q.X, v = q.Y;
    r.MinU = k == 0 ? u : std::min(r.MinU, u);
    r.MaxU = k == 0 ? u : std::max(r.MaxU, u);
    r.MinV = k == 0 ? v : std::min(r.MinV, v);
    r.MaxV = k == 0 ? v : std::max(r.MaxV, v);
  }
  S.SetFragments(Fragments);
  const bool waterline = Type == fiWaterline;
  // A waterline is not split by Plane, so its whole outline counts as wet and Plane has no effect
  // on its result.
  const std::vector<double> distinct = waterline ? std::vector<double>{0.0, 1.0} : PlaneCrossingBreaks(S, Plane);

  bool started = false;
  double u0 = 0, v0 = 0, up = 0, vp = 0;
  // Adds the segment from the previous point to this one. The first call just records the start,
  // which the closing segment needs later. Girth is false for chords along the plane, as these are
  // not part of the hull's boundary.
  auto add = [&](double U, double V, bool Girth) {
    if (!started) {
      u0 = U, v0 = V, started = true;
    } else {
      r.Moments.AddSegment(up, vp, U, V);
      if (Girth && WithGirth) r.Girth += std::hypot(U - up, V - vp);
    }
    up = U, vp = V;
  };
  for (size_t k = 0; k + 1 < distinct.size(); ++k) {
    const double t0 = distinct[k], t1 = distinct[k + 1];
    // The breaks are the places where the curve crosses the plane, so the side of an interval's
    // midpoint stands for the whole interval.
    if (!waterline && SignedDistanceDouble(S.Value(0.5L * (t0 + t1)), Plane) >= 0.0) {
      // Dry: only the end, where the curve comes back to the plane (a chord).
      const T3DCoordinate end = S.Value(t1);
      // With breaks 0, 0.3, 0.7 and 1 and a dry middle, the wet part ends at 0.3, this adds the
      // point at 0.7, and the segment between them is the chord. A last interval that ends above
      // the plane at t = 1 adds nothing, and the closing segment bridges the gap instead.
      if (SignedDistanceDouble(end, Plane) <= 1e-5) {
        const T2DCoordinate q = SectionCoordinates(Type, end);
        add(q.X, q.Y, false);
      }
      continue;
    }
    for (int j = 0; j <= kSamples; ++j) {
      const T2DCoordinate q = SectionCoordinates(Type, S.Value(t0 + (t1 - t0) * j / kSamples));
      add(q.X, q.Y, true);
    }
  }
  // Joins the last point to the first. When the curve starts dry, the first point is where it
  // comes down to the plane, so this segment is the chord along the plane; it therefore adds no
  // girth.
  if (started) add(u0, v0, false);
  if (r.Moments.A != 0.0) {
    r.CU = r.Moments.Su / r.Moments.A;
    r.CV = r.Moments.Sv / r.Moments.A;
    // Adding minus twice the sums to themselves turns their sign: A = -5 becomes -5 + 10 = 5. The
    // centroid above is a quotient of two sums, so it is the same before and after.
    if (r.Moments.A < 0.0) r.Moments.Add(r.Moments, -2.0);  // made positive
    r.Area = r.Moments.A;
  }
  return r;
}

// Turns the curve in place, so a second call would turn it again. The points are moved first and
// the curve is rebuilt once at the end.
void TurnCurve(TNavoCurve& Curve, const TNavoHeeledPosition& Rotation) {
  for (int32_t k = 0; k < Curve.NumberOfPoints(); ++k) Curve.SetPoints(k, Rotation.RotatePoint(Curve.Points(k)));
  Curve.Rebuild();
}

// Releases every curve of a caller-owned list.
void ReleaseCurves(TFasterList& List) {
  for (int32_t i = 0; i < List.Count(); ++i) delete static_cast<TNavoCurve*>(List.GetItem(i));
  List.Clear();
}

// A station, buttock or waterline lies in a plane across one axis.
bool AxisPlane(TNavoIntersectionType Type) { return Type == fiStation || Type == fiButtock || Type == fiWaterline; }

// From this version on a point stores only its two coordinates in the cut's plane.
bool PlanarPoints(TNavoFileVersion Version, TNavoIntersectionType Type) { return Version >= fv160 && AxisPlane(Type); }

}  // namespace

TNavoIntersection::TNavoIntersection(TNavoModelOwner* Owner) : TNavoShipBase(Owner) { Clear(); }

// The list holds plain pointers, so the curves have to be freed here; SetBuild(false) does that.
TNavoIntersection::~TNavoIntersection() { SetBuild(false); }

// The owner's list that holds cuts of this kind. A free plane has none and gives null, which
// callers have to check.
TNavoOwnedList<TNavoIntersection>* IntersectionList(TNavoModelOwner& Owner, TNavoIntersectionType Type) {
  switch (Type) {
    case fiStation: return &Owner.Stations();
    case fiButtock: return &Owner.Buttocks();
    case fiWaterline: return &Owner.Waterlines();
    case fiDiagonal: return &Owner.Diagonals();
    default: return nullptr;
  }
}

TNavoShipObjectList* TNavoIntersection::GetStoragelist() const {
  return Owner() != nullptr ? IntersectionList(*Owner(), FIntersectionType) : nullptr;
}

TColor TNavoIntersection::GetColor() const {
  // Without an owner there are no preferences to ask: a free plane is white, the other kinds are
  // black.
  if (Owner() == nullptr) return FIntersectionType == fiFree ? 0xFFFFFF : 0;
  return Color(Owner()->Preferences());
}

TColor TNavoIntersection::Color(const TNavoPreferences& Preferences) const {
  switch (FIntersectionType) {
    case fiStation: return Preferences.FStationColor;
    case fiButtock: return Preferences.FButtockColor;
    case fiWaterline: return Preferences.FWaterlineColor;
    case fiDiagonal: return Preferences.FDiagonalColor;
    default: return 0xFFFFFF;
  }
}

// Kind and position as text. A station with d = -10 stands at 10. A diagonal with c = 0.5 and d =
// -2 meets the centre plane at 2 / 0.5 = 4; with c = 0 there is no such height and -d is taken,
// which also avoids the division by zero.
std::string TNavoIntersection::Description() const {
  std::string kind;
  switch (FIntersectionType) {
    case fiStation: kind = GetUserString(58); break;
    case fiButtock: kind = GetUserString(59); break;
    case fiWaterline: kind = GetUserString(60); break;
    case fiDiagonal: kind = GetUserString(61); break;
    default: kind = GetUserString(7010); break;
  }
  // A diagonal is placed by its height at the centre plane.
  const long double position = FIntersectionType == fiDiagonal && FPlane.c != 0.0f
                                   ? -static_cast<long double>(FPlane.d) / FPlane.c
                                   : -static_cast<long double>(FPlane.d);
  return kind + " " + FormatFixed(position, 7, 3);
}

// Compares pointers, so a curve that is not in this cut is neither removed nor freed. The curve
// leaves both lists before it is deleted, because FBothSides would otherwise keep a pointer to
// freed memory.
void TNavoIntersection::DeleteItem(TNavoSpline* Item) {
  const int32_t index = FItems.IndexOf(Item);
  if (index < 0) return;
  FItems.Delete(index);
  std::erase(FBothSides, Item);
  delete Item;
}

void TNavoIntersection::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  // Reading the curves builds them; the cut is the same cut afterwards.
  const_cast<TNavoIntersection*>(this)->EnsureBuilt();
  for (int32_t i = 0; i < Count(); ++i) Items(i)->Extents(Min, Max);
}

// The box starts from the first curve and not from the zero point, which would stretch it to the
// origin: curves between x = 5 and x = 8 must give 5, not 0. Max does the same.
T3DCoordinate TNavoIntersection::Min() {
  EnsureBuilt();
  if (Count() == 0) return {};
  T3DCoordinate min = Items(0)->Min(), max = Items(0)->Max();
  Extents(min, max);
  return min;
}

T3DCoordinate TNavoIntersection::Max() {
  EnsureBuilt();
  if (Count() == 0) return {};
  T3DCoordinate min = Items(0)->Min(), max = Items(0)->Max();
  Extents(min, max);
  return max;
}

void TNavoIntersection::SaveToDXF(std::vector<std::string>& Strings, TNavoPrecisionType Precision,
                                  bool SendMirror) {
  std::string layer;
  switch (FIntersectionType) {
    case fiStation: layer = GetUserString(62); break;
    case fiButtock: layer = GetUserString(63); break;
    case fiWaterline: layer = GetUserString(64); break;
    case fiDiagonal: layer = GetUserString(65); break;
    default: layer = "Layer_0"; break;
  }
  EnsureBuilt();
  int32_t fragments = 100;
  switch (Precision) {
    case fpLow: fragments = 50; break;
    case fpMedium: fragments = 100; break;
    case fpHigh: fragments = 150; break;
    case fpVeryHigh: fragments = 500; break;
  }
  for (int32_t i = 0; i < Count(); ++i) {
    // The fragment count stays set on the cut's own curves after the export; drawing and
    // integration each set their own before they use a curve.
    Items(i)->SetFragments(fragments);
    Items(i)->SaveToDXF(Strings, layer, SendMirror);
  }
}

// Stations, buttocks and waterlines stand across their axis, and their places follow it;
// a diagonal keeps its plane. A curve is built again from the hull after any change of
// it: its points are places, a planar point's two those of the cut's own plane.
void TNavoIntersection::Transfer(TNavoFieldTransfer& t) {
  // Loading replaces the contents, so the old curves are freed before anything is read.
  if (t.Loading()) SetBuild(false);
  // The kind comes first in the record because the form of the plane, the form of the points and
  // the wording of a refusal all depend on it.
  t.As<int32_t>(FIntersectionType, OrdinalUpTo<TNavoIntersectionType>(fiDiagonal));
  t.Since(fv191, FShowCurvature);
  if (AxisPlane(FIntersectionType)) {
    t.Plane(FPlane, FIntersectionType == fiStation ? 0 : (FIntersectionType == fiButtock ? 1 : 2));
  } else {
    for (float* n : {&FPlane.a, &FPlane.b, &FPlane.c, &FPlane.d}) t.Number(*n, fkFixed);
  }
  const TCutNames names = StoredIntersectionNames(FIntersectionType);
  if (t.Loading() && !t.Buffer().Error()) {
    const std::string cut = GetUserString(names.Cut);
    for (float n : {FPlane.a, FPlane.b, FPlane.c})
      RefuseUnplacedCoordinate<TNavoModelReadError>(n, kPlaneDirectionField, cut);
    RefuseUnplacedCoordinate<TNavoModelReadError>(-FPlane.d, kPlanePlaceField, cut);
  }
  // The flag goes through a local variable because Add raises FBuild for each curve loaded. The
  // stored value is put back after the loop; otherwise a record marked as not built would count as
  // built as soon as it held a curve.
  bool build = FBuild;
  t.Field(build);
  const bool planar = PlanarPoints(static_cast<TNavoFileVersion>(t.Version()), FIntersectionType);
  const TNavoPlaneType section = SectionPlaneType(FIntersectionType);
  const TNavoFieldKind u = section == ptYZ ? fkPlaceY : fkPlaceX, v = section == ptXY ? fkPlaceY : fkPlaceZ;
  int32_t curves = Count();
  if (t.Loading())
    curves = LoadCount(t.Buffer(), 4);
  else
    t.Field(curves);
  for (int32_t i = 0; i < curves && !t.Buffer().Error(); ++i) {
    std::unique_ptr<TNavoSpline> read = t.Loading() ? std::make_unique<TNavoSpline>() : nullptr;
    TNavoSpline& curve = t.Loading() ? *read : *Items(i);
    int32_t points = curve.NumberOfPoints();
    if (t.Loading())
      points = LoadCount(t.Buffer(), (planar ? 8 : 12) + 1);
    else
      t.Field(points);
    for (int32_t j = 0; j < points && !t.Buffer().Error(); ++j) {
      T3DCoordinate p = t.Loading() ? ZeroPoint : curve.Points(j);
      T2DCoordinate q = SectionCoordinates(FIntersectionType, p);
      if (planar)
        t.Point(q, u, v);
      else
        t.Point(p, pkPlace);
      bool knuckle = !t.Loading() && curve.Knuckle(j);
      t.Field(knuckle);
      if (!t.Loading()) continue;
      // A record with full points yields its two in-plane coordinates here, so that both forms of
      // record continue along the same path.
      if (!planar) q = SectionCoordinates(FIntersectionType, p);
      if (AxisPlane(FIntersectionType)) {
        // The coordinate across the plane is the plane's own position, also in older
        // records that store it: the model holds what every later file of it keeps.
        p = MakePoint(-FPlane.d, -FPlane.d, -FPlane.d);
        // For a station with d = -10 the point starts as (10, 10, 10) and then receives its y and
        // z, leaving x = 10 exactly on the plane.
        SetSectionCoordinates(FIntersectionType, q.X, q.Y, p);
      }
      if (!t.Buffer().Error() && !InModelSpace(p))
        RefuseUnplacedPoint<TNavoModelReadError>(p, FormatUserString(names.Point, {std::to_string(j)}));
      curve.Add(p);
      // The knuckle can be set only once the point is in the curve, hence the index of the point
      // just added.
      curve.SetKnuckle(curve.NumberOfPoints() - 1, knuckle);
    }
    if (t.Loading()) Add(std::move(read));
  }
  if (t.Loading()) FBuild = build;
}

// One routine serves both directions so that the order of fields cannot differ between them. The
// cast is acceptable because Transfer assigns the cut's curves and build flag only while loading.
// Saving does not build the cut: the curves it holds at this moment are written, together with its
// flag.
void TNavoIntersection::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavoIntersection*>(this)->Transfer(t);
}

void TNavoIntersection::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoIntersection::Clear() {
  SetBuild(false);
  FUseHydrostaticsSurfacesOnly = false;
  FCalcBothSidesofHull = false;
  FShowCurvature = false;
  FPenWidth = 1;
}

// The two values are not symmetric: false frees the curves and empties both lists, while true only
// raises the flag and leaves the curves as they are. FBothSides must be emptied with FItems
// because it points to the same curves.
void TNavoIntersection::SetBuild(bool Value) {
  if (!Value) {
    for (int32_t i = 0; i < FItems.Count(); ++i) delete Items(i);
    FItems.Clear();
    FBothSides.clear();
  }
  FBuild = Value;
}

// A cut without an owner has no surface to cut, so Rebuild then does nothing: the curves it was
// given stay and the flag stays down.
void TNavoIntersection::EnsureBuilt() {
  if (!FBuild) Rebuild();
}

void TNavoIntersection::Rebuild() {
  if (Owner() != nullptr) Rebuild(Owner()->Surface());
}

void TNavoIntersection::Rebuild(TNavoSubdivisionSurface& Surface) {
  SetBuild(false);
  if (FCalcBothSidesofHull) {
    Surface.IntersectPlane(FPlane, FUseHydrostaticsSurfacesOnly, FCalcBothSidesofHull, FItems);
  } else {
    // Only a symmetric layer stands for its mirror image: the other layers are cut on
    // their own, so that their curves are known to be complete.
    TFasterList symmetric, bothSides;
    for (const auto& layer : Surface.Layers())
      if (FUseHydrostaticsSurfacesOnly ? layer->UseInHydrostatics() : layer->UseForIntersections())
        (layer->Symmetric() ? symmetric : bothSides).Add(layer.get());
    if (symmetric.Count() > 0) Surface.IntersectPlane(FPlane, false, symmetric, FItems);
    // The curves of the second cut are recognised by their place in the list, which relies on the
    // cut appending to FItems. With three curves from the symmetric layers, first is 3 and the
    // curves from index 3 on are noted as complete.
    const int32_t first = FItems.Count();
    if (bothSides.Count() > 0) Surface.IntersectPlane(FPlane, false, bothSides, FItems);
    for (int32_t i = first; i < FItems.Count(); ++i) FBothSides.push_back(Items(i));
  }
  if (Owner() != nullptr && Owner()->ProjectSettings().FProjectSimplifyIntersections)
    for (int32_t i = 0; i < Count(); ++i) Items(i)->Simplify(2.0f);
  // The flag is raised last, so if the cutting or simplifying throws, the cut still counts as not
  // built and the next EnsureBuilt starts afresh.
  SetBuild(true);
}

// Raising the flag keeps EnsureBuilt from replacing the curve by a fresh cut of the hull. The
// curve is not entered in FBothSides, so it counts as one side unless FCalcBothSidesofHull is set.
void TNavoIntersection::Add(std::unique_ptr<TNavoSpline> Curve) {
  FItems.Add(Curve.release());
  FBuild = true;
}

// Works on the cut's own curves, unlike the area calculation. Some curves noted in FBothSides may
// be deleted by the call, so the clean-up afterwards compares their addresses and does not read
// them.
bool TNavoIntersection::CreateStarboardPart() {
  const bool result = CreateStarboardPart(FItems, FBothSides);
  // Joined or dropped curves are no longer listed.
  std::erase_if(FBothSides, [this](const TNavoSpline* C) { return FItems.IndexOf(const_cast<TNavoSpline*>(C)) < 0; });
  return result;
}

bool TNavoIntersection::CreateStarboardPart(TFasterList& Curves,
                                            const std::vector<const TNavoSpline*>& BothSides) const {
  if (FIntersectionType != fiStation && FIntersectionType != fiButtock && FIntersectionType != fiWaterline)
    return false;
  // A buttock is left out because its mirror image lies in another plane: the one at y = 2 would
  // be mirrored to y = -2. With both sides cut there is nothing to complete.
  if (FIntersectionType != fiButtock && !FCalcBothSidesofHull) {
    // The loop starts at the old end of the list and runs down, so the copies appended behind it
    // are not mirrored in their turn.
    for (int32_t i = Curves.Count() - 1; i >= 0; --i) {
      const auto* curve = static_cast<TNavoSpline*>(Curves.GetItem(i));
      if (std::find(BothSides.begin(), BothSides.end(), curve) != BothSides.end()) continue;
      auto copy = std::make_unique<TNavoSpline>();
      copy->Assign(*curve);
      MirrorInCentrePlane(*copy);
      copy->Rebuild();
      Curves.Add(copy.release());
    }
    JoinSplines(false, Curves, 0.05f);
  }
  // Measures the signed area by summing cross products of successive points. Starting from the
  // last control point makes the first step the closing edge. A unit square run counterclockwise
  // gives 1, clockwise -1. The loop runs backwards so that deleting entry i does not shift the
  // ones still to be visited.
  for (int32_t i = Curves.Count() - 1; i >= 0; --i) {
    TNavoSpline* spline = static_cast<TNavoSpline*>(Curves.GetItem(i));
    const T2DCoordinate last = SectionCoordinates(FIntersectionType, spline->Points(spline->NumberOfPoints() - 1));
    double area = 0.0, u0 = last.X, v0 = last.Y;
    for (int k = 0; k <= 500; ++k) {
      const T2DCoordinate q = SectionCoordinates(FIntersectionType, spline->Value(k / 500.0L));
      const double u = q.X, v = q.Y;
      area += 0.5 * (u0 * v - u * v0);
      u0 = u, v0 = v;
    }
    // A curve enclosing next to nothing has no dependable direction, so it is removed and freed
    // instead of turned. The integration must therefore cope with a list that has become empty.
    if (std::fabs(area) < 1e-4) {
      delete spline;
      Curves.Delete(i);
    } else if (area < 0.0) {
      spline->InvertDirection();
    }
  }
  return true;
}

// Integrates a list of curves the caller owns and changes them on the way: curves may be added,
// joined, dropped, closed or reversed. An empty list gives true with all results zero, whatever
// the kind of cut, since the kind is tested only when there are curves.
bool TNavoIntersection::IntegrateCurves(TFasterList& Curves, const std::vector<const TNavoSpline*>& BothSides,
                                        const T3DPlane& Plane, TPolygonMoments& Total, double& Girth,
                                        double& Size) const {
  Total = {};
  Girth = 0.0;
  Size = 0.0;
  if (Curves.Count() > 0 && !CreateStarboardPart(Curves, BothSides)) return false;
  std::vector<TIntermediate> records;
  for (int32_t i = 0; i < Curves.Count(); ++i)
    records.push_back(IntegrateCurve(*static_cast<TNavoSpline*>(Curves.GetItem(i)), Plane, FIntersectionType, 500, true));

  // Largest first; a curve inside the nearest larger one takes the opposite sign.
  std::stable_sort(records.begin(), records.end(),
                   [](const TIntermediate& A, const TIntermediate& B) { return A.Area > B.Area; });
  const TNavoPlaneType projection = SectionPlaneType(FIntersectionType);
  for (size_t b = 1; b < records.size(); ++b) {
    // Runs from the next larger curve to the largest, so the first one found to contain curve b is
    // its direct parent, whose sign is already final. Three nested curves with areas 10, 6 and 2
    // get the signs +1, -1 and +1, and the total is 10 - 6 + 2 = 6.
    for (size_t c = b; c-- > 0;) {
      const TIntermediate& rb = records[b];
      const TIntermediate& rc = records[c];
      // A cheap test before the costly one: a curve inside another has the lower corner of its box
      // within the other's box. The small margin admits curves that touch the edge.
      if (!(rb.MinU > rc.MinU - 1e-5 && rb.MinU < rc.MaxU + 1e-5 && rb.MinV > rc.MinV - 1e-5 &&
            rb.MinV < rc.MaxV + 1e-5))
        continue;
      TNavoCoordinateArray outline;
      for (int32_t k = 0; k < rc.Curve->NumberOfPoints(); ++k) outline.push_back(rc.Curve->Points(k));
      bool inside = true;
      for (int32_t k = 0; k < rb.Curve->NumberOfPoints() && inside; ++k) {
        T3DCoordinate p = rb.Curve->Points(k);
        const T2DCoordinate q = SectionCoordinates(FIntersectionType, p);
        // Each point is drawn a thousandth towards the curve's centroid, so that a hole touching
        // the outline is not judged by points lying exactly on it. With the centroid at 0, a point
        // at 10 is tested at 9.99.
        const double u = rb.CU + 0.999 * (q.X - rb.CU), v = rb.CV + 0.999 * (q.Y - rb.CV);
        SetSectionCoordinates(FIntersectionType, static_cast<float>(u), static_cast<float>(v), p);
        inside = PointInPolygon(p, outline, static_cast<int32_t>(outline.size()), projection);
      }
      if (inside) {
        records[b].Sign = -rc.Sign;
        break;
      }
    }
  }
  double minU = 0, maxU = 0, minV = 0, maxV = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const TIntermediate& r = records[i];
    Total.Add(r.Moments, r.Sign);
    // Girth is added without the sign, because the boundary of a hole is shell as well and adds to
    // the shell's section.
    Girth += r.Girth;
    minU = i == 0 ? r.MinU : std::min(minU, r.MinU);
    maxU = i == 0 ? r.MaxU : std::max(maxU, r.MaxU);
    minV = i == 0 ? r.MinV : std::min(minV, r.MinV);
    maxV = i == 0 ? r.MaxV : std::max(maxV, r.MaxV);
  }
  Size = (maxU - minU) * (maxV - minV);
  return true;
}

bool TNavoIntersection::CalculateArea(const T3DPlane& Plane, float& Area, T3DCoordinate& COG,
                                      T2DCoordinate& MomentOfInertia) {
  return CalculateArea(Plane, Area, COG, MomentOfInertia, nullptr, nullptr);
}

// Results are zeroed first, so they are defined even when false is returned. The tanks' section is
// taken off the hull's before the centroid is formed, so area, centroid and moments all refer to
// what remains. Tanks and Hydrostatics may be null.
bool TNavoIntersection::CalculateArea(const T3DPlane& Plane, float& Area, T3DCoordinate& COG,
                                      T2DCoordinate& MomentOfInertia, const TNavoModelTanks* Tanks,
                                      const TNavoHeeledPosition* Hydrostatics) {
  Area = 0.0f;
  COG = {};
  MomentOfInertia = {};
  EnsureBuilt();
  // The integration closes, completes, orients and turns copies: the cut keeps its curves
  // as cut, so that it draws as before and a second calculation gives the same answer.
  TFasterList curves;
  std::vector<const TNavoSpline*> bothSides;
  for (int32_t i = 0; i < Count(); ++i) {
    auto copy = std::make_unique<TNavoSpline>();
    copy->Assign(*Items(i));
    // The original is looked up but its copy is noted, because the integration sees copies alone
    // and compares pointers.
    if (std::find(FBothSides.begin(), FBothSides.end(), Items(i)) != FBothSides.end()) bothSides.push_back(copy.get());
    curves.Add(copy.release());
  }
  const bool turned = Hydrostatics != nullptr && FIntersectionType != fiStation;
  TPolygonMoments total;
  double girth = 0.0, size = 0.0;
  float level = 0.0f;
  bool valid = false;
  try {
    if (turned)
      for (int32_t i = 0; i < curves.Count(); ++i) TurnCurve(*static_cast<TNavoCurve*>(curves.GetItem(i)), *Hydrostatics);
    valid = IntegrateCurves(curves, bothSides, Plane, total, girth, size);
    // Turned curves lie level at the waterline's height.
    if (turned && curves.Count() > 0) level = static_cast<TNavoCurve*>(curves.GetItem(0))->Points(0).Z;
  } catch (...) {
    // The list does not free its curves by itself, so they are released on this path as on the
    // normal one.
    ReleaseCurves(curves);
    throw;
  }
  ReleaseCurves(curves);
  if (!valid) return false;
  if (Tanks != nullptr)
    total.Add(TankSectionMoments(*Tanks, FPlane, Plane, FIntersectionType, turned ? Hydrostatics : nullptr), -1.0);

  const double d = -static_cast<double>(FPlane.d);
  // Outlines and holes that cancel, or a bottom lying on the plane, leave the rounding of
  // their sampled points, whose quotient is no centroid: a net area below a millionth of
  // the box around the whole cut is none.
  if (!(std::fabs(total.A) > 1e-6 * size)) {
    // The negated comparison also brings a cut without curves here, whose area and size are both
    // 0, and an area that is not a number. The answer is still true: the area and moments stay 0
    // and the centroid keeps just the cut's own position.
    if (FIntersectionType == fiStation) COG.X = static_cast<float>(d);
    if (FIntersectionType == fiButtock) COG.Y = static_cast<float>(d);
    if (FIntersectionType == fiWaterline) COG.Z = static_cast<float>(d);
    return true;
  }
  const double cu = total.Su / total.A, cv = total.Sv / total.A;
  switch (FIntersectionType) {
    case fiStation: COG = {static_cast<float>(d), static_cast<float>(cu), static_cast<float>(cv)}; break;
    case fiButtock: COG = {static_cast<float>(cu), static_cast<float>(d), static_cast<float>(cv)}; break;
    default: {
      COG = {static_cast<float>(cu), static_cast<float>(cv), turned ? level : static_cast<float>(d)};
      // The parallel axis theorem moves the moments to the centroid. A rectangle of length 1 with
      // v from 1 to 3 has A = 2, cv = 2 and Ivv = 26 / 3, so X is 26 / 3 - 4 * 2 = 2 / 3, equal to
      // 1 * 2³ / 12.
      MomentOfInertia = {static_cast<float>(total.Ivv - cv * cv * total.A),
                         static_cast<float>(total.Iuu - cu * cu * total.A)};
    }
  }
  const float shell = Owner() != nullptr ? Owner()->ProjectSettings().ProjectMeanShellThickness() : 0.0f;
  // The shell enters the area alone, not the centroid or the moments: with A = 20, a girth of 12
  // and a thickness of 0.01 the area is 20.12.
  Area = static_cast<float>(total.A + girth * shell);
  return true;
}

// Sums the sections of all tanks, each weighted by its permeability, as a positive amount that the
// caller subtracts. Type and Rotation must be those used for the hull's curves, or the two sets of
// moments would refer to different axes.
TPolygonMoments TankSectionMoments(const TNavoModelTanks& Tanks, const T3DPlane& CutPlane, const T3DPlane& Plane,
                                   TNavoIntersectionType Type, const TNavoHeeledPosition* Rotation) {
  TPolygonMoments total;
  const bool turn = Rotation != nullptr && Type != fiStation;
  for (TNavoModelTank* tank : Tanks) {
    if (tank == nullptr) continue;
    // A tank takes its permeable part off a section as it takes it off the volume, so the
    // waterplane and the metacentre agree with the buoyancy beside them.
    const double permeability = tank->Permeability();
    TFasterList positive, negative;
    try {
      // The cut fills two lists: curves that add to the tank's section and curves that are taken
      // off it. It stands inside the try block so that curves already delivered are freed if it
      // throws.
      tank->IntersectPlane(CutPlane, positive, &negative);
      for (int pass = 0; pass < 2; ++pass) {
        TFasterList& list = pass == 0 ? positive : negative;
        for (int32_t i = 0; i < list.Count(); ++i) {
          auto* curve = static_cast<TNavoCurve*>(list.GetItem(i));
          if (curve == nullptr || curve->NumberOfPoints() < 2) continue;
          if (turn) TurnCurve(*curve, *Rotation);
          const TIntermediate r = IntegrateCurve(*curve, Plane, Type, curve->NumberOfPoints(), false);
          // IntegrateCurve returns positive moments whichever way the curve runs, so the sign has
          // to come from the list. At a permeability of 0.95 an area of 4 counts as 3.8, or as
          // -3.8 from the negative list.
          total.Add(r.Moments, pass == 0 ? permeability : -permeability);
        }
      }
    } catch (...) {
      ReleaseCurves(positive);
      ReleaseCurves(negative);
      throw;
    }
    ReleaseCurves(positive);
    ReleaseCurves(negative);
  }
  return total;
}

// Takes the cut out of its owner's list and destroys it. A cut without an owner, of a free plane,
// or not in the list stays untouched.
void TNavoIntersection::Delete(bool Redraw) {
  TNavoShipObjectList* list = GetStoragelist();
  if (list == nullptr) return;
  const int32_t index = list->IndexOf(this);
  if (index < 0) return;
  TNavoModelOwner* owner = Owner();
  // From here the local pointer owns this object, which is destroyed when the method returns; the
  // caller must not use the cut afterwards. The redraw still runs before that, with the cut
  // already out of the list.
  std::unique_ptr<TNavoShipBase> self = list->Extract(index);
  owner->SetFileChanged(true);
  if (Redraw) owner->Redraw();
}

void TNavoIntersection::DrawAll() {
  if (Owner() == nullptr) return;
  for (int32_t i = 0; i < Owner()->NumberOfViewports(); ++i) Draw(*Owner()->GetViewport(i));
}

void TNavoIntersection::Draw(TNavoModelViewport& Viewport) {
  if (TNavoViewportInterface* drawing = Viewport.Drawing()) Draw(*drawing);
}

void TNavoIntersection::Draw(TNavoViewportInterface& Viewport) {
  EnsureBuilt();
  if (Count() == 0) return;
  if (Viewport.ViewportMode() == vmWireFrame)
    DrawWireFrame(Viewport);
  else
    DrawShaded(Viewport);
}

void TNavoIntersection::DrawShaded(TNavoViewportInterface& Viewport) {
  const TColor color = GetColor();
  // The colour holds red in its lowest byte, then green, then blue: 0x0000FF gives r = 255 and the
  // others 0.
  const int32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  const int32_t offset = (Owner() != nullptr ? Owner()->Surface().ZBufferOffset() : 0) + 1;
  const bool mirror = Owner() != nullptr && Owner()->Display().ModelView() == mvBoth && !FCalcBothSidesofHull;
  constexpr int32_t kFragments = 250;
  for (int32_t i = 0; i < Count(); ++i) {
    TNavoSpline& curve = *Items(i);
    curve.SetFragments(kFragments);
    for (int side = 0; side < (mirror ? 2 : 1); ++side) {
      const auto at = [&](long double T) {
        T3DCoordinate p = curve.Value(T);
        if (OnRequestTransformation) p = OnRequestTransformation(p);
        // The mirroring comes after the transformation, so it is the transformed point that is
        // reflected. DrawWireFrame keeps the same order.
        if (side == 1) p.Y = -p.Y;
        return p;
      };
      T3DCoordinate p1 = at(0.0L);
      for (int32_t k = 1; k <= kFragments; ++k) {
        const T3DCoordinate p2 = at(static_cast<long double>(k) / kFragments);
        Viewport.DrawLineToZBuffer(FPenWidth, p1, p2, r, g, b, static_cast<int8_t>(offset));
        p1 = p2;
      }
    }
  }
}

void TNavoIntersection::DrawWireFrame(TNavoViewportInterface& Viewport) {
  const TNavoViewType view = Viewport.ViewType();
  const bool both = Owner() != nullptr && Owner()->Display().ModelView() == mvBoth;
  const float mainframe = Owner() != nullptr ? Owner()->ProjectSettings().ProjectMainframeLocation() : 0.0f;
  const bool comb = Owner() != nullptr && Owner()->Display().ShowCurvature() && FShowCurvature;
  const float scale = Owner() != nullptr ? Owner()->Display().CurvatureScale() : 1.0f;
  const TColor combColor = Owner() != nullptr ? Owner()->Preferences().FCurvaturePlotColor : kDefaultCurvatureColor;
  // A cut seen edge-on is a line across the view: dotted, so that it does not hide the
  // curves of the view's own plane.
  const bool edgeOn = (FIntersectionType == fiStation && (view == fvProfile || view == fvPlan)) ||
                      (FIntersectionType == fiButtock && (view == fvBodyplan || view == fvPlan)) ||
                      (FIntersectionType == fiWaterline && (view == fvBodyplan || view == fvProfile));
  const TColor color = edgeOn ? 0xC0C0C0 : GetColor();
  const TPenStyle style = edgeOn ? psDot : psSolid;
  TCanvas& canvas = Viewport.DrawingCanvas();
  for (int32_t i = 0; i < Count(); ++i) {
    TNavoSpline& curve = *Items(i);
    const float largestX = curve.Max().X;
    bool computed = FIntersectionType != fiFree;
    // A body plan that shows one side puts the forward stations on one half and the aft ones on
    // the other. With the main frame at 10 and one side cut, a station at 12 is drawn as computed,
    // one at 8 as its mirror image, and one at 10 as both.
    if (FIntersectionType == fiStation && view == fvBodyplan && !both) computed = largestX >= mainframe;
    const bool mirrored = !FCalcBothSidesofHull && (both || (view == fvBodyplan && largestX <= mainframe));
    curve.SetFragments(comb ? 900 : 750);
    TFloatArray params;
    int32_t n = 0;
    curve.BuildParameterTable(params, n);
    for (int side = 0; side < 2; ++side) {
      if ((side == 0 && !computed) || (side == 1 && !mirrored)) continue;
      const float sign = side == 0 ? 1.0f : -1.0f;
      std::vector<TPoint> line, outline;
      for (int32_t k = 0; k < n; ++k) {
        T3DCoordinate p = curve.Value(params[static_cast<size_t>(k)]);
        if (OnRequestTransformation) p = OnRequestTransformation(p);
        p.Y *= sign;
        const TPoint at = Viewport.Project(p);
        line.push_back(at);
        if (!comb) continue;
        T3DCoordinate position, normal;
        const long double kappa = curve.Curvature(params[static_cast<size_t>(k)], position, normal);
        normal.Y *= sign;
        // The comb's tooth runs from the curve against the normal by curvature times scale: 0.2 at
        // a scale of 5 gives one length of the normal. It starts from p and not from position,
        // since p has been transformed and mirrored.
        const float f = static_cast<float>(kappa * scale);
        const TPoint tip = Viewport.Project(MakePoint(p.X - f * normal.X, p.Y - f * normal.Y, p.Z - f * normal.Z));
        outline.push_back(tip);
        // The outline passes through the tip at each parameter, but a tooth is drawn just at both
        // ends and at each tenth point, which keeps the comb readable.
        if (k == 0 || k == n - 1 || k % 10 == 0) {
          Viewport.SetPenWidth(1);
          Viewport.SetPenColor(combColor);
          Viewport.SetPenStyle(psSolid);
          canvas.MoveTo(at.X, at.Y);
          canvas.LineTo(tip.X, tip.Y);
        }
      }
      if (comb && !outline.empty()) {
        Viewport.SetPenWidth(1);
        Viewport.SetPenColor(combColor);
        Viewport.SetPenStyle(psSolid);
        canvas.Polyline(outline);
      }
      // The comb has changed the viewport's pen, so the curve's own pen is set after it. Drawing
      // the curve last also keeps it on top of the comb.
      Viewport.SetPenColor(color);
      Viewport.SetPenStyle(style);
      Viewport.SetPenWidth(FPenWidth);
      canvas.Polyline(line);
    }
  }
}

// Adds a copy of each curve with at least two points to the owner as a marker. The cut keeps its
// own curves, so later changes to a marker do not reach it.
void TNavoIntersection::ConvertToMarker() {
  if (Owner() == nullptr) return;
  EnsureBuilt();
  for (int32_t i = 0; i < Count(); ++i) {
    auto marker = std::make_unique<TNavoMarker>(Owner());
    marker->Curve().Assign(*Items(i));
    if (marker->Curve().NumberOfPoints() < 2) continue;
    Owner()->Marker_Add(std::move(marker));
  }
  Owner()->SetFileChanged(true);
}

}  // namespace navo
