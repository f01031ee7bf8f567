// Generated from the tank reader's own lists of checked fields: each value just outside a
// field's range goes in through the tank editor, typed as a user types under a decimal
// comma, and through the field's setter. The editor refuses it naming the field and the
// range and leaves the model as it was; the setter refuses it or puts it right; the model
// then saves and opens again to the same bytes.
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "controls/num_input.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "platform/ui.h"
#include "support/model_bytes.h"
#include "support/modal_steps.h"
#include "support/scoped_locale.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_external.h"
#include "tanks/tank_value_rules.h"

namespace navo {
namespace {

// The typed text of Value with Decimals places and a decimal comma.
QString Typed(double Value, int Decimals) { return QString::number(Value, 'f', Decimals).replace('.', ','); }

class TankEditorRules : public ::testing::Test {
 protected:
  TankEditorRules() {
    D.Prepare(B.Ship);
    Box = static_cast<TNavoTankBoxCompartment*>(B.CentreTank->Compartment(0));
    TNavoTankExternal* sump = B.Ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>());
    sump->SetDescription("Sump");
    Box->SetExternalTank(sump);
  }

  // A door of a field: the input that types it (none: the editor has no input for it),
  // the item to select first, the input's decimals, and the setter the commands call.
  struct TDoor {
    std::vector<std::pair<TNavoNumInput*, TNavoShipBase*>> Inputs;
    int Decimals = 4;
    std::function<void(float)> Set;
  };

  std::map<int32_t, TDoor> Doors() {
    TNavoTank* tank = B.CentreTank;
    TNavoTankBoxCompartment* box = Box;
    std::map<int32_t, TDoor> d;
    d[kTankRelativeDensityRule.FieldText] = {{{D.Edit19, tank}}, 4, [tank](float V) { tank->SetRelativeDensity(V); }};
    d[kTankDamagePermeabilityRule.FieldText] = {{{D.Edit3, tank}}, 4,
                                                [tank](float V) { tank->SetDamagePermeability(V); }};
    // Set by imports and commands only: no input of the editor writes it.
    d[kTankMaxFillingLevelRule.FieldText] = {{}, 4, [tank](float V) { tank->SetMaxFillinglevel(V); }};
    d[kCompartmentPermeabilityRule.FieldText] = {{{D.CompartmentPermeability, box}, {D.PermeabilityBox, tank}}, 4,
                                                 [box](float V) { box->SetPermeability(V); }};
    for (int axis = 0; axis < 3; ++axis) {
      const auto with = [axis](T3DCoordinate P, float V) {
        (axis == 0 ? P.X : axis == 1 ? P.Y : P.Z) = V;
        return P;
      };
      d[kExtTankTranslationRules[axis].FieldText] = {
          {{D.ExtInputs[static_cast<size_t>(axis)], box}}, 3,
          [box, with](float V) { box->SetExtTankTranslation(with(box->ExtTankTranslation(), V)); }};
      d[kExtTankScaleRules[axis].FieldText] = {
          {{D.ExtInputs[static_cast<size_t>(3 + axis)], box}}, 3,
          [box, with](float V) { box->SetExtTankScale(with(box->ExtTankScale(), V)); }};
    }
    return d;
  }

