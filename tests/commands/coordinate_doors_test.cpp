// Every door by which a coordinate reaches the model (the setters of control points,
// loose points, marker points and critical points, the commands that compute many points,
// the unit switch and the point imports), each tried with a point beyond the model space
// or no number: the refusal names the field or the operation, the point and the range,
// and the model stays byte for byte as it was, so its saved file opens again.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "barge_fixture.h"
#include "commands/edit/modelling_commands.h"
#include "commands/exchange/point_file_commands.h"
#include "foundation/stored_coordinates.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/crane.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "loading/weight_item.h"
#include "model/critical_point.h"
#include "model/marker.h"
#include "model/strength_envelope.h"
#include "ship/framework.h"
#include "ship/ship_resistance.h"
#include "tanks/box_compartment.h"
#include "tanks/box_conversion.h"
#include "tanks/tank_external.h"
#include "support/dxf_file.h"
#include "support/model_bytes.h"

namespace navo::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr const char* kRange = "lies outside its range, from -1000000 to 1000000.";

class CoordinateDoorsTest : public BargeCommandsTest {
 protected:
  CoordinateDoorsTest() {
    AddBox("Hold", 10, 30, -8, 8, 1, 9);
    auto marker = std::make_unique<TNavoMarker>(&ship);
    marker->Curve().Add({20, 5, 2});
    marker->Curve().Add({40, 6, 3});
    ship.Marker_Add(std::move(marker));
    TNavoCriticalPoint* point = ship.AddCriticalPoint();
    point->SetDescription("DL");
    point->SetPoint({50, 10, 10});
    BuildAsDrawn();
    ship.SetFileChanged(false);
  }
  // The tanks built as the window builds them when it draws them (a lazy build that the
  // saved record shows), so that the record before and after a refusal compare alike.
  void BuildAsDrawn() {
    T3DCoordinate min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    for (int32_t i = 0; i < ship.TankList().NumberOfTanks(); ++i) ship.TankList().Tank(i)->Extents(min, max);
  }
  TNavoSubdivisionControlPoint* Point(int32_t Index) { return ship.Surface().GetControlPoint(Index); }
  TNavoMarker& Marker() { return *ship.GetMarker(0); }
  TNavoCriticalPoint& Critical() { return *ship.GetCriticalPoint(0); }
  void Select(std::initializer_list<int32_t> Indices) {
    for (int32_t i : Indices) Point(i)->SetSelected(true);
  }
  void SelectAll() {
    for (int32_t i = 0; i < ship.Surface().NumberOfControlPoints(); ++i) Point(i)->SetSelected(true);
  }
  // A load case "Case" with a fixed weight "Far" at At.
  void AddFixedItem(const T3DCoordinate& At) {
    TNavoLoadCase* loadCase = ship.LoadCases().NewLoadCase();
    loadCase->SetDescription("Case");
    TNavoLoadCaseItem* item = loadCase->NewItem(ltFixed);
    item->SetDescription("Far");
    item->SetWeight(10);
    item->SetCentreOfGravity(At);
  }
  // A moveable-object list "Covers" with a position "Open" at At and an object "Hatch"
  // whose centre stands Offset from its placing point.
  void AddCover(const T3DCoordinate& At, const T3DCoordinate& Offset) {
    TNavoMoveableObjectList* covers = ship.LoadCases().NewObjectList();
    covers->SetDescription("Covers");
    TNavoMoveableObjectPosition* open = covers->NewPosition(0);
    open->SetDescription("Open");
    open->SetPosition(At);
    TNavoMoveableObject* hatch = covers->NewObject(0);
    hatch->SetDescription("Hatch");
    hatch->SetWeight(5);
    hatch->SetCOG(Offset);
    hatch->SetDefaultPosition(open);
  }
  // The hold's box turned into an external geometry placed with Scale and Translation.
  void WrapHold(const T3DCoordinate& Scale, const T3DCoordinate& Translation) {
    auto& box = static_cast<TNavoTankBoxCompartment&>(*ship.TankList().Tank(0)->Compartment(0));
    ASSERT_TRUE(ConvertToExternalCompartment(
        box, [this] { return ship.TankList().AddExternalTank(std::make_unique<TNavoTankExternal>()); }));
    box.SetExtTankScale(Scale);
    box.SetExtTankTranslation(Translation);
  }
  std::string File(const std::string& Name, const std::string& Text) {
    const std::string name = folder.File(Name);
    WriteText(name, Text);
    dialogs.FileNameAnswers = {name};
    return name;
  }
};

