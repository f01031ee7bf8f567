// Guards for reading the model's records: stored counts are checked against the bytes
// left before anything is allocated, and damaged references end the read. An enumeration
// the loading data stores out of its range reads as its default with a warning, rather
// than refusing the model or keeping a value no code handles.
#pragma once

#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <stdexcept>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/finite_reads.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/notices.h"

namespace navo {

// The ship model's errors: an index outside a list, a record that cannot be read.
class TNavoModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A model record that cannot be read: a count that cannot be true, or a reference to
// something the record does not hold. The model refuses the whole file.
class TNavoModelReadError : public TNavoModelError {
 public:
  using TNavoModelError::TNavoModelError;
};

// Reads an Int32 count of records of at least MinRecordSize bytes each. A count that is
// negative or needs more bytes than are left throws TNavoModelReadError; a count that
// could not be read at all (end of data) is 0, with the buffer's error set. The count is
// read by Reader, the record that holds the list.
inline int32_t LoadCount(TNavoFileBuffer& Source, int32_t MinRecordSize,
                         std::source_location Reader = std::source_location::current()) {
  int32_t n = 0;
  Source.Load(n, Reader);
  if (Source.Error()) return 0;
  const int64_t left = Source.BytesLeft();
  if (n < 0 || static_cast<int64_t>(n) * (MinRecordSize > 0 ? MinRecordSize : 1) > left)
    throw TNavoModelReadError(GetUserString(2640));
  return n;
}

// The reading of an ordinal that refuses values outside 0 .. Last, for
// TNavoFieldTransfer::As<int32_t>.
template <class E>
auto OrdinalUpTo(int32_t Last) {
  return [Last](int32_t value) {
    if (value < 0 || value > Last) throw TNavoModelReadError(GetUserString(2641));
    return static_cast<E>(value);
  };
}

// Reads an ordinal and refuses values outside 0 .. Last.
template <class E>
E LoadOrdinal(TNavoFileBuffer& Source, int32_t Last) {
  int32_t value = 0;
  Source.Load(value);
  return OrdinalUpTo<E>(Last)(value);
}

// Stored when it lies in 0 .. Last; otherwise Default, noted in Notices when given with
// user string Notice ("Unknown overflow method %1 read as the default", %1 the stored
// number) and marked as read as the default.
inline int32_t CheckedOrdinal(int32_t Stored, int32_t Last, int32_t Default, TNavoNotices* Notices, int32_t Notice) {
  if (Stored >= 0 && Stored <= Last) return Stored;
  if (Notices != nullptr)
    Notices->Add(TNavoNotice{.Text = FormatUserString(Notice, {std::to_string(Stored)}),
                             .Kind = TNavoNoticeKind::Warning,
                             .ReadAsDefault = true});
  return Default;
}

// An enumeration stored as Int32, read by CheckedOrdinal.
template <class E>
void TransferOrdinal(TNavoFieldTransfer& T, E& Value, int32_t Last, E Default, TNavoNotices* Notices, int32_t Notice) {
  T.As<int32_t>(Value, [&](int32_t stored) { return static_cast<E>(CheckedOrdinal(stored, Last, Default, Notices, Notice)); });
}

// A part with a SaveBinary and a LoadBinary of its own.
template <class Part>
void TransferPart(TNavoFieldTransfer& t, Part& Item) {
  t.Custom([&](TNavoFileBuffer& d) { Item.SaveBinary(d); }, [&](TNavoFileBuffer& s) { Item.LoadBinary(s); });
}

// A list of plain records: an Int32 count, then each record's fields as ItemFields lists
// them. Loading reads the count with LoadCount and replaces Items.
template <class T, class Fields>
void TransferList(TNavoFieldTransfer& t, std::vector<T>& Items, int32_t MinRecordSize, Fields ItemFields) {
  // A walk reads no count: it walks the records there are.
  if (t.Saving())
    t.Buffer().Add(static_cast<int32_t>(Items.size()));
  else if (t.Loading())
    Items.assign(static_cast<size_t>(LoadCount(t.Buffer(), MinRecordSize)), T{});
  for (T& item : Items) ItemFields(item);
}

// A list of owned records with their own SaveBinary and LoadBinary: an Int32 count, then
// the records. Loading reads the count with LoadCount and appends what NewItem makes. A
// walk passes them by: each record walks by a field list of its own.
template <class T, class Make>
void TransferRecords(TNavoFieldTransfer& t, std::vector<std::unique_ptr<T>>& Items, int32_t MinRecordSize,
                     Make NewItem) {
  if (t.Walking()) return;
  TNavoFileBuffer& buffer = t.Buffer();
  if (t.Saving()) {
    buffer.Add(static_cast<int32_t>(Items.size()));
    for (const auto& item : Items) item->SaveBinary(buffer);
    return;
  }
  const int32_t n = LoadCount(buffer, MinRecordSize);
  for (int32_t i = 0; i < n; ++i) {
    std::unique_ptr<T> item = NewItem();
    item->LoadBinary(buffer);
    Items.push_back(std::move(item));
  }
}

}  // namespace navo
