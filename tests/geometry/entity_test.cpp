// The entity base: lazy building, defaults, Assign and Copy, the wave callbacks, the
// selection window and the pens Draw sets.
#include <gtest/gtest.h>

#include "geometry/entity.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// A descendant whose Rebuild counts its calls and sets a fixed box.
class TCountingEntity : public TNavoEntity {
 public:
  int Rebuilds = 0;
  T3DCoordinate BoxLow{1, 2, 3};
  T3DCoordinate BoxHigh{4, 5, 6};
  int32_t Extra = 0;  // defining data of the descendant

  void SetExtra(int32_t value) {
    Extra = value;
    SetBuild(false);
  }
  void Rebuild() override {
    ++Rebuilds;
    FMin = BoxLow;
    FMax = BoxHigh;
    FBuild = true;
  }
  // Unbuilt through a descendant's own change, keeping the box as it was.
  void MarkUnbuiltKeepingBox() { FBuild = false; }
  T3DCoordinate StoredMin() const { return FMin; }
  void Assign(const TNavoEntity& Entity) override {
    TNavoEntity::Assign(Entity);
    if (const auto* other = dynamic_cast<const TCountingEntity*>(&Entity)) Extra = other->Extra;
  }

 protected:
  std::unique_ptr<TNavoEntity> NewInstance() const override { return std::make_unique<TCountingEntity>(); }
};

TEST(Entity, ReadersRebuildOnceAfterEachChange) {
  TNavoTestViewport viewport;
  TCountingEntity entity;
  EXPECT_FALSE(entity.Build());
  EXPECT_EQ(entity.Min(), (T3DCoordinate{1, 2, 3}));
  EXPECT_EQ(entity.Rebuilds, 1);
  EXPECT_TRUE(entity.Build());
  // Every reader now uses the built data.
  EXPECT_EQ(entity.Max(), (T3DCoordinate{4, 5, 6}));
  T3DCoordinate low{0, 0, 0}, high{0, 0, 0};
  entity.Extents(low, high);
  entity.Draw(viewport);
  EXPECT_EQ(entity.Rebuilds, 1);
  EXPECT_EQ(low, (T3DCoordinate{0, 0, 0}));
  EXPECT_EQ(high, (T3DCoordinate{4, 5, 6}));

  // A change only marks the entity unbuilt and puts the box at zero.
  entity.SetExtra(5);
  EXPECT_FALSE(entity.Build());
  EXPECT_EQ(entity.Rebuilds, 1);
  // Each reader is the first after a change in turn.
  using TReader = void (*)(TCountingEntity&, TNavoViewportInterface&);
  const TReader readers[] = {
      [](TCountingEntity& e, TNavoViewportInterface&) { e.Min(); },
      [](TCountingEntity& e, TNavoViewportInterface&) { e.Max(); },
      [](TCountingEntity& e, TNavoViewportInterface&) {
        T3DCoordinate a{9, 9, 9}, b{-9, -9, -9};
        e.Extents(a, b);
      },
      [](TCountingEntity& e, TNavoViewportInterface& v) { e.Draw(v); },
      [](TCountingEntity& e, TNavoViewportInterface& v) { e.InsideSelectionWindow(v, {0, 0, 10, 10}, true); },
  };
  int expected = 1;
  for (TReader read : readers) {
    entity.SetExtra(entity.Extra + 1);
    read(entity, viewport);
    read(entity, viewport);
    EXPECT_EQ(entity.Rebuilds, ++expected);
  }
}

TEST(Entity, BaseBuildsNothingAndAnswersTheZeroBox) {
  TNavoEntity entity;
  EXPECT_FALSE(entity.Build());
  EXPECT_EQ(entity.Min(), (T3DCoordinate{0, 0, 0}));
  EXPECT_EQ(entity.Max(), (T3DCoordinate{0, 0, 0}));
  EXPECT_FALSE(entity.Build());  // the base Rebuild leaves Build as it is
  TNavoTestViewport viewport;
  for (const TPoint& cursor : {TPoint{0, 0}, TPoint{100, 100}, TPoint{-5, 7000}}) {
    EXPECT_EQ(entity.DistanceToCursor(cursor.X, cursor.Y, viewport), 1000000);
  }
  EXPECT_FALSE(entity.InsideSelectionWindow(viewport, {-1000, -1000, 1000, 1000}, true, T3DPlane{1, 0, 0, 0}));
}

