// Model files that are refused: damaged, cut short, of unknown headers and versions, or
// holding counts that cannot be true. A refused file leaves the open model as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/compression.h"
#include "model/model_fixture.h"
#include "record_patterns.h"
#include "support/model_bytes.h"

namespace navo {
namespace {

using test::Bytes;
using test::FillModel;
using test::Find;
using test::StringPattern;

// A version 3.0 file with one byte deleted, at every position: what is refused leaves
// the open model (unsaved work) as it was, its changed flag and its state.
TEST(ModelFile, DeletedByteOfAnOldFileLeavesTheOpenModelAsItWas) {
  ScopedHeadlessUi ui;
  TNavoShip source;
  FillModel(source);
  source.SetFileVersion(fv300);
  TNavoFileBuffer written;
  source.SaveBinary(written);
  const std::vector<uint8_t> file = Bytes(written);
  TNavoShip open;
  FillModel(open);
  open.ProjectSettings().SetProjectName("Open model");
  open.SetFileChanged(true);
  const std::vector<uint8_t> before = test::ModelBytes(open);
  const size_t stride = std::getenv("NAVO_EVERY_BYTE") != nullptr ? 1 : 13;
  int32_t refused = 0;
  for (size_t at = 0; at < file.size(); at += stride) {
    std::vector<uint8_t> damaged = file;
    damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(at));
    const int64_t state = open.StateSerial();
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(damaged));
    if (open.LoadBinary(buffer)) {
      // Taken as a model of its own: start again from the open one.
      TNavoFileBuffer again;
      again.Add(std::span<const uint8_t>(before));
      ASSERT_TRUE(open.LoadBinary(again));
      open.SetFileChanged(true);
      continue;
    }
    ++refused;
    ASSERT_EQ(test::ModelBytes(open), before) << "byte " << at << " of " << file.size();
    ASSERT_TRUE(open.FileChanged()) << "byte " << at;
    ASSERT_EQ(open.StateSerial(), state) << "byte " << at;
  }
  EXPECT_GT(refused, 0);
}

// ---- Refused files ----

struct Refusal {
  const char* name;
  std::vector<uint8_t> bytes;
  std::string message;
};

// A cut stream decodes to its full size with the rest as garbage: its header may no
// longer be recognised.
const std::string kEitherRefusal = "either";
const std::string kDamagedRefusal = "Error reading from file!";

class RefusedFile : public ::testing::Test {
 protected:
  void ExpectRefused(const std::vector<uint8_t>& Bytes, bool Compressed, const std::string& Message,
                     const std::string& Label) {
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(Bytes));
    buffer.SetCompressed(Compressed);
    ui->Shown.clear();
    EXPECT_FALSE(model.LoadBinary(buffer)) << Label;
    // The refusal goes to the model's edit object; the model shows nothing itself.
    EXPECT_TRUE(ui->Shown.empty()) << Label;
    const std::vector<std::string> refusal = test::TakeNotices(model);
    ASSERT_EQ(refusal.size(), 1u) << Label;
    if (Message == kEitherRefusal) {
      EXPECT_TRUE(refusal[0].rfind(kDamagedRefusal, 0) == 0 || refusal[0] == "This is not a valid Vantrelia file!")
          << Label << ": " << refusal[0];
    } else if (Message == kDamagedRefusal) {
      // What a part's reader refused, when it said, follows on a line of its own.
      EXPECT_TRUE(refusal[0] == Message || refusal[0].rfind(Message + "\r\n", 0) == 0) << Label << ": " << refusal[0];
    } else if (!Message.empty()) {
      EXPECT_EQ(refusal[0], Message) << Label;
    }
    EXPECT_TRUE(model.FileChanged()) << Label;
    EXPECT_EQ(model.GetFilename(), "/data/work.nbm") << Label;
    const std::vector<uint8_t> after = test::ModelBytes(model);
    const auto diff = std::mismatch(after.begin(), after.end(), before.begin(), before.end());
    EXPECT_TRUE(after == before) << Label << " differs at " << (diff.first - after.begin()) << " of " << after.size()
                                 << "/" << before.size();
  }

  void SetUp() override {
    FillModel(model);
    model.SetFilename("/data/work.nbm");
    model.SetFileVersion(fv350);
    model.SetFileChanged(true);
    before = test::ModelBytes(model);
    TNavoShip source;
    FillModel(source);
    valid = test::ModelBytes(source);
  }

  ScopedHeadlessUi ui;
  TNavoShip model;
  std::vector<uint8_t> before;
  std::vector<uint8_t> valid;
};

TEST_F(RefusedFile, HeadersAndVersions) {
  std::vector<uint8_t> unknown = valid;
  std::memcpy(unknown.data() + 4, "VANTRelix", 9);
  ExpectRefused(unknown, false, "This is not a valid Vantrelia file!", "unknown header");

  std::vector<uint8_t> oldHeader = valid;
  std::memcpy(oldHeader.data() + 4, "BROVAtane", 9);
  oldHeader[13] = fv300;
  ExpectRefused(oldHeader, false, "This is not a valid Vantrelia file!", "old header at 300");

  std::vector<uint8_t> later = valid;
  later[13] = static_cast<uint8_t>(CurrentFileVersion) + 1;
  ExpectRefused(later, false,
                "This file was created with a later version of Vantrelia!\r\nIt cannot be opened with this version.",
                "version 130");
  EXPECT_EQ(model.FileVersion(), fv350);
}

