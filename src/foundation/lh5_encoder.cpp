#include "foundation/lh5_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "foundation/lh5_format.h"

namespace navo::lh5 {
namespace {

constexpr int kNil = 0;
// Marks a dictionary node whose position is updated lazily ("percolated") on deletion.
constexpr int kPercolateFlag = 0x8000;
// Heads of the hashed child lists follow the node numbers. The slot of a (node, byte)
// pair only has to be the same at every lookup and differ for two bytes of one node;
// the reference's slot (node + 16 * byte) gives chains far longer than this hash does.
constexpr int kHashBits = 15;
constexpr int kHashBase = 2 * kDictionarySize;
constexpr int kMaxHashValue = kHashBase + (1 << kHashBits) - 1;
static_assert(kMaxHashValue <= 0xFFFF, "node numbers are stored in 16 bits");
constexpr int kTextSize = 2 * kDictionarySize + kMaxMatch;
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

// The working state of one encoding. Node numbers follow the reference dictionary tree:
// 1 … 8191 inner nodes, 8192 … 8447 the roots (one per byte value), 8192 … 16383 the
// leaves (text positions), from 16384 on the heads of the hashed child lists.
class TLh5Encoder {
 public:
  TLh5Encoder(std::span<const uint8_t> input, std::vector<uint8_t>& dest)
      : input_(input), writer_(dest) {}

  void Run() {
    InitDictionary();
    remainder_ = ReadInput(&text_[kDictionarySize], kDictionarySize + kMaxMatch);
    matchLen_ = 0;
    pos_ = kDictionarySize;
    InsertNode();
    if (matchLen_ > remainder_) matchLen_ = remainder_;
    while (remainder_ > 0) {
      int lastMatchLen = matchLen_;
      const int lastMatchPos = matchPos_;
      GetNextMatch();
      if (matchLen_ > remainder_) matchLen_ = remainder_;
      if (matchLen_ > lastMatchLen || lastMatchLen < kThreshold) {
        Output(text_[pos_ - 1], 0);
        continue;
      }
      Output(lastMatchLen + kMatchOffset, (pos_ - lastMatchPos - 2) & (kDictionarySize - 1));
      while (--lastMatchLen > 0) GetNextMatch();
      if (matchLen_ > remainder_) matchLen_ = remainder_;
    }
    SendBlock();
    writer_.Finish();
  }

 private:
  int ReadInput(uint8_t* to, int count) {
    const auto n = static_cast<int>(std::min<size_t>(count, input_.size() - inputPos_));
    if (n > 0) std::memcpy(to, input_.data() + inputPos_, n);
    inputPos_ += n;
    return n;
  }

  // ---- dictionary tree ----

  static int Hash(int node, int c) {
    const uint32_t spread = (static_cast<uint32_t>(node) * 2654435761u) >> (32 - kHashBits);
    return kHashBase + static_cast<int>(spread ^ static_cast<uint32_t>(c));
  }

  void InitDictionary() {
    for (int i = kDictionarySize; i <= kDictionarySize + 255; ++i) {
      level_[i] = 1;
      position_[i] = kNil;
    }
    for (int i = kDictionarySize; i < 2 * kDictionarySize; ++i) parent_[i] = kNil;
    avail_ = 1;
    for (int i = 1; i < kDictionarySize - 1; ++i) next_[i] = i + 1;
    next_[kDictionarySize - 1] = kNil;
    for (int i = kHashBase; i <= kMaxHashValue; ++i) next_[i] = kNil;
  }

  int Child(int q, int c) {
    int r = next_[Hash(q, c)];
    parent_[kNil] = q;  // sentinel ends the walk
    while (parent_[r] != q) r = next_[r];
    return r;
  }

  void MakeChild(int q, int c, int r) {
    const int h = Hash(q, c);
    const int t = next_[h];
    next_[h] = r;
    next_[r] = t;
    prev_[t] = r;
    prev_[r] = h;
    parent_[r] = q;
    ++childCount_[q];
  }

