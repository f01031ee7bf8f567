// Tracing on small hand-made meshes: a flat plate across the stream, starts on a vertex,
// an edge and beside a degenerate triangle, the step limit, and the cut at the draft.
#include "model/flow_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace navo {
namespace {

const void* PlateKey(int32_t I) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(I) + 1); }

// A plate in the plane y = 1 facing +y: Nx × Nz squares of side H from x = 0, z = 0,
// each split into two triangles (or four around its centre with Fans).
TNavoFlowMesh Plate(int32_t Nx, int32_t Nz, float H, bool Fans = false) {
  TNavoFlowMesh mesh;
  const auto at = [&](int32_t I, int32_t K) {
    return mesh.AddPoint(PlateKey(I * (Nz + 1) + K), MakePoint(I * H, 1.0f, K * H), MakePoint(0, 1, 0));
  };
  int32_t centre = (Nx + 1) * (Nz + 1);
  for (int32_t i = 0; i < Nx; ++i)
    for (int32_t k = 0; k < Nz; ++k) {
      const int32_t a = at(i, k), b = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
      if (!Fans) {
        mesh.AddFace(std::vector<int32_t>{a, b, c});
        mesh.AddFace(std::vector<int32_t>{a, c, d});
        continue;
      }
      const int32_t m =
          mesh.AddPoint(PlateKey(centre++), MakePoint((i + 0.5f) * H, 1.0f, (k + 0.5f) * H), MakePoint(0, 1, 0));
      for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}})
        mesh.AddFace(std::vector<int32_t>{m, p, q});
    }
  return mesh;
}

// The ray of a start clicked in the profile at (X, Z).
std::vector<T3DCoordinate> TraceFromProfile(TNavoFlowMesh& Mesh, float X, float Z) {
  return Mesh.Trace(MakePoint(X, 20.0f, Z), MakePoint(X, 0.0f, Z));
}

void ExpectStraightAftToTheEnd(const std::vector<T3DCoordinate>& Line, float X, float Z) {
  ASSERT_GE(Line.size(), 2u);
  EXPECT_NEAR(Line.front().X, X, 1e-5);
  for (size_t k = 0; k < Line.size(); ++k) {
    EXPECT_NEAR(Line[k].Z, Z, 1e-4) << k;
    EXPECT_NEAR(Line[k].Y, 1.0f, 1e-5) << k;
    if (k > 0) {
      EXPECT_LT(Line[k].X, Line[k - 1].X) << k;
    }
  }
  EXPECT_NEAR(Line.back().X, 0.0f, 1e-4);
}

TEST(FlowTrace, RunsAftAlongAPlateFromAnyStart) {
  // Random starts: the start direction is blended with weights divided by their sum,
  // so no start is left without a direction by the rounding of the sum.
  TNavoFlowMesh mesh = Plate(10, 6, 1.0f);
  std::mt19937 random(37);
  std::uniform_real_distribution<float> x(0.05f, 9.95f), z(0.05f, 5.95f);
  for (int32_t n = 0; n < 300; ++n) {
    const float sx = x(random), sz = z(random);
    SCOPED_TRACE(::testing::Message() << "start " << sx << ", " << sz);
    ExpectStraightAftToTheEnd(TraceFromProfile(mesh, sx, sz), sx, sz);
  }
}

