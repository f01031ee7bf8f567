// The criteria editor driven offscreen: every kind added from its menu action, rename,
// lock, drawing mark and drag with their Changed rules; a copy of a built-in set lands
// editable at the nearest editable level; OK without saving asks (Yes puts the list
// back, No stays); saving and reopening re-saves the same bytes; a file that cannot be
// read is reported and the list stays; select mode hands the chosen set to the caller;
// no text of the grid is cut on any item of the library.
#include "dialogs/analysis/stability_criteria_dialog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "controls/string_grid.h"
#include "controls/tree_view.h"
#include "dialogs/analysis/criterion_kinds.h"
#include "stability/criteria_list.h"
#include "stability/gm_criteria.h"
#include "support/readable_window.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

std::vector<uint8_t> Bytes(TNavoCriteriaList& List) {
  TNavoFileBuffer buffer;
  List.SaveBinary(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

std::vector<char> FileBytes(const std::filesystem::path& File) {
  std::ifstream in(File, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A list with an empty open section "Mine" and a set "Set" holding one GM criterion.
void Fill(TNavoCriteriaList& List) {
  TNavoCriterionSection* mine = List.NewSection(nullptr);
  mine->SetDescription("Mine");
  TNavoCriterionSection* set = List.NewSection(nullptr);
  set->SetDescription("Set");
  auto gm = std::make_unique<TNavoValueOfGMtAt>(&List);
  gm->SetDescription("GM");
  set->Add(std::move(gm));
  List.SetChanged(false);
}

class CriteriaEditor : public ::testing::Test {
 protected:
  void SetUp() override { InstallStabilityCriteriaDialog(); }
  void TearDown() override { TNavoCriteriaList::SetEditor({}); }
  // Runs Steps on the editor once it is shown; Close presses OK (editor mode).
  void WhenShown(const std::function<void(TNavoStabilityCriteriaDialog&)>& Steps) {
    QTimer::singleShot(0, [Steps] {
      auto* dialog = qobject_cast<TNavoStabilityCriteriaDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      Steps(*dialog);
      if (dialog->isVisible()) dialog->OKButton->click();
      if (dialog->isVisible()) dialog->reject();  // a refused close must not hang the test
    });
  }
  ScopedHeadlessUi ui;
  TNavoCriteriaList list;
  std::unique_ptr<TNavoCriterionSection> none;
};

TEST_F(CriteriaEditor, EveryKindIsAddedFromItsActionIntoAnOpenSection) {
  Fill(list);
  TNavoStabilityCriteriaDialog dialog;
  std::unique_ptr<TNavoCriterionSection> chosen;
  // Run without showing: the list and tree as Execute builds them.
  TNavoCriterionbase* mine = list.Items(0);
  dialog.OKButton->setEnabled(true);
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(dialog.AddActions.size(), 27u);
    ASSERT_EQ(CriterionKinds().size(), 27u);
    for (size_t k = 0; k < CriterionKinds().size(); ++k) {
      dialog.SetActiveItem(mine);
      ASSERT_TRUE(dialog.AddActions[k]->isEnabled()) << k;
      dialog.AddActions[k]->trigger();
      ASSERT_EQ(mine->Count(), static_cast<int32_t>(k + 1));
      EXPECT_EQ(mine->Items(static_cast<int32_t>(k))->Name(), CriterionKinds()[k].Make(nullptr)->Name()) << k;
      EXPECT_EQ(dialog.ActiveItem(), mine->Items(static_cast<int32_t>(k)));
    }
    EXPECT_TRUE(list.Changed());
    // A criterion takes no children; a locked section neither.
    dialog.SetActiveItem(mine->Items(0));
    EXPECT_FALSE(dialog.AddActions[0]->isEnabled());
    mine->SetLocked(true);
    dialog.SetActiveItem(mine);
    EXPECT_FALSE(dialog.AddActions[0]->isEnabled());
    EXPECT_FALSE(dialog.NewSection->isEnabled());
    mine->SetLocked(false);
    dialog.reject();
  });
  EXPECT_FALSE(dialog.Execute(nullptr, list, chosen, false));
}

TEST_F(CriteriaEditor, RenameLockDrawingAndDragFollowTheirRules) {
  Fill(list);
  WhenShown([&](TNavoStabilityCriteriaDialog& D) {
    TNavoCriterionbase* mine = list.Items(0);
    TNavoCriterionbase* set = list.Items(1);
    TNavoCriterionbase* gm = set->Items(0);
    // Renaming through the tree node sets Changed.
    D.FindNode(gm)->setText(0, "GM renamed");
    EXPECT_EQ(gm->Description(), "GM renamed");
    EXPECT_TRUE(list.Changed());
    list.SetChanged(false);
    D.ToggleLock(set);
    EXPECT_TRUE(gm->Locked());
    EXPECT_TRUE(list.Changed());
    EXPECT_FALSE(D.RenameItem(gm, "refused"));
    D.FindNode(gm)->setText(0, "refused");
    EXPECT_EQ(gm->Description(), "GM renamed");
    EXPECT_EQ(D.FindNode(gm)->text(0).toStdString(), "GM renamed");
    const bool drawn = gm->DrawInStabilityCurve();
    D.ToggleDrawing(gm);  // a locked criterion's drawing mark still toggles
    EXPECT_NE(gm->DrawInStabilityCurve(), drawn);
    D.ToggleLock(set);
    // A criterion drops onto a valid set only; a section never into itself or its child.
    D.SetDragObject(gm);
    EXPECT_FALSE(D.CanDrop(mine));  // empty section
    EXPECT_FALSE(D.CanDrop(set));   // its own parent
    TNavoCriterionSection* inner = list.NewSection(set);
    D.SetDragObject(set);
    EXPECT_FALSE(D.CanDrop(set));
    EXPECT_FALSE(D.CanDrop(inner));
    EXPECT_TRUE(D.CanDrop(mine));
    list.SetChanged(false);
    EXPECT_TRUE(D.DropOn(mine));
    EXPECT_EQ(set->Parent(), mine);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(D.FindNode(set)->parent(), D.FindNode(mine));
    list.SetChanged(false);
  });
  EXPECT_TRUE(list.Edit(nullptr, false, none));
}

TEST_F(CriteriaEditor, ACopyOfABuiltInSetLandsEditableAtTheNearestEditableLevel) {
  // Outer (editable) > Folder (built-in) > Built-in set with one criterion.
  TNavoCriterionSection* outer = list.NewSection(nullptr);
  TNavoCriterionSection* folder = list.NewSection(outer);
  TNavoCriterionSection* builtIn = list.NewSection(folder);
  builtIn->Add(std::make_unique<TNavoValueOfGMtAt>(&list));
  folder->SetEditable(false);
  list.SetChanged(false);
  WhenShown([&](TNavoStabilityCriteriaDialog& D) {
    ASSERT_FALSE(builtIn->Editable());
    ASSERT_TRUE(builtIn->Locked());
    D.SetActiveItem(builtIn);
    EXPECT_FALSE(D.Delete->isEnabled());
    D.Copy->trigger();
    TNavoCriterionbase* copy = D.ActiveItem();
    ASSERT_NE(copy, builtIn);
    EXPECT_EQ(copy->Parent(), outer);
    EXPECT_TRUE(copy->Editable());
    EXPECT_FALSE(copy->Locked());
    EXPECT_EQ(copy->Count(), 1);
    EXPECT_NE(static_cast<TNavoCriterionSection*>(copy)->Identifier(), builtIn->Identifier());
    // A section holding built-in items cannot be deleted.
    D.SetActiveItem(outer);
    D.DeleteExecute();
    EXPECT_EQ(ui->Shown.back().dialog.Msg, "This section contains items that can not be deleted");
    EXPECT_EQ(outer->Count(), 2);
    // The copy can (by the Delete key); not while its name is typed; nothing points at it
    // afterwards.
    D.SetActiveItem(copy);
    D.SetDragObject(copy);
    D.CriteriaTree->setFocus();
    QTest::keyClick(D.CriteriaTree, Qt::Key_F2);
    QLineEdit* editor = D.CriteriaTree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    D.DeleteExecute();
    EXPECT_EQ(outer->Count(), 2);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    D.CriteriaTree->setFocus();
    QTest::keyClick(D.CriteriaTree, Qt::Key_Delete);
    EXPECT_EQ(outer->Count(), 1);
    EXPECT_EQ(D.DragObject(), nullptr);
    EXPECT_NE(D.ActiveItem(), copy);
    ui->Answers.push_back(mrYes);
  });
  EXPECT_FALSE(list.Edit(nullptr, false, none));  // closed without saving
  EXPECT_EQ(list.Items(0)->Count(), 1);
}

TEST_F(CriteriaEditor, OkWithoutSavingAsksYesPutsTheListBackNoStays) {
  Fill(list);
  const std::vector<uint8_t> before = Bytes(list);
  WhenShown([&](TNavoStabilityCriteriaDialog& D) {
    D.SetActiveItem(nullptr);
    D.NewSection->trigger();
    ui->Answers = {mrNo};
    D.OKButton->click();
    EXPECT_TRUE(D.isVisible());  // No: the dialog stays
    ui->Answers = {mrYes};
  });
  EXPECT_FALSE(list.Edit(nullptr, false, none));
  EXPECT_EQ(Bytes(list), before);
  ASSERT_GE(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[0].dialog.Msg,
            "The list with criteria has been modified.\nAre you sure you want to close without saving your "
            "modifications?");
}

TEST_F(CriteriaEditor, SavedFilesReopenAndResaveTheSameBytesBadFilesAreReported) {
  const test::ScratchFolder folder("criteria_editor");
  const std::filesystem::path first = folder.Path() / "mine.crt", second = folder.Path() / "again.crt";
  const std::filesystem::path truncated = folder.Path() / "short.crt", foreign = folder.Path() / "foreign.crt";
  Fill(list);
  WhenShown([&](TNavoStabilityCriteriaDialog& D) {
    D.SetActiveItem(list.Items(0));
    D.NewSection->trigger();  // a change, then saved
    ui->FileAnswers = {first.string()};
    D.FileSave->trigger();
    EXPECT_FALSE(list.Changed());
    D.SetActiveItem(list.Items(0));
    D.NewSection->trigger();  // a change after the save, left unsaved
    ui->FileAnswers = {first.string()};
    D.FileOpen->trigger();
    EXPECT_EQ(D.ActiveItem(), list.Items(0));
    ui->FileAnswers = {second.string()};
    D.FileSave->trigger();
    {
      const std::vector<char> bytes = FileBytes(first);
      std::ofstream(truncated, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
      std::ofstream(foreign, std::ios::binary) << "not a criteria file at all";
    }
    const std::vector<uint8_t> kept = Bytes(list);
    for (const auto& bad : {truncated, foreign, folder.Path() / "missing.crt"}) {
      ui->FileAnswers = {bad.string()};
      const size_t shown = ui->Shown.size();
      D.FileOpen->trigger();
      ASSERT_EQ(ui->Shown.size(), shown + 2) << bad;  // the open dialog, then the refusal
      EXPECT_EQ(ui->Shown.back().dialog.DlgType, mtError) << bad;
      EXPECT_EQ(Bytes(list), kept) << bad;
    }
  });
  EXPECT_TRUE(list.Edit(nullptr, false, none));
  EXPECT_EQ(FileBytes(first), FileBytes(second));
}

TEST_F(CriteriaEditor, ClosingWithoutSavingAfterASaveKeepsWhatWasSaved) {
  const test::ScratchFolder folder("criteria_editor_saved");
  Fill(list);
  WhenShown([&](TNavoStabilityCriteriaDialog& D) {
    D.SetActiveItem(nullptr);
    D.NewSection->trigger();
    ui->FileAnswers = {(folder.Path() / "saved.crt").string()};
    D.FileSave->trigger();
    D.SetActiveItem(nullptr);
    D.NewSection->trigger();
    ui->Answers = {mrYes};
  });
  EXPECT_TRUE(list.Edit(nullptr, false, none));
  EXPECT_EQ(list.Count(), 3);  // the saved state: one section more, not two
  EXPECT_FALSE(list.Changed());
}

TEST_F(CriteriaEditor, SelectModeOffersOkOnAValidSetAndHandsItOver) {
  Fill(list);
  const std::string identifier = static_cast<TNavoCriterionSection*>(list.Items(1))->Identifier();
  std::unique_ptr<TNavoCriterionSection> chosen;
  WhenShown([&](TNavoStabilityCriteriaDialog& D) {
    EXPECT_FALSE(D.FileOpen->isVisible());
    EXPECT_EQ(D.OKButton->text().toStdString(), "Select");
    D.SetActiveItem(list.Items(0));
    EXPECT_FALSE(D.OKButton->isEnabled());  // empty section
    D.SetActiveItem(list.Items(1)->Items(0));
    EXPECT_FALSE(D.OKButton->isEnabled());  // a criterion
    D.SetActiveItem(list.Items(1));
    EXPECT_TRUE(D.OKButton->isEnabled());
  });
  EXPECT_TRUE(list.Edit(nullptr, true, chosen));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Identifier(), identifier);
  EXPECT_EQ(chosen->Count(), 1);
  EXPECT_EQ(chosen->Description(), "Set");
}

// Every section, set and criterion of the built-in library, chosen in turn in the editor at
// its own size: no label, value, unit or heading of the grid is cut short.
TEST_F(CriteriaEditor, EveryItemOfTheLibraryShowsItsTextsWhole) {
  list.CreateAllCriteria();
  WhenShown([&](TNavoStabilityCriteriaDialog& D) {
    std::vector<std::string> cut;
    size_t shown = 0;
    const std::function<void(TNavoCriterionbase*)> show = [&](TNavoCriterionbase* Item) {
      D.SetActiveItem(Item);
      for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        D.repaint();
      }
      ++shown;
      for (const std::string& text : test::CutGridTexts(D)) cut.push_back(Item->Name() + " | " + text);
      for (int32_t i = 0; i < Item->Count(); ++i) show(Item->Items(i));
    };
    for (int32_t i = 0; i < list.Count(); ++i) show(list.Items(i));
    EXPECT_GT(shown, 20u);
    EXPECT_EQ(cut, std::vector<std::string>{});
  });
  EXPECT_TRUE(list.Edit(nullptr, false, none));
}

TEST_F(CriteriaEditor, PictureOfTheEditorOnTheLibrary) {
  list.CreateAllCriteria();
  WhenShown([&](TNavoStabilityCriteriaDialog& D) {
    const std::function<TNavoCriterionbase*(TNavoCriterionbase*)> firstSet = [&](TNavoCriterionbase* Item) {
      auto* section = dynamic_cast<TNavoCriterionSection*>(Item);
      if (section == nullptr) return static_cast<TNavoCriterionbase*>(nullptr);
      if (section->ValidCriterion()) return Item;
      for (int32_t i = 0; i < Item->Count(); ++i)
        if (TNavoCriterionbase* found = firstSet(Item->Items(i))) return found;
      return static_cast<TNavoCriterionbase*>(nullptr);
    };
    TNavoCriterionbase* set = firstSet(list.Items(0));
    D.SetActiveItem(set);
    ASSERT_EQ(D.Grid->RowCount(), 3);  // a valid set: description, valid for, output units
    std::string label;
    D.Grid->OnGetCellText(D.Grid, 0, 1, label);
    EXPECT_EQ(label, "Valid for");
    D.CriteriaTree->expandAll();
    test::ShowAtSize(D, D.width(), D.height());
    // Every node of the library in the tree, the set's rows with their values, the menus
    // and OK: whole, and none over another.
    EXPECT_EQ(test::UnreadableTexts(D), std::vector<std::string>{});
    EXPECT_GT(D.CriteriaTree->topLevelItemCount(), 0);
    EXPECT_TRUE(D.OKButton->isVisible());
    // The set shown is the tree's selected node, in view.
    QTreeWidgetItem* node = D.FindNode(set);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isSelected());
    EXPECT_TRUE(D.CriteriaTree->viewport()->rect().contains(D.CriteriaTree->visualItemRect(node)));
    test::SavePicture(D, "criteria_editor");
    EXPECT_FALSE(list.Changed());
  });
  EXPECT_TRUE(list.Edit(nullptr, false, none));
}

}  // namespace
}  // namespace navo
