// General cargo objects drawn in a 3D viewport: the shared model's mesh placed by the
// object's matrix (and turned into the case's floating position when the case floats),
// shaded in the object's colour over its projected box, half transparent while edited,
// with its centre of gravity and a hook at each crane attach point; the shared mesh and
// the object keep no drawing hook afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "crane_picture.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/transformation_matrix.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/load_case.h"
#include "loading_fixture.h"
#include "loading_pictures.h"
#include "platform/colors.h"

namespace navo {
namespace {

using namespace loadtest;

constexpr TColor kCrateGreen = RGBColor(30, 160, 70);

// A crate on the unit box model, 4 × 2 × 3 with its centre at (10, 1, 2) and one crane
// attach point on its top.
struct TDrawnCargo {
  TLoadingModel Model;
  TNavoLoadCase* Case = nullptr;
  TNavoGeneralCargoObject* Crate = nullptr;

  TDrawnCargo() {
    Case = Model.List.NewLoadCase();
    Crate = Case->NewGeneralCargoObject(csLoaded);
    Crate->SetCargoModel(Model.List.CargoModels().OfType(gcBox));
    Crate->SetDescription("crate");
    Crate->SetColor(kCrateGreen);
    Crate->SetUniformScale(false);
    Crate->SetScale({4.0f, 2.0f, 3.0f});
    Crate->SetTranslation({10.0f, 1.0f, 2.0f});
    Crate->SetCraneAttachPoints({T3DCoordinate{0.0f, 0.0f, 0.5f}});
  }
};

void SetCargoProfileView(TNavoTestViewport& Viewport) {
  Viewport.Mode = vmShade;
  Viewport.View = fvProfile;
  Viewport.Scale = 20.0f;
  Viewport.ModelMin = {6.0f, -2.0f, -1.0f};
  Viewport.ModelMax = {14.0f, 4.0f, 5.0f};
  Viewport.ClearImage();
}

TEST(CargoObjectDrawing, ShadedMeshCoversTheObjectsProjectedBox) {
  TDrawnCargo scene;
  TNavoTestViewport viewport(240, 200);
  SetCargoProfileView(viewport);

  scene.Crate->Draw(viewport);
  ASSERT_TRUE(SavePicture(viewport.Image(), "cargo_object_profile.png"));

  const T3DCoordinate min{8.0f, 0.0f, 0.5f}, max{12.0f, 2.0f, 3.5f};
  EXPECT_EQ(scene.Crate->Min(), min);
  EXPECT_EQ(scene.Crate->Max(), max);
  const TPoint lo = viewport.Project(min), hi = viewport.Project(max);
  const TPoint centre = viewport.Project({10.0f, 0.0f, 2.0f});
  uint8_t r = 0, g = 0, b = 0;
  viewport.ShadedColor({}, {0.0f, 0.0f, 1.0f}, RedOf(kCrateGreen), GreenOf(kCrateGreen), BlueOf(kCrateGreen), r, g, b);
  // Away from the centre-of-gravity mark, which is drawn on the canvas, not the image.
  EXPECT_EQ(viewport.Image().Pixel(lo.X + 10, hi.Y + 10), RGBColor(r, g, b));
  int32_t left = centre.X, right = centre.X, top = centre.Y, bottom = centre.Y;
  const TBitmap& image = viewport.Image();
  while (left > 0 && image.Pixel(left - 1, centre.Y) != clWhite) --left;
  while (right + 1 < image.Width() && image.Pixel(right + 1, centre.Y) != clWhite) ++right;
  while (top > 0 && image.Pixel(centre.X, top - 1) != clWhite) --top;
  while (bottom + 1 < image.Height() && image.Pixel(centre.X, bottom + 1) != clWhite) ++bottom;
  EXPECT_NEAR(left, lo.X, 2);
  EXPECT_NEAR(right, hi.X, 2);
  EXPECT_NEAR(top, hi.Y, 2);
  EXPECT_NEAR(bottom, lo.Y, 2);
  for (const TZBufferRecord& call : viewport.ZBufferCalls)
    if (call.Call == TZBufferCall::ShadeTriangle) {
      EXPECT_EQ(call.Alpha, 255);
    }

  // The shared mesh and the object keep no hook of the drawing.
  EXPECT_FALSE(scene.Crate->CargoModel()->Surface().OnRequestTransformation);
  EXPECT_FALSE(scene.Crate->OnRequestTransformation);
}

TEST(CargoObjectDrawing, CentreOfGravityAndHooksGoOnTheCanvas) {
  TDrawnCargo scene;
  TNavoTestViewport viewport(240, 200);
  SetCargoProfileView(viewport);

  scene.Crate->Draw(viewport);

  const std::vector<TCanvasRecord> texts = viewport.Canvas().RecordsOf(TCanvasCall::TextOut);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const TCanvasRecord& t) { return t.Text == "crate"; }));
  // Two half circles of 25 points above the attach point (10, 1, 3.5), each drawn dark
  // and wide, then light and thin.
  std::vector<TCanvasRecord> hooks;
  for (const TCanvasRecord& p : viewport.Canvas().RecordsOf(TCanvasCall::Polygon))
    if (p.Points.size() == 25) hooks.push_back(p);
  ASSERT_EQ(hooks.size(), 4u);
  const T3DCoordinate attach{10.0f, 1.0f, 3.5f};
  const struct {
    TColor Color;
    int32_t Width;
    T3DCoordinate Start, Middle;
  } expected[] = {
      {clBlack, 3, {attach.X + 0.1f, attach.Y, attach.Z}, {attach.X, attach.Y, attach.Z + 0.1f}},
      {clWhite, 1, {attach.X + 0.1f, attach.Y, attach.Z}, {attach.X, attach.Y, attach.Z + 0.1f}},
      {clBlack, 3, {attach.X, attach.Y + 0.1f, attach.Z}, {attach.X, attach.Y, attach.Z + 0.1f}},
      {clWhite, 1, {attach.X, attach.Y + 0.1f, attach.Z}, {attach.X, attach.Y, attach.Z + 0.1f}},
  };
  for (size_t i = 0; i < hooks.size(); ++i) {
    EXPECT_EQ(hooks[i].Pen.Color, expected[i].Color) << i;
    EXPECT_EQ(hooks[i].Pen.Width, expected[i].Width) << i;
    EXPECT_EQ(hooks[i].Points[0], viewport.Project(expected[i].Start)) << i;
    EXPECT_EQ(hooks[i].Points[12], viewport.Project(expected[i].Middle)) << i;
  }
}