TEST(Entity, SetBuildFalseOnlyClearsTheBoxWhenItChangesTheFlag) {
  TCountingEntity entity;
  entity.Min();
  entity.SetBuild(false);
  EXPECT_EQ(entity.Max(), (T3DCoordinate{4, 5, 6}));  // rebuilt
  // Already unbuilt: the box stays as it is.
  TCountingEntity unbuilt;
  unbuilt.Rebuild();
  unbuilt.MarkUnbuiltKeepingBox();
  unbuilt.SetBuild(false);
  EXPECT_EQ(unbuilt.StoredMin(), (T3DCoordinate{1, 2, 3}));
  // Built and set unbuilt: the box goes to the zero point.
  unbuilt.Rebuild();
  unbuilt.SetBuild(false);
  EXPECT_EQ(unbuilt.StoredMin(), (T3DCoordinate{0, 0, 0}));
}

TEST(Entity, CreateAndClearDefaults) {
  TCountingEntity entity;
  EXPECT_EQ(entity.Color(), 0);
  EXPECT_EQ(entity.PenWidth(), 1);
  EXPECT_EQ(entity.PenStyle(), psSolid);
  EXPECT_EQ(entity.ZBufferOffset(), 0);
  EXPECT_FALSE(entity.OnRequestTransformation);
  EXPECT_FALSE(entity.UseWave());

  entity.Min();
  entity.SetColor(clRed);
  entity.SetPenWidth(3);
  entity.SetPenStyle(psDot);
  entity.SetZBufferOffset(-4);
  EXPECT_TRUE(entity.Build());  // drawing attributes do not unbuild
  entity.OnRequestTransformation = [](T3DCoordinate, T3DCoordinate&) {};
  entity.OnWaveTransformation = [](const T3DCoordinate&, const T3DCoordinate&) { return T3DCoordinate{}; };
  entity.Clear();
  EXPECT_FALSE(entity.Build());
  EXPECT_EQ(entity.Color(), 0);
  EXPECT_EQ(entity.PenWidth(), 1);
  EXPECT_EQ(entity.PenStyle(), psSolid);
  EXPECT_EQ(entity.ZBufferOffset(), 0);
  // Clear keeps the callbacks bound; ClearWaveData unbinds all four.
  EXPECT_TRUE(entity.OnRequestTransformation);
  EXPECT_TRUE(entity.OnWaveTransformation);
  entity.ClearWaveData();
  EXPECT_FALSE(entity.OnRequestTransformation);
  EXPECT_FALSE(entity.OnWaveTransformation);
}

TEST(Entity, ZBufferOffsetGoesToTheViewportAsItsLowByte) {
  TNavoEntity entity;
  const std::pair<int32_t, int8_t> cases[] = {{0, 0}, {5, 5}, {-3, -3}, {127, 127}, {128, -128}, {255, -1}, {256, 0},
                                              {300, 44}};
  for (const auto& [offset, low] : cases) {
    entity.SetZBufferOffset(offset);
    EXPECT_EQ(entity.ZBufferOffset8(), low) << offset;
  }
}

TEST(Entity, AssignCopiesBuildBoxAndPensOnly) {
  TCountingEntity source;
  source.Min();  // built with box (1,2,3)-(4,5,6)
  source.SetColor(clBlue);
  source.SetPenWidth(4);
  source.SetPenStyle(psDash);
  source.SetZBufferOffset(9);
  source.OnWaveExtents = [](const T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) {};

  TCountingEntity target;
  target.SetZBufferOffset(-2);
  int calls = 0;
  target.OnRequestTransformation = [&calls](T3DCoordinate, T3DCoordinate&) { ++calls; };
  target.Assign(source);
  EXPECT_TRUE(target.Build());
  EXPECT_EQ(target.Min(), (T3DCoordinate{1, 2, 3}));
  EXPECT_EQ(target.Max(), (T3DCoordinate{4, 5, 6}));
  EXPECT_EQ(target.Rebuilds, 0);  // carried across, not rebuilt
  EXPECT_EQ(target.Color(), clBlue);
  EXPECT_EQ(target.PenWidth(), 4);
  EXPECT_EQ(target.PenStyle(), psDash);
  EXPECT_EQ(target.ZBufferOffset(), -2);
  EXPECT_TRUE(target.OnRequestTransformation);
  EXPECT_FALSE(target.OnWaveExtents);
}

TEST(Entity, CopyIsASoundObjectOfTheSameClass) {
  TCountingEntity source;
  source.SetExtra(42);
  source.Min();
  source.SetColor(clLime);
  source.SetZBufferOffset(3);
  source.OnWaveTransformation = [](const T3DCoordinate&, const T3DCoordinate&) { return T3DCoordinate{}; };
  const std::unique_ptr<TNavoEntity> copy = source.Copy();
  auto* typed = dynamic_cast<TCountingEntity*>(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->Extra, 42);
  EXPECT_TRUE(typed->Build());
  EXPECT_EQ(typed->Max(), (T3DCoordinate{4, 5, 6}));
  EXPECT_EQ(typed->Color(), clLime);
  EXPECT_EQ(typed->ZBufferOffset(), 0);  // not copied
  EXPECT_FALSE(typed->OnWaveTransformation);
  // The copy lives on its own: a change unbuilds it, and it rebuilds with its own data.
  typed->SetExtra(1);
  EXPECT_EQ(typed->Min(), (T3DCoordinate{1, 2, 3}));
  EXPECT_EQ(source.Extra, 42);
  EXPECT_TRUE(source.Build());
  // The base class copies to the base class.
  TNavoEntity base;
  EXPECT_EQ(typeid(*base.Copy()), typeid(TNavoEntity));
}

