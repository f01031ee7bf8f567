/*
 * Checks the byte layout that TNavoFileBuffer writes, how it reads that layout back, and what
 * state it keeps when data or files are bad. The encoding tests append values, compare the stored
 * bytes with a hex literal and read them back; appending moves Count while reading moves Position,
 * so freshly added data can be loaded without a Reset. Failed reads and failed saves are reported
 * through Error, whereas LoadFromFile and Decompress throw and leave the previous contents in
 * place. The file tests work in a temporary folder and also look at its listing, which would
 * reveal leftovers of a save. Where a headless UI is set up, its Shown list is used to prove that
 * a failure displayed nothing.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "platform/ui.h"
#include "support/scratch_folder.h"
#include "support/time_limit.h"
#include "support/unprivileged.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

// Turns pairs of hex digits into bytes and skips spaces, so literals can be grouped by field:
// "0100 5A" gives 01 00 5A. A space may stand only between pairs, because two characters are taken
// at a time. A single digit left at the end is dropped, since the loop needs two characters to go
// on.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

// Copies only the bytes up to Count, so the spare capacity filled with FF does not enter
// comparisons. The two calls must refer to the same storage, because their iterators are used as
// one range.
std::vector<uint8_t> Valid(const TNavoFileBuffer& buffer) {
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

// A file that cannot be opened yields an empty vector, so a comparison with non-empty expected
// bytes fails instead of crashing.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates an existing file, which lets a test reuse one path for several cases. The stream
// closes on return, so the bytes are written out before the caller opens the file again.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() : FScratch("navo_file_buffer"), FPath(FScratch.Path()) {}
  const fs::path& Path() const { return FPath; }
  // The names are sorted because directory iteration has no defined order. Temporary files are
  // listed too, which is how the save tests notice one that was left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FPath)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  // Must stay declared before FPath: members are initialised in declaration order, and FPath is
  // copied from this object's path.
  navo::test::ScratchFolder FScratch;
  fs::path FPath;
};

// A minimal baseline JPEG header: start of image, a frame header of 32 × 16 pixels, end.
std::vector<uint8_t> TinyJpeg() {
  // In the frame header the height comes before the width: 0010 is 16 and 0020 is 32. Its length
  // 000B is 11 and counts the two length bytes themselves. The whole image is 23 bytes, the size
  // 17000000 expected in the JPEG encoding case.
  return Hex("FFD8 FFE0 0004 0000 FFC0 000B 08 0010 0020 01 011100 FFD9");
}

// ---- Encodings ----

struct EncodingCase {
  const char* name;
  // Appends to an empty buffer; the result must equal the bytes field exactly.
  std::function<void(TNavoFileBuffer&)> write;
  // Expected contents in hex, in the form Hex accepts, with spaces between fields.
  const char* bytes;
  // Reads the same bytes back and must consume them completely, since the loop compares Position
  // with Count afterwards.
  std::function<void(TNavoFileBuffer&)> readAndCheck;
};

// Runs each case through the same cycle: write, compare bytes, rewind, read, and check that reader
// and writer agree on the length. A reader that took too few or too many bytes would shift the
// fields that follow it in a real file.
TEST(FileBuffer, EveryValueTypeHasItsEncodingAndRoundTrips) {
  // Numbers are stored low byte first, so -2 becomes FE FF FF FF. Strings carry a four-byte length
  // in front. A plain string keeps the low byte of each character, so U+20AC is stored as AC and
  // comes back as U+00AC; AnsiString stores 3F, a question mark, for it instead. WideString keeps
  // it as AC20, and its length counts bytes rather than characters: three UTF-16 units give 6, and
  // a character beyond the BMP takes a surrogate pair, giving 4.
  const EncodingCase cases[] = {
      {"Integer", [](auto& b) { b.Add(int32_t{-2}); }, "FEFFFFFF",
       [](auto& b) { int32_t v; b.Load(v); EXPECT_EQ(v, -2); }},
      {"Int64", [](auto& b) { b.Add(int64_t{0x0102030405060708}); }, "0807060504030201",
       [](auto& b) { int64_t v; b.Load(v); EXPECT_EQ(v, 0x0102030405060708); }},
      {"Word", [](auto& b) { b.Add(uint16_t{0xABCD}); }, "CDAB",
       [](auto& b) { uint16_t v; b.Load(v); EXPECT_EQ(v, 0xABCD); }},
      {"Byte", [](auto& b) { b.Add(uint8_t{0x7F}); }, "7F",
       [](auto& b) { uint8_t v; b.Load(v); EXPECT_EQ(v, 0x7F); }},
      {"Boolean", [](auto& b) { b.Add(true); b.Add(false); }, "0100",
       [](auto& b) { bool t = false, f = true; b.Load(t); b.Load(f); EXPECT_TRUE(t); EXPECT_FALSE(f); }},
      {"Single", [](auto& b) { b.Add(1.0f); b.Add(-0.5f); }, "0000803F 000000BF",
       [](auto& b) { float x, y; b.Load(x); b.Load(y); EXPECT_EQ(x, 1.0f); EXPECT_EQ(y, -0.5f); }},
      {"TDateTime", [](auto& b) { b.AddDateTime(1.5); }, "000000000000F83F",
       [](auto& b) { double v; b.LoadDateTime(v); EXPECT_EQ(v, 1.5); }},
      {"TColor", [](auto& b) { b.Add(TColor{0x4C2A0C}); }, "0C2A4C00",
       [](auto& b) { TColor v; b.LoadColor(v); EXPECT_EQ(v, 0x4C2A0C); }},
      {"file version", [](auto& b) { b.Add(fv438); b.Add(fv100); }, "8000",
       [](auto& b) { TNavoFileVersion v, w; b.Load(v); b.Load(w); EXPECT_EQ(v, fv438); EXPECT_EQ(w, fv100); }},
      {"T2DCoordinate", [](auto& b) { b.Add(T2DCoordinate{1.0f, -2.0f}); }, "0000803F 000000C0",
       [](auto& b) { T2DCoordinate v; b.Load(v); EXPECT_EQ(v, (T2DCoordinate{1.0f, -2.0f})); }},
      {"T3DCoordinate", [](auto& b) { b.Add(T3DCoordinate{0.0f, 1.0f, 2.0f}); }, "00000000 0000803F 00000040",
       [](auto& b) { T3DCoordinate v; b.Load(v); EXPECT_EQ(v, (T3DCoordinate{0.0f, 1.0f, 2.0f})); }},
      {"T3DPlane", [](auto& b) { b.Add(T3DPlane{1.0f, 0.0f, 0.0f, -2.0f}); },
       "0000803F 00000000 00000000 000000C0",
       [](auto& b) { T3DPlane v; b.Load(v); EXPECT_EQ(v, (T3DPlane{1.0f, 0.0f, 0.0f, -2.0f})); }},
      {"string keeps the low byte", [](auto& b) { b.Add("\u00C4\u20AC"); }, "02000000 C4AC",
       [](auto& b) { std::string s; b.Load(s); EXPECT_EQ(s, "\u00C4\u00AC"); }},
      {"empty string", [](auto& b) { b.Add(std::string()); }, "00000000",
       [](auto& b) { std::string s = "x"; b.Load(s); EXPECT_EQ(s, ""); }},
      {"string of Latin-1 text", [](auto& b) { b.Add("Gr\u00FC\u00DFe"); }, "05000000 4772FCDF65",
       [](auto& b) { std::string s; b.Load(s); EXPECT_EQ(s, "Gr\u00FC\u00DFe"); }},
      {"AnsiString", [](auto& b) { b.AddAnsiString("\u00E9t\u00E9\u20AC"); }, "04000000 E974E93F",
       [](auto& b) { std::string s; b.LoadAnsiString(s); EXPECT_EQ(s, "\u00E9t\u00E9?"); }},
      {"WideString", [](auto& b) { b.AddWideString("a\u00C4\u20AC"); }, "06000000 6100 C400 AC20",
       [](auto& b) { std::string s; b.LoadWideString(s); EXPECT_EQ(s, "a\u00C4\u20AC"); }},
      {"WideString beyond the BMP", [](auto& b) { b.AddWideString("\U0001F600"); }, "04000000 3DD8 00DE",
       [](auto& b) { std::string s; b.LoadWideString(s); EXPECT_EQ(s, "\U0001F600"); }},
      {"float array", [](auto& b) { b.Add(2, TFloatArray{1.0f, 2.0f, 3.0f}); }, "02000000 0000803F 00000040",
       [](auto& b) {
         // The count passed to Add was 2 although the array held three values, so only two are
         // stored. Starting here with n = -1 and four nines shows that Load sets the count and
         // also shrinks the array to two elements.
         int32_t n = -1;
         TFloatArray a{9.0f, 9.0f, 9.0f, 9.0f};
         b.Load(n, a);
         EXPECT_EQ(n, 2);
         EXPECT_EQ(a, (TFloatArray{1.0f, 2.0f}));
       }},
      {"raw block", [](auto& b) { const char raw[] = "xyz"; b.Add(raw, 3); }, "78797A",
       [](auto& b) { char raw[4] = {}; b.Load(raw, 3); EXPECT_STREQ(raw, "xyz"); }},
      {"JPEG image",
       [](auto& b) {
         // The encoding is width, height and byte count, four bytes each, followed by the
         // unchanged JPEG data: 32, 16 and 23 appear as 20, 10 and 17 in hex. A failed ASSERT
         // leaves only this lambda, not the surrounding test.
         TJPEGImage image;
         ASSERT_TRUE(image.LoadFromBytes(TinyJpeg()));
         b.Add(image);
       },
       "20000000 10000000 17000000 FFD8FFE000040000FFC0000B080010002001011100FFD9",
       [](auto& b) {
         TJPEGImage image;
         b.Load(image);
         EXPECT_EQ(image.Bytes(), TinyJpeg());
         EXPECT_EQ(image.Width(), 32);
         EXPECT_EQ(image.Height(), 16);
       }},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each case, so a message in Shown can be traced to the case named in the
    // trace.
    ScopedHeadlessUi ui;
    TNavoFileBuffer buffer;
    c.write(buffer);
    EXPECT_EQ(Valid(buffer), Hex(c.bytes));
    // Puts Position back to the start; the bytes and Count stay, as the comparison after reading
    // relies on.
    buffer.Reset();
    c.readAndCheck(buffer);
    EXPECT_EQ(buffer.Position(), buffer.Count());
    EXPECT_FALSE(buffer.Error());
    EXPECT_TRUE(ui->Shown.empty());
  }
}

// Element [r][c] holds 4r + c, so in row order the k-th stored float equals k. Column order would
// be noticed at once: the second float would be 4, from [1][0], instead of 1.
TEST(FileBuffer, MatrixIsStoredRowAfterRow) {
  TNavoTransformationMatrix matrix{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) matrix[r][c] = static_cast<float>(4 * r + c);
  TNavoFileBuffer buffer;
  buffer.Add(matrix);
  // Sixteen floats of four bytes, with no count or header in front.
  ASSERT_EQ(buffer.Count(), 64);
  for (int k = 0; k < 16; ++k) {
    float stored;
    // The buffer holds plain bytes, so the float is copied out rather than read through a cast
    // pointer, which could break alignment and aliasing rules.
    std::memcpy(&stored, buffer.Data().data() + 4 * k, 4);
    EXPECT_EQ(stored, static_cast<float>(k));
  }
  TNavoTransformationMatrix back{};
  buffer.Load(back);
  EXPECT_EQ(back, matrix);
}

// Writes a raw 2, which Add(bool) would not produce, since true is stored as 01. Comparing the
// stored byte with 1 when reading would turn it into false. No Reset is needed because Add leaves
// Position at 0.
TEST(FileBuffer, BooleanReadsAnyNonzeroByteAsTrue) {
  TNavoFileBuffer buffer;
  buffer.Add(uint8_t{2});
  bool value = false;
  buffer.Load(value);
  EXPECT_TRUE(value);
}

// Adding a version has two effects: it stores the byte and makes that version the buffer's own.
// Loading one only fills the output, so code that wants the buffer to follow a version it has read
// must call SetVersion itself.
TEST(FileBuffer, VersionWriterSetsVersionReaderDoesNot) {
  TNavoFileBuffer buffer;
  EXPECT_EQ(buffer.Version(), fv100);
  buffer.Add(fv360);
  EXPECT_EQ(buffer.Version(), fv360);
  // Moves the buffer's version away from the stored one, so a reader that changed it would be
  // caught by the last check.
  buffer.SetVersion(fv100);
  TNavoFileVersion read = fv100;
  buffer.Load(read);
  EXPECT_EQ(read, fv360);
  EXPECT_EQ(buffer.Version(), fv100);
}

// Four bytes need only a little room, yet the capacity goes from 0 to 1024, and the unused part is
// filled with FF. ASSERT stops at the first wrong byte and so avoids up to 1020 similar messages.
TEST(FileBuffer, GrowsByAtLeast1024BytesOfFF) {
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{7});
  EXPECT_EQ(buffer.Count(), 4);
  EXPECT_EQ(buffer.Capacity(), 1024);
  for (int i = 4; i < 1024; ++i) ASSERT_EQ(buffer.Data()[i], 0xFF) << i;
  // After the length, Count is 8. The text then needs 2008 bytes, only 984 more than the capacity,
  // but the growth is the full size of the added block, 2000, because that exceeds the minimum
  // step of 1024.
  buffer.Add(std::string(2000, 'a'));  // 4 length bytes fit, the 2000 characters need 2000 more
  EXPECT_EQ(buffer.Capacity(), 1024 + 2000);
  EXPECT_EQ(buffer.Count(), 2008);
  // An explicit enlargement fills the new bytes with FF as well; index 3099 is the last of them.
  buffer.SetCapacity(3100);
  EXPECT_EQ(buffer.Data()[3099], 0xFF);
}

// Clear empties the data, releases the capacity and drops both the compression flag and the error,
// but the version survives. A buffer reused for another file therefore keeps the old version until
// it is set again.
TEST(FileBuffer, ClearKeepsVersionAndForgetsTheReadError) {
  TNavoFileBuffer buffer;
  buffer.Add(fv420);
  buffer.SetCompressed(true);
  int32_t beyond = 0;
  // Only the one version byte is stored, so reading four bytes fails and leaves the message that
  // Clear has to remove.
  buffer.Load(beyond);
  ASSERT_FALSE(buffer.ErrorMessage().empty());
  buffer.Clear();
  EXPECT_EQ(buffer.Count(), 0);
  EXPECT_EQ(buffer.Capacity(), 0);
  EXPECT_FALSE(buffer.Compressed());
  EXPECT_EQ(buffer.Version(), fv420);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(buffer.ErrorMessage(), "");
}

// ---- Reading past the end ----
// The buffer shows nothing: a read past the end leaves the message for the command or
// window that reads a file for the user.

constexpr const char* kReadError = "Error reading from file!";

// Two bytes are present and four are wanted. The output becomes 0 instead of a partly read value,
// and Position goes to Count + 1, here 3, which marks the failure for the reads that follow.
TEST(FileBuffer, IntegerPastTheEndLeavesTheMessageAndShowsNothing) {
  ScopedHeadlessUi ui;
  TNavoFileBuffer buffer;
  buffer.Add(uint16_t{0x1234});
  int32_t value = 99;
  buffer.Load(value);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(buffer.Error());
  EXPECT_EQ(buffer.Position(), 3);
  EXPECT_EQ(buffer.ErrorMessage(), kReadError);
  buffer.Load(value);
  // Two bytes would suffice for a Word at the start of the buffer, but Position still lies past
  // the end. One failure thus makes the later reads fail too until Reset, so a caller can read
  // several fields and check once at the end.
  uint16_t word = 5;
  buffer.Load(word);
  EXPECT_EQ(word, 0);
  EXPECT_EQ(buffer.ErrorMessage(), kReadError);
  EXPECT_TRUE(ui->Shown.empty());
  // Reset clears the message along with the position, so the message has to be fetched before
  // rewinding.
  buffer.Reset();
  EXPECT_EQ(buffer.ErrorMessage(), "");
}

// How each reader behaves when the bytes are missing (first read, Position = Count)
// and after an earlier failure (second read, Position = Count + 1).
struct PastEndCase {
  const char* name;
  // Reads once from the buffer and returns the output as text; the output starts as
  // "untouched" state so a reader that does not preset its output shows it.
  std::function<std::string(TNavoFileBuffer&)> read;
  // For the raw block this is the value it had before the call, because that reader leaves its
  // output alone.
  std::string preset;   // output after a failure
  int positionAfter;    // Position − Count after a failure
  bool message;         // the failure leaves the message
};

TEST(FileBuffer, EachReaderFollowsItsRuleForReadingPastTheEnd) {
  // Most outputs start at a value other than the expected one, so a reader that clears its output
  // can be told from one that does not. The plane keeps its sevens, hence a + d = 14, and the raw
  // block keeps "ok"; it is also the one case that sets Error without leaving a message. The float
  // array clears the count and the array together, giving "0/0".
  const PastEndCase cases[] = {
      {"Integer", [](auto& b) { int32_t v = 7; b.Load(v); return std::to_string(v); }, "0", 1, true},
      {"Int64", [](auto& b) { int64_t v = 7; b.Load(v); return std::to_string(v); }, "0", 1, true},
      {"Single", [](auto& b) { float v = 7; b.Load(v); return std::to_string(v); }, std::to_string(0.0f), 1, true},
      {"TDateTime", [](auto& b) { double v = 7; b.LoadDateTime(v); return std::to_string(v); }, std::to_string(0.0), 1, true},
      {"Boolean", [](auto& b) { bool v = true; b.Load(v); return std::to_string(v); }, "0", 1, true},
      {"Word", [](auto& b) { uint16_t v = 7; b.Load(v); return std::to_string(v); }, "0", 1, true},
      {"Byte", [](auto& b) { uint8_t v = 7; b.Load(v); return std::to_string(v); }, "0", 1, true},
      {"TColor", [](auto& b) { TColor v = 7; b.LoadColor(v); return std::to_string(v); }, "0", 1, true},
      {"T2DCoordinate", [](auto& b) { T2DCoordinate v{7, 7}; b.Load(v); return std::to_string(v.X + v.Y); },
       std::to_string(0.0f), 1, true},
      {"T3DCoordinate", [](auto& b) { T3DCoordinate v{7, 7, 7}; b.Load(v); return std::to_string(v.X + v.Y + v.Z); },
       std::to_string(0.0f), 1, true},
      {"file version", [](auto& b) { TNavoFileVersion v = fv300; b.Load(v); return std::to_string(int{v}); }, "23", 1, true},
      {"T3DPlane", [](auto& b) { T3DPlane v{7, 7, 7, 7}; b.Load(v); return std::to_string(v.a + v.d); },
       std::to_string(14.0f), 1, true},
      {"string", [](auto& b) { std::string v = "old"; b.Load(v); return v; }, "", 1, true},
      {"AnsiString", [](auto& b) { std::string v = "old"; b.LoadAnsiString(v); return v; }, "", 1, true},
      {"WideString", [](auto& b) { std::string v = "old"; b.LoadWideString(v); return v; }, "", 1, true},
      {"raw block", [](auto& b) { char v[2] = {'o', 'k'}; b.Load(v, 2); return std::string(v, 2); }, "ok", 1,
       false},
      {"float array",
       [](auto& b) {
         int32_t n = 5;
         TFloatArray a{1, 2};
         b.Load(n, a);
         return std::to_string(n) + "/" + std::to_string(a.size());
       },
       "0/0", 1, true},
  };
  for (const PastEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedHeadlessUi ui;
    TNavoFileBuffer buffer;
    // One byte is stored and consumed first, so the failing read starts at the end of a buffer
    // that is not empty, and a reader that jumped back to the start would find data there.
    buffer.Add(uint8_t{1});
    uint8_t first = 0;
    buffer.Load(first);  // Position = Count = 1
    EXPECT_EQ(c.read(buffer), c.preset);
    EXPECT_TRUE(buffer.Error());
    EXPECT_EQ(buffer.Position(), buffer.Count() + c.positionAfter);
    EXPECT_EQ(buffer.ErrorMessage(), c.message ? kReadError : "");
    // The second read starts beyond the end. It must give the same output and leave Position at
    // Count + 1, without moving further on each failure.
    EXPECT_EQ(c.read(buffer), c.preset);
    EXPECT_EQ(buffer.Position(), buffer.Count() + 1);
    EXPECT_TRUE(ui->Shown.empty());
  }
}

// A buffer of the largest count, 2^31 − 1 bytes (as a 719-byte file could once decode
// to): a failed read puts Position past the end, which an Integer cannot hold, and the
// following reads must still find it there instead of reading before the array.
TEST(FileBuffer, FailedReadsAtTheLargestCountLeavePositionPastTheEnd) {
  ScopedHeadlessUi ui;
  TNavoFileBuffer buffer;
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  // The fill of FF doubles as test data: a four-byte length read anywhere in it is -1.
  buffer.SetCapacity(kLargest);  // 2 GiB of FF
  buffer.SetCount(kLargest);
  // This is 2^31, one more than int32_t can hold, so the sum has to be formed in 64 bits. In 32
  // bits it would overflow, and a wrapped negative position would look like an index in front of
  // the array.
  const int64_t pastEnd = int64_t{kLargest} + 1;

  std::string text = "old";
  buffer.Load(text);  // the length FF FF FF FF is negative: the read fails
  EXPECT_EQ(text, "");
  EXPECT_TRUE(buffer.Error());
  EXPECT_EQ(buffer.Position(), pastEnd);
  int32_t integer = 7;
  buffer.Load(integer);
  EXPECT_EQ(integer, 0);
  uint16_t word = 7;
  buffer.Load(word);
  EXPECT_EQ(word, 0);
  EXPECT_EQ(buffer.Position(), pastEnd);
  // A raw read has no value of its own for failure, so the caller's bytes must come through
  // unchanged.
  char raw[4] = {'k', 'e', 'p', 't'};
  buffer.Load(raw, 4);
  EXPECT_EQ(std::string(raw, 4), "kept");
  EXPECT_EQ(buffer.ErrorMessage(), kReadError);
  EXPECT_TRUE(ui->Shown.empty());

  // Repeats the failure with the wide reader, which leaves Position two past the end instead of
  // one. The Word read after it also fails and brings Position back to Count + 1.
  buffer.Reset();
  buffer.LoadWideString(text);
  EXPECT_EQ(buffer.Position(), pastEnd + 1);
  buffer.Load(word);
  EXPECT_EQ(word, 0);
  EXPECT_EQ(buffer.Position(), pastEnd);
}

// The length field itself is readable here, but it promises 10 bytes where only 4 follow. The text
// must come back empty, neither shortened to what is there nor left at its old value.
TEST(FileBuffer, StringLongerThanTheRestFails) {
  struct Case {
    const char* name;
    std::function<void(TNavoFileBuffer&, std::string&)> read;
    // Distance of Position from Count after the failure. The wide reader ends one further than the
    // other two, and the test holds it to that.
    int positionAfter;
  };
  const Case cases[] = {
      {"string", [](auto& b, auto& s) { b.Load(s); }, 1},
      {"AnsiString", [](auto& b, auto& s) { b.LoadAnsiString(s); }, 1},
      {"WideString", [](auto& b, auto& s) { b.LoadWideString(s); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedHeadlessUi ui;
    TNavoFileBuffer buffer;
    buffer.Add(int32_t{10});
    buffer.Add(int32_t{0});
    std::string text = "old";
    c.read(buffer, text);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(buffer.Error());
    EXPECT_EQ(buffer.Position(), buffer.Count() + c.positionAfter);
    EXPECT_EQ(buffer.ErrorMessage(), kReadError);
    EXPECT_TRUE(ui->Shown.empty());
  }
}

// Two bytes cannot hold the four-byte length, so the failure happens before any text is looked at.
// Position is 3, that is Count + 1: the failed length read moves it once, and the string reader
// must not move it again.
TEST(FileBuffer, UnreadableStringLengthIsReportedOnce) {
  ScopedHeadlessUi ui;
  TNavoFileBuffer buffer;
  buffer.Add(uint16_t{3});
  std::string text = "old";
  buffer.Load(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(buffer.Position(), 3);
  EXPECT_EQ(buffer.ErrorMessage(), kReadError);
  EXPECT_TRUE(ui->Shown.empty());
}

// A matrix needs 64 bytes and 63 are present. Unlike the readers of single values, this one
// changes neither output, Position nor Error, so Error alone does not tell a caller that nothing
// was loaded.
TEST(FileBuffer, MatrixWithTooFewBytesChangesNothing) {
  ScopedHeadlessUi ui;
  TNavoFileBuffer buffer;
  buffer.Add(std::vector<uint8_t>(63, 0));
  TNavoTransformationMatrix matrix{};
  // A marker at the far corner: it would be lost if Load cleared the matrix or filled it in part.
  matrix[3][3] = 5;
  buffer.Load(matrix);
  EXPECT_EQ(matrix[3][3], 5);
  EXPECT_EQ(matrix[0][0], 0);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(buffer.Position(), 0);
  EXPECT_TRUE(ui->Shown.empty());
}

// An image is replaced only when its header, size and content are all usable. On failure Error is
// set, but Position stays at the start of the record instead of moving past the end as it does for
// numbers and strings.
TEST(FileBuffer, JpegFailuresSetErrorQuietlyAndKeepImageAndPosition) {
  ScopedHeadlessUi ui;
  TJPEGImage image;
  ASSERT_TRUE(image.LoadFromBytes(TinyJpeg()));
  {
    TNavoFileBuffer shortHeader;
    // Four bytes, while the record begins with twelve for width, height and size.
    shortHeader.Add(int32_t{1});
    shortHeader.Load(image);
    EXPECT_TRUE(shortHeader.Error());
    EXPECT_EQ(shortHeader.Position(), 0);
  }
  struct Case {
    const char* name;
    int32_t n;
    std::vector<uint8_t> body;
  };
  // The size is checked against the data first: 100 is more than the 23 bytes present, and -1 is
  // no size at all. In the last case the 4 bytes do exist, so the failure comes from the image
  // refusing them.
  const Case cases[] = {
      {"size past the end", 100, TinyJpeg()},
      {"negative size", -1, {}},
      {"not a JPEG", 4, Hex("00112233")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNavoFileBuffer buffer;
    buffer.Add(int32_t{1});
    buffer.Add(int32_t{2});
    buffer.Add(c.n);
    buffer.Add(c.body);
    TJPEGImage loaded;
    // Starts with a valid image, so that keeping the old one can be told from ending up with an
    // empty one.
    ASSERT_TRUE(loaded.LoadFromBytes(TinyJpeg()));
    buffer.Load(loaded);
    EXPECT_TRUE(buffer.Error());
    EXPECT_EQ(buffer.Position(), 0);
    EXPECT_EQ(loaded.Bytes(), TinyJpeg());
  }
  EXPECT_TRUE(ui->Shown.empty());
}

// ---- Damaged and hostile input ----

TEST(FileBuffer, HostileCountsFailBeforeAllocating) {
  struct Case {
    const char* name;
    int32_t stored;
  };
  // Four bytes follow the count, so 5 is one byte too many for a string, and five floats would
  // need 20. With -8, adding the length to Position 4 would lead to -4, in front of the data.
  for (Case c : {Case{"huge", 0x7FFFFFFF}, Case{"negative", -8}, Case{"just too long", 5}}) {
    SCOPED_TRACE(c.name);
    // The same bytes go through the readers for plain, ANSI and wide strings and for float arrays,
    // because each has a length that comes from the file and must be checked before it is used as
    // a size.
    for (int reader = 0; reader < 4; ++reader) {
      ScopedHeadlessUi ui;
      TNavoFileBuffer buffer;
      buffer.Add(c.stored);
      buffer.Add(int32_t{0x41414141});
      std::string text = "old";
      int32_t n = 3;
      TFloatArray values{1, 2, 3};
      switch (reader) {
        case 0: buffer.Load(text); break;
        case 1: buffer.LoadAnsiString(text); break;
        case 2: buffer.LoadWideString(text); break;
        case 3: buffer.Load(n, values); break;
      }
      if (reader == 3) {
        EXPECT_EQ(n, 0);
        EXPECT_TRUE(values.empty());
      } else {
        EXPECT_EQ(text, "");
      }
      EXPECT_TRUE(buffer.Error()) << reader;
      EXPECT_GT(buffer.Position(), buffer.Count()) << "a negative length never moves Position back";
      EXPECT_EQ(buffer.ErrorMessage(), kReadError);
      EXPECT_TRUE(ui->Shown.empty());
    }
  }
}

// Three bytes hold one whole UTF-16 unit, 4100 for "A", and a stray 42. The stray byte does not
// become text, but it still belongs to the field: Position must pass it, or the next read would
// return 42 instead of 5A.
TEST(FileBuffer, OddWideStringByteCountConsumesTheWholeField) {
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{3});
  buffer.Add(Hex("410042"));
  buffer.Add(uint8_t{0x5A});
  std::string text;
  buffer.LoadWideString(text);
  EXPECT_EQ(text, "A");
  uint8_t next = 0;
  buffer.Load(next);
  EXPECT_EQ(next, 0x5A);
  EXPECT_FALSE(buffer.Error());
}

TEST(FileBuffer, DamagedCompressedDataThrowsAndKeepsTheBuffer) {
  // "abc" coded correctly is 03000000 00032808 44C91358 0260.
  struct Case {
    const char* name;
    // What follows the marker: four bytes of decoded size, low byte first, then the coded data.
    // "0A000000" claims 10 characters for data that codes 3, and "0300" ends in the middle of the
    // size itself.
    std::string stream;
  };
  const Case cases[] = {
      {"code table that is no prefix code", "03000000 FFFFFFFFFFFFFFFFFF"},
      {"decoded size the data cannot hold", "FFFFFF7F 0003280844C913580260"},
      {"negative decoded size", "FFFFFFFF 0003280844C913580260"},
      {"size field cut short", "0300"},
      {"size beyond the coded data", "0A000000 0003280844C913580260"},
      // A string of length 2^31 − 5 and 700 bytes of blocks that end long before it.
      {"2 GiB declared, 8 MiB of data", "FFFFFF7F 000402A0001F7FFFEFE0" + std::string(1400, '0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedHeadlessUi ui;
    TNavoFileBuffer buffer;
    // The five marker bytes make LoadFromStream set the compression flag and remove them, so the
    // buffer then holds only the stream, as the comparison after the failure expects.
    std::vector<uint8_t> file = Hex("2F2324262F");
    const std::vector<uint8_t> stream = Hex(c.stream);
    file.insert(file.end(), stream.begin(), stream.end());
    buffer.LoadFromStream(file);
    ASSERT_TRUE(buffer.Compressed());
    EXPECT_THROW(buffer.Decompress(), TNavoCompressionError);
    // Decompress may replace the contents only after decoding has succeeded. The coded bytes and
    // the flag therefore still match each other after the exception.
    EXPECT_EQ(Valid(buffer), stream);
    EXPECT_TRUE(buffer.Compressed());
    EXPECT_EQ(Ui().Cursor(), TCursor::crDefault) << "the cursor comes back after a failure";
  }
}

// A load that cannot start must not cost the caller the data already held. The second path is the
// folder itself, which exists but is not a file. The bytes 2A000000 are the 42 added before.
TEST(FileBuffer, MissingOrUnreadableFileThrowsAndKeepsTheBuffer) {
  TempFolder folder;
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{42});
  EXPECT_THROW(buffer.LoadFromFile(folder.Path() / "missing.lng"), TNavoInOutError);
  EXPECT_THROW(buffer.LoadFromFile(folder.Path()), TNavoInOutError);
  EXPECT_EQ(Valid(buffer), Hex("2A000000"));
  // Loads the missing file once more just to look at the text, which has to name the file. That an
  // exception is thrown at all is already checked above.
  try {
    buffer.LoadFromFile(folder.Path() / "missing.lng");
  } catch (const TNavoInOutError& error) {
    EXPECT_NE(std::string(error.what()).find("missing.lng"), std::string::npos) << error.what();
  }
}

// Opening a FIFO for reading waits for a writer, possibly for ever, and a device may
// never end: both are refused before they are opened.
TEST(FileBuffer, FifoOrDeviceIsNotARegularFile) {
  TempFolder folder;
  const fs::path fifo = folder.Path() / "waiting.lng";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO has no writer, so opening it would wait; /dev/null ends at once and /dev/zero
  // delivers bytes without end. They share one rule, which does not depend on how the path would
  // behave when read.
  for (const fs::path& path : {fifo, fs::path("/dev/null"), fs::path("/dev/zero")}) {
    SCOPED_TRACE(path.string());
    // The time limit turns a hang into a failed check instead of a stuck test run. The lambda
    // answers with a number, and 0 needs three things at once: the path in the message, the stated
    // reason, and an unchanged buffer.
    const int result = test::RunWithTimeLimit(10, [&]() -> int {
      TNavoFileBuffer buffer;
      buffer.Add(int32_t{42});
      try {
        buffer.LoadFromFile(path);
      } catch (const TNavoInOutError& error) {
        const std::string text = error.what();
        if (text.find(path.string()) == std::string::npos) return 2;
        if (text.find("not a regular file") == std::string::npos) return 3;
        return Valid(buffer) == Hex("2A000000") ? 0 : 4;
      }
      return 1;
    });
    EXPECT_EQ(result, 0) << "1: loaded, 2: file not named, 3: other reason, 4: buffer changed, "
                         << test::kTimedOut << ": hung";
  }
}

// ---- Files, the compression marker and streams ----

TEST(FileBuffer, SavesAndLoadsWithAndWithoutTheMarker) {
  ScopedHeadlessUi ui;
  TempFolder folder;
  // SetCompressed only sets the flag. Saving then puts the marker in front of the bytes as they
  // are, without compressing them, so both files carry the same payload and differ by five bytes.
  // The second round also saves over the file of the first.
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    TNavoFileBuffer buffer;
    buffer.Add("Hello");
    buffer.SetCompressed(compressed);
    const fs::path path = folder.Path() / "file.bin";
    ASSERT_TRUE(buffer.SaveToFile(path));
    const std::vector<uint8_t> payload = Hex("05000000 48656C6C6F");
    std::vector<uint8_t> expected = compressed ? Hex("2F2324262F") : std::vector<uint8_t>{};
    expected.insert(expected.end(), payload.begin(), payload.end());
    EXPECT_EQ(ReadFile(path), expected);

    TNavoFileBuffer loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Compressed(), compressed);
    EXPECT_EQ(Valid(loaded), payload);
    EXPECT_TRUE(loaded.SameContents(buffer));
    EXPECT_EQ(loaded.Position(), 0);
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"file.bin"}) << "no temporary file is left behind";
  EXPECT_EQ(Ui().Cursor(), TCursor::crDefault);
}

// The marker counts only when it is complete, and Count leaves it out: marker plus two bytes gives
// 2. A file holding nothing but the marker is compressed and empty, while four of its bytes are
// ordinary data.
TEST(FileBuffer, MarkerDetectionNeedsAllFiveBytes) {
  TempFolder folder;
  struct Case {
    const char* name;
    const char* bytes;
    bool compressed;
    int32_t count;
  };
  const Case cases[] = {
      {"four marker bytes are data", "2F232426", false, 4},
      {"exactly the marker", "2F2324262F", true, 0},
      {"marker and data", "2F2324262F 0102", true, 2},
      {"other five bytes", "2F2324262E", false, 5},
      {"empty file", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder.Path() / "f";
    WriteFile(path, Hex(c.bytes));
    TNavoFileBuffer buffer;
    buffer.LoadFromFile(path);
    EXPECT_EQ(buffer.Compressed(), c.compressed);
    EXPECT_EQ(buffer.Count(), c.count);
  }
}

TEST(FileBuffer, LoadFromStreamAndRemoveCompressionStr) {
  TNavoFileBuffer buffer;
  buffer.LoadFromStream(Hex("2F2324262F AABB"));
  EXPECT_TRUE(buffer.Compressed());
  EXPECT_EQ(Valid(buffer), Hex("AABB"));
  // The capacity matches the two bytes left after the marker is removed; loading does not round up
  // to the 1024 that Add uses.
  EXPECT_EQ(buffer.Capacity(), 2);

  TNavoFileBuffer plain;
  plain.LoadFromStream(Hex("2F232426"));
  EXPECT_FALSE(plain.Compressed());
  EXPECT_EQ(plain.Count(), 4);
  // Without a complete marker the call changes nothing, so it can be made on plain data.
  plain.RemoveCompressionStr();
  EXPECT_EQ(plain.Count(), 4);

  TNavoFileBuffer written;
  // Adding a byte vector stores no length, so the marker really stands at the start. Add does not
  // interpret it: the flag is set only once RemoveCompressionStr finds it.
  written.Add(Hex("2F2324262F 01"));
  // Moves Position to 1, so the check for 0 afterwards proves that removing the marker rewinds the
  // buffer.
  uint8_t skip;
  written.Load(skip);
  written.RemoveCompressionStr();
  EXPECT_TRUE(written.Compressed());
  EXPECT_EQ(written.Position(), 0);
  EXPECT_EQ(Valid(written), Hex("01"));
}

// Follows the data the whole way: Compress sets the flag, saving writes the marker because of it,
// loading turns the marker back into the flag, and Decompress clears it and restores the bytes.
TEST(FileBuffer, CompressRoundTripAndChecksum) {
  ScopedHeadlessUi ui;
  TNavoFileBuffer buffer;
  EXPECT_EQ(buffer.CRCCheck(), "$F0000000");
  buffer.Add(Hex("616263"));
  EXPECT_EQ(buffer.CRCCheck(), "$145A6674");
  // Only 17 different texts occur among the 3000, so the data repeats heavily and must come out
  // smaller when compressed.
  for (int i = 0; i < 3000; ++i) buffer.AddWideString("Translated value " + std::to_string(i % 17));
  const std::vector<uint8_t> original = Valid(buffer);
  buffer.Compress();
  EXPECT_TRUE(buffer.Compressed());
  EXPECT_LT(buffer.Count(), static_cast<int32_t>(original.size()));
  // Compressing leaves no spare room behind the coded bytes.
  EXPECT_EQ(buffer.Capacity(), buffer.Count());

  TempFolder folder;
  ASSERT_TRUE(buffer.SaveToFile(folder.Path() / "x.lng"));
  TNavoFileBuffer loaded;
  loaded.LoadFromFile(folder.Path() / "x.lng");
  ASSERT_TRUE(loaded.Compressed());
  loaded.Decompress();
  EXPECT_FALSE(loaded.Compressed());
  EXPECT_EQ(Valid(loaded), original);
  EXPECT_EQ(Ui().Cursor(), TCursor::crDefault);
}

// ---- Atomic saves ----

TEST(FileBufferSave, ReplacesTheFileAndKeepsItsPermissions) {
  TempFolder folder;
  const fs::path path = folder.Path() / "a.lng";
  // The old file has eight bytes and the new one has one, so writing over it without truncating
  // would leave seven old bytes visible.
  WriteFile(path, Hex("0102030405060708"));
  ::chmod(path.c_str(), 0640);
  TNavoFileBuffer buffer;
  buffer.Add(uint8_t{9});
  ASSERT_TRUE(buffer.SaveToFile(path));
  EXPECT_EQ(ReadFile(path), Hex("09"));
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The mask removes the file type bits and keeps the permissions, which must be the 0640 set
  // above and not the default for new files.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.lng"});
}

// The three signs of a failed save: the return value, Error, and a message that contains the file
// name. EXPECT is used so that one missing sign does not hide the others.
void ExpectFailedSave(TNavoFileBuffer& buffer, const fs::path& path) {
  EXPECT_FALSE(buffer.SaveToFile(path));
  EXPECT_TRUE(buffer.Error());
  EXPECT_NE(buffer.ErrorMessage().find(path.filename().string()), std::string::npos) << buffer.ErrorMessage();
}

TEST(FileBufferSave, FailsIntoAMissingFolderOrBelowAFile) {
  ScopedHeadlessUi ui;
  TempFolder folder;
  WriteFile(folder.Path() / "plain", Hex("00"));
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{1});
  // The first path lacks its folder; the second uses an ordinary file as if it were one. Neither
  // attempt may create anything, which the folder listing checks afterwards.
  ExpectFailedSave(buffer, folder.Path() / "missing" / "a.lng");
  ExpectFailedSave(buffer, folder.Path() / "plain" / "a.lng");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain"});
  EXPECT_EQ(Ui().Cursor(), TCursor::crDefault);
  // A later good save clears the error.
  EXPECT_TRUE(buffer.SaveToFile(folder.Path() / "a.lng"));
  EXPECT_FALSE(buffer.Error());
  EXPECT_TRUE(buffer.ErrorMessage().empty());
}

TEST(FileBufferSave, FailsOverAFolderAndLeavesIt) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "a.lng");
  // Gives the folder some content, so the test can show that the failed save neither removed nor
  // emptied it.
  WriteFile(folder.Path() / "a.lng" / "inside", Hex("01"));
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{1});
  ExpectFailedSave(buffer, folder.Path() / "a.lng");
  EXPECT_EQ(ReadFile(folder.Path() / "a.lng" / "inside"), Hex("01"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.lng"});
}

TEST(FileBufferSave, FailsInAFolderWithoutWritePermission) {
  TempFolder folder;
  const fs::path locked = folder.Path() / "locked";
  // The folder is later set to 0555, which still allows reading and entering it but not creating
  // or renaming entries. Saving must fail there even though a.lng itself already exists.
  fs::create_directory(locked);
  const fs::path path = locked / "a.lng";
  WriteFile(path, Hex("0A0B0C"));
  ::chmod(locked.c_str(), 0555);
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{1});
  // Exit codes: 1 the save claimed success, 2 no error flag, 3 the message does not name the file.
  const int result = test::RunUnprivileged([&] {
    if (buffer.SaveToFile(path)) return 1;
    if (!buffer.Error()) return 2;
    return buffer.ErrorMessage().find(path.filename().string()) == std::string::npos ? 3 : 0;
  });
  ::chmod(locked.c_str(), 0755);
  // Write permission on the folder has been restored by now, before this early exit, so the
  // temporary folder can still be removed when the test is skipped.
  if (result == test::kCannotDropPrivileges) GTEST_SKIP() << "cannot give up root privileges here";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(path), Hex("0A0B0C"));
}

// The file-size limit makes writing fail for any user, root included, half-way
// through the data: the old file must survive byte for byte.
TEST(FileBufferSave, FailureWhileWritingLeavesTheOldFileByteForByte) {
  TempFolder folder;
  const fs::path path = folder.Path() / "a.lng";
  std::vector<uint8_t> old(3000);
  // The pattern repeats only after 256 bytes, so lost, shifted or overwritten bytes are unlikely
  // to go unnoticed in the comparison.
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<uint8_t>(i * 7);
  WriteFile(path, old);

  TNavoFileBuffer buffer;
  // At 20000 bytes the data is well over the limit of 8192 set below, so writing starts normally
  // and then breaks off.
  buffer.Add(std::vector<uint8_t>(20000, 0x55));
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // By default this signal ends the process when a write exceeds the limit. Ignoring it makes the
  // write return an error, which SaveToFile can then report.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
  // one again afterwards.
  rlimit limited = previous;
  limited.rlim_cur = 8192;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is kept and checked later, because the limit and the ignored signal affect the
  // whole process and are put back first.
  const bool saved = buffer.SaveToFile(path);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(buffer.Error());
  EXPECT_FALSE(buffer.ErrorMessage().empty());
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.lng"}) << "the temporary file is removed";
}

}  // namespace
}  // namespace navo
