// Rectangular patches of control faces and the point grids that cover them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "platform/ui.h"

namespace navo {
namespace {

struct TPatchCount {
  int32_t Patches = 0;
  std::multiset<std::pair<int32_t, int32_t>> Sizes;  // (rows, columns), the smaller first
  int32_t Faces = 0;
};

TPatchCount Assemble(TNavoSubdivisionSurface& S, TNavoAssembleMode Mode, TNavoFaceArray* Out = nullptr) {
  TFasterList layers;
  for (const auto& l : S.Layers()) layers.Add(l.get());
  TNavoFaceArray patches;
  int32_t n = -1;
  S.AssembleFacesToPatches(layers, Mode, patches, n);
  TPatchCount count;
  count.Patches = n;
  EXPECT_EQ(patches.size() % 50, 0u);
  EXPECT_GE(static_cast<int32_t>(patches.size()), n);
  std::set<const TNavoSubdivisionControlFace*> seen;
  for (int32_t i = 0; i < n; ++i) {
    const TNavoFaceGrid& p = patches[i];
    count.Sizes.insert(std::minmax(p.NRows, p.NCols));
    EXPECT_EQ(static_cast<int32_t>(p.Faces.size()), p.NRows);
    for (const auto& row : p.Faces) {
      EXPECT_EQ(static_cast<int32_t>(row.size()), p.NCols);
      for (const TNavoSubdivisionControlFace* f : row) {
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(seen.insert(f).second) << "a face in two patches";
      }
    }
    count.Faces += p.NRows * p.NCols;
  }
  if (Out != nullptr) *Out = patches;
  return count;
}

TEST(SubdivisionPatches, GridNetsWithAndWithoutCreases) {
  for (TNavoAssembleMode mode : {amRegular, amNURBS}) {
    SCOPED_TRACE(mode == amRegular ? "regular" : "NURBS");
    {
      // A 5 × 5 grid: one patch.
      TNavoSubdivisionSurface s;
      testnets::Build(s, testnets::FlatGrid(5, 5));
      const TPatchCount c = Assemble(s, mode);
      EXPECT_EQ(c.Patches, 1);
      EXPECT_EQ(c.Sizes, (std::multiset<std::pair<int32_t, int32_t>>{{5, 5}}));
    }
    {
      // 3 × 2 quadrilaterals: one patch of 3 × 2.
      TNavoSubdivisionSurface s;
      testnets::Build(s, testnets::FlatGrid(3, 2));
      const TPatchCount c = Assemble(s, mode);
      EXPECT_EQ(c.Patches, 1);
      EXPECT_EQ(c.Sizes, (std::multiset<std::pair<int32_t, int32_t>>{{2, 3}}));
    }
    {
      // A crease across the 5 × 5 grid between columns 2 and 3: two groups, 5 × 2 and 5 × 3.
      testnets::TNet net = testnets::FlatGrid(5, 5);
      for (int32_t j = 0; j < 5; ++j) net.Creases.push_back({j * 6 + 2, (j + 1) * 6 + 2});
      TNavoSubdivisionSurface s;
      testnets::Build(s, net);
      const TPatchCount c = Assemble(s, mode);
      EXPECT_EQ(c.Patches, 2);
      EXPECT_EQ(c.Sizes, (std::multiset<std::pair<int32_t, int32_t>>{{2, 5}, {3, 5}}));
      EXPECT_EQ(c.Faces, 25);
    }
    {
      // A triangle among quadrilaterals comes out as its own 1 × 1 patch.
      testnets::TNet net = testnets::FlatGrid(3, 1);
      net.Points.push_back(T3DCoordinate{2.5f, 0.0f, 0.0f});
      net.Faces.push_back({3, 8, 7});
      TNavoSubdivisionSurface s;
      testnets::Build(s, net);
      const TPatchCount c = Assemble(s, mode);
      EXPECT_EQ(c.Patches, 2);
      EXPECT_EQ(c.Sizes, (std::multiset<std::pair<int32_t, int32_t>>{{1, 1}, {1, 3}}));
    }
  }
  {
    // A closed cube: every point meets three faces, which a NURBS patch cannot hold
    // inside; the regular mode still covers all six faces.
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::Cube());
    EXPECT_EQ(Assemble(s, amRegular).Faces, 6);
    const TPatchCount nurbs = Assemble(s, amNURBS);
    EXPECT_EQ(nurbs.Faces, 6);
    EXPECT_EQ(nurbs.Patches, 6);
  }
  {
    // Faces of an invisible layer are left out.
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::FlatGrid(2, 2));
    TNavoSubdivisionLayer* hidden = s.AddNewLayer();
    s.GetControlFace(0)->SetLayer(hidden);
    hidden->SetVisible(false);
    EXPECT_EQ(Assemble(s, amRegular).Faces, 3);
  }
}

