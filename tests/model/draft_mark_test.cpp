// Draft marks on a box hull: readings against the closed form at heel and trim, the hull
// point of a reading and back, marks off the hull or read above the deck, drawing, and
// the record with its version gates.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "model_fixture.h"
#include "platform/colors.h"
#include "support/box_hull.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// The sides stand at y = ±4 and the deck at z = 6, which the expected values below rely on.
constexpr float kMarkBoxL = 20.0f, kMarkBoxB = 8.0f, kMarkBoxD = 6.0f, kMarkKeel = 0.02f;

// The waterline z = T + s·(x − L/2) + k·y, s = trim / L, k = tan(heel), as a plane with
// a unit normal pointing out of the water; and its height at (x, y) in double.
struct TMarkWaterline {
  double T, Trim, HeelDeg;
  double Slope() const { return Trim / kMarkBoxL; }
  double Tilt() const { return std::tan(HeelDeg * std::numbers::pi / 180.0); }
  // T is the draught at half length on the centreline, since the waterline pivots there. With T =
  // 3 and trim 1 the slope is 0.05, so at x = 4 the height is 3 - 0.3 = 2.7.
  double Height(double X, double Y) const { return T + Slope() * (X - kMarkBoxL / 2) + Tilt() * Y; }
  T3DPlane Plane() const {
    // Rewrites the height formula as z - s·x - k·y - (T - s·L/2) = 0. The z factor is positive, so
    // points above the water get positive distances. The work is done in double and narrowed last,
    // to keep rounding out of the tight tolerances.
    const double a = -Slope(), b = -Tilt(), c = 1.0, d = -(T - Slope() * kMarkBoxL / 2);
    const double n = std::sqrt(a * a + b * b + c * c);
    return T3DPlane{static_cast<float>(a / n), static_cast<float>(b / n), static_cast<float>(c / n),
                    static_cast<float>(d / n)};
  }
};

// Gives each test a ship with a box hull and a way to hang marks on it.
class DraftMarkOnBox : public ::testing::Test {
 protected:
  void SetUp() override { test::BuildBoxHull(ship, kMarkBoxL, kMarkBoxB, kMarkBoxD); }
  // Ownership passes to the project settings. The reference is taken before the move and stays
  // usable afterwards, because moving the pointer leaves the mark where it is. The scale from 0.5
  // to 5 lies wholly below the deck.
  TNavoDraftMark& AddMark(float X, bool Symmetric) {
    auto mark = std::make_unique<TNavoDraftMark>(&ship);
    mark->FLocation = X;
    mark->FKeelThickness = kMarkKeel;
    mark->FSymmetric = Symmetric;
    mark->FZMin = 0.5f;
    mark->FZMax = 5.0f;
    TNavoDraftMark& added = *mark;
    ship.ProjectSettings().AddDraftMark(std::move(mark));
    return added;
  }
  // Declared before the ship, so it is set up first and outlives it.
  ScopedHeadlessUi ui;
  TNavoShip ship;
};

// A side mark reads the waterline height at y = ±4 plus the keel thickness. For T = 3, trim 1 and
// heel 5 degrees at x = 4 the height is 2.7 ± 0.35, so port reads about 3.07 and starboard 2.37.
TEST_F(DraftMarkOnBox, ReadingsEqualTheClosedFormAtHeelAndTrim) {
  TNavoDraftMark& aft = AddMark(4.0f, true);
  TNavoDraftMark& fore = AddMark(15.5f, true);
  TNavoDraftMark& centre = AddMark(9.0f, false);
  for (const TMarkWaterline& w : {TMarkWaterline{3, 0, 0}, TMarkWaterline{3, 0, 5}, TMarkWaterline{3, 1, 0},
                                  TMarkWaterline{3, 1, 5}, TMarkWaterline{2.5, -0.5, -10}}) {
    SCOPED_TRACE(::testing::Message() << "T " << w.T << " trim " << w.Trim << " heel " << w.HeelDeg);
    for (TNavoDraftMark* mark : {&aft, &fore}) {
      std::optional<float> ps, sb;
      // Stops the test on failure, since the optionals are dereferenced next.
      ASSERT_TRUE(mark->CalculateDraft(w.Plane(), ps, sb));
      EXPECT_NEAR(*ps, w.Height(mark->FLocation, kMarkBoxB / 2) + kMarkKeel, 1e-6);
      EXPECT_NEAR(*sb, w.Height(mark->FLocation, -kMarkBoxB / 2) + kMarkKeel, 1e-6);
    }
    // On the centre plane both sides read the same, the keel thickness counted once.
    std::optional<float> ps, sb;
    ASSERT_TRUE(centre.CalculateDraft(w.Plane(), ps, sb));
    EXPECT_NEAR(*ps, w.Height(9.0, 0.0) + kMarkKeel, 1e-6);
    EXPECT_EQ(*ps, *sb);
  }
}

