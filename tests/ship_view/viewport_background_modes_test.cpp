// The background picture's mouse modes on the Qt panel: the origin follows a left drag,
// the scale query asks the window's question for two numbers (also where the decimal
// separator is a comma) and tells it why an answer was refused, showing nothing itself,
// the transparent colour is the clicked picture pixel's; the right button leaves a mode,
// and clicks in a mode never reach the model.
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>
#include <string>
#include <vector>

#include "ship_panel_fixture.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

constexpr TPoint kPictureOrigin{50, 80};
constexpr float kPictureScale = 0.1f;

class ViewportBackgroundModes : public test::ShipInteraction {
 protected:
  void SetUp() override {
    test::ShipInteraction::SetUp();
    TBitmap picture(200, 100);
    picture.Fill(clWhite);
    picture.SetPixel(kPictureOrigin.X + 30, kPictureOrigin.Y - 20, RGBColor(10, 200, 30));
    View().BackgroundImage().AssignData(&picture, fvProfile, kPictureOrigin, kPictureScale, kPictureScale, false, 0,
                                        -1, 255, 100, 30, true, false);
    View().OnChangeBackground = [this](TNavoViewport&) { ++changes; };
    View().PanelPaint();
    View().OnAskBackgroundScale = [this](const std::string& Caption, const std::vector<std::string>& Prompts,
                                         std::vector<std::string>& Values) {
      asked.push_back({Caption, Prompts, Values});
      if (!fieldAnswer) return false;
      if (!fieldAnswer->empty()) Values = *fieldAnswer;
      return true;
    };
    View().OnBackgroundScaleRefused = [this](const std::string& Text) { refusals.push_back(Text); };
  }
  TNavoViewport& View() { return viewport->View(); }
  // The screen pixel of a picture pixel's centre.
  TPoint PixelOfPicturePixel(int32_t PX, int32_t PY) {
    const TNavoPlacement p = View().BackgroundImage().Placement();
    const double size = (p.Right - p.Left) / 200.0;
    return TPoint{static_cast<int32_t>(p.Left + (PX + 0.5) * size), static_cast<int32_t>(p.Top + (PY + 0.5) * size)};
  }
  int32_t changes = 0;
  // The field questions asked, and the answer to the next (an empty list presses OK on
  // the presets; none cancels).
  struct TAsked {
    std::string Caption;
    std::vector<std::string> Prompts, Presets;
  };
  std::vector<TAsked> asked;
  std::optional<std::vector<std::string>> fieldAnswer;
  std::vector<std::string> refusals;
};

struct TScaleAnswer {
  const char* Name;
  std::optional<std::vector<std::string>> Answer;
  bool Accepted;  // the scales change and the mode ends
  float XScale, YScale;
  const char* Message;
};

TEST_F(ViewportBackgroundModes, ScaleQueryAsksForTwoNumbersAlsoInACommaLocale) {
  const QLocale previousQtLocale;
  NAVO_IN_COMMA_LOCALE();
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // 40 picture pixels right of the origin and 20 above it: the model point (4, 2).
  const TPoint click = PixelOfPicturePixel(kPictureOrigin.X + 40, kPictureOrigin.Y - 20);
  const TScaleAnswer rows[] = {
      {"the preset as it stands", std::vector<std::string>{}, true, kPictureScale, kPictureScale, ""},
      {"decimal commas", std::vector<std::string>{"8,5", "1,5"}, true, 8.5f / 40, 1.5f / 20, ""},
      {"decimal points", std::vector<std::string>{" 2.0", "3 "}, true, 2.0f / 40, 3.0f / 20, ""},
      {"cancelled", std::nullopt, false, kPictureScale, kPictureScale, ""},
      {"not a number", std::vector<std::string>{"4", "x"}, false, kPictureScale, kPictureScale,
       "Invalid coordinate!"},
      {"the old single text", std::vector<std::string>{"4, 2", ""}, false, kPictureScale, kPictureScale,
       "Invalid coordinate!"},
      {"a coordinate across the origin", std::vector<std::string>{"-4", "2"}, false, kPictureScale, kPictureScale,
       "Invalid coordinate!"},
  };
  for (const TScaleAnswer& row : rows) {
    SCOPED_TRACE(row.Name);
    View().BackgroundImage().SetScales(kPictureScale, kPictureScale);
    View().SetBackgroundMode(emSetScale);
    ui->Shown.clear();
    refusals.clear();
    asked.clear();
    changes = 0;
    fieldAnswer = row.Answer;
    Click(click);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Caption, "scale");
    EXPECT_EQ(asked[0].Prompts, (std::vector<std::string>{"New coordinate X:", "New coordinate Y:"}));
    EXPECT_EQ(asked[0].Presets, (std::vector<std::string>{"4.0", "2.0"}));
    EXPECT_NEAR(View().BackgroundImage().XScale(), row.XScale, 1e-6);
    EXPECT_NEAR(View().BackgroundImage().YScale(), row.YScale, 1e-6);
    EXPECT_EQ(View().BackgroundMode(), row.Accepted ? emNormal : emSetScale);
    EXPECT_EQ(changes > 0, row.Accepted);
    EXPECT_EQ(refusals, *row.Message ? std::vector<std::string>{row.Message} : std::vector<std::string>{});
    EXPECT_TRUE(ui->Shown.empty());
  }
  QLocale::setDefault(previousQtLocale);
  EXPECT_EQ(ship.UndoCount(), 0);
  EXPECT_EQ(ship.ActiveControlPoint(), nullptr) << "a click in a mode is not the model's";
}