TEST(SubdivisionPatches, ConvertToGridGivesThePointGridOfAPatch) {
  ScopedHeadlessUi ui;
  for (int32_t level : {1, 2}) {
    TNavoSubdivisionSurface s;
    testnets::Build(s, testnets::FlatGrid(2, 2));
    s.SetDesiredSubdivisionLevel(level);
    s.Rebuild();
    TNavoFaceArray patches;
    Assemble(s, amRegular, &patches);
    int32_t cols = 0, rows = 0;
    TNavoSubdivisionGrid grid;
    s.ConvertToGrid(patches[0], cols, rows, grid);
    const int32_t n = 2 * (1 << level) + 1;  // 5 × 5 at level 1
    EXPECT_EQ(cols, n);
    EXPECT_EQ(rows, n);
    ASSERT_EQ(static_cast<int32_t>(grid.size()), rows);
    std::set<const TNavosubdivisionPoint*> distinct;
    for (const auto& row : grid) {
      ASSERT_EQ(static_cast<int32_t>(row.size()), cols);
      distinct.insert(row.begin(), row.end());
    }
    EXPECT_EQ(static_cast<int32_t>(distinct.size()), n * n);
    // Neighbours in the grid are joined by mesh edges, and the first cell runs in the
    // face's own order.
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t c = 0; c + 1 < cols; ++c) EXPECT_NE(s.EdgeExists(grid[r][c], grid[r][c + 1]), nullptr);
    }
    for (const TNavoSubdivisionFace* f : grid[0][0]->Faces()) {
      if (f->IndexOfPoint(grid[1][1]) < 0) continue;
      const int32_t i = f->IndexOfPoint(grid[0][0]);
      EXPECT_EQ(f->GetPoint((i + 1) % 4), grid[0][1]);
    }
    EXPECT_TRUE(ui->Shown.empty());
  }
}

TEST(SubdivisionPatches, ConvertToGridReportsWhatIsNoGrid) {
  ScopedHeadlessUi ui;
  // A triangle's children in quad-triangle mode are triangles.
  TNavoSubdivisionSurface s;
  s.GetLayer(0)->AddControlFace(s.AddControlFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3));
  s.SetDesiredSubdivisionLevel(1);
  s.Rebuild();
  TNavoFaceGrid patch;
  patch.NRows = patch.NCols = 1;
  patch.Faces = {{s.GetControlFace(0)}};
  int32_t cols = -1, rows = -1;
  TNavoSubdivisionGrid grid;
  s.ConvertToGrid(patch, cols, rows, grid);
  // The surface keeps the text for the caller and shows nothing itself.
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(s.Notices().Items(),
            (std::vector<TNavoNotice>{{"Could not establish the entire grid!", TNavoNoticeKind::Error}}));
  // What could not be established is no grid at all.
  EXPECT_EQ(cols, 0);
  EXPECT_EQ(rows, 0);
  EXPECT_TRUE(grid.empty());
  // An empty patch gives an empty grid without a message.
  s.Notices().Clear();
  s.ConvertToGrid(TNavoFaceGrid{}, cols, rows, grid);
  EXPECT_EQ(cols, 0);
  EXPECT_EQ(rows, 0);
  EXPECT_TRUE(s.Notices().Empty());
  EXPECT_TRUE(ui->Shown.empty());
}

}  // namespace
}  // namespace navo
