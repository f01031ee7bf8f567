// The main window driven as a user would: its actions against the state rules (empty
// model, a hull with a selection, each view of the active hull window), the unsaved-model
// question on closing, the hull-window layouts written and read back byte for byte, and
// damaged layouts skipped.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/progress_bar.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/lackenby_dialog.h"
#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/main_form.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "graph/text_optimizer.h"
#include "platform/qt/qt_canvas.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/scratch_folder.h"
#include "support/test_hull.h"

namespace navo {
namespace {

// Drives a main window as a user would and compares what its actions, captions, hull windows and
// layout data show with the state rules and with the model behind it. Each test starts with a
// fresh form on an empty ship, under a headless UI that takes its answers from a list and records
// what was shown. A test fills the ship with the test hull, StartNewModel or Model_New; after
// changing it behind the form's back it calls UpdateMenu before it reads the actions, which
// otherwise still show the earlier state. The layout and preference tests then write, reload and
// compare.
class MainFormTest : public ::testing::Test {
 protected:
  // Works out the expected state from the form's own facts, so it fits whatever model and window a
  // test has set up. It changes nothing and may be called after each step. A fatal failure in here
  // leaves this helper, not the test that called it.
  void ExpectActionsFollowTheRules() {
    const TNavoMenuState state = ComputeMenuState(form.MenuFacts(), GetUserString(290));
    for (const TNavoActionInfo& info : MainActions()) {
      const std::string name(info.Name);
      SCOPED_TRACE(name);
      QAction* action = form.Action(name);
      ASSERT_NE(action, nullptr);
      // Both conditions must hold: an action whose rule says enabled is still expected off while
      // it has no command.
      EXPECT_EQ(action->isEnabled(), state.Actions.at(name).Enabled && form.IsBuilt(name));
      // Qt reports an action that is not checkable as unchecked whatever its rule says, so the
      // comparison is limited to checkable ones.
      if (action->isCheckable()) {
        EXPECT_EQ(action->isChecked(), state.Actions.at(name).Checked);
      }
    }
    EXPECT_EQ(form.Action("Undo")->text().toStdString(), state.UndoCaption);
  }
  // Sends the close event straight to the form and returns whether it was accepted. A QCloseEvent
  // starts out accepted, so false means that the form refused it. Without QWidget::close the
  // window is neither hidden nor deleted here, and a test can ask several times.
  bool Close() {
    QCloseEvent event;
    QApplication::sendEvent(&form, &event);
    return event.isAccepted();
  }

