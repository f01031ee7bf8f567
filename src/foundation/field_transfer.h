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
//
// A stored number also says what it is (Number, Point, Bounds): a place along an axis, a
// length, an area, a weight, ... or nothing that follows. Saving and loading write and
// read it as Field does, the same bytes; a third direction, the walk, hands each said
// number to a TNavoFieldWalk (a whole-model move or scale, the unit switch, their
// checks) and names the writer of every number that says nothing (Field on a Single),
// so that a record cannot store a number the whole-model changes do not know.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/file_buffer.h"
#include "foundation/value_rules.h"
#include "platform/value_types.h"

namespace navo {

enum TNavoTransferDirection : uint8_t { trSave, trLoad, trWalk };

// What a stored number is, and so how it follows the whole model.
enum TNavoFieldKind : uint8_t {
  fkPlaceX, fkPlaceY, fkPlaceZ,     // a place along x, y or z: a move shifts it, a scale multiplies it
  fkLengthX, fkLengthY, fkLengthZ,  // a length along x, y or z: a move keeps it, a scale takes the factor's size
  fkLength,                         // a length of no one direction (a size, a wire)
  fkDepthZ,                         // a place along z counted downward (a keel's underside below the base line)
  fkOwnLength,                      // a machine's own length (a jib, a wire): the unit switch converts it, nothing else
  fkOwnArea,                        // a machine's own area: the unit switch converts it, nothing else
  fkArea,
  fkVolume,
  fkWeight,   // entered as a mass: converted by the unit switch only
  fkMoment,   // a weight times a lever, entered as such
  fkAngle,
  fkRatio,    // a share, a factor, a count of no unit
  fkDensity,  // a relative density or a mass per volume
  fkFixed,    // a number that follows nothing (a requirement of a rule, a view setting)
  fkPlateThickness,  // a plate's thickness in millimetres or inches: only the unit switch converts it
  // A place counted from a perpendicular or the base line that a mirror keeps on its side
  // (the midship location, the design draught): a move shifts it, a scale takes the
  // factor's size.
  fkSizedPlaceX, fkSizedPlaceY, fkSizedPlaceZ,
  fkPressure,  // a force per area (the wind's): converted by the unit switch only
  fkTrim,     // a difference of heights from one end to the other: a scale multiplies it by the
              // vertical factor, a mirror along the ship turns its sign
  // A signed step along x, y or z from a point that is placed itself (a curve's end
  // tangent, an object's centre from where it stands, a column of a placing matrix): a
  // move keeps it, a scale multiplies it, its sign included, so that a mirror turns it over.
  fkOffsetX, fkOffsetY, fkOffsetZ,
  // A direction in plan, degrees from x toward y (a crane's slewing): a mirror in y turns
  // it to its negative, a mirror in x to 180 degrees less it; nothing else changes it.
  fkBearing,
  // A machine's own length across its heading (a jib's centre beside its axis): the unit
  // switch converts it, a mirror in x or in y puts it on the other side.
  fkOwnLengthAcross,
  // A stretch along x, y or z, the factor a placed geometry of its own frame is multiplied
  // by: a move keeps it, a scale multiplies it, sign and all (a mirror turns it over).
  fkStretchX, fkStretchY, fkStretchZ,
};
// The kind of each axis of a point: a place in space, or an extent along each axis.
enum TNavoPointKind : uint8_t { pkPlace, pkExtent, pkFixed, pkOffset };

// What a walk over a record's fields does with each said number. Rule, when given, is
// the setter's rule of that number: a change it would break refuses the whole change.
class TNavoFieldWalk {
 public:
  virtual ~TNavoFieldWalk() = default;
  virtual void Number(float& Value, TNavoFieldKind Kind, const TNavoValueRule* Rule) = 0;
  // The two ends of a stretch along Axis, places: a mirror trades them, so that the
  // stretch keeps its order (an aft end stays aft).
  virtual void Bounds(float& Low, float& High, int32_t Axis, const TNavoValueRule* LowRule,
                      const TNavoValueRule* HighRule) = 0;
  // A number of Kind read on the port side and its starboard twin: a mirror in y trades
  // them.
  virtual void Sides(float& Port, float& Starboard, TNavoFieldKind Kind, const TNavoValueRule* PortRule,
                     const TNavoValueRule* StarboardRule) = 0;
  // A side of the ship stored as an ordinal: a mirror in y trades Port and Starboard.
  virtual void Side(int32_t& Value, int32_t Port, int32_t Starboard) = 0;
  // A number whose record said nothing of what it is, written by Writer.
  virtual void Unsaid(const std::source_location& Writer) = 0;
  // A plane (a cut's, a frame's) that follows the points it holds: a plane standing
  // across the axis Across (0 x, 1 y, 2 z) keeps its direction and its place follows that
  // axis; Across -1, a plane of any direction, becomes the plane of the changed points.
  // The rules are those of its direction's numbers and of its place (-d).
  virtual void Plane(T3DPlane& Value, int32_t Across, const TNavoValueRule* DirectionRule,
                     const TNavoValueRule* PlaceRule) {}
  // The two ends of a stretch along Axis as Bounds, either of which may be no number (an
  // end at the hull's shell, which the record keeps in a form of its own): a mirror
  // trades them all the same, the end that is no number included. A walk that moves no
  // end hears the numbers as Bounds or as places.
  virtual void Ends(std::optional<float>& Low, std::optional<float>& High, int32_t Axis,
                    const TNavoValueRule* LowRule, const TNavoValueRule* HighRule) {
    if (Low.has_value() && High.has_value())
      Bounds(*Low, *High, Axis, LowRule, HighRule);
    else if (Low.has_value())
      Number(*Low, static_cast<TNavoFieldKind>(fkPlaceX + Axis), LowRule);
    else if (High.has_value())
      Number(*High, static_cast<TNavoFieldKind>(fkPlaceX + Axis), HighRule);
  }
};

class TNavoFieldTransfer {
 public:
  // Version is the version the record is written at or was read from: a
  // TNavoFileVersion for the model file's records, or a file's own record version.
  TNavoFieldTransfer(TNavoFileBuffer& Buffer, TNavoTransferDirection Direction, int32_t Version)
      : FBuffer(Buffer), FDirection(Direction), FVersion(Version) {}
  // A walk over the fields a record of Version holds: nothing is read or written.
  TNavoFieldTransfer(TNavoFieldWalk& Walk, int32_t Version);
  ~TNavoFieldTransfer();

