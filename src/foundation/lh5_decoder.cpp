#include "foundation/lh5_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

#include "foundation/compression.h"
#include "foundation/lh5_format.h"
#include "foundation/user_strings.h"

namespace navo::lh5 {

void ThrowCorrupt() { throw TNavoCompressionError(GetUserString(5918)); }

namespace {

// Reads fields most significant bit first. The valid bits sit at the top of a 64-bit
// window; bits past the end of the data read as 0, so that decoding may look ahead, but
// taking them is noticed (Overrun).
class TBitReader {
 public:
  explicit TBitReader(std::span<const uint8_t> data)
      : next_(data.data()), end_(data.data() + data.size()) {
    Refill();
  }

  // More bits were taken than the data hold. Once the data are exhausted the window
  // holds bits_ bits, of which zeroBytes_ bytes' worth are the zeros fed in after them.
  bool Overrun() const { return zeroBytes_ > 0 && int64_t{zeroBytes_} * 8 > bits_; }

  // Afterwards at least 56 bits are in the window: enough for a literal/length code,
  // a distance code and its extra bits (16 + 16 + 12).
  void Refill() {
    if (bits_ > 56) return;
    if (end_ - next_ >= 8) {
      uint64_t word = 0;
      for (int i = 0; i < 8; ++i) word = (word << 8) | next_[i];
      window_ |= word >> bits_;
      next_ += (63 - bits_) >> 3;
      bits_ |= 56;
      return;
    }
    while (bits_ <= 56) {
      uint64_t byte = 0;
      if (next_ < end_) {
        byte = *next_++;
      } else {
        ++zeroBytes_;
      }
      window_ |= byte << (56 - bits_);
      bits_ += 8;
    }
  }

  // n from 1 to 32.
  uint32_t Peek(int n) const { return static_cast<uint32_t>(window_ >> (64 - n)); }

  void Skip(int n) {
    window_ <<= n;
    bits_ -= n;
  }

  // Takes n bits (0 to 32) from the window, which the caller has refilled.
  uint32_t Take(int n) {
    if (n == 0) return 0;
    const uint32_t value = Peek(n);
    Skip(n);
    return value;
  }

  // Refills, then takes n bits (0 to 32).
  uint32_t Get(int n) {
    Refill();
    return Take(n);
  }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t window_ = 0;
  int bits_ = 0;
  uint32_t zeroBytes_ = 0;  // zero bytes fed in after the end of the data
};

// Decoding table of one canonical prefix code: a first-level lookup of TableBits bits
// holding symbol and length; codes longer than that are decoded bit by bit from the
// code counts.
template <int TableBits, int AlphabetSize>
class TDecodeTable {
 public:
  // Every lookup yields symbol and consumes no bits.
  void SetSingle(int symbol) {
    if (symbol >= AlphabetSize) ThrowCorrupt();
    table_.fill(static_cast<uint16_t>(symbol << kSymbolShift));
  }

  // lengths holds AlphabetSize code lengths of at most 16 bits; they must fill the code
  // space exactly, or the code would be ambiguous or leave bit patterns undecodable.
  void Build(const uint8_t* lengths) {
    count_.fill(0);
    for (int i = 0; i < AlphabetSize; ++i) ++count_[lengths[i]];
    uint32_t space = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len) {
      space += uint32_t{count_[len]} << (kMaxCodeLength - len);
    }
    if (space != (uint32_t{1} << kMaxCodeLength)) ThrowCorrupt();

    std::array<uint16_t, kMaxCodeLength + 2> offset{};
    std::array<uint32_t, kMaxCodeLength + 2> nextCode{};
    for (int len = 1; len <= kMaxCodeLength; ++len) {
      offset[len + 1] = static_cast<uint16_t>(offset[len] + count_[len]);
      nextCode[len + 1] = (nextCode[len] + count_[len]) << 1;
    }
    for (int symbol = 0; symbol < AlphabetSize; ++symbol) {
      const int len = lengths[symbol];
      if (len == 0) continue;
      sorted_[offset[len]++] = static_cast<uint16_t>(symbol);
      const uint32_t code = nextCode[len]++;
      if (len > TableBits) {
        table_[code >> (len - TableBits)] = kLongCode;
        continue;
      }
      const uint32_t first = code << (TableBits - len);
      const uint32_t last = first + (uint32_t{1} << (TableBits - len));
      const auto entry = static_cast<uint16_t>((symbol << kSymbolShift) | len);
      std::fill(table_.begin() + first, table_.begin() + last, entry);
    }
  }

