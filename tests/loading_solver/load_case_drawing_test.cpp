// A load case drawn into the recording viewport on the creased box barge: the slack
// tank's content at its fluid plane, the scene in the case's floating position, the
// waterline level in a body plan, an unsolved case upright and dry, the hull as crease
// edges, the critical points and labels drawn, and a drawing that leaves the model's hull,
// tanks, marks and points and its changed mark as it found them, also when it throws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading_solver/real_case.h"
#include "model/critical_point.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "support/test_viewport.h"
#include "tanks/box_compartment.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

// A colour chosen to be recognised again: the water test below looks for the bytes 10, 200, 30 in
// the recorded triangles.
constexpr TColor kWater = RGBColor(10, 200, 30);

// 8000 t at KG 6 and TCG 0.3 and a slack centre tank X 40 .. 60, Y ±5, Z 0 .. 4 with
// 200 t: the case lists to port.
struct THeeledCase {
  // The case is only set up here, not solved, so a test can draw it upright first or solve it when
  // it needs the floating position. The 0.3 m offset of the cargo is what makes it list.
  THeeledCase() {
    b.Ship.ProjectSettings().SetProjectUnderWaterColor(kWater);
    b.AddWeight(8000, 6, 0, 0.3f).SetDescription("Cargo");
    Slack = &b.AddTank(40, 60, -5, 5, 0, 4);
    SlackItem = &b.AddContent(*Slack, 200);
  }
  // A failed ASSERT leaves only this function; the calling test is marked failed but runs on. The
  // last check demands a heel over 1°, as a nearly upright case could not show whether the drawing
  // had been moved to its floating position.
  void Solve() {
    b.Solve();
    ASSERT_TRUE(b.Case->Solved());
    ASSERT_TRUE(b.Case->EquilibriumFound());
    ASSERT_GT(std::fabs(b.Solution().AngleOfHeel), 1.0f);
  }
  TNavoLoadCaseListDisplay& Display() { return b.List().Display(); }
  TRealBarge b;
  // Both pointers are borrowed from the barge above and are valid only as long as it is.
  TNavoTank* Slack = nullptr;
  TNavoLoadCaseItem* SlackItem = nullptr;
};

// A viewport of the barge's scene: 4 pixels per metre.
struct TSceneViewport : TNavoTestViewport {
  // At 4 pixels per metre the 100 m barge takes 400 of the 600 pixels across, so one pixel of
  // tolerance in the tests stands for 0.25 m.
  TSceneViewport(TNavoViewType Type, TNavoViewportMode Shading) : TNavoTestViewport(600, 300) {
    View = Type;
    Mode = Shading;
    Scale = 4.0f;
    ModelMin = {0, -10, 0};
    ModelMax = {100, 10, 10};
  }
  // Gathers both ways of drawing a line. The polylines come after the single segments, so the
  // result is not in drawing order.
  std::vector<TCanvasRecord> Lines() {
    std::vector<TCanvasRecord> lines = Canvas().RecordsOf(TCanvasCall::LineTo);
    for (const TCanvasRecord& r : Canvas().RecordsOf(TCanvasCall::Polyline)) lines.push_back(r);
    return lines;
  }
  // Keeps every z-buffer call that is not a line, whatever its shading.
  std::vector<TZBufferRecord> Triangles() const {
    std::vector<TZBufferRecord> out;
    for (const TZBufferRecord& r : ZBufferCalls)
      if (r.Call != TZBufferCall::DrawLine) out.push_back(r);
    return out;
  }
};

// True for a triangle whose corners share one height within 1 mm, which in a heeled scene tells a
// liquid's surface from the tilted tank panels.
bool Level(const TZBufferRecord& R) {
  return std::fabs(R.Points[0].Z - R.Points[1].Z) < 1e-3f && std::fabs(R.Points[0].Z - R.Points[2].Z) < 1e-3f;
}