  // While given, the functions of this thread whose said numbers a saving transfer wrote
  // (Saved) and a walk handed on (Walked): how a test finds a record whose numbers are
  // saved yet walked by no whole-model change. nullptr (the default) stops each.
  static void TraceSaidWriters(std::set<std::string>* Saved, std::set<std::string>* Walked);

  bool Saving() const { return FDirection == trSave; }
  bool Loading() const { return FDirection == trLoad; }
  bool Walking() const { return FDirection == trWalk; }
  int32_t Version() const { return FVersion; }
  TNavoFileBuffer& Buffer() const { return FBuffer; }
  TNavoFieldWalk& Walk() const { return *FWalk; }
  // The record's version holds what came with Since.
  bool Holds(int32_t Since) const { return FVersion >= Since; }
  bool Before(int32_t Version) const { return FVersion < Version; }

  // A field in the buffer's own form for its type (numbers, bool, string, coordinates,
  // planes, JPEG images).
  template <class T>
  void Field(T& Value, std::source_location Writer = std::source_location::current()) {
    if (Walking()) {
      if constexpr (StoresNumbers<T>()) FWalk->Unsaid(Writer);
      return;
    }
    if (!Saving()) {
      FBuffer.Load(Value, Writer);
      return;
    }
    // The record's own function is the writer of its Singles, not this one.
    if constexpr (StoresNumbers<T>())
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
  // A Single that says what it is; Rule is its setter's rule, checked before a
  // whole-model change stores it.
  void Number(float& Value, TNavoFieldKind Kind, std::source_location Writer = std::source_location::current()) {
    Said(Value, Kind, nullptr, Writer);
  }
  void Number(float& Value, TNavoFieldKind Kind, const TNavoValueRule& Rule,
              std::source_location Writer = std::source_location::current()) {
    Said(Value, Kind, &Rule, Writer);
  }
  // The same, with a rule for the value loaded (as Field's).
  template <class Rule>
  void Number(float& Value, TNavoFieldKind Kind, Rule AfterLoad,
              std::source_location Writer = std::source_location::current()) {
    Said(Value, Kind, nullptr, Writer);
    if (Loading()) AfterLoad(Value);
  }
  // A point whose three Singles are all of Kind.
  void Point(T3DCoordinate& Value, TNavoPointKind Kind, std::source_location Writer = std::source_location::current());
  template <class Rule>
  void Point(T3DCoordinate& Value, TNavoPointKind Kind, Rule AfterLoad,
             std::source_location Writer = std::source_location::current()) {
    Point(Value, Kind, Writer);
    if (Loading()) AfterLoad(Value);
  }
  // A pair of Singles (x, y) of the kinds given.
  void Point(T2DCoordinate& Value, TNavoFieldKind KindX, TNavoFieldKind KindY,
             std::source_location Writer = std::source_location::current());
  // Two Singles, the ends of a stretch along Axis (aft and forward, low and high), in
  // that order.
  void Bounds(float& Low, float& High, int32_t Axis, const TNavoValueRule* LowRule = nullptr,
              const TNavoValueRule* HighRule = nullptr, std::source_location Writer = std::source_location::current());
  // Two Singles of Kind, the port side's and the starboard side's, in that order.
  void Sides(float& Port, float& Starboard, TNavoFieldKind Kind, const TNavoValueRule* PortRule = nullptr,
             const TNavoValueRule* StarboardRule = nullptr, std::source_location Writer = std::source_location::current());
  // A side of the ship (an enumeration), saved as its Int32 ordinal; loading keeps a
  // valid ordinal (Valid), else sets Fallback.
  template <class E, class Valid>
  void Side(E& Value, E Port, E Starboard, E Fallback, Valid IsValid) {
    if (Walking()) {
      int32_t side = static_cast<int32_t>(Value);
      FWalk->Side(side, static_cast<int32_t>(Port), static_cast<int32_t>(Starboard));
      Value = static_cast<E>(side);
      return;
    }
    As<int32_t>(Value, [&](int32_t Stored) { return IsValid(Stored) ? static_cast<E>(Stored) : Fallback; });
  }
  // Int32 n, then n Singles of Kind.
  void Numbers(TFloatArray& Values, TNavoFieldKind Kind, std::source_location Writer = std::source_location::current());
  // The same, each kept by its setter's Rule.
  void Numbers(TFloatArray& Values, TNavoFieldKind Kind, const TNavoValueRule& Rule,
               std::source_location Writer = std::source_location::current());
  // The four Singles a, b, c, d of a plane that follows the points it holds (see
  // TNavoFieldWalk::Plane).
  void Plane(T3DPlane& Value, int32_t Across, const TNavoValueRule* DirectionRule = nullptr,
             const TNavoValueRule* PlaceRule = nullptr, std::source_location Writer = std::source_location::current());
  // Two points, the low and the high corner of a box along each axis, in that order (three
  // Singles each): a walk hands each axis's two ends as Bounds, so that a mirror trades them.
  void Box(T3DCoordinate& Low, T3DCoordinate& High, std::source_location Writer = std::source_location::current());

  // Fields with a writer of their own name: a colour reads as 0 when the data ends.
  void Color(TColor& Value, std::source_location Reader = std::source_location::current());
  void DateTime(TDateTime& Value, std::source_location Reader = std::source_location::current());
  void AnsiString(std::string& Value, std::source_location Reader = std::source_location::current());
  void WideString(std::string& Value, std::source_location Reader = std::source_location::current());

  // A field stored as another type, such as an enumeration stored as its ordinal: saving
  // writes ToStored(Value), loading reads a Stored (0 when the data ends) and sets Value
  // to FromStored of it.
  template <class Stored, class T, class Encode, class Decode>
  void As(T& Value, Encode ToStored, Decode FromStored, std::source_location Writer = std::source_location::current()) {
    if (Walking()) {
      if constexpr (std::is_same_v<Stored, float>) FWalk->Unsaid(Writer);
      return;
    }
    if (Saving()) {
      if constexpr (std::is_same_v<Stored, float>)
        FBuffer.Add(static_cast<Stored>(ToStored(std::as_const(Value))), Writer);
      else
        FBuffer.Add(static_cast<Stored>(ToStored(std::as_const(Value))));
      return;
    }
    Stored stored{};
    FBuffer.Load(stored, Writer);
    Value = FromStored(stored);
  }
  // The same, saved as static_cast<Stored>(Value).
  template <class Stored, class T, class Decode>
  void As(T& Value, Decode FromStored, std::source_location Writer = std::source_location::current()) {
    As<Stored>(Value, [](const T& v) { return static_cast<Stored>(v); }, FromStored, Writer);
  }

  // A raw block of Size bytes; when the data ends, loading sets Error without a message,
  // as the buffer's raw reader does.
  void Raw(void* Block, int32_t Size, std::source_location Reader = std::source_location::current()) {
    if (Walking()) return;
    if (Saving())
      FBuffer.Add(static_cast<const void*>(Block), Size);
    else
      FBuffer.Load(Block, Size, Reader);
  }

  // A value written for a field that no longer exists: loading reads and drops it.
  template <class T>
  void Reserved(T Value) {
    Field(Value);
  }

  // A field, or a group of fields (a function without arguments), that came with Since.
  // Loaded, a group is read by the function that names it, also when its own reads are
  // its parts'.
  template <class T>
  void Since(int32_t Version, T&& ValueOrGroup, std::source_location Writer = std::source_location::current()) {
    if (Holds(Version)) Transfer(ValueOrGroup, Writer);
  }
  // A group of fields of every version, such as parts that read by field lists of their
  // own: loaded, read by the function that names it.
  template <class Parts>
  void Group(Parts&& Fields, std::source_location Reader = std::source_location::current()) {
    Transfer(Fields, Reader);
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
  // made on save): Save gets the buffer to write to, Load the buffer to read from. A
  // walk runs neither: what they store walks by a transfer of its own.
  template <class Save, class Load>
  void Custom(Save SaveFields, Load LoadFields) {
    if (Walking()) return;
    if (Saving())
      SaveFields(FBuffer);
    else
      LoadFields(FBuffer);
  }

 private:
  // The types the buffer writes as Singles.
  template <class T>
  static constexpr bool StoresNumbers() {
    return std::is_same_v<T, float> || std::is_same_v<T, T2DCoordinate> || std::is_same_v<T, T3DCoordinate> ||
           std::is_same_v<T, T3DPlane> || std::is_same_v<T, TNavoTransformationMatrix> ||
           std::is_same_v<T, TFloatArray>;
  }
  void Said(float& Value, TNavoFieldKind Kind, const TNavoValueRule* Rule, const std::source_location& Writer);
  void SaidNumbers(TFloatArray& Values, TNavoFieldKind Kind, const TNavoValueRule* Rule,
                   const std::source_location& Writer);
  // A field whose Singles have said what they are, saved or loaded.
  // Follows: a number that follows something of a whole-model change, which a walk must
  // then reach.
  template <class T>
  void SaidField(T& Value, const std::source_location& Writer, bool Follows = true) {
    TNavoFileBuffer::TSaying saying;
    if (Saving() && Follows) NoteSaid(Writer);
    Field(Value, Writer);
  }
  static void NoteSaid(const std::source_location& Writer);
  static void NoteWalked(const std::source_location& Writer);

  template <class T>
  void Transfer(T& ValueOrGroup, const std::source_location& Writer) {
    if constexpr (std::is_invocable_v<T&>) {
      if (Loading()) TNavoFileBuffer::NoteGroupReader(Writer);
      ValueOrGroup();
    } else
      Field(ValueOrGroup, Writer);
  }

  // A walk's buffer: none is read or written, yet Buffer() names one.
  std::unique_ptr<TNavoFileBuffer> FScratch;
  TNavoFileBuffer& FBuffer;
  TNavoTransferDirection FDirection;
  int32_t FVersion;
  TNavoFieldWalk* FWalk = nullptr;
};

}  // namespace navo
