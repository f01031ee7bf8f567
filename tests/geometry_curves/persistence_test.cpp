// Splines and polylines through the file buffer, with the version gate of the spline's
// end slopes.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <span>

#include "curve_fixtures.h"
#include "foundation/file_buffer.h"
#include "geometry/geometry_error.h"

namespace navo {
namespace {

using test::MakePolyline;
using test::MakeSpline;

// Splines and polylines are written to a buffer and read back, or read from records put together
// by hand. The buffer's version is set before a spline is saved or its fields are added, because
// it decides whether end slopes belong to the record, and Reset goes back to the start before each
// load. A spline record holds the curvature flag, the scale, the point count, each point with its
// knuckle flag and then six kind and value pairs for the slopes. This sample sets all of these, so
// it serves both as a source and as a filled target whose contents must survive a refused load.
std::unique_ptr<TNavoSpline> SampleSpline() {
  auto spline = MakeSpline({{0, 0, 0}, {1.5f, 2, -1}, {3, 0.25f, 2}, {4, 4, 4}}, {2});
  spline->SetShowCurvature(true);
  spline->SetCurvatureScale(2.5f);
  TNavoTangentPoint start, end;
  start.XTangent = {ttPrescribed, 1.5f};
  start.ZTangent = {ttPrescribed, -2.0f};
  end.YTangent = {ttPrescribed, 0.75f};
  spline->SetStartTangent(start);
  spline->SetEndTangent(end);
  return spline;
}

// Compares exactly, since storing floats must not change them. The ASSERT on the counts leaves
// only this helper when it fails: it keeps the loop from reading past the end of B, but the
// calling test goes on.
void ExpectSamePoints(const TNavoCurve& A, const TNavoCurve& B) {
  ASSERT_EQ(A.NumberOfPoints(), B.NumberOfPoints());
  for (int i = 0; i < A.NumberOfPoints(); ++i) EXPECT_EQ(A.Points(i), B.Points(i)) << i;
}

TEST(SplinePersistence, RoundTripAtTheNewestVersion) {
  auto spline = SampleSpline();
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  spline->SaveBinary(buffer);
  // One byte for the flag, 4 for the scale, 4 for the count, 13 per point (12 for the coordinate,
  // 1 for the knuckle) and 8 per slope: 9 + 52 + 48 = 109.
  EXPECT_EQ(buffer.Count(), 1 + 4 + 4 + 4 * 13 + 6 * 8);
  buffer.Reset();
  TNavoSpline loaded;
  loaded.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error());
  // The loader must use up the whole record; a byte left over or read too many would shift
  // whatever an owner stores after it.
  EXPECT_EQ(buffer.Position(), buffer.Count());
  ExpectSamePoints(*spline, loaded);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.Knuckle(i), i == 2);
  EXPECT_TRUE(loaded.ShowCurvature());
  EXPECT_EQ(loaded.CurvatureScale(), 2.5f);
  EXPECT_EQ(loaded.StartTangent(), spline->StartTangent());
  EXPECT_EQ(loaded.EndTangent(), spline->EndTangent());
  EXPECT_EQ(loaded.Capacity(), 4);
  // Exact equality is fair here, because both splines evaluate from identical points, knuckles and
  // slopes.
  for (int s = 0; s <= 20; ++s) EXPECT_EQ(loaded.Value(s / 20.0L), spline->Value(s / 20.0L));
}

// End slopes are stored from version 3.11 on; an older record has none and reads with
// natural ends.
TEST(SplinePersistence, OlderRecordHasNoEndSlopes) {
  auto spline = SampleSpline();
  TNavoFileBuffer buffer;
  // Saving at this version drops the 48 bytes of slopes, so 61 remain of the newest record's 109.
  buffer.SetVersion(fv310);
  spline->SaveBinary(buffer);
  EXPECT_EQ(buffer.Count(), 1 + 4 + 4 + 4 * 13);
  buffer.Add(int32_t{12345});  // whatever the owner stores next
  buffer.Reset();
  TNavoSpline loaded;
  loaded.LoadBinary(buffer);
  ExpectSamePoints(*spline, loaded);
  EXPECT_EQ(loaded.StartTangent(), TNavoTangentPoint{});
  EXPECT_EQ(loaded.EndTangent(), TNavoTangentPoint{});
  int32_t next = 0;
  // Had the loader tried to read slopes, it would have consumed this number as the first slope's
  // kind.
  buffer.Load(next);
  EXPECT_EQ(next, 12345);
}

// The count claims 2^30 points but the buffer holds just one, 22 bytes in all. The load does not
// throw: it flags the error on the buffer and keeps the point that could be read. The capacity
// limit shows that the claimed count was not used to reserve memory.
TEST(SplinePersistence, DamagedCountReservesNoMoreThanTheBufferHolds) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  buffer.Add(false);
  buffer.Add(0.1f);
  buffer.Add(int32_t{1 << 30});
  buffer.Add(T3DCoordinate{1, 2, 3});
  buffer.Add(true);
  buffer.Reset();
  TNavoSpline loaded;
  loaded.LoadBinary(buffer);
  EXPECT_TRUE(buffer.Error());
  EXPECT_EQ(loaded.NumberOfPoints(), 1);
  EXPECT_LE(loaded.Capacity(), 25);
  EXPECT_EQ(loaded.Points(0), (T3DCoordinate{1, 2, 3}));
}

