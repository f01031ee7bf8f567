// The surface's block in model files: saved and loaded at every file-version gate,
// saved again to the same bytes, older records read with their defaults, and damaged
// blocks rejected with the surface left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "foundation/snapshot_reading.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/ui.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// Two boxes side by side in two layers, with creases, a corner, a control curve, and
// something of every kind selected.
void MakeRichSurface(TNavoSubdivisionSurface& S) {
  testnets::TNet net = testnets::Cube(1, 2, 3);
  net.Creases = {{0, 1}, {1, 3}};
  net.Corners = {7};
  testnets::Build(S, net);
  TNavoSubdivisionLayer* deck = S.AddNewLayer();
  deck->SetName("Deck");
  deck->SetColor(0x123456);
  deck->SetSymmetric(false);
  deck->SetUseForIntersections(false);
  deck->SetUseInHydrostatics(false);
  deck->SetShowInLinesplan(false);
  deck->SetShowInLoadCase(false);
  deck->MaterialDensity = 7.85f;
  deck->Thickness = 0.01f;
  deck->AlphaBlend = 128;
  std::vector<T3DCoordinate> top{{0, 0, 3}, {1, 0, 3}, {1, 0, 4}, {0, 0, 4}};
  TNavoSubdivisionControlFace* f = S.AddControlFace(top, 4);
  deck->AddControlFace(f);
  auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&S);
  for (int32_t i : {0, 1, 3, 7}) curve->AddPoint(S.GetControlPoint(i));
  S.AddControlCurve(std::move(curve));
  S.GetControlPoint(2)->SetSelected(true);
  S.GetControlPoint(5)->SetLocked(true);
  S.GetControlEdge(3)->SetSelected(true);
  S.GetControlFace(1)->SetSelected(true);
  S.GetControlCurve(0)->SetSelected(true);
  S.SetActiveLayer(S.GetLayer(0));
}

std::vector<uint8_t> Save(TNavoSubdivisionSurface& S, TNavoFileVersion Version) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(Version);
  S.SaveBinary(buffer);
  const auto bytes = buffer.ValidBytes();
  return {bytes.begin(), bytes.end()};
}

void Load(TNavoSubdivisionSurface& S, const std::vector<uint8_t>& Bytes, TNavoFileVersion Version) {
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(Bytes));
  buffer.SetVersion(Version);
  buffer.Reset();
  S.LoadBinary(buffer);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(buffer.BytesLeft(), 0);
}