TEST(CargoObjectDrawing, AFloatingCaseTurnsTheObjectAndAnEditedOneIsHalfTransparent) {
  TDrawnCargo scene;
  scene.Case->SetPosition(6.0f, 0.0f);
  scene.Case->Solution().Solved = true;
  scene.Case->Solution().EquilibriumFound = true;
  TNavoTestViewport viewport(240, 200);
  SetCargoProfileView(viewport);

  scene.Crate->Draw(viewport);

  const TNavoPolyMesh& mesh = scene.Crate->CargoModel()->Surface();
  const TNavoPolyMeshFace* face = mesh.Face(0);
  const TZBufferRecord* first = nullptr;
  for (const TZBufferRecord& call : viewport.ZBufferCalls)
    if (call.Call == TZBufferCall::ShadeTriangle) {
      first = &call;
      break;
    }
  ASSERT_NE(first, nullptr);
  const T3DCoordinate placed =
      TransformPoint(scene.Crate->TransformationMatrix(), face->Points()[0]->Coordinate());
  const T3DCoordinate floating = scene.Case->RotatePoint(placed);
  EXPECT_NEAR(first->Points[0].X, floating.X, 1e-5);
  EXPECT_NEAR(first->Points[0].Y, floating.Y, 1e-5);
  EXPECT_NEAR(first->Points[0].Z, floating.Z, 1e-5);
  EXPECT_GT(std::fabs(floating.Y - placed.Y) + std::fabs(floating.Z - placed.Z), 0.05f);

  viewport.ClearImage();
  viewport.ZBufferCalls.clear();
  scene.Crate->Editing = true;
  scene.Crate->Draw(viewport);
  ASSERT_FALSE(viewport.ZBufferCalls.empty());
  for (const TZBufferRecord& call : viewport.ZBufferCalls)
    if (call.Call == TZBufferCall::ShadeTriangle) {
      EXPECT_EQ(call.Alpha, 125);
    }
}

// Built-in shapes side by side in perspective, to be looked at.
TEST(CargoObjectDrawing, BuiltInShapesInPerspective) {
  TLoadingModel model;
  TNavoLoadCase* lc = model.List.NewLoadCase();
  const TNavoGeneralCargoModelType shapes[] = {gcBox, gcCylinder, gcSphere, gcCone, gcPyramid, gcCableReel,
                                               gcHemiSphere};
  const TColor colors[] = {RGBColor(200, 60, 60), RGBColor(60, 160, 60), RGBColor(60, 90, 200),
                           RGBColor(220, 170, 40), RGBColor(150, 70, 180), RGBColor(40, 170, 170),
                           RGBColor(230, 120, 20)};
  for (size_t i = 0; i < std::size(shapes); ++i) {
    TNavoGeneralCargoObject* o = lc->NewGeneralCargoObject(csLoaded);
    o->SetCargoModel(model.List.CargoModels().OfType(shapes[i]));
    o->SetColor(colors[i]);
    o->SetScale({1.5f, 1.5f, 1.5f});
    o->SetTranslation({2.0f * static_cast<float>(i), 0.0f, 0.75f});
    o->SetCraneAttachPoints({});
  }
  TNavoTestViewport viewport(560, 240);
  SetShadedView(viewport, 38, TPoint{280, 120}, {-1, -1, 0}, {13, 1, 1.5f});
  for (int32_t i = 0; i < lc->NumberOfGeneralCargoObjects(); ++i) lc->GetGeneralCargoObject(i)->Draw(viewport);
  EXPECT_GT(viewport.PaintedPixels(), 7 * 400);
  ASSERT_TRUE(SavePicture(viewport.Image(), "cargo_shapes.png"));
}

}  // namespace
}  // namespace navo