TEST(LoadCaseDrawing, SlackContentTopLiesAtItsFluidPlaneInTheHeeledScene) {
  THeeledCase c;
  c.Solve();
  // Hides the hull so that its panels do not mix with those of the tank and its content.
  c.Display().SetShowHull(false);
  TSceneViewport view(fvProfile, vmShade);
  c.b.Case->Draw(view);
  const T3DPlane fluid = c.SlackItem->TankProperties().Fluidplane;
  ASSERT_GT(std::fabs(fluid.c), 0.5f);
  // Solves a·x + b·y + c·z + d = 0 for z at x = 50, y = 0, the middle of the tank; the check above
  // keeps the division away from a small c. The plane is in ship axes, so the point still has to
  // pass through TransformPoint. Being level in the scene, the plane has one screen height and a
  // single point is enough.
  const T3DCoordinate onPlane{50.0f, 0.0f, -(fluid.a * 50.0f + fluid.d) / fluid.c};
  const int32_t expected = view.Project(c.b.Case->TransformPoint(onPlane)).Y;
  int32_t level = 0;
  for (const TZBufferRecord& r : view.Triangles()) {
    if (!Level(r)) continue;  // the tank's walls, top and bottom are tilted in the scene
    ++level;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(view.Project(r.Points[k]).Y, expected, 2);
  }
  // Without this the test would pass if no level triangle had been drawn at all.
  EXPECT_GT(level, 0);
}

TEST(LoadCaseDrawing, TheHullIsDrawnWherePointsTransformAndTheWaterlineIsLevel) {
  THeeledCase c;
  c.Solve();
  // With hull and tanks off, what remains in thin pen should be the crease edges alone, which the
  // last loop of this part relies on.
  c.Display().SetShowHull(false);
  c.Display().SetShowTanks(false);
  const TColor edge = c.b.Ship.Preferences().FEdgeColor;
  TSceneViewport profile(fvProfile, vmWireFrame);
  c.b.Case->Draw(profile);
  // Every crease edge of the hull drawn from its points moved to the floating position,
  // in the edge colour.
  std::vector<std::pair<TPoint, TPoint>> drawn;
  // Colour and pen width together pick out the edges; the waterline is drawn with a pen 2 wide.
  for (const TCanvasRecord& r : profile.Canvas().RecordsOf(TCanvasCall::LineTo))
    if (r.Pen.Color == edge && r.Pen.Width == 1) drawn.emplace_back(r.Points[0], r.Points[1]);
  int32_t creases = 0;
  // Walks the faces' own edges, so a crease shared by two faces is checked twice; that is
  // harmless, since each check only looks for a matching segment.
  for (const auto& layer : c.b.Ship.Surface().Layers())
    for (const TNavoSubdivisionControlFace* face : layer->Faces())
      for (const TNavoSubdivisionEdge* e : face->ControlEdges()) {
        if (!e->Crease()) continue;
        ++creases;
        const TPoint p1 = profile.Project(c.b.Case->TransformPoint(e->StartPoint()->Coordinate()));
        const TPoint p2 = profile.Project(c.b.Case->TransformPoint(e->EndPoint()->Coordinate()));
        // The end points are whole pixels and can be compared exactly, but the drawing may run an
        // edge from either end, so both directions count as a match.
        const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) {
          return (d.first == p1 && d.second == p2) || (d.first == p2 && d.second == p1);
        });
        EXPECT_TRUE(found) << p1.X << "," << p1.Y << " - " << p2.X << "," << p2.Y;
      }
  EXPECT_GT(creases, 0);
  // Hull off: nothing of the hull in another colour (the waterline is the only wide pen).
  for (const TCanvasRecord& r : profile.Lines()) {
    if (r.Pen.Width == 1) {
      EXPECT_EQ(r.Pen.Color, edge);
    }
  }

  // The body plan looks along the ship, where a heel would show as a slope: a waterline left in
  // ship axes would not be level here.
  TSceneViewport body(fvBodyplan, vmWireFrame);
  c.b.Case->Draw(body);
  std::vector<int32_t> heights;
  for (const TCanvasRecord& r : body.Lines())
    if (r.Pen.Width == 2)
      for (const TPoint& p : r.Points) heights.push_back(p.Y);
  ASSERT_FALSE(heights.empty());
  // Compares the highest and lowest point of all wide-pen lines together, allowing one pixel for
  // rounding. This also fails if there are several level lines at different heights.
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  EXPECT_LE(*high - *low, 1);
}

