#include "foundation/lh5_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

#include "foundation/lh5_format.h"

namespace navo::lh5 {
namespace {

// Match finder: hash chains over the first four bytes of each position (five for UTF-16
// text), and the latest position per hash of the first three bytes.
constexpr int kHashBits = 15;
constexpr int kHashSize = 1 << kHashBits;
constexpr int kHash3Bits = 12;
constexpr int kWindowMask = kDictionarySize - 1;
// Farthest match start behind the current position: the whole window (a distance code
// of 8191 copies from 8192 bytes back). The position 8192 back shares the current one's
// chain slot, which entering the current position overwrites, so the chain ends there.
constexpr int kMaxDistance = kDictionarySize;
constexpr int32_t kNoPosition = std::numeric_limits<int32_t>::min();
// Search bounds: the number of chain entries tried; a quarter of that in the lazy step
// once the match in hand is this long; a length at which the search stops. They cost
// about half a percent of size on text and make it several times faster: the editor
// compresses the whole language file at every save.
constexpr int kMaxChain = 24;
constexpr int kGoodLength = 4;
constexpr int kNiceLength = 128;
constexpr int kBlockBufferSize = 16384;
// A block is sent when the next flag byte, with up to eight 3-byte symbols, might not fit.
constexpr int kBlockFlushOffset = kBlockBufferSize - 3 * 8;

// Writes fields most significant bit first; the last partial byte is completed with 0-bits.
// Bytes gather in a small buffer that is appended to the destination when full.
class TBitWriter {
 public:
  explicit TBitWriter(std::vector<uint8_t>& dest) : dest_(dest) {}

  void Put(int n, uint32_t x) {
    acc_ = (acc_ << n) | (x & ((uint32_t{1} << n) - 1));
    count_ += n;
    if (count_ < 32) return;
    count_ -= 32;
    if (used_ + 4 > buffer_.size()) Flush();
    const auto word = static_cast<uint32_t>(acc_ >> count_);
    buffer_[used_++] = static_cast<uint8_t>(word >> 24);
    buffer_[used_++] = static_cast<uint8_t>(word >> 16);
    buffer_[used_++] = static_cast<uint8_t>(word >> 8);
    buffer_[used_++] = static_cast<uint8_t>(word);
  }

  void Finish() {
    Flush();
    while (count_ >= 8) {
      count_ -= 8;
      dest_.push_back(static_cast<uint8_t>(acc_ >> count_));
    }
    if (count_ > 0) dest_.push_back(static_cast<uint8_t>(acc_ << (8 - count_)));
    count_ = 0;
  }

 private:
  void Flush() {
    dest_.insert(dest_.end(), buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ = 0;
  }

  std::vector<uint8_t>& dest_;
  std::array<uint8_t, 4096> buffer_{};
  size_t used_ = 0;
  uint64_t acc_ = 0;
  int count_ = 0;
};

// Huffman code lengths and canonical codes, built exactly as the reference encoder does:
// a binary min-heap on frequency, depths beyond 16 folded to 16, lengths handed out from
// the longest to the symbols in the order in which they left the heap.
class THuffmanBuilder {
 public:
  // freq must have room for 2 * n - 1 entries (the inner nodes' frequencies go there).
  // Returns the root; below n it is the only used symbol (or 0 when none is used).
  int MakeTree(int n, uint32_t* freq, uint8_t* len, uint16_t* code) {
    n_ = n;
    freq_ = freq;
    heapSize_ = 0;
    heap_[1] = 0;
    for (int i = 0; i < n; ++i) {
      len[i] = 0;
      if (freq[i] != 0) heap_[++heapSize_] = i;
    }
    if (heapSize_ < 2) {
      code[heap_[1]] = 0;
      return heap_[1];
    }
    for (int i = heapSize_ / 2; i >= 1; --i) DownHeap(i);
    int sortedCount = 0;
    int avail = n;
    int k = 0;
    do {
      const int i = heap_[1];
      if (i < n) sorted_[sortedCount++] = i;
      heap_[1] = heap_[heapSize_--];
      DownHeap(1);
      const int j = heap_[1];
      if (j < n) sorted_[sortedCount++] = j;
      k = avail++;
      freq[k] = freq[i] + freq[j];
      heap_[1] = k;
      DownHeap(1);
      left_[k] = i;
      right_[k] = j;
    } while (heapSize_ > 1);
    MakeLengths(k, len);
    MakeCodes(n, len, code);
    return k;
  }

