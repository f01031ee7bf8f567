// The fields the criteria's field lists share: a number a file holds must be a number,
// an enumeration stored as its ordinal falls back to a default, a reference to a sibling
// is stored as its position in the section, and a counted list of rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <source_location>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/finite_reads.h"
#include "stability/criteria_record.h"
#include "stability/criterion_support.h"

namespace navo {

// The rule after each load of a criterion's number: one that is not finite makes the
// record damaged.
inline constexpr auto kFiniteNumber = [](const auto& Value) { RefuseNonFinite(Value); };

inline void TransferCompareType(TNavoFieldTransfer& t, TNavoCompareType& Value, TNavoCompareType Default) {
  t.As<int32_t>(Value, [Default](int32_t Stored) { return CompareTypeFromFile(Stored, Default); });
}

inline void TransferFreeboardType(TNavoFieldTransfer& t, TNavoFreeboardType& Value, TNavoFreeboardType Default) {
  t.As<int32_t>(Value, [Default](int32_t Stored) {
    return Stored >= ftMinimum && Stored <= ftAverageMidships ? static_cast<TNavoFreeboardType>(Stored) : Default;
  });
}

// Reference as its position among Self's siblings (-1 for none); loading reads the
// position into Index, which the section resolves once every sibling is read.
inline void TransferReference(TNavoFieldTransfer& t, const TNavoCriterionbase& Self,
                              const TNavoCriterionbase* Reference, int32_t& Index) {
  t.As<int32_t>(Index, [&](int32_t) { return ReferenceIndex(Self, Reference); }, [](int32_t Stored) { return Stored; });
}

// The Int32 count of Rows: saving writes their number, loading reads it and makes that
// many rows of their defaults. A count below 0, above Max or beyond what the data left
// holds at MinRowBytes a row makes the record damaged.
template <class T>
void TransferCount(TNavoFieldTransfer& t, std::vector<T>& Rows, int32_t Max, int32_t MinRowBytes) {
  auto n = static_cast<int32_t>(Rows.size());
  t.Field(n);
  if (!t.Loading()) return;
  if (n < 0 || n > Max || int64_t{n} * MinRowBytes > t.Buffer().BytesLeft())
    throw TNavoCriteriaFileError(DamagedCriteriaText(t.Buffer()));
  Rows.assign(static_cast<size_t>(n), T{});
}

// The count, then each row by its fields (Row).
template <class T, class Row>
void TransferRows(TNavoFieldTransfer& t, std::vector<T>& Rows, int32_t Max, int32_t MinRowBytes, Row Fields) {
  TransferCount(t, Rows, Max, MinRowBytes);
  for (T& row : Rows) Fields(row);
}

// A table of wind speeds by height above the waterline (height, speed): a regulation's,
// which follows no change of the model.
inline void TransferWindSpeeds(TNavoFieldTransfer& t, std::vector<T2DCoordinate>& Rows,
                               std::source_location Writer = std::source_location::current()) {
  constexpr int32_t kMaxWindSpeedRows = 10000;
  TransferRows(t, Rows, kMaxWindSpeedRows, 8, [&](T2DCoordinate& Row) {
    t.Number(Row.X, fkFixed, kFiniteNumber, Writer);
    t.Number(Row.Y, fkFixed, kFiniteNumber, Writer);
  });
}

}  // namespace navo
