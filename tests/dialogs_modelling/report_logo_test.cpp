// The report logo the modeller starts with: a new model's preferences hold it, their
// reset brings it back, and every report is handed it for the top right of its pages.
#include <gtest/gtest.h>

#include <string>

#include "commands/edit.h"
#include "commands/report_display.h"
#include "dialogs/modelling/modeller_start.h"
#include "dialogs/modelling/report_logo.h"
#include "model/data_home.h"
#include "platform/picture_reader.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

// Pixels of Picture within Box that are clearly not white.
int32_t DrawnPixels(const TBitmap& Picture, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  int32_t drawn = 0;
  for (int32_t y = Top; y < Bottom; ++y)
    for (int32_t x = Left; x < Right; ++x) {
      const TColor c = Picture.Pixel(x, y);
      if ((c & 0xFF) < 200 || ((c >> 8) & 0xFF) < 200 || ((c >> 16) & 0xFF) < 200) ++drawn;
    }
  return drawn;
}

TEST(ReportLogo, ANewModelAfterStartUpHandsItsLogoToEveryReport) {
  // A user without saved preferences: preferences another test saved (with its own logo)
  // would be read instead of the one the modeller starts with.
  const test::ScopedDataHome home;
  InitializeModeller();
  TNavoShip ship;
  TNavoPreferences& preferences = ship.Preferences();
  ASSERT_FALSE(preferences.FHTMLLogo.Empty());
  EXPECT_EQ(preferences.FHTMLLogo.Width(), kReportLogoWidth);
  EXPECT_EQ(preferences.FHTMLLogo.Height(), kReportLogoHeight);
  // The ship in the middle, white at the sides.
  TBitmap picture;
  std::string why;
  ASSERT_TRUE(DecodePicture(preferences.FHTMLLogo.Bytes(), "logo", picture, why)) << why;
  EXPECT_GT(DrawnPixels(picture, 150, 0, 450, 300), 2000);
  EXPECT_EQ(DrawnPixels(picture, 0, 0, 140, 300), 0);
  EXPECT_EQ(DrawnPixels(picture, 460, 0, 600, 300), 0);
  // A logo cleared by the user comes back with the preferences' reset.
  preferences.FHTMLLogo.Clear();
  preferences.ResetColors();
  EXPECT_FALSE(preferences.FHTMLLogo.Empty());

  ScopedHeadlessUi ui;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  edit.SetDialogs(&dialogs);
  ShowReport(edit, {"<html>", "<body>", "</body>", "</html>"}, "Report", {});
  edit.SetDialogs(nullptr);
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].HeaderLogo.Width(), kReportLogoWidth);
  EXPECT_EQ(dialogs.Reports[0].HeaderLogo.Height(), kReportLogoHeight);
}

}  // namespace
}  // namespace navo