// A negative count or a coordinate or end slope that is no finite number is refused,
// and the spline keeps what it had.
TEST(SplinePersistence, NegativeCountsAndNonFiniteValuesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each case spoils one field and leaves the others valid, so the refusal can be traced to that
  // field.
  struct Case {
    const char* Name;
    int32_t Count;
    T3DCoordinate Point;
    float Slope;
  };
  const Case cases[] = {
      {"count -1", -1, {1, 2, 3}, 0.5f},
      {"count INT_MIN", std::numeric_limits<int32_t>::min(), {1, 2, 3}, 0.5f},
      {"NaN x", 1, {nan, 2, 3}, 0.5f},
      {"infinite z", 1, {1, 2, -inf}, 0.5f},
      {"NaN end slope", 1, {1, 2, 3}, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoFileBuffer buffer;
    buffer.SetVersion(CurrentFileVersion);
    buffer.Add(true);
    // Differs from the sample's 2.5, so a scale assigned before the refusal would show in the
    // comparison below.
    buffer.Add(9.0f);
    buffer.Add(c.Count);
    buffer.Add(c.Point);
    buffer.Add(false);
    // The slopes come last in the record, so the NaN slope case is refused only after flag, scale
    // and point have been read as valid.
    for (int k = 0; k < 6; ++k) {
      buffer.Add(int32_t{ttPrescribed});
      buffer.Add(c.Slope);
    }
    buffer.Reset();
    auto loaded = SampleSpline();
    EXPECT_THROW(loaded->LoadBinary(buffer), TNavoGeometryError);
    auto sample = SampleSpline();
    ExpectSamePoints(*loaded, *sample);
    EXPECT_EQ(loaded->ShowCurvature(), sample->ShowCurvature());
    EXPECT_EQ(loaded->CurvatureScale(), sample->CurvatureScale());
    EXPECT_EQ(loaded->StartTangent().XTangent.TangentValue, sample->StartTangent().XTangent.TangentValue);
  }
}

// Whatever the bytes, reading ends without a crash and with no more points than the
// bytes could hold.
TEST(CurvePersistence, RandomBytesReadSafely) {
  std::mt19937 random(99);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> bytes(random() % 64);
    for (uint8_t& b : bytes) b = uint8_t(random());
    // The same bytes are read both without and with end slopes.
    for (const TNavoFileVersion version : {fv310, CurrentFileVersion}) {
      TNavoFileBuffer buffer;
      buffer.SetVersion(version);
      buffer.Add(std::span<const uint8_t>(bytes));
      buffer.Reset();
      TNavoSpline spline;
      try {
        spline.LoadBinary(buffer);
      } catch (const TNavoGeometryError&) {
        // The spline was empty before the load, so a refusal must leave it empty.
        EXPECT_EQ(spline.NumberOfPoints(), 0);  // refused whole
      }
      // At 13 bytes per point, the longest input of 63 bytes can give at most 4 points.
      EXPECT_LE(spline.NumberOfPoints(), int(bytes.size()) / 13);
      // Whatever was loaded, even no points, must also be fit to evaluate.
      spline.Value(0.5L);
      // Goes back to the start, so the polyline reads the same bytes and not what the spline left.
      buffer.Reset();
      TNavoPolyLine polyline;
      try {
        polyline.LoadBinary(buffer);
      } catch (const TNavoGeometryError&) {
        EXPECT_EQ(polyline.NumberOfPoints(), 0);  // refused whole
      }
      EXPECT_LE(polyline.NumberOfPoints(), int(bytes.size()) / 12);
    }
  }
}

// A negative count is refused, not read as no points, and the polyline keeps what it had.
TEST(PolylinePersistence, NegativeCountsAreRefused) {
  for (const int32_t count : {-1, -7, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(count);
    TNavoFileBuffer buffer;
    buffer.Add(count);
    // A valid point follows the count, so the count itself is the only reason to refuse.
    buffer.Add(T3DCoordinate{7, 8, 9});
    buffer.Reset();
    auto loaded = MakePolyline({{0, 0, 0}, {1, 2, 3}});
    EXPECT_THROW(loaded->LoadBinary(buffer), TNavoGeometryError);
    ExpectSamePoints(*loaded, *MakePolyline({{0, 0, 0}, {1, 2, 3}}));
  }
}

TEST(PolylinePersistence, RoundTrip) {
  auto polyline = MakePolyline({{0, 0, 0}, {1, 2, 3}, {-4, 5.5f, 6}});
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  polyline->SaveBinary(buffer);
  // A polyline record is the count and 12 bytes per point, with no flags: 40 bytes.
  EXPECT_EQ(buffer.Count(), 4 + 3 * 12);
  buffer.Reset();
  TNavoPolyLine loaded;
  loaded.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error());
  ExpectSamePoints(*polyline, loaded);
  EXPECT_EQ(loaded.Capacity(), 3);
}

}  // namespace
}  // namespace navo