// The fixture with its parts open to the table's rows, one fresh model per row.
class CoordinateDoorsTable : public CoordinateDoorsTest {
 public:
  void TestBody() override {}
  using CoordinateDoorsTest::BuildAsDrawn;
  using CoordinateDoorsTest::Critical;
  using CoordinateDoorsTest::File;
  using CoordinateDoorsTest::Marker;
  using CoordinateDoorsTest::Point;
  using CoordinateDoorsTest::AddBox;
  using CoordinateDoorsTest::AddFixedItem;
  using CoordinateDoorsTest::AddCover;
  using CoordinateDoorsTest::WrapHold;
  using CoordinateDoorsTest::Select;
  using CoordinateDoorsTest::SelectAll;
  using CoordinateDoorsTest::dialogs;
  using CoordinateDoorsTest::edit;
  using CoordinateDoorsTest::ship;
  using CoordinateDoorsTest::ui;
};

// A door: how it is tried and what its refusal must say. Prepare brings the model to where
// the door is open (points selected, a point far out) before the model is taken as it was.
struct TDoor {
  const char* Name;
  std::function<void(CoordinateDoorsTable&)> Prepare;
  std::function<void(CoordinateDoorsTable&)> Try;
  std::vector<std::string> Says;
};

// The refusal as thrown, or as shown to the user.
std::string Refusal(CoordinateDoorsTable& Model, const TDoor& Door) {
  Model.ui->Shown.clear();
  try {
    Door.Try(Model);
  } catch (const std::exception& error) {
    return error.what();
  }
  std::string shown;
  for (const auto& message : Model.ui->Shown) shown += message.text + "\n";
  return shown;
}

