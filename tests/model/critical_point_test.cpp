/*
 * Exercises a critical point of a ship: its binary record, tank connection, submersion, change
 * marking, drawing, picking and report row. Apart from the setter test, which takes its point from
 * the ship, the tests build points on the stack with two null arguments and write the fields
 * directly, so the setters play no part. The record tests set the buffer's version before writing,
 * rewind with Reset, and load into a fresh point. Drawing tests run against a recording canvas and
 * compare what was written there.
 */
#include "model/critical_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "foundation/file_buffer.h"
#include "ship/ship.h"
#include "model/ship_units.h"
#include "platform/recording_canvas.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// Tanks are only compared by address here.
TNavoModelTank* FakeTank(char& Slot) { return reinterpret_cast<TNavoModelTank*>(&Slot); }

// The values differ from those of a new point ("<>", ctMarker, flags off), so a field lost in
// saving or copying shows up in the comparison.
void Fill(TNavoCriticalPoint& p) {
  p.FDescription = "Vent";
  p.FPointType = ctDeckLine;
  p.FSymmetric = true;
  p.FTwoWayConnection = true;
  p.FPoint = {40.0f, 5.0f, 6.0f};
}

TEST(CriticalPoint, RecordFollowsTheFileVersion) {
  TNavoShip ship;
  struct Case {
    TNavoFileVersion Version;
    TNavoCriticalPointType Type;
    int32_t Bytes;       // after the description
    // Before fv321 there is no code for the weather-tight type, so the types after it sit one
    // lower: a deck line is 2 there and 3 from fv321 on.
    int32_t StoredType;  // the code in the file
    // False where the version has no byte for the flag; the loaded point then keeps its initial
    // false although the saved one had true.
    bool TwoWayKept;
  };
  // string "Vent" = 4 + 4 bytes; then type 4, [tank 4], [other tank 4], symmetric 1, [two-way 1], point 12.
  const Case cases[] = {
      {fv320, ctDeckLine, 4 + 1 + 12, 2, false},
      {fv320, ctDownFlooding, 4 + 1 + 12, 1, false},
      {fv321, ctDeckLine, 4 + 4 + 1 + 12, 3, false},
      {fv330, ctTankConnection, 4 + 4 + 4 + 1 + 12, 5, false},
      {fv330, ctDeckLine, 4 + 4 + 1 + 12, 3, false},
      {fv357, ctTankConnection, 4 + 4 + 4 + 1 + 1 + 12, 5, true},
      {CurrentFileVersion, ctMarginline, 4 + 4 + 1 + 1 + 12, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Version));
    TNavoCriticalPoint p(&ship, nullptr, nullptr);
    Fill(p);
    p.FPointType = c.Type;
    TNavoFileBuffer buffer;
    buffer.SetVersion(c.Version);
    p.SaveBinary(buffer);
    // The first 8 bytes are the length and text of "Vent". This must hold before the raw reads at
    // offsets 8 and 12 below, hence an assertion that stops the test.
    ASSERT_EQ(buffer.Count(), 8 + c.Bytes);
    int32_t stored = 0;
    std::memcpy(&stored, buffer.Data().data() + 8, 4);
    EXPECT_EQ(stored, c.StoredType);
    // From fv321 the tank index follows the type code, at 8 + 4 = 12. A point without a tank
    // stores -1.
    if (c.Version >= fv321) {
      int32_t tank = 0;
      std::memcpy(&tank, buffer.Data().data() + 12, 4);
      EXPECT_EQ(tank, -1);
    }

    // A fresh point, so a field absent from the record shows its initial value and not one left
    // over from saving.
    TNavoCriticalPoint back(&ship, nullptr, nullptr);
    buffer.Reset();
    back.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    // The loader must consume exactly what was written; a field gated differently in save and load
    // would leave the position off the end.
    EXPECT_EQ(buffer.Position(), buffer.Count());
    EXPECT_EQ(back.FDescription, "Vent");
    EXPECT_EQ(back.FPointType, c.Type);
    EXPECT_TRUE(back.FSymmetric);
    EXPECT_EQ(back.FTwoWayConnection, c.TwoWayKept);
    EXPECT_EQ(back.FPoint, p.FPoint);
    EXPECT_EQ(back.FConnectstank, nullptr);
  }
}

