// The commands around cargo models and moveable-object lists show and ask what the
// loading library only reports: the import's file dialog, its refusal, the reader's
// notices and the question whether to use an equal model; after a light-ship list is
// edited, the warning "Update loadcases?" and the answer's effect on the cases.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/loading/loading_commands.h"
#include "commands_fixture.h"
#include "exchange_formats/collada_fixtures.h"
#include "foundation/user_strings.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_model_list.h"
#include "loading/load_case_list.h"
#include "loading/loading_fixture.h"
#include "loading/moveable_objects.h"
#include "model/preferences.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {
namespace {

constexpr char kCargoModelFilter[] =
    "All model files (*.klm,*.dae)|*.klm;*.dae|Sketchup collada files (*.dae)|*.dae|"
    "KELVAnoid general cargo models (*.klm)|*.klm";

// The headless host, also keeping the buttons and icon of each message box.
class TBoxRecordingUi : public HeadlessUi {
 public:
  int32_t MessageBox(const std::string& text, const std::string& caption, TMessageBoxButtons buttons,
                     TMessageBoxIcon icon) override {
    Boxes.emplace_back(buttons, icon);
    return HeadlessUi::MessageBox(text, caption, buttons, icon);
  }
  std::vector<std::pair<TMessageBoxButtons, TMessageBoxIcon>> Boxes;
};

class TScopedBoxRecordingUi {
 public:
  TScopedBoxRecordingUi() {
    auto host = std::make_unique<TBoxRecordingUi>();
    FHost = host.get();
    FPrevious = InstallUiHost(std::move(host));
  }
  ~TScopedBoxRecordingUi() { InstallUiHost(std::move(FPrevious)); }
  TBoxRecordingUi* operator->() { return FHost; }

