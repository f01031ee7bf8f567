#include "foundation/compression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "foundation/lha_archive.h"
#include "foundation/sample_data.h"
#include "support/lh5_stream_builder.h"
#include "support/peak_memory.h"

namespace navo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(std::string_view text) { return {text.begin(), text.end()}; }

Bytes Compress(std::span<const uint8_t> input) {
  Bytes out;
  CompressStream(input, out);
  return out;
}

void SetDeclaredSize(Bytes& stream, uint32_t size) {
  for (int i = 0; i < 4; ++i) stream[i] = static_cast<uint8_t>(size >> (8 * i));
}

using test::TStreamBuilder;

void ExpectCorrupt(const Bytes& stream) {
  try {
    DecompressStream(stream);
    ADD_FAILURE() << "no error for a stream of " << stream.size() << " bytes";
  } catch (const TNavoCompressionError& e) {
    EXPECT_STREQ(e.what(), "Compressed file is corrupt");
  }
}

// ---- known streams ----

struct TKnownStream {
  const char* name;
  Bytes input;
  Bytes stream;
};

void PrintTo(const TKnownStream& c, std::ostream* os) { *os << c.name; }

class KnownStreamTest : public ::testing::TestWithParam<TKnownStream> {};

TEST_P(KnownStreamTest, EncodesByteForByteAndDecodesBack) {
  const TKnownStream& known = GetParam();
  EXPECT_EQ(Compress(known.input), known.stream);
  EXPECT_EQ(DecompressStream(known.stream), known.input);
}

