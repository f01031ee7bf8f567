// Exchange files written by hand from their layouts: little-endian Int32 and Single,
// one-byte Booleans, texts as an Int32 length and their bytes. Independent of the
// product's file buffer, so a test checks the layout and not the writer against itself.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"

namespace navo::exchangetest {

struct TBytes {
  std::vector<uint8_t> Data;
  TBytes& Byte(uint8_t V) {
    Data.push_back(V);
    return *this;
  }
  TBytes& Bool(bool V) { return Byte(V ? 1 : 0); }
  TBytes& Int(int32_t V) {
    uint32_t u;
    std::memcpy(&u, &V, 4);
    for (int i = 0; i < 4; ++i) Data.push_back(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
  }
  TBytes& Float(float V) {
    int32_t i;
    std::memcpy(&i, &V, 4);
    return Int(i);
  }
  TBytes& Text(const std::string& V) {
    Int(static_cast<int32_t>(V.size()));
    Data.insert(Data.end(), V.begin(), V.end());
    return *this;
  }
  TBytes& Append(const TBytes& Other) {
    Data.insert(Data.end(), Other.Data.begin(), Other.Data.end());
    return *this;
  }
  // The first N bytes.
  TBytes Cut(size_t N) const {
    TBytes cut;
    cut.Data.assign(Data.begin(), Data.begin() + static_cast<std::ptrdiff_t>(std::min(N, Data.size())));
    return cut;
  }
  void Into(TNavoFileBuffer& Buffer) const {
    Buffer.Clear();
    Buffer.LoadFromStream(Data);
  }
};

// A weight item at fv438: description, group index, weight, centre (X, Y, Z), aft and
// forward ends, light-ship flag, variable weight, free-surface moment.
inline TBytes WeightItemBytes(const std::string& Description, int32_t Group, float Weight, float X, float Y, float Z,
                              float Aft, float Forward) {
  TBytes b;
  b.Text(Description).Int(Group).Float(Weight).Float(X).Float(Y).Float(Z).Float(Aft).Float(Forward);
  b.Bool(false).Bool(false).Float(0.0f);
  return b;
}

}  // namespace navo::exchangetest