TEST(SubdivisionSurfaceFile, SavedLoadedAndSavedAgainGivesTheSameBytesAtEveryGate) {
  ScopedHeadlessUi ui;
  for (TNavoFileVersion version : {fv170, fv180, fv191, fv195, fv198, fv201, fv260, fv299, fv300, CurrentFileVersion}) {
    SCOPED_TRACE(static_cast<int>(version));
    TNavoSubdivisionSurface s;
    MakeRichSurface(s);
    s.SetActiveLayer(s.GetLayer(1));
    const std::vector<uint8_t> first = Save(s, version);
    // The counters outlive the surface, whose destruction fires the events once more.
    int32_t layerEvents = 0, activeEvents = 0;
    TNavoSubdivisionSurface t;
    t.OnChangeLayerData = [&](void*) { ++layerEvents; };
    t.OnChangeActiveLayer = [&](TNavoSubdivisionSurface*, TNavoSubdivisionLayer*) { ++activeEvents; };
    Load(t, first, version);
    EXPECT_GE(layerEvents, 2);
    EXPECT_GE(activeEvents, 3);
    EXPECT_EQ(Save(t, version), first);

    const bool curves = version > fv191;
    EXPECT_EQ(t.NumberOfLayers(), 2);
    EXPECT_EQ(t.ActiveLayer(), t.GetLayer(1));
    EXPECT_EQ(t.NumberOfControlPoints(), s.NumberOfControlPoints());
    EXPECT_EQ(t.NumberOfControlEdges(), s.NumberOfControlEdges());
    EXPECT_EQ(t.NumberOfControlFaces(), 7);
    EXPECT_EQ(t.NumberOfControlCurves(), curves ? 1 : 0);
    EXPECT_EQ(t.NumberOfSelectedControlPoints(), 1);
    EXPECT_EQ(t.NumberOfSelectedControlEdges(), 1);
    EXPECT_EQ(t.NumberOfSelectedControlFaces(), 1);
    EXPECT_EQ(t.NumberOfSelectedControlCurves(), curves ? 1 : 0);
    EXPECT_EQ(t.GetControlPoint(7)->VertexType(), svCorner);
    EXPECT_TRUE(t.EdgeExists(t.GetControlPoint(0), t.GetControlPoint(1))->Crease());
    EXPECT_EQ(t.GetControlPoint(5)->Locked(), version >= fv198);
    EXPECT_EQ(t.GetControlFace(6)->Layer(), t.GetLayer(1));
    EXPECT_EQ(t.GetLayer(0)->Count(), 6);

    // The layer's newer settings come back where the version holds them, else with
    // their defaults.
    const TNavoSubdivisionLayer* deck = t.GetLayer(1);
    EXPECT_EQ(deck->Name(), "Deck");
    EXPECT_EQ(deck->Color(), 0x123456);
    EXPECT_FALSE(deck->Symmetric());
    EXPECT_EQ(deck->UseForIntersections(), version < fv180);
    EXPECT_EQ(deck->UseInHydrostatics(), version < fv180);
    EXPECT_EQ(deck->Thickness, version >= fv191 ? 0.01f : 0.0f);
    EXPECT_EQ(deck->MaterialDensity, version >= fv191 ? 7.85f : 0.0f);
    EXPECT_EQ(deck->ShowInLinesplan(), version < fv201);
    EXPECT_EQ(deck->AlphaBlend, version >= fv260 ? 128 : 255);
    EXPECT_EQ(deck->ShowInLoadCase(), version < fv300);

    // The loaded net builds to the same mesh as the saved one.
    s.SetDesiredSubdivisionLevel(2);
    t.SetDesiredSubdivisionLevel(2);
    s.Rebuild();
    t.Rebuild();
    EXPECT_EQ(t.NumberOfPoints(), s.NumberOfPoints());
    EXPECT_EQ(t.NumberOfFaces(), s.NumberOfFaces());
  }
}

TEST(SubdivisionSurfaceFile, SavingTwiceWritesTheSameOrder) {
  TNavoSubdivisionSurface s;
  MakeRichSurface(s);
  EXPECT_EQ(Save(s, CurrentFileVersion), Save(s, CurrentFileVersion));
}

// A wavy net with two control curves and a crease line, a face in a second layer, a point
// taken out and one added: list places and creation serials no longer run together.
void MakeRecordedSurface(TNavoSubdivisionSurface& S) {
  testnets::WavyGridWithCurves(S, 5, 4);
  TNavoSubdivisionLayer* deck = S.AddNewLayer();
  deck->SetName("Deck");
  std::vector<T3DCoordinate> top{{0, 0, 3}, {1, 0, 3}, {1, 0, 4}, {0, 0, 4}};
  deck->AddControlFace(S.AddControlFace(top, 4));
  S.GetControlPoint(3)->Delete();
  S.AddControlPoint()->SetCoordinateDirect(MakePoint(2, 3, 4));
  S.GetControlPoint(2)->SetSelected(true);
  S.GetControlEdge(3)->SetSelected(true);
  S.GetControlCurve(0)->SetSelected(true);
}

