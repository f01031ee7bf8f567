/*
 * Handles the fields that say what their numbers are, and the few types with a buffer form of
 * their own. Each method splits on the direction: a walk hands the number with its kind and rule
 * to FWalk and leaves the buffer alone, while saving and loading go through SaidField and Field to
 * FBuffer. The source location of the record's function is passed down all the way, so that traces
 * and the walk's reports name that function and not a helper in between.
 */
#include "foundation/field_transfer.h"

namespace navo {

namespace {
// One pair per thread, so a trace started on one thread does not collect names from another. The
// sets belong to the caller and must outlive the trace, which ends when nullptr is passed.
thread_local std::set<std::string>* tSaidWriters = nullptr;
thread_local std::set<std::string>* tWalkedWriters = nullptr;
}  // namespace

void TNavoFieldTransfer::TraceSaidWriters(std::set<std::string>* Saved, std::set<std::string>* Walked) {
  tSaidWriters = Saved;
  tWalkedWriters = Walked;
}

void TNavoFieldTransfer::NoteSaid(const std::source_location& Writer) {
  // The set keeps a function's name once, however many numbers it writes.
  if (tSaidWriters != nullptr) tSaidWriters->insert(Writer.function_name());
}

void TNavoFieldTransfer::NoteWalked(const std::source_location& Writer) {
  if (tWalkedWriters != nullptr) tWalkedWriters->insert(Writer.function_name());
}

// FBuffer is a reference and must be bound even though a walk uses no buffer. FScratch is declared
// before it in the class and so is built first; swapping the two declarations would bind the
// reference through an empty pointer.
TNavoFieldTransfer::TNavoFieldTransfer(TNavoFieldWalk& Walk, int32_t Version)
    : FScratch(std::make_unique<TNavoFileBuffer>()), FBuffer(*FScratch), FDirection(trWalk), FVersion(Version),
      FWalk(&Walk) {}

TNavoFieldTransfer::~TNavoFieldTransfer() = default;

void TNavoFieldTransfer::Said(float& Value, TNavoFieldKind Kind, const TNavoValueRule* Rule,
                              const std::source_location& Writer) {
  if (Walking()) {
    NoteWalked(Writer);
    FWalk->Number(Value, Kind, Rule);
  } else {
    // A fixed number follows no whole-model change, so saving it is not recorded as something a
    // walk has to reach.
    SaidField(Value, Writer, Kind != fkFixed);
  }
}

void TNavoFieldTransfer::Point(T3DCoordinate& Value, TNavoPointKind Kind, std::source_location Writer) {
  if (!Walking()) {
    SaidField(Value, Writer, Kind != pkFixed);
    return;
  }
  NoteWalked(Writer);
  float* axes[3] = {&Value.X, &Value.Y, &Value.Z};
  // Adding the axis to the X kind relies on the X, Y and Z kinds standing next to each other in
  // TNavoFieldKind: for an extent, i = 2 gives fkLengthZ. A pkFixed point gives fkFixed on all
  // three axes.
  for (int32_t i = 0; i < 3; ++i)
    FWalk->Number(*axes[i],
                  Kind == pkPlace    ? static_cast<TNavoFieldKind>(fkPlaceX + i)
                  : Kind == pkExtent ? static_cast<TNavoFieldKind>(fkLengthX + i)
                  : Kind == pkOffset ? static_cast<TNavoFieldKind>(fkOffsetX + i)
                                     : fkFixed,
                  nullptr);
}

void TNavoFieldTransfer::Point(T2DCoordinate& Value, TNavoFieldKind KindX, TNavoFieldKind KindY,
                               std::source_location Writer) {
  if (!Walking()) {
    SaidField(Value, Writer);
    return;
  }
  NoteWalked(Writer);
  FWalk->Number(Value.X, KindX, nullptr);
  FWalk->Number(Value.Y, KindY, nullptr);
}

void TNavoFieldTransfer::Bounds(float& Low, float& High, int32_t Axis, const TNavoValueRule* LowRule,
                                const TNavoValueRule* HighRule, std::source_location Writer) {
  if (Walking()) {
    NoteWalked(Writer);
    // Both ends go over in one call, since a walk that gets them one by one could not trade them.
    FWalk->Bounds(Low, High, Axis, LowRule, HighRule);
    return;
  }
  SaidField(Low, Writer);
  SaidField(High, Writer);
}

void TNavoFieldTransfer::Sides(float& Port, float& Starboard, TNavoFieldKind Kind, const TNavoValueRule* PortRule,
                               const TNavoValueRule* StarboardRule, std::source_location Writer) {
  if (Walking()) {
    NoteWalked(Writer);
    FWalk->Sides(Port, Starboard, Kind, PortRule, StarboardRule);
    return;
  }
  SaidField(Port, Writer);
  SaidField(Starboard, Writer);
}

void TNavoFieldTransfer::Numbers(TFloatArray& Values, TNavoFieldKind Kind, std::source_location Writer) {
  SaidNumbers(Values, Kind, nullptr, Writer);
}

void TNavoFieldTransfer::Numbers(TFloatArray& Values, TNavoFieldKind Kind, const TNavoValueRule& Rule,
                                 std::source_location Writer) {
  SaidNumbers(Values, Kind, &Rule, Writer);
}

// Both Numbers forms end here; a null Rule means that the values have none. An empty array still
// notes its writer on a walk, although no number is handed on.
void TNavoFieldTransfer::SaidNumbers(TFloatArray& Values, TNavoFieldKind Kind, const TNavoValueRule* Rule,
                                     const std::source_location& Writer) {
  if (!Walking()) {
    SaidField(Values, Writer);
    return;
  }
  NoteWalked(Writer);
  for (float& v : Values) FWalk->Number(v, Kind, Rule);
}

void TNavoFieldTransfer::Plane(T3DPlane& Value, int32_t Across, const TNavoValueRule* DirectionRule,
                               const TNavoValueRule* PlaceRule, std::source_location Writer) {
  if (Walking()) {
    NoteWalked(Writer);
    FWalk->Plane(Value, Across, DirectionRule, PlaceRule);
  } else {
    SaidField(Value, Writer);
  }
}

void TNavoFieldTransfer::Box(T3DCoordinate& Low, T3DCoordinate& High, std::source_location Writer) {
  if (!Walking()) {
    SaidField(Low, Writer);
    SaidField(High, Writer);
    return;
  }
  NoteWalked(Writer);
  float* low[3] = {&Low.X, &Low.Y, &Low.Z};
  float* high[3] = {&High.X, &High.Y, &High.Z};
  // The walk pairs the corners by axis, low x with high x and so on, whereas the file holds the
  // whole low corner before the high one.
  for (int32_t axis = 0; axis < 3; ++axis) FWalk->Bounds(*low[axis], *high[axis], axis, nullptr, nullptr);
}

// SaidNumbers deals with a walk itself, so a walk gets here only for an array stored without a
// kind, and that is reported as unsaid.
void TNavoFieldTransfer::Field(TFloatArray& Values, std::source_location Writer) {
  if (Walking()) {
    FWalk->Unsaid(Writer);
    return;
  }
  if (Saving()) {
    FBuffer.Add(static_cast<int32_t>(Values.size()), Values, Writer);
    return;
  }
  // The stored count is read into n only to get past it in file order; it is not used after the
  // load.
  int32_t n = 0;
  FBuffer.Load(n, Values, Writer);
}

// A walk passes over colours, dates and texts without reporting them as unsaid, because no
// whole-model change applies to them.
void TNavoFieldTransfer::Color(TColor& Value, std::source_location Reader) {
  if (Walking()) return;
  if (Saving())
    FBuffer.Add(Value);
  else
    FBuffer.LoadColor(Value, Reader);
}

void TNavoFieldTransfer::DateTime(TDateTime& Value, std::source_location Reader) {
  if (Walking()) return;
  if (Saving())
    FBuffer.AddDateTime(Value);
  else
    FBuffer.LoadDateTime(Value, Reader);
}

// This and WideString both take a std::string, so the type alone could not choose the stored form;
// the record picks it by the method it calls, and must keep to it for old files to load.
void TNavoFieldTransfer::AnsiString(std::string& Value, std::source_location Reader) {
  if (Walking()) return;
  if (Saving())
    FBuffer.AddAnsiString(Value);
  else
    FBuffer.LoadAnsiString(Value, Reader);
}

void TNavoFieldTransfer::WideString(std::string& Value, std::source_location Reader) {
  if (Walking()) return;
  if (Saving())
    FBuffer.AddWideString(Value);
  else
    FBuffer.LoadWideString(Value, Reader);
}

}  // namespace navo
