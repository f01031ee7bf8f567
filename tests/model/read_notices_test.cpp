// What the hull notes while a model record is read (a face whose edge had to be made
// again) reaches the model's edit object once, from the model's reading code, and only
// when the record is accepted: a refused record gives its refusal alone. The model
// itself shows nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "geometry/subdivision/subdivision_surface.h"
#include "model/model_fixture.h"
#include "ship/ship.h"
#include "platform/ui.h"

namespace navo {
namespace {

int32_t IntAt(const std::vector<uint8_t>& Bytes, size_t At) {
  int32_t value = 0;
  std::memcpy(&value, Bytes.data() + At, sizeof value);
  return value;
}

// The record of a model whose one hull face, a quad, has lost the control edge written
// last: its edge list (count 4, four records of 10 bytes), then no curves and one face
// of 4 corners, becomes a list of 3 edges.
std::vector<uint8_t> RecordWithAMissingEdge() {
  TNavoShip ship;
  ship.Surface().AddControlFace(std::vector<T3DCoordinate>{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}}, 4);
  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  std::vector<uint8_t> bytes(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  constexpr size_t kEdge = 10;
  for (size_t at = 0; at + 4 * kEdge + 16 <= bytes.size(); ++at) {
    const size_t after = at + 4 + 4 * kEdge;
    if (IntAt(bytes, at) != 4 || IntAt(bytes, after) != 0 || IntAt(bytes, after + 4) != 1 ||
        IntAt(bytes, after + 8) != 4)
      continue;
    const int32_t three = 3;
    std::memcpy(bytes.data() + at, &three, sizeof three);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(after - kEdge), bytes.begin() + static_cast<std::ptrdiff_t>(after));
    return bytes;
  }
  ADD_FAILURE() << "no edge list of the quad in the record";
  return bytes;
}

bool Load(TNavoShip& Ship, const std::vector<uint8_t>& Bytes) {
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(Bytes));
  return Ship.LoadBinary(buffer);
}

TEST(ModelReadNotices, AnAcceptedRecordGivesTheRepairOnce) {
  ScopedHeadlessUi ui;
  const std::vector<uint8_t> record = RecordWithAMissingEdge();
  TNavoShip ship;
  ASSERT_TRUE(Load(ship, record));
  EXPECT_EQ(ship.Surface().NumberOfControlEdges(), 4);  // made again
  EXPECT_TRUE(ui->Shown.empty());
  ASSERT_EQ(ship.Edit().Notices().Items().size(), 1u);
  EXPECT_EQ(ship.Edit().Notices().Items()[0].Kind, TNavoNoticeKind::Error);
  EXPECT_EQ(test::TakeNotices(ship), std::vector<std::string>{"Could not find edge!"});
  EXPECT_TRUE(ship.Surface().Notices().Empty());  // handed over, so no longer pending
}

TEST(ModelReadNotices, ARefusedRecordGivesOnlyTheRefusal) {
  ScopedHeadlessUi ui;
  std::vector<uint8_t> record = RecordWithAMissingEdge();
  record.resize(record.size() - 3);  // cut after the hull
  TNavoShip ship;
  EXPECT_FALSE(Load(ship, record));
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(test::TakeNotices(ship), std::vector<std::string>{"Error reading from file!"});
  EXPECT_TRUE(ship.Surface().Notices().Empty());
}

}  // namespace
}  // namespace navo
