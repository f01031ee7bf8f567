// The grain graph of a tank's particulars painted with the Qt canvas and written to the
// build folder as grain_graph.png: the red moment curve runs over the levels from the
// bottom of the plot to its top.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/qt/qt_canvas.h"
#include "support/qt_canvas_scope.h"
#include "tanks/tank.h"
#include "tanks/tank_fixtures.h"
#include "tanks/tank_tables.h"

namespace navo {
namespace {

// The highest and lowest rows holding Color; -1 when there is none.
void RowsOf(const TBitmap& Picture, TColor Color, int32_t& Top, int32_t& Bottom) {
  Top = Bottom = -1;
  for (int32_t y = 0; y < Picture.Height(); ++y)
    for (int32_t x = 0; x < Picture.Width(); ++x)
      if (Picture.Pixel(x, y) == Color) {
        if (Top < 0) Top = y;
        Bottom = y;
        break;
      }
}

TEST(GrainGraphPictures, MomentCurveRunsOverEveryLevel) {
  test::QtCanvasScope canvas;
  TNavoTank tank(nullptr, nullptr);
  tank.SetDescription("Hold 1");
  tanktest::AddPlainBox(tank, "0", "10", "2", "5", "0", "3", csPort, 1.0f);
  TNavoTankTableSettings settings;
  settings.Hydrostatics.ProjectLength = 10.0f;
  std::vector<std::string> lines;
  std::vector<TBitmap> images;
  CalculateGrainParticulars(tank, settings, lines, images);
  ASSERT_EQ(images.size(), 1u);
  const TBitmap& picture = images[0];
  const std::string path = std::string(NAVO_BINARY_DIR) + "/grain_graph.png";
  EXPECT_TRUE(ConstBitmapImage(picture).save(QString::fromStdString(path), "PNG"));
  int32_t redTop = 0, redBottom = 0;
  RowsOf(picture, clRed, redTop, redBottom);
  ASSERT_GE(redTop, 0);
  // Levels from 0.05 to 2.85 m fill most of the picture's height.
  EXPECT_GT(redBottom - redTop, picture.Height() * 2 / 3);
}

}  // namespace
}  // namespace navo
