#include "foundation/field_transfer.h"

namespace navo {

void TNavoFieldTransfer::Field(TFloatArray& Values, std::source_location Writer) {
  if (Saving()) {
    FBuffer.Add(static_cast<int32_t>(Values.size()), Values, Writer);
    return;
  }
  int32_t n = 0;
  FBuffer.Load(n, Values);
}

void TNavoFieldTransfer::Color(TColor& Value) {
  if (Saving())
    FBuffer.Add(Value);
  else
    FBuffer.LoadColor(Value);
}

void TNavoFieldTransfer::DateTime(TDateTime& Value) {
  if (Saving())
    FBuffer.AddDateTime(Value);
  else
    FBuffer.LoadDateTime(Value);
}

void TNavoFieldTransfer::AnsiString(std::string& Value) {
  if (Saving())
    FBuffer.AddAnsiString(Value);
  else
    FBuffer.LoadAnsiString(Value);
}

void TNavoFieldTransfer::WideString(std::string& Value) {
  if (Saving())
    FBuffer.AddWideString(Value);
  else
    FBuffer.LoadWideString(Value);
}

}  // namespace navo
