// The wind silhouette's table of moments over the draughts and its picture.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/wind_silhouette.h"
#include "platform/qt/qt_canvas.h"
#include "support/hostile_translation.h"
#include "support/qt_canvas_scope.h"

namespace navo {
namespace {

void AddCorners(TNavoWindSilhouette& Silhouette, const std::vector<std::pair<float, float>>& XZ,
                TNavoWindSilhouetteItemType Type = wtHull) {
  TNavoWindSilhouetteItem* item = Silhouette.AddItem();
  item->FContourItemType = Type;
  for (const auto& [x, z] : XZ) {
    item->Curve().Add(T3DCoordinate{x, 0.0f, z});
    item->Curve().SetKnuckle(item->Curve().NumberOfPoints() - 1, true);
  }
}

// The first cells of the body rows: the draughts written.
std::vector<std::string> DraughtCells(const std::vector<std::string>& Lines) {
  std::vector<std::string> draughts;
  for (const std::string& line : Lines) {
    const size_t cell = line.find("<td");
    if (cell == std::string::npos) continue;
    const size_t open = line.find('>', cell) + 1;
    const std::string text = line.substr(open, line.find("</td>", open) - open);
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
      draughts.push_back(text);
  }
  return draughts;
}

TEST(WindMomentsTable, DraughtsRunOverTheSilhouetteAndEndJustBelowItsTop) {
  TNavoWindSilhouette s(nullptr);
  s.SetDescription("Box");
  AddCorners(s, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
  std::vector<std::string> lines;
  std::vector<TBitmap> images;
  ASSERT_TRUE(s.CalculateWindMoments(lines, images, 51.4f, 0, 10, 1));
  EXPECT_EQ(DraughtCells(lines), (std::vector<std::string>{"0.000", "1.000", "2.000", "3.000", "4.000", "5.000",
                                                           "6.000"}));
  ASSERT_EQ(images.size(), 1u);
  // An empty row of nine cells after the fifth.
  const auto fifth = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find(">4.000<") != std::string::npos;
  });
  ASSERT_NE(fifth, lines.end());
  EXPECT_EQ(std::count(std::next(fifth)->begin(), std::next(fifth)->end(), '<') , 2 * 9 + 2);
  // At draught 2: wind area 40 m² with its arm 3 m, 51.4 kg/m² → 6.168 t·m.
  const bool found = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find(">2.000<") != std::string::npos && l.find(">6.168<") != std::string::npos;
  });
  EXPECT_TRUE(found) << ::testing::PrintToString(lines);
}

TEST(WindMomentsTable, StepsThatWouldNeverEndAndEmptySilhouettesWriteNothing) {
  struct TCase {
    const char* Name;
    bool Contour;
    float Step;
  };
  for (const TCase& c : {TCase{"step 0", true, 0.0f}, TCase{"negative step", true, -0.5f},
                         TCase{"step NaN", true, std::nanf("")}, TCase{"no contour", false, 0.1f}}) {
    SCOPED_TRACE(c.Name);
    TNavoWindSilhouette s(nullptr);
    if (c.Contour) AddCorners(s, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
    else AddCorners(s, {{0, 0}, {10, 0}});  // two points: no contour
    std::vector<std::string> lines;
    std::vector<TBitmap> images;
    EXPECT_FALSE(s.CalculateWindMoments(lines, images, 51.4f, 0, 10, c.Step));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(images.empty());
  }
  // An empty silhouette still gives a picture: a blank one.
  TNavoWindSilhouette empty(nullptr);
  const TBitmap blank = empty.DrawToBitmap(200, 100, T3DPlane{0, 0, 1, -2}, 255);
  EXPECT_EQ(blank.Width(), 200);
  EXPECT_EQ(blank.Height(), 100);
}

// A hull with a deckhouse and a sail, cut at 2.5 m: each part painted in its colour, the
// hull above the cut only (4.5 of its 7 m, where the deckhouse shows its 5.4 m whole), one
// above the other as they stand; saved for a person to look at.
TEST(WindSilhouettePicture, HullDeckhouseAndSailAtTheDesignDraught) {
  test::QtCanvasScope qt;
  TNavoWindSilhouette s(nullptr);
  s.SetDescription("Coaster");
  AddCorners(s, {{0, 0.5f}, {48, 0}, {60, 3}, {62, 7}, {-1, 6.5f}, {-2, 3}});
  AddCorners(s, {{2, 6.6f}, {14, 6.6f}, {14, 12}, {3, 12}});
  AddCorners(s, {{30, 7}, {32, 7}, {31, 20}}, wtSail);
  const TColor colours[3] = {RGBColor(200, 0, 0), RGBColor(0, 0, 200), RGBColor(200, 200, 0)};
  ASSERT_EQ(s.Count(), 3);
  for (int32_t i = 0; i < 3; ++i) s.Items(i)->SetColor(colours[i]);
  const TBitmap picture = s.DrawToBitmap(1300, 950, T3DPlane{0, 0, 1, -2.5f}, 255);
  EXPECT_EQ(picture.Width(), 1300);
  EXPECT_LE(picture.Height(), 950);
  // The rows each part's colour reaches: top and bottom.
  int top[3] = {picture.Height(), picture.Height(), picture.Height()}, bottom[3] = {-1, -1, -1};
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x)
      for (int i = 0; i < 3; ++i)
        if (picture.Pixel(x, y) == colours[i]) {
          top[i] = std::min(top[i], y);
          bottom[i] = std::max(bottom[i], y);
        }
  for (int i = 0; i < 3; ++i) ASSERT_GE(bottom[i], top[i]) << "part " << i << " is painted";
  EXPECT_LT(top[2], top[1]) << "the sail's top above the deckhouse's";
  EXPECT_LT(top[1], top[0]) << "the deckhouse's above the hull's";
  const double hullShown = bottom[0] - top[0], deckhouse = bottom[1] - top[1];
  EXPECT_NEAR(hullShown / deckhouse, 4.5 / 5.4, 0.08) << "the hull is cut at the draught";
  const std::filesystem::path folder(NAVO_BINARY_DIR);
  TBitmap copy = picture;
  ASSERT_TRUE(BitmapImage(copy).save(QString::fromStdString((folder / "wind_silhouette.png").string()), "PNG"));
}

// The table's captions are translations and stay text.
TEST(WindMomentsTable, ItsCaptionsWriteTranslationsAsText) {
  test::ExpectTranslationsStayText([] {
    TNavoWindSilhouette s(nullptr);
    s.SetDescription("Box");
    AddCorners(s, {{0, 0}, {10, 0}, {10, 6}, {0, 6}});
    std::vector<std::string> lines = {"<html>", "<body>"};
    std::vector<TBitmap> images;
    EXPECT_TRUE(s.CalculateWindMoments(lines, images, 51.4f, 0, 10, 1));
    lines.insert(lines.end(), {"</body>", "</html>"});
    return lines;
  });
}

}  // namespace
}  // namespace navo
