// The general cargo object window on a box object of the barge's load case, driven as a
// user drives it: dimensions with and without uniform scale, the centre from the bottom,
// a hoisting object that cannot be placed, the position written back on closing, and an
// untouched or cancelled window that leaves the model file as it was but for the values
// typed.
#include "dialogs/loading/general_cargo_dialog.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/navo_edit.h"
#include "controls/num_input.h"
#include "dialogs_loading/barge_fixture.h"
#include "geometry/formatting.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::TypeLine;

// Each test gets a fresh barge with one load case holding a yacht, and a window that has not yet
// been prepared. Tests open the window with Prepare, type into its inputs and close it with
// Finish, or let Execute run that whole course with steps queued beforehand. Results are read from
// the object itself, so what is checked is what the window wrote and not only what it shows. The
// changed flag is cleared once the yacht is in place, so that a flag set later comes from the
// window.
class CargoObjectWindow : public ::testing::Test {
 protected:
  CargoObjectWindow() {
    Case = B.Ship.LoadCases().NewLoadCase();
    Object = B.AddYacht(*Case);
    B.Ship.SetFileChanged(false);
  }
  // The attach point is the translation column of the object's matrix: the fourth entry of the
  // first three rows.
  T3DCoordinate Attach() const {
    const TNavoTransformationMatrix& m = Object->TransformationMatrix();
    return {m[0][3], m[1][3], m[2][3]};
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* Case = nullptr;
  TNavoGeneralCargoObject* Object = nullptr;
  TNavoGeneralCargoDialog D;
};

TEST_F(CargoObjectWindow, AUniformLengthScalesAllThreeAndANegativeOneItsSize) {
  for (const char* typed : {"2", "-2"}) {
    // The sizes are set again in each pass because the pass before leaves 2, 1 and 1.5, and typing
    // 2 on a length of 2 would show no scaling. From 4, 2 and 3, a typed length of 2 is a factor
    // of 0.5, which gives 2, 1 and 1.5; -2 must give the same.
    Object->SetLength(4);
    Object->SetWidth(2);
    Object->SetHeight(3);
    D.Prepare(B.Ship, *Object);
    ASSERT_TRUE(D.CheckBox1->isChecked());
    TypeLine(*D.NavoNumInput5, typed);
    EXPECT_FLOAT_EQ(Object->Length(), 2) << typed;
    EXPECT_FLOAT_EQ(Object->Width(), 1) << typed;
    EXPECT_FLOAT_EQ(Object->Height(), 1.5f) << typed;
    D.Finish(true);
  }
  // Without uniform scale only the axis typed changes.
  D.Prepare(B.Ship, *Object);
  // The loop left the box ticked, so one click clears it, and the object must follow at once.
  D.CheckBox1->click();
  EXPECT_FALSE(Object->UniformScale());
  TypeLine(*D.NavoNumInput6, "5");
  EXPECT_FLOAT_EQ(Object->Length(), 2);
  EXPECT_FLOAT_EQ(Object->Width(), 5);
  D.Finish(true);
  EXPECT_EQ(Attach().X, 50.0f) << "the position is as it was";
}

TEST_F(CargoObjectWindow, TheCentreFromTheBottomAddsTheBottomAndNumbersTakeADecimalComma) {
  NAVO_IN_COMMA_LOCALE();
  D.Prepare(B.Ship, *Object);
  const float bottom = D.Bottom();
  T3DCoordinate min, max;
  // The extents are taken with Editing off and the flag is put back afterwards, since the window
  // is still at work on the object.
  Object->Editing = false;
  Object->Extents(min, max);
  Object->Editing = true;
  // The extents are in ship coordinates and the attach point lies at 10, so the difference is the
  // bottom relative to the attach point. A lowest point at 8, for instance, would give a bottom of
  // -2.
  EXPECT_FLOAT_EQ(bottom, min.Z - 10.0f);
  TypeLine(*D.NavoNumInput15, "1,25");
  // The input counts from the bottom while the object keeps its centre from the attach point. With
  // a bottom of -2, a typed 1.25 would be stored as -0.75, and the other centre input must show
  // that same figure.
  EXPECT_FLOAT_EQ(Object->CenterOfGravity().Z, 1.25f + bottom);
  EXPECT_FLOAT_EQ(static_cast<float>(D.NavoNumInput1->StoredValue()), 1.25f + bottom);
  TypeLine(*D.NavoNumInput4, "7,5");
  EXPECT_FLOAT_EQ(Object->Weight(), 7.5f);
  TypeLine(*D.NavoNumInput14, "12,5");
  // The height typed for the bottom reaches the matrix even though Finish is given false. With a
  // bottom of -2, a typed 12.5 would put the attach point at 14.5.
  D.Finish(false);
  EXPECT_FLOAT_EQ(Attach().Z, 12.5f - bottom) << "the bottom typed places the attach point";
}

TEST_F(CargoObjectWindow, AHoistingObjectCannotBeRepositioned) {
  Object->SetCargoState(csHoisting);
  // Emptying the attach points is a second condition beside the hoisting state: it is what the
  // check on the crane point input below rests on.
  Object->SetCraneAttachPoints({});
  D.Prepare(B.Ship, *Object);
  for (TNavoNumInput* input : {D.NavoNumInput11, D.NavoNumInput12, D.NavoNumInput13, D.NavoNumInput14})
    EXPECT_FALSE(input->isEnabled());
  EXPECT_FALSE(D.NavoNumInput8->isEnabled()) << "no crane attach points";
  EXPECT_EQ(D.NavoNumInput8->StoredValue(), 0);
  D.Finish(true);
  EXPECT_EQ(Attach().X, 50.0f);
  EXPECT_EQ(Attach().Z, 10.0f);
}

TEST_F(CargoObjectWindow, UntouchedOrCancelledTheModelFileStaysAsItWasButForTheValuesTyped) {
  Case->SetSolved(true);
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  // The step is queued before Execute, which returns only once the window has closed.
  test::WhenShown<TNavoGeneralCargoDialog>([](TNavoGeneralCargoDialog&) {}, false);
  EXPECT_FALSE(D.Execute(B.Ship, *Object));
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_FALSE(B.Ship.FileChanged());
  EXPECT_TRUE(Case->Solved()) << "nothing moved";
  EXPECT_FALSE(Object->Editing);

  // Cancel keeps what was typed but the description; a new position is written back.
  TNavoGeneralCargoDialog again;
  test::WhenShown<TNavoGeneralCargoDialog>(
      [](TNavoGeneralCargoDialog& W) {
        W.NavoEdit1->setText("Tender");
        TypeLine(*W.NavoNumInput4, "30");
        TypeLine(*W.NavoNumInput11, "60");
        // The window holds the new position before it closes, so the 60 found in the matrix
        // afterwards was carried there on closing.
        EXPECT_EQ(W.NavoNumInput11->StoredValue(), 60);
      },
      false);
  EXPECT_FALSE(again.Execute(B.Ship, *Object));
  EXPECT_EQ(Object->Description(), "Yacht");
  EXPECT_EQ(Object->Weight(), 30.0f);
  EXPECT_EQ(Attach().X, 60.0f);
  EXPECT_TRUE(B.Ship.FileChanged());
  EXPECT_FALSE(Case->Solved());
}

TEST_F(CargoObjectWindow, ShapesAreListedIgnoringCaseAndAShapeChosenIsTaken) {
  TNavoGeneralCargoModelList& models = B.Ship.LoadCases().CargoModels();
  // Both shapes are added before Prepare, which fills the list. By plain character codes "boat"
  // would come after every name that starts with a capital, so the lower-case name is what tests
  // the ordering.
  models.NewModel()->SetDescription("boat");
  models.NewModel()->SetDescription("Anchor");
  D.Prepare(B.Ship, *Object);
  std::vector<std::string> names;
  for (int i = 0; i < D.ComboBox1->count(); ++i) names.push_back(D.ComboBox1->itemText(i).toStdString());
  ASSERT_GE(names.size(), 3u);
  // Inside the comparison B is the second name, not the fixture's barge.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [](const std::string& A, const std::string& B) { return UpperCase(A) < UpperCase(B); }));
  EXPECT_EQ(names.front(), "Anchor");
  EXPECT_EQ(D.ComboBox1->currentText().toStdString(), Object->CargoModel()->Description());
  EXPECT_FALSE(D.SaveModel->isEnabled()) << "a default shape is not saved";
  D.Finish(false);
}

}  // namespace
}  // namespace navo
