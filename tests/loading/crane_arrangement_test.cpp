// The crane arrangement: its default views, the cranes drawn in the items' poses with
// their reach circles in plans, sections that skip the cranes they do not cut, ballast
// tanks filled from tank items only, every device, tank and the model's changed mark left
// as found, and the crane items a case gets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/mesh/poly_mesh.h"
#include "loading/crane_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_crane.h"
#include "model/project_settings.h"
#include "model/weight_group.h"
#include "platform/colors.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "loading_fixture.h"
#include "support/test_viewport.h"

namespace navo {
namespace {

// Crane arrangements are drawn onto a viewport that records its canvas calls, and the tests judge
// the picture from those records: polygons by brush colour, polylines by pen and number of points.
// The scene fixture owns a ship with one load case and hands out cranes and crane items that refer
// to them. A test adds devices and items first, then views, and then draws the case. Cranes share
// one colour of their own, which is how their faces are told from the rest of the drawing.
constexpr TColor kCraneColor = RGBColor(220, 160, 40);

// Members are initialised in the order they stand in: List and Arrangement are references into
// Ship, and Case is made through List, so neither may move above what it uses.
struct TCraneScene {
  ScopedHeadlessUi Ui;
  TNavoShip Ship;
  TNavoLoadCaseList& List = Ship.LoadCases();
  TNavo2DCraneArrangement& Arrangement = Ship.Loading().FCraneArrangement;
  TNavoLoadCase* Case = List.NewLoadCase();

