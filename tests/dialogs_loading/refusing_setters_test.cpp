// Every setter that keeps a rule of the loading and tank models, and the display's, says
// why it refuses a number: a window, a command or an import that hands it one without
// checking first still gets the refusal to show, and the model stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dialogs_loading/barge_fixture.h"
#include "model/display.h"
#include "support/model_bytes.h"
#include "tanks/box_compartment.h"

namespace navo {
namespace {

// Feeds a table of setters one bad value each and checks two things per call: the exact refusal
// text and an unchanged model. The setters refuse in two ways, by throwing TNavoRefusedValueError
// or by returning the text, so Throwing wraps the void ones into the string-returning shape the
// table holds, and RefusalOf turns both outcomes into one string. The rows share one barge, which
// works only while a refusal leaves it alone; the comparison of saved bytes around each call
// checks that.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The refusal Set gives: the text of what it throws, or the text it returns.
std::string RefusalOf(const std::function<std::string()>& Set) {
  try {
    // An accepted value comes back through Throwing as an empty string, which matches no row's
    // expected text, so a setter that stops refusing fails its row. An exception of another type
    // is not caught here and fails the test.
    return Set();
  } catch (const TNavoRefusedValueError& refusal) {
    return refusal.what();
  }
}

std::function<std::string()> Throwing(std::function<void()> Set) {
  // The closure owns the moved setter and can outlive this call, but whatever that setter captured
  // by reference must still exist when it runs.
  return [Set = std::move(Set)] {
    Set();
    return std::string();
  };
}

TEST(RefusingSetters, EverySetterRefusesANumberOutsideItsRuleSayingWhyAndChangesNothing) {
  test::TLoadingBarge B;
  TNavoWeightItem* weight = B.Ship.LoadCases().NewWeightItem();
  weight->SetWeightGroup(B.Cargo);
  weight->SetWeight(5);
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  TNavoLoadCaseItem* fixed = B.Fixed(*lc, 10, {50, 0, 3});
  // Density, content and fill percentage are tried on this tank item; the centre, the boundaries
  // and the free-surface moment are tried on the fixed one.
  TNavoLoadCaseItem* tank = lc->NewItem(B.Ballast);
  tank->AddItem(B.CentreTank);
  tank->SetWeight(100);
  auto* box = dynamic_cast<TNavoTankBoxCompartment*>(B.CentreTank->Compartment(0));
  // A compartment of another kind makes the cast give null, and the test stops here before a row
  // can call through it.
  ASSERT_NE(box, nullptr);
  TNavoDisplay& display = B.Ship.Display();

  // NaN and the infinities are refused as "not a number", while a finite value is quoted with the
  // limits it broke. Of three coordinates the text names the one outside: in {50, 2000000, 4} only
  // the second exceeds 1000000, so the transverse centre is named.
  const struct {
    const char* Setter;
    std::function<std::string()> Set;
    const char* Refusal;
  } cases[] = {
      {"display curvature scale", Throwing([&] { display.SetCurvatureScale(0); }),
       "The curvature scale 0 lies outside its range, from 1e-06 to 1000000."},
      {"weight item weight", Throwing([&] { weight->SetWeight(kNaN); }), "The weight is not a number (NaN)."},
      {"weight item free-surface moment", Throwing([&] { weight->SetFSM(-kInf); }),
       "The free-surface moment is not a number (-infinity)."},
      {"weight item centre", Throwing([&] { weight->SetCoordinate({50, 2000000, 4}); }),
       "The transverse centre of gravity 2000000 lies outside its range, from -1000000 to 1000000."},
      {"weight item aft boundary", Throwing([&] { weight->SetAftLocation(-2000000); }),
       "The aft boundary -2000000 lies outside its range, from -1000000 to 1000000."},
      {"weight item forward boundary", Throwing([&] { weight->SetForwLocation(kInf); }),
       "The forward boundary is not a number (infinity)."},
      {"load-case item weight", Throwing([&] { fixed->SetWeight(-kInf); }), "The weight is not a number (-infinity)."},
      {"load-case item centre", Throwing([&] { fixed->SetCentreOfGravity({50, 0, -3000000}); }),
       "The vertical centre of gravity -3000000 lies outside its range, from -1000000 to 1000000."},
      {"load-case item aft boundary", Throwing([&] { fixed->SetAftBoundary(2000000); }),
       "The aft boundary 2000000 lies outside its range, from -1000000 to 1000000."},
      {"load-case item forward boundary", Throwing([&] { fixed->SetForwardBoundary(kNaN); }),
       "The forward boundary is not a number (NaN)."},
      {"load-case item data", Throwing([&] { fixed->SetData({2000000, 0, 0}, 0, 100); }),
       "The longitudinal centre of gravity 2000000 lies outside its range, from -1000000 to 1000000."},
      {"load-case item free-surface moment", Throwing([&] { fixed->SetFSM_Fixed(kNaN); }),
       "The free-surface moment is not a number (NaN)."},
      {"load-case item tank density", Throwing([&] { tank->SetTankDensity(kNaN); }),
       "The tank density is not a number (NaN)."},
      {"load-case item tank content", Throwing([&] { tank->SetTankContent(-1); }),
       "The tank content -1 lies outside its range, from 0 to 1000000000000000."},
      {"load-case item fill percentage", Throwing([&] { tank->SetFillPercentage(101); }),
       "The fill percentage 101 lies outside its range, from 0 to 100."},
      {"tank relative density", Throwing([&] { B.CentreTank->SetRelativeDensity(0); }),
       "The relative density 0 lies outside its range, from 0 (excluded) to 100."},
      {"tank maximum filling level", Throwing([&] { B.CentreTank->SetMaxFillinglevel(2000000); }),
       "The maximum filling level 2000000 lies outside its range, from 0 to 1000000."},
      {"box external scale", Throwing([&] { box->SetExtTankScale({1, 1, 2000000}); }),
       "The external geometry's Z scale 2000000 lies outside its range, from -1000000 to 1000000."},
      {"box external translation", Throwing([&] { box->SetExtTankTranslation({-2000000, 0, 0}); }),
       "The external geometry's X position -2000000 lies outside its range, from -1000000 to 1000000."},
      {"box bound number", [&] { return box->SetBound(bbAft, "2000000"); },
       "The aft boundary 2000000 lies outside its range, from -1000000 to 1000000."},
      {"box bound text", [&] { return box->SetBound(bbForward, "deck"); },
       "The forward boundary \"deck\" is neither a number nor Shell."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Setter);
    // Taken anew for each row and before RefusalOf runs the setter, so a change is reported under
    // the setter that made it and not again under the rows after it.
    const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
    EXPECT_EQ(RefusalOf(c.Set), c.Refusal);
    EXPECT_EQ(test::ModelBytes(B.Ship), before) << "refused, yet changed";
  }
}

}  // namespace
}  // namespace navo