std::vector<TDoor> Doors() {
  using T = CoordinateDoorsTable;
  const auto none = [](T&) {};
  // A point within the model space that a switch to feet carries beyond it.
  const auto farOut = [](T& t) { t.ship.Surface().GetControlPoint(3)->SetCoordinate({400000, 0, 0}); };
  return {
      {"control point", none, [](T& t) { t.ship.Surface().GetControlPoint(5)->SetCoordinate({2e6f, 0, 3}); },
       {std::string("Control point 5: the x-coordinate 2000000 ") + kRange}},
      {"control point NaN", none, [](T& t) { t.ship.Surface().GetControlPoint(5)->SetCoordinate({0, kNaN, 3}); },
       {"Control point 5: the y-coordinate is not a number (NaN)."}},
      {"control point direct", none,
       [](T& t) { t.ship.Surface().GetControlPoint(2)->SetCoordinateDirect({0, 0, -4e6f}); },
       {std::string("Control point 2: the z-coordinate -4000000 ") + kRange}},
      {"loose point", none, [](T& t) { t.ship.Surface().AddControlPoint({4e6f, 0, 0}); },
       {std::string("A new control point: the x-coordinate 4000000 ") + kRange}},
      {"marker point", none, [](T& t) { t.ship.GetMarker(0)->Curve().SetPoints(1, {0, 0, 4e6f}); },
       {std::string("Point 1 of a marker: the z-coordinate 4000000 ") + kRange}},
      {"marker point added", none, [](T& t) { t.ship.GetMarker(0)->Curve().Add({kNaN, 0, 0}); },
       {"Point 2 of a marker: the x-coordinate is not a number (NaN)."}},
      {"marker translation", none, [](T& t) { t.ship.GetMarker(0)->Translate({0, 999995, 0}); },
       {"Point 1 of a marker: the y-coordinate 1000001 ", kRange}},
      {"critical point", none, [](T& t) { t.ship.GetCriticalPoint(0)->SetPoint({4e6f, 0, 0}); },
       {std::string("The critical point \"DL\": the x-coordinate 4000000 ") + kRange}},
      {"critical point NaN", none, [](T& t) { t.ship.GetCriticalPoint(0)->SetPoint({0, 0, kNaN}); },
       {"The critical point \"DL\": the z-coordinate is not a number (NaN)."}},
      {"control point window", [](T& t) { t.ship.Surface().GetControlPoint(5)->SetSelected(true); },
       [](T& t) { EXPECT_FALSE(t.edit.Modelling().Point_SetCoordinate(0, "2000000")); },
       {std::string("X coordinate refused at control point 5: the x-coordinate 2000000 ") + kRange}},
      {"control point window, relative", [](T& t) { t.ship.Surface().GetControlPoint(5)->SetSelected(true); },
       [](T& t) { EXPECT_FALSE(t.edit.Modelling().Point_SetCoordinate(2, "@2000000,5")); },
       {"Z coordinate refused at control point 5: the z-coordinate", kRange}},
      {"step buttons", [](T& t) { t.ship.Surface().GetControlPoint(5)->SetSelected(true); },
       [](T& t) { t.edit.Modelling().Point_MoveSelected({2e6f, 0, 0}); },
       {"Point move refused at control point 5: the x-coordinate", kRange}},
      {"dragged point", none,
       [](T& t) { EXPECT_FALSE(t.ship.MoveControlPoint(t.ship.Surface().GetControlPoint(4), {0, 3e6f, 0})); },
       {std::string("Point move refused at control point 4: the y-coordinate 3000000 ") + kRange}},
      {"scale", none, [](T& t) { t.edit.Modelling().Model_Scale({1e5f, 1e5f, 1e5f}, false, true); },
       {"Scale refused at control point ", kRange}},
      {"move", none, [](T& t) { t.edit.Modelling().Model_Move({999990, 0, 0}, false, true); },
       {"Move refused at control point ", kRange}},
      {"move dialog, all points",
       [](T& t) {
         for (int32_t i = 0; i < t.ship.Surface().NumberOfControlPoints(); ++i) t.Point(i)->SetSelected(true);
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{0, 0, 999995}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at ", "z-coordinate", kRange}},
      {"scale dialog, three points", [](T& t) { t.Select({1, 2, 3}); },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{1e6f, 1e6f, 1e6f}};
         t.edit.Modelling().Face_Scale();
       },
       {"Scale refused at control point ", kRange}},
      {"move dialog, three points",
       [](T& t) {
         const T3DCoordinate p = t.Point(1)->Coordinate();
         t.Point(1)->SetCoordinate({50, p.Y, p.Z});
         t.Select({1, 2, 3});
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{999990, 0, 0}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at control point 1: the x-coordinate", kRange}},
      {"scale with every point locked",
       [](T& t) {
         for (int32_t i = 0; i < t.ship.Surface().NumberOfControlPoints(); ++i) t.Point(i)->SetLocked(true);
         t.Critical().SetPoint({1, 1, 1});
       },
       [](T& t) { t.edit.Modelling().Model_Scale({1, 1, 150000}, false, false); },
       {"Scale refused at ", kRange}},
      {"switch to feet", farOut,
       [](T& t) { t.ship.ProjectSettings().SetProjectUnits(fuImperial_FT); },
       {"The switch to feet refused at control point 3: the x-coordinate 13123", kRange}},
      {"scale dialog, a load-case item far out",
       [](T& t) {
         t.AddFixedItem({400000, 0, 1});
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{10, 10, 10}};
         t.edit.Modelling().Face_Scale();
       },
       {"Scale refused at the item \"Far\" of the load case \"Case\": the longitudinal centre of gravity 4000000 ",
        kRange}},
      {"switch to feet, a load-case item far out", [](T& t) { t.AddFixedItem({400000, 0, 1}); },
       [](T& t) { t.ship.ProjectSettings().SetProjectUnits(fuImperial_FT); },
       {"The switch to feet refused at the item \"Far\" of the load case \"Case\": the longitudinal centre of gravity "
        "13123",
        kRange}},
      {"move dialog, a tank in error",
       [](T& t) {
         // Cut by a hull it lies far from.
         TNavoTank* broken = t.AddBox("Broken", 999980, 999990, 0, 4, 1, 5);
         broken->Compartment(0)->SetClipShell(true);
         T3DCoordinate min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
         broken->Extents(min, max);
         EXPECT_GT(min.X, max.X) << "a tank in error has no box";
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{20, 0, 0}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at the tank \"Broken\": the forward boundary 1000010 ", kRange}},
      {"move dialog, a weight item",
       [](T& t) {
         TNavoWeightItem* item = t.ship.LoadCases().NewWeightItem();
         item->SetDescription("Engine");
         item->SetCoordinate({999990, 0, 2});
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{20, 0, 0}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at the weight item \"Engine\": the longitudinal centre of gravity 1000010 ", kRange}},
      {"scale dialog, a crane",
       [](T& t) {
         TNavoLoadCaseList& list = t.ship.LoadCases();
         TNavoLoadCrane* crane = list.AddCrane(std::make_unique<TNavoLoadCrane>(&list));
         crane->SetDescription("Deck crane");
         crane->SetAttachPoint({50, 200000, 10});
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{10, 10, 10}};
         t.edit.Modelling().Face_Scale();
       },
       {"Scale refused at the crane \"Deck crane\": the y-coordinate 2000000 ", kRange}},
      {"move dialog, a sounding pipe",
       [](T& t) {
         t.ship.TankList().Tank(0)->SoundingPipe().Points = {{{12, 0, 1}, true}, {{12, 0, 999990}, true}};
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{0, 0, 20}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at the sounding pipe of the tank \"Hold\": the sounding-pipe coordinate 1000010 ", kRange}},
      {"move dialog, a moveable object's position",
       [](T& t) {
         t.AddCover({999990, 0, 5}, {0, 0, 0});
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{20, 0, 0}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at the position \"Open\" of the moveable objects \"Covers\": the longitudinal position 1000010 ",
        kRange}},
      {"switch to feet, a moveable object's centre", [](T& t) { t.AddCover({30, 0, 5}, {0, 0, 400000}); },
       [](T& t) { t.ship.ProjectSettings().SetProjectUnits(fuImperial_FT); },
       {"The switch to feet refused at the object \"Hatch\" of the moveable objects \"Covers\": the vertical centre of "
        "gravity "
        "13123",
        kRange}},
      {"scale dialog, a general cargo object",
       [](T& t) {
         TNavoLoadCase* loadCase = t.ship.LoadCases().NewLoadCase();
         loadCase->SetDescription("Case");
         TNavoGeneralCargoObject* crate = loadCase->NewGeneralCargoObject(csLoaded);
         crate->SetDescription("Crate");
         crate->SetTranslation({400000, 0, 1});
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{10, 10, 10}};
         t.edit.Modelling().Face_Scale();
       },
       {"Scale refused at the general cargo \"Crate\" of the load case \"Case\": the x-coordinate 4000000 ", kRange}},
      {"move dialog, an external geometry",
       [](T& t) {
         t.WrapHold({1, 1, 1}, {0, 0, 999990});
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{0, 0, 20}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at the tank \"Hold\": the external geometry's Z position 1000010 ", kRange}},
      {"switch to feet, an external geometry's stretch", [](T& t) { t.WrapHold({400000, 1, 1}, {0, 0, 0}); },
       [](T& t) { t.ship.ProjectSettings().SetProjectUnits(fuImperial_FT); },
       {"The switch to feet refused at the tank \"Hold\": the external geometry's X scale 13123", kRange}},
      {"move dialog, a reference plane",
       [](T& t) {
         t.ship.Framework().AddReference(MakePlane(0, 0, 1, -999990))->SetDescription("Deck");
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{0, 0, 20}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at the frame plane \"Deck\": the place 1000010 ", kRange}},
      {"move, a marker far out", [](T& t) { t.Marker().Curve().SetPoints(1, {40, 999995, 3}); },
       [](T& t) { t.edit.Modelling().Model_Move({0, 10, 0}, false, true); },
       {"Move refused at marker 0: the y-coordinate 1000005 ", kRange}},
      {"move dialog, a waterline far up",
       [](T& t) {
         t.ship.AddIntersection(fiWaterline, MakePlane(0, 0, 1, -999990));
         t.SelectAll();
       },
       [](T& t) {
         t.dialogs.VectorAnswers = {T3DCoordinate{0, 0, 20}};
         t.edit.Modelling().Face_Move();
       },
       {"Move refused at waterline 0: the place 1000010 ", kRange}},
      {"switch to feet, an envelope",
       [](T& t) {
         auto envelope = std::make_unique<TNavoEnvelope>(&t.ship);
         envelope->Add(0, 10);
         envelope->Add(400000, 10);
         t.ship.ProjectSettings().AddEnvelope(std::move(envelope));
       },
       [](T& t) { t.ship.ProjectSettings().SetProjectUnits(fuImperial_FT); },
       {"The switch to feet refused at the envelope \"Shear force (sea)\": the x-coordinate 13123",
        kRange}},
      {"switch to feet, the resistance inputs",
       [](T& t) { t.ship.ResistanceComponent().InputData().FLpp = 400000; },
       [](T& t) { t.ship.ProjectSettings().SetProjectUnits(fuImperial_FT); },
       {"The switch to feet refused at the resistance inputs: the length between perpendiculars 13123",
        kRange}},
      {"import coordinates", none,
       [](T& t) {
         t.File("points.txt", "1 0 3\n2000000 0 3\n");
         EXPECT_FALSE(File_ImportCoordinates(t.edit));
       },
       {std::string("Import refused at point 2 of the file: the x-coordinate 2000000 ") + kRange}},
      {"import coordinates 1e30", none,
       [](T& t) {
         t.File("points.txt", "0 1e30 0\n");
         EXPECT_FALSE(File_ImportCoordinates(t.edit));
       },
       {"Import refused at point 1 of the file: the y-coordinate 1e+30 ", kRange}},
      {"import markers, text", none,
       [](T& t) {
         t.File("markers.txt", "title\n0 0 0\n5000000 0 1\n\n");
         EXPECT_FALSE(t.edit.Modelling().Marker_Import());
       },
       {"Import refused at point 2 of curve 1: the x-coordinate 5000000 ", kRange}},
      {"import markers, drawing", none,
       [](T& t) {
         t.File("markers.dxf",
                DXFFile({"0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n30\r\n0\r\n11\r\n2000000\r\n21\r\n0\r\n31\r\n0"}));
         EXPECT_FALSE(t.edit.Modelling().Marker_Import());
       },
       {"Import refused at point ", " of curve 1: the x-coordinate 2000000 ", kRange}},
      {"import surface", none,
       [](T& t) {
         t.File("curves.txt", "0\n0 1 0\n0 1 1\n\n3000000 1 0\n3000000 1 1\nEOF\n");
         EXPECT_FALSE(File_ImportSurface(t.edit));
       },
       {"Import refused at point 1 of curve 2: the x-coordinate 3000000 ", kRange}},
  };
}