  // Needs 16 bits in the reader's window.
  int Decode(TBitReader& in) const {
    const uint16_t entry = table_[in.Peek(TableBits)];
    const int len = entry & kLengthMask;
    if (len == kLongCode) return DecodeLong(in);
    in.Skip(len);
    return entry >> kSymbolShift;
  }

 private:
  static constexpr int kSymbolShift = 5;
  static constexpr int kLengthMask = 31;
  static constexpr uint16_t kLongCode = 31;

  int DecodeLong(TBitReader& in) const {
    const uint32_t bits = in.Peek(kMaxCodeLength);
    int code = 0;
    int first = 0;
    int index = 0;
    for (int len = 1; len <= kMaxCodeLength; ++len) {
      code |= (bits >> (kMaxCodeLength - len)) & 1;
      const int count = count_[len];
      if (code - first < count) {
        const int at = index + code - first;
        if (at >= AlphabetSize) break;  // cannot happen for a code that fills its space
        in.Skip(len);
        return sorted_[at];
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    ThrowCorrupt();
  }

  std::array<uint16_t, 1 << TableBits> table_{};
  std::array<uint16_t, kMaxCodeLength + 1> count_{};
  std::array<uint16_t, AlphabetSize> sorted_{};
};

class TLh5Decoder {
 public:
  // The last position at which the output of allocated bytes has room for a longest
  // match, or all of size when it is all allocated.
  static size_t RoomyEnd(size_t allocated, size_t size) {
    return allocated == size ? size : allocated - kMaxMatch;
  }

  // Output allocated before the first block: a little, plus more than text and other
  // data of the suite's files usually expand to from each coded byte, so that they are
  // decoded without copying; it doubles from there as needed.
  static constexpr uint64_t kInitialOutput = uint64_t{1} << 16;
  static constexpr uint64_t kTypicalRatio = 8;

  explicit TLh5Decoder(std::span<const uint8_t> coded) : in_(coded), codedBytes_(coded.size()) {}

  // The output is first given room for what the coded bytes typically hold, then doubles
  // whenever it fills, never beyond the declared size. A declared size that the data do
  // not live up to thus costs memory for what they do hold, plus at most the one block
  // (16 MiB) that runs past their end before that is noticed: data that end before the
  // declared size is reached are corrupt, checked at every block header and at the end.
  std::vector<uint8_t> Run(size_t size) {
    std::vector<uint8_t> out(std::min<uint64_t>(size, kInitialOutput + kTypicalRatio * uint64_t{codedBytes_}));
    uint8_t* data = out.data();
    size_t pos = 0;
    // Below this position a longest match fits; beyond it the output grows first.
    size_t roomy = RoomyEnd(out.size(), size);
    uint32_t blockLeft = 0;
    while (pos < size) {
      if (blockLeft == 0) blockLeft = ReadBlockHeader();
      if (pos > roomy) [[unlikely]] {
        out.resize(std::min(size, 2 * out.size()));
        data = out.data();
        roomy = RoomyEnd(out.size(), size);
      }
      --blockLeft;
      in_.Refill();
      const int c = cTable_.Decode(in_);
      if (c < 256) {
        data[pos++] = static_cast<uint8_t>(c);
        continue;
      }
      const size_t distance = DecodeDistance() + 1;
      const size_t len = std::min<size_t>(c - kMatchOffset, size - pos);
      CopyMatch(data, pos, distance, len);
      pos += len;
    }
    if (in_.Overrun()) ThrowCorrupt();
    return out;
  }

 private:
  // Returns the block's symbol count. The 16-bit counter of the reference decoder is
  // decremented before it is tested, so a count of 0 stands for 65536 symbols: every
  // block yields output and a run of zero headers cannot stall the decoder.
  uint32_t ReadBlockHeader() {
    const uint32_t count = in_.Get(kBlockSizeBits);
    ReadPtLen(tTable_, kNT, kTBits, 3);
    ReadCLen();
    ReadPtLen(pTable_, kNP, kPBits, -1);
    if (in_.Overrun()) ThrowCorrupt();
    return count == 0 ? uint32_t{1} << kBlockSizeBits : count;
  }

  template <typename Table>
  void ReadPtLen(Table& table, int alphabetSize, int nbit, int special) {
    const int n = static_cast<int>(in_.Get(nbit));
    if (n == 0) {
      table.SetSingle(static_cast<int>(in_.Get(nbit)));
      return;
    }
    if (n > alphabetSize) ThrowCorrupt();
    std::array<uint8_t, kNT> lengths{};
    int i = 0;
    while (i < n) {
      int len = static_cast<int>(in_.Get(3));
      if (len == 7) {
        while (in_.Get(1) == 1) {
          if (++len > kMaxCodeLength) ThrowCorrupt();
        }
      }
      lengths[i++] = static_cast<uint8_t>(len);
      if (i == special) {
        // Up to three zero lengths skipped; the alphabet is longer than 6.
        for (int skip = static_cast<int>(in_.Get(2)); skip > 0; --skip) lengths[i++] = 0;
      }
    }
    table.Build(lengths.data());
  }

  void ReadCLen() {
    const int n = static_cast<int>(in_.Get(kCBits));
    if (n == 0) {
      cTable_.SetSingle(static_cast<int>(in_.Get(kCBits)));
      return;
    }
    if (n > kNC) ThrowCorrupt();
    std::array<uint8_t, kNC> lengths{};
    int i = 0;
    while (i < n) {
      in_.Refill();
      const int t = tTable_.Decode(in_);
      if (t > 2) {
        lengths[i++] = static_cast<uint8_t>(t - 2);
        continue;
      }
      int run = 1;
      if (t == 1) run = static_cast<int>(in_.Take(4)) + 3;
      if (t == 2) run = static_cast<int>(in_.Take(kCBits)) + 20;
      if (i + run > kNC) ThrowCorrupt();
      i += run;  // lengths are already 0
    }
    cTable_.Build(lengths.data());
  }

  uint32_t DecodeDistance() {
    const int p = pTable_.Decode(in_);
    if (p <= 1) return static_cast<uint32_t>(p);
    return (uint32_t{1} << (p - 1)) + in_.Take(p - 1);
  }

  // Copies len bytes starting distance bytes back; the copy may overlap its own output.
  static void CopyMatch(uint8_t* data, size_t pos, size_t distance, size_t len) {
    uint8_t* dst = data + pos;
    if (distance > pos) {
      // Reaches before the first byte, into dictionary slots never written: they read as 0.
      for (size_t k = 0; k < len; ++k) dst[k] = pos + k >= distance ? data[pos + k - distance] : 0;
      return;
    }
    const uint8_t* src = dst - distance;
    if (distance >= len) {
      std::memcpy(dst, src, len);
    } else if (distance == 1) {
      std::memset(dst, *src, len);
    } else {
      for (size_t k = 0; k < len; ++k) dst[k] = src[k];
    }
  }

  TBitReader in_;
  size_t codedBytes_;
  TDecodeTable<12, kNC> cTable_;
  TDecodeTable<8, kNT> tTable_;
  TDecodeTable<8, kNP> pTable_;
};

}  // namespace

std::vector<uint8_t> DecodeLh5(std::span<const uint8_t> coded, size_t size) {
  auto decoder = std::make_unique<TLh5Decoder>(coded);
  return decoder->Run(size);
}

uint64_t MaxDecodedSize(uint64_t codedBytes) {
  constexpr uint64_t kLimit = std::numeric_limits<uint64_t>::max() / 8 / kMaxBytesPerBlock;
  if (codedBytes >= kLimit) return std::numeric_limits<uint64_t>::max();
  const uint64_t blocks = (codedBytes * 8 + kMinBlockHeaderBits - 1) / kMinBlockHeaderBits;
  return blocks * kMaxBytesPerBlock;
}

}  // namespace navo::lh5