  // Every field of the list through its doors.
  template <class Owner>
  void CheckList(const std::vector<TNavoCheckedField<Owner>>& Fields, Owner& Object) {
    const std::map<int32_t, TDoor> doors = Doors();
    for (const TNavoCheckedField<Owner>& field : Fields) {
      SCOPED_TRACE(field.Rule.Field());
      ASSERT_TRUE(doors.count(field.Rule.FieldText)) << "a checked field without a door in this test";
      const TDoor& door = doors.at(field.Rule.FieldText);
      const double step = std::pow(10.0, -door.Decimals);
      const double outside[2] = {field.Rule.LowestIncluded ? field.Rule.Lowest - step : field.Rule.Lowest,
                                 field.Rule.HighestIncluded ? field.Rule.Highest + step : field.Rule.Highest};
      for (const auto& [input, item] : door.Inputs) {
        D.SetActiveItem(item);
        ASSERT_TRUE(input->isVisibleTo(&D));
        const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
        for (double value : outside) {
          const QString text = Typed(value, door.Decimals);
          SCOPED_TRACE(text.toStdString());
          ui->Shown.clear();
          test::TypeLine(*input, text);
          EXPECT_EQ(test::ModelBytes(B.Ship), before) << "the model took a refused value";
          const std::vector<std::string> shown = ui->ShownTexts();
          ASSERT_EQ(shown.size(), 1u);
          EXPECT_NE(shown[0].find("The " + field.Rule.Field() + " "), std::string::npos) << shown[0];
          EXPECT_NE(shown[0].find("outside its range, from "), std::string::npos) << shown[0];
        }
        // Letters cannot be typed: what the field holds afterwards is a number its rule takes.
        test::TypeLine(*input, "nan");
        EXPECT_TRUE(field.Rule.Accepts(field.Read(Object))) << field.Read(Object);
      }
      const float inf = std::numeric_limits<float>::infinity();
      const auto low = static_cast<float>(field.Rule.Lowest), high = static_cast<float>(field.Rule.Highest);
      for (float value : {field.Rule.LowestIncluded ? std::nextafter(low, -inf) : low,
                          field.Rule.HighestIncluded ? std::nextafter(high, inf) : high,
                          std::numeric_limits<float>::quiet_NaN()}) {
        const double held = field.Read(Object);
        try {
          door.Set(value);
        } catch (const TNavoRefusedValueError& refusal) {
          EXPECT_EQ(refusal.Rule().FieldText, field.Rule.FieldText);
          EXPECT_EQ(field.Read(Object), held) << "refused, yet changed";
        }
        EXPECT_TRUE(field.Rule.Accepts(field.Read(Object))) << "the setter kept " << field.Read(Object);
      }
    }
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoTankEditDialog D;
  TNavoTankBoxCompartment* Box = nullptr;
};

TEST_F(TankEditorRules, EveryRefusedValueIsRefusedAtTheEditorAndTheSetterAndTheModelReadsBackTheSame) {
  NAVO_IN_COMMA_LOCALE();
  CheckList(TankCheckedFields(), *B.CentreTank);
  CheckList(CompartmentCheckedFields(), static_cast<TNavoTankCompartment&>(*Box));
  CheckList(BoxCompartmentCheckedFields(), *Box);
  D.SetActiveItem(nullptr);
  const std::vector<uint8_t> kept = test::ModelBytes(B.Ship);
  ASSERT_TRUE(test::ReadBackAsFile(B.Ship));
  EXPECT_EQ(test::ModelBytes(B.Ship), kept);
}

// A bound typed beyond the model space is refused naming the bound and its range; a word
// that is neither a number nor Shell is an invalid value of that bound, named too.
TEST_F(TankEditorRules, ABoundTypedBeyondTheModelSpaceIsRefusedNamingIt) {
  test::TScopedLocale locale(test::kCommaLocale);
  D.SetActiveItem(Box);
  const std::string aft = Box->Bound(bbAft);
  test::TypeLine(*D.Bounds[bbAft], "2000000,5");
  EXPECT_EQ(ui->ShownTexts(),
            std::vector<std::string>{"The aft boundary 2000000.5 lies outside its range, from -1000000 to 1000000."});
  EXPECT_EQ(Box->Bound(bbAft), aft);
  ui->Shown.clear();
  test::TypeLine(*D.Bounds[bbAft], "deck");
  EXPECT_EQ(ui->ShownTexts(),
            std::vector<std::string>{"The aft boundary \"deck\" is neither a number nor Shell."});
  test::TypeLine(*D.Bounds[bbAft], "12,5");
  EXPECT_EQ(Box->Bound(bbAft), "12.500");
}

}  // namespace
}  // namespace navo
