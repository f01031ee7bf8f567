// An undescribed compartment is named by its kind ("Simple compartment"): the whole name
// comes from the user-string table, so a language orders the kind and the noun its own way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/hostile_translation.h"
#include "tank_fixtures.h"

namespace navo {
namespace {

std::string Translated(int32_t Number) { return "T" + std::to_string(Number); }

TEST(CompartmentKindNames, AnUndescribedCompartmentNamesItsKindInTheLanguage) {
  const struct {
    TNavoCompartmentType Kind;
    const char* English;
    const char* Translation;
  } cases[] = {{ctBoxSimple, "Simple compartment", "T7002"},
               {ctBoxAdvanced, "Adv. compartment", "T7003"},
               {ctExtruded, "Extr. compartment", "T7001"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.English);
    TNavoTank tank(nullptr, nullptr);
    TNavoTankCompartment* compartment = tank.AddNewCompartment(c.Kind);
    ASSERT_NE(compartment, nullptr);
    EXPECT_EQ(compartment->GetDescription(), c.English);
    {
      const test::TScopedTranslation language(Translated);
      EXPECT_EQ(compartment->GetDescription(), c.Translation);
    }
    // A description the user gave is the user's, in every language.
    compartment->SetDescription("Wing");
    const test::TScopedTranslation language(Translated);
    EXPECT_EQ(compartment->GetDescription(), "Wing");
  }
}

}  // namespace
}  // namespace navo