TEST(CriticalPoint, OldTypeCodesSkipTheWeatherTightType) {
  TNavoShip ship;
  const std::pair<int32_t, TNavoCriticalPointType> codes[] = {
      {0, ctMarker}, {1, ctDownFlooding}, {2, ctDeckLine}, {3, ctMarginline}, {4, ctTankConnection}};
  for (const auto& [code, type] : codes) {
    // Builds the fv320 layout by hand, so the loader is tested without help from SaveBinary: text,
    // 4-byte code, symmetry, point, with no tank and no two-way flag.
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv320);
    buffer.Add(std::string("P"));
    buffer.Add(code);
    buffer.Add(false);
    buffer.Add(T3DCoordinate{1, 2, 3});
    buffer.Reset();
    TNavoCriticalPoint p(&ship, nullptr, nullptr);
    p.LoadBinary(buffer);
    EXPECT_EQ(p.FPointType, type) << code;
  }
  // A weather-tight point written for such a reader becomes a down-flooding opening.
  TNavoCriticalPoint p(&ship, nullptr, nullptr);
    Fill(p);
  // Has to follow Fill, which sets the type to ctDeckLine.
  p.FPointType = ctWeatherTight;
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv320);
  p.SaveBinary(buffer);
  buffer.Reset();
  TNavoCriticalPoint back(&ship, nullptr, nullptr);
  back.LoadBinary(buffer);
  EXPECT_EQ(back.FPointType, ctDownFlooding);
}

TEST(CriticalPoint, BadTypeCodeIsARecordError) {
  TNavoShip ship;
  for (TNavoFileVersion v : {fv320, CurrentFileVersion}) {
    TNavoFileBuffer buffer;
    buffer.SetVersion(v);
    buffer.Add(std::string("P"));
    // The first code past the valid range: old files know 0 to 4, so 5 is bad; with the
    // weather-tight type added the range is 0 to 5, so 6 is bad.
    buffer.Add(int32_t{v < fv321 ? 5 : 6});
    buffer.Reset();
    TNavoCriticalPoint p(&ship, nullptr, nullptr);
    EXPECT_THROW(p.LoadBinary(buffer), TNavoModelReadError);
  }
}

// A connection leads from FConnectstank to FConnectedTo. Asking from the far end gives null until
// the two-way flag is set, and a tank at neither end gives null too.
TEST(CriticalPoint, ConnectedTankFollowsTheDirection) {
  TNavoShip ship;
  char a = 0, b = 0, c = 0;
  TNavoCriticalPoint p(&ship, nullptr, nullptr);
  p.FPointType = ctTankConnection;
  p.FConnectstank = FakeTank(a);
  p.FConnectedTo = FakeTank(b);
  EXPECT_EQ(p.GetConnectedTank(FakeTank(a)), FakeTank(b));
  EXPECT_EQ(p.GetConnectedTank(FakeTank(b)), nullptr);
  EXPECT_EQ(p.GetConnectedTank(FakeTank(c)), nullptr);
  p.FTwoWayConnection = true;
  EXPECT_EQ(p.GetConnectedTank(FakeTank(b)), FakeTank(a));
}

TEST(CriticalPoint, SubmergedMeasuresTheNearerSideAndTheWave) {
  TNavoShip ship;
  TNavoCriticalPoint p(&ship, nullptr, nullptr);
  // With the normal pointing up, the signed distance is z - 2: zero or less counts as submerged,
  // so a point at 2.5 stays dry.
  const T3DPlane level{0, 0, 1, -2};
  p.FPoint = {5, 3, 2};
  EXPECT_TRUE(p.Submerged(level));  // exactly on the plane
  p.FPoint = {5, 3, 2.5f};
  EXPECT_FALSE(p.Submerged(level));
  // Heeled so that +y goes down: the mirror of a point at -y is the one that dips.
  const float s = std::sin(0.3f), co = std::cos(0.3f);
  // Passes through z = 2 on the centreline. Since s² + co² = 1 the normal has unit length, and the
  // plane equation gives distances directly.
  const T3DPlane heeled{0, -s, co, -2 * co};
  p.FPoint = {5, -3, 2.5f};
  // Taken before the symmetry flag is set, so it measures the point alone: 0.296·3 + 0.955·0.5 ≈
  // 1.36 above the water. The mirror at y = +3 gives about -0.41, and that smaller value decides.
  const float own = p.DistanceToWlPlane(heeled);
  p.FSymmetric = true;
  EXPECT_LT(p.DistanceToWlPlane(heeled), own);
  EXPECT_NEAR(p.DistanceToWlPlane(heeled), -s * 3 + co * 2.5f - 2 * co, 1e-5f);
  EXPECT_TRUE(p.Submerged(heeled));

  // A crest of 0.6 m over the point: 0.5 m above still water is under the wave.
  p.FSymmetric = false;
  p.FPoint = {5, 0, 2.5f};
  EXPECT_FALSE(p.Submerged(level));
  p.OnWaveTransformation = [](const T3DCoordinate&) { return T3DCoordinate{0, 0, -0.6f}; };
  // The other two wave callbacks do nothing, which leaves the transformation above as the sole
  // cause of the changed answer.
  p.OnWaveExtents = [](T3DCoordinate&, T3DCoordinate&) {};
  p.OnWaveTransformTriangle = [](T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) {};
  EXPECT_TRUE(p.Submerged(level));
}