TEST(LoadCaseDrawing, AnUnsolvedCaseStandsUprightWithoutWaterOrWaterline) {
  // The solved case is the control: it shows that water and waterline can be found by these
  // checks, so their absence in the unsolved case means something.
  for (const bool solved : {true, false}) {
    SCOPED_TRACE(solved);
    THeeledCase c;
    if (solved) c.Solve();
    TSceneViewport shaded(fvPerspective, vmShade);
    c.b.Case->Draw(shaded);
    // Looks at the first corner's colour only, and needs the water to reach the buffer in exactly
    // the project's colour.
    const auto water = [](const TZBufferRecord& R) {
      return R.Colors.size() >= 3 && R.Colors[0] == 10 && R.Colors[1] == 200 && R.Colors[2] == 30;
    };
    const auto triangles = shaded.Triangles();
    // Something must be drawn in both cases, or an empty picture would count as one without water.
    EXPECT_GT(triangles.size(), 0u);
    EXPECT_EQ(std::any_of(triangles.begin(), triangles.end(), water), solved);
    TSceneViewport wire(fvBodyplan, vmWireFrame);
    c.b.Case->Draw(wire);
    const auto lines = wire.Lines();
    // The waterline is known by its pen width of 2, as in the body plan test above.
    EXPECT_EQ(std::any_of(lines.begin(), lines.end(), [](const TCanvasRecord& r) { return r.Pen.Width == 2; }), solved);
  }
}

TEST(LoadCaseDrawing, UnsolvedHopperIsDrawnEmpty) {
  THeeledCase c;
  TNavoTank& hopper = c.b.AddTank(20, 30, -4, 4, 1, 6);
  // The hopper gets an item but the case is not solved, so no level in it has been worked out.
  c.b.Case->NewItem(ltHopperOpen)->AddItem(&hopper);
  c.Display().SetShowHull(false);
  c.Display().SetShowTanks(false);
  TSceneViewport view(fvProfile, vmShade);
  c.b.Case->Draw(view);
  const auto triangles = view.Triangles();
  ASSERT_FALSE(triangles.empty());
  // Every triangle has to be translucent: a single opaque one would mean that content is shown in
  // the hopper. The check for an empty list before it keeps the loop from passing on nothing.
  for (const TZBufferRecord& r : triangles) EXPECT_LT(r.Alpha, 255);
}

TEST(LoadCaseDrawing, OnlyDownfloodingAndWeatherTightPointsAreDrawn) {
  THeeledCase c;
  // The order matters: each name's index is cast to the point type below, so the names must follow
  // the values of the enumeration.
  const char* names[] = {"Marker", "Downflooding", "Weathertight", "Deckline", "Marginline", "Connection"};
  for (int32_t t = 0; t < 6; ++t) {
    TNavoCriticalPoint* p = c.b.Ship.AddCriticalPoint();
    p->SetDescription(names[t]);
    p->SetPointType(static_cast<TNavoCriticalPointType>(t));
    // Spread along the deck at x = 10, 20 .. 60, one point to each type.
    p->SetPoint({10.0f * static_cast<float>(t + 1), 0.0f, 9.0f});
  }
  TSceneViewport view(fvProfile, vmWireFrame);
  c.b.Case->Draw(view);
  std::string texts;
  // The separator keeps a name from being found across the end of one label and the start of the
  // next.
  for (const TCanvasRecord& r : view.Canvas().RecordsOf(TCanvasCall::TextOut)) texts += r.Text + "|";
  for (int32_t t = 0; t < 6; ++t)
    EXPECT_EQ(texts.find(names[t]) != std::string::npos, t == ctDownFlooding || t == ctWeatherTight) << names[t];
  c.Display().SetShowCriticalPoints(false);
  // A fresh viewport, because the first still holds the labels recorded with the points shown.
  TSceneViewport hidden(fvProfile, vmWireFrame);
  c.b.Case->Draw(hidden);
  std::string none;
  for (const TCanvasRecord& r : hidden.Canvas().RecordsOf(TCanvasCall::TextOut)) none += r.Text;
  EXPECT_EQ(none.find("Downflooding"), std::string::npos);
}

