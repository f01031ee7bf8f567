/*
 * Builds a tank compartment with six faces from bounds kept as texts, each a number or a word for
 * the shell. A changed bound is checked, stored in its normal form and marks the build as
 * outdated. Rebuilding resolves the texts against the extent of the hull or of a placed external
 * tank, which gives eight corners, and fits a plane through each face. Those planes then either go
 * into the mesh of the box or clip a scaled and moved copy of the external tank. The corners stay
 * in FPoints, where the later checks of a hull-cut or plain box read them.
 */
#include "tanks/box_compartment.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "foundation/field_transfer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/number_text.h"
#include "geometry/plane_fit.h"
#include "platform/number_format.h"
#include "tanks/compartment_errors.h"
#include "tanks/hull_box.h"
#include "tanks/tank.h"
#include "tanks/tank_value_rules.h"

namespace navo {

namespace {

// The four texts a simple box moves together: inside and outside breadths, bottom and
// top heights.
constexpr TNavoBoxBound kGroups[4][4] = {
    {bbBreadthBottomAftInside, bbBreadthTopAftInside, bbBreadthBottomForwInside, bbBreadthTopForwInside},
    {bbBreadthBottomAftOutside, bbBreadthTopAftOutside, bbBreadthBottomForwOutside, bbBreadthTopForwOutside},
    {bbHeightBottomAftInside, bbHeightBottomAftOutside, bbHeightBottomForwInside, bbHeightBottomForwOutside},
    {bbHeightTopAftInside, bbHeightTopAftOutside, bbHeightTopForwInside, bbHeightTopForwOutside},
};

// Corner k's breadth and height texts (corners: 0 aft-bottom-inside, 1 forward-bottom-
// inside, 2 forward-bottom-outside, 3 aft-bottom-outside, 4..7 the same at the top).
constexpr TNavoBoxBound kCornerBreadth[8] = {bbBreadthBottomAftInside,  bbBreadthBottomForwInside,
                                              bbBreadthBottomForwOutside, bbBreadthBottomAftOutside,
                                              bbBreadthTopAftInside,     bbBreadthTopForwInside,
                                              bbBreadthTopForwOutside,   bbBreadthTopAftOutside};
constexpr TNavoBoxBound kCornerHeight[8] = {bbHeightBottomAftInside,  bbHeightBottomForwInside,
                                             bbHeightBottomForwOutside, bbHeightBottomAftOutside,
                                             bbHeightTopAftInside,     bbHeightTopForwInside,
                                             bbHeightTopForwOutside,   bbHeightTopAftOutside};
constexpr bool kCornerForward[8] = {false, true, true, false, false, true, true, false};

// The faces in plane order (aft, forward, inside, outside, bottom, top) and the corners
// in the order that makes each normal point out of the box.
constexpr int kFaceCorners[6][4] = {{3, 0, 4, 7}, {5, 1, 2, 6}, {0, 1, 5, 4}, {6, 2, 3, 7}, {3, 2, 1, 0}, {4, 5, 6, 7}};

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for letters outside ASCII.
std::string Upper(std::string Text) {
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

std::string Trimmed(const std::string& Text) {
  const size_t first = Text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = Text.find_last_not_of(" \t\r\n");
  return Text.substr(first, last - first + 1);
}

// The word may stand anywhere in the text and in any case, but a lone "S" is not found.
// ValidBoundaryValue therefore turns "S" into "Shell" before it is stored.
bool IsShell(const std::string& Text) { return Upper(Text).find("SHELL") != std::string::npos; }

std::string Fixed3(long double Value) { return FormatFixed(static_cast<float>(Value), 7, 3); }

// The largest distance of the four corners from the plane, on either side of it; 0 means the face
// is flat.
float FaceDeviation(const T3DPlane& Plane, const T3DCoordinate* Corners) {
  float deviation = 0.0f;
  for (int k = 0; k < 4; ++k) deviation = std::max(deviation, std::fabs(PlaneDistance(Corners[k], Plane)));
  return deviation;
}

// The plane of a face of four corners: the averaged plane of its four triangles, or a
// least-squares plane when that one deviates less.
T3DPlane FitFacePlane(const T3DCoordinate* Corners) {
  T3DCoordinate normal{}, centre{};
  int counted = 0;
  for (int k = 0; k < 4; ++k) {
    // The indices wrap around, so k = 3 takes corners 3, 0 and 1, and each corner is left out of
    // exactly one triangle. Every corner thus weighs the same in the centre and the normal.
    const T3DCoordinate &a = Corners[k], &b = Corners[(k + 1) % 4], &c = Corners[(k + 2) % 4];
    const T3DCoordinate n = TriangleNormal(a, b, c);
    // A triangle with a shorter normal gives no usable direction. If two neighbouring corners
    // coincide, the two triangles that use only one of them still define the face.
    if (VectorLength(n) <= 0.9f) continue;
    normal = {normal.X + n.X, normal.Y + n.Y, normal.Z + n.Z};
    centre = {centre.X + (a.X + b.X + c.X) / 3, centre.Y + (a.Y + b.Y + c.Y) / 3, centre.Z + (a.Z + b.Z + c.Z) / 3};
    ++counted;
  }
  // A face without a single usable triangle gets an empty plane. Callers have to pass a plane
  // through ValidPlane before they measure or clip with it.
  if (counted == 0) return {};
  centre = {centre.X / counted, centre.Y / counted, centre.Z / counted};
  const T3DPlane averaged = PlaneFromPointNormal(centre, NormalizeVector(normal));
  const float deviation = FaceDeviation(averaged, Corners);
  if (deviation <= 0.001f) return averaged;
  T3DPlane fitted = averaged;
  if (!FitPlane(TNavoCoordinateArray(Corners, Corners + 4), 4, fitted)) return averaged;
  // A least-squares fit has no preferred side. The averaged normal points out of the box, so a
  // fitted plane facing the other way is turned round; otherwise clipping would keep the wrong
  // side.
  if (fitted.a * averaged.a + fitted.b * averaged.b + fitted.c * averaged.c < 0)
    fitted = {-fitted.a, -fitted.b, -fitted.c, -fitted.d};
  return FaceDeviation(fitted, Corners) < deviation ? fitted : averaged;
}

// The eight corners, faces turned outward, enclose a volume: a box whose aft bound is
// not behind its forward one, or whose breadths or heights meet or cross, holds nothing.
bool EnclosesSpace(const TNavoCoordinateArray& Corners) {
  if (Corners.size() < 8) return false;
  double volume = 0, size = 0;
  for (const auto& face : kFaceCorners)
    for (int k = 2; k < 4; ++k) {
      const T3DCoordinate &a = Corners[static_cast<size_t>(face[0])], &b = Corners[static_cast<size_t>(face[k - 1])],
                          &c = Corners[static_cast<size_t>(face[k])];
      // This is a · (b × c), six times the signed volume of the tetrahedron between the triangle
      // and the origin. Over two triangles per face the terms add up to six times the volume of
      // the box: 6 for a box of 1 by 1 by 1. With forward and aft exchanged the same box gives -6.
      volume += a.X * (static_cast<double>(b.Y) * c.Z - static_cast<double>(b.Z) * c.Y) +
                a.Y * (static_cast<double>(b.Z) * c.X - static_cast<double>(b.X) * c.Z) +
                a.Z * (static_cast<double>(b.X) * c.Y - static_cast<double>(b.Y) * c.X);
    }
  for (const T3DCoordinate& p : Corners) size = std::max(size, static_cast<double>(PointDistance(p, Corners[0])));
  // The limit grows with the cube of the box's largest distance from corner 0, so small and large
  // boxes are judged alike and a rounding remainder does not count as space. For the unit box the
  // size is about 1.73 and the limit about 5.2e-9, far below its volume of 1.
  return volume / 6 > 1e-9 * size * size * size;
}

}  // namespace

// Rewrites the text in place: " 2.5 " becomes "2.500" and "s" becomes "Shell". A refused text is
// still trimmed. A number too large for a float counts as no number.
bool ValidBoundaryValue(std::string& Value) {
  Value = Trimmed(Value);
  if (const auto number = TextToFloat(Value); number && std::isfinite(static_cast<float>(*number))) {
    Value = Fixed3(*number);
    return true;
  }
  const std::string upper = Upper(Value);
  if (upper == "SHELL" || upper == "S") {
    Value = "Shell";
    return true;
  }
  return false;
}

// An empty result means the bound is accepted, and Text then holds its normal form.
std::string BoxBoundRefusal(int Which, std::string& Text) {
  const TNavoValueRule& rule = BoxBoundRule(Which);
  // The number as given, before its normal form rounds it.
  const auto number = TextToFloat(Trimmed(Text));
  if (!ValidBoundaryValue(Text)) return FormatUserString(1900, {rule.Field(), Text});
  // The limits apply to the number as typed. Were the upper limit 100, 100.0004 would be refused
  // although its normal form reads 100.000.
  if (number && !rule.Accepts(static_cast<double>(*number))) return RefusalText(rule, static_cast<double>(*number));
  return {};
}

// Virtual calls do not reach a derived class during construction; naming the class makes plain
// which Clear runs.
TNavoTankBoxCompartment::TNavoTankBoxCompartment(TNavoModelOwner* Owner) : TNavoTankCompartment(Owner) {
  TNavoTankBoxCompartment::Clear();
}

void TNavoTankBoxCompartment::Clear() {
  TNavoTankCompartment::Clear();
  FCompartmentType = ctBoxSimple;
  // The starting box runs from 1 to 2 in length, from the centre line out to the shell, and from
  // the shell at the bottom up to a height of 1.
  FBounds[bbAft] = FormatFixed(1.0L, 7, 1);
  FBounds[bbForward] = FormatFixed(2.0L, 7, 1);
  for (TNavoBoxBound b : kGroups[0]) FBounds[b] = Fixed3(0.0L);
  for (TNavoBoxBound b : kGroups[1]) FBounds[b] = "SHELL";
  for (TNavoBoxBound b : kGroups[2]) FBounds[b] = "SHELL";
  for (TNavoBoxBound b : kGroups[3]) FBounds[b] = Fixed3(1.0L);
  FPoints.assign(8, T3DCoordinate{});
  FExternalTank = nullptr;
  FExternalMissing = false;
  FExtTankTranslation = {};
  FExtTankScale = {1.0f, 1.0f, 1.0f};
  FErrorPlane = {};
}

void TNavoTankBoxCompartment::Assign(const TNavoShipBase& Org) {
  TNavoTankCompartment::Assign(Org);
  // The base part is taken over from any source, the bounds and the external tank only from
  // another box. Just the pointer to the external tank is copied, so both boxes then refer to the
  // same tank.
  const auto* org = dynamic_cast<const TNavoTankBoxCompartment*>(&Org);
  if (org == nullptr || org == this) return;
  FBounds = org->FBounds;
  FPoints = org->FPoints;
  FExternalTank = org->FExternalTank;
  FExternalMissing = org->FExternalMissing;
  FExtTankTranslation = org->FExtTankTranslation;
  FExtTankScale = org->FExtTankScale;
}

std::unique_ptr<TNavoTankCompartment> TNavoTankBoxCompartment::Copy() const {
  auto copy = std::make_unique<TNavoTankBoxCompartment>(Owner());
  copy->Assign(*this);
  copy->FDescription = FDescription + " " + GetUserString(731);
  return copy;
}

std::string TNavoTankBoxCompartment::SetBound(TNavoBoxBound Which, const std::string& Text) {
  if (Which >= kBoxBoundCount) return GetUserString(222);
  // A text that differs at most in case means the same bound, so it is stored without a check, a
  // new build or a notification.
  if (Upper(Text) == Upper(FBounds[Which])) {
    FBounds[Which] = Text;
    return {};
  }
  // A number beyond the model space would give a box the hull may not cut a mesh whose
  // record is refused.
  std::string value = Text;
  // The check works on a copy, so a refused text leaves the stored bounds as they were.
  if (std::string refusal = BoxBoundRefusal(Which, value); !refusal.empty()) return refusal;
  FBounds[Which] = value;
  // In a simple box one text stands for its whole group: a top height of 3 at one corner writes
  // "3.000" to all four. The aft and forward bounds are in no group and change alone.
  if (FCompartmentType == ctBoxSimple)
    for (const auto& group : kGroups)
      if (std::find(std::begin(group), std::end(group), Which) != std::end(group))
        for (TNavoBoxBound b : group) FBounds[b] = value;
  SetBuild(false);
  Notify({tnFileChanged, tnLoadCases});
  NotifyRedraw();
  return {};
}

void TNavoTankBoxCompartment::SetCompartmentType(TNavoCompartmentType Value) {
  TNavoTankCompartment::SetCompartmentType(Value);
  if (Value != ctBoxSimple) return;
  // Going back to a simple box, one corner of each group decides for the other three. If the top
  // heights are 3.000 but the aft outside one is 3.200, all four become 3.200.
  const TNavoBoxBound sources[4] = {bbBreadthTopAftInside, bbBreadthTopAftOutside, bbHeightBottomAftInside,
                                    bbHeightTopAftOutside};
  for (int g = 0; g < 4; ++g) {
    const std::string value = FBounds[sources[g]];
    for (TNavoBoxBound b : kGroups[g]) FBounds[b] = value;
  }
}

bool TNavoTankBoxCompartment::GetUsesShell() const {
  // The search starts at the first breadth text, so a bound placed ahead of it does not count. One
  // shell text is enough to make Rebuild demand that the box encloses space.
  for (int k = bbBreadthBottomAftInside; k < kBoxBoundCount; ++k)
    if (IsShell(FBounds[static_cast<size_t>(k)])) return true;
  return false;
}

void TNavoTankBoxCompartment::SetExternalTank(TNavoTankExternal* Value) {
  // The missing flag is part of the test: setting no tank where the tank is already null must
  // still clear the flag, or Rebuild would go on stopping at the missing tank.
  if (Value == FExternalTank && !FExternalMissing) return;
  FExternalTank = Value;
  FExternalMissing = false;
  SetBuild(false);
}

void TNavoTankBoxCompartment::SetExtTankScale(const T3DCoordinate& Value) {
  const float axes[3] = {Value.X, Value.Y, Value.Z};
  for (int k = 0; k < 3; ++k)
    RefuseUnlessAccepted(kExtTankScaleRules[k], axes[k]);
  // A change of no more than 0.00001 counts as none, which spares a rebuild and a notification.
  // The rules have run by then for all three axes, before anything is stored.
  if (PointDistance(Value, FExtTankScale) <= 1e-5f) return;
  FExtTankScale = Value;
  SetBuild(false);
  Notify({tnFileChanged, tnLoadCases});
  NotifyRedraw();
}

// The translation is added after the scale, so it is a distance in the ship and does not grow with
// the scale.
void TNavoTankBoxCompartment::SetExtTankTranslation(const T3DCoordinate& Value) {
  const float axes[3] = {Value.X, Value.Y, Value.Z};
  for (int k = 0; k < 3; ++k)
    RefuseUnlessAccepted(kExtTankTranslationRules[k], axes[k]);
  if (PointDistance(Value, FExtTankTranslation) <= 1e-5f) return;
  FExtTankTranslation = Value;
  SetBuild(false);
  Notify({tnFileChanged, tnLoadCases});
  NotifyRedraw();
}

// No value means that the text is not a number, which WalkBounds takes as an end at the shell.
std::optional<float> TNavoTankBoxCompartment::BoundNumber(TNavoBoxBound Which) const {
  const auto number = TextToFloat(Trimmed(FBounds[Which]));
  if (!number) return std::nullopt;
  return static_cast<float>(*number);
}

void TNavoTankBoxCompartment::WalkBounds(TNavoFieldWalk& Walk) {
  // A number's text is written anew only when the walk changed the number; an end at the
  // shell traded to the other end takes its text along.
  const auto ends = [&](TNavoBoxBound Low, TNavoBoxBound High, int32_t Axis) {
    const std::optional<float> wasLow = BoundNumber(Low), wasHigh = BoundNumber(High);
    std::optional<float> low = wasLow, high = wasHigh;
    Walk.Ends(low, high, Axis, &BoxBoundRule(Low), &BoxBoundRule(High));
    // With low at "Shell" and high at "1.000", a mirror can return -1 for low and nothing for
    // high. The texts are then exchanged, and the loop below rewrites low as "-1.000" while
    // "Shell" stays at high.
    if (low.has_value() != wasLow.has_value()) std::swap(FBounds[Low], FBounds[High]);
    for (const auto& [which, value] : {std::pair{Low, low}, std::pair{High, high}})
      if (value.has_value() && BoundNumber(which) != value) FBounds[which] = Fixed3(*value);
  };
  // A breadth of a box the hull cuts: a size from the centre line on the compartment's
  // side, which a mirror in y changes.
  const auto breadth = [&](TNavoBoxBound Which) {
    const std::optional<float> was = BoundNumber(Which);
    if (!was.has_value()) return;
    float value = *was;
    Walk.Number(value, fkLengthY, &BoxBoundRule(Which));
    if (value != *was) FBounds[Which] = Fixed3(value);
  };
  ends(bbAft, bbForward, 0);
  for (int32_t k = 0; k < 4; ++k) {
    // Index k must name the same corner in both rows of kGroups, so that a bottom height is paired
    // with the top height right above it.
    ends(kGroups[2][k], kGroups[3][k], 2);
    // With an external tank the breadths are coordinates in y, so inside and outside form two
    // ends. Without one they are distances from the centre line, as GetClippingPlanes takes them,
    // and are walked singly.
    if (FExternalTank != nullptr) {
      ends(kGroups[0][k], kGroups[1][k], 1);
    } else {
      breadth(kGroups[0][k]);
      breadth(kGroups[1][k]);
    }
  }
}

// Relies on the order of the enumeration: a forward text lies eight places after its aft one, a
// top breadth four after its bottom one. Along z only breadths are exchanged, since WalkBounds
// already hands the heights to the walk as pairs of ends.
void TNavoTankBoxCompartment::TradeCorners(bool AlongX, bool AlongZ) {
  const auto trade = [&](int32_t A, int32_t B) {
    std::swap(FBounds[static_cast<size_t>(A)], FBounds[static_cast<size_t>(B)]);
  };
  if (AlongX)
    for (int32_t k = bbBreadthBottomAftInside; k <= bbHeightTopAftOutside; ++k) trade(k, k + 8);
  if (AlongZ)
    for (int32_t k : {bbBreadthBottomAftInside, bbBreadthBottomAftOutside, bbBreadthBottomForwInside,
                      bbBreadthBottomForwOutside})
      trade(k, k + 4);
}

float TNavoTankBoxCompartment::BoundValue(TNavoBoxBound Which, const T3DCoordinate& Min, const T3DCoordinate& Max,
                                          bool External) const {
  const std::string& text = FBounds[Which];
  // A bound at the shell is put 0.01 beyond the extent, so its plane clears the surface and the
  // shell itself closes the box there. With a largest breadth of 5 the outside bound lies at 5.01.
  if (IsShell(text)) {
    if (Which == bbAft) return Min.X - 0.01f;
    if (Which == bbForward) return Max.X + 0.01f;
    // Breadths have even numbers in the enumeration and heights odd ones; a new bound has to keep
    // to that.
    const bool breadth = Which % 2 == 0;
    if (breadth) {
      const bool inside = std::find(std::begin(kGroups[0]), std::end(kGroups[0]), Which) != std::end(kGroups[0]);
      // A box cut from the hull lies on one side of the ship, so its inside bound at the shell is
      // the centre line. An external tank may lie anywhere in y, so there it is the tank's own
      // lower end.
      if (inside) return External ? Min.Y - 0.01f : 0.0f;
      return Max.Y + 0.01f;
    }
    const bool bottom = std::find(std::begin(kGroups[2]), std::end(kGroups[2]), Which) != std::end(kGroups[2]);
    return bottom ? Min.Z - 0.01f : Max.Z + 0.01f;
  }
  const auto number = TextToFloat(Trimmed(text));
  if (!number || !std::isfinite(static_cast<float>(*number))) return 0.0f;
  return static_cast<float>(*number);
}

void TNavoTankBoxCompartment::GetClippingPlanes(TNavoPlaneArray& Planes) {
  FPoints.assign(8, T3DCoordinate{});
  Planes.assign(6, T3DPlane{});
  T3DCoordinate min{}, max{};
  const bool external = FExternalTank != nullptr;
  if (external) {
    // The extent comes from this compartment's surface, so BuildExternal has to copy and place the
    // tank before it asks for the planes.
    if (FSurface->NumberOfPoints() > 0) {
      min = FSurface->Min();
      max = FSurface->Max();
    }
  } else if (TNavoTankHost* host = Host(); host != nullptr && host->Hull() != nullptr) {
    HullBox(*host->Hull(), min, max);
  }
  // The outer bound has to clear the wider side: extents from -6 to 4 give 6.
  max.Y = std::max(max.Y, -min.Y);
  const float aft = BoundValue(bbAft, min, max, external);
  const float forward = BoundValue(bbForward, min, max, external);
  for (int k = 0; k < 8; ++k) {
    float y = BoundValue(kCornerBreadth[k], min, max, external);
    if (!external) y = std::fabs(y);
    FPoints[static_cast<size_t>(k)] = {kCornerForward[k] ? forward : aft, y,
                                       BoundValue(kCornerHeight[k], min, max, external)};
  }
  for (int f = 0; f < 6; ++f) {
    T3DCoordinate corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = FPoints[static_cast<size_t>(kFaceCorners[f][k])];
    Planes[static_cast<size_t>(f)] = FitFacePlane(corners);
  }
}

void TNavoTankBoxCompartment::ExtractPlanes(TNavoPlaneArray& Planes, int32_t& NPlanes) {
  TNavoPlaneArray own;
  GetClippingPlanes(own);
  if (NPlanes < 0) NPlanes = 0;
  // Entries beyond the first NPlanes are dropped before the six planes are appended, so a count of
  // 6 ends at 12 whatever the array held behind it.
  Planes.resize(static_cast<size_t>(NPlanes));
  Planes.insert(Planes.end(), own.begin(), own.end());
  NPlanes += 6;
}

void TNavoTankBoxCompartment::BuildExternal() {
  FError = false;
  FExternalTank->Surface().Rebuild();
  FSurface->Assign(FExternalTank->Surface());
  for (TNavoPolyMeshPoint* p : FSurface->PointList()) {
    const T3DCoordinate c = p->Coordinate();
    const T3DCoordinate placed{static_cast<float>(c.X * FExtTankScale.X) + FExtTankTranslation.X,
                               static_cast<float>(c.Y * FExtTankScale.Y) + FExtTankTranslation.Y,
                               static_cast<float>(c.Z * FExtTankScale.Z) + FExtTankTranslation.Z};
    // A scale that carries the tank out of any ship builds nothing, rather than volumes
    // that overflow.
    if (!InModelSpace(placed)) {
      FSurface->Clear();
      return;
    }
    p->SetCoordinate(placed);
  }
  // The points have been moved, and the planes below are taken from the surface's extent, so the
  // surface is rebuilt first.
  FSurface->Rebuild();
  TNavoPlaneArray planes;
  GetClippingPlanes(planes);
  for (const T3DPlane& plane : planes) {
    if (!ValidPlane(plane)) continue;
    std::unique_ptr<TNavoPolyMesh> clipped = FSurface->ClipPlane(plane, false);
    // Once a plane leaves nothing of the tank, the remaining planes have nothing to cut and the
    // compartment stays empty.
    if (clipped == nullptr || clipped->NumberOfFaces() == 0) {
      FSurface->Clear();
      break;
    }
    FSurface = std::move(clipped);
  }
  if (FOpenTop) CollectOpenPoints();
}

void TNavoTankBoxCompartment::Rebuild() {
  TNavoTankCompartment::Rebuild();
  if (!RebuildAllowed()) return;
  // However the build ends, it is finished: the flags and values then say what is there.
  // A hull-cut box whose bounds enclose no space is built as they give, to be drawn,
  // but holds nothing and is in error.
  struct TFinish {
    TNavoTankBoxCompartment* Self;
    bool Space = true;
    // The box's extent once known: a box beside the hull says which bounds to move.
    bool Measured = false;
    T3DCoordinate Min{}, Max{};
    // Runs on every way out of Rebuild. FinishBuild comes first because the tests after it read
    // the error it may leave. The lack of space comes last, so that its reason replaces any other
    // and the volume is zeroed after it was worked out.
    ~TFinish() {
      Self->FinishBuild();
      if (Measured && Self->FError && Self->FErrorReason == OutsideHullReason()) {
        TNavoTankHost* host = Self->Host();
        Self->FErrorReason = OutsideHullReason(host != nullptr ? host->Hull() : nullptr, Min, Max);
      }
      if (Space) return;
      Self->FError = true;
      Self->FErrorReason = NoSpaceReason();
      Self->FMaxVolume = 0.0f;
      Self->FCentreOfGravity = {};
    }
  } finish{this};
  FErrorPlane = {};
  if (FExternalMissing) {
    FErrorReason = ExternalMissingReason();
    return;
  }
  if (FExternalTank != nullptr) {
    BuildExternal();
    return;
  }
  TNavoPlaneArray planes;
  GetClippingPlanes(planes);
  // The extent starts from the first corner and not from zero, which would draw the origin into
  // every box.
  T3DCoordinate min = FPoints[0], max = FPoints[0];
  for (const T3DCoordinate& p : FPoints) GrowExtents(p, min, max);
  finish.Measured = true;
  finish.Min = min;
  finish.Max = max;
  // A box cut from the hull holds only the space its bounds enclose; a plain box keeps its
  // faces as typed, flat or not.
  finish.Space = !(GetUsesShell() || FClipShell) || EnclosesSpace(FPoints);
  // Only an advanced box can have warped faces; in a simple one the four corners of a face share
  // their bound. A top at 3.0, 3.0, 3.0 and 3.1 lies about 0.025 off its plane, too much for the
  // tolerance of 0.001 used without a host.
  if (FCompartmentType == ctBoxAdvanced) {
    const TNavoTankHost* host = Host();
    const float tolerance = host != nullptr ? host->MaxTankDeviation() : 0.001f;
    float largest = 0.0f;
    for (int f = 0; f < 6; ++f) {
      const T3DPlane& plane = planes[static_cast<size_t>(f)];
      if (!ValidPlane(plane)) continue;
      T3DCoordinate corners[4];
      for (int k = 0; k < 4; ++k) corners[k] = FPoints[static_cast<size_t>(kFaceCorners[f][k])];
      const float warp = FaceDeviation(plane, corners);
      // Keeps the plane of the worst face, so that FErrorPlane shows where the box is warped most.
      if (warp > largest) {
        largest = warp;
        FErrorPlane = plane;
      }
    }
    if (!(largest <= tolerance)) {
      FError = true;
      FErrorReason = WarpedReason();
      return;
    }
    // The plane noted in the loop stays only with the warp error; within the tolerance it is
    // cleared again.
    FErrorPlane = {};
    BuildMesh(planes, min, max, FPoints);
  } else if (FCompartmentType == ctBoxSimple) {
    BuildMesh(planes, min, max, FPoints);
  }
}

}  // namespace navo