 private:
  TBoxRecordingUi* FHost;
  std::unique_ptr<UiHost> FPrevious;
};

class CargoModelImportCommandTest : public CommandsTest {
 protected:
  CargoModelImportCommandTest() { ship.Preferences().SetImportDirectory(folder.Path().string()); }
  std::string WriteDae(const std::string& Name, const std::string& Text) {
    std::filesystem::create_directories(folder.Path() / "chosen");
    const std::string path = (folder.Path() / "chosen" / Name).string();
    std::ofstream(path) << Text;
    return path;
  }
  TNavoGeneralCargoModelList& Models() { return ship.LoadCases().CargoModels(); }
};

TEST_F(CargoModelImportCommandTest, TheCommandShowsTheNoticesAndAsksAboutAnEqualModel) {
  test::TColladaBoxText badUnit;
  badUnit.Unit = "x";
  const std::string path = WriteDae("crate.dae", badUnit.Text());
  TNavoGeneralCargoModel* first = Models().NewModel();
  TNavoGeneralCargoModel* existing = first;
  // Cancelled: nothing shown, nothing read.
  EXPECT_FALSE(edit.Loading().CargoModel_Import(*first, existing));
  EXPECT_EQ(existing, nullptr);
  EXPECT_TRUE(ui->ShownTexts().empty());
  ASSERT_EQ(dialogs.OpenFiltersShown.size(), 1u);
  EXPECT_EQ(dialogs.OpenFiltersShown[0], kCargoModelFilter);
  // The first import: the reader's notice is shown; the folder is remembered.
  dialogs.FileNameAnswers.push_back(path);
  ASSERT_TRUE(edit.Loading().CargoModel_Import(*first, existing));
  EXPECT_EQ(existing, nullptr);
  EXPECT_EQ(first->Description(), "crate");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid scale factor"});
  EXPECT_TRUE(std::filesystem::equivalent(ship.Preferences().ImportDirectory(), folder.Path() / "chosen"));
  EXPECT_EQ(ui->Cursor(), TCursor::crDefault);
  // The same file again: the user is asked whether to use the model already there.
  const std::string question = GetUserString(917) + "\n(" + path + ")\n" + GetUserString(918) + "?";
  for (const int32_t answer : {mrYes, mrNo}) {
    ui->Shown.clear();
    ui->Answers = {mrOk, answer};  // the notice, then the question
    dialogs.FileNameAnswers.push_back(path);
    TNavoGeneralCargoModel* second = Models().NewModel();
    ASSERT_TRUE(edit.Loading().CargoModel_Import(*second, existing));
    EXPECT_EQ(existing, answer == mrNo ? nullptr : first) << answer;
    EXPECT_EQ(ui->ShownTexts(), (std::vector<std::string>{"Invalid scale factor", question})) << answer;
  }
}

TEST_F(CargoModelImportCommandTest, ARefusedFileIsShownAndLeavesTheModelAsItWas) {
  test::TColladaBoxText box;
  box.Positions = "nan 0 0 1 0 0 0 1 0 1 1 0 0 0 1 1 0 1 0 1 1 1 1 1";
  TNavoGeneralCargoModel* model = Models().NewModel();
  dialogs.FileNameAnswers.push_back(WriteDae("damaged.dae", box.Text()));
  TNavoGeneralCargoModel* existing = nullptr;
  EXPECT_FALSE(edit.Loading().CargoModel_Import(*model, existing));
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_NE(ui->ShownTexts()[0].find("damaged.dae cannot be imported"), std::string::npos) << ui->ShownTexts()[0];
  EXPECT_EQ(model->Surface().NumberOfFaces(), 0);
  EXPECT_EQ(ui->Cursor(), TCursor::crDefault);
}

// A light-ship list with an object whose default is the first of two positions, standing
// at the second in both cases; the dialog confirms or cancels.
TEST_F(CommandsTest, EditingALightShipListAsksWhetherToUpdateTheCases) {
  const struct {
    const char* Name;
    bool LightShip;
    bool Confirm;
    int32_t Answer;  // to "Update loadcases?"; mrNone: not asked
    bool Placed;     // every case took the default position
  } rows[] = {
      {"light-ship list, OK, Yes", true, true, mrYes, true},
      {"light-ship list, OK, No", true, true, mrNo, false},
      {"light-ship list, Cancel", true, false, mrNone, false},
      {"ordinary list, OK", false, true, mrNone, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    loadtest::TLoadingModel m;
    m.Host.AddGroup("Deck", row.LightShip);
    TNavoMoveableObjectList* list = m.List.NewObjectList();
    list->SetWeightGroup(m.Host.Groups[0].get());
    list->SetPartOfLightShip(row.LightShip);
    TNavoMoveableObjectPosition* home = list->NewPosition(0);
    TNavoMoveableObjectPosition* away = list->NewPosition(1);
    TNavoMoveableObject* ramp = list->NewObject(0);
    ramp->SetWeight(10.0f);
    ramp->SetDefaultPosition(home);
    TNavoLoadCase* cases[] = {m.List.NewLoadCase(), m.List.NewLoadCase()};
    for (TNavoLoadCase* c : cases) c->UpdateObjectPosition(ramp, away);
    m.Host.MoveableObjectListDialog = [&](TNavoMoveableObjectList&) { return row.Confirm; };
    TScopedBoxRecordingUi boxes;
    if (row.Answer != mrNone) boxes->Answers.push_back(row.Answer);

    EXPECT_EQ(edit.Loading().MoveableObjects_Edit(*list), row.Confirm);

    if (row.Answer == mrNone) {
      EXPECT_TRUE(boxes->ShownTexts().empty());
    } else {
      EXPECT_EQ(boxes->ShownTexts(), std::vector<std::string>{"Update loadcases?"});
      ASSERT_EQ(boxes->Boxes.size(), 1u);
      EXPECT_EQ(boxes->Boxes[0].first, TMessageBoxButtons::YesNo);
      EXPECT_EQ(boxes->Boxes[0].second, TMessageBoxIcon::Warning);
    }
    for (const TNavoLoadCase* c : cases) {
      const TNavoMoveableObjectPosition* at = nullptr;
      for (int32_t i = 0; i < c->Count(); ++i)
        if (c->GetItem(i)->MoveableObject() == ramp) at = c->GetItem(i)->MoveableObjectPosition();
      EXPECT_EQ(at, row.Placed ? home : away);
    }
  }
}

// On the model itself the list's dialog is the program's: the hook sees the list, and its
// answer is the command's.
TEST_F(CommandsTest, AModelsObjectListOpensTheProgramsDialog) {
  struct TObjectDialogs : TNavoScriptedEditDialogs {
    bool EditMoveableObjectList(TNavoShip& Ship, TNavoMoveableObjectList& List) override {
      Shown.push_back(&List);
      return Answer;
    }
    std::vector<const TNavoMoveableObjectList*> Shown;
    bool Answer = true;
  } objectDialogs;
  edit.SetDialogs(&objectDialogs);
  TNavoMoveableObjectList* list = ship.LoadCases().NewObjectList();
  EXPECT_TRUE(edit.Loading().MoveableObjects_Edit(*list));
  objectDialogs.Answer = false;
  EXPECT_FALSE(edit.Loading().MoveableObjects_Edit(*list));
  EXPECT_EQ(objectDialogs.Shown, (std::vector<const TNavoMoveableObjectList*>{list, list}));
  edit.SetDialogs(&dialogs);
}

}  // namespace
}  // namespace navo::test