// Blocks recorded while edges, curves and faces searched the point list for each of their
// points; the places the points keep must write the very same bytes at every gate.
TEST(SubdivisionSurfaceFile, BlocksAreAsRecorded) {
  ScopedHeadlessUi ui;
  std::ifstream file(std::string(NAVO_TEST_DATA_DIR) + "/geometry/surface_blocks.bin", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  TNavoFileBuffer recorded;
  recorded.Add(std::span<const uint8_t>(bytes));
  recorded.Reset();
  for (TNavoFileVersion version : {fv170, fv191, fv198, fv299, CurrentFileVersion}) {
    SCOPED_TRACE(static_cast<int>(version));
    TNavoSubdivisionSurface s;
    MakeRecordedSurface(s);
    int32_t n = 0;
    recorded.Load(n);
    ASSERT_TRUE(n > 0 && n <= recorded.BytesLeft());
    std::vector<uint8_t> block(static_cast<size_t>(n));
    recorded.Load(block.data(), n);
    EXPECT_EQ(Save(s, version), block);
  }
  EXPECT_EQ(recorded.BytesLeft(), 0);
}

// The records name points by their place in the list, which each point keeps as a hint:
// after deletions moved the points up, a point added and one of another surface, every
// point is still found at its place, and the foreign one nowhere.
TEST(SubdivisionSurfaceFile, PointsAreFoundAtTheirPlaceAfterEdits) {
  ScopedHeadlessUi ui;
  TNavoSubdivisionSurface s, other;
  testnets::Build(s, testnets::FlatGrid(4, 4));
  const auto expectAtTheirPlace = [&] {
    for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i) EXPECT_EQ(s.IndexOfControlPoint(s.GetControlPoint(i)), i);
  };
  expectAtTheirPlace();
  s.GetControlPoint(7)->Delete();
  s.GetControlPoint(0)->Delete();
  s.AddControlPoint(T3DCoordinate{9, 9, 9});
  expectAtTheirPlace();
  const TNavoSubdivisionControlPoint* foreign = other.AddControlPoint(T3DCoordinate{9, 9, 9});
  EXPECT_EQ(s.IndexOfControlPoint(foreign), -1);
  EXPECT_EQ(s.IndexOfControlPoint(nullptr), -1);
  // A save after the edits reads back to the same net.
  TNavoSubdivisionSurface t;
  Load(t, Save(s, CurrentFileVersion), CurrentFileVersion);
  EXPECT_EQ(Save(t, CurrentFileVersion), Save(s, CurrentFileVersion));
}

TEST(SubdivisionSurfaceFile, StoredCreaseFlagsSurviveTheRebuild) {
  // A boundary edge stored without its crease flag: no Initialize after loading.
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(2, 2));
  auto* edge = s.EdgeExists(s.GetControlPoint(0), s.GetControlPoint(1));
  ASSERT_TRUE(edge->Crease());
  edge->SetCreaseDirect(false);
  TNavoSubdivisionSurface t;
  Load(t, Save(s, CurrentFileVersion), CurrentFileVersion);
  t.Rebuild();
  EXPECT_FALSE(t.EdgeExists(t.GetControlPoint(0), t.GetControlPoint(1))->Crease());
}

TEST(SubdivisionSurfaceFile, BlockWithoutLayersKeepsTheClearedLayer) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(CurrentFileVersion);
  buffer.Add(int32_t{0});  // layers
  buffer.Add(int32_t{0});  // active layer
  buffer.Add(int32_t{1});  // one point
  TNavoSubdivisionSurface source;
  source.AddControlPoint(T3DCoordinate{1, 2, 3})->SaveBinary(buffer);
  for (int32_t i = 0; i < 3; ++i) buffer.Add(int32_t{0});  // edges, curves, faces
  buffer.Reset();
  TNavoSubdivisionSurface s;
  TNavoSubdivisionLayer* layer = s.GetLayer(0);
  s.LoadBinary(buffer);
  EXPECT_EQ(s.NumberOfLayers(), 1);
  EXPECT_EQ(s.GetLayer(0), layer);
  ASSERT_EQ(s.NumberOfControlPoints(), 1);
  EXPECT_EQ(s.GetControlPoint(0)->Coordinate(), (T3DCoordinate{1, 2, 3}));
}

