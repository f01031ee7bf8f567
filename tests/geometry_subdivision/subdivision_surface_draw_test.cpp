// What the surface's own Draw adds to its layers: the control net only while it is
// shown, and the visible control curves.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry_subdivision/subdivision_nets.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

int32_t LinesInColor(const TRecordingCanvas& C, TColor Color) {
  int32_t n = 0;
  for (const auto& r : C.Records) n += (r.Call == TCanvasCall::LineTo || r.Call == TCanvasCall::Polyline) && r.Pen.Color == Color;
  return n;
}

TEST(SubdivisionSurfaceDraw, ControlNetWhenShownAndVisibleControlCurves) {
  TNavoSubdivisionSurface s;
  testnets::Build(s, testnets::FlatGrid(2, 2));
  auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&s);
  for (int32_t i : {3, 4, 5}) curve->AddPoint(s.GetControlPoint(i));
  TNavoSubdivisionControlCurve* c = curve.get();
  s.AddControlCurve(std::move(curve));
  s.ControlCurveColor = 0x0000FE;
  s.EdgeColor = 0x808081;
  s.SetDesiredSubdivisionLevel(1);
  s.Rebuild();
  ASSERT_TRUE(c->Visible());

  TNavoTestViewport shown;
  s.Draw(shown);
  EXPECT_GT(LinesInColor(shown.Canvas(), c->Color()), 0);
  EXPECT_GT(LinesInColor(shown.Canvas(), s.EdgeColor), 0);

  s.ShowControlNet = false;
  TNavoTestViewport hidden;
  s.Draw(hidden);
  EXPECT_EQ(LinesInColor(hidden.Canvas(), s.EdgeColor), 0);
  EXPECT_GT(LinesInColor(hidden.Canvas(), c->Color()), 0);

  s.ShowControlCurves = false;
  TNavoTestViewport none;
  s.Draw(none);
  EXPECT_EQ(LinesInColor(none.Canvas(), c->Color()), 0);
}

}  // namespace
}  // namespace navo
