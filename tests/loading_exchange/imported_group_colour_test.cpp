// A weight group that an import adds to the model gets its colour as every model read
// does, from the same numbers each time: the same file read into two equal models leaves
// them equal, whatever else drew colours in between.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exchange_bytes.h"
#include "foundation/file_versions.h"
#include "geometry/color_rules.h"
#include "loading/exchange/weight_csv_file.h"
#include "loading/exchange/weight_list_file.h"
#include "loading/loading_fixture.h"

namespace navo {
namespace {

using exchangetest::TBytes;
using exchangetest::WeightItemBytes;
using loadtest::TLoadingModel;

TEST(ImportedGroupColour, EqualModelsGetTheSameColourForTheGroupAFileAdds) {
  struct TGroupReader {
    const char* Name;
    std::function<TNavoExchangeResult(TLoadingModel&)> Read;
  };
  const TGroupReader readers[] = {
      {"weight list: an item of a group the model lacks gives Miscellaneous",
       [](TLoadingModel& M) {
         TBytes b;
         b.Byte(static_cast<uint8_t>(fv438)).Int(1);
         b.Append(WeightItemBytes("Far", 9, 1, 1, 1, 1, 0, 0));
         TNavoFileBuffer buffer;
         b.Into(buffer);
         return ReadWeightListFile(M.List, buffer);
       }},
      {"separated text: a group of a new name",
       [](TLoadingModel& M) {
         return ReadWeightCsvText(M.List, "Deck stores\nDescription,Weight,VCG,LCG,TCG,Side\nRope,1.2,5.3,10.0,2.5,P\n");
       }},
  };
  for (const TGroupReader& reader : readers) {
    SCOPED_TRACE(reader.Name);
    TColor colours[2] = {};
    for (TColor& colour : colours) {
      TLoadingModel m;
      m.Host.ColourNewGroups = true;
      m.Host.AddGroup("Light ship", true);
      // Something else of the program draws a colour between the two reads.
      (void)RandomColor();
      const TNavoExchangeResult result = reader.Read(m);
      ASSERT_EQ(result.Status, TNavoExchangeStatus::Done) << result.Message;
      ASSERT_EQ(m.Host.Groups.size(), 2u);
      colour = m.Host.Groups.back()->GetColor();
    }
    EXPECT_EQ(colours[0], colours[1]);
  }
}

}  // namespace
}  // namespace navo