TEST(SubdivisionSurfaceFile, DamagedBlocksAreRejectedAndTheSurfaceStaysAsItWas) {
  ScopedHeadlessUi ui;
  TNavoSubdivisionSurface good;
  MakeRichSurface(good);
  const std::vector<uint8_t> bytes = Save(good, CurrentFileVersion);

  // Positions of the counts in the block, found by saving the parts alone.
  TNavoFileBuffer probe;
  probe.SetVersion(CurrentFileVersion);
  probe.Add(int32_t{2});
  for (int32_t i = 0; i < 2; ++i) good.GetLayer(i)->SaveBinary(probe);
  const int32_t activeAt = probe.Count();
  const int32_t pointsAt = activeAt + 4;
  probe.Add(int32_t{0});
  probe.Add(int32_t{0});
  for (const auto& p : good.ControlPoints()) p->SaveBinary(probe);
  const int32_t edgesAt = probe.Count();
  const int32_t firstEdgeAt = edgesAt + 4;

  auto patched = [&](int32_t At, int32_t Value) {
    std::vector<uint8_t> b = bytes;
    for (int32_t k = 0; k < 4; ++k) b[At + k] = static_cast<uint8_t>(static_cast<uint32_t>(Value) >> (8 * k));
    return b;
  };
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
  };
  const TCase cases[] = {
      {"active layer outside the layers", patched(activeAt, 2)},
      {"negative point count", patched(pointsAt, -1)},
      {"point count beyond the bytes", patched(pointsAt, 100000000)},
      {"edge count beyond the bytes", patched(edgesAt, 0x7FFFFFFF)},
      {"edge naming a missing point", patched(firstEdgeAt, 50)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube());
    s.GetControlPoint(1)->SetSelected(true);
    const std::vector<uint8_t> before = Save(s, CurrentFileVersion);
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(c.Bytes));
    buffer.SetVersion(CurrentFileVersion);
    buffer.Reset();
    EXPECT_THROW(s.LoadBinary(buffer), TNavoGeometryError);
    EXPECT_EQ(Save(s, CurrentFileVersion), before);
    EXPECT_EQ(s.NumberOfLayers(), 1);
    EXPECT_EQ(s.NumberOfSelectedControlPoints(), 1);
    s.SetDesiredSubdivisionLevel(1);
    s.Rebuild();
    EXPECT_EQ(s.NumberOfFaces(), 24);
  }
  try {
    TNavoSubdivisionSurface s;
    TNavoFileBuffer buffer;
    const std::vector<uint8_t> b = patched(activeAt, 2);
    buffer.Add(std::span<const uint8_t>(b));
    buffer.SetVersion(CurrentFileVersion);
    buffer.Reset();
    s.LoadBinary(buffer);
    ADD_FAILURE() << "no error";
  } catch (const TNavoGeometryError& e) {
    EXPECT_STREQ(e.what(), "Invalid layer index!");
  }
}

// A block cut anywhere reads zeros for what is missing: it is refused whole, and the
// message names the file it came from.
TEST(SubdivisionSurfaceFile, BlocksCutShortAreRefusedAndTheSurfaceStaysAsItWas) {
  ScopedHeadlessUi ui;
  TNavoSubdivisionSurface cube;
  testnets::Build(cube, testnets::Cube());
  const std::vector<uint8_t> bytes = Save(cube, CurrentFileVersion);
  TNavoSubdivisionSurface s;
  MakeRichSurface(s);
  const std::vector<uint8_t> before = Save(s, CurrentFileVersion);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(bytes.data(), cut));
    buffer.SetVersion(CurrentFileVersion);
    buffer.Reset();
    EXPECT_THROW(s.LoadBinary(buffer), TNavoGeometryError);
    ASSERT_EQ(Save(s, CurrentFileVersion), before);
  }
  const test::ScratchFolder folder("navo_cut_cube");
  const std::filesystem::path path = folder.Path() / "cut cube.bin";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 44);
  TNavoFileBuffer buffer;
  buffer.LoadFromFile(path);
  buffer.SetVersion(CurrentFileVersion);
  std::filesystem::remove(path);
  try {
    s.LoadBinary(buffer);
    ADD_FAILURE() << "no error";
  } catch (const TNavoGeometryError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(Save(s, CurrentFileVersion), before);
}

