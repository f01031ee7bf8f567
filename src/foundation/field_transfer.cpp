#include "foundation/field_transfer.h"

namespace navo {

TNavoFieldTransfer::TNavoFieldTransfer(TNavoFieldWalk& Walk, int32_t Version)
    : FScratch(std::make_unique<TNavoFileBuffer>()), FBuffer(*FScratch), FDirection(trWalk), FVersion(Version),
      FWalk(&Walk) {}

TNavoFieldTransfer::~TNavoFieldTransfer() = default;

void TNavoFieldTransfer::Said(float& Value, TNavoFieldKind Kind, const TNavoValueRule* Rule,
                              const std::source_location& Writer) {
  if (Walking())
    FWalk->Number(Value, Kind, Rule);
  else if (Saving())
    FBuffer.Add(Value, Writer);
  else
    FBuffer.Load(Value);
}

void TNavoFieldTransfer::Point(T3DCoordinate& Value, TNavoPointKind Kind, std::source_location Writer) {
  if (!Walking()) {
    Field(Value, Writer);
    return;
  }
  float* axes[3] = {&Value.X, &Value.Y, &Value.Z};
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
    Field(Value, Writer);
    return;
  }
  FWalk->Number(Value.X, KindX, nullptr);
  FWalk->Number(Value.Y, KindY, nullptr);
}

void TNavoFieldTransfer::Bounds(float& Low, float& High, int32_t Axis, const TNavoValueRule* LowRule,
                                const TNavoValueRule* HighRule, std::source_location Writer) {
  if (Walking()) {
    FWalk->Bounds(Low, High, Axis, LowRule, HighRule);
    return;
  }
  Field(Low, Writer);
  Field(High, Writer);
}

void TNavoFieldTransfer::Sides(float& Port, float& Starboard, TNavoFieldKind Kind, const TNavoValueRule* PortRule,
                               const TNavoValueRule* StarboardRule, std::source_location Writer) {
  if (Walking()) {
    FWalk->Sides(Port, Starboard, Kind, PortRule, StarboardRule);
    return;
  }
  Field(Port, Writer);
  Field(Starboard, Writer);
}

void TNavoFieldTransfer::Numbers(TFloatArray& Values, TNavoFieldKind Kind, std::source_location Writer) {
  if (!Walking()) {
    Field(Values, Writer);
    return;
  }
  for (float& v : Values) FWalk->Number(v, Kind, nullptr);
}

void TNavoFieldTransfer::Box(T3DCoordinate& Low, T3DCoordinate& High, std::source_location Writer) {
  if (!Walking()) {
    Field(Low, Writer);
    Field(High, Writer);
    return;
  }
  float* low[3] = {&Low.X, &Low.Y, &Low.Z};
  float* high[3] = {&High.X, &High.Y, &High.Z};
  for (int32_t axis = 0; axis < 3; ++axis) FWalk->Bounds(*low[axis], *high[axis], axis, nullptr, nullptr);
}

void TNavoFieldTransfer::Field(TFloatArray& Values, std::source_location Writer) {
  if (Walking()) {
    FWalk->Unsaid(Writer);
    return;
  }
  if (Saving()) {
    FBuffer.Add(static_cast<int32_t>(Values.size()), Values, Writer);
    return;
  }
  int32_t n = 0;
  FBuffer.Load(n, Values);
}

void TNavoFieldTransfer::Color(TColor& Value) {
  if (Walking()) return;
  if (Saving())
    FBuffer.Add(Value);
  else
    FBuffer.LoadColor(Value);
}

void TNavoFieldTransfer::DateTime(TDateTime& Value) {
  if (Walking()) return;
  if (Saving())
    FBuffer.AddDateTime(Value);
  else
    FBuffer.LoadDateTime(Value);
}

void TNavoFieldTransfer::AnsiString(std::string& Value) {
  if (Walking()) return;
  if (Saving())
    FBuffer.AddAnsiString(Value);
  else
    FBuffer.LoadAnsiString(Value);
}

void TNavoFieldTransfer::WideString(std::string& Value) {
  if (Walking()) return;
  if (Saving())
    FBuffer.AddWideString(Value);
  else
    FBuffer.LoadWideString(Value);
}

}  // namespace navo