 private:
  void DownHeap(int i) {
    const int k = heap_[i];
    int j;
    while ((j = 2 * i) <= heapSize_) {
      if (j < heapSize_ && freq_[heap_[j]] > freq_[heap_[j + 1]]) ++j;
      if (freq_[k] <= freq_[heap_[j]]) break;
      heap_[i] = heap_[j];
      i = j;
    }
    heap_[i] = k;
  }

  void CountLengths(int root) {
    lengthCount_.fill(0);
    int stackSize = 0;
    stack_[stackSize++] = {root, 0};
    while (stackSize > 0) {
      const auto [node, depth] = stack_[--stackSize];
      if (node < n_) {
        ++lengthCount_[std::min(depth, kMaxCodeLength)];
        continue;
      }
      stack_[stackSize++] = {right_[node], depth + 1};
      stack_[stackSize++] = {left_[node], depth + 1};
    }
  }

  void MakeLengths(int root, uint8_t* len) {
    CountLengths(root);
    uint32_t sum = 0;
    for (int i = kMaxCodeLength; i > 0; --i) sum += uint32_t(lengthCount_[i]) << (kMaxCodeLength - i);
    // Folding deep leaves to 16 overfills the code space; each round drops one code of
    // length 16 and splits the longest shorter code into two.
    while (sum != (uint32_t{1} << kMaxCodeLength)) {
      --lengthCount_[kMaxCodeLength];
      for (int i = kMaxCodeLength - 1; i > 0; --i) {
        if (lengthCount_[i] != 0) {
          --lengthCount_[i];
          lengthCount_[i + 1] += 2;
          break;
        }
      }
      --sum;
    }
    int next = 0;
    for (int i = kMaxCodeLength; i > 0; --i) {
      for (int k = lengthCount_[i]; k > 0; --k) len[sorted_[next++]] = static_cast<uint8_t>(i);
    }
  }

  void MakeCodes(int n, const uint8_t* len, uint16_t* code) const {
    std::array<uint16_t, kMaxCodeLength + 2> start{};
    for (int i = 1; i <= kMaxCodeLength; ++i) {
      start[i + 1] = static_cast<uint16_t>((start[i] + lengthCount_[i]) << 1);
    }
    for (int i = 0; i < n; ++i) code[i] = start[len[i]]++;
  }

  struct TStackEntry {
    int node;
    int depth;
  };

  int n_ = 0;
  int heapSize_ = 0;
  uint32_t* freq_ = nullptr;
  std::array<int, kNC + 1> heap_{};
  std::array<int, 2 * kNC - 1> left_{};
  std::array<int, 2 * kNC - 1> right_{};
  std::array<int, kNC> sorted_{};
  std::array<TStackEntry, 2 * kNC> stack_{};
  std::array<int, kMaxCodeLength + 1> lengthCount_{};
};

struct TMatch {
  int length = 0;
  int position = 0;
};

// The working state of one encoding: LZ77 parsing with one lazy step over the
// 8192-byte window, then blocks of Huffman-coded symbols.
class TLh5Encoder {
 public:
  TLh5Encoder(std::span<const uint8_t> input, std::vector<uint8_t>& dest)
      : data_(input.data()), size_(static_cast<int>(input.size())), writer_(dest) {
    head_.fill(kNoPosition);
    head3_.fill(kNoPosition);
  }

  void Run() {
    int q = 0;
    TMatch current = Search(0, 0);
    while (q < size_) {
      // The match at q is taken only if the one at q + 1 is not longer, so the search at
      // q + 1 need only look for longer ones.
      const int floor = current.length >= kThreshold ? current.length : 0;
      const TMatch next = Search(q + 1, floor);
      if (next.length > current.length || current.length < kThreshold) {
        Output(data_[q], 0);
        ++q;
        current = next;
        continue;
      }
      Output(current.length + kMatchOffset, q - current.position - 1);
      const int end = q + current.length;
      for (int p = q + 2; p < end; ++p) Insert(p);
      q = end;
      current = Search(q, 0);
    }
    SendBlock();
    writer_.Finish();
  }