TEST_F(ViewportBackgroundModes, RightButtonLeavesAModeWithoutAsking) {
  for (TNavoViewportBackgroundMode mode : {emSetOrigin, emSetScale, emSetTransparentColor}) {
    View().SetBackgroundMode(mode);
    EXPECT_NE(View().PanelCursor(), kCursorDefault);
    Press(PixelOfPicturePixel(kPictureOrigin.X + 40, kPictureOrigin.Y - 20), Qt::RightButton);
    Release(PixelOfPicturePixel(kPictureOrigin.X + 40, kPictureOrigin.Y - 20), Qt::RightButton);
    EXPECT_EQ(View().BackgroundMode(), emNormal);
    EXPECT_EQ(View().PanelCursor(), kCursorDefault);
  }
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(View().BackgroundImage().XScale(), kPictureScale);
}

TEST_F(ViewportBackgroundModes, TransparentColourIsTheClickedPicturePixels) {
  TNavoBackgroundImage& image = View().BackgroundImage();
  View().SetBackgroundMode(emSetTransparentColor);
  Click(PixelOfPicturePixel(kPictureOrigin.X + 30, kPictureOrigin.Y - 20));
  EXPECT_TRUE(image.Transparent());
  EXPECT_EQ(image.TransparentColor(), RGBColor(10, 200, 30));
  EXPECT_EQ(View().BackgroundMode(), emNormal);
  EXPECT_GT(changes, 0);
  // Outside the picture transparency goes off.
  View().SetBackgroundMode(emSetTransparentColor);
  Click(PixelOfPicturePixel(-10, 50));
  EXPECT_FALSE(image.Transparent());
  EXPECT_EQ(View().BackgroundMode(), emNormal);
}

TEST_F(ViewportBackgroundModes, OriginFollowsALeftDragAndTheModeEndsWhenItMoved) {
  TNavoBackgroundImage& image = View().BackgroundImage();
  const TPoint start = PixelOfPicturePixel(kPictureOrigin.X + 40, kPictureOrigin.Y - 20);
  // A click that does not move the picture keeps the mode.
  View().SetBackgroundMode(emSetOrigin);
  Click(start);
  EXPECT_EQ(View().BackgroundMode(), emSetOrigin);
  EXPECT_EQ(image.Origin(), kPictureOrigin);
  // A drag 12 picture pixels right and 5 down moves the picture with the cursor.
  const TPoint end = PixelOfPicturePixel(kPictureOrigin.X + 52, kPictureOrigin.Y - 15);
  Press(start);
  for (int32_t k = 1; k <= 10; ++k)
    Move(TPoint{start.X + (end.X - start.X) * k / 10, start.Y + (end.Y - start.Y) * k / 10});
  EXPECT_EQ(View().SelectState(), fsNone) << "no zoom band in the origin mode";
  Release(end);
  EXPECT_EQ(image.Origin(), (TPoint{kPictureOrigin.X - 12, kPictureOrigin.Y - 5}));
  EXPECT_EQ(View().BackgroundMode(), emNormal);
  EXPECT_GT(changes, 0);
  EXPECT_EQ(ship.UndoCount(), 0);
}

}  // namespace
}  // namespace navo
