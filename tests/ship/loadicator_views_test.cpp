// The loading computer's profile and body plan: read from DXF drawings that ezdxf
// writes, kept in the model file byte for byte, damaged records and other files refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <span>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/model_fixture.h"
#include "model/model_reading.h"
#include "ship/loadicator_data.h"
#include "support/loadicator_drawings.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Each test gets its own scratch folder, and SetUp writes the sample drawings there before the
// body runs. A fatal failure in SetUp makes GoogleTest skip the body, so the tests can count on
// the drawings being present.
class LoadicatorViews : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::WriteLoadicatorDrawings(FFolder.Path()));
  }
  std::string Drawing(const char* Name) const { return (FFolder.Path() / Name).string(); }
  // Binary mode keeps each line end as the single byte given in Text. The stream is a temporary,
  // so it is flushed and closed before the path is returned and the file can be opened straight
  // away.
  std::string Write(const char* Name, const std::string& Text) const {
    std::ofstream(FFolder.Path() / Name, std::ios::binary) << Text;
    return Drawing(Name);
  }

  ScopedHeadlessUi FUi;
  test::ScratchFolder FFolder{"navo_loadicator"};
};

// Copies a whole curve into a vector, so that one comparison covers the number of points, their
// order and their coordinates.
std::vector<T3DCoordinate> PointsOfView(const TNavoLoadicatorView& View, int32_t Index) {
  std::vector<T3DCoordinate> points;
  for (int32_t k = 0; k < View.Items(Index).NumberOfPoints(); ++k) points.push_back(View.Items(Index).Points(k));
  return points;
}

// The drawing's x stays X and its y becomes Z, while Y is 0 for every point. A curve drawn at
// height 2.5 therefore comes back as (0, 0, 2.5) to (40, 0, 2.5).
TEST_F(LoadicatorViews, DrawingsBecomeCurvesInTheCentrePlaneWithTheDrawingsUpAsZ) {
  TNavoShip ship;
  TNavoLoadicatorData& data = ship.LoadicatorData();
  std::string message;
  ASSERT_TRUE(data.ProfileView().ImportDXF(Drawing("profile.dxf"), false, message)) << message;
  ASSERT_EQ(data.ProfileView().Count(), 3);
  const std::vector<T3DCoordinate> outline = PointsOfView(data.ProfileView(), 0);
  ASSERT_EQ(outline.size(), 7u);  // closed: back at the start
  EXPECT_EQ(outline[1], MakePoint(4, 0, 0));
  EXPECT_EQ(outline[4], MakePoint(41, 0, 4.5f));
  EXPECT_EQ(outline.back(), outline.front());
  EXPECT_TRUE(data.ProfileView().Items(0).Knuckle(2));
  EXPECT_EQ(PointsOfView(data.ProfileView(), 1),
            (std::vector<T3DCoordinate>{{28, 0, 4.5f}, {28, 0, 7}, {35, 0, 7}, {36, 0, 4.5f}}));
  EXPECT_EQ(PointsOfView(data.ProfileView(), 2), (std::vector<T3DCoordinate>{{0, 0, 2.5f}, {40, 0, 2.5f}}));
  T3DCoordinate min, max;
  data.ProfileView().Extents(min, max);
  EXPECT_NEAR(min.X, -0.5f, 0.1f);
  EXPECT_NEAR(max.X, 41.0f, 0.1f);
  EXPECT_NEAR(max.Z, 7.0f, 0.1f);
  EXPECT_EQ(min.Y, 0.0f);
  EXPECT_EQ(max.Y, 0.0f);

  // Merged, the two pieces of the body plan's centreline become one curve.
  ASSERT_TRUE(data.BodyplanView().ImportDXF(Drawing("bodyplan.dxf"), true, message)) << message;
  EXPECT_EQ(data.BodyplanView().Count(), 3);
  // A second import replaces the curves of the first: the count is 4, where adding to the 3
  // already there would give 7. Unmerged, the two centreline pieces stay apart, hence one curve
  // more than before.
  ASSERT_TRUE(data.BodyplanView().ImportDXF(Drawing("bodyplan.dxf"), false, message)) << message;
  EXPECT_EQ(data.BodyplanView().Count(), 4);

  // The body plan goes to the right of the profile, half its width clear of it.
  T3DCoordinate profileMin, profileMax, bodyMin, bodyMax;
  data.ProfileView().Extents(profileMin, profileMax);
  data.BodyplanView().Extents(bodyMin, bodyMax);
  const float width = bodyMax.X - bodyMin.X;
  EXPECT_NEAR(width, 5.1f, 0.1f);
  // An inside-out box, with its minimum far above its maximum. Whether Extents widens the box or
  // overwrites it, the result then comes from the views alone.
  min = MakePoint(1e9f, 1e9f, 1e9f);
  max = MakePoint(-1e9f, -1e9f, -1e9f);
  data.Extents(min, max);
  // The shift puts the middle of the body plan one full width to the right of the profile's end.
  // With the profile ending near 41 and a width of about 5.1, the middle lies near 46.1, the left
  // edge near 43.55 and the right edge near 48.65. The gap of about 2.55 is the half width.
  EXPECT_FLOAT_EQ(data.BodyplanView().AttachPoint().X, profileMax.X - (bodyMin.X + bodyMax.X) / 2 + width);
  EXPECT_FLOAT_EQ(max.X, profileMax.X + width / 2 + width);
  EXPECT_FLOAT_EQ(min.X, profileMin.X);
}

