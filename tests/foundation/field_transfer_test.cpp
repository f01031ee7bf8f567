/*
 * Tests TNavoFieldTransfer, which lets a record list its fields once and use that list both for
 * saving and for loading. A transfer object joins a file buffer, a direction and a file version;
 * the version decides which fields take part, so both directions must be given the same one. The
 * tests save a sample record at many versions, compare sizes and bytes, load it back and check
 * what absent fields keep. They also cover conversions between stored and in-memory values,
 * direction-specific code and records that end too early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/field_transfer.h"
#include "platform/ui.h"

namespace navo {
namespace {

std::vector<uint8_t> WrittenBytes(const TNavoFileBuffer& Buffer) {
  return {Buffer.ValidBytes().begin(), Buffer.ValidBytes().end()};
}

enum TShape : int32_t { shRound = 0, shSquare = 1, shStar = 2 };

// A record with fields of several kinds and versions, listed once.
struct Sample {
  int32_t Count = 7;
  float Width = 1.5f;
  std::string Name = "default";
  TColor Paint = 0x00ABCDEF;
  TShape Shape = shSquare;
  uint8_t Quality = 95;
  TFloatArray Angles = {10.0f};
  bool Flag = false;
  float Old = 3.0f;

  // The order of these calls is the file layout, for both directions. Moving one, or changing its
  // version, makes existing data of that version unreadable.
  void Transfer(TNavoFieldTransfer& t) {
    t.Field(Count);
    t.Since(fv160, Width);
    // Everything in the lambda shares one condition, so Name and Paint appear together from fv210
    // on.
    t.Since(fv210, [&] {
      t.Field(Name);
      t.Color(Paint);
    });
    // Stored as four bytes. The conversion applies on loading alone: shSquare is written as 1 but
    // comes back as shRound, and just shStar survives a round trip.
    t.As<int32_t>(Shape, [](int32_t s) { return s == shStar ? shStar : shRound; });
    // Older versions hold a placeholder byte here, so the record keeps its length and Quality
    // keeps its default on loading.
    t.Since(fv300, Quality, [&] { t.Reserved(uint8_t{0}); });
    // Ends the record for older versions in both directions; fields added below this line don't
    // exist before fv320.
    if (t.Before(fv320)) return;
    t.Field(Angles);
    // From fv350 on the one-byte Flag takes the place of the four-byte Old, which makes the record
    // three bytes shorter.
    t.Since(fv350, [&] { t.Field(Flag); }, [&] { t.Field(Old); });
  }
};

// Takes a non-const record because the same Transfer also serves loading and must be able to
// change the fields.
std::vector<uint8_t> Save(Sample& s, int32_t Version) {
  TNavoFileBuffer buffer;
  TNavoFieldTransfer t(buffer, trSave, Version);
  s.Transfer(t);
  return WrittenBytes(buffer);
}

TEST(FieldTransfer, FieldsAreWrittenFromTheirVersionOnAndReadBackInTheSameOrder) {
  // Bytes of each field: Count 4, Width 4, Name 4 + 4, Paint 4, Shape 4, Quality or its
  // reserved byte 1, Angles 4 + 4n, Flag 1 or Old 4.
  const struct {
    TNavoFileVersion version;
    size_t bytes;
    // Tells which fields a version holds. The name column also stands for Paint, and Old is
    // present where angles is true and flag is false.
    bool width, name, quality, angles, flag;
  } rows[] = {
      {fv100, 4 + 4 + 1, false, false, false, false, false},
      {fv150, 4 + 4 + 1, false, false, false, false, false},
      {fv160, 4 + 4 + 4 + 1, true, false, false, false, false},
      {fv201, 4 + 4 + 4 + 1, true, false, false, false, false},
      {fv210, 4 + 4 + 8 + 4 + 4 + 1, true, true, false, false, false},
      {fv300, 4 + 4 + 8 + 4 + 4 + 1, true, true, true, false, false},
      {fv314, 4 + 4 + 8 + 4 + 4 + 1, true, true, true, false, false},
      {fv320, 4 + 4 + 8 + 4 + 4 + 1 + 12 + 4, true, true, true, true, false},
      {fv350, 4 + 4 + 8 + 4 + 4 + 1 + 12 + 1, true, true, true, true, true},
      {fv438, 4 + 4 + 8 + 4 + 4 + 1 + 12 + 1, true, true, true, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.version));
    Sample written;
    written.Count = 11;
    written.Width = 2.5f;
    written.Name = "hull";
    written.Paint = 0x123456;
    // Must be shStar: it is the one shape other than the fallback that loading gives back
    // unchanged.
    written.Shape = shStar;
    written.Quality = 70;
    written.Angles = {5.0f, 15.0f};
    written.Flag = true;
    written.Old = 4.0f;
    const std::vector<uint8_t> bytes = Save(written, row.version);
    EXPECT_EQ(bytes.size(), row.bytes);

    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(bytes));
    TNavoFieldTransfer t(buffer, trLoad, row.version);
    Sample read;
    read.Transfer(t);
    EXPECT_FALSE(buffer.Error());
    // Checks that loading used up exactly the bytes that saving wrote, with nothing left over.
    EXPECT_EQ(buffer.Position(), buffer.Count());
    const Sample defaults;
    EXPECT_EQ(read.Count, 11);
    EXPECT_EQ(read.Shape, shStar);
    EXPECT_EQ(read.Width, row.width ? 2.5f : defaults.Width);
    EXPECT_EQ(read.Name, row.name ? "hull" : defaults.Name);
    EXPECT_EQ(read.Paint, row.name ? 0x123456 : defaults.Paint);
    EXPECT_EQ(read.Quality, row.quality ? 70 : defaults.Quality);
    EXPECT_EQ(read.Angles, row.angles ? TFloatArray({5.0f, 15.0f}) : defaults.Angles);
    EXPECT_EQ(read.Flag, row.flag);
    EXPECT_EQ(read.Old, row.angles && !row.flag ? 4.0f : defaults.Old);
    // Saving what was read gives the same bytes.
    EXPECT_EQ(Save(read, row.version), bytes);
  }
}

TEST(FieldTransfer, BytesAreThoseOfTheBuffersOwnWriters) {
  Sample s;
  s.Name = "ab";
  TNavoFileBuffer expected;
  expected.Add(int32_t{7});
  expected.Add(1.5f);
  expected.Add(std::string("ab"));
  expected.Add(TColor{0x00ABCDEF});
  // The unconverted 1 is expected, since a single conversion passed to As isn't applied on saving.
  expected.Add(int32_t{shSquare});
  expected.Add(uint8_t{95});
  expected.Add(int32_t{1}, TFloatArray{10.0f});
  expected.Add(false);
  EXPECT_EQ(Save(s, fv438), WrittenBytes(expected));
}

TEST(FieldTransfer, LoadRulesAndConversions) {
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{9});
  buffer.Add(int32_t{-4});
  buffer.Add(int32_t{5});
  buffer.AddAnsiString("K-1");
  buffer.AddWideString("wide");
  buffer.AddDateTime(45000.5);
  TNavoFieldTransfer t(buffer, trLoad, fv438);
  int32_t high = 0, low = 0;
  TShape shape = shSquare;
  std::string ansi, wide;
  TDateTime when = 0.0;
  // The rule runs on the value after it has been read: 9 is brought down to 3, and the -4 of the
  // next field up to 0.
  t.Field(high, [](int32_t& v) { v = std::clamp(v, 0, 3); });
  t.Field(low, [](int32_t& v) { v = std::clamp(v, 0, 3); });
  // The stored 5 lies outside the range 0 to 2 and falls back to shRound.
  t.As<int32_t>(shape, [](int32_t s) { return s >= shRound && s <= shStar ? static_cast<TShape>(s) : shRound; });
  t.AnsiString(ansi);
  t.WideString(wide);
  t.DateTime(when);
  EXPECT_EQ(high, 3);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(shape, shRound);
  EXPECT_EQ(ansi, "K-1");
  EXPECT_EQ(wide, "wide");
  EXPECT_EQ(when, 45000.5);
  EXPECT_FALSE(buffer.Error());

  // Saved back through the same calls: the conversions write the stored forms.
  TNavoFileBuffer out;
  TNavoFieldTransfer s(out, trSave, fv438);
  shape = shStar;
  // With two conversions the first is for saving and the second for loading. Here shStar, in
  // memory 2, is written as 1, and the second one isn't used.
  s.As<int32_t>(shape, [](TShape v) { return v == shStar ? 1 : 0; }, [](int32_t) { return shRound; });
  s.AnsiString(ansi);
  TNavoFileBuffer expected;
  expected.Add(int32_t{1});
  expected.AddAnsiString("K-1");
  EXPECT_EQ(WrittenBytes(out), WrittenBytes(expected));
}

TEST(FieldTransfer, CustomRunsTheSideOfItsDirection) {
  for (const TNavoTransferDirection direction : {trSave, trLoad}) {
    TNavoFileBuffer buffer;
    TNavoFieldTransfer t(buffer, direction, fv438);
    std::string ran;
    // Comparing addresses shows that the callback gets the transfer's own buffer. If neither side
    // ran, the string would stay empty and the check below would fail.
    t.Custom([&](TNavoFileBuffer& b) { ran = &b == &buffer ? "save" : "?"; },
             [&](TNavoFileBuffer& b) { ran = &b == &buffer ? "load" : "?"; });
    EXPECT_EQ(ran, direction == trSave ? "save" : "load");
    EXPECT_EQ(t.Saving(), direction == trSave);
    EXPECT_EQ(t.Loading(), direction == trLoad);
  }
}

TEST(FieldTransfer, LoadPastTheEndSetsTheBuffersErrorAsItsReadersDo) {
  // Has to exist before the failing reads, so that any message they showed would be recorded in
  // Shown.
  ScopedHeadlessUi ui;
  Sample written;
  const std::vector<uint8_t> bytes = Save(written, fv438);
  // Every shorter record fails, with the fields read before it kept.
  for (size_t n = 0; n < bytes.size(); ++n) {
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(bytes.data(), n));
    TNavoFieldTransfer t(buffer, trLoad, fv438);
    Sample read;
    // Differs from the saved 7 and from 0, so the check below can tell a field that was read, one
    // zeroed by a failed read and one left untouched.
    read.Count = 99;
    read.Transfer(t);
    EXPECT_TRUE(buffer.Error()) << n;
    // A failed read still moves the position on, past the end of the data.
    EXPECT_GT(buffer.Position(), buffer.Count()) << n;
    // Count takes the first four bytes: from n = 4 on it is read in full, and below that the
    // failed read sets it to 0.
    EXPECT_EQ(read.Count, n >= 4 ? 7 : 0) << n;
  }
  EXPECT_TRUE(ui->Shown.empty());
  // The buffer keeps the message of the failed read for its caller and shows nothing.
  TNavoFileBuffer buffer;
  TNavoFieldTransfer t(buffer, trLoad, fv438);
  TColor paint = 0x55;
  t.Color(paint);
  EXPECT_TRUE(buffer.Error());
  EXPECT_EQ(paint, 0);
  EXPECT_EQ(buffer.ErrorMessage(), "Error reading from file!");
  EXPECT_TRUE(ui->Shown.empty());
}

}  // namespace
}  // namespace navo