TEST(LoadCaseDrawing, FixedLabelsTankLabelsAndEmptyTanks) {
  THeeledCase c;
  // An item without weight, to be labelled in grey where the 8000 t cargo is labelled in red.
  c.b.AddWeight(0, 3, 10).SetDescription("Spare");
  TSceneViewport view(fvProfile, vmWireFrame);
  c.b.Case->Draw(view);
  bool cargo = false, spare = false;
  for (const TCanvasRecord& r : view.Canvas().RecordsOf(TCanvasCall::TextOut)) {
    // The texts are compared with the function that makes them, so this part checks that they are
    // drawn and in which colour; their wording is checked further down.
    if (r.Text == FixedItemLabel("Cargo", 8000)) {
      cargo = true;
      EXPECT_EQ(r.Font.Color, clRed);
    }
    if (r.Text == FixedItemLabel("Spare", 0)) {
      spare = true;
      EXPECT_EQ(r.Font.Color, RGBColor(75, 75, 75));
    }
  }
  EXPECT_TRUE(cargo);
  EXPECT_TRUE(spare);
  EXPECT_EQ(FixedItemLabel("Cargo", 8000), "Cargo(8000.0 tons.)");
  // A match at position 0 means the label starts with "Spare("; what follows the bracket for a
  // weightless item is left open.
  EXPECT_EQ(FixedItemLabel("Spare", 0).rfind("Spare(", 0), 0u);

  // An empty tank: drawn with "show empty tanks" off only for a dry-cargo group.
  for (const TNavoWeightGroupType type : {pdLiquids, pdDryCargo}) {
    SCOPED_TRACE(type);
    TRealBarge b;
    TNavoWeightGroup* group = b.Ship.AddWeightGroup();
    group->SetWeightGroupType(type);
    TNavoTank& tank = b.AddTank(10, 20, -3, 3, 0, 4);
    // The tank finds its group by index, so the group has to be in the ship before this is set.
    tank.SetWeightGroupIndex(group->WeightGroupindex());
    b.AddContent(tank, 0);
    // With the hull off, the empty tank is the only source of triangles, and the picture is empty
    // exactly when the tank is skipped.
    b.List().Display().SetShowHull(false);
    b.List().Display().SetShowEmptyTanks(false);
    TSceneViewport shaded(fvProfile, vmShade);
    b.Case->Draw(shaded);
    EXPECT_EQ(shaded.Triangles().empty(), type != pdDryCargo);
  }
}

// A compartment that fails as it is built.
class TThrowingCompartment : public TNavoTankBoxCompartment {
 public:
  using TNavoTankBoxCompartment::TNavoTankBoxCompartment;
  // Replaces the build altogether, so the exception leaves from inside whatever asked for the
  // compartment's geometry.
  void Rebuild() override { throw std::runtime_error("broken compartment"); }
};