// Turns a waterline into readings and each reading back into a hull point. At x = 6 the port side
// is wetted to 2.8 + 0.35 = 3.15, reads 3.17, and must come back as z = 3.15.
TEST_F(DraftMarkOnBox, AReadingLeadsToAHullPointThatReadsTheSame) {
  TNavoDraftMark& mark = AddMark(6.0f, true);
  const TMarkWaterline w{3, 1, 5};
  std::optional<float> ps, sb;
  ASSERT_TRUE(mark.CalculateDraft(w.Plane(), ps, sb));
  for (const auto& [reading, side] : {std::pair{*ps, hhPort}, std::pair{*sb, hhStarboard}}) {
    T3DCoordinate p;
    // Starts as an error, so the check for deNone passes only if the call writes it.
    TNavoDraftMarkError error = deOutRange;
    ASSERT_TRUE(mark.CalculateCoordinate(reading, side, p, error));
    EXPECT_EQ(error, deNone);
    EXPECT_NEAR(p.X, 6.0, 1e-6);
    EXPECT_NEAR(p.Y, side == hhPort ? kMarkBoxB / 2 : -kMarkBoxB / 2, 1e-5);
    EXPECT_NEAR(p.Z + kMarkKeel, reading, 1e-6);
    // The point lies on the waterline the reading came from.
    EXPECT_NEAR(p.Z, w.Height(p.X, p.Y), 1e-5);
  }
}

// Tells two failures apart: deNoGeometry when there is no hull at the mark's position, here 3 m
// past the end, and deOutRange when the hull is there but the reading lies beyond it or beyond the
// scale.
TEST_F(DraftMarkOnBox, MarksOffTheHullOrReadAboveTheDeckSaySo) {
  TNavoDraftMark& beyond = AddMark(kMarkBoxL + 3.0f, true);
  TNavoDraftMark& inside = AddMark(10.0f, true);
  TNavoDraftMark& centre = AddMark(kMarkBoxL + 3.0f, false);
  T3DCoordinate p;
  TNavoDraftMarkError error = deNone;
  EXPECT_FALSE(beyond.CalculateCoordinate(3.0f, hhPort, p, error));
  EXPECT_EQ(error, deNoGeometry);
  EXPECT_FALSE(centre.CalculateCoordinate(3.0f, hhPort, p, error));
  EXPECT_EQ(error, deNoGeometry);
  // A reading of 7 less the keel thickness is 6.98, above the deck at 6.
  EXPECT_FALSE(inside.CalculateCoordinate(kMarkBoxD + 1.0f, hhPort, p, error));
  EXPECT_EQ(error, deOutRange);
  // A mark on the centre plane reads only on its scale.
  TNavoDraftMark& scale = AddMark(10.0f, false);
  // Leaves a height of 5.01 after the keel thickness, just over the scale's end at 5 though still
  // below the deck.
  EXPECT_FALSE(scale.CalculateCoordinate(5.0f + kMarkKeel + 0.01f, hhPort, p, error));
  EXPECT_EQ(error, deOutRange);
  EXPECT_TRUE(scale.CalculateCoordinate(3.0f, hhStarboard, p, error));
  EXPECT_EQ(error, deNone);
  EXPECT_NEAR(p.Z, 3.0f - kMarkKeel, 1e-6);
}