  void Split(int old) {
    const int fresh = avail_;
    avail_ = next_[fresh];
    childCount_[fresh] = 0;
    int t = prev_[old];
    prev_[fresh] = t;
    next_[t] = fresh;
    t = next_[old];
    next_[fresh] = t;
    prev_[t] = fresh;
    parent_[fresh] = parent_[old];
    level_[fresh] = matchLen_;
    position_[fresh] = pos_;
    MakeChild(fresh, text_[matchPos_ + matchLen_], old);
    MakeChild(fresh, text_[pos_ + matchLen_], pos_);
  }

  void InsertNode() {
    int q;
    int r;
    if (matchLen_ >= 4) {
      // The match at the previous position, one byte shorter, is a prefix of this one.
      --matchLen_;
      r = (matchPos_ + 1) | kDictionarySize;
      while ((q = parent_[r]) == kNil) r = next_[r];
      while (level_[q] >= matchLen_) {
        r = q;
        q = parent_[q];
      }
      int t = q;
      while ((position_[t] & kPercolateFlag) != 0) {
        position_[t] = pos_;
        t = parent_[t];
      }
      if (t < kDictionarySize) position_[t] = pos_ | kPercolateFlag;
    } else {
      q = text_[pos_] + kDictionarySize;
      const int c = text_[pos_ + 1];
      if ((r = Child(q, c)) == kNil) {
        MakeChild(q, c, pos_);
        matchLen_ = 1;
        return;
      }
      matchLen_ = 2;
    }
    for (;;) {
      int j;
      if (r >= kDictionarySize) {
        j = kMaxMatch;
        matchPos_ = r;
      } else {
        j = level_[r];
        matchPos_ = position_[r] & ~kPercolateFlag;
      }
      if (matchPos_ >= pos_) matchPos_ -= kDictionarySize;
      const uint8_t* t1 = &text_[pos_ + matchLen_];
      const uint8_t* t2 = &text_[matchPos_ + matchLen_];
      while (matchLen_ < j) {
        if (*t1 != *t2) {
          Split(r);
          return;
        }
        ++matchLen_;
        ++t1;
        ++t2;
      }
      if (matchLen_ >= kMaxMatch) break;
      position_[r] = pos_;
      q = r;
      if ((r = Child(q, *t1)) == kNil) {
        MakeChild(q, *t1, pos_);
        return;
      }
      ++matchLen_;
    }
    // A full-length match: the new position replaces the old leaf.
    int t = prev_[r];
    prev_[pos_] = t;
    next_[t] = pos_;
    t = next_[r];
    next_[pos_] = t;
    prev_[t] = pos_;
    parent_[pos_] = q;
    parent_[r] = kNil;
    next_[r] = pos_;  // lets a later lookup find the replacement
  }

  void DeleteNode() {
    if (parent_[pos_] == kNil) return;
    int r = prev_[pos_];
    int s = next_[pos_];
    next_[r] = s;
    prev_[s] = r;
    r = parent_[pos_];
    parent_[pos_] = kNil;
    if (r >= kDictionarySize || --childCount_[r] > 1) return;
    // r is left with one child: fold it into its parent.
    int t = position_[r] & ~kPercolateFlag;
    if (t >= pos_) t -= kDictionarySize;
    s = t;
    int q = parent_[r];
    int u;
    while (((u = position_[q]) & kPercolateFlag) != 0) {
      u &= ~kPercolateFlag;
      if (u >= pos_) u -= kDictionarySize;
      if (u > s) s = u;
      position_[q] = s | kDictionarySize;
      q = parent_[q];
    }
    if (q < kDictionarySize) {
      if (u >= pos_) u -= kDictionarySize;
      if (u > s) s = u;
      position_[q] = s | kDictionarySize | kPercolateFlag;
    }
    s = Child(r, text_[t + level_[r]]);
    t = prev_[s];
    u = next_[s];
    next_[t] = u;
    prev_[u] = t;
    t = prev_[r];
    next_[t] = s;
    prev_[s] = t;
    t = next_[r];
    prev_[t] = s;
    next_[s] = t;
    parent_[s] = parent_[r];
    parent_[r] = kNil;
    next_[r] = avail_;
    avail_ = r;
  }