INSTANTIATE_TEST_SUITE_P(
    Compression, KnownStreamTest,
    ::testing::Values(
        TKnownStream{"empty", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        TKnownStream{"abc",
                     FromText("abc"),
                     {0x03, 0x00, 0x00, 0x00, 0x00, 0x03, 0x28, 0x08, 0x44, 0xC9, 0x13, 0x58, 0x02, 0x60}},
        TKnownStream{"aaaa",
                     FromText("aaaa"),
                     {0x04, 0x00, 0x00, 0x00, 0x00, 0x02, 0x20, 0x04, 0x30, 0x11, 0x36, 0x45, 0x40, 0x10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Compression, AppendsToWhatTheDestinationHolds) {
  Bytes dest = {7, 7};
  CompressStream(FromText("abc"), dest);
  ASSERT_EQ(dest.size(), 16u);
  EXPECT_EQ(dest[0], 7);
  EXPECT_EQ(Bytes(dest.begin() + 2, dest.end()), Compress(FromText("abc")));
}

// ---- round trips, judged by lhasa as well ----

// Inputs are made on demand: every test runs in a process of its own under CTest.
struct TRoundTripCase {
  const char* name;
  Bytes (*make)();
};

void PrintTo(const TRoundTripCase& c, std::ostream* os) { *os << c.name; }

// Random bytes repeated at exactly the window's size: every copy matches 8192 bytes back.
Bytes RepeatedAtTheWindowSize() {
  const Bytes block = test::RandomBytes(8192, 13);
  Bytes out;
  for (int copy = 0; copy < 4; ++copy) out.insert(out.end(), block.begin(), block.end());
  return out;
}

Bytes AllByteValues() {
  Bytes out;
  for (int round = 0; round < 3; ++round) {
    for (int v = 0; v < 256; ++v) out.push_back(static_cast<uint8_t>(round == 1 ? 255 - v : v));
  }
  return out;
}

std::vector<TRoundTripCase> RoundTripCases() {
  using test::RandomBytes;
  using test::TextLikeBytes;
  return {
      {"Empty", [] { return Bytes{}; }},
      {"OneByte", [] { return Bytes{0x41}; }},
      {"TwoBytes", [] { return Bytes{0x00, 0xFF}; }},
      {"ThreeEqualBytes", [] { return Bytes{9, 9, 9}; }},
      {"Text8191", [] { return TextLikeBytes(8191, 1); }},
      {"Text8192", [] { return TextLikeBytes(8192, 2); }},
      {"Text8193", [] { return TextLikeBytes(8193, 3); }},
      {"Text16383", [] { return TextLikeBytes(16383, 4); }},
      {"Text16384", [] { return TextLikeBytes(16384, 5); }},
      {"Text16385", [] { return TextLikeBytes(16385, 6); }},
      {"Random16640", [] { return RandomBytes(2 * 8192 + 256, 7); }},
      {"ManyBlocksOfLiterals", [] { return RandomBytes(150000, 8); }},
      {"Zeros1MB", [] { return Bytes(1 << 20, 0); }},
      {"Random1MB", [] { return RandomBytes(1 << 20, 9); }},
      {"AllByteValues", AllByteValues},
      {"RepeatedAtTheWindowSize", RepeatedAtTheWindowSize},
      {"Text3MB", [] { return TextLikeBytes(3 << 20, 10); }},
  };
}

class RoundTripTest : public ::testing::TestWithParam<TRoundTripCase> {};

TEST_P(RoundTripTest, OurDecoderAndLhasaGiveTheInputBack) {
  const Bytes input = GetParam().make();
  const Bytes stream = Compress(input);
  ASSERT_GE(stream.size(), 4u);
  EXPECT_EQ(DecompressStream(stream), input);

  const std::span<const uint8_t> coded(stream.data() + 4, stream.size() - 4);
  const auto byLhasa = test::ExtractWithLhasa(test::MakeLh5Archive(coded, input));
  ASSERT_TRUE(byLhasa.has_value()) << "lhasa refused the stream";
  EXPECT_TRUE(*byLhasa == input) << "lhasa decoded " << byLhasa->size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Compression, RoundTripTest, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Compression, LhasaNoticesAWrongStream) {
  // Guards the judge: a changed stream must not pass the archive's CRC.
  const Bytes input = test::TextLikeBytes(5000, 11);
  Bytes stream = Compress(input);
  stream[stream.size() / 2] ^= 0x10;
  const std::span<const uint8_t> coded(stream.data() + 4, stream.size() - 4);
  EXPECT_FALSE(test::ExtractWithLhasa(test::MakeLh5Archive(coded, input)).has_value());
}

TEST(Compression, RepeatedByteUsesLongMatchesAndCompressesWell) {
  const Bytes input(100000, 0);
  const Bytes stream = Compress(input);
  // 100000 bytes as matches of 256 bytes: a few hundred symbols of a bit or two.
  EXPECT_LT(stream.size(), 200u);
  EXPECT_EQ(DecompressStream(stream), input);
}

TEST(Compression, MatchesReachTheWholeWindow) {
  // The farthest match starts 8192 bytes back: the three repeats cost a few hundred
  // bytes, and only the first copy is stored as literals.
  const Bytes input = RepeatedAtTheWindowSize();
  const Bytes stream = Compress(input);
  EXPECT_LT(stream.size(), 8192u + 600u);
  EXPECT_EQ(DecompressStream(stream), input);
}

TEST(Compression, IncompressibleInputGrowsOnlySlightly) {
  const Bytes input = test::RandomBytes(100000, 12);
  const Bytes stream = Compress(input);
  EXPECT_GT(stream.size(), input.size());
  EXPECT_LT(stream.size(), input.size() + input.size() / 50);
}

TEST(Compression, CompressesAndDecodesOnSeveralThreadsAtOnce) {
  std::vector<Bytes> inputs;
  for (uint32_t i = 0; i < 4; ++i) {
    inputs.push_back(i % 2 == 0 ? test::TextLikeBytes(150000, 20 + i) : test::RandomBytes(60000, 20 + i));
  }
  std::vector<Bytes> streams;
  for (const Bytes& input : inputs) streams.push_back(Compress(input));

  std::vector<int> failures(inputs.size(), 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < inputs.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 4; ++round) {
        if (DecompressStream(streams[t]) != inputs[t]) ++failures[t];
        if (Compress(inputs[t]) != streams[t]) ++failures[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (size_t t = 0; t < inputs.size(); ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

// ---- bad input ----

TEST(CompressionBadInput, StreamShorterThanItsSizeFieldIsCorrupt) {
  ExpectCorrupt({});
  ExpectCorrupt({3, 0, 0});
}

TEST(CompressionBadInput, NegativeDeclaredSizeIsCorrupt) {
  Bytes stream = Compress(FromText("abc"));
  SetDeclaredSize(stream, 0x80000000u);
  ExpectCorrupt(stream);
}

TEST(CompressionBadInput, SizeTheCodedBytesCannotDescribeIsRefusedBeforeAllocating) {
  Bytes twoGiB = test::RandomBytes(14, 40);
  SetDeclaredSize(twoGiB, 0x7FFFFFFFu);
  ExpectCorrupt(twoGiB);

  // With no coded bytes at all only the empty result can be described.
  EXPECT_TRUE(DecompressStream(Bytes{0, 0, 0, 0}).empty());
  ExpectCorrupt({1, 0, 0, 0});

  // Ten coded bytes of 0-bits hold one block header (43 bits) of 65536 zero literals; a
  // second header would end past them.
  Bytes tenBytes(14, 0);
  SetDeclaredSize(tenBytes, 65536);
  EXPECT_EQ(DecompressStream(tenBytes), Bytes(65536, 0));
  SetDeclaredSize(tenBytes, 65537);
  ExpectCorrupt(tenBytes);
}

TEST(CompressionBadInput, SizeBeyondTheCodedSymbolsIsCorrupt) {
  // The coded data end after "abc": the rest is not filled with zeros.
  Bytes stream = Compress(FromText("abc"));
  SetDeclaredSize(stream, 10);
  ExpectCorrupt(stream);
  SetDeclaredSize(stream, 2);
  EXPECT_EQ(DecompressStream(stream), FromText("ab"));
}

TEST(CompressionBadInput, BlockCountZeroStandsFor65536Symbols) {
  // A block of count 0 whose only symbol is the literal 'A', then one of 'B'.
  const Bytes stream = TStreamBuilder(70000).SingleCodes(0, 'A', 0).SingleCodes(70000 - 65536, 'B', 0).Get();
  const Bytes out = DecompressStream(stream);
  ASSERT_EQ(out.size(), 70000u);
  EXPECT_EQ(std::count(out.begin(), out.begin() + 65536, 'A'), 65536);
  EXPECT_EQ(std::count(out.begin() + 65536, out.end(), 'B'), 70000 - 65536);
}

// Hostile declared sizes near 2 GiB: refused as soon as the data run out or turn bad,
// with memory for what was decoded, never for what the size field claims.
TEST(CompressionBadInput, AGoodStreamWithAHugeDeclaredSizeIsRefusedWithoutGrowingToIt) {
  const Bytes input = test::TextLikeBytes(20000, 41);
  Bytes stream = Compress(input);
  ASSERT_GT(stream.size(), 700u) << "enough coded bytes to pass the size precheck";
  SetDeclaredSize(stream, 0x7FFFFFF0u);
  const int64_t growth = test::PeakMemoryGrowth([&] { ExpectCorrupt(stream); });
  if (growth < 0) GTEST_SKIP() << "the peak memory cannot be measured here";
  EXPECT_LT(growth, 64 * test::kMiB);
}

TEST(CompressionBadInput, AHugeSizeBeforeABadFirstTableIsRefusedWithoutAllocatingIt) {
  // The first code-length count, 31, is more than its 19 symbols.
  Bytes stream(4 + 683, 0xFF);
  SetDeclaredSize(stream, 0x7FFFFFFFu);
  const int64_t growth = test::PeakMemoryGrowth([&] { ExpectCorrupt(stream); });
  if (growth < 0) GTEST_SKIP() << "the peak memory cannot be measured here";
  EXPECT_LT(growth, 64 * test::kMiB);
}

// A 2 GiB string length, then ten kilobytes of zero blocks: the data end long before the
// 2 GiB they declare.
TEST(CompressionBadInput, DataEndingLongBeforeTheDeclaredSizeIsCorrupt) {
  Bytes stream = {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x04, 0x02, 0xA0, 0x00, 0x1F, 0x7F, 0xFF, 0xEF, 0xE0};
  stream.resize(stream.size() + 700, 0);
  const int64_t growth = test::PeakMemoryGrowth([&] { ExpectCorrupt(stream); });
  if (growth < 0) GTEST_SKIP() << "the peak memory cannot be measured here";
  EXPECT_LT(growth, 64 * test::kMiB);
}

TEST(CompressionBadInput, LongestMatchesWithoutCodeBitsAreBoundedByTheDeclaredSize) {
  // The densest stream there is: 65535 matches of 256 bytes at no bits each.
  const Bytes stream = TStreamBuilder(1000000).SingleCodes(65535, 509, 0).Get();
  const Bytes out = DecompressStream(stream);
  ASSERT_EQ(out.size(), 1000000u);
  // The first match copies from before the first byte, which reads as 0.
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 1000000);
}

// Two bytes, then a match of 8 reaching 8 back: six slots before the first byte read as
// 0, the last two copy the bytes written (an index below the output's start is never
// formed on the way).
TEST(CompressionBadInput, MatchReachingBeforeTheStartCopiesWhatWasWritten) {
  const Bytes stream = TStreamBuilder(10).Run(7, 2).SingleCodes(1, 261, 3).Bits(2, 3).Get();
  EXPECT_EQ(DecompressStream(stream), (Bytes{7, 7, 0, 0, 0, 0, 0, 0, 7, 7}));
}

struct TCorruptCase {
  const char* name;
  Bytes stream;
};

void PrintTo(const TCorruptCase& c, std::ostream* os) { *os << c.name; }

std::vector<TCorruptCase> CorruptCases() {
  const uint32_t size = 100;
  return {
      // Code-length code: lengths 1, 1, 1 over-fill the code space.
      {"OverfullCodeLengthCode", TStreamBuilder(size).Bits(16, 1).Bits(5, 3).Bits(3, 1).Bits(3, 1).Bits(3, 1).Bits(2, 0).Get()},
      // Code-length code: lengths 1, 2 leave a quarter of the space unused.
      {"UnderfullCodeLengthCode", TStreamBuilder(size).Bits(16, 1).Bits(5, 2).Bits(3, 1).Bits(3, 2).Get()},
      // Four lengths of 1 fill the space twice over: a 16-bit sum would wrap to "full".
      {"CodeSpaceFilledTwice", TStreamBuilder(size).Bits(16, 1).Bits(5, 4).Bits(3, 1).Bits(3, 1).Bits(3, 1).Bits(2, 0).Bits(3, 1).Get()},
      // No used symbol at all.
      {"AllLengthsZero", TStreamBuilder(size).Bits(16, 1).Bits(5, 2).Bits(3, 0).Bits(3, 0).Get()},
      // A length of 7 followed by ten 1-bits is 17.
      {"CodeLengthAbove16", TStreamBuilder(size).Bits(16, 1).Bits(5, 2).Bits(3, 7).Bits(10, 0x3FF).Bits(1, 0).Get()},
      {"CodeLengthCountAbove19", TStreamBuilder(size).Bits(16, 1).Bits(5, 20).Get()},
      {"SingleCodeLengthSymbolAbove18", TStreamBuilder(size).Bits(16, 1).Bits(5, 0).Bits(5, 19).Get()},
      {"LiteralLengthCountAbove510", TStreamBuilder(size).Bits(16, 1).Bits(5, 0).Bits(5, 3).Bits(9, 511).Get()},
      {"SingleLiteralLengthSymbolAbove509", TStreamBuilder(size).Bits(16, 1).Bits(5, 0).Bits(5, 0).Bits(9, 0).Bits(9, 510).Get()},
      {"DistanceCountAbove14", TStreamBuilder(size).Bits(16, 1).Bits(5, 0).Bits(5, 0).Bits(9, 0).Bits(9, 'A').Bits(4, 15).Get()},
      {"SingleDistanceSymbolAbove13", TStreamBuilder(size).Bits(16, 1).Bits(5, 0).Bits(5, 0).Bits(9, 0).Bits(9, 'A').Bits(4, 0).Bits(4, 14).Get()},
      // Code-length code: symbols 2 and 3 of length 1; then a run of 20 + 511 zero
      // lengths passes the end of the 510 literal/length symbols.
      {"ZeroRunPastTheAlphabet", TStreamBuilder(size).Bits(16, 1).Bits(5, 4).Bits(3, 0).Bits(3, 0).Bits(3, 1).Bits(2, 0).Bits(3, 1)
                                     .Bits(9, 510).Bits(1, 0).Bits(9, 511).Get()},
      // The literal/length lengths 1, 1, 1 (code-length symbol 3 with no bits) over-fill.
      {"OverfullLiteralLengthCode", TStreamBuilder(size).Bits(16, 1).Bits(5, 0).Bits(5, 3).Bits(9, 3).Get()},
  };
}

class CorruptStreamTest : public ::testing::TestWithParam<TCorruptCase> {};

TEST_P(CorruptStreamTest, RaisesCompressedFileIsCorrupt) { ExpectCorrupt(GetParam().stream); }

INSTANTIATE_TEST_SUITE_P(CompressionBadInput, CorruptStreamTest, ::testing::ValuesIn(CorruptCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompressionBadInput, TruncatedStreamIsCorruptWhileTrailingBytesAreIgnored) {
  const Bytes input = test::TextLikeBytes(40000, 30);
  const Bytes stream = Compress(input);
  for (const size_t keep : {size_t{4}, size_t{5}, size_t{20}, stream.size() / 3, stream.size() - 2, stream.size() - 1}) {
    SCOPED_TRACE(keep);
    ExpectCorrupt(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keep)));
  }
  // The decoder stops at the declared size: whatever follows the coded data is not read.
  for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
    Bytes longer = stream;
    longer.resize(stream.size() + 64, fill);
    EXPECT_EQ(DecompressStream(longer), input);
  }
}

// Every stream the encoder writes uses its last byte, so none decodes with a byte less.
TEST(CompressionBadInput, NoEncodedStreamDecodesWithoutItsLastByte) {
  for (size_t size = 0; size < 300; size += 7) {
    SCOPED_TRACE(size);
    const Bytes input = test::TextLikeBytes(size, static_cast<uint32_t>(size));
    const Bytes stream = Compress(input);
    EXPECT_EQ(DecompressStream(stream), input);
    if (size > 0) ExpectCorrupt(Bytes(stream.begin(), stream.end() - 1));
  }
}

// Random, truncated and damaged streams: an error or a result of the declared size,
// in bounded time, and never a crash (the suite runs under the address sanitizer).
TEST(CompressionBadInput, RandomAndDamagedStreamsFailCleanly) {
  std::mt19937 rng(77);
  const Bytes valid = Compress(test::TextLikeBytes(30000, 31));
  int decoded = 0;
  int refused = 0;
  for (int round = 0; round < 600; ++round) {
    Bytes stream;
    if (round % 3 == 0) {
      stream = test::RandomBytes(4 + rng() % 300, rng());
    } else {
      stream = valid;
      const int flips = 1 + static_cast<int>(rng() % 8);
      for (int f = 0; f < flips; ++f) stream[4 + rng() % (stream.size() - 4)] ^= static_cast<uint8_t>(1 << (rng() % 8));
      if (round % 3 == 2) stream.resize(4 + rng() % (stream.size() - 4));
    }
    SetDeclaredSize(stream, round % 3 == 0 ? rng() % 200000 : 30000);
    const uint32_t declared = stream[0] | (stream[1] << 8) | (stream[2] << 16) | (uint32_t{stream[3]} << 24);
    try {
      EXPECT_EQ(DecompressStream(stream).size(), declared);
      ++decoded;
    } catch (const TNavoCompressionError& e) {
      EXPECT_STREQ(e.what(), "Compressed file is corrupt");
      ++refused;
    }
  }
  EXPECT_GT(decoded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace navo
