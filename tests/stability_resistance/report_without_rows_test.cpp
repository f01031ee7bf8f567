// A method's report table at speeds where the method holds at none: the table says why in
// a row over its columns, where it stood as a head with no row.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/user_string_format.h"
#include "report/html_writer.h"
#include "stability_resistance/resistance_module_fixture.h"

namespace navo {
namespace {

class ResistanceReportWithoutRows : public test::ResistanceModuleTest {
 protected:
  // The table rows of Hollenbach's report between Start and End knots.
  std::vector<std::string> HollenbachRows(float Start, float End) {
    module.SetSpeedStart(Start);
    module.SetSpeedEnd(End);
    module.SetSpeedStep(1);
    THTMLStringArray lines;
    module.CreateReport(frHB, lines);
    std::vector<std::string> rows;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(rows),
                 [](const std::string& L) { return L.find("<TR") != std::string::npos; });
    return rows;
  }
};

TEST_F(ResistanceReportWithoutRows, AMethodThatHoldsAtNoSpeedSaysWhyInItsTable) {
  Use("ferry");
  // At 65 to 70 kn the ferry runs beyond the Froude numbers Hollenbach holds for.
  for (float speed = 65; speed <= 70; ++speed) {
    module.HollenBach().SetSpeed(speed);
    ASSERT_FALSE(module.HollenBach().ValidSpeed()) << speed;
  }
  const std::vector<std::string> rows = HollenbachRows(65, 70);
  const std::string why = FormatUserString(7644, {"65.00", "70.00"});
  const auto said = std::count_if(rows.begin(), rows.end(),
                                  [&](const std::string& R) { return R.find(why) != std::string::npos; });
  EXPECT_EQ(said, 1) << "the head stood over no row";
  // Where it holds, its rows, and no word.
  const std::vector<std::string> held = HollenbachRows(10, 14);
  EXPECT_GT(held.size(), rows.size());
  for (const std::string& row : held) EXPECT_EQ(row.find(why), std::string::npos);
}

}  // namespace
}  // namespace navo