TEST(LoadCaseDrawing, DrawingLeavesTheModelAsItFoundItAlsoWhenItThrows) {
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws);
    THeeledCase c;
    // A moveable tank object, inactive, placed by a fixed item; a non-buoyant tank; a
    // draft mark and a downflooding point.
    TNavoTank& moveable = c.b.AddTank(70, 80, -2, 2, 5, 7);
    // Starts inactive so that a drawing which activates the tank to show the object must put it
    // back; the value is compared after the drawings.
    moveable.SetActive(false);
    TNavoMoveableObjectList& objects = *c.b.List().NewObjectList();
    objects.SetWeightGroup(c.b.Ship.GetWeightGroup(0));
    TNavoMoveableObjectPosition* position = objects.NewPosition(0);
    position->SetPosition({75, 0, 6});
    TNavoMoveableObject* object = objects.NewObject(0);
    object->SetWeight(5);
    object->SetTank(&moveable);
    c.b.Case->UpdateObjectPosition(object, position);
    // The object counts as a tank object once it has a tank; this makes sure that the case really
    // covers that kind.
    ASSERT_EQ(object->ObjectType(), moTank);
    TNavoTank& open = c.b.AddTank(5, 10, -2, 2, 0, 3);
    open.SetNonBuoyant(true);
    c.b.Ship.AddCriticalPoint()->SetPointType(ctDownFlooding);
    // Solved before the broken tank is added, which keeps the throwing compartment out of the
    // solve and leaves it to the drawing.
    c.Solve();
    if (throws) {
      TNavoTank& broken = *c.b.Ship.TankList().AddNewTank();
      broken.AddCompartment(std::make_unique<TThrowingCompartment>(&c.b.Ship));
      c.b.Case->NewItem(ltTank)->AddItem(&broken);
    }
    const bool wasActive = moveable.Active();
    // Hidden layers with a blend of 200 are settings a drawing of the hull is likely to override,
    // so a missed restore shows up in the checks at the end.
    for (const auto& layer : c.b.Ship.Surface().Layers()) {
      layer->SetVisible(false);
      layer->AlphaBlend = 200;
    }
    // The set-up has altered the model; the mark is cleared here so that only the drawings could
    // set it again.
    c.b.Ship.SetFileChanged(false);
    // Both modes draw the same case in turn, so the second starts from whatever the first left
    // behind, also after an exception.
    for (const TNavoViewportMode mode : {vmWireFrame, vmShade}) {
      TSceneViewport view(fvPerspective, mode);
      if (throws)
        EXPECT_THROW(c.b.Case->Draw(view), std::runtime_error);
      else
        c.b.Case->Draw(view);
    }
    EXPECT_FALSE(c.b.Ship.FileChanged());
    EXPECT_EQ(moveable.Active(), wasActive);
    // A transformation left in place would go on moving the hull, tanks or points in later
    // drawings, so each must be empty again, for the tank that threw as well.
    EXPECT_FALSE(static_cast<bool>(c.b.Ship.Surface().OnRequestTransformation));
    EXPECT_FALSE(c.b.Ship.Surface().UseWave());
    for (int32_t i = 0; i < c.b.Ship.TankList().NumberOfTanks(); ++i)
      EXPECT_FALSE(static_cast<bool>(c.b.Ship.TankList().Tank(i)->OnRequestTransformation));
    for (int32_t i = 0; i < c.b.Ship.NumberOfCriticalPoints(); ++i)
      EXPECT_FALSE(static_cast<bool>(c.b.Ship.GetCriticalPoint(i)->OnRequestTransformation));
    for (const auto& layer : c.b.Ship.Surface().Layers()) {
      EXPECT_FALSE(layer->Visible());
      EXPECT_EQ(layer->AlphaBlend, 200);
    }
  }
}

// A box compartment that reports an error after every build, its mesh built all the same.
class TFailingCompartment : public TNavoTankBoxCompartment {
 public:
  using TNavoTankBoxCompartment::TNavoTankBoxCompartment;
  void Rebuild() override {
    // The mesh is built first and the error raised afterwards. The compartment therefore has
    // geometry that could be drawn, and a missing picture can only be due to the error.
    TNavoTankBoxCompartment::Rebuild();
    FError = true;
  }
};