  // The list owns the crane; the pointer returned is borrowed and serves while the list keeps it.
  TNavoLoadCrane* AddCrane(const T3DCoordinate& At) {
    TNavoLoadCrane* crane = List.AddCrane(std::make_unique<TNavoLoadCrane>(&List));
    crane->SetAttachPoint(At);
    crane->SetColor(kCraneColor);
    return crane;
  }
  // Slewing and running length come from the caller; the topping angle stays whatever the item
  // has, so a test that depends on it must set it.
  TNavoLoadCaseItem* CraneItem(TNavoLoadCrane* Crane, float Slewing, float Running) {
    TNavoLoadCaseItem* item = Case->NewItem(ltCrane);
    item->AddItem(Crane);
    item->SetSlewingAngle(Slewing);
    item->SetRunningLength(Running);
    return item;
  }
};

// The coordinates are copied out, so the result remains a snapshot when the device's mesh is posed
// or rebuilt later.
std::vector<T3DCoordinate> MeshPoints(const TNavoLoadCraneBase& Device) {
  std::vector<T3DCoordinate> points;
  for (const TNavoPolyMeshPoint* p : Device.Surface().PointList()) points.push_back(p->Coordinate());
  return points;
}

TEST(CraneArrangement, DefaultViewsAreAProfileTwoPlansAndASectionPerCrane) {
  TCraneScene scene;
  scene.Ship.ProjectSettings().SetProjectDraft(4.0f);
  scene.AddCrane({12.0f, 3.0f, 8.0f});
  scene.AddCrane({60.0f, -3.0f, 8.0f});
  // This view must disappear: SetDefaultViews replaces the list, and if it only added to it there
  // would be six views and a plan at 99 in front.
  scene.Arrangement.NewView(fvPlan)->SetDistance(99.0f);
  scene.Arrangement.SetDefaultViews();
  const struct {
    TNavoViewType Type;
    // The second distance, 4, is the project draft set above, and the two body plans stand at the
    // X of the crane feet, 12 and 60, in the order the cranes were added.
    float Distance;
  } expected[] = {{fvProfile, 0.0f}, {fvPlan, 4.0f}, {fvPlan, 7.5f}, {fvBodyplan, 12.0f}, {fvBodyplan, 60.0f}};
  ASSERT_EQ(scene.Arrangement.NumberOfViews(), 5);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(scene.Arrangement.GetView(i)->ViewType(), expected[i].Type) << i;
    EXPECT_FLOAT_EQ(scene.Arrangement.GetView(i)->Distance(), expected[i].Distance) << i;
  }
}

TEST(CraneArrangement, DrawingLeavesEveryDeviceAndTheModelAsFound) {
  TCraneScene scene;
  TNavoLoadCrane* crane = scene.AddCrane({15.0f, 0.0f, 5.0f});
  crane->BuildSurface();
  // The device's wire of 2 differs from the 9 in the item, and the item is slewed to 70, so an
  // item pose left on the device would show in the checks below.
  crane->SetRunningLength(2.0f);
  const std::vector<T3DCoordinate> rest = MeshPoints(*crane);
  const TNavoDevicePose pose = crane->Pose();
  scene.CraneItem(crane, 70.0f, 9.0f);
  scene.Arrangement.SetDefaultViews();
  // Building the scene may have marked the model as changed; with the mark cleared here, finding
  // it set afterwards can only come from the drawing.
  scene.Ship.SetFileChanged(false);

  TNavoTestViewport viewport(600, 400);
  viewport.View = fvPlan;
  scene.Arrangement.Draw(viewport, scene.Case, nullptr);

  const std::vector<T3DCoordinate> after = MeshPoints(*crane);
  ASSERT_EQ(after.size(), rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    // Comparing the bytes rather than the values demands the very same floats: a mesh turned back
    // by the opposite angle, with its rounding errors, would not pass.
    EXPECT_EQ(std::memcmp(&after[i], &rest[i], sizeof(T3DCoordinate)), 0) << i;
  }
  EXPECT_EQ(crane->RunningLength(), pose.RunningLength);
  EXPECT_EQ(crane->SlewingAngle(), pose.First);
  EXPECT_EQ(crane->ToppingAngle(), pose.Second);
  EXPECT_FALSE(scene.Ship.FileChanged());
  EXPECT_EQ(scene.Arrangement.ActiveLoadCase(), nullptr);
  // The crane was drawn: faces in its colour, and its wire 2 pixels wide.
  size_t faces = 0, wires = 0;
  for (const TCanvasRecord& r : viewport.Canvas().Records) {
    // Each comparison yields 0 or 1, so the sums count the matching records.
    faces += r.Call == TCanvasCall::Polygon && r.Brush.Color() == kCraneColor;
    wires += r.Call == TCanvasCall::Polyline && r.Pen.Width == 2 && r.Pen.Color == clBlack;
  }
  EXPECT_GT(faces, 0u);
  EXPECT_GE(wires, 1u);
}

TEST(CraneArrangement, SectionsSkipTheCranesTheirPlaneDoesNotCut) {
  TCraneScene scene;
  TNavoLoadCrane* crane = scene.AddCrane({15.0f, 0.0f, 5.0f});
  crane->BuildSurface();
  // The box starts inside out, so that the first real point replaces both corners.
  T3DCoordinate lo{1e10f, 1e10f, 1e10f}, hi{-1e10f, -1e10f, -1e10f};
  crane->Surface().Extents(lo, hi);
  // The rest mesh has to end short of 50, otherwise finding no faces there would not show that the
  // crane was skipped.
  ASSERT_LT(hi.X, 50.0f);
  // Slewed round, the jib would reach the plane at 50; the rest pose decides.
  TNavoLoadCaseItem* item = scene.CraneItem(crane, 0.0f, 2.0f);
  item->SetToppingAngle(0.0f);
  // Each call leaves a single body plan in the arrangement and draws on a new viewport, so faces
  // of an earlier call are not counted again.
  const auto facesIn = [&](float X) {
    scene.Arrangement.Clear();
    scene.Arrangement.NewView(fvBodyplan)->SetDistance(X);
    TNavoTestViewport viewport(400, 400);
    // The viewport looks at the arrangement as a flat sheet, and so stays a plan even though the
    // view on that sheet is a body plan.
    viewport.View = fvPlan;
    scene.Arrangement.Draw(viewport, scene.Case, nullptr);
    size_t faces = 0;
    for (const TCanvasRecord& r : viewport.Canvas().Records)
      faces += r.Call == TCanvasCall::Polygon && r.Brush.Color() == kCraneColor;
    return faces;
  };
  EXPECT_EQ(facesIn(50.0f), 0u);
  EXPECT_GT(facesIn(15.0f), 0u);
}

TEST(CraneArrangement, ReachCirclesInPlansHighlightTheActiveCrane) {
  TCraneScene scene;
  TNavoLoadCrane* first = scene.AddCrane({15.0f, 0.0f, 5.0f});
  TNavoLoadCrane* second = scene.AddCrane({60.0f, 0.0f, 5.0f});
  TNavoLoadCaseItem* active = scene.CraneItem(first, 30.0f, 2.0f);
  scene.CraneItem(second, 0.0f, 2.0f);
  scene.Arrangement.NewView(fvPlan)->SetDistance(7.5f);
  TNavoTestViewport viewport(800, 400);
  viewport.View = fvPlan;
  viewport.Scale = 4.0f;
  scene.Arrangement.Draw(viewport, scene.Case, active);

  // The outlines: 151 points each, maximum reach and reach per crane.
  std::vector<TCanvasRecord> circles;
  for (const TCanvasRecord& r : viewport.Canvas().Records)
    if (r.Call == TCanvasCall::Polyline && r.Points.size() == 151) circles.push_back(r);
  // Two cranes with two outlines each, in drawing order: 0 and 1 belong to the first crane, 2 and
  // 3 to the second, with the maximum reach before the present one.
  ASSERT_EQ(circles.size(), 4u);
  const TNavo2DArrangementView& view = *scene.Arrangement.GetView(0);
  const float reach = active->Reach();
  // A model point reaches the screen in two steps: the view places it on the sheet, then the
  // viewport turns the sheet into pixels.
  const TPoint centre =
      viewport.Project(view.Project({15.0f, 0.0f, 5.0f + first->JibAttachHeight()}, false));
  for (const TPoint& p : circles[1].Points)
    EXPECT_NEAR(std::hypot(p.X - centre.X, p.Y - centre.Y), reach * viewport.Scale, 1.0);
  EXPECT_EQ(circles[0].Pen.Style, psDot);
  EXPECT_EQ(circles[1].Pen.Color, clRed);
  EXPECT_EQ(circles[3].Pen.Color, clGray);
  // The active reach is filled green, the other grey.
  std::vector<TColor> fills;
  for (const TCanvasRecord& r : viewport.Canvas().Records)
    if (r.Call == TCanvasCall::Polygon && r.Points.size() == 151) fills.push_back(r.Brush.Color());
  // The order counts here too: the active crane was added first and is filled first.
  EXPECT_EQ(fills, (std::vector<TColor>{RGBColor(0, 128, 0), clGray}));
}

TEST(CraneArrangement, BallastTankItemsAreFilledFixedTankItemsShowEmpty) {
  TCraneScene scene;
  TNavoWeightGroup* ballast = scene.Ship.AddWeightGroup();
  ballast->SetWeightGroupType(pdWaterBallast);
  ballast->SetColor(RGBColor(0, 0, 200));
  // A tank names its group by index, and the group just added is the last one.
  const int32_t groupIndex = scene.Ship.NumberOfWeightGroups() - 1;
  TNavoTank* tanks[2];
  for (int32_t i = 0; i < 2; ++i) {
    tanks[i] = scene.Ship.TankList().AddNewTank();
    // The boxes run from X 10 to 20 and from 30 to 40, so a tank can be recognised by its aft
    // edge.
    tanktest::AddPlainBox(*tanks[i], i == 0 ? "10" : "30", i == 0 ? "20" : "40", "0", "4", "0", "3", csPort, 1.0f);
    tanks[i]->SetWeightGroupIndex(groupIndex);
    tanks[i]->SetActive(false);
  }
  TNavoLoadCaseItem* filled = scene.Case->NewItem(ltTank);
  filled->AddItem(tanks[0]);
  filled->SetWeight(60.0f);
  TNavoLoadCaseItem* fixed = scene.Case->NewItem(ltTank);
  fixed->AddItem(tanks[1]);
  // The type is changed after the tank is in the item, so the two items differ in type and weight
  // but both hold a ballast tank.
  fixed->SetLoadItemType(ltFixedTank);
  // A plane at 2 cuts both boxes, which lie between 0 and 4 in Y; a missing fill is therefore not
  // a missed tank.
  scene.Arrangement.NewView(fvProfile)->SetDistance(2.0f);
  scene.Ship.SetFileChanged(false);
  TNavoTestViewport viewport(600, 300);
  viewport.View = fvPlan;
  viewport.Scale = 5.0f;
  scene.Arrangement.Draw(viewport, scene.Case, nullptr);

  // The filled tank shows the group's colour below its level; the other none of it.
  const TNavo2DArrangementView& view = *scene.Arrangement.GetView(0);
  const int32_t x0 = viewport.Project(view.Project({10.0f, 2.0f, 0.0f}, false)).X;
  const int32_t x1 = viewport.Project(view.Project({30.0f, 2.0f, 0.0f}, false)).X;
  bool first = false, second = false;
  for (const TCanvasRecord& r : viewport.Canvas().Records) {
    if (r.Call != TCanvasCall::Polygon || r.Brush.Color() != ballast->GetColor()) continue;
    for (const TPoint& p : r.Points) {
      first = first || std::abs(p.X - x0) <= 1;
      // One pixel of play allows for rounding. At scale 5 the two aft edges are 100 pixels apart
      // and the first box ends 50 short of the second, so the tanks cannot be confused.
      second = second || std::abs(p.X - x1) <= 1;
    }
  }
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(tanks[0]->Active());
  EXPECT_FALSE(tanks[1]->Active());
  EXPECT_FALSE(scene.Ship.FileChanged());
}

TEST(CraneArrangement, EveryCraneGetsAnItemInANewCraneGroup) {
  TCraneScene scene;
  scene.AddCrane({15.0f, 0.0f, 5.0f});
  scene.AddCrane({60.0f, 0.0f, 5.0f});
  // The count before the update is also the index the new group gets.
  const int32_t groups = scene.Ship.NumberOfWeightGroups();
  scene.Case->SetSolved(true);
  int32_t solveEvents = 0;
  // The handler is set after the case was marked solved, so that call is not counted; adding Done
  // counts just the events that report true.
  scene.List.OnSolveLoadcase = [&](TNavoLoadCase*, bool Done) { solveEvents += Done; };
  EXPECT_TRUE(scene.Arrangement.UpdateLoadCase(scene.Case));
  ASSERT_EQ(scene.Ship.NumberOfWeightGroups(), groups + 1);
  const TNavoWeightGroup* group = scene.Ship.GetWeightGroup(groups);
  EXPECT_EQ(group->Description(), "Crane");
  EXPECT_EQ(group->FWeightGroupCargoType, wtNormal);
  int32_t items = 0;
  for (int32_t i = 0; i < scene.Case->Count(); ++i)
    if (scene.Case->GetItem(i)->LoadItemType() == ltCrane) {
      ++items;
      EXPECT_EQ(scene.Case->GetItem(i)->WeightGroup(), group);
    }
  EXPECT_EQ(items, 2);
  EXPECT_EQ(solveEvents, 1);
  // Nothing more to add, yet the case is unsolved again.
  scene.Case->SetSolved(true);
  // False means that no item was added, since both cranes have theirs; the solved mark is dropped
  // all the same.
  EXPECT_FALSE(scene.Arrangement.UpdateLoadCase(scene.Case));
  EXPECT_FALSE(scene.Case->Solved());
  // A locked case and a null case are both answered with false.
  scene.Case->SetLocked(true);
  EXPECT_FALSE(scene.Arrangement.UpdateLoadCase(scene.Case));
  EXPECT_FALSE(scene.Arrangement.UpdateLoadCase(nullptr));
  // The crane group of the default is another one.
  EXPECT_EQ(scene.Arrangement.GetDefaultWeightGroup()->FWeightGroupCargoType, wtCrane);
}

}  // namespace
}  // namespace navo
