// The tank editor's print, file and report actions on the barge, clicked as a user
// clicks them: which are enabled when, tanks exported and imported into another model
// alike, hostile and truncated files refused with their name, a box converted to an
// external geometry with its volume kept, the reports, and the editor's one undo step
// around an import and a conversion (Cancel: the model byte for byte as before).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "commands/tanks/tank_commands.h"
#include "controls/tree_view.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "dialogs_tanks/shown_tank_editor.h"
#include "foundation/file_buffer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/ui.h"
#include "support/model_bytes.h"
#include "support/report_lines.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank_external.h"

namespace navo {
namespace {

using test::ReportLinesText;

// Clicks the tank editor's tool-bar buttons and checks what they do to the model, the tree, the
// messages and the recorded reports. The tests share the fixture's editor D and barge B, whose
// scripted dialogs answer from queues, so an answer has to be queued before the action that asks
// for it. Where nothing may change, the ship's bytes are taken before and after and compared. This
// helper gives the path in the build directory under which the pictures of the last test are
// saved.
std::string TankActionPicture(const char* Name) { return (std::filesystem::path(NAVO_BINARY_DIR) / Name).string(); }

class TankEditorActions : public test::TShownTankEditor {
 protected:
  // Clicks the action's button in the tool bar: a disabled one does nothing.
  static void Click(QAction* Action) {
    // The tool bars are searched from the action's parent downwards. A bar that does not hold the
    // action gives null, and the search goes on to the next one.
    for (QToolBar* bar : Action->parent()->findChildren<QToolBar*>())
      if (QWidget* button = bar->widgetForAction(Action)) {
        QTest::mouseClick(button, Qt::LeftButton);
        return;
      }
    ADD_FAILURE() << "no button for " << Action->objectName().toStdString();
  }
  // These actions go off together once the ship has no tanks. ImportTanks is left out because it
  // stays enabled in an empty model.
  std::vector<QAction*> NeedTanks() const {
    return {D.Print, D.ExportTanks, D.EditTankArrangement, D.TankCompareGeometry, D.TankOverview,
            D.TankSoundingTables, D.TankgeometryReport, D.ReportOpenings, D.PaintArea};
  }
  // An index, unlike a group pointer, can also be used on a second barge built the same way, as
  // the import test does.
  int32_t BallastIndex() const { return B.Ballast->WeightGroupindex(); }

