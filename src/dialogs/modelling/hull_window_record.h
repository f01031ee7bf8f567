// The record one hull window keeps in the model file: its state and its place as
// fractions of the main window's client area, then its viewport's own record. Reading
// checks everything before anything is applied: a record that cannot be true is skipped
// whole, so a damaged layout never stops the model from loading.
#pragma once

#include <cstdint>

#include "foundation/file_buffer.h"

namespace navo {

struct TNavoHullWindowPlacement {
  int32_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
  float Top = 0.0f, Left = 0.0f, Height = 0.5f, Width = 0.5f;
};

// Bytes of the smallest record a file of Version can hold (no lights).
int32_t MinimalHullWindowRecordSize(TNavoFileVersion Version);

// The number of records that follow, bounded by what the bytes left can hold; 0 for a
// negative count or a read past the end.
int32_t ReadHullWindowCount(TNavoFileBuffer& Source);

void WriteHullWindowPlacement(TNavoFileBuffer& Destination, const TNavoHullWindowPlacement& Placement);

// Reads one record. The placement is checked (a window state out of range becomes normal,
// the fractions must be finite and are held to a few client sizes) and the viewport's
// bytes are copied into ViewportRecord (rewound, with Source's version) for the viewport
// to read. False when the record is damaged: the caller skips it and the records after it.
bool ReadHullWindowRecord(TNavoFileBuffer& Source, TNavoHullWindowPlacement& Placement,
                          TNavoFileBuffer& ViewportRecord);

}  // namespace navo
