// The surface never shows what its work meets: a face it cannot subdivide is kept as a
// notice with the text the user is to see, for the command or window that called.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/subdivision/subdivision_surface.h"
#include "platform/ui.h"

namespace navo {
namespace {

// A quad whose side from the last corner back to the first has no edge.
void BuildQuadWithoutItsClosingEdge(TNavoSubdivisionSurface& S) {
  const T3DCoordinate corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  TNavoSubdivisionControlPoint* points[4];
  for (int32_t k = 0; k < 4; ++k) points[k] = S.AddControlPoint(corners[k]);
  for (int32_t k = 0; k < 3; ++k) S.AddControlEdge(points[k], points[k + 1])->SetCrease(true);
  auto made = std::make_unique<TNavoSubdivisionControlFace>(&S);
  TNavoSubdivisionControlFace* face = made.get();
  for (TNavoSubdivisionControlPoint* p : points) face->AddPoint(p);
  S.AdoptControlFace(std::move(made));
  for (int32_t k = 0; k < 3; ++k) EdgeBetween(points[k], points[k + 1])->AddFace(face);
  S.GetLayer(0)->AddControlFace(face);
}

TEST(SubdivisionNotices, AFaceThatCannotBeSubdividedIsNotedNotShown) {
  ScopedHeadlessUi ui;
  TNavoSubdivisionSurface s;
  BuildQuadWithoutItsClosingEdge(s);
  s.SetDesiredSubdivisionLevel(1);
  s.Rebuild();
  EXPECT_TRUE(ui->Shown.empty());
  const std::vector<TNavoNotice> expected{{"Error in TNavoSubdivisionFace.Subdivide", TNavoNoticeKind::Error}};
  EXPECT_EQ(s.Notices().Items(), expected);
  // The children that need the missing side are left out, the others are made.
  EXPECT_GT(s.NumberOfFaces(), 0);
  EXPECT_LT(s.NumberOfFaces(), 4);

  // Building again meets the same fault: still one notice, still nothing shown.
  s.SetBuild(false);
  s.Rebuild();
  EXPECT_EQ(s.Notices().Items(), expected);
  EXPECT_EQ(s.Notices().Take(), expected);
  EXPECT_TRUE(s.Notices().Empty());
  EXPECT_TRUE(ui->Shown.empty());
}

}  // namespace
}  // namespace navo