  test::ScratchFolder folder{"tank_actions"};
};

TEST_F(TankEditorActions, EachActionIsEnabledByItsRule) {
  for (QAction* a : NeedTanks()) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(D.ImportTanks->isEnabled());
  auto* box = static_cast<TNavoTankBoxCompartment*>(B.WingTank->Compartment(0));
  TNavoTankExtrusionCompartment* extruded = nullptr;
  // Item is a function so that its work is done only when the case is reached. The last two cases
  // change the model, so the order of the list matters: the plain box has to be tried before it
  // wraps a geometry.
  struct TConvertCase {
    const char* Name;
    std::function<TNavoShipBase*()> Item;
    bool Enabled;
  } cases[] = {
      {"nothing", [] { return nullptr; }, false},
      {"a weight group", [this] { return B.Ballast; }, false},
      {"a tank", [this] { return B.WingTank; }, false},
      {"a plain box", [box] { return box; }, true},
      {"an extrusion compartment",
       [&] {
         // The new compartment goes into the selected tank, so the tank is selected first, and the
         // action leaves the new compartment as the active item.
         D.SetActiveItem(B.WingTank);
         D.NewExtrusionCompartment->trigger();
         extruded = dynamic_cast<TNavoTankExtrusionCompartment*>(D.ActiveItem());
         return extruded;
       },
       false},
      {"a box wrapping a geometry",
       [this, box] {
         box->SetExternalTank(TNavoEdit::OfShip(B.Ship).Tanks().Tank_External_New());
         return box;
       },
       false},
  };
  for (const TConvertCase& c : cases) {
    SCOPED_TRACE(c.Name);
    D.SetActiveItem(c.Item());
    EXPECT_EQ(D.ConvertToExternal->isEnabled(), c.Enabled);
  }
  // Had the cast above failed, that case would have selected nothing and still found the action
  // disabled, so the pointer is checked here.
  EXPECT_NE(extruded, nullptr);
  // Without tanks only the import (and what needs no tank) is left.
  D.SetActiveItem(nullptr);
  // The tanks are deleted behind the editor's back, so its selection is cleared beforehand, and
  // the tree and the menu are refreshed by hand afterwards.
  for (TNavoTank* tank : {B.CentreTank, B.WingTank}) TNavoEdit::OfShip(B.Ship).Tanks().Tank_DeleteItem(tank);
  D.FillTankList();
  D.UpdateMenu();
  for (QAction* a : NeedTanks()) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(D.ImportTanks->isEnabled());
  // Both buttons are disabled by now, so neither click may produce a report.
  Click(D.PaintArea);
  Click(D.Print);
  EXPECT_TRUE(B.Dialogs.Reports.empty());
}

TEST_F(TankEditorActions, ExportedTanksImportIntoAnotherModelAlike) {
  B.WingTank->SetPermeability(0.95f);
  // The export asks two questions, one for the groups and one for the file name, and each has its
  // own queue. The name is given without an extension; the file checked below ends in .vtl.
  B.Dialogs.GroupAnswers.push_back(std::vector<int32_t>{BallastIndex()});
  B.Dialogs.FileNameAnswers.push_back(folder.File("ballast"));
  Click(D.ExportTanks);
  ASSERT_EQ(B.Dialogs.GroupsOffered.size(), 1u);
  EXPECT_EQ(B.Dialogs.GroupsOffered[0], std::vector<int32_t>{BallastIndex()});
  const std::string file = folder.File("ballast.vtl");
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(ui->Shown.empty());

  test::TLoadingBarge other;
  // Both barges are built alike, so the new name tells this ship's own wing tank from the one that
  // is read in.
  other.WingTank->SetDescription("Kept");
  TNavoTankEditDialog reader;
  reader.Prepare(other.Ship);
  reader.show();
  reader.SetActiveItem(other.WingTank);
  other.Dialogs.FileNameAnswers.push_back(file);
  Click(reader.ImportTanks);
  EXPECT_TRUE(ui->Shown.empty());
  // Two own tanks and two read ones make four. The read tanks are appended, so number i of the
  // writer is found at 2 + i here.
  ASSERT_EQ(other.Ship.TankList().NumberOfTanks(), 4);
  EXPECT_EQ(reader.ActiveItem(), other.WingTank) << "the former item comes back";
  for (int32_t i = 0; i < 2; ++i) {
    TNavoTank& written = *B.Ship.TankList().Tank(i);
    TNavoTank& read = *other.Ship.TankList().Tank(2 + i);
    SCOPED_TRACE(written.GetDescription());
    EXPECT_EQ(read.GetDescription(), written.GetDescription());
    EXPECT_EQ(read.GetPermeability(), written.GetPermeability());
    EXPECT_EQ(read.RelativeDensity(), written.RelativeDensity());
    // The tolerance grows with the volume: for a tank of 1000 it allows a difference of 0.001.
    EXPECT_NEAR(read.GetMaxVolume(), written.GetMaxVolume(), 1e-6 * written.GetMaxVolume());
    EXPECT_LT(PointDistance(read.GetCentreOfGravity(), written.GetCentreOfGravity()), 1e-5f);
    const auto* a = static_cast<TNavoTankBoxCompartment*>(written.Compartment(0));
    const auto* b = static_cast<TNavoTankBoxCompartment*>(read.Compartment(0));
    // Bounds are compared as texts, so a number must come back with the same digits and the word
    // Shell as that word.
    for (int k = 0; k < kBoxBoundCount; ++k)
      EXPECT_EQ(b->Bound(static_cast<TNavoBoxBound>(k)), a->Bound(static_cast<TNavoBoxBound>(k))) << k;
    QTreeWidgetItem* node = reader.FindNode(&read);
    ASSERT_NE(node, nullptr);
    // The reader has a Ballast group of its own. The read tanks are not merged into it but stand
    // under a separate group with this name.
    EXPECT_EQ(node->parent()->text(0), "Ballast#");
  }
  // Put in the writer's group, each read tank's record is the written one's, byte for byte.
  for (int32_t i = 0; i < 2; ++i) {
    TNavoTank& read = *other.Ship.TankList().Tank(2 + i);
    // The read tank belongs to another group than the written one, and the group index would make
    // the records differ. Giving it the writer's index leaves only real differences to be found.
    read.SetWeightGroupIndex(BallastIndex());
    TNavoFileBuffer a, b;
    B.Ship.TankList().Tank(i)->SaveBinary(a);
    read.SaveBinary(b);
    EXPECT_TRUE(std::ranges::equal(a.ValidBytes(), b.ValidBytes())) << i;
  }
}

TEST_F(TankEditorActions, HostileAndTruncatedFilesAreRefusedWithTheirNameAndChangeNothing) {
  std::vector<std::string> warnings;
  std::string message;
  const std::string good = folder.File("good.vtl");
  // Written straight from the tank list without the export action, so no dialog answers are used
  // up here.
  ASSERT_TRUE(B.Ship.TankList().ExportTanks({BallastIndex()}, good, warnings, message)) << message;
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The cuts and overwrites below need a file long enough to damage.
  ASSERT_GT(bytes.size(), 40u);
  const auto write = [this](const char* Name, const std::string& Content) {
    const std::string name = folder.File(Name);
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the import opens the file.
    std::ofstream(name, std::ios::binary) << Content;
    return name;
  };
  std::string hostile = bytes;
  // The first eight bytes stay as they were, then every seventh byte is overwritten: 8, 15, 22,
  // 29, 36 and so on. The size checked above guarantees at least five of them.
  for (size_t i = 8; i < hostile.size(); i += 7) hostile[i] = static_cast<char>(0xFF);
  const struct {
    const char* Name;
    std::string File;
  } cases[] = {
      {"truncated to half", write("half.vtl", bytes.substr(0, bytes.size() / 2))},
      {"cut before the last byte", write("short.vtl", bytes.substr(0, bytes.size() - 1))},
      {"garbled", write("garbled.vtl", hostile)},
      {"text", write("words.vtl", "not a tank file at all")},
      {"empty", write("empty.vtl", "")},
  };
  // A compartment is selected, not a tank, so that the check on the former item covers a node
  // deeper in the tree.
  D.SetActiveItem(B.CentreTank->Compartment(0));
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Messages pile up over the cases; without this the count of one would fail from the second
    // case on.
    ui->Shown.clear();
    B.Dialogs.FileNameAnswers.push_back(c.File);
    Click(D.ImportTanks);
    const std::vector<std::string> shown = ui->ShownTexts();
    ASSERT_EQ(shown.size(), 1u);
    // Only the file's own name is looked for, without its folder.
    EXPECT_NE(shown[0].find(std::filesystem::path(c.File).filename().string()), std::string::npos) << shown[0];
    EXPECT_EQ(test::ModelBytes(B.Ship), before);
    EXPECT_EQ(B.Ship.TankList().NumberOfTanks(), 2);
    EXPECT_EQ(D.ActiveItem(), B.CentreTank->Compartment(0)) << "the former item comes back";
    EXPECT_EQ(D.TankTree->topLevelItemCount(), 3) << "Miscellaneous, Cargo and Ballast";
  }
}

TEST_F(TankEditorActions, ABoxConvertedToAnExternalGeometryKeepsItsVolume) {
  auto* box = static_cast<TNavoTankBoxCompartment*>(B.WingTank->Compartment(0));
  D.SetActiveItem(box);
  // Kept as the text the user sees, so the comparison after the conversion also covers its
  // rounding and unit.
  const QString volume = D.Summary[0]->text();
  // Cleared so that the flag found set after the click can only come from the conversion.
  B.Ship.SetFileChanged(false);
  Click(D.ConvertToExternal);
  ASSERT_NE(box->ExternalTank(), nullptr);
  EXPECT_EQ(box->ExternalTank()->Description(), "Tank 2-1");
  EXPECT_EQ(B.Ship.TankList().GetExternalTank(0), box->ExternalTank());
  EXPECT_TRUE(B.Ship.FileChanged());
  EXPECT_EQ(D.Summary[0]->text(), volume) << "20 x 6 x 10";
  EXPECT_NEAR(B.WingTank->GetMaxVolume(), 1200, 1e-3);
  EXPECT_TRUE(D.ExtCompPanel->isVisibleTo(&D));
  EXPECT_EQ(D.ComboBox1->currentText(), "Tank 2-1");
  EXPECT_EQ(D.Bounds[bbBreadthTopAftOutside]->text(), "Shell");
  EXPECT_FALSE(D.ConvertToExternal->isEnabled());
  // The box already wraps a geometry, so this second click lands on a disabled button and the
  // count stays at one.
  Click(D.ConvertToExternal);
  EXPECT_EQ(B.Ship.TankList().NumberOfExternalTanks(), 1) << "a disabled action makes none";
}

// Inside the editor's command an import and a conversion take no step of their own: a
// Cancel takes them back byte for byte, OK keeps them as one step.
TEST_F(TankEditorActions, ImportAndConversionGoWithTheEditorsOneStep) {
  std::vector<std::string> warnings;
  std::string message;
  const std::string file = folder.File("both.vtl");
  ASSERT_TRUE(B.Ship.TankList().ExportTanks({BallastIndex()}, file, warnings, message)) << message;
  // The command runs with an editor of its own, made in the lambda below, so the fixture's window
  // is put away.
  D.hide();
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  // Builds the script for one run of the editor. Ok is captured by value because the outer call
  // has returned by the time the script runs; file may be a reference since it lives as long as
  // the test.
  const auto edit = [&](bool Ok) {
    return [Ok, &file, this](TNavoShip& Ship) {
      TNavoTankEditDialog d;
      d.Prepare(Ship);
      // Queued inside the script, so each of the two runs brings the one file name its import
      // uses.
      B.Dialogs.FileNameAnswers.push_back(file);
      d.ImportTanks->trigger();
      // Looked up by place in the ship that is passed in, not by a pointer kept from before,
      // because a Cancel restores the model with new objects.
      d.SetActiveItem(Ship.TankList().Tank(0)->Compartment(0));
      d.ConvertToExternal->trigger();
      // Four in both runs: the Cancel of the first run takes its two imported tanks away again
      // before the second starts.
      EXPECT_EQ(Ship.TankList().NumberOfTanks(), 4);
      return Ok;
    };
  };
  B.Dialogs.ModelDialogAnswers.push_back(edit(false));
  EXPECT_FALSE(TNavoEdit::OfShip(B.Ship).Tanks().Tank_Edit());
  // Import and conversion had both been carried out when the script returned false, so equal bytes
  // show that both were taken back.
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_EQ(B.Ship.UndoCount(), steps);
  B.Dialogs.ModelDialogAnswers.push_back(edit(true));
  EXPECT_TRUE(TNavoEdit::OfShip(B.Ship).Tanks().Tank_Edit());
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  EXPECT_EQ(B.Ship.TankList().NumberOfTanks(), 4);
  EXPECT_NE(static_cast<TNavoTankBoxCompartment*>(B.Ship.TankList().Tank(0)->Compartment(0))->ExternalTank(),
            nullptr);
}

// The reports leave the model as it was. Surface areas of the two boxes: the centre tank
// 20 x 10 x 10 has 1000 m², the wing tank 20 x 6 x 10 has 760 m².
TEST_F(TankEditorActions, ReportsShowWhatTheTanksHoldAndChangeNothing) {
  // Takes the place of the fixture's dialogs so that only the reports of this test are collected.
  TNavoScriptedEditDialogs kept;
  TNavoEdit::OfShip(B.Ship).SetDialogs(&kept);
  B.Ship.SetFileChanged(false);
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  Click(D.ReportOpenings);
  EXPECT_TRUE(kept.Reports.empty()) << "no tank is open";
  B.WingTank->Compartment(0)->SetOpenTop(true);
  // The record keeps what a build gives: the reports may build, so the model is built first.
  B.WingTank->Compartment(0)->BuildIfNeeded();
  // Opening and building the compartment belong to the preparation. The flag is cleared after
  // them, so that finding it still clear at the end speaks for the reports alone.
  B.Ship.SetFileChanged(false);
  const std::vector<uint8_t> open = test::ModelBytes(B.Ship);
  // The order of this list fixes the places in kept.Reports used below: surface areas at 0,
  // geometry at 1, openings at 2, comparison at 3 and print at 4.
  for (QAction* a : {D.PaintArea, D.TankgeometryReport, D.ReportOpenings, D.TankCompareGeometry, D.Print}) {
    Click(a);
    EXPECT_EQ(test::ModelBytes(B.Ship), open) << a->objectName().toStdString();
  }
  ASSERT_EQ(kept.Reports.size(), 5u);
  EXPECT_EQ(kept.Reports[0].Title, "Tank surface areas");
  EXPECT_EQ(kept.Reports[1].Title, "Tank geometry report");
  EXPECT_EQ(kept.Reports[2].Title, "Tank geometry");
  EXPECT_EQ(kept.Reports[3].Title, "Tank geometry");
  EXPECT_EQ(kept.Reports[4].Title, "");
  EXPECT_EQ(test::ModelBytes(B.Ship), open);
  EXPECT_FALSE(B.Ship.FileChanged());
  // Shows that the open top does reach the bytes, so the comparisons above were able to notice a
  // change.
  EXPECT_NE(open, before);

  const std::string areas = ReportLinesText(kept.Reports[0].Lines);
  // The areas are 2 x (20 x 10 + 20 x 10 + 10 x 10) = 1000 and 2 x (20 x 6 + 20 x 10 + 6 x 10) =
  // 760. The wing tank is open at this point, yet its top still counts. The number must directly
  // follow the opening of its cell, so 11000 would not match.
  for (const char* row : {R"(Tank 1</td>\s*<td[^>]*>1000\.)", R"(Tank 2</td>\s*<td[^>]*>760\.)"})
    EXPECT_TRUE(std::regex_search(areas, std::regex(row))) << row << "\n" << areas;
  const std::string geometry = ReportLinesText(kept.Reports[1].Lines);
  for (const char* text : {"Tank 1", "Tank 2", "10.000", "30.000", "60.000", "80.000"})
    EXPECT_NE(geometry.find(text), std::string::npos) << text;
  EXPECT_NE(ReportLinesText(kept.Reports[2].Lines).find("Spill out points"), std::string::npos);

  ASSERT_EQ(kept.Reports[3].Pictures.size(), 1u);
  ASSERT_EQ(kept.Reports[4].Pictures.size(), 1u);
  EXPECT_GT(kept.Reports[4].Pictures[0].Height(), kept.Reports[4].Pictures[0].Width()) << "turned upright";
  ASSERT_TRUE(ConstBitmapImage(kept.Reports[3].Pictures[0]).save(QString::fromStdString(TankActionPicture("tank_compare.png"))));
  ASSERT_TRUE(ConstBitmapImage(kept.Reports[4].Pictures[0]).save(QString::fromStdString(TankActionPicture("tank_editor_print.png"))));
  ASSERT_TRUE(D.grab().save(QString::fromStdString(TankActionPicture("tank_editor_after_reports.png")), "PNG"));
  // kept is a local and is destroyed before the barge, so the ship is given the fixture's dialogs
  // back.
  TNavoEdit::OfShip(B.Ship).SetDialogs(&B.Dialogs);
}

}  // namespace
}  // namespace navo