TEST_F(DraftMarkOnBox, ASectionTheWaterlineMissesHasNoReading) {
  // Before, such a side read the keel thickness as its draught.
  TNavoDraftMark& beyond = AddMark(kMarkBoxL + 3.0f, true);
  TNavoDraftMark& inside = AddMark(10.0f, true);
  // Preset with values, so the checks show that a failed calculation empties them.
  std::optional<float> ps = 1.0f, sb = 1.0f;
  EXPECT_FALSE(beyond.CalculateDraft(TMarkWaterline{3, 0, 0}.Plane(), ps, sb));
  EXPECT_FALSE(ps.has_value());
  EXPECT_FALSE(sb.has_value());
  // Here the section exists, but the waterline at 7 passes over the deck at 6.
  EXPECT_FALSE(inside.CalculateDraft(TMarkWaterline{kMarkBoxD + 1.0, 0, 0}.Plane(), ps, sb));
  EXPECT_FALSE(ps.has_value());
  EXPECT_FALSE(sb.has_value());
}

TEST_F(DraftMarkOnBox, TheSectionFollowsTheHull) {
  TNavoDraftMark& mark = AddMark(10.0f, true);
  const TMarkWaterline heeled{3, 0, 5};
  std::optional<float> ps, sb;
  // Reads once on the old hull, so that a section kept from this call would give wrong values
  // after the change.
  ASSERT_TRUE(mark.CalculateDraft(heeled.Plane(), ps, sb));
  // The hull changes: the side moves out to 5 m; the heeled waterline crosses it higher.
  for (const auto& point : ship.Surface().ControlPoints()) {
    T3DCoordinate q = point->Coordinate();
    // Moves the side points and leaves those on the centreline. The starboard side is expected to
    // follow as the mirror, at y = -5.
    if (q.Y > 0.1f) q.Y = 5.0f;
    point->SetCoordinateDirect(q);
  }
  // The points were set directly, so the ship is marked as not built before the next reading. Port
  // should then read 3 + 0.437 + 0.02 ≈ 3.457, where it read about 3.37 before.
  ship.SetBuild(false);
  ASSERT_TRUE(mark.CalculateDraft(heeled.Plane(), ps, sb));
  EXPECT_NEAR(*ps, heeled.Height(10.0, 5.0) + kMarkKeel, 1e-6);
  EXPECT_NEAR(*sb, heeled.Height(10.0, -5.0) + kMarkKeel, 1e-6);
}

// Counts polylines whose pen matches both colour and width, which tells the wide red band from its
// thin white core.
size_t BandsIn(const TRecordingCanvas& Canvas, TColor Color, int32_t Width) {
  size_t n = 0;
  for (const TCanvasRecord& r : Canvas.Records)
    if (r.Call == TCanvasCall::Polyline && r.Pen.Color == Color && r.Pen.Width == Width) ++n;
  return n;
}

