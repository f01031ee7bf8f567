// General cargo objects in load cases: made with the list's first model, counted by the
// models they use, and kept in the load case's block with their models at every version
// that gates a field, rewritten byte for byte at fv438.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/color_rules.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/transformation_matrix.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_crane.h"
#include "loading_fixture.h"

namespace navo {
namespace {

using namespace loadtest;

// A case with a stowed crate on the cylinder model and a hoisted object on an imported
// plate.
void FillCargo(TLoadingModel& M) {
  TNavoGeneralCargoModel* plate = M.List.CargoModels().NewModel();
  plate->Surface().AddFace(std::vector<T3DCoordinate>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  plate->SetDescription("plate");
  TNavoLoadCase* lc = M.List.NewLoadCase();
  TNavoGeneralCargoObject* crate = lc->NewGeneralCargoObject(csLoaded);
  crate->SetDescription("crate");
  crate->SetWeight(12);
  crate->SetCargoModel(M.List.CargoModels().OfType(gcCylinder));
  TNavoTransformationMatrix m = RotationMatrixZ(45);
  m[0][3] = 30;
  crate->SetTransformationMatrix(m);
  TNavoGeneralCargoObject* hoisted = lc->NewGeneralCargoObject(csHoisting);
  hoisted->SetCargoModel(plate);
  hoisted->SetHarbourOffLoad("Esbjerg");
}

TEST(LoadCaseCargo, ANewObjectTakesTheFirstModelAndOneAttachPoint) {
  TLoadingModel m;
  TNavoLoadCase* lc = m.List.NewLoadCase();
  TNavoGeneralCargoObject* o = lc->NewGeneralCargoObject(csHoisting);
  EXPECT_EQ(o->CargoModel(), m.List.CargoModels().Get(0));
  EXPECT_EQ(o->CargoState(), csHoisting);
  ASSERT_EQ(o->NumberOfCraneAttachPoints(), 1);
  EXPECT_EQ(o->CraneAttachPoint(0), T3DCoordinate{});
  EXPECT_EQ(lc->IndexOfGeneralCargoObject(o), 0);
  EXPECT_EQ(m.List.CargoModels().Get(0)->ReferenceCount(), 1);
  TNavoLoadCase* other = m.List.NewLoadCase();
  other->NewGeneralCargoObject(csLoaded);
  EXPECT_EQ(m.List.CargoModels().Get(0)->ReferenceCount(), 2);
  lc->DeleteGeneralCargoObject(o);
  EXPECT_EQ(lc->NumberOfGeneralCargoObjects(), 0);
  EXPECT_EQ(m.List.CargoModels().Get(0)->ReferenceCount(), 1);
  // A copy of a case copies its objects.
  TNavoLoadCase* copy = other->Copy();
  EXPECT_EQ(copy->NumberOfGeneralCargoObjects(), 1);
  EXPECT_EQ(m.List.CargoModels().Get(0)->ReferenceCount(), 2);
}

// A new object's colour is the case's next colour of the fixed sequence, whatever was
// made before: two runs of the same steps (two fresh models in one program) give the
// same colours, so the files they save are the same.
TEST(LoadCaseCargo, NewObjectsTakeTheSameColoursOnEveryRun) {
  const auto run = [] {
    TLoadingModel m;
    std::vector<TColor> colours;
    for (int32_t c = 0; c < 2; ++c) {
      TNavoLoadCase* lc = m.List.NewLoadCase();
      for (int32_t i = 0; i < 3; ++i) colours.push_back(lc->NewGeneralCargoObject(csLoaded)->FillColor());
    }
    return colours;
  };
  const std::vector<TColor> first = run();
  EXPECT_EQ(run(), first);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], SequenceColor(static_cast<int32_t>(i % 3))) << i;
}

TEST(LoadCaseCargo, ACraneItemLiftsACaseObjectAndLetsGoWhenItIsDeleted) {
  TLoadingModel m;
  TNavoLoadCase* lc = m.List.NewLoadCase();
  TNavoLoadCrane* crane = m.List.AddCrane(std::make_unique<TNavoLoadCrane>(&m.List));
  crane->SetAttachPoint({20.0f, 0.0f, 0.0f});
  TNavoLoadCaseItem* item = lc->NewItem(ltFixed);
  item->AddItem(crane);
  TNavoGeneralCargoObject* box = lc->NewGeneralCargoObject(csLoaded);
  box->SetWeight(8.0f);
  box->SetTranslation({26.0f, 3.0f, 1.0f});
  box->SetCraneAttachPoints({T3DCoordinate{0.0f, 0.0f, 0.5f}});
  TNavoLoadCase* other = m.List.NewLoadCase();
  EXPECT_EQ(other->HookedCargo(box), nullptr);
  ASSERT_NE(lc->HookedCargo(box), nullptr);

  item->SetGeneralCargoObject(lc->HookedCargo(box));

  EXPECT_EQ(box->CargoState(), csHoisting);
  EXPECT_FLOAT_EQ(item->Weight(), 8.0f);
  EXPECT_EQ(lc->CargoOwner().NumberOfLiftingItems(*box), 1);
  // Within reach the hook comes down on the attach point (26, 3, 1.5), so the object stays.
  const T3DCoordinate hook = lc->CargoOwner().LiftingHookPoint(*box, 0);
  const T3DCoordinate attach{26.0f, 3.0f, 1.5f};
  EXPECT_NEAR(std::hypot(hook.X - attach.X, hook.Y - attach.Y), 0.0, 1e-3);
  EXPECT_EQ(box->Translation(), (T3DCoordinate{26.0f, 3.0f, 1.0f}));

  lc->DeleteGeneralCargoObject(box);
  EXPECT_EQ(item->GeneralCargoObject(), nullptr);
  EXPECT_EQ(lc->NumberOfGeneralCargoObjects(), 0);
}

TEST(LoadCaseCargo, ObjectsAndModelsRoundTripWithTheList) {
  const struct {
    TNavoFileVersion Version;
    int32_t Models;  // what the read list holds
    bool Matrix;
  } cases[] = {{fv352, 7, false}, {fv374, 7, false}, {fv379, 7, false}, {fv380, 8, true}, {fv438, 8, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Version));
    TLoadingModel written, read;
    FillCargo(written);
    WriteAndRead(written, read, c.Version);
    EXPECT_EQ(read.List.CargoModels().Count(), c.Models);
    TNavoLoadCase* lc = read.List.GetLoadCase(read.List.NumberOfLoadCases() - 1);
    ASSERT_EQ(lc->NumberOfGeneralCargoObjects(), 2);
    const TNavoGeneralCargoObject& crate = *lc->GetGeneralCargoObject(0);
    EXPECT_EQ(crate.Description(), "crate");
    EXPECT_EQ(crate.Weight(), 12.0f);
    EXPECT_NEAR(crate.Translation().X, 30.0f, 1e-6f);
    const TNavoGeneralCargoObject& hoisted = *lc->GetGeneralCargoObject(1);
    EXPECT_EQ(hoisted.HarbourOffLoad(), "Esbjerg");
    EXPECT_EQ(hoisted.CargoState(), c.Version >= fv374 ? csHoisting : csLoaded);
    if (c.Matrix) {
      EXPECT_EQ(crate.CargoModel(), read.List.CargoModels().OfType(gcCylinder));
      TNavoTransformationMatrix placed = RotationMatrixZ(45);
      placed[0][3] = 30;
      EXPECT_EQ(crate.TransformationMatrix(), placed);
      ASSERT_NE(hoisted.CargoModel(), nullptr);
      EXPECT_EQ(hoisted.CargoModel()->Description(), "plate");
      EXPECT_EQ(hoisted.CargoModel()->Surface().NumberOfFaces(), 1);
    }
    EXPECT_TRUE(read.List.Notices().Empty());
  }
}