// A file may give a layer the largest ID there is and still be followed by more layers:
// each new layer then takes the smallest ID free, with no overflow.
TEST(SubdivisionSurfaceFile, LayerIDAtTheLargestIntegerIsFollowedByMoreLayers) {
  ScopedHeadlessUi ui;
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  TNavoSubdivisionSurface s;
  MakeRichSurface(s);
  s.GetLayer(0)->SetLayerID(kLargest);
  s.GetLayer(1)->SetLayerID(0);
  const std::vector<uint8_t> bytes = Save(s, CurrentFileVersion);
  TNavoSubdivisionSurface t;
  Load(t, bytes, CurrentFileVersion);
  ASSERT_EQ(t.NumberOfLayers(), 2);
  EXPECT_EQ(t.GetLayer(0)->LayerID(), kLargest);
  EXPECT_EQ(t.GetLayer(1)->LayerID(), 0);
  EXPECT_EQ(Save(t, CurrentFileVersion), bytes);
  const int32_t added = t.AddNewLayer()->LayerID();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(t.AddNewLayer()->LayerID(), 2);
}

// A point of the net that is no number, or lies beyond any ship, would reach every volume
// and area of the hull: the block is refused naming the point, the coordinate and its
// value, and the surface stays as it was. A point the net does not use (a loose point)
// is refused the same. The model's own snapshot reads back as it was written.
TEST(SubdivisionSurfaceFile, PointsThatAreNoNumberOrBeyondAnyShipAreRefusedByName) {
  ScopedHeadlessUi ui;
  TNavoSubdivisionSurface good;
  MakeRichSurface(good);
  const int32_t loose = good.NumberOfControlPoints();
  good.AddControlPoint(T3DCoordinate{4, 5, 6});
  const std::vector<uint8_t> bytes = Save(good, CurrentFileVersion);
  // Where the points' records start, found by saving the layers alone.
  TNavoFileBuffer probe;
  probe.SetVersion(CurrentFileVersion);
  probe.Add(int32_t{2});
  for (int32_t i = 0; i < 2; ++i) good.GetLayer(i)->SaveBinary(probe);
  const int32_t firstPointAt = probe.Count() + 4 + 4;
  constexpr int32_t kPointRecord = 12 + 1 + 1 + 1;  // coordinate, type, selected, locked
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const std::string looseName = "Control point " + std::to_string(loose);
  const struct {
    int32_t Point, Axis;
    float Value;
    std::string Refusal;
  } cases[] = {
      {0, 0, kNaN, "Control point 0: the x-coordinate is not a number (NaN)."},
      {3, 2, -kInfinity, "Control point 3: the z-coordinate is not a number (-infinity)."},
      {5, 1, 2e6f, "Control point 5: the y-coordinate 2000000 lies outside its range, from -1000000 to 1000000."},
      {loose, 0, kNaN, looseName + ": the x-coordinate is not a number (NaN)."},
      {loose, 2, -1e7f, looseName + ": the z-coordinate -10000000 lies outside its range, from -1000000 to 1000000."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Refusal);
    std::vector<uint8_t> damaged = bytes;
    std::memcpy(damaged.data() + firstPointAt + c.Point * kPointRecord + 4 * c.Axis, &c.Value, 4);
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube());
    const std::vector<uint8_t> before = Save(s, CurrentFileVersion);
    TNavoFileBuffer buffer;
    buffer.Add(std::span<const uint8_t>(damaged));
    buffer.SetVersion(CurrentFileVersion);
    buffer.Reset();
    try {
      s.LoadBinary(buffer);
      ADD_FAILURE() << "taken";
    } catch (const TNavoGeometryError& e) {
      EXPECT_EQ(e.what(), c.Refusal);
    }
    EXPECT_EQ(Save(s, CurrentFileVersion), before);
    // Read back as the model's own snapshot, the record is taken as it stands.
    const TNavoSnapshotReading snapshot;
    TNavoSubdivisionSurface own;
    Load(own, damaged, CurrentFileVersion);
    const std::vector<uint8_t> again = Save(own, CurrentFileVersion);
    const auto diff = std::mismatch(again.begin(), again.end(), damaged.begin(), damaged.end());
    EXPECT_TRUE(again == damaged) << "differs at " << (diff.first - again.begin()) << " of " << again.size() << "/"
                                  << damaged.size() << ", the point at " << firstPointAt;
  }
}

}  // namespace
}  // namespace navo
