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
  SetCapacity(FCount + 1);
  FPoints.insert(FPoints.begin() + Index, T2DCoordinate{});
  FPoints.resize(static_cast<size_t>(FCapacity));
  ++FCount;
}

void TNavoEnvelope::DeletePoint(int32_t Index) {
  if (!ValidEnvelopeIndex(Index, FCount)) return;
  FPoints.erase(FPoints.begin() + Index);
  --FCount;
  SetCapacity(FCount);
}

void TNavoEnvelope::SortPoints() {
  std::stable_sort(FPoints.begin(), FPoints.begin() + FCount,
                   [](const T2DCoordinate& A, const T2DCoordinate& B) { return A.X < B.X; });
}

void TNavoEnvelope::Scale(const T3DCoordinate& ScaleVector) {
  for (int32_t i = 0; i < FCount; ++i) FPoints[static_cast<size_t>(i)].X *= ScaleVector.X;
  if (ScaleVector.X < 0.0f) std::reverse(FPoints.begin(), FPoints.begin() + FCount);
}

void TNavoEnvelope::Translate(const T3DCoordinate& Translation) {
  for (int32_t i = 0; i < FCount; ++i) FPoints[static_cast<size_t>(i)].X += Translation.X;
}

void TNavoEnvelope::Assign(const TNavoShipBase& Org) {
  TNavoShipBase::Assign(Org);
  const auto* envelope = dynamic_cast<const TNavoEnvelope*>(&Org);
  if (envelope == nullptr || envelope == this) return;
  FEnvelopeType = envelope->FEnvelopeType;
  FCount = envelope->FCount;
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
  int32_t code = FEnvelopeType;
  if (Destination.Version() < fv425 && code > etSaggingHarbour) code = etSaggingHarbour;
  Destination.Add(code);
  Destination.Add(FCount);
  for (int32_t i = 0; i < FCount; ++i) Destination.Add(FPoints[static_cast<size_t>(i)]);
}

void TNavoEnvelope::LoadBinary(TNavoFileBuffer& Source) {
  // A code other than the nine types means the record is not an envelope's: taking its
  // low byte would turn damage into a plausible curve.
  const auto type = LoadOrdinal<TNavoEnvelopeType>(Source, etSaggingDredging);
  const int32_t n = LoadCount(Source, kEnvelopePointSize);
  TNavo2DCoordinateArray points(static_cast<size_t>(n));
  for (T2DCoordinate& point : points) {
    Source.Load(point);
    if (!std::isfinite(point.X) || !std::isfinite(point.Y))
      throw TNavoModelReadError(GetUserString(2641));
  }
  if (Source.Error()) return;
  FEnvelopeType = type;
  FPoints = std::move(points);
  FCount = n;
  FCapacity = n;
}

double EnvelopeValueAt(const TNavo2DCoordinateArray& Curve, int32_t Count, double X) {
  const int32_t n = std::min<int32_t>(Count, static_cast<int32_t>(Curve.size()));
  for (int32_t i = 1; i < n; ++i) {
    const T2DCoordinate& a = Curve[static_cast<size_t>(i - 1)];
    const T2DCoordinate& b = Curve[static_cast<size_t>(i)];
    if (X < a.X || X > b.X) continue;
    const double span = static_cast<double>(b.X) - a.X;
    if (span <= 0.0) return a.Y;
    return a.Y + (static_cast<double>(b.Y) - a.Y) * (X - a.X) / span;
  }
  return 0.0;
}

}  // namespace navo