TEST(LoadCaseCargo, RewriteAtFv438IsByteIdentical) {
  TLoadingModel written, read;
  FillCargo(written);
  TNavoFileBuffer first;
  first.SetVersion(fv438);
  written.List.SaveBinary(first);
  first.Reset();
  read.List.LoadBinary(first);
  TNavoFileBuffer again;
  again.SetVersion(fv438);
  read.List.SaveBinary(again);
  EXPECT_TRUE(again.SameContents(first));
}

TEST(LoadCaseCargo, AModelIndexOutOfRangeLeavesTheObjectWithoutAModel) {
  TLoadingModel written, read;
  TNavoLoadCase* lc = written.List.NewLoadCase();
  lc->NewGeneralCargoObject(csLoaded);
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  written.List.SaveBinary(buffer);
  // The object's model index is the first 0 after its matrix: find the identity matrix.
  std::vector<uint8_t> bytes(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  std::vector<uint8_t> identity(64);
  for (int i = 0; i < 4; ++i) {
    const float one = 1.0f;
    std::memcpy(&identity[static_cast<size_t>(i * 16 + i * 4)], &one, 4);
  }
  const auto at = std::search(bytes.begin(), bytes.end(), identity.begin(), identity.end());
  ASSERT_NE(at, bytes.end());
  const int32_t bad = 7 + 5;
  std::memcpy(&*(at + 64), &bad, 4);
  TNavoFileBuffer damaged;
  damaged.SetVersion(fv438);
  damaged.LoadFromStream(bytes);
  read.List.LoadBinary(damaged);
  TNavoLoadCase* back = read.List.GetLoadCase(read.List.NumberOfLoadCases() - 1);
  ASSERT_EQ(back->NumberOfGeneralCargoObjects(), 1);
  EXPECT_EQ(back->GetGeneralCargoObject(0)->CargoModel(), nullptr);
  EXPECT_FALSE(read.List.Notices().Empty());
}

}  // namespace
}  // namespace navo