 private:
  // ---- match finder ----

  uint32_t Load4(int p) const {
    uint32_t word;
    std::memcpy(&word, data_ + p, 4);
    return word;
  }
  uint32_t Load3(int p) const {
    const uint8_t* s = data_ + p;
    return s[0] | (uint32_t{s[1]} << 8) | (uint32_t{s[2]} << 16);
  }
  // The 3 bytes at p, given the 4 bytes at p: on little-endian machines their low bytes.
  uint32_t Key3(int p, uint32_t word) const {
    if constexpr (std::endian::native == std::endian::little) return word & 0xFFFFFF;
    return Load3(p);
  }
  // Text stored as UTF-16 has a zero in every other byte, so 4 bytes hold only two
  // characters and their chains grow long; with a zero in bytes 1 and 3 the fifth byte
  // joins the key. (On big-endian machines other bytes are tested; any rule that depends
  // on the bytes at p alone is sound, as every candidate is compared byte by byte.)
  uint32_t ChainKey(int p, uint32_t word, int left) const {
    if ((word & 0xFF00FF00u) != 0 || left < 5) return word;
    return word ^ (uint32_t{data_[p + 4]} * 0x9E3779B1u);
  }
  static uint32_t Hash4(uint32_t key) { return (key * 2654435761u) >> (32 - kHashBits); }
  static uint32_t Hash3(uint32_t key) { return (key * 2654435761u) >> (32 - kHash3Bits); }

  // The earlier positions a search at p starts from.
  struct TCandidates {
    int32_t latest3 = kNoPosition;  // latest with the same 3-byte hash
    int32_t chain = kNoPosition;    // first of the 4-byte hash chain
  };

  // Enters p into the tables and returns the candidates it replaced there. A position
  // with fewer than 3 bytes behind it starts no match and is not entered.
  TCandidates Insert(int p) {
    TCandidates found;
    const int left = size_ - p;
    if (left < kThreshold) return found;
    if (left < 4) {
      const uint32_t h3 = Hash3(Load3(p));
      found.latest3 = head3_[h3];
      head3_[h3] = p;
      return found;
    }
    const uint32_t word = Load4(p);
    const uint32_t h3 = Hash3(Key3(p, word));
    found.latest3 = head3_[h3];
    head3_[h3] = p;
    const uint32_t h = Hash4(ChainKey(p, word, left));
    found.chain = head_[h];
    prev_[p & kWindowMask] = found.chain;
    head_[h] = p;
    return found;
  }

  // Enters p and returns its longest match found that is longer than floor (at least
  // 3 bytes), or a length of 0. Among equally long matches the nearest is kept.
  TMatch Search(int p, int floor) {
    const int maxLength = std::min(kMaxMatch, size_ - p);
    if (maxLength < kThreshold) return {};
    const TCandidates candidates = Insert(p);
    int32_t candidate = candidates.chain;
    const int32_t latest3 = candidates.latest3;
    if (floor >= maxLength) return {};
    const int nice = std::min(kNiceLength, maxLength);
    const int limit = p - kMaxDistance;
    const uint8_t* current = data_ + p;
    int best = std::max(floor, kThreshold - 1);
    TMatch found;
    // Matches of 3 bytes come from the latest position with the same 3-byte hash; longer
    // ones from the chain of the 4-byte hash, which stays short on text.
    if (best < 4 && latest3 >= limit) {
      const int length = MatchLength(data_ + latest3, current, maxLength);
      if (length > best) {
        best = length;
        found = {length, latest3};
        if (length >= nice) return found;
      }
    }
    int chain = floor >= kGoodLength ? kMaxChain / 4 : kMaxChain;
    while (candidate >= limit && chain-- > 0) {
      const uint8_t* earlier = data_ + candidate;
      // The byte that would make the match longer than the best one decides most misses.
      if (earlier[best] == current[best]) {
        const int length = MatchLength(earlier, current, maxLength);
        if (length > best) {
          best = length;
          found = {length, candidate};
          if (length >= nice) break;
        }
      }
      if (candidate == limit) break;  // its chain slot now holds p's link
      candidate = prev_[candidate & kWindowMask];
    }
    return found;
  }

