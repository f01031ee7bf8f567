// The readers' rules for loading data: an enumeration stored out of its range reads as
// its default with a warning, rather than refusing the model or keeping a value no code
// handles.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/field_transfer.h"
#include "geometry/notices.h"

namespace navo {

// How the notice of an ordinal out of range begins.
inline constexpr const char* kUnknownOrdinalNotice = "Unknown ";

// Stored when it lies in 0 .. Last; otherwise Default, noted in Notices when given.
inline int32_t CheckedOrdinal(int32_t Stored, int32_t Last, int32_t Default, TNavoNotices* Notices,
                              const char* What) {
  if (Stored >= 0 && Stored <= Last) return Stored;
  if (Notices != nullptr)
    Notices->Add(std::string(kUnknownOrdinalNotice) + What + " " + std::to_string(Stored) + " read as the default",
                 TNavoNoticeKind::Warning);
  return Default;
}

// An enumeration stored as Int32, read by CheckedOrdinal.
template <class E>
void TransferOrdinal(TNavoFieldTransfer& T, E& Value, int32_t Last, E Default, TNavoNotices* Notices,
                     const char* What) {
  T.As<int32_t>(Value, [&](int32_t stored) { return static_cast<E>(CheckedOrdinal(stored, Last, Default, Notices, What)); });
}

}  // namespace navo