TEST(CriticalPoint, SettersMarkTheModelOnlyOnRealChange) {
  TNavoShip ship;
  TNavoCriticalPoint* p = ship.AddCriticalPoint();
  // Clears whatever adding the point did to the flag, so the checks below see the setters alone.
  ship.SetFileChanged(false);
  // A shift of a millionth counts as no move. The calls after it pass the values a new point
  // already has.
  p->SetPoint({1e-6f, 0, 0});
  EXPECT_FALSE(ship.FileChanged());
  p->SetDescription("<>");
  p->SetPointType(ctMarker);
  p->SetSymmetric(false);
  p->SetTwoWayConnection(false);
  EXPECT_FALSE(ship.FileChanged());
  // The changes run in turn on one point. Each touches a different property, so none finds its new
  // value already in place.
  const std::function<void(TNavoCriticalPoint&)> changes[] = {
      [](TNavoCriticalPoint& q) { q.SetPoint({0, 0, 1}); },
      [](TNavoCriticalPoint& q) { q.SetDescription("Vent"); },
      [](TNavoCriticalPoint& q) { q.SetPointType(ctDeckLine); },
      [](TNavoCriticalPoint& q) { q.SetSymmetric(true); },
      [](TNavoCriticalPoint& q) { q.SetTwoWayConnection(true); },
  };
  for (const auto& change : changes) {
    // Without this reset the mark left by one setter would let the next one pass.
    ship.SetFileChanged(false);
    change(*p);
    EXPECT_TRUE(ship.FileChanged());
  }
}