  // Number of equal leading bytes of a and b, at most maxLength; 8 bytes per step.
  static int MatchLength(const uint8_t* a, const uint8_t* b, int maxLength) {
    int length = 0;
    while (length + 8 <= maxLength) {
      uint64_t x;
      uint64_t y;
      std::memcpy(&x, a + length, 8);
      std::memcpy(&y, b + length, 8);
      if (const uint64_t diff = x ^ y; diff != 0) {
        const int bits = std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                    : std::countl_zero(diff);
        return length + bits / 8;
      }
      length += 8;
    }
    while (length < maxLength && a[length] == b[length]) ++length;
    return length;
  }

  // ---- block buffer and Huffman coding ----

  void Output(unsigned c, unsigned p) {
    if ((outputMask_ >>= 1) == 0) {
      outputMask_ = 0x80;
      if (outputPos_ >= kBlockFlushOffset) {
        SendBlock();
        outputPos_ = 0;
      }
      flagPos_ = outputPos_++;
      block_[flagPos_] = 0;
    }
    block_[outputPos_++] = static_cast<uint8_t>(c);
    ++cFreq_[c];
    if (c < 256) return;
    block_[flagPos_] |= static_cast<uint8_t>(outputMask_);
    block_[outputPos_++] = static_cast<uint8_t>(p >> 8);
    block_[outputPos_++] = static_cast<uint8_t>(p);
    ++pFreq_[BitCount(p)];
  }

  // Number of significant bits of p: the distance symbol of distance p.
  static int BitCount(unsigned p) { return static_cast<int>(std::bit_width(p)); }

  void SendBlock() {
    int root = huffman_.MakeTree(kNC, cFreq_.data(), cLen_.data(), cCode_.data());
    const uint32_t size = cFreq_[root];
    writer_.Put(kBlockSizeBits, size);
    if (root >= kNC) {
      CountTFreq();
      root = huffman_.MakeTree(kNT, tFreq_.data(), ptLen_.data(), ptCode_.data());
      if (root >= kNT) {
        WritePtLen(kNT, kTBits, 3);
      } else {
        writer_.Put(kTBits, 0);
        writer_.Put(kTBits, root);
      }
      WriteCLen();
    } else {
      writer_.Put(kTBits, 0);
      writer_.Put(kTBits, 0);
      writer_.Put(kCBits, 0);
      writer_.Put(kCBits, root);
    }
    root = huffman_.MakeTree(kNP, pFreq_.data(), ptLen_.data(), ptCode_.data());
    if (root >= kNP) {
      WritePtLen(kNP, kPBits, -1);
    } else {
      writer_.Put(kPBits, 0);
      writer_.Put(kPBits, root);
    }
    WriteSymbols(size);
    std::fill(cFreq_.begin(), cFreq_.begin() + kNC, 0);
    std::fill(pFreq_.begin(), pFreq_.begin() + kNP, 0);
  }

  void WriteSymbols(uint32_t size) {
    int pos = 0;
    unsigned flags = 0;
    for (uint32_t i = 0; i < size; ++i) {
      if (i % 8 == 0) {
        flags = block_[pos++];
      } else {
        flags <<= 1;
      }
      if ((flags & 0x80) == 0) {
        EncodeC(block_[pos++]);
        continue;
      }
      EncodeC(block_[pos++] + 256);
      unsigned k = unsigned(block_[pos++]) << 8;
      k += block_[pos++];
      EncodeP(k);
    }
  }

  int UsedLength(const uint8_t* len, int n) const {
    while (n > 0 && len[n - 1] == 0) --n;
    return n;
  }

