// Several values in one question: without an installed dialog each field is asked in
// turn, and a cancel anywhere leaves every value as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_fields.h"
#include "platform/ui.h"

namespace navo {
namespace {

TEST(InputQueryFields, WithoutADialogEachFieldIsAskedInTurn) {
  ScopedHeadlessUi ui;
  std::vector<std::string> values{"1.5", "2"};
  ui->InputAnswers = {std::string("3,25"), std::string("4")};
  EXPECT_TRUE(InputQueryFields("scale", {"X:", "Y:"}, values));
  EXPECT_EQ(values, (std::vector<std::string>{"3,25", "4"}));
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[0].caption, "scale");
  EXPECT_EQ(ui->Shown[1].text, "Y:");
  // A cancel on the second field keeps the first answer too.
  ui->InputAnswers = {std::string("7"), std::nullopt};
  EXPECT_FALSE(InputQueryFields("scale", {"X:", "Y:"}, values));
  EXPECT_EQ(values, (std::vector<std::string>{"3,25", "4"}));
  // A prompt list that does not match the values asks nothing.
  EXPECT_FALSE(InputQueryFields("scale", {"X:"}, values));
  EXPECT_EQ(ui->Shown.size(), 4u);
}

TEST(InputQueryFields, AnInstalledDialogAnswers) {
  ScopedHeadlessUi ui;
  InstallInputFieldsDialog([](const std::string&, const std::vector<std::string>&, std::vector<std::string>& Values) {
    Values.assign(Values.size(), "9");
    return true;
  });
  std::vector<std::string> values{"1", "2"};
  EXPECT_TRUE(InputQueryFields("scale", {"X:", "Y:"}, values));
  EXPECT_EQ(values, (std::vector<std::string>{"9", "9"}));
  EXPECT_TRUE(ui->Shown.empty());
  InstallInputFieldsDialog({});
}

}  // namespace
}  // namespace navo
