// A flat model read from a Collada file (a deck plate: one quad of no height), sized and
// scaled as a cargo object: the missing dimension stays 0, the others take their values,
// and the matrix never holds anything but finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "cargo_fixtures.h"
#include "exchange_formats/collada_fixtures.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

void ExpectFiniteMatrix(const TNavoGeneralCargoObject& Object, const std::string& What) {
  for (const auto& row : Object.TransformationMatrix())
    for (const float v : row) EXPECT_TRUE(std::isfinite(v)) << What;
}

TEST(FlatCargoImport, AFlatImportedPlateKeepsItsZeroHeightWhenResized) {
  test::ScratchFolder folder("flat_cargo");
  // The corners of a 2 × 1 plate at Z = 0; only the four lower corners are used.
  test::TColladaBoxText plate;
  plate.Min = {0.0f, 0.0f, 0.0f};
  plate.Max = {2.0f, 1.0f, 0.0f};
  plate.Indices = "0 1 3 0 3 2";
  plate.TriangleCount = "2";
  const std::string path = folder.File("plate.dae");
  std::ofstream(path) << plate.Text();

  TNavoGeneralCargoModelList models;
  TNavoNotices notices;
  TNavoGeneralCargoModel* model = models.NewModel();
  ASSERT_TRUE(model->ImportFromFile(path, nullptr, notices));
  T3DCoordinate lo, hi;
  model->Extents(lo, hi);
  const float length = hi.X - lo.X, width = hi.Y - lo.Y;
  ASSERT_NEAR(length, 2.0f, 1e-6f);
  ASSERT_NEAR(width, 1.0f, 1e-6f);
  ASSERT_EQ(hi.Z - lo.Z, 0.0f);

  test::TCargoOwnerStandIn owner;
  owner.Models = &models;
  TNavoGeneralCargoObject object(&owner);
  object.SetCargoModel(model);
  const TNavoTransformationMatrix before = object.TransformationMatrix();

  // Its height cannot be sized, whatever is asked.
  for (float asked : {3.0f, 0.0f, -1.0f}) {
    object.SetHeight(asked);
    EXPECT_EQ(object.TransformationMatrix(), before) << asked;
    EXPECT_EQ(object.Height(), 0.0f) << asked;
  }
  // Length and width scale their own columns; the height stays 0 in both scaling modes.
  object.SetLength(3.0f);
  object.SetWidth(4.0f);
  EXPECT_NEAR(object.Length(), 3.0f, 1e-5f);
  EXPECT_NEAR(object.Width(), 4.0f, 1e-5f);
  EXPECT_EQ(object.Height(), 0.0f);
  ExpectFiniteMatrix(object, "sized");
  for (bool uniform : {false, true}) {
    object.SetUniformScale(uniform);
    object.SetScale({2.0f, 2.0f, 2.0f});
    EXPECT_NEAR(object.Length(), 2.0f * length, 1e-5f) << uniform;
    EXPECT_NEAR(object.Width(), 2.0f * width, 1e-5f) << uniform;
    EXPECT_EQ(object.Height(), 0.0f) << uniform;
    ExpectFiniteMatrix(object, uniform ? "uniform" : "free");
  }
}

}  // namespace
}  // namespace navo
