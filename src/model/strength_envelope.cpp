/*
 * Keeps a curve of points in an array that may hold spare slots behind the valid ones, edits it,
 * moves it to and from the model file and interpolates in it. Only the first FCount points belong
 * to the curve, and after each edit FCapacity equals the array's size. EnvelopeValueAt searches
 * neighbouring pairs for ascending X, so points added out of order need SortPoints first.
 * SetEnvelopeType and SetPoint report a change; adding, inserting, deleting and reordering points
 * do not.
 */
#include "model/strength_envelope.h"

#include <algorithm>
#include <cmath>

#include "foundation/file_versions.h"
#include "foundation/user_strings.h"
#include "model/model_reading.h"
#include "model/store_value.h"

namespace navo {

namespace {

// Two Singles per point.
constexpr int32_t kEnvelopePointSize = 8;

bool ValidEnvelopeIndex(int32_t Index, int32_t Count) { return Index >= 0 && Index < Count; }

}  // namespace

TNavoEnvelope::TNavoEnvelope(TNavoModelOwner* Owner) : TNavoShipBase(Owner) {}

TNavoEnvelope::~TNavoEnvelope() = default;

void TNavoEnvelope::SetEnvelopeType(TNavoEnvelopeType Value) {
  if (StoreDifferent(FEnvelopeType, Value)) Changed();
}

void TNavoEnvelope::SetCapacity(int32_t Value) {
  Value = std::max<int32_t>(Value, 0);
  // Slots gained here are zero points and stay outside the curve until Add or InsertPoint raises
  // FCount.
  FPoints.resize(static_cast<size_t>(Value));
  FCapacity = Value;
  FCount = std::min(FCount, Value);
}

T2DCoordinate TNavoEnvelope::GetPoint(int32_t Index) const {
  if (!ValidEnvelopeIndex(Index, FCount)) return {};
  return FPoints[static_cast<size_t>(Index)];
}

void TNavoEnvelope::SetPoint(int32_t Index, const T2DCoordinate& Point) {
  if (!ValidEnvelopeIndex(Index, FCount)) return;
  FPoints[static_cast<size_t>(Index)] = Point;
  Changed();
}

void TNavoEnvelope::Add(float X, float Y) {
  if (FCount == FCapacity) SetCapacity(FCapacity + 5);
  FPoints[static_cast<size_t>(FCount)] = T2DCoordinate{X, Y};
  ++FCount;
}

void TNavoEnvelope::InsertPoint(int32_t Index) {
  if (Index < 0 || Index > FCount) return;
  // With 3 points and a capacity of 8, this cuts the array to 4 slots, the insertion makes it 5,
  // and the resize below drops the last, which is the spare slot and not a point.
  SetCapacity(FCount + 1);
  FPoints.insert(FPoints.begin() + Index, T2DCoordinate{});
  FPoints.resize(static_cast<size_t>(FCapacity));
  ++FCount;
}

void TNavoEnvelope::DeletePoint(int32_t Index) {
  if (!ValidEnvelopeIndex(Index, FCount)) return;
  FPoints.erase(FPoints.begin() + Index);
  --FCount;
  // The erase shortened the array but not FCapacity; this brings the two together again, which Add
  // relies on when it compares FCount with FCapacity.
  SetCapacity(FCount);
}

void TNavoEnvelope::SortPoints() {
  // Stops at FCount: the spare slots hold (0, 0) and would otherwise be sorted in among the real
  // points.
  std::stable_sort(FPoints.begin(), FPoints.begin() + FCount,
                   [](const T2DCoordinate& A, const T2DCoordinate& B) { return A.X < B.X; });
}

void TNavoEnvelope::TurnOver() { std::reverse(FPoints.begin(), FPoints.begin() + FCount); }

void TNavoEnvelope::Assign(const TNavoShipBase& Org) {
  TNavoShipBase::Assign(Org);
  const auto* envelope = dynamic_cast<const TNavoEnvelope*>(&Org);
  if (envelope == nullptr || envelope == this) return;
  FEnvelopeType = envelope->FEnvelopeType;
  FCount = envelope->FCount;
  // Takes over the valid points without the spare slots, so the copy starts full and its next Add
  // grows the array.
  FPoints.assign(envelope->FPoints.begin(), envelope->FPoints.begin() + FCount);
  FCapacity = FCount;
}

void TNavoEnvelope::Clear() {
  FPoints.clear();
  FCapacity = 0;
  FCount = 0;
  FEnvelopeType = etShearSea;
}

void TNavoEnvelope::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  // Saving only reads the fields.
  const_cast<TNavoEnvelope*>(this)->Transfer(t);
}

void TNavoEnvelope::LoadBinary(TNavoFileBuffer& Source) {
  TNavoFieldTransfer t(Source, trLoad, Source.Version());
  Transfer(t);
}

void TNavoEnvelope::Transfer(TNavoFieldTransfer& t) {
  // A code other than the nine types means the record is not an envelope's: taking its
  // low byte would turn damage into a plausible curve.
  TNavoEnvelopeType type = FEnvelopeType;
  t.As<int32_t>(
      type, [&](TNavoEnvelopeType Type) { return t.Before(fv425) && Type > etSaggingHarbour ? etSaggingHarbour : Type; },
      OrdinalUpTo<TNavoEnvelopeType>(etSaggingDredging));
  int32_t n = FCount;
  if (t.Loading())
    n = LoadCount(t.Buffer(), kEnvelopePointSize);
  else
    t.Field(n);
  // Read into a curve of their own: a record that fails leaves the envelope as it was.
  TNavo2DCoordinateArray read(t.Loading() ? static_cast<size_t>(n) : 0);
  // Saving walks the envelope's own points, loading fills the separate curve, and both share the
  // loop below.
  TNavo2DCoordinateArray& points = t.Loading() ? read : FPoints;
  for (int32_t i = 0; i < n; ++i) {
    T2DCoordinate& point = points[static_cast<size_t>(i)];
    // A place along the ship, and the allowed force or moment in kN or kN·m whatever the
    // project's units.
    t.Point(point, fkPlaceX, fkFixed);
    if (t.Loading() && (!std::isfinite(point.X) || !std::isfinite(point.Y)))
      throw TNavoModelReadError(GetUserString(2641));
  }
  // Saving ends here, and so does a load with a buffer error, before any member is assigned.
  if (!t.Loading() || t.Buffer().Error()) return;
  FEnvelopeType = type;
  FPoints = std::move(read);
  FCount = n;
  FCapacity = n;
}

double EnvelopeValueAt(const TNavo2DCoordinateArray& Curve, int32_t Count, double X) {
  const int32_t n = std::min<int32_t>(Count, static_cast<int32_t>(Curve.size()));
  for (int32_t i = 1; i < n; ++i) {
    const T2DCoordinate& a = Curve[static_cast<size_t>(i - 1)];
    const T2DCoordinate& b = Curve[static_cast<size_t>(i)];
    // Both ends are included, so where two pairs meet the earlier one answers: with (0, 100), (10,
    // 200), (10, 50), X = 10 gives 200.
    if (X < a.X || X > b.X) continue;
    const double span = static_cast<double>(b.X) - a.X;
    if (span <= 0.0) return a.Y;
    // Between (0, 100) and (10, 200), X = 2.5 gives 100 + 100 * 2.5 / 10 = 125.
    return a.Y + (static_cast<double>(b.Y) - a.Y) * (X - a.X) / span;
  }
  return 0.0;
}

}  // namespace navo
