// General cargo objects: the matrix and what is derived from it, scaling and sizing
// (a dimension of size 0 stays as it is), hoisting, and the block at every version.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "cargo_fixtures.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/value_rules.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/transformation_matrix.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"

namespace navo {
namespace {

using test::TCargoOwnerStandIn;

void ExpectNear(const T3DCoordinate& A, const T3DCoordinate& B, float Tol = 1e-5f) {
  EXPECT_NEAR(A.X, B.X, Tol);
  EXPECT_NEAR(A.Y, B.Y, Tol);
  EXPECT_NEAR(A.Z, B.Z, Tol);
}

class GeneralCargoObjectTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so Object already holds the address of Owner when this
  // body links the model list. They are destroyed in reverse, so Object goes before the owner and
  // the models it points to.
  GeneralCargoObjectTest() { Owner.Models = &Models; }
  TNavoGeneralCargoModel* Box() const { return Models.OfType(gcBox); }

  TNavoGeneralCargoModelList Models;
  TCargoOwnerStandIn Owner;
  TNavoGeneralCargoObject Object{&Owner};
};

TEST_F(GeneralCargoObjectTest, ANewObjectStandsWhereItsValuesSay) {
  Object.SetCenterOfGravity({1, 2, 3});
  Object.SetTranslation({10, 0, 5});
  ExpectNear(Object.Translation(), {10, 0, 5});
  // The centre is given relative to the object and reported with the translation added: 1 + 10, 2
  // + 0 and 3 + 5 give {11, 2, 8}.
  ExpectNear(Object.RealCenterOfGravity(), {11, 2, 8});
  ExpectNear(Object.CenterOfGravity(), {11, 2, 8});
  ExpectNear(Object.Scale(), {1, 1, 1});
  // Without a model the length is 0, although the extents below still report a unit cube.
  EXPECT_EQ(Object.Length(), 0.0f);
  T3DCoordinate min, max;
  Object.Extents(min, max);
  ExpectNear(min, {0, 0, 0});
  ExpectNear(max, {1, 1, 1});
  EXPECT_TRUE(Object.UniformScale());
  EXPECT_EQ(Object.CargoState(), csLoaded);
  const TColor c = Object.FillColor();
  // Each of the three colour bytes is checked by itself: a new object's fill colour keeps every
  // channel from 30 to 254.
  for (const int shift : {0, 8, 16}) {
    EXPECT_GE((c >> shift) & 0xFF, 30);
    EXPECT_LT((c >> shift) & 0xFF, 255);
  }
}

TEST_F(GeneralCargoObjectTest, SizingScalesOnlyItsOwnColumn) {
  Object.SetCargoModel(Box());
  EXPECT_EQ(Owner.ArrangementChanges, 1);
  Object.SetScale({1, 3, 1});
  Object.SetLength(2);
  // Only the X factor moves from 1 to 2. The Y factor of 3 set before stays, and the box is one
  // unit wide, so the width reads 3.
  ExpectNear(Object.Scale(), {2, 3, 1});
  EXPECT_NEAR(Object.Width(), 3.0f, 1e-6f);
  EXPECT_NEAR(Object.Length(), 2.0f, 1e-6f);
  // A rotated object keeps its rotation when sized.
  const TNavoTransformationMatrix turn = RotationMatrixZ(30);
  // This replaces the whole matrix, so the factors 2 and 3 from above are gone and only the height
  // of 4 shows in the scale below.
  Object.SetTransformationMatrix(turn);
  Object.SetHeight(4);
  ExpectNear(Object.Scale(), {1, 1, 4});
  // The expected angle is worked out from the first row of the matrix, which fixes the sign; the
  // next check fixes the size at 30 degrees.
  EXPECT_NEAR(Object.Rotation().Z, -std::atan2(turn[0][1], turn[0][0]) * 180 / std::numbers::pi, 1e-4);
  EXPECT_NEAR(std::fabs(Object.Rotation().Z), 30.0f, 1e-4f);
}

TEST_F(GeneralCargoObjectTest, ScalingToNearlyEqualFactorsMakesThemUniform) {
  Object.SetCargoModel(Box());
  Object.SetUniformScale(false);
  Object.SetScale({2, 2.000005f, 2});
  // The mean is about 2.0000017. The tolerance of 1e-6 below is tight enough to tell it from both
  // 2 and 2.000005, so keeping any one of the given factors would fail.
  const float mean = (2 + 2.000005f + 2) / 3;
  ExpectNear(Object.Scale(), {mean, mean, mean}, 1e-6f);
  EXPECT_TRUE(Object.UniformScale());
  Object.SetUniformScale(false);
  Object.SetScale({2, 3, 2});
  EXPECT_FALSE(Object.UniformScale());
  ExpectNear(Object.Scale(), {2, 3, 2});
}

TEST_F(GeneralCargoObjectTest, UniformScalingTakesTheXFactorAndKeepsTheRotation) {
  Object.SetCargoModel(Box());
  Object.SetUniformScale(false);
  TNavoTransformationMatrix m = RotationMatrixX(20);
  // Scaling a column stretches the object along its own axis before the rotation is applied, so
  // the column lengths become the scale {2, 3, 4} and the rotation is unchanged.
  for (auto& row : m) {
    row[0] *= 2;
    row[1] *= 3;
    row[2] *= 4;
  }
  Object.SetTransformationMatrix(m);
  const T3DCoordinate turned = Object.Rotation();
  Object.SetUniformScale(true);
  // The X factor 2 replaces 3 and 4; a mean would have given 3.
  ExpectNear(Object.Scale(), {2, 2, 2});
  ExpectNear(Object.Rotation(), turned, 1e-4f);
}

TEST_F(GeneralCargoObjectTest, ResettingTheMatrixDropsOnlyTheRotation) {
  Object.SetCargoModel(Box());
  TNavoTransformationMatrix m = MultiplyMatrices(RotationMatrixY(25), RotationMatrixZ(40));
  // The columns are scaled by 2 and 5 and the third is left alone, so the reset has to keep a
  // scale of {2, 5, 1} while the rotation about two axes disappears.
  for (auto& row : m) {
    row[0] *= 2;
    row[1] *= 5;
  }
  m[0][3] = 7;
  m[1][3] = -1;
  m[2][3] = 3;
  Object.SetTransformationMatrix(m);
  const T3DCoordinate scale = Object.Scale();
  Object.ResetTransformationMatrix();
  ExpectNear(Object.Scale(), scale);
  ExpectNear(Object.Translation(), {7, -1, 3});
  ExpectNear(Object.Rotation(), {0, 0, 0});
  EXPECT_NEAR(Object.Length(), scale.X, 1e-5f);
  // The box lies centred on its origin, so with a length of 2 at X = 7 it runs from 6 to 8.
  EXPECT_NEAR(Object.AftBoundary(), 7 - scale.X / 2, 1e-5f);
  EXPECT_NEAR(Object.ForwardBoundary(), 7 + scale.X / 2, 1e-5f);
}

// A flat imported mesh has no height; sizing or scaling that axis leaves the matrix as
// it is, and nothing becomes NaN.
TEST_F(GeneralCargoObjectTest, AFlatMeshKeepsItsZeroDimension) {
  TNavoGeneralCargoModel* flat = Models.NewModel();
  // A square of 2 by 2 in the plane Z = 0. A height of 3 would need the factor 3 / 0.
  flat->Surface().AddFace(std::vector<T3DCoordinate>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  Object.SetCargoModel(flat);
  const TNavoTransformationMatrix before = Object.TransformationMatrix();
  const int unsolves = Owner.Unsolves;
  Object.SetHeight(3);
  EXPECT_EQ(Object.TransformationMatrix(), before);
  // A size that cannot be applied must not make the owner drop its solution either.
  EXPECT_EQ(Owner.Unsolves, unsolves);
  EXPECT_EQ(Object.Height(), 0.0f);
  // A matrix with a zero column: scaling that axis is ignored, the others apply.
  TNavoTransformationMatrix zero = IdentityMatrix;
  zero[0][2] = zero[1][2] = zero[2][2] = 0;
  Object.SetTransformationMatrix(zero);
  Object.SetUniformScale(false);
  Object.SetScale({2, 2, 5});
  ExpectNear(Object.Scale(), {2, 2, 0});
  // Switched off first so that switching on is a real change, made here on a matrix whose Z column
  // is zero.
  Object.SetUniformScale(false);
  Object.SetUniformScale(true);
  Object.SetWidth(6);
  for (const auto& row : Object.TransformationMatrix())
    for (const float v : row) EXPECT_TRUE(std::isfinite(v));
  // The mesh is 2 long and the X factor is 2, so the length stays 4 while the width goes from 4 to
  // 6: sizing touches one column even with uniform scaling on.
  EXPECT_NEAR(Object.Length(), 2 * 2.0f, 1e-5f);
  EXPECT_NEAR(Object.Width(), 6.0f, 1e-5f);
}

TEST_F(GeneralCargoObjectTest, TheDescriptionAndHarboursAreTrimmed) {
  Object.SetDescription("  Crate ");
  EXPECT_EQ(Object.Description(), "Crate");
  const int changes = Owner.Changes;
  Object.SetDescription("CRATE");
  EXPECT_EQ(Object.Description(), "CRATE");
  // A change of letter case alone is stored but not reported to the owner as a change.
  EXPECT_EQ(Owner.Changes, changes);
  Object.SetDescription("");
  Object.SetCargoModel(Box());
  // With an empty description the object answers with the name of its model.
  EXPECT_EQ(Object.Description(), "Box");
  Object.SetHarbourLoaded(" Delfzijl ");
  EXPECT_EQ(Object.HarbourLoaded(), "Delfzijl");
}

TEST_F(GeneralCargoObjectTest, AHoistedObjectSharesItsWeightAndFollowsTheHook) {
  Object.SetCargoModel(Box());
  Owner.Hooks = {{5, 0, 20}, {7, 0, 20}};
  Object.SetWeight(10);
  EXPECT_TRUE(Owner.LiftingWeights.empty());  // stowed: the cranes are left alone
  Object.SetCargoState(csHoisting);
  // A weight below nothing is refused and the object keeps what it weighed.
  EXPECT_THROW(Object.SetWeight(-3), TNavoRefusedValueError);
  EXPECT_EQ(Object.Weight(), 10.0f);
  // Hoisted, a weight set is shared among the hooks.
  Object.SetWeight(0);
  Object.SetWeight(10);
  // One share is recorded for each accepted call: 0 / 2 = 0 and 10 / 2 = 5. The refused -3 and the
  // switch to hoisting left no entry.
  EXPECT_EQ(Owner.LiftingWeights, (std::vector<float>{0.0f, 5.0f}));
  // Heeled: a stowed point turns with the ship; a hoisted one moves as the hook does.
  Object.SetTranslation({5, 0, 10});
  Owner.Solved = true;
  // A quarter turn about the X axis, so that turned and merely shifted points are easy to tell
  // apart.
  Object.OnRequestTransformation = [](T3DCoordinate P, T3DCoordinate& Q) { Q = {P.X, -P.Z, P.Y}; };
  const T3DCoordinate hook{5, 0, 20};
  const T3DCoordinate hookTurned{5, -20, 0};
  const T3DCoordinate p = Object.TransformPoint({0.5f, 0.5f, 0.5f});
  // The point lies at {5.5, 0.5, 10.5} and the hook moves by {0, -20, -20}, which gives {5.5,
  // -19.5, -9.5}. The second hook would move by the same amount.
  ExpectNear(p, {5.5f + hookTurned.X - hook.X, 0.5f + hookTurned.Y - hook.Y, 10.5f + hookTurned.Z - hook.Z});
  Object.SetCargoState(csLoaded);
  // Stowed, the same point is turned itself: {5.5, 0.5, 10.5} becomes {5.5, -10.5, 0.5}.
  ExpectNear(Object.TransformPoint({0.5f, 0.5f, 0.5f}), {5.5f, -10.5f, 0.5f});
  // Being edited, the object stands scaled at the origin.
  Object.Editing = true;
  ExpectNear(Object.TransformPoint({0.5f, 0.5f, 0.5f}), {0.5f, 0.5f, 0.5f});
  ExpectNear(Object.Translation(), {0, 0, 0});
}

TEST_F(GeneralCargoObjectTest, AssignCopiesAllButHarboursAndEditing) {
  Object.SetDescription("a");
  Object.SetWeight(3);
  Object.SetCargoModel(Models.OfType(gcSphere));
  Object.SetCraneAttachPoints({{1, 2, 3}});
  Object.SetHarbourShift("x");
  Object.SetScale({2, 1, 1});
  TNavoGeneralCargoObject copy(&Owner);
  copy.Assign(Object);
  EXPECT_EQ(copy.Description(), "a");
  EXPECT_EQ(copy.Weight(), 3.0f);
  // The pointers are compared: the copy refers to the same model in the list, not to a duplicate
  // of it.
  EXPECT_EQ(copy.CargoModel(), Object.CargoModel());
  EXPECT_EQ(copy.NumberOfCraneAttachPoints(), 1);
  EXPECT_EQ(copy.FillColor(), Object.FillColor());
  EXPECT_EQ(copy.TransformationMatrix(), Object.TransformationMatrix());
  EXPECT_EQ(copy.UniformScale(), Object.UniformScale());
  EXPECT_EQ(copy.HarbourShift(), "");
}

// ---- The block ----

struct TBlockCase {
  TNavoFileVersion Version;
  // Which of the saved values are expected back at that version; where a flag is false the reader
  // must end up with its default.
  bool State, Matrix, Model, AttachPoints;
};

TEST_F(GeneralCargoObjectTest, TheBlockAtEveryGatedVersion) {
  const TBlockCase cases[] = {
      {fv373, false, false, false, false}, {fv374, true, false, true, true},  {fv379, true, false, false, true},
      {fv380, true, true, true, true},     {fv438, true, true, true, true},   {fv439, true, true, true, true},
  };
  TNavoTransformationMatrix m = RotationMatrixZ(90);
  for (auto& row : m) row[0] *= 2;
  m[0][3] = 4;
  m[1][3] = 5;
  m[2][3] = 6;
  Object.SetDescription("pipe");
  Object.SetWeight(12.5f);
  Object.SetCenterOfGravity({0.1f, 0.2f, 0.3f});
  Object.SetColor(0x123456);
  Object.SetHarbourLoaded("A");
  Object.SetHarbourShift("B");
  Object.SetHarbourOffLoad("C");
  Object.SetCargoState(csHoisting);
  Object.SetCargoModel(Models.OfType(gcCylinder));
  Object.SetTransformationMatrix(m);
  Object.SetUniformScale(false);
  Object.SetCraneAttachPoints({{1, 1, 1}, {2, 2, 2}});
  for (const TBlockCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Version));
    TNavoFileBuffer buffer;
    buffer.SetVersion(c.Version);
    Object.SaveBinary(buffer, &Models);
    buffer.Reset();
    TNavoGeneralCargoObject read(&Owner);
    TNavoNotices notices;
    read.LoadBinary(buffer, &Models, &notices);
    EXPECT_FALSE(buffer.Error());
    // The reader must use up exactly what the writer wrote, or whatever follows the block in a
    // file would be read from the wrong place.
    EXPECT_EQ(buffer.BytesLeft(), 0);
    EXPECT_EQ(read.Description(), "pipe");
    EXPECT_EQ(read.Weight(), 12.5f);
    ExpectNear(read.OwnCenterOfGravity(), {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(read.FillColor(), 0x123456);
    EXPECT_EQ(read.HarbourOffLoad(), "C");
    // The translation is expected at every version, also where the block does not carry the whole
    // matrix.
    ExpectNear(read.Translation(), {4, 5, 6});
    EXPECT_EQ(read.CargoState(), c.State ? csHoisting : csLoaded);
    EXPECT_EQ(read.NumberOfCraneAttachPoints(), c.AttachPoints ? 2 : 0);
    if (c.Matrix) {
      EXPECT_EQ(read.TransformationMatrix(), m);
      EXPECT_FALSE(read.UniformScale());
    }
    // Before fv380 only the shape list of an fv374 file names a model: the list's first,
    // with the scale on the diagonal.
    if (c.Version == fv374) {
      EXPECT_EQ(read.CargoModel(), Models.Get(0));
      ExpectNear(read.Scale(), {2, 1, 1});
    } else {
      EXPECT_EQ(read.CargoModel(), c.Model ? Object.CargoModel() : nullptr);
    }
    // Writing what was read gives the same bytes.
    TNavoFileBuffer again;
    again.SetVersion(c.Version);
    read.SaveBinary(again, &Models);
    // At fv374 the object comes back with the list's first model whatever was saved, so its
    // rewritten bytes are not compared.
    if (c.Version != fv374) {
      EXPECT_TRUE(again.SameContents(buffer));
    }
    EXPECT_TRUE(notices.Empty());
  }
}

TEST_F(GeneralCargoObjectTest, BadReferencesAndValuesInTheBlockReadAsDefaults) {
  TNavoFileBuffer buffer;
  buffer.SetVersion(fv438);
  Object.SaveBinary(buffer, &Models);
  // State, matrix and model index lie after the fixed part: rewrite them.
  std::vector<uint8_t> bytes(buffer.Data().begin(), buffer.Data().begin() + buffer.Count());
  // The object is new, so its four texts are empty and take only their 4-byte lengths: description
  // 4, weight 4, centre 12, colour 4 and harbours 12 put the state at byte 36. A text set on
  // Object would shift all these offsets.
  const size_t state = 4 + 4 + 12 + 4 + 3 * 4;
  const int32_t badState = 9;
  std::memcpy(&bytes[state], &badState, 4);
  const float nan = std::nanf("");
  // One NaN in the first of the 16 matrix values is enough for the whole matrix to read as the
  // identity.
  std::memcpy(&bytes[state + 4], &nan, 4);
  const int32_t badModel = 99;
  std::memcpy(&bytes[state + 4 + 64], &badModel, 4);
  TNavoFileBuffer damaged;
  damaged.SetVersion(fv438);
  damaged.LoadFromStream(bytes);
  TNavoGeneralCargoObject read(&Owner);
  TNavoNotices notices;
  read.LoadBinary(damaged, &Models, &notices);
  EXPECT_EQ(read.CargoState(), csLoaded);
  EXPECT_EQ(read.TransformationMatrix(), IdentityMatrix);
  EXPECT_EQ(read.CargoModel(), nullptr);
  EXPECT_EQ(notices.Items().size(), 3u);
  // An attach-point count beyond the data is refused.
  const int32_t many = 1'000'000;
  // The count follows the 64-byte matrix, the 4-byte model index and a single byte, at offset 109.
  // The three bad values from before are still in the bytes, but they gave only notices, so the
  // exception comes from the count.
  std::memcpy(&bytes[state + 4 + 64 + 4 + 1], &many, 4);
  damaged.LoadFromStream(bytes);
  damaged.Reset();
  EXPECT_ANY_THROW(read.LoadBinary(damaged, &Models, &notices));
}

// A weight the setter refuses read as 0 without a word: it is put within the rule, and the
// notice names the field, what the file held and what it became.
TEST_F(GeneralCargoObjectTest, AWeightBelowNothingReadsAsNoneAndSaysWhatTheFileHeld) {
  const struct {
    float Held;
    const char* Text;
  } rows[] = {{-3.0f, "-3"}, {std::nanf(""), "NaN"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    TNavoFileBuffer buffer;
    buffer.SetVersion(fv438);
    Object.SaveBinary(buffer, &Models);
    std::vector<uint8_t> bytes(buffer.Data().begin(), buffer.Data().begin() + buffer.Count());
    // The weight follows the description, which is a 4-byte length and its characters.
    const size_t weight = 4 + Object.Description().size();
    std::memcpy(&bytes[weight], &row.Held, 4);
    TNavoFileBuffer damaged;
    damaged.SetVersion(fv438);
    damaged.LoadFromStream(bytes);
    TNavoGeneralCargoObject read(&Owner);
    TNavoNotices notices;
    read.LoadBinary(damaged, &Models, &notices);
    // A value outside the rule is not a read error: the block still loads, with the weight put to
    // 0.
    EXPECT_FALSE(damaged.Error());
    EXPECT_EQ(read.Weight(), 0.0f);
    ASSERT_EQ(notices.Items().size(), 1u);
    EXPECT_EQ(notices.Items()[0].Text,
              FormatUserString(1087, {kCargoObjectWeightRule.Field(), row.Text, kCargoObjectWeightRule.RangeText(), "0"}));
  }
}

}  // namespace
}  // namespace navo
