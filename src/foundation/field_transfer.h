// One list of a record's fields for both directions. A record's transfer function names
// each field once, in file order, with the version that brought it; run on a saving
// transfer it writes the fields its version holds, run on a loading transfer it reads
// them back. A field the version does not hold is neither written nor read: on load it
// keeps what the record set before (its default).
//
//   void TNavoThing::Transfer(TNavoFieldTransfer& t) {
//     t.Field(FName);
//     t.Since(fv160, FWidth);
//     t.As<int32_t>(FKind, [](int32_t k) { return k == 1 ? kSquare : kRound; });
//     if (t.Before(fv210)) return;
//     t.Since(fv230, [&] { t.Field(FLength); t.Color(FColor); });
//   }
//
// Saving only reads the fields, so a record's const save may run its transfer function
// on itself. Reads keep the buffer's rules: a read past the end sets its Error flag and
// leaves the field as the buffer's reader leaves it.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/file_buffer.h"
#include "platform/value_types.h"

namespace navo {

enum TNavoTransferDirection : uint8_t { trSave, trLoad };

class TNavoFieldTransfer {
 public:
  // Version is the version the record is written at or was read from: a
  // TNavoFileVersion for the model file's records, or a file's own record version.
  TNavoFieldTransfer(TNavoFileBuffer& Buffer, TNavoTransferDirection Direction, int32_t Version)
      : FBuffer(Buffer), FDirection(Direction), FVersion(Version) {}

  bool Saving() const { return FDirection == trSave; }
  bool Loading() const { return FDirection == trLoad; }
  int32_t Version() const { return FVersion; }
  TNavoFileBuffer& Buffer() const { return FBuffer; }
  // The record's version holds what came with Since.
  bool Holds(int32_t Since) const { return FVersion >= Since; }
  bool Before(int32_t Version) const { return FVersion < Version; }

  // A field in the buffer's own form for its type (numbers, bool, string, coordinates,
  // planes, JPEG images).
  template <class T>
  void Field(T& Value, std::source_location Writer = std::source_location::current()) {
    if (!Saving()) {
      FBuffer.Load(Value);
      return;
    }
    // The record's own function is the writer of its Singles, not this one.
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, T2DCoordinate> || std::is_same_v<T, T3DCoordinate> ||
                  std::is_same_v<T, T3DPlane> || std::is_same_v<T, TNavoTransformationMatrix>)
      FBuffer.Add(std::as_const(Value), Writer);
    else
      FBuffer.Add(std::as_const(Value));
  }
  // Int32 n, then the n Singles.
  void Field(TFloatArray& Values, std::source_location Writer = std::source_location::current());
  // A field with a rule for the value loaded (a range it is clamped to, a default for a
  // value that cannot be meant); the rule runs after every load, also a failed one.
  template <class T, class Rule>
  void Field(T& Value, Rule AfterLoad, std::source_location Writer = std::source_location::current()) {
    Field(Value, Writer);
    if (Loading()) AfterLoad(Value);
  }
  // Fields with a writer of their own name: a colour reads as 0 when the data ends.
  void Color(TColor& Value);
  void DateTime(TDateTime& Value);
  void AnsiString(std::string& Value);
  void WideString(std::string& Value);

  // A field stored as another type, such as an enumeration stored as its ordinal: saving
  // writes ToStored(Value), loading reads a Stored (0 when the data ends) and sets Value
  // to FromStored of it.
  template <class Stored, class T, class Encode, class Decode>
  void As(T& Value, Encode ToStored, Decode FromStored, std::source_location Writer = std::source_location::current()) {
    if (Saving()) {
      if constexpr (std::is_same_v<Stored, float>)
        FBuffer.Add(static_cast<Stored>(ToStored(std::as_const(Value))), Writer);
      else
        FBuffer.Add(static_cast<Stored>(ToStored(std::as_const(Value))));
      return;
    }
    Stored stored{};
    FBuffer.Load(stored);
    Value = FromStored(stored);
  }
  // The same, saved as static_cast<Stored>(Value).
  template <class Stored, class T, class Decode>
  void As(T& Value, Decode FromStored, std::source_location Writer = std::source_location::current()) {
    As<Stored>(Value, [](const T& v) { return static_cast<Stored>(v); }, FromStored, Writer);
  }

  // A raw block of Size bytes; when the data ends, loading sets Error without a message,
  // as the buffer's raw reader does.
  void Raw(void* Block, int32_t Size) {
    if (Saving())
      FBuffer.Add(static_cast<const void*>(Block), Size);
    else
      FBuffer.Load(Block, Size);
  }

  // A value written for a field that no longer exists: loading reads and drops it.
  template <class T>
  void Reserved(T Value) {
    Field(Value);
  }

  // A field, or a group of fields (a function without arguments), that came with Since.
  template <class T>
  void Since(int32_t Version, T&& ValueOrGroup, std::source_location Writer = std::source_location::current()) {
    if (Holds(Version)) Transfer(ValueOrGroup, Writer);
  }
  // Newer from Since on, Older in the versions before; each a field or a group.
  template <class Newer, class Older>
  void Since(int32_t Version, Newer&& NewerForm, Older&& OlderForm,
             std::source_location Writer = std::source_location::current()) {
    if (Holds(Version))
      Transfer(NewerForm, Writer);
    else
      Transfer(OlderForm, Writer);
  }

  // What is saved and loaded differently beyond a conversion (lists of parts, pictures
  // made on save): Save gets the buffer to write to, Load the buffer to read from.
  template <class Save, class Load>
  void Custom(Save SaveFields, Load LoadFields) {
    if (Saving())
      SaveFields(FBuffer);
    else
      LoadFields(FBuffer);
  }

 private:
  template <class T>
  void Transfer(T& ValueOrGroup, const std::source_location& Writer) {
    if constexpr (std::is_invocable_v<T&>)
      ValueOrGroup();
    else
      Field(ValueOrGroup, Writer);
  }

  TNavoFileBuffer& FBuffer;
  TNavoTransferDirection FDirection;
  int32_t FVersion;
};

}  // namespace navo