TEST(CriticalPoint, ClearAssignColourAndTransforms) {
  TNavoShip ship;
  TNavoCriticalPoint p(&ship, nullptr, nullptr);
    Fill(p);
  p.FSubmersionAngle = 12.0f;
  TNavoCriticalPoint copy(&ship, nullptr, nullptr);
  copy.Assign(p);
  EXPECT_EQ(copy.FDescription, "Vent");
  EXPECT_EQ(copy.FPointType, ctDeckLine);
  EXPECT_EQ(copy.SubmersionAngle(), 12.0f);
  // The colour follows the type: this one belongs to a deck line, and after Clear the marker's
  // colour is expected.
  EXPECT_EQ(copy.GetColor(), 0x4080FF);
  copy.Clear();
  EXPECT_EQ(copy.FDescription, "<>");
  EXPECT_EQ(copy.FPointType, ctMarker);
  EXPECT_EQ(copy.SubmersionAngle(), 0.0f);
  EXPECT_EQ(copy.GetColor(), 0x00FF00);

  // The order matters: (40, 5, 6) moves to (41, 7, 9), and scaling then gives (82, 7, 4.5).
  p.Translate({1, 2, 3});
  p.Scale({2, 1, 0.5f});
  EXPECT_EQ(p.FPoint, (T3DCoordinate{82, 7, 4.5f}));
  const TNavoCriticalPointLocation location = p.Location();
  EXPECT_EQ(location.FPoint, p.FPoint);
  EXPECT_TRUE(location.FSymmetric);
  EXPECT_EQ(location.FPointType, ctDeckLine);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// Returns the texts as recorded, so callers can rely on labels and distances by index. The cast is
// there to reach the canvas through a const viewport; the records are just read.
std::vector<std::string> Labels(const TNavoTestViewport& Viewport) {
  std::vector<std::string> texts;
  for (const TCanvasRecord& r : const_cast<TNavoTestViewport&>(Viewport).Canvas().RecordsOf(TCanvasCall::TextOut))
    texts.push_back(r.Text);
  return texts;
}

TEST(CriticalPointDrawing, SymmetricPointsAreLabelledBySide) {
  TNavoShip ship;
  // A symmetric point on the centreline is its own mirror and gets one plain label. At y = 2 both
  // sides are drawn; at y = -2 just the starboard point is, without a mirror.
  const struct {
    float Y;
    bool Symmetric;
    std::vector<std::string> Texts;
  } cases[] = {
      {0.0f, true, {"Vent"}},
      {2.0f, true, {"Vent (P)", "Vent (S)"}},
      {-2.0f, true, {"Vent (S)"}},
      {2.0f, false, {"Vent"}},
  };
  for (const auto& c : cases) {
    TNavoCriticalPoint p(&ship, nullptr, nullptr);
    p.FDescription = "Vent";
    p.FSymmetric = c.Symmetric;
    p.FPointType = ctDownFlooding;
    p.FPoint = {10, c.Y, 3};
    TNavoTestViewport viewport;
    viewport.View = fvBodyplan;
    p.Draw(viewport);
    EXPECT_EQ(Labels(viewport), c.Texts) << c.Y;
    // One square per drawn point.
    EXPECT_EQ(viewport.Canvas().RecordsOf(TCanvasCall::Rectangle).size(), c.Texts.size());
  }
}

TEST(CriticalPointDrawing, PickingMeasuresToTheNearerSide) {
  TNavoShip ship;
  TNavoCriticalPoint p(&ship, nullptr, nullptr);
  p.FPoint = {10, 20, 3};
  TNavoTestViewport viewport;
  viewport.View = fvBodyplan;
  const TPoint own = viewport.Project(p.FPoint);
  const TPoint mirror = viewport.Project({10, -20, 3});
  // If both sides fell on the same pixel column, the mirror check below would prove nothing.
  ASSERT_NE(own.X, mirror.X);
  // Offsets of 3 and 4 pixels make a distance of 5.
  EXPECT_EQ(p.DistanceToCursor(own.X + 3, own.Y + 4, viewport), 5);
  // Not symmetric yet, so the cursor on the mirror image is still measured to the point itself.
  const int32_t far = p.DistanceToCursor(mirror.X, mirror.Y, viewport);
  EXPECT_GT(far, 5);
  p.FSymmetric = true;
  EXPECT_EQ(p.DistanceToCursor(mirror.X, mirror.Y, viewport), 0);
  // A cursor outside the view picks nothing.
  EXPECT_EQ(p.DistanceToCursor(-1, 10, viewport), 1000000);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(CriticalPointReport, NineColumnsByType) {
  TNavoShip ship;
  const struct {
    TNavoCriticalPointType Type;
    bool Symmetric, TwoWay;
    // The last three columns depend on the type: the eighth reads "Sea" for the two flooding
    // types, and the ninth answers two-way for tank connections alone. No tank is set, so no tank
    // name appears.
    std::string Seventh, Eighth, Ninth;
  } cases[] = {
      {ctDownFlooding, true, false, "", "Sea", ""},
      {ctWeatherTight, false, false, "", "Sea", ""},
      {ctTankConnection, false, true, "", "", "Yes"},
      {ctTankConnection, false, false, "", "", "No"},
      {ctDeckLine, false, false, "", "", ""},
  };
  for (const auto& c : cases) {
    TNavoCriticalPoint p(&ship, nullptr, nullptr);
    p.FDescription = "Vent";
    p.FPointType = c.Type;
    p.FSymmetric = c.Symmetric;
    p.FTwoWayConnection = c.TwoWay;
    // Chosen for rounding to three decimals: 12.3456 goes up, -1 keeps its sign and zeros, and
    // 0.0005 as a float lies just above the half, so it prints 0.001.
    p.FPoint = {12.3456f, -1.0f, 0.0005f};
    const TNavoStringArray row = p.ReportData();
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[0], "Vent");
    EXPECT_EQ(row[1], GetCriticalPointTypeName(c.Type));
    EXPECT_EQ(row[2], "12.346");
    EXPECT_EQ(row[3], "-1.000");
    EXPECT_EQ(row[4], "0.001");
    EXPECT_EQ(row[5], c.Symmetric ? "Yes" : "No");
    EXPECT_EQ(row[6], c.Seventh);
    EXPECT_EQ(row[7], c.Eighth);
    EXPECT_EQ(row[8], c.Ninth);
  }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST(CriticalPointDrawing, DistanceToTheWaterlineIsWrittenBesideTheLine) {
  TNavoShip ship;
  TNavoCriticalPoint p(&ship, nullptr, nullptr);
  p.FDescription = "Vent";
  p.FPoint = {10, 4, 3.25f};
  p.FSymmetric = true;
  TNavoTestViewport viewport;
  viewport.View = fvBodyplan;
  const T3DPlane heeled{0, -0.6f, 0.8f, -1.6f};  // through (0, 0, 2), heeled
  p.Draw(viewport, heeled);
  const std::vector<std::string> texts = Labels(viewport);
  // Both labels, then both distances: |-0.6·4 + 0.8·3.25 − 1.6| and |0.6·4 + ...|.
  ASSERT_EQ(texts.size(), 4u);
  // The sign is dropped: this side lies at -1.4, below the waterline, and the mirror at +3.4 above
  // it.
  EXPECT_EQ(texts[2], "1.400");
  EXPECT_EQ(texts[3], "3.400");
}

}  // namespace
}  // namespace navo