TEST(Entity, UseWaveNeedsAllThreeWaveCallbacks) {
  const TOnWaveTransformation transform = [](const T3DCoordinate&, const T3DCoordinate&) { return T3DCoordinate{}; };
  const TOnWaveExtents extents = [](const T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) {};
  const TOnWaveTransformTriangle triangle = [](const T3DCoordinate&, T3DCoordinate&, T3DCoordinate&, T3DCoordinate&,
                                               T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) {};
  for (int mask = 0; mask < 16; ++mask) {
    TNavoEntity entity;
    if (mask & 1) entity.OnWaveTransformation = transform;
    if (mask & 2) entity.OnWaveExtents = extents;
    if (mask & 4) entity.OnWaveTransformTriangle = triangle;
    if (mask & 8) entity.OnRequestTransformation = [](T3DCoordinate, T3DCoordinate&) {};
    EXPECT_EQ(entity.UseWave(), (mask & 7) == 7) << mask;
  }
}

TEST(Entity, RequestTransformationInPlace) {
  TNavoEntity entity;
  entity.OnRequestTransformation = [](T3DCoordinate org, T3DCoordinate& out) {
    out = {org.X + 1, org.Y * 2, -org.Z};
    out.Y += org.Y;  // reads the original after writing: still the original
  };
  T3DCoordinate p{1, 2, 3};
  entity.OnRequestTransformation(p, p);
  EXPECT_EQ(p, (T3DCoordinate{2, 6, -3}));
}

TEST(Entity, SelectionWindowEdges) {
  // Plan view, 1 pixel per unit, origin at (0, 100): model (x, y) is pixel (x, 100 − y).
  TNavoTestViewport viewport(200, 200);
  viewport.View = fvPlan;
  viewport.Origin = {0, 100};
  TCountingEntity entity;
  struct TCase {
    T3DCoordinate Low, High;
    bool Inside;
  };
  const TRect rect{10, 20, 50, 60};  // x 10..49, y 20..59 on the screen
  const TCase cases[] = {
      {{10, 41, 0}, {49, 80, 0}, true},    // corners on the left and top edges: inside
      {{10, 41, 0}, {50, 60, 0}, false},   // x = 50 is the right edge: outside
      {{10, 40, 0}, {20, 60, 0}, false},   // y = 100 − 40 = 60 is the bottom edge: outside
      {{20, 50, 0}, {30, 70, 0}, true},
      {{20, 50, 0}, {80, 70, 0}, false},   // low corner in, high corner out
      {{-5, 50, 0}, {30, 70, 0}, false},
  };
  for (const TCase& c : cases) {
    entity.BoxLow = c.Low;
    entity.BoxHigh = c.High;
    entity.SetBuild(false);
    EXPECT_EQ(entity.InsideSelectionWindow(viewport, rect, false), c.Inside) << c.High.X << "," << c.High.Y;
    EXPECT_EQ(entity.InsideSelectionWindow(viewport, rect, true), c.Inside);  // partial changes nothing
  }
}

TEST(Entity, DrawSetsPensOnlyInWireframe) {
  TCountingEntity entity;
  entity.SetColor(clRed);
  entity.SetPenWidth(3);
  entity.SetPenStyle(psDashDot);
  const TNavoViewportMode shaded[] = {vmShade,         vmShadeGauss,   vmShadeDevelopable, vmShadeZebra, vmSmooth,
                                      vmMeanCurvature, vmMinCurvature, vmMaxCurvature,     vmEnvironmentMap};
  for (TNavoViewportMode mode : shaded) {
    TNavoTestViewport viewport;
    viewport.Mode = mode;
    entity.SetBuild(false);
    entity.Draw(viewport);
    EXPECT_TRUE(entity.Build());
    EXPECT_EQ(viewport.PenColor(), clBlack) << int(mode);
    EXPECT_EQ(viewport.PenWidth(), 1);
    EXPECT_EQ(viewport.PenStyle(), psSolid);
  }
  TNavoTestViewport viewport;
  entity.Draw(viewport);
  EXPECT_EQ(viewport.PenColor(), clRed);
  EXPECT_EQ(viewport.PenWidth(), 3);
  EXPECT_EQ(viewport.PenStyle(), psDashDot);
  EXPECT_TRUE(viewport.Canvas().Records.empty());  // the base draws nothing itself
}

}  // namespace
}  // namespace navo
