// A number typed into a window: read as the kernel reads it, or for a setter that keeps
// its own rule, and refused with "Invalid value" in the message dialog, which only the
// window's side shows.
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

// A number for a setter that keeps its own rule: either separator and any finite number,
// however large (the setter refuses it, naming its field and range); a text that is no
// number, or no finite one, is "Invalid value".
TEST(EnteredNumber, ANumberForASetterTakesEitherSeparatorAndAnyFiniteNumber) {
  ScopedHeadlessUi ui;
  const struct {
    const char* Text;
    bool Taken;
    double Value;
  } cases[] = {
      {"1,5", true, 1.5},   {" -2.25 ", true, -2.25}, {"1e40", true, 1e40},   {"-5", true, -5.0},
      {"inf", false, 0},    {"nan", false, 0},        {"", false, 0},         {"1.5.2", false, 0},
  };
  for (const auto& c : cases) {
    ui->Shown.clear();
    double value = 7.0;
    EXPECT_EQ(c.Taken, EnteredNumber(c.Text, value)) << c.Text;
    if (c.Taken) {
      EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
      EXPECT_TRUE(ui->Shown.empty()) << c.Text;
      continue;
    }
    EXPECT_EQ(value, 7.0) << c.Text;
    ASSERT_EQ(ui->Shown.size(), 1u) << c.Text;
    EXPECT_EQ(ui->Shown[0].text, "Invalid value");
    EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
  }
}

}  // namespace
}  // namespace navo
