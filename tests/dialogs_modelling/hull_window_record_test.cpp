// The hull-window records of the model file read back checked: a count the bytes cannot
// hold, a light count below zero or past the end, a fraction that is no number, and a
// window state out of range; a bad record is refused whole and what follows is skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

#include "dialogs/modelling/hull_window_record.h"

namespace navo {
namespace {

// One record as a file of Version holds it, with Lights lights.
void AddRecord(TNavoFileBuffer& B, int32_t State, float Fraction, int32_t Lights) {
  B.Add(State);
  for (int i = 0; i < 4; ++i) B.Add(Fraction);
  B.Add(T3DCoordinate{0, 0, 0});
  B.Add(T3DCoordinate{1, 1, 1});
  B.Add(int32_t{1});      // view type
  B.Add(20.0f);           // angle
  B.Add(20.0f);           // elevation
  B.Add(int32_t{0});      // mode
  B.Add(int32_t{0});      // pan X
  B.Add(int32_t{0});      // pan Y
  B.Add(1.0f);            // zoom
  B.Add(Lights);
  for (int32_t i = 0; i < std::max(Lights, 0); ++i) {
    B.Add(T3DCoordinate{1, 2, 3});
    B.Add(T3DCoordinate{4, 5, 6});
    B.Add(uint8_t{200});
    B.Add(true);
    B.Add(true);
  }
  B.Add(false);
  B.Add(int32_t{0});
}

std::unique_ptr<TNavoFileBuffer> Records(int32_t Count,
                                         std::initializer_list<std::tuple<int32_t, float, int32_t>> Rows) {
  auto records = std::make_unique<TNavoFileBuffer>();
  TNavoFileBuffer& b = *records;
  b.SetVersion(CurrentFileVersion);
  b.Add(Count);
  for (const auto& [state, fraction, lights] : Rows) AddRecord(b, state, fraction, lights);
  b.Reset();
  return records;
}

TEST(HullWindowRecord, GoodRecordsReadWithTheirViewportBytes) {
  const auto records = Records(2, {{2, 0.25f, 2}, {0, 0.5f, 0}});
    TNavoFileBuffer& b = *records;
  ASSERT_EQ(ReadHullWindowCount(b), 2);
  TNavoHullWindowPlacement p;
  TNavoFileBuffer viewport;
  ASSERT_TRUE(ReadHullWindowRecord(b, p, viewport));
  EXPECT_EQ(p.WindowState, 2);
  EXPECT_FLOAT_EQ(p.Width, 0.25f);
  EXPECT_EQ(viewport.Count(), 52 + 4 + 2 * 27 + 5);
  EXPECT_EQ(viewport.Position(), 0);
  ASSERT_TRUE(ReadHullWindowRecord(b, p, viewport));
  EXPECT_FLOAT_EQ(p.Top, 0.5f);
  EXPECT_EQ(b.BytesLeft(), 0);
}

TEST(HullWindowRecord, CountsAreBoundedByTheBytesLeft) {
  struct TRow {
    int32_t Stored;
    int32_t Expected;
  };
  for (const TRow& row : {TRow{std::numeric_limits<int32_t>::max(), 1}, TRow{-1, 0}, TRow{0, 0}, TRow{1, 1}}) {
    SCOPED_TRACE(row.Stored);
    const auto records = Records(row.Stored, {{0, 0.5f, 0}});
    TNavoFileBuffer& b = *records;
    EXPECT_EQ(ReadHullWindowCount(b), row.Expected);
  }
  TNavoFileBuffer empty;
  EXPECT_EQ(ReadHullWindowCount(empty), 0);
}

TEST(HullWindowRecord, DamagedRecordsAreRefused) {
  struct TRow {
    const char* Name;
    float Fraction;
    int32_t Lights;
  };
  const TRow rows[] = {{"NaN fraction", std::nanf(""), 0},
                       {"infinite fraction", std::numeric_limits<float>::infinity(), 0},
                       {"light count -1", 0.5f, -1}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto records = Records(1, {{0, row.Fraction, row.Lights}});
    TNavoFileBuffer& b = *records;
    ASSERT_EQ(ReadHullWindowCount(b), 1);
    TNavoHullWindowPlacement p;
    p.Top = 0.125f;
    TNavoFileBuffer viewport;
    EXPECT_FALSE(ReadHullWindowRecord(b, p, viewport));
    EXPECT_FLOAT_EQ(p.Top, 0.125f);  // nothing taken from the record
  }
  // A light count past the end of the record.
  TNavoFileBuffer b;
  b.SetVersion(CurrentFileVersion);
  AddRecord(b, 0, 0.5f, 0);
  TNavoFileBuffer cut;
  cut.SetVersion(CurrentFileVersion);
  const auto bytes = b.ValidBytes();
  cut.Add(bytes.subspan(0, 72));
  cut.Add(int32_t{1000});
  cut.Reset();
  TNavoHullWindowPlacement p;
  TNavoFileBuffer viewport;
  EXPECT_FALSE(ReadHullWindowRecord(cut, p, viewport));
}

TEST(HullWindowRecord, WindowStateOutOfRangeBecomesNormalAndFarPlacesAreHeld) {
  const auto records = Records(1, {{7, 1e30f, 0}});
    TNavoFileBuffer& b = *records;
  ASSERT_EQ(ReadHullWindowCount(b), 1);
  TNavoHullWindowPlacement p;
  TNavoFileBuffer viewport;
  ASSERT_TRUE(ReadHullWindowRecord(b, p, viewport));
  EXPECT_EQ(p.WindowState, 0);
  EXPECT_LE(p.Left, 8.0f);
}

TEST(HullWindowRecord, OlderFilesHoldNoLightsAndNoAxis) {
  TNavoFileBuffer b;
  b.SetVersion(fv300);
  b.Add(int32_t{0});
  for (int i = 0; i < 4; ++i) b.Add(0.5f);
  for (int i = 0; i < 13; ++i) b.Add(int32_t{0});
  b.Reset();
  EXPECT_EQ(MinimalHullWindowRecordSize(fv300), 72);
  TNavoHullWindowPlacement p;
  TNavoFileBuffer viewport;
  ASSERT_TRUE(ReadHullWindowRecord(b, p, viewport));
  EXPECT_EQ(viewport.Count(), 52);
  EXPECT_EQ(viewport.Version(), fv300);
}

}  // namespace
}  // namespace navo
