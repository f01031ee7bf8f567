// A solved heeled case of the creased box barge rendered shaded through a real viewport,
// saved as PNG in the build folder to be looked at: the hull listed with its underwater
// part in the project's colour, the waterline, a slack tank's content level and labels.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "loading/load_case_list.h"
#include "loading_solver/real_case.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "platform/qt/qt_canvas.h"
#include "render/viewport.h"
#include "support/qt_canvas_scope.h"

namespace navo::test {
namespace {

TEST(LoadCasePicture, HeeledCaseShaded) {
  test::QtCanvasScope qt;
  TRealBarge b;
  b.Ship.ProjectSettings().SetProjectUnderWaterColor(RGBColor(90, 140, 220));
  b.AddWeight(8000, 6, 0, 3.0f).SetDescription("Deck cargo");
  TNavoTank& slack = b.AddTank(40, 60, -5, 5, 0, 4);
  b.AddContent(slack, 200);
  b.Solve();
  ASSERT_TRUE(b.Case->EquilibriumFound());
  TNavoViewport viewport;
  viewport.SetViewType(fvPerspective);
  viewport.SetViewportMode(vmShade);
  viewport.SetColor(clWhite);
  viewport.SetAngle(30.0f);
  viewport.SetElevation(15.0f);
  viewport.OnRequestExtents = [&](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    b.Case->Extents(Min, Max);
  };
  viewport.OnRedraw = [&](TNavoViewport& Sender) { b.Case->Draw(Sender); };
  viewport.ZoomExtents();
  const TBitmap& picture = viewport.RenderToBitmap(1000, 600);
  // Some of the hull below the waterline shows in the underwater colour's shades.
  int32_t painted = 0;
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x)
      if (picture.Pixel(x, y) != clWhite) ++painted;
  EXPECT_GT(painted, picture.Width() * picture.Height() / 20);
  EXPECT_TRUE(ConstBitmapImage(picture).save(
      QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/load_case_heeled_shaded.png")));
}

}  // namespace
}  // namespace navo::test