TEST_F(RefusedFile, EveryPrefixOfAValidRecord) {
  for (size_t n = 0; n < valid.size(); ++n)
    ExpectRefused(std::vector<uint8_t>(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n)), false,
                  n < 4 ? "" : "Error reading from file!", "prefix " + std::to_string(n));
}

TEST_F(RefusedFile, EveryPrefixOfOlderRecords) {
  // 2.60 ends after the reserved block behind the markers; 3.12 has it too, and weight
  // groups completed after reading.
  for (const TNavoFileVersion v : {fv260, fv312}) {
    TNavoShip source;
    FillModel(source);
    source.SetFileVersion(v);
    const std::vector<uint8_t> record = test::ModelBytes(source);
    for (size_t n = 4; n < record.size(); ++n)
      ExpectRefused(std::vector<uint8_t>(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n)), false,
                    "Error reading from file!", VersionToString(v) + " prefix " + std::to_string(n));
  }
}

TEST_F(RefusedFile, EveryPrefixOfACompressedRecordAndADamagedStream) {
  std::vector<uint8_t> compressed;
  CompressStream(valid, compressed);
  // The decoder refuses a stream whose data end before its declared size, so every cut
  // that loses coded bits is refused with the model kept. Only the last bytes may go,
  // when they hold no more than the bits the decoder merely looks ahead at.
  int accepted = 0;
  for (size_t n = 0; n < compressed.size(); ++n) {
    TNavoShip scratch;
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(compressed.data(), n));
    buffer.SetCompressed(true);
    if (scratch.LoadBinary(buffer)) {
      ++accepted;
      EXPECT_GE(n + 2, compressed.size()) << "a stream cut at " << n << " bytes was read";
      continue;
    }
    ExpectRefused(std::vector<uint8_t>(compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(n)), true,
                  kEitherRefusal, "compressed prefix " + std::to_string(n));
  }
  RecordProperty("AcceptedCutFiles", accepted);
  std::vector<uint8_t> damaged = compressed;
  for (size_t i = 4; i < damaged.size(); i += 3) damaged[i] ^= 0x5A;
  ExpectRefused(damaged, true, kEitherRefusal, "damaged stream");
}

// A model opened from a file older than 1.60 has cuts whose points carry all three
// coordinates, one of a station, buttock or waterline away from its plane: a file refused
// afterwards leaves it as it was opened, saved at its own version.
TEST_F(RefusedFile, AModelOpenedFromAnOlderFileStaysAsItWasOpened) {
  struct TCut {
    TNavoIntersectionType Type;
    T3DPlane Plane;
    T3DCoordinate OffThePlane;
  };
  const TCut cuts[] = {{fiStation, {1, 0, 0, -10}, MakePoint(10.5f, 3, 0.5f)},
                       {fiButtock, {0, 1, 0, -2}, MakePoint(20, 2.25f, 1)},
                       {fiWaterline, {0, 0, 1, -1}, MakePoint(20, 3, 1.5f)}};
  for (const TCut& cut : cuts) {
    TNavoShip source;
    FillModel(source);
    auto curve = std::make_unique<TNavoSpline>();
    curve->Add(cut.OffThePlane);
    curve->Add(MakePoint(30, 4, 3));
    source.AddIntersection(cut.Type, cut.Plane)->Add(std::move(curve));
    source.SetFileVersion(fv150);
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(test::ModelBytes(source)));
    ASSERT_TRUE(model.LoadBinary(buffer));
    model.SetFileChanged(true);
    before = test::ModelBytes(model);
    ExpectRefused(std::vector<uint8_t>(valid.begin(), valid.begin() + 40), false, "Error reading from file!",
                  "cut type " + std::to_string(static_cast<int>(cut.Type)));
  }
}

TEST_F(RefusedFile, CountsThatCannotBeTrueAreRefusedBeforeAllocating) {
  // The flow-line count precedes the one flow line.
  TNavoShip source;
  FillModel(source);
  const int64_t station = Find(valid, test::FlowLineRecord(*source.GetFlowline(0)));
  ASSERT_GT(station, 4);
  const int64_t count = station - 4;
  const int32_t left = static_cast<int32_t>(valid.size() - static_cast<size_t>(count) - 4);
  for (int32_t bad : {-1, std::numeric_limits<int32_t>::max(), left / 4 + 1, std::numeric_limits<int32_t>::min()}) {
    std::vector<uint8_t> bytes = valid;
    std::memcpy(bytes.data() + count, &bad, 4);
    ExpectRefused(bytes, false, "Error reading from file!", "flow-line count " + std::to_string(bad));
  }
  // The criteria count byte precedes the first section.
  const int64_t section = Find(valid, StringPattern("IMO A.749"));
  ASSERT_GT(section, 1);
  std::vector<uint8_t> criteria = valid;
  criteria[static_cast<size_t>(section - 1)] = 255;
  ExpectRefused(criteria, false, "Error reading from file!", "criteria count 255");
  // A face with a point the hull does not have.
  std::vector<uint8_t> face = valid;
  const std::vector<uint8_t> firstFace = {4, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  const int64_t at = Find(face, firstFace);
  ASSERT_GT(at, 0);
  face[static_cast<size_t>(at + 5)] = 200;
  ExpectRefused(face, false, "Error reading from file!", "face point");
}

}  // namespace
}  // namespace navo
