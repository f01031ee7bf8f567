// Strength envelopes: growing and shrinking the point array, the record at the file
// versions that know the dredging types and those that do not, records that cannot be an
// envelope's, and the allowed value read from a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "model/model_reading.h"
#include "model/strength_envelope.h"
#include "model_fixture.h"

namespace navo {
namespace {

class StrengthEnvelope : public ::testing::Test {
 protected:
  // Replaces the envelope of the last call and destroys it, so a reference from an earlier Fresh()
  // must not be used after the next one.
  TNavoEnvelope& Fresh() {
    envelope = std::make_unique<TNavoEnvelope>(&ship);
    return *envelope;
  }
  // Loads a record written by hand: type code, count, then the given floats.
  void LoadRecord(TNavoEnvelope& E, int32_t Code, int32_t Count, const std::vector<float>& Values) {
    // Count and Values are written independently, so a test can make them disagree. The version is
    // one that knows the dredging types, and Reset() takes the buffer back to its start before
    // reading.
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    buffer.Add(Code);
    buffer.Add(Count);
    for (float v : Values) buffer.Add(v);
    buffer.Reset();
    E.LoadBinary(buffer);
  }
  ScopedHeadlessUi ui;
  TNavoShip ship;
  // Built with the ship's address and declared after it, so it is destroyed before the ship.
  std::unique_ptr<TNavoEnvelope> envelope;
};

TEST_F(StrengthEnvelope, PointArrayGrowsByFiveAndShrinksToTheCount) {
  TNavoEnvelope& e = Fresh();
  for (int i = 0; i < 5; ++i) e.Add(static_cast<float>(10 * i), 1.0f);
  EXPECT_EQ(e.Capacity(), 5);
  // The array was full at 5, so the sixth point takes the capacity to 10.
  e.Add(50.0f, 2.0f);
  EXPECT_EQ(e.Count(), 6);
  EXPECT_EQ(e.Capacity(), 10);

  // The index just below the first point and the one just past the last are both ignored, without
  // shrinking the array.
  for (int32_t outside : {-1, e.Count()}) {
    e.DeletePoint(outside);
    EXPECT_EQ(e.Count(), 6);
    EXPECT_EQ(e.Capacity(), 10);
  }
  // Opens a zero point at index 1 and moves the rest up by one, so the old point (10, 1) is now at
  // index 2.
  e.InsertPoint(1);
  EXPECT_EQ(e.Count(), 7);
  EXPECT_EQ(e.GetPoint(1), (T2DCoordinate{0, 0}));
  EXPECT_EQ(e.GetPoint(2), (T2DCoordinate{10, 1}));
  e.InsertPoint(9);  // beyond the count: ignored
  EXPECT_EQ(e.Count(), 7);

  TNavoEnvelope& two = Fresh();
  two.Add(0, 1);
  two.Add(5, 2);
  // Two points sit in an array of 5; the deletion leaves one point and cuts the capacity to 1.
  two.DeletePoint(1);
  EXPECT_EQ(two.Count(), 1);
  EXPECT_EQ(two.Capacity(), 1);
  EXPECT_EQ(two.GetPoint(0), (T2DCoordinate{0, 1}));
  // Cutting the capacity below the count drops the points as well. Asking for a point that is not
  // there then gives a zero point.
  two.SetCapacity(0);
  EXPECT_EQ(two.Count(), 0);
  EXPECT_EQ(two.GetPoint(0), (T2DCoordinate{}));
}

TEST_F(StrengthEnvelope, AssignCopiesTypeAndPointsWithCapacityAtTheCount) {
  TNavoEnvelope source(&ship);
  source.SetEnvelopeType(etHoggingHarbour);
  for (int i = 0; i < 3; ++i) source.Add(static_cast<float>(i), static_cast<float>(i * i));
  TNavoEnvelope& copy = Fresh();
  copy.Assign(source);
  EXPECT_EQ(copy.EnvelopeType(), etHoggingHarbour);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Capacity(), 3);
  EXPECT_EQ(copy.GetPoint(2), (T2DCoordinate{2, 4}));
  // Clear() also puts the type back to etShearSea, the type of a new envelope.
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_EQ(copy.EnvelopeType(), etShearSea);
}

TEST_F(StrengthEnvelope, RecordRoundTripsAndOldVersionsFoldTheDredgingTypes) {
  struct Case {
    TNavoFileVersion Version;
    TNavoEnvelopeType Written, Read;
  };
  // Version fv425 still keeps a dredging type and fv424 does not: there etHoggingDredging comes
  // back as etSaggingHarbour, while etHoggingSea is unchanged.
  for (const Case& c : {Case{fv438, etHoggingDredging, etHoggingDredging}, Case{fv425, etShearDredging, etShearDredging},
                        Case{fv424, etHoggingDredging, etSaggingHarbour}, Case{fv424, etHoggingSea, etHoggingSea}}) {
    SCOPED_TRACE(static_cast<int>(c.Version));
    TNavoEnvelope& e = Fresh();
    e.SetEnvelopeType(c.Written);
    e.Add(0, 5000);
    e.Add(50.5f, -60000);
    TNavoFileBuffer buffer;
    buffer.SetVersion(c.Version);
    e.SaveBinary(buffer);
    // Four bytes for the type, four for the count and two floats for each of the two points: 24
    // bytes.
    EXPECT_EQ(buffer.Count(), 4 + 4 + 2 * 8);
    buffer.Reset();
    TNavoEnvelope& back = Fresh();
    back.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    EXPECT_EQ(back.EnvelopeType(), c.Read);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Capacity(), 2);
    EXPECT_EQ(back.GetPoint(1), (T2DCoordinate{50.5f, -60000}));
  }
  TNavoEnvelope& empty = Fresh();
  empty.SetEnvelopeType(etSaggingSea);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  empty.SaveBinary(buffer);
  ASSERT_EQ(buffer.Count(), 8);
  int32_t words[2];
  std::memcpy(words, buffer.Data().data(), 8);
  EXPECT_EQ(words[0], etSaggingSea);
  EXPECT_EQ(words[1], 0);
}