TEST(LoadCaseDrawing, AnItemInErrorDrawsNothing) {
  struct TPicture {
    size_t Triangles = 0, Lines = 0;
    std::string Texts;
  };
  // Reduces a drawing to its counts and label texts, in a new viewport each time so that nothing
  // carries over.
  const auto draw = [](TNavoLoadCase& Case, TNavoViewportMode Mode) {
    TSceneViewport view(fvProfile, Mode);
    Case.Draw(view);
    TPicture p{view.Triangles().size(), view.Lines().size(), {}};
    for (const TCanvasRecord& r : view.Canvas().RecordsOf(TCanvasCall::TextOut)) p.Texts += r.Text + "|";
    return p;
  };
  THeeledCase c;
  // A tank of the case's own list whose compartment fails, in an item of its own, with
  // tank labels and empty tanks shown: were it drawn, it would add lines, panels or a label.
  c.Display().SetShowEmptyTanks(true);
  c.Display().SetShowTankLabels(true);
  // Taken before the broken tank exists, one picture per mode; the later pair must be the same, as
  // the case itself is otherwise unchanged.
  const TPicture before[2] = {draw(*c.b.Case, vmWireFrame), draw(*c.b.Case, vmShade)};
  TNavoTank& broken = *c.b.Ship.TankList().AddNewTank();
  broken.SetDescription("Broken");
  auto failing = std::make_unique<TFailingCompartment>(&c.b.Ship);
  failing->SetClipShell(false);
  tanktest::SetBox(*failing, "20", "30", "0", "4", "1", "5");
  failing->SetCompartmentSide(csCenter);
  // The compartment is set up completely before it is handed over; after the move the local
  // pointer is null.
  broken.AddCompartment(std::move(failing));
  TNavoLoadCaseItem& item = *c.b.Case->NewItem(ltTank);
  item.AddItem(&broken);
  // Given a weight so that the item is not skipped merely for being empty. The check that follows
  // confirms that the compartment's error has reached the item.
  item.SetWeight(50);
  ASSERT_TRUE(item.Error());
  const TPicture after[2] = {draw(*c.b.Case, vmWireFrame), draw(*c.b.Case, vmShade)};
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(after[m].Triangles, before[m].Triangles);
    EXPECT_EQ(after[m].Lines, before[m].Lines);
    EXPECT_EQ(after[m].Texts, before[m].Texts);
    // Equal texts already imply this, but it names the label that must not appear.
    EXPECT_EQ(after[m].Texts.find("Broken"), std::string::npos);
  }
}

TEST(LoadCaseDrawing, NothingIsDrawnWhileTheHullIsLent) {
  THeeledCase c;
  c.Solve();
  TSceneViewport view(fvProfile, vmWireFrame);
  {
    // The lending lasts as long as this object, to the end of the block. It needs its name: an
    // unnamed temporary would end at once and the drawing would go ahead.
    const TNavoHullLent lent(&c.b.List());
    c.b.Case->Draw(view);
    EXPECT_TRUE(view.Canvas().Records.empty());
  }
  // The same viewport, still without records, now receives the drawing; this shows that the lent
  // hull was the reason for the empty one.
  c.b.Case->Draw(view);
  EXPECT_FALSE(view.Canvas().Records.empty());
}

// A set given from outside the model judges openings of the case's model.
TEST(LoadCaseDrawing, GZCurveOfAGivenSetTakesTheCasesModel) {
  THeeledCase c;
  // Made with no ship, and declared after the case, so it is destroyed first and the ship pointer
  // it later receives does not outlive the ship.
  TNavoCriterionSection own(nullptr);
  auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
  gm->SetRequiredGM(1.0f);
  own.Add(std::move(gm));
  EXPECT_FALSE(c.b.Case->DrawGZCurve(200, 150, &own).has_value());
  // The refused drawing of an unsolved case has not touched the given set: it still has no ship.
  EXPECT_EQ(own.Navoship(), nullptr);
  c.Solve();
  const std::optional<TBitmap> picture = c.b.Case->DrawGZCurve(200, 150, &own);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width(), 200);
  // The set keeps the case's ship after the drawing, so a caller's own set comes back changed in
  // this respect.
  EXPECT_EQ(own.Navoship(), &c.b.Ship);
}

}  // namespace
}  // namespace navo::test