TEST_F(DraftMarkOnBox, DrawsARedBandWithAWhiteCoreOverItsScale) {
  TNavoDraftMark& mark = AddMark(10.0f, true);
  struct TRow {
    bool Symmetric, Enabled, Visible;
    size_t Bands;
  };
  // Two bands for a symmetric mark, one on the centre plane, and none once the mark is disabled or
  // hidden.
  for (const TRow& row : {TRow{true, true, true, 2}, TRow{false, true, true, 1}, TRow{true, false, true, 0},
                          TRow{true, true, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << row.Symmetric << row.Enabled << row.Visible);
    mark.FSymmetric = row.Symmetric;
    mark.FEnabled = row.Enabled;
    mark.FVisible = row.Visible;
    // A new view for each row, as the records of an earlier drawing would add to the count.
    TNavoTestViewport view(400, 400);
    view.View = fvBodyplan;
    view.Scale = 40;
    mark.Draw(view);
    EXPECT_EQ(BandsIn(view.Canvas(), clRed, 3), row.Bands);
    EXPECT_EQ(BandsIn(view.Canvas(), clWhite, 1), row.Bands);
  }
  // The band covers the side from ZMin to ZMax only: in the body plan the red band is a
  // vertical line at the side 0.5 .. 5 m high.
  mark.FSymmetric = mark.FEnabled = mark.FVisible = true;
  // Starts inside out, so whatever Extents adds becomes the bounds.
  T3DCoordinate min = MakePoint(1e6f, 1e6f, 1e6f), max = MakePoint(-1e6f, -1e6f, -1e6f);
  mark.Extents(min, max);
  EXPECT_NEAR(max.Y, kMarkBoxB / 2, 1e-5);
  // The extents reach the deck at 6, not the scale's end at 5: they cover the hull section and not
  // just the band.
  EXPECT_NEAR(max.Z, kMarkBoxD, 1e-5);
}

TEST_F(DraftMarkOnBox, TheModelDrawsItsMarks) {
  AddMark(5.0f, true);
  AddMark(15.0f, false).FVisible = false;
  TNavoTestViewport view(400, 400);
  view.View = fvProfile;
  view.Scale = 15;
  ship.DrawToViewport(view, clWhite);
  // Both bands come from the symmetric mark, even in profile, where its two sides share a place;
  // the hidden mark adds none.
  EXPECT_EQ(BandsIn(view.Canvas(), clRed, 3), 2u);
}

TEST(DraftMarkRecord, RoundTripsWithItsVersionGates) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoDraftMark mark(&ship);
  mark.FDescription = "Fore";
  mark.FLocation = 37.5f;
  mark.FKeelThickness = 0.015f;
  mark.FSymmetric = false;
  mark.FEnabled = false;
  mark.FZMin = 0.4f;
  mark.FZMax = 4.4f;
  mark.FDraftPS = 2.31f;
  mark.FDraftSB = 2.29f;
  // The opposite of a new mark's value, so a version that stores the flag can be told from one
  // that doesn't.
  mark.FVisible = false;
  struct TRow {
    TNavoFileVersion Version;
    // The whole record, description included: 8 + 18 = 26, then 34 with the readings and 35 with
    // the visible flag.
    int32_t Bytes;
    bool Readings, Visible;
  };
  // Description 4 + 4, five fields 4 + 4 + 1 + 1 + 4 + 4, readings 8, visible 1.
  for (const TRow& row : {TRow{fv351, 26, false, false}, TRow{fv372, 34, true, false}, TRow{fv406, 35, true, true},
                          TRow{CurrentFileVersion, 35, true, true}}) {
    SCOPED_TRACE(static_cast<int>(row.Version));
    TNavoFileBuffer buffer;
    buffer.SetVersion(row.Version);
    mark.SaveBinary(buffer);
    EXPECT_EQ(buffer.Count(), row.Bytes);
    buffer.Reset();
    TNavoDraftMark read(&ship);
    read.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    EXPECT_EQ(read.FDescription, "Fore");
    EXPECT_EQ(read.FLocation, 37.5f);
    EXPECT_EQ(read.FKeelThickness, 0.015f);
    EXPECT_FALSE(read.FSymmetric);
    EXPECT_FALSE(read.FEnabled);
    EXPECT_EQ(read.FZMax, 4.4f);
    EXPECT_EQ(read.FDraftPS, row.Readings ? 2.31f : 0.0f);
    // Reads false where the flag was stored, and the initial true where the version has no byte
    // for it.
    EXPECT_EQ(read.FVisible, !row.Visible);
    TNavoFileBuffer again;
    again.SetVersion(row.Version);
    read.SaveBinary(again);
    // Bytes are compared for versions that store both the readings and the flag.
    if (row.Readings && row.Visible) {
      EXPECT_EQ(test::Bytes(again), test::Bytes(buffer));
    }
  }
}

TEST(DraftMarkRecord, ADamagedRecordLeavesAClearMark) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoDraftMark mark(&ship);
  mark.FDescription = "Aft";
  mark.FLocation = 2.0f;
  TNavoFileBuffer whole;
  mark.SaveBinary(whole);
  const std::vector<uint8_t> bytes = test::Bytes(whole);
  // The text "Aft" takes 4 + 3 = 7 bytes, so the cuts give an empty record, one broken inside the
  // length, one 2 bytes into the location, and one a single byte short.
  for (size_t cut : {size_t{0}, size_t{3}, size_t{9}, bytes.size() - 1}) {
    TNavoFileBuffer damaged;
    damaged.Add(std::span<const uint8_t>(bytes.data(), cut));
    damaged.Reset();
    TNavoDraftMark read(&ship);
    // A short record is reported through the buffer's error state; an exception here would fail
    // the test.
    read.LoadBinary(damaged);
    EXPECT_TRUE(damaged.Error()) << cut;
    std::optional<float> ps, sb;
    // The result is not checked. The call just has to return for a mark read from a damaged
    // record, on a ship with no hull built.
    read.CalculateDraft(TMarkWaterline{3, 0, 0}.Plane(), ps, sb);
  }
}

}  // namespace
}  // namespace navo