TEST(CoordinateDoors, EachRefusesNamingThePointAndLeavesTheModelAsItWas) {
  for (const TDoor& door : Doors()) {
    SCOPED_TRACE(door.Name);
    CoordinateDoorsTable t;
    door.Prepare(t);
    t.BuildAsDrawn();
    t.ship.SetFileChanged(false);
    const std::vector<uint8_t> before = ModelBytes(t.ship);
    const int32_t undo = t.ship.UndoCount();
    const std::string refusal = Refusal(t, door);
    for (const std::string& part : door.Says) EXPECT_NE(refusal.find(part), std::string::npos) << refusal;
    EXPECT_TRUE(ModelBytes(t.ship) == before);
    EXPECT_FALSE(t.ship.FileChanged());
    EXPECT_EQ(t.ship.UndoCount(), undo);
    // What is saved now opens again.
    TNavoShip opened;
    EXPECT_TRUE(OpenFromBytes(opened, ModelBytes(t.ship)));
  }
}

TEST_F(CoordinateDoorsTest, WithinTheModelSpaceEveryDoorStillTakesThePoint) {
  Point(5)->SetCoordinate({999999, 0, 3});
  EXPECT_EQ(Point(5)->Coordinate().X, 999999.0f);
  Critical().SetPoint({-1e6f, 0, 0});
  EXPECT_EQ(Critical().Point().X, -1e6f);
  Marker().Translate({0, 0, 10});
  EXPECT_EQ(Marker().Curve().Points(1).Z, 13.0f);
  Point(5)->SetSelected(true);
  EXPECT_TRUE(edit.Modelling().Point_SetCoordinate(1, "-1000000"));
  EXPECT_EQ(Point(5)->Coordinate().Y, -1e6f);
  TNavoShip opened;
  EXPECT_TRUE(OpenFromBytes(opened, ModelBytes(ship)));
}

}  // namespace
}  // namespace navo::test
