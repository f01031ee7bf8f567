// A number typed into a window: read as the kernel reads it, or within bounds as the
// loading windows read a model value, and refused with "Invalid value" in the message
// dialog, which only the window's side shows.
#include "controls/entered_number.h"

#include <gtest/gtest.h>

#include "platform/ui.h"

namespace navo {
namespace {

TEST(EnteredNumber, ANumberIsTakenSilentlyAndAnythingElseShowsInvalidValueOnce) {
  ScopedHeadlessUi ui;
  float value = 0.0f;
  EXPECT_TRUE(EnteredFloat(" 2,5", value));
  EXPECT_EQ(value, 2.5f);
  int32_t whole = 0;
  EXPECT_TRUE(EnteredInteger("-7", whole));
  EXPECT_EQ(whole, -7);
  EXPECT_TRUE(ui->Shown.empty());
  const struct {
    const char* Text;
    bool Integer;
  } refused[] = {{"x", false}, {"1e99", false}, {"", false}, {"1.0", true}, {"99999999999", true}};
  for (const auto& c : refused) {
    ui->Shown.clear();
    const bool taken = c.Integer ? EnteredInteger(c.Text, whole) : EnteredFloat(c.Text, value);
    EXPECT_FALSE(taken) << c.Text;
    ASSERT_EQ(ui->Shown.size(), 1u) << c.Text;
    EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::MessageDialog);
    EXPECT_EQ(ui->Shown[0].text, "Invalid value");
    EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
    EXPECT_EQ(ui->Shown[0].dialog.Buttons, ButtonSet({mbOK}));
  }
}

TEST(EnteredNumber, ABoundedValueTakesEitherSeparatorAndRefusesWhatAModelValueCannotHold) {
  ScopedHeadlessUi ui;
  const struct {
    const char* Text;
    double Bound;
    bool Taken;
    float Value;
  } cases[] = {
      {"1,5", kMaxTypedLoadingValue, true, 1.5f},      {" -2.25 ", kMaxTypedLoadingValue, true, -2.25f},
      {"1e9", kMaxTypedLoadingValue, true, 1e9f},      {"-1e9", kMaxTypedLoadingValue, true, -1e9f},
      {"1.0000001e9", kMaxTypedLoadingValue, false, 0}, {"1e40", kMaxTypedLoadingValue, false, 0},
      {"inf", kMaxTypedLoadingValue, false, 0},        {"nan", kMaxTypedLoadingValue, false, 0},
      {"", kMaxTypedLoadingValue, false, 0},           {"1.5.2", kMaxTypedLoadingValue, false, 0},
      {"10", 10, true, 10.0f},                         {"10,5", 10, false, 0},
  };
  for (const auto& c : cases) {
    ui->Shown.clear();
    float value = 7.0f;
    EXPECT_EQ(c.Taken, EnteredBoundedFloat(c.Text, value, c.Bound)) << c.Text;
    if (c.Taken) {
      EXPECT_EQ(value, c.Value) << c.Text;
      EXPECT_TRUE(ui->Shown.empty()) << c.Text;
      continue;
    }
    EXPECT_EQ(value, 7.0f) << c.Text;
    ASSERT_EQ(ui->Shown.size(), 1u) << c.Text;
    EXPECT_EQ(ui->Shown[0].text, "Invalid value");
    EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
    EXPECT_EQ(ui->Shown[0].dialog.Buttons, ButtonSet({mbOK}));
  }
}

}  // namespace
}  // namespace navo