  // Declared before the form so that it is constructed first and destroyed last: the form's
  // constructor and destructor both run under the headless UI.
  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(MainFormTest, EveryActionIsPresentWithItsHintAndUnbuiltOnesStayDisabled) {
  int32_t count = 0;
  for (const TNavoActionInfo& info : MainActions()) {
    // Found by object name and not through form.Action, which ties the Qt object name to the name
    // in the table. The length is passed along, so the name needs no terminating zero.
    QAction* action = form.findChild<QAction*>(QString::fromUtf8(info.Name.data(), static_cast<int>(info.Name.size())));
    ASSERT_NE(action, nullptr) << info.Name;
    EXPECT_FALSE(action->toolTip().isEmpty()) << info.Name;
    if (!form.IsBuilt(std::string(info.Name))) {
      EXPECT_FALSE(action->isEnabled()) << info.Name;
    }
    ++count;
  }
  // Pins the size of the action table: adding or removing an entry means changing this number too.
  EXPECT_EQ(count, 162);
  // This action has a command, as the next test requires, and is off for another reason, which its
  // tip must give.
  EXPECT_FALSE(form.Action("CheckForUpdates")->isEnabled());
  EXPECT_TRUE(form.Action("CheckForUpdates")->toolTip().contains("no update server is set"));
}

TEST_F(MainFormTest, EveryActionHasItsCommandButTheTwoFeaturesThisVersionLacks) {
  std::vector<std::string> unavailable;
  for (const TNavoActionInfo& info : MainActions()) {
    const std::string name(info.Name);
    if (IsUnavailableFeature(info.Name)) {
      unavailable.push_back(name);
      EXPECT_FALSE(form.IsBuilt(name)) << name;
      continue;
    }
    EXPECT_TRUE(form.IsBuilt(name)) << name << " has no command";
  }
  // Compares order as well as content: the names are gathered in the order of MainActions, so
  // moving these two entries past each other there fails here.
  EXPECT_EQ(unavailable, (std::vector<std::string>{"KeelRudderWizard", "ShowLinesplan"}));
  // Disabled on a model whose rules would enable them, their hint saying why.
  test::BuildTestHull(form.NavoShip());
  form.ShowDefaultWindows();
  form.UpdateMenu();
  for (const std::string& name : unavailable) {
    SCOPED_TRACE(name);
    // The rule by itself would enable the action on this model, so the disabled state checked next
    // comes from its missing command.
    EXPECT_TRUE(ComputeMenuState(form.MenuFacts(), "Undo").Actions.at(name).Enabled);
    EXPECT_FALSE(form.Action(name)->isEnabled());
    EXPECT_TRUE(form.Action(name)->statusTip().endsWith("(Not available in this version.)"));
    EXPECT_TRUE(form.Action(name)->toolTip().contains("Not available in this version."));
  }
}

// The tips of a disabled action end with why it is off, and lose it once it is on.
TEST_F(MainFormTest, DisabledActionsTipsSayWhy) {
  // The reasons are put into the tips by the menu update, so it runs once for the empty model and
  // again after the hull is there.
  form.UpdateMenu();
  QAction* undo = form.Action("Undo");
  ASSERT_FALSE(undo->isEnabled());
  EXPECT_TRUE(undo->statusTip().endsWith("(Nothing to undo.)")) << undo->statusTip().toStdString();
  EXPECT_TRUE(undo->toolTip().contains("(Nothing to undo.)")) << undo->toolTip().toStdString();
  EXPECT_TRUE(form.Action("EditTanks")->toolTip().contains("no hull yet"));
  test::BuildTestHull(form.NavoShip());
  form.ShowDefaultWindows();
  form.UpdateMenu();
  ASSERT_TRUE(form.Action("EditTanks")->isEnabled());
  EXPECT_FALSE(form.Action("EditTanks")->toolTip().contains("no hull yet"));
  // The hull has no tanks, so this action stays off while EditTanks comes on, and its reason is
  // now about the tanks.
  EXPECT_TRUE(form.Action("ViewTanklist")->statusTip().endsWith("(The model has no tanks: add one with Tanks > Edit...)"));
}

// UpdateMenu is deliberately absent from this test: the actions must already agree with the rules
// when the constructor is done.
TEST_F(MainFormTest, EmptyModelWithoutWindows) {
  EXPECT_TRUE(form.HullWindows().empty());
  ExpectActionsFollowTheRules();
  EXPECT_FALSE(form.Action("FileSaveas")->isEnabled());
  EXPECT_FALSE(form.Action("CloseFile")->isEnabled());
  EXPECT_TRUE(form.Action("LoadFile")->isEnabled());
  EXPECT_EQ(form.Action("Undo")->text(), "Undo");
  // These work on the active hull window, and there is none yet.
  for (const char* name : {"ViewBodyplan", "ZoomExtents", "ShadeFlat"}) EXPECT_FALSE(form.Action(name)->isEnabled());
}

// The window shows the English captions, hints, menu and tool bar titles it always did,
// now that they are read from the user-string table.
TEST_F(MainFormTest, ShowsItsEnglishTextsAsBefore) {
  const struct {
    const char* Name;
    const char* Caption;
    const char* Hint;
  } actions[] = {
      {"NewModel", "New...", "Start a new model."},
      {"ImportPart", "Part...", "Add the faces of a part file to the model."},
      {"ExportPart", "Part...", "Save the selected faces as a part file."},
      {"ImportOffsets", "Table of offsets...",
       "Build a hull on a table of offsets: its offsets become the control net, so the surface lies just inside "
       "them (Surface... passes through them)."},
      {"ExitProgram", "Exit", "Quit Vantrelia"},
      {"EditProjectSettings", "Project settings...", "Change the settings of the project."},
      {"Undo", "Undo", "Undo the last change."},
      {"MaxVCG", "Max VCG'...", "Calculate the maximum VCG."},
      {"ViewBodyplan", "Bodyplan view", "Switch to bodyplan view"},
      {"ShadeEnvironment", "ShadeEnvironment", "Environment map shading"},
  };
  for (const auto& a : actions) {
    SCOPED_TRACE(a.Name);
    EXPECT_EQ(form.Action(a.Name)->text().toStdString(), a.Caption);
    // The hint is taken from the action table and not from the tip, because the tip of an action
    // that is off on the empty model has the reason added at its end.
    EXPECT_EQ(ActionHint(*FindMainAction(a.Name)), a.Hint);
  }
  // A tool tip is the caption without its dots, the shortcut in brackets, then the hint on a new
  // line: "New..." with Ctrl+N becomes "New (Ctrl+N)". The status tip is the hint alone.
  EXPECT_EQ(form.Action("NewModel")->toolTip().toStdString(), "New (Ctrl+N)\nStart a new model.");
  EXPECT_EQ(form.Action("ExitProgram")->statusTip().toStdString(), "Quit Vantrelia");

  std::vector<std::string> menus;
  for (QAction* item : form.menuBar()->actions()) menus.push_back(item->text().toStdString());
  EXPECT_EQ(menus, (std::vector<std::string>{"File", "Project...", "Edit", "Display", "Tools", "Transform", "Tanks",
                                             "Load cases", "View", "Selection", "Window", "Help"}));
  std::set<std::string> submenus;
  // The search is recursive and also finds the menus of the bar itself. The set is therefore only
  // asked whether it contains each title; an additional submenu does not fail the test.
  for (QMenu* menu : form.menuBar()->findChildren<QMenu*>()) submenus.insert(menu->title().toStdString());
  for (const char* title : {"Import", "Export", "Recent files", "Point", "Edge", "Face", "Curve", "Layer",
                            "Undo history", "Markers", "Toolbars"})
    EXPECT_TRUE(submenus.count(title)) << title;
  // The leading @ marks an item in the menu table and is dropped from the caption, while the dots
  // stay.
  EXPECT_EQ(MenuItemCaption("@About..."), "About...");
  EXPECT_EQ(form.findChild<QToolBar*>("HullToolbar")->windowTitle().toStdString(), "Hullform view.");
  EXPECT_EQ(form.findChild<QToolBar*>("ViewToolbar")->windowTitle().toStdString(), "View toolbar.");
  EXPECT_EQ(form.findChild<QLabel*>("Panel3")->text().toStdString(), "distance : ");
  EXPECT_EQ(form.windowTitle().toStdString(), "Vantrelia - New model");
}

TEST_F(MainFormTest, IdleProgressBarShowsNothing) {
  const auto* bar = form.findChild<TNavoProgressBar*>("NavoProgressBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Position(), 0u);
  EXPECT_EQ(bar->Label(), "");
  EXPECT_EQ(bar->TimeLabel(), "");
  EXPECT_FALSE(bar->MessageShown());
}

// The labels of the hydrostatic symbols of the new model's hull, drawn in each view in
// wireframe: where they would go next to their symbols they run into one another, and
// placed, no two overlap. Written to hydrostatic_labels_<view>.png.
TEST_F(MainFormTest, HydrostaticLabelsOfTheNewHullDoNotOverlapInAnyView) {
  // Label boxes are measured in pixels, so the window gets a fixed size to make the crowding the
  // same on each run.
  form.resize(1280, 900);
  form.show();
  form.StartNewModel();
  ASSERT_EQ(form.HullWindows().size(), 4u);
  // The comparisons are strict, so boxes that merely touch do not overlap: with one ending at 50
  // and the next starting at 50, 50 < 50 is false.
  const auto overlap = [](const TRect& A, const TRect& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
  };
  // Takes each pair once, and gives false for an empty list or a single box.
  const auto anyOverlap = [&](const std::vector<TRect>& Boxes) {
    for (size_t i = 0; i < Boxes.size(); ++i)
      for (size_t j = i + 1; j < Boxes.size(); ++j)
        if (overlap(Boxes[i], Boxes[j])) return true;
    return false;
  };
  // Collects over the views whether the labels would have collided at their wanted places. Without
  // at least one such view, the absence of overlaps after placing would prove nothing.
  bool crowded = false;
  for (TNavoHullWindow* window : form.HullWindows()) {
    TNavoViewport& view = *window->Viewport();
    const std::string name = std::to_string(view.ViewType());
    SCOPED_TRACE(name);
    view.SetViewportMode(vmWireFrame);
    std::vector<TRect> wanted, placed;
    // The original handler is kept to draw the normal picture first and is put back after
    // rendering. The replacement refers to locals of this loop pass by reference, so it must not
    // stay installed beyond it.
    const auto redraw = view.OnRedraw;
    view.OnRedraw = [&](TNavoViewport& View) {
      redraw(View);
      TNavoTextOptimizer labels(View.DrawingCanvas());
      form.NavoShip().PlaceHydrostaticLabels(View, labels);
      for (int32_t i = 0; i < labels.Count(); ++i) {
        const TNavoTextDawDataRecord& label = labels.Label(i);
        EXPECT_TRUE(label.Placed) << label.Text;
        // The translation is how far placing has moved the label. Attached at (100, 40) and moved
        // by (0, -15), it is wanted at (100, 40) and placed at (100, 25), with the same width and
        // height in both boxes.
        const TPoint at = label.AttachPoint, to{at.X + label.Translation.X, at.Y + label.Translation.Y};
        wanted.push_back({at.X, at.Y, at.X + label.TextWidth, at.Y + label.TextHeight});
        placed.push_back({to.X, to.Y, to.X + label.TextWidth, to.Y + label.TextHeight});
      }
    };
    // The two lists fill during this call. They rely on the handler running once: a second run
    // would add the same boxes again, and these would count as overlapping.
    TBitmap picture = view.RenderToBitmap(view.Width(), view.Height());
    view.OnRedraw = redraw;
    EXPECT_TRUE(BitmapImage(picture).save(
        QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/hydrostatic_labels_" + name + ".png"), "PNG"));
    // A symbol beyond the view's edge (KM above the body plan) has no label.
    EXPECT_GE(placed.size(), 3u);
    EXPECT_FALSE(anyOverlap(placed));
    crowded = crowded || anyOverlap(wanted);
  }
  EXPECT_TRUE(crowded);
}

// The new hull at a draught above its deck takes in water over its open top: the
// profile drops its displacement, KM and LCF labels and says why in its lower left
// corner. Written to hydrostatics_not_computed.png.
TEST_F(MainFormTest, HullWindowsSayWhyTheirHydrostaticLabelsAreMissing) {
  form.resize(1280, 900);
  form.show();
  form.StartNewModel();
  TNavoShip& ship = form.NavoShip();
  T3DCoordinate min{}, max{};
  ship.HullExtents(min, max);
  // Puts the waterline above the highest point of the hull: a highest Z of 3.0 gives a draught of
  // 4.0.
  ship.ProjectSettings().SetProjectDraft(max.Z + 1.0f);
  // Fatal on failure, because the error text is read through this pointer at the end.
  ASSERT_NE(ship.DesignHydrostatics(), nullptr);
  for (TNavoHullWindow* window : form.HullWindows()) {
    TNavoViewport& view = *window->Viewport();
    if (view.ViewType() != fvProfile) continue;
    view.SetViewportMode(vmWireFrame);
    // Starts at -1 so that a handler that never ran is told apart from one that found no labels,
    // which gives 0.
    int32_t labelCount = -1;
    const auto redraw = view.OnRedraw;
    view.OnRedraw = [&](TNavoViewport& View) {
      redraw(View);
      TNavoTextOptimizer labels(View.DrawingCanvas());
      ship.PlaceHydrostaticLabels(View, labels);
      labelCount = labels.Count();
    };
    TBitmap picture = view.RenderToBitmap(view.Width(), view.Height());
    view.OnRedraw = redraw;
    EXPECT_TRUE(BitmapImage(picture).save(
        QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/hydrostatics_not_computed.png"), "PNG"));
    EXPECT_EQ(labelCount, 0);
  }
  // The text is compared at its start and by a later part, leaving out the draught between them,
  // which depends on the hull. Searching backwards from position 0 can match only at the very
  // start.
  const std::string why = ship.DesignHydrostatics()->ErrorText();
  EXPECT_EQ(why.rfind("At a draught of ", 0), 0u) << why;
  EXPECT_NE(why.find("the hull takes in water through an opening"), std::string::npos) << why;
}

TEST_F(MainFormTest, HullWithSelectionAndEachViewOfTheActiveWindow) {
  test::BuildTestHull(form.NavoShip());
  form.ShowDefaultWindows();
  auto& points = form.NavoShip().Surface().ControlPoints();
  // Three points are selected and one of them is locked below, so the rules are tried on a mixed
  // selection.
  for (int i = 0; i < 3; ++i) points[static_cast<size_t>(i)]->SetSelected(true);
  points[0]->SetLocked(true);
  form.UpdateMenu();
  ExpectActionsFollowTheRules();
  // A locked point in the selection must not switch the lock action off. The second half lets the
  // line pass if the action has no command.
  EXPECT_TRUE(form.Action("PointsLock")->isEnabled() || !form.IsBuilt("PointsLock"));
  for (TNavoHullWindow* window : form.HullWindows()) {
    // The view and shading actions work on the active window, so each window is activated before
    // they are triggered.
    form.MdiArea()->setActiveSubWindow(window);
    for (const char* view : {"ViewBodyplan", "ViewProfile", "Viewplan", "ViewPerspective"}) {
      // No UpdateMenu follows: triggering the action must itself bring the check marks and the
      // other actions up to date.
      form.Action(view)->trigger();
      SCOPED_TRACE(view);
      EXPECT_TRUE(form.Action(view)->isChecked());
      ExpectActionsFollowTheRules();
    }
    // The loop above ends on the perspective view, so the shadings are tried there in each window.
    for (const char* shade : {"ShadeWireframe", "ShadeFlat", "ShadeDevelopable", "ShadeZebra", "ShadeCurvature"}) {
      form.Action(shade)->trigger();
      SCOPED_TRACE(shade);
      EXPECT_TRUE(form.Action(shade)->isChecked());
      ExpectActionsFollowTheRules();
    }
  }
}

TEST_F(MainFormTest, FourWindowsOfAFreshStartShowTheirViews) {
  test::BuildTestHull(form.NavoShip());
  form.ShowDefaultWindows();
  const auto windows = form.HullWindows();
  // Fatal on failure, because the windows are indexed up to 3 below.
  ASSERT_EQ(windows.size(), 4u);
  const char* titles[] = {"Bodyplan view.", "Profile view.", "Plan view.", "Perspective view."};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(windows[i]->windowTitle().toStdString(), titles[i]);
  EXPECT_EQ(windows[3]->Viewport()->ViewportMode(), vmShade);
  EXPECT_EQ(form.NavoShip().NumberOfViewports(), 4);
  // The list was taken before closing, so its first entry is not used again after this; the
  // remaining windows are asked for afresh.
  windows[0]->close();
  // Lets whatever closing has left in the event queue finish before the viewports and windows are
  // counted.
  QApplication::processEvents();
  EXPECT_EQ(form.NavoShip().NumberOfViewports(), 3);
  EXPECT_EQ(form.HullWindows().size(), 3u);
}

TEST_F(MainFormTest, UnsavedChangesAskBeforeClosing) {
  form.NavoShip().SetFileChanged(true);
  // Cancel must keep the window open, and No must let it close. The record of shown messages is
  // never cleared here, so it grows to 1, then 2, and stays at 2 when nothing is asked.
  ui->Answers = {mrCancel};
  EXPECT_FALSE(Close());
  ASSERT_EQ(ui->Shown.size(), 1u);
  ui->Answers = {mrNo};
  EXPECT_TRUE(Close());
  EXPECT_EQ(ui->Shown.size(), 2u);
  form.NavoShip().SetFileChanged(false);
  EXPECT_TRUE(Close());
  EXPECT_EQ(ui->Shown.size(), 2u);  // an unchanged model closes without a question
}

TEST_F(MainFormTest, ClosingWritesThePreferencesForTheNextRun) {
  namespace fs = std::filesystem;
  const std::string file = form.NavoShip().Preferences().Filename();
  // Removes what an earlier run may have left, so that finding the file later proves that this
  // close wrote it.
  fs::remove(file);
  const test::ScratchFolder folder{"navo_main_form_preferences"};
  const std::string models = folder.Path().string() + "/";
  form.NavoShip().Preferences().SetOpenDirectory(models);
  // Kept open: nothing is written yet.
  form.NavoShip().SetFileChanged(true);
  ui->Answers = {mrCancel};
  EXPECT_FALSE(Close());
  // The cancelled close must leave no file behind: the preferences are written only once closing
  // goes ahead.
  EXPECT_FALSE(fs::exists(file));
  form.NavoShip().SetFileChanged(false);
  EXPECT_TRUE(Close());
  ASSERT_TRUE(fs::exists(file));
  TNavoShip next;  // reads the preferences as it is made
  EXPECT_EQ(next.Preferences().OpenDirectory(), models);
  fs::remove(file);
}

TEST_F(MainFormTest, LayoutsReadBackByteForByte) {
  test::BuildTestHull(form.NavoShip());
  form.resize(1000, 700);
  form.show();
  form.ShowDefaultWindows();
  auto windows = form.HullWindows();
  // Zoom, angle and shading are set on different windows, so a record that reaches the wrong
  // window or loses a value shows up.
  windows[1]->Viewport()->SetZoom(2.0f);
  windows[3]->Viewport()->SetAngle(35.0f);
  windows[3]->Viewport()->SetViewportMode(vmShadeZebra);
  // The active window is deliberately not the last one, so that the order of the saved records
  // differs from the order of the windows.
  form.MdiArea()->setActiveSubWindow(windows[2]);
  TNavoFileBuffer first;
  form.SaveLayouts(first);

  // Everything changed, then read back.
  for (TNavoHullWindow* w : windows) {
    // Overwrites view, shading and geometry everywhere, so the values checked later can come only
    // from the records.
    w->Viewport()->SetViewType(fvPerspective);
    w->Viewport()->SetViewportMode(vmWireFrame);
    w->setGeometry(10, 10, 200, 150);
  }
  first.Reset();
  form.LoadLayouts(first);
  // The records go to the windows in turn, the active one's last, which comes to the front.
  EXPECT_EQ(form.ActiveHullWindow(), windows[3]);
  // Window 2 was active when saving, so the records were written in the order 0, 1, 3, 2. Read
  // back in turn, window 2 gets the perspective record with its zebra shading and window 3 gets
  // the plan.
  EXPECT_EQ(windows[2]->Viewport()->ViewportMode(), vmShadeZebra);
  EXPECT_EQ(windows[2]->Viewport()->ViewType(), fvPerspective);
  EXPECT_EQ(windows[3]->Viewport()->ViewType(), fvPlan);
  EXPECT_EQ(windows[1]->Viewport()->ViewType(), fvProfile);
  EXPECT_FLOAT_EQ(windows[1]->Viewport()->Zoom(), 2.0f);
  TNavoFileBuffer second;
  // The plan now sits in the active window and is again written last, so the second save has the
  // same order: body plan, profile, perspective, plan. This is what makes equal bytes possible
  // although two windows have swapped roles.
  form.SaveLayouts(second);
  ASSERT_EQ(first.Count(), second.Count());
  for (int32_t i = 0; i < first.Count(); ++i)
    ASSERT_EQ(first.ValidBytes()[static_cast<size_t>(i)], second.ValidBytes()[static_cast<size_t>(i)]) << "byte " << i;
}

TEST_F(MainFormTest, DamagedLayoutsAreSkippedAndCreateNoWindowsWithoutEnd) {
  test::BuildTestHull(form.NavoShip());
  form.show();
  form.ShowDefaultWindows();
  TNavoFileBuffer good;
  form.SaveLayouts(good);
  // The stored count replaced by the largest Integer; the second record's first
  // fraction by a NaN.
  std::vector<uint8_t> bytes(good.ValidBytes().begin(), good.ValidBytes().end());
  const int32_t big = std::numeric_limits<int32_t>::max();
  std::memcpy(bytes.data(), &big, 4);
  // The data is a count of 4 bytes and four records of equal size. If it had 164 bytes, a record
  // would take (164 - 4) / 4 = 40.
  const size_t recordSize = (bytes.size() - 4) / 4;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Skips the count, the first record and the first 4 bytes of the second. With records of 40
  // bytes the NaN goes to offset 4 + 40 + 4 = 48.
  std::memcpy(bytes.data() + 4 + recordSize + 4, &nan, 4);
  TNavoFileBuffer damaged;
  // The bytes keep the version they were written with, so that they are read in the same format.
  damaged.SetVersion(good.Version());
  damaged.Add(std::span<const uint8_t>(bytes));
  damaged.Reset();
  form.LoadLayouts(damaged);
  // Neither the huge count nor the damaged record may add a window to the four, or take one away.
  EXPECT_EQ(form.HullWindows().size(), 4u);
}

TEST_F(MainFormTest, TankDisplayTogglesFollowTheTankListAndMarkTheModelChanged) {
  form.StartNewModel();
  form.UpdateMenu();
  for (const char* name : {"ShowTanks", "ShowSoundingPipes", "ShowTransparent", "ShowTankNames"})
    EXPECT_FALSE(form.Action(name)->isEnabled()) << name;  // no tank yet
  form.NavoShip().TankList().AddNewTank();
  // Adding the tank may have marked the model, so the flag is cleared to show that switching the
  // display sets it.
  form.NavoShip().SetFileChanged(false);
  form.UpdateMenu();
  ExpectActionsFollowTheRules();
  // A reference into the live tank list: the field pointers below read the current value after
  // each trigger, not a copy from the start.
  const TNavoTankListDisplay& display = form.NavoShip().TankList().FDisplay;
  struct TCase {
    const char* Action;
    const bool* Field;
  };
  // ShowTanks has to come last. Switching it hides the tanks, which disables the other three, and
  // their check for being enabled would then fail.
  const TCase cases[] = {{"ShowSoundingPipes", &display.FShowSoundingPipes},
                         {"ShowTransparent", &display.FShowTransparent},
                         {"ShowTankNames", &display.FShowTanknames},
                         {"ShowTanks", &display.FShowTanks}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Action);
    QAction* action = form.Action(c.Action);
    ASSERT_TRUE(action->isEnabled());
    const bool before = *c.Field;
    EXPECT_EQ(action->isChecked(), before);
    action->trigger();
    EXPECT_EQ(*c.Field, !before);
    EXPECT_EQ(action->isChecked(), !before);
    EXPECT_TRUE(form.NavoShip().FileChanged());
    ExpectActionsFollowTheRules();
  }
  // With the tanks hidden their parts cannot be switched.
  EXPECT_FALSE(form.Action("ShowSoundingPipes")->isEnabled());
  // Switching the tanks on again must bring the actions for their parts back as well.
  form.Action("ShowTanks")->trigger();
  EXPECT_TRUE(display.FShowTanks);
  EXPECT_TRUE(form.Action("ShowSoundingPipes")->isEnabled());
}

TEST_F(MainFormTest, LayerBoxFollowsTheLayersAndMovesTheSelectedFaces) {
  form.StartNewModel();
  TNavoSubdivisionSurface& surface = form.NavoShip().Surface();
  auto* box = form.findChild<QComboBox*>("LayerBox");
  ASSERT_NE(box, nullptr);
  TNavoSubdivisionLayer* first = surface.GetLayer(0);
  TNavoSubdivisionLayer* second = surface.AddNewLayer();
  // Set explicitly, so that the box must start at index 0 whichever layer is active after adding
  // one.
  surface.SetActiveLayer(first);
  form.UpdateMenu();
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1).toStdString(), second->Name());
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_TRUE(box->isEnabled());
  // Without a selection the choice only makes the layer active.
  const int32_t steps = form.NavoShip().UndoCount();
  // Emits the signal Qt sends for a choice by the user; setting the index from code would not send
  // it. Emitting does not move the box, so the index checked below shows that the form has updated
  // it.
  emit box->activated(1);
  EXPECT_EQ(surface.ActiveLayer(), second);
  EXPECT_EQ(form.NavoShip().UndoCount(), steps);
  EXPECT_EQ(box->currentIndex(), 1);
  // With faces selected they move into the chosen layer, as one step.
  TNavoSubdivisionControlFace* face = surface.GetControlFace(0);
  // This face is in the first layer already, as the model had no other when it was built. Choosing
  // that layer moves nothing and must not take an undo step.
  face->SetSelected(true);
  emit box->activated(0);
  EXPECT_EQ(face->Layer(), first);
  EXPECT_EQ(surface.ActiveLayer(), first);
  // Deselected so that the next choice moves face 1 alone.
  face->SetSelected(false);
  surface.GetControlFace(1)->SetSelected(true);
  emit box->activated(1);
  EXPECT_EQ(surface.GetControlFace(1)->Layer(), second);
  // The two choices with faces selected add one step in total, which belongs to the one that
  // really moved a face.
  EXPECT_EQ(form.NavoShip().UndoCount(), steps + 1);
  EXPECT_TRUE(form.windowTitle().endsWith(" *"));
  form.Action("Undo")->trigger();
  // Surface, face and layer are looked up again through the form, so the check does not rest on
  // pointers taken before the undo.
  EXPECT_EQ(form.NavoShip().Surface().GetControlFace(1)->Layer(), form.NavoShip().Surface().GetLayer(0));
}

TEST_F(MainFormTest, BackupLocationHandsItsFolderToTheFileManager) {
  QAction* action = form.Action("OpenbackupLocation");
  ASSERT_TRUE(action->isEnabled());
  // Makes the headless UI act as if there were a file manager to hand the folder to.
  ui->HasDesktop = true;
  action->trigger();
  // The folder is shown when it exists; otherwise the message names it.
  const std::string folder = form.NavoShip().Preferences().UserDirectory();
  const std::vector<std::string> texts = ui->ShownTexts();
  // Whether the folder exists depends on the machine, so either outcome passes: exactly this
  // folder shown, or a single message that names it.
  EXPECT_TRUE(ui->ShownFolders == std::vector<std::string>{folder} ||
              (texts.size() == 1 && texts[0].find(folder) != std::string::npos));
}

TEST_F(MainFormTest, CheckModelRunsTheCheckWithItsFindings) {
  EXPECT_FALSE(form.Action("CheckModel")->isEnabled());  // no faces yet
  // Builds the default model directly and not through its action, so the menu has to be updated by
  // hand afterwards.
  ASSERT_TRUE(form.Edit().Modelling().Model_New(TNavoNewModelInput{}));
  form.UpdateMenu();
  QAction* action = form.Action("CheckModel");
  ASSERT_TRUE(action->isEnabled());
  // The new hull is open along its deck edge and transom: the leak points are listed.
  action->trigger();
  const std::vector<std::string> texts = ui->ShownTexts();
  // Fatal on failure, because the first text is read next.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].rfind("The model contains a total of", 0), 0u) << texts[0];
}

TEST_F(MainFormTest, HullformTransformationOpensItsDialogAndCancelTakesNoStep) {
  EXPECT_FALSE(form.Action("HullformTransformation")->isEnabled());  // no faces yet
  ASSERT_TRUE(form.Edit().Modelling().Model_New(TNavoNewModelInput{}));
  form.UpdateMenu();
  QAction* action = form.Action("HullformTransformation");
  ASSERT_TRUE(action->isEnabled());
  const int32_t steps = form.NavoShip().UndoCount();
  bool shown = false;
  // The timer is set before the trigger because the modal dialog runs its own event loop and
  // trigger returns only once it is closed. The callback fires inside that loop and clicks the
  // dialog away.
  QTimer::singleShot(0, [&] {
    // The cast gives null both when no dialog is open and when it is one of another kind; the flag
    // then stays false and the check after the trigger fails.
    auto* dialog = dynamic_cast<TNavoLackenbyDialog*>(QApplication::activeModalWidget());
    shown = dialog != nullptr;
    if (dialog != nullptr) QTest::mouseClick(dialog->BitBtn2, Qt::LeftButton);
  });
  action->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(form.NavoShip().UndoCount(), steps);
}

}  // namespace
}  // namespace navo