TEST_F(StrengthEnvelope, RecordsThatCannotBeAnEnvelopesAreRefusedAndChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* What;
    int32_t Code, Count;
    std::vector<float> Values;
  };
  // 0x105 would pass for 5 if just its low byte were read. The largest count promises far more
  // points than the two floats that follow, so the count cannot be trusted for reserving memory.
  for (const Case& c : {Case{"ordinal 0x105", 0x105, 1, {1, 2}}, Case{"ordinal -1", -1, 0, {}},
                        Case{"count 2^31-1", 2, 2147483647, {1, 2}}, Case{"count -3", 2, -3, {1, 2}},
                        Case{"NaN value", 2, 1, {1, nan}}, Case{"infinite X", 2, 1, {INFINITY, 1}}}) {
    SCOPED_TRACE(c.What);
    TNavoEnvelope& e = Fresh();
    // A type and a point unlike those of a new envelope, so a reset would show up as well as a
    // half-read record.
    e.SetEnvelopeType(etShearHarbour);
    e.Add(3, 4);
    EXPECT_THROW(LoadRecord(e, c.Code, c.Count, c.Values), TNavoModelReadError);
    EXPECT_EQ(e.EnvelopeType(), etShearHarbour);
    ASSERT_EQ(e.Count(), 1);
    EXPECT_EQ(e.GetPoint(0), (T2DCoordinate{3, 4}));
  }
  // A record cut short leaves the buffer's error set and the envelope as it was.
  TNavoEnvelope& e = Fresh();
  e.Add(3, 4);
  TNavoFileBuffer buffer;
  // The count promises one point but just its X follows. The reader may throw or leave the error
  // to the buffer; what matters here is that the envelope keeps its point and type.
  buffer.Add(int32_t{2});
  buffer.Add(int32_t{1});
  buffer.Add(1.0f);
  buffer.Reset();
  try {
    e.LoadBinary(buffer);
  } catch (const TNavoModelReadError&) {
  }
  EXPECT_EQ(e.Count(), 1);
  EXPECT_EQ(e.EnvelopeType(), etShearSea);
}

TEST_F(StrengthEnvelope, AllowedValueInterpolatesAndHandlesDegenerateCurves) {
  const TNavo2DCoordinateArray sagging{{0, 5000}, {20, 30000}, {50, 60000}, {80, 30000}, {100, 5000}};
  const TNavo2DCoordinateArray shear{{0, 1000}, {40, 2400}, {60, 2500}, {100, 1000}};
  const TNavo2DCoordinateArray step{{0, 100}, {50, 200}, {50, 400}, {100, 400}};
  struct Case {
    const TNavo2DCoordinateArray* Curve;
    int32_t Count;
    double X, Expected;
  };
  // At 12.5 the curve gives 5000 + 25000 * 0.625 = 20625. Outside the curve the value is 0, and so
  // it is with fewer than two points, even at the X of the single point. At the step at X 50 the
  // first of the two points counts, giving 200.
  for (const Case& c : {Case{&sagging, 5, 50, 60000}, Case{&sagging, 5, 12.5, 5000 + 25000 * 12.5 / 20},
                        Case{&shear, 4, 45, 2425}, Case{&shear, 4, 55, 2475}, Case{&sagging, 5, -0.1, 0},
                        Case{&sagging, 5, 100.1, 0}, Case{&sagging, 0, 50, 0}, Case{&sagging, 1, 0, 0},
                        Case{&step, 4, 50, 200}, Case{&step, 4, 75, 400}, Case{&step, 4, 25, 150}}) {
    SCOPED_TRACE(::testing::Message() << "X " << c.X << " count " << c.Count);
    const double value = EnvelopeValueAt(*c.Curve, c.Count, c.X);
    EXPECT_TRUE(std::isfinite(value));
    // The second term keeps the tolerance above zero where 0 is expected.
    EXPECT_NEAR(value, c.Expected, 1e-9 * std::abs(c.Expected) + 1e-12);
  }
}

}  // namespace
}  // namespace navo
