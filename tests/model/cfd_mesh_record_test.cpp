// The CFD panel mesh's record: its version gates, counts held to their range on reading,
// and damaged records.
#include <gtest/gtest.h>

#include <vector>

#include "model_fixture.h"

namespace navo {
namespace {

TEST(CFDMeshRecord, RoundTripsWithItsVersionGates) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoCFDMesh* mesh = ship.AddCFDMesh();
  mesh->FDescription = "Hull panels";
  mesh->FAft = 2.0f;
  mesh->FForward = 30.0f;
  mesh->FTop = 3.5f;
  mesh->FBottom = -1.0f;
  mesh->FColCount = 40;
  mesh->FRowCount = 12;
  // Three, because a version that does not store the top panels reads back 1, and the two must be
  // told apart.
  mesh->FTopPanels = 3;
  mesh->FMethod = mmWaterlines;
  mesh->FShowNormals = true;
  mesh->FCloseAtTop = true;
  mesh->FColor = 0x00336699;
  struct TRow {
    TNavoFileVersion Version;
    int32_t Bytes;
    bool Flags, TopPanels;
  };
  // Description 4 + 11, box 16, counts 8, colour 4, method 4; flags 2; top panels 4.
  for (const TRow& row : {TRow{fv364, 47, false, false}, TRow{fv366, 49, true, false}, TRow{fv369, 53, true, true},
                          TRow{CurrentFileVersion, 53, true, true}}) {
    SCOPED_TRACE(static_cast<int>(row.Version));
    TNavoFileBuffer buffer;
    buffer.SetVersion(row.Version);
    mesh->SaveBinary(buffer);
    // With the 11 letters of "Hull panels" the oldest record is 15 + 16 + 8 + 4 + 4 = 47 bytes;
    // the flags make it 49 and the top panels 53. A field added without a version gate would break
    // the first rows.
    EXPECT_EQ(buffer.Count(), row.Bytes);
    buffer.Reset();
    TNavoCFDMesh read(&ship, nullptr);
    read.LoadBinary(buffer);
    EXPECT_FALSE(buffer.Error());
    EXPECT_EQ(read.FDescription, "Hull panels");
    EXPECT_EQ(read.FForward, 30.0f);
    EXPECT_EQ(read.FBottom, -1.0f);
    EXPECT_EQ(read.FColCount, 40);
    EXPECT_EQ(read.FRowCount, 12);
    EXPECT_EQ(read.FColor, 0x00336699);
    EXPECT_EQ(read.FMethod, mmWaterlines);
    // Both flags are true in the saved mesh, so false at fv364 shows that they were left out of
    // the record and not misread.
    EXPECT_EQ(read.FShowNormals, row.Flags);
    EXPECT_EQ(read.FCloseAtTop, row.Flags);
    EXPECT_EQ(read.FTopPanels, row.TopPanels ? 3 : 1);
    if (row.TopPanels) {
      TNavoFileBuffer again;
      again.SetVersion(row.Version);
      read.SaveBinary(again);
      EXPECT_EQ(test::Bytes(again), test::Bytes(buffer));
    }
  }
}

// The range is 1 to 500 for all three counts, and values outside it move to the nearer end: -5
// becomes 1 and 700 becomes 500. The rows with 1 and 500 show that the ends themselves are
// allowed.
TEST(CFDMeshRecord, CountsAreHeldToTheirRange) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoCFDMesh mesh(&ship, nullptr);
  struct TRow {
    int32_t Given, Kept;
  };
  for (const TRow& row : {TRow{0, 1}, TRow{-5, 1}, TRow{1, 1}, TRow{500, 500}, TRow{700, 500}, TRow{1000000, 500}}) {
    SCOPED_TRACE(row.Given);
    mesh.SetColCount(row.Given);
    mesh.SetRowCount(row.Given);
    mesh.SetTopPanels(row.Given);
    EXPECT_EQ(mesh.ColCount(), row.Kept);
    EXPECT_EQ(mesh.RowCount(), row.Kept);
    EXPECT_EQ(mesh.TopPanels(), row.Kept);
    // The same counts read from a file are held alike (0 used to give planes of NaN).
    TNavoCFDMesh written(&ship, nullptr);
    // Sets the fields directly, past the setters that would limit them, so that the number as
    // given gets into the record and the reader has to hold it.
    written.FColCount = written.FRowCount = written.FTopPanels = row.Given;
    TNavoFileBuffer buffer;
    buffer.SetVersion(CurrentFileVersion);
    written.SaveBinary(buffer);
    buffer.Reset();
    TNavoCFDMesh read(&ship, nullptr);
    read.LoadBinary(buffer);
    EXPECT_EQ(read.ColCount(), row.Kept);
    EXPECT_EQ(read.RowCount(), row.Kept);
    EXPECT_EQ(read.TopPanels(), row.Kept);
  }
}

TEST(CFDMeshRecord, ADamagedRecordIsAClearError) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoCFDMesh mesh(&ship, nullptr);
  mesh.FDescription = "Panels";
  mesh.FMethod = mmRadiatingAft;
  TNavoFileBuffer whole;
  whole.SetVersion(CurrentFileVersion);
  mesh.SaveBinary(whole);
  std::vector<uint8_t> bytes = test::Bytes(whole);
  // The cuts fall in different fields. The description takes 4 + 6 = 10 bytes, so 5 ends inside
  // its text and 20 inside the box that follows it; 0 is an empty record, and the last cut lacks a
  // single byte.
  for (size_t cut : {size_t{0}, size_t{5}, size_t{20}, bytes.size() - 1}) {
    TNavoFileBuffer damaged;
    damaged.SetVersion(CurrentFileVersion);
    damaged.Add(std::span<const uint8_t>(bytes.data(), cut));
    damaged.Reset();
    TNavoCFDMesh read(&ship, nullptr);
    read.LoadBinary(damaged);
    EXPECT_TRUE(damaged.Error()) << cut;
    // Even after a failed read the column count stays at 1 or more, so code that uses the mesh
    // regardless does not meet a zero.
    EXPECT_GE(read.ColCount(), 1);
  }
  // A method outside the four reads as stations.
  bytes[4 + 6 + 16 + 8 + 4] = 9;
  TNavoFileBuffer odd;
  odd.SetVersion(CurrentFileVersion);
  odd.Add(std::span<const uint8_t>(bytes));
  odd.Reset();
  TNavoCFDMesh read(&ship, nullptr);
  read.LoadBinary(odd);
  // The byte changed is at 4 + 6 + 16 + 8 + 4 = 38, the first of the method's four. The mesh was
  // saved with mmRadiatingAft, so stations can only come from the fallback.
  EXPECT_EQ(read.Method(), mmStations);
}

}  // namespace
}  // namespace navo
