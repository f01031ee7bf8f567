// Deleting the empty layers of the hull: what goes, what stays active, what the tanks
// keep, and that it is one undo step with its message, or nothing at all.
#include <functional>

#include "commands/edit/modelling_commands.h"
#include "commands_fixture.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "ship/tank_list.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {
namespace {

class LayerCommandsTest : public CommandsTest {
 protected:
  void SetUp() override { NewDefaultModel(); }
  TNavoSubdivisionSurface& Surface() { return ship.Surface(); }
  // Layers after the hull's: true for one that gets a face (taken from the hull).
  void AddLayers(std::initializer_list<bool> WithFace) {
    for (const bool face : WithFace) {
      TNavoSubdivisionLayer* layer = Surface().AddNewLayer();
      if (face) layer->AddControlFace(Surface().GetLayer(0)->Items(0));
    }
  }
};

TEST_F(LayerCommandsTest, EmptyLayersGoAsOneStepWithTheirCount) {
  struct TCase {
    std::initializer_list<bool> Added;  // layers after the hull's, with a face or empty
    int32_t Active;                     // the active layer before
    int32_t Left;                       // layers left
    int32_t ActiveAfter;                // its place afterwards
  };
  const TCase cases[] = {
      {{false, true, false}, 2, 2, 1},  // the active layer stays active in its new place
      {{true, false}, 2, 2, 1},         // the active layer went: the last one takes over
      {{false, false}, 0, 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Active);
    NewDefaultModel();
    AddLayers(c.Added);
    TNavoSubdivisionLayer* active = Surface().GetLayer(c.Active);
    Surface().SetActiveLayer(active);
    const int32_t layers = Surface().NumberOfLayers(), steps = ship.UndoCount();
    ship.SetFileChanged(false);
    ui->Shown.clear();
    edit.Modelling().Layer_DeleteEmpty(false);
    ASSERT_EQ(Surface().NumberOfLayers(), c.Left);
    for (int32_t i = 0; i < Surface().NumberOfLayers(); ++i) EXPECT_GT(Surface().GetLayer(i)->Count(), 0);
    EXPECT_EQ(Surface().ActiveLayer(), Surface().GetLayer(c.ActiveAfter));
    EXPECT_EQ(ship.UndoCount(), steps + 1);
    EXPECT_EQ(edit.UndoCaption(), "Undo delete empty layers");
    EXPECT_TRUE(ship.FileChanged());
    EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{std::to_string(layers - c.Left) + " empty layers deleted."});
    edit.Undo();
    EXPECT_EQ(ship.Surface().NumberOfLayers(), layers);
  }
}

// A new layer takes the next number after the model's: after "Layer 0" of a new model,
// of a model read from its file, or of one put back by Undo, "Layer 1".
TEST_F(LayerCommandsTest, ANewLayerAfterLayerZeroIsLayerOne) {
  const std::string file = folder.File("one_layer.nbm");
  ASSERT_TRUE(edit.File_Save(file));
  const struct {
    const char* How;
    std::function<void()> Make;
  } roads[] = {
      {"new model", [&] { NewDefaultModel(); }},
      {"opened", [&] { ASSERT_TRUE(edit.File_Load(file)); }},
      {"undone", [&] {
         NewDefaultModel();
         edit.Modelling().Point_New();
         edit.Undo();
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.How);
    road.Make();
    ASSERT_EQ(Surface().NumberOfLayers(), 1);
    ASSERT_EQ(Surface().GetLayer(0)->Name(), "Layer 0");
    EXPECT_EQ(edit.Modelling().Layer_New()->Name(), "Layer 1");
    EXPECT_EQ(edit.Modelling().Layer_New()->Name(), "Layer 2");
  }
}

TEST_F(LayerCommandsTest, WithoutEmptyLayersOrQuietNothingIsShownAndNoStepTaken) {
  AddLayers({true});
  ship.SetFileChanged(false);
  const int32_t steps = ship.UndoCount();
  edit.Modelling().Layer_DeleteEmpty(false);
  EXPECT_EQ(Surface().NumberOfLayers(), 2);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_FALSE(ship.FileChanged());
  // Quiet deletes without a step or a message.
  AddLayers({false});
  edit.Modelling().Layer_DeleteEmpty(true);
  EXPECT_EQ(Surface().NumberOfLayers(), 2);
  EXPECT_EQ(ship.UndoCount(), steps);
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(LayerCommandsTest, TheOnlyLayerStaysEvenWhenEmpty) {
  TNavoShip empty;
  TNavoEdit& other = TNavoEdit::OfShip(empty);
  empty.Surface().AddNewLayer();
  empty.Surface().AddNewLayer();
  const int32_t layers = empty.Surface().NumberOfLayers();
  other.Modelling().Layer_DeleteEmpty(false);
  ASSERT_EQ(empty.Surface().NumberOfLayers(), 1);
  EXPECT_EQ(empty.Surface().ActiveLayer(), empty.Surface().GetLayer(0));
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{std::to_string(layers - 1) + " empty layers deleted."});
  // Once one is left, nothing more goes.
  other.Modelling().Layer_DeleteEmpty(false);
  EXPECT_EQ(empty.Surface().NumberOfLayers(), 1);
  EXPECT_EQ(ui->ShownTexts().size(), 1u);
}

TEST_F(LayerCommandsTest, CompartmentsLetGoOfTheLayersThatGo) {
  AddLayers({false, true});
  TNavoTank* tank = ship.TankList().AddNewTank();
  TNavoTankCompartment* box = tanktest::AddPlainBox(*tank, "5", "7", "0", "1", "0.1", "1", csCenter, 1.0f);
  box->AddLayer(1);  // the empty one
  box->AddLayer(2);
  box->SetUseAllLayers(false);
  edit.Modelling().Layer_DeleteEmpty(false);
  ASSERT_EQ(Surface().NumberOfLayers(), 2);
  // The layer with the face moved up to place 1, and the compartment follows it.
  ASSERT_EQ(box->NumberOfLayers(), 1);
  EXPECT_EQ(box->GetLayer(0), 1);
  EXPECT_FALSE(box->UseAllLayers());
}

}  // namespace
}  // namespace navo::test