TEST(FlowTrace, StartsOnAVertexOrAnEdgeRunOnAndEnd) {
  struct TRow {
    const char* Name;
    float X, Z;
    bool Fans;
  };
  const TRow rows[] = {
      {"vertex of six triangles", 5.0f, 3.0f, false}, {"vertex at a fan's centre", 4.5f, 2.5f, true},
      {"vertex of a fan's corner", 6.0f, 2.0f, true}, {"edge along the stream", 5.5f, 3.0f, false},
      {"edge across the stream", 5.0f, 2.25f, false}, {"diagonal edge", 5.5f, 2.5f, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TNavoFlowMesh mesh = Plate(10, 6, 1.0f, row.Fans);
    ExpectStraightAftToTheEnd(TraceFromProfile(mesh, row.X, row.Z), row.X, row.Z);
  }
}

TEST(FlowTrace, ADegenerateTriangleIsNeverHitNorCrossed) {
  // A strip of two squares with a sliver between them: three points on one line.
  TNavoFlowMesh mesh;
  const T3DCoordinate n = MakePoint(0, 1, 0);
  const int32_t a = mesh.AddPoint(PlateKey(0), MakePoint(0, 1, 0), n),
                b = mesh.AddPoint(PlateKey(1), MakePoint(2, 1, 0), n),
                c = mesh.AddPoint(PlateKey(2), MakePoint(2, 1, 2), n),
                d = mesh.AddPoint(PlateKey(3), MakePoint(0, 1, 2), n),
                m = mesh.AddPoint(PlateKey(4), MakePoint(2, 1, 1), n),
                e = mesh.AddPoint(PlateKey(5), MakePoint(4, 1, 0), n),
                f = mesh.AddPoint(PlateKey(6), MakePoint(4, 1, 2), n);
  mesh.AddFace(std::vector<int32_t>{a, b, c, d});
  mesh.AddFace(std::vector<int32_t>{b, m, c});  // no area
  mesh.AddFace(std::vector<int32_t>{b, e, f, c});
  // Clicked on the sliver itself: the neighbours are hit; the line crosses into the
  // square aft and runs on to the end.
  const std::vector<T3DCoordinate> onSliver = TraceFromProfile(mesh, 2.0f, 1.0f);
  ASSERT_GE(onSliver.size(), 2u);
  EXPECT_NEAR(onSliver.back().X, 0.0f, 1e-5);
  // Clicked forward of it: the sliver's edge is shared by both squares' sides; the trace
  // passes the degenerate triangle by.
  const std::vector<T3DCoordinate> forward = TraceFromProfile(mesh, 3.5f, 0.5f);
  ExpectStraightAftToTheEnd(forward, 3.5f, 0.5f);
  // Only the sliver under the ray: nothing is hit.
  TNavoFlowMesh sliver;
  sliver.AddPoint(PlateKey(0), MakePoint(0, 1, 0), n);
  sliver.AddPoint(PlateKey(1), MakePoint(1, 1, 0), n);
  sliver.AddPoint(PlateKey(2), MakePoint(2, 1, 0), n);
  sliver.AddFace(std::vector<int32_t>{0, 1, 2});
  EXPECT_TRUE(TraceFromProfile(sliver, 1.0f, 0.0f).empty());
}

TEST(FlowTrace, AStartOffTheMeshOrFacingTheStreamGoesNowhere) {
  TNavoFlowMesh mesh = Plate(4, 4, 1.0f);
  EXPECT_TRUE(TraceFromProfile(mesh, 2.0f, 7.0f).empty());
  EXPECT_TRUE(mesh.Trace(MakePoint(2, 20, 2), MakePoint(2, 5, 2)).empty()) << "a ray that stops short";
  // A plate facing forward (normal +x) has no stream along it: the line is its start.
  TNavoFlowMesh facing;
  const T3DCoordinate n = MakePoint(1, 0, 0);
  for (int32_t i = 0; i < 4; ++i)
    facing.AddPoint(PlateKey(i), MakePoint(5, static_cast<float>(i % 2 == 0 ? 0 : 2), static_cast<float>(i / 2 * 2)),
                    n);
  facing.AddFace(std::vector<int32_t>{0, 1, 3, 2});
  EXPECT_EQ(facing.FlowDirection(0).X, 0.0f);
  EXPECT_EQ(facing.Trace(MakePoint(10, 1, 1), MakePoint(0, 1, 1)).size(), 1u);
}

TEST(FlowTrace, StopsAtTheStepLimit) {
  // A strip longer than any trace may run: 6000 squares of 12000 triangles.
  TNavoFlowMesh mesh = Plate(6000, 1, 0.01f);
  const std::vector<T3DCoordinate> line = TraceFromProfile(mesh, 59.995f, 0.004f);
  ASSERT_GT(line.size(), 1000u);
  EXPECT_LE(line.size(), static_cast<size_t>(TNavoFlowMesh::kMaxSteps) + 1);
  EXPECT_GT(line.back().X, 1.0f) << "stopped by the limit, not by the end of the strip";
}

TEST(FlowTrace, CutAtTheDraftEndsTheLineThere) {
  const T3DCoordinate a = MakePoint(10, 1, 1), b = MakePoint(8, 1, 2), c = MakePoint(6, 1, 3), d = MakePoint(4, 1, 4);
  struct TRow {
    const char* Name;
    std::vector<T3DCoordinate> Line;
    float Draft;
    std::vector<T3DCoordinate> Expected;
  };
  const TRow rows[] = {
      {"below the draft", {a, b, c}, 3.5f, {a, b, c}},
      {"crossing it", {a, b, c, d}, 2.5f, {a, b, MakePoint(7, 1, 2.5f)}},
      {"last point on it", {a, b, c}, 3.0f, {a, b, c}},
      {"second-last point on it", {a, b, c, d}, 3.0f, {a, b, c}},
      {"starting above it", {b, c, d}, 1.5f, {b}},
      {"a single point", {d}, 1.0f, {d}},
      {"empty", {}, 1.0f, {}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<T3DCoordinate> line = row.Line;
    CutAtDraft(line, row.Draft);
    ASSERT_EQ(line.size(), row.Expected.size());
    for (size_t k = 0; k < line.size(); ++k) {
      EXPECT_NEAR(line[k].X, row.Expected[k].X, 1e-5) << k;
      EXPECT_NEAR(line[k].Z, row.Expected[k].Z, 1e-6) << k;
    }
  }
}

}  // namespace
}  // namespace navo