  void GetNextMatch() {
    --remainder_;
    if (++pos_ == 2 * kDictionarySize) {
      std::memmove(&text_[0], &text_[kDictionarySize], kDictionarySize + kMaxMatch);
      remainder_ += ReadInput(&text_[kDictionarySize + kMaxMatch], kDictionarySize);
      pos_ = kDictionarySize;
    }
    DeleteNode();
    InsertNode();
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

  void CountTFreq() {
    std::fill(tFreq_.begin(), tFreq_.begin() + kNT, 0);
    const int n = UsedLength(cLen_.data(), kNC);
    int i = 0;
    while (i < n) {
      const int k = cLen_[i++];
      if (k != 0) {
        ++tFreq_[k + 2];
        continue;
      }
      int count = 1;
      while (i < n && cLen_[i] == 0) {
        ++i;
        ++count;
      }
      if (count <= 2) {
        tFreq_[0] += count;
      } else if (count <= 18) {
        ++tFreq_[1];
      } else if (count == 19) {
        ++tFreq_[0];
        ++tFreq_[1];
      } else {
        ++tFreq_[2];
      }
    }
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
    const int n = UsedLength(cLen_.data(), kNC);
    writer_.Put(kCBits, n);
    int i = 0;
    while (i < n) {
      const int k = cLen_[i++];
      if (k != 0) {
        PutT(k + 2);
        continue;
      }
      int count = 1;
      while (i < n && cLen_[i] == 0) {
        ++i;
        ++count;
      }
      if (count <= 2) {
        for (int z = 0; z < count; ++z) PutT(0);
      } else if (count <= 18) {
        PutT(1);
        writer_.Put(4, count - 3);
      } else if (count == 19) {
        PutT(0);
        PutT(1);
        writer_.Put(4, 15);
      } else {
        PutT(2);
        writer_.Put(kCBits, count - 20);
      }
    }
  }

  void PutT(int t) { writer_.Put(ptLen_[t], ptCode_[t]); }
  void EncodeC(int c) { writer_.Put(cLen_[c], cCode_[c]); }

  void EncodeP(unsigned p) {
    const int c = BitCount(p);
    writer_.Put(ptLen_[c], ptCode_[c]);
    if (c > 1) writer_.Put(c - 1, p & (0xFFFFu >> (17 - c)));
  }

  std::span<const uint8_t> input_;
  size_t inputPos_ = 0;
  TBitWriter writer_;
  THuffmanBuilder huffman_;

  // Dictionary. Bytes past the input's end stay zero until overwritten, so that the
  // output does not depend on memory contents.
  std::array<uint8_t, kTextSize> text_{};
  // 16-bit node numbers keep the tree in the processor's caches.
  std::array<uint16_t, kDictionarySize + 256> level_{};
  std::array<uint16_t, kDictionarySize + 256> childCount_{};
  std::array<uint16_t, kDictionarySize + 256> position_{};
  std::array<uint16_t, 2 * kDictionarySize> parent_{};
  std::array<uint16_t, 2 * kDictionarySize> prev_{};
  std::array<uint16_t, kMaxHashValue + 1> next_{};
  int pos_ = 0;
  int matchPos_ = 0;
  int matchLen_ = 0;
  int remainder_ = 0;
  int avail_ = 0;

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
  // About 400 KB of working state: on the heap, one per call.
  // Incompressible data grows by well under 1/64; reserving that avoids copying the
  // output as it grows (pages never written are never touched).
  dest.reserve(dest.size() + input.size() + input.size() / 64 + 64);
  auto encoder = std::make_unique<TLh5Encoder>(input, dest);
  encoder->Run();
}

}  // namespace navo::lh5