// The view starts with the three curves of a good import, so a refused file that emptied or
// extended it would change the count.
TEST_F(LoadicatorViews, FilesThatAreNoDrawingsLeaveTheViewAsItWas) {
  TNavoShip ship;
  TNavoLoadicatorView& view = ship.LoadicatorData().ProfileView();
  std::string message;
  ASSERT_TRUE(view.ImportDXF(Drawing("profile.dxf"), false, message));
  // Each case fails for another reason: a sound line under the wrong extension, a file that does
  // not exist, text that is no DXF, a coordinate that is not a number, a polyline cut off before
  // its end, and a drawing with text but no curve.
  const struct {
    const char* Name;
    std::string Text;
  } cases[] = {
      {"lines.txt", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n"},
      {"missing.dxf", ""},
      {"words.dxf", "this is\nno drawing\n"},
      {"nan.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnan\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n"},
      {"cut.dxf", "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n1\n20\n2\n"},
      {"empty.DXF", "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nhello\n0\nENDSEC\n0\nEOF\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // An empty Text means that the file is not written at all, which is how missing.dxf stays
    // missing.
    const std::string path = c.Text.empty() ? Drawing(c.Name) : Write(c.Name, c.Text);
    // Without this the message of the previous case would satisfy the check below even if this
    // import said nothing.
    message.clear();
    EXPECT_FALSE(view.ImportDXF(path, false, message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(view.Count(), 3);
  }
}

TEST(LoadicatorAttitude, ALoadCaseInEquilibriumTurnsTheViewsAndOtherwiseTheyStandUpright) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoLoadCase* loadCase = ship.LoadCases().AddLoadCase(std::make_unique<TNavoLoadCase>(&ship.LoadCases()));
  TNavoLoadicatorData& data = ship.LoadicatorData();
  // Both a null load case and one without an equilibrium give an empty optional, not an attitude
  // of zeros.
  EXPECT_FALSE(data.AttitudeOf(nullptr));
  EXPECT_FALSE(data.AttitudeOf(loadCase));  // no equilibrium found
  // The flag is set by hand, so the attitude follows from the heel, trim and draft set in the loop
  // and no equilibrium has to be calculated.
  loadCase->Solution().EquilibriumFound = true;
  struct TCase {
    float Heel, Trim, Draft;
  } cases[] = {{0.0f, 0.0f, 2.5f}, {5.0f, 0.0f, 2.5f}, {0.0f, 1.0f, 2.0f}};
  for (const TCase& c : cases) {
    // Gives each case its own number in a failure message: 0 for upright, 5 for heeled and 10 for
    // trimmed.
    SCOPED_TRACE(c.Heel + 10 * c.Trim);
    loadCase->Hydrostatics().SetHeelingAngle(c.Heel);
    loadCase->Hydrostatics().SetTrim(c.Trim);
    loadCase->Hydrostatics().SetDraft(c.Draft);
    const std::optional<TNavoLoadicatorAttitude> attitude = data.AttitudeOf(loadCase);
    ASSERT_TRUE(attitude);
    EXPECT_FLOAT_EQ(attitude->HeelingAngle, c.Heel);
    EXPECT_FLOAT_EQ(attitude->TrimAngle, loadCase->Hydrostatics().TrimAngle());
    EXPECT_EQ(attitude->TrimAngle != 0.0f, c.Trim != 0.0f);
    if (c.Heel == 0.0f && c.Trim == 0.0f) {
      // Upright the water stands at the draft and the body plan stays where it was drawn.
      EXPECT_NEAR(attitude->WaterlineHeight, c.Draft, 1e-5);
      EXPECT_NEAR(attitude->BodyplanTranslation, 0.0, 1e-5);
    }
  }
}

// Returns the record as written at Version. Just the first Count() bytes are copied, so storage
// beyond the written part cannot enter a comparison.
std::vector<uint8_t> SavedData(const TNavoLoadicatorData& Data, TNavoFileVersion Version) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(Version);
  Data.SaveBinary(buffer);
  return std::vector<uint8_t>(buffer.Data().begin(), buffer.Data().begin() + buffer.Count());
}

TEST_F(LoadicatorViews, RecordRoundTripsByteForByteAndDamagedRecordsAreRefused) {
  TNavoShip ship;
  TNavoLoadicatorData& data = ship.LoadicatorData();
  std::string message;
  ASSERT_TRUE(data.ProfileView().ImportDXF(Drawing("profile.dxf"), false, message));
  ASSERT_TRUE(data.BodyplanView().ImportDXF(Drawing("bodyplan.dxf"), true, message));
  for (const TNavoFileVersion version : {fv350, CurrentFileVersion}) {
    SCOPED_TRACE(static_cast<int32_t>(version));
    const std::vector<uint8_t> bytes = SavedData(data, version);
    TNavoFileBuffer source;
    // The version has to be set on the reading buffer too, because the bytes of this block are
    // saved without it.
    source.SetVersion(version);
    source.Add(std::span<const uint8_t>(bytes));
    source.Reset();
    TNavoShip other;
    other.LoadicatorData().LoadBinary(source);
    EXPECT_FALSE(source.Error());
    EXPECT_EQ(SavedData(other.LoadicatorData(), version), bytes);
    EXPECT_EQ(other.LoadicatorData().BodyplanView().Count(), 3);
  }

  // Whole models: the views travel with the loading-computer flag.
  ship.SetLoadicatorFile(true);
  TNavoFileBuffer file;
  ship.SaveBinary(file);
  TNavoShip reread;
  file.Reset();
  ASSERT_TRUE(reread.LoadBinary(file));
  TNavoFileBuffer again;
  reread.SaveBinary(again);
  EXPECT_EQ(std::vector<uint8_t>(again.Data().begin(), again.Data().begin() + again.Count()),
            std::vector<uint8_t>(file.Data().begin(), file.Data().begin() + file.Count()));

  // A damaged view record throws and leaves the views as they were.
  const std::vector<uint8_t> good = SavedData(data, CurrentFileVersion);
  // Bytes is taken by value, so each call patches its own copy and the good record stays intact
  // for the next one.
  const auto at = [](std::vector<uint8_t> Bytes, size_t Offset, const void* Value, size_t Size) {
    std::memcpy(Bytes.data() + Offset, Value, Size);
    return Bytes;
  };
  const int32_t negative = -1, huge = 1 << 28;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The patches put -1 and 268435456 in the first four bytes, 268435456 in the next four and a NaN
  // in the four after those. The last entry keeps just 20 bytes, so the reader runs out of data.
  const std::vector<std::vector<uint8_t>> damaged = {
      at(good, 0, &negative, 4), at(good, 0, &huge, 4), at(good, 4, &huge, 4), at(good, 8, &nan, 4),
      std::vector<uint8_t>(good.begin(), good.begin() + 20)};
  for (size_t d = 0; d < damaged.size(); ++d) {
    SCOPED_TRACE(d);
    TNavoFileBuffer source;
    source.SetVersion(CurrentFileVersion);
    source.Add(std::span<const uint8_t>(damaged[d]));
    source.Reset();
    TNavoShip other;
    // The target holds a profile before the damaged read. With empty views, a reader that cleared
    // them before failing would go unnoticed.
    ASSERT_TRUE(other.LoadicatorData().ProfileView().ImportDXF(Drawing("profile.dxf"), false, message));
    const std::vector<uint8_t> before = SavedData(other.LoadicatorData(), CurrentFileVersion);
    bool refused = false;
    try {
      other.LoadicatorData().LoadBinary(source);
    } catch (const TNavoModelReadError&) {
      refused = true;
    }
    // A reader may refuse by throwing or by leaving the buffer in error, and either is accepted
    // here.
    EXPECT_TRUE(refused || source.Error());
    // Compares the full saved block, so curves taken over from the readable part of a damaged
    // record would show up too.
    EXPECT_EQ(SavedData(other.LoadicatorData(), CurrentFileVersion), before);
  }
}

}  // namespace
}  // namespace navo