  // Walks the literal/length code lengths as symbols of the code-length code: a length
  // L as symbol L + 2, runs of zero lengths as symbols 0 to 2 with their extra bits.
  // emit(symbol, extraBits, extraValue); extraBits 0 means none.
  template <class Emit>
  void ForEachCLenSymbol(Emit emit) const {
    const int n = UsedLength(cLen_.data(), kNC);
    int i = 0;
    while (i < n) {
      const int k = cLen_[i++];
      if (k != 0) {
        emit(k + 2, 0, 0);
        continue;
      }
      int count = 1;
      while (i < n && cLen_[i] == 0) {
        ++i;
        ++count;
      }
      if (count <= 2) {
        for (int z = 0; z < count; ++z) emit(0, 0, 0);
      } else if (count <= 18) {
        emit(1, 4, count - 3);
      } else if (count == 19) {
        emit(0, 0, 0);
        emit(1, 4, 15);
      } else {
        emit(2, kCBits, count - 20);
      }
    }
  }

  void CountTFreq() {
    std::fill(tFreq_.begin(), tFreq_.begin() + kNT, 0);
    ForEachCLenSymbol([this](int symbol, int, int) { ++tFreq_[symbol]; });
  }

  void WritePtLen(int n, int nbit, int special) {
    n = UsedLength(ptLen_.data(), n);
    writer_.Put(nbit, n);
    int i = 0;
    while (i < n) {
      const int k = ptLen_[i++];
      if (k <= 6) {
        writer_.Put(3, k);
      } else {
        writer_.Put(k - 3, (1u << (k - 3)) - 2);
      }
      if (i == special) {
        while (i < 6 && ptLen_[i] == 0) ++i;
        writer_.Put(2, (i - 3) & 3);
      }
    }
  }

  void WriteCLen() {
    writer_.Put(kCBits, UsedLength(cLen_.data(), kNC));
    ForEachCLenSymbol([this](int symbol, int extraBits, int extraValue) {
      PutT(symbol);
      if (extraBits > 0) writer_.Put(extraBits, extraValue);
    });
  }

  void PutT(int t) { writer_.Put(ptLen_[t], ptCode_[t]); }
  void EncodeC(int c) { writer_.Put(cLen_[c], cCode_[c]); }

  void EncodeP(unsigned p) {
    const int c = BitCount(p);
    writer_.Put(ptLen_[c], ptCode_[c]);
    if (c > 1) writer_.Put(c - 1, p & (0xFFFFu >> (17 - c)));
  }


  const uint8_t* data_;
  int size_;
  TBitWriter writer_;
  THuffmanBuilder huffman_;

  // Per 4-byte hash the latest position entered; per window slot the position entered
  // before it with the same hash; per 3-byte hash the latest position. Positions stay below 2^31 (the size field is an Integer).
  std::array<int32_t, kHashSize> head_;
  std::array<int32_t, kDictionarySize> prev_{};
  std::array<int32_t, 1 << kHash3Bits> head3_;

  // Block buffer: per 8 symbols a flag byte, then 1 byte per literal, 3 per match.
  std::array<uint8_t, kBlockBufferSize> block_{};
  int outputPos_ = 0;
  unsigned outputMask_ = 0;
  int flagPos_ = 0;
  std::array<uint32_t, 2 * kNC - 1> cFreq_{};
  std::array<uint32_t, 2 * kNP - 1> pFreq_{};
  std::array<uint32_t, 2 * kNT - 1> tFreq_{};
  std::array<uint8_t, kNC> cLen_{};
  std::array<uint16_t, kNC> cCode_{};
  std::array<uint8_t, kNT> ptLen_{};
  std::array<uint16_t, kNT> ptCode_{};
};

}  // namespace

void EncodeLh5(std::span<const uint8_t> input, std::vector<uint8_t>& dest) {
  // About 200 KB of working state: on the heap, one per call.
  // Incompressible data grows by well under 1/64; reserving that avoids copying the
  // output as it grows (pages never written are never touched).
  dest.reserve(dest.size() + input.size() + input.size() / 64 + 64);
  auto encoder = std::make_unique<TLh5Encoder>(input, dest);
  encoder->Run();
}

}  // namespace navo::lh5
