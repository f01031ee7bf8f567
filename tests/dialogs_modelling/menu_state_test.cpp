// The main window's state rules against the table of the window's actions: for an empty
// model, a model with a selection, every view and shading mode of the active hull window,
// and the rules that depend on what is shown. Every one of the 162 actions is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/menu_state.h"
#include "foundation/user_strings.h"
#include "language/language_file.h"
#include "language/language_loading.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using TNames = std::set<std::string>;

// The actions no rule gates: enabled whatever the model.
const TNames kAlways = {
    "ActiveLayerColor", "DecreaseCurvatureScale", "EditCriteria", "EditProjectSettings", "ExitProgram",
    "ExportCFDMesh", "ImportBackgroundImages", "ImportCarene", "ImportChines", "ImportCoordinates",
    "ImportDXF", "ImportHullFile", "ImportIGES", "ImportMarkers", "ImportMesh", "ImportMichletWaves", "ImportNEF",
    "ImportOffsets", "ImportPolyCad", "ImportSTL", "ImportSurface", "ImportVRML", "IncreaseCurvatureScale",
    "LayerDialog", "LoadFile", "NewLayer", "NewModel", "NewWindow", "OpenbackupLocation", "Preferences",
    "RemoveNegative", "SelectAll", "ShowUndoHistory", "WaveAnimation"};

// The two sets must be complete: an action in neither kAlways nor ExtraEnabled has to be disabled,
// and one missing from Checked has to be unticked. The loop runs over the action table, not over
// the sets, so a misspelled name in a set is not reported itself; it shows up as a failure of the
// action that was meant.
void ExpectStates(const TNavoMenuState& State, const TNames& ExtraEnabled, const TNames& Checked) {
  // ASSERT_EQ ends only this helper, not the calling test, so the caller's later checks still run.
  // The size, together with at() throwing on an absent name, ties the map to the table: no entry
  // may be missing or extra.
  ASSERT_EQ(State.Actions.size(), 162u);
  for (const TNavoActionInfo& action : MainActions()) {
    const std::string name(action.Name);
    SCOPED_TRACE(name);
    const TNavoActionState& s = State.Actions.at(name);
    // The sum is taken before the comparison, and a set counts a name as 0 or 1. A name given in
    // both sets sums to 2 and still means enabled.
    EXPECT_EQ(s.Enabled, kAlways.count(name) + ExtraEnabled.count(name) > 0);
    EXPECT_EQ(s.Checked, Checked.count(name) > 0);
  }
}

TEST(MenuState, EmptyModelWithoutWindowsEnablesOnlyTheUngatedActions) {
  // Default facts stand for no points, no faces, no windows and an empty undo list. The second
  // argument is the bare word for Undo, which comes back as the caption when there is no step to
  // name.
  const TNavoMenuState state = ComputeMenuState(TNavoMenuFacts{}, "Undo");
  ExpectStates(state, {}, {});
  EXPECT_EQ(state.UndoCaption, "Undo");
  EXPECT_FALSE(state.UndoHistoryEnabled);
}

// A disabled action says why it is off, where its rule can be said; an enabled one says
// nothing of the kind.
TEST(MenuState, DisabledActionsSayWhyTheyAreOff) {
  const TNavoMenuState empty = ComputeMenuState(TNavoMenuFacts{}, "Undo");
  // Rules that cannot be put as a user's step: a feature this version lacks, the update server.
  const TNames unexplained = {"KeelRudderWizard", "CheckForUpdates"};
  for (const auto& [name, state] : empty.Actions) {
    SCOPED_TRACE(name);
    // The check works both ways: an enabled or listed action must have an empty reason, and every
    // other one must have some text. A newly gated action therefore needs a reason or an entry in
    // the set above.
    if (state.Enabled || unexplained.count(name) > 0) EXPECT_EQ(state.Why, "");
    else EXPECT_FALSE(state.Why.empty());
  }
  EXPECT_EQ(empty.Actions.at("Undo").Why, "Nothing to undo.");
  EXPECT_EQ(empty.Actions.at("InvertFace").Why, "Select a face first.");
  EXPECT_EQ(empty.Actions.at("EditTanks").Why, "The model has no hull yet: make one with File > New..., or import one.");
  EXPECT_EQ(empty.Actions.at("ZoomExtents").Why, "No hull window is open: open one with Window > New window.");

  // Points and faces alone count as a hull here: EditTanks loses its reason, while the actions
  // that need tanks move on to their next missing condition.
  TNavoMenuFacts hull;
  hull.ControlPoints = 30;
  hull.ControlFaces = 20;
  const TNavoMenuState state = ComputeMenuState(hull, "Undo");
  EXPECT_EQ(state.Actions.at("EditTanks").Why, "");
  EXPECT_EQ(state.Actions.at("ViewTanklist").Why, "The model has no tanks: add one with Tanks > Edit...");
  // DamageStability has more than one condition but reports one at a time. With no tanks it asks
  // for tanks; once there are 2 it asks for the main dimensions, as ParticularsSet was not set in
  // these facts.
  EXPECT_EQ(state.Actions.at("DamageStability").Why, "The model has no tanks: add one with Tanks > Edit...");
  hull.Tanks = 2;
  EXPECT_EQ(ComputeMenuState(hull, "Undo").Actions.at("DamageStability").Why,
            "Set the main dimensions first (Project..., page Main dimensions).");
}

// The reasons and notes come from the current language: a small language file translates
// two reasons and the note of a lacking feature; the reasons it leaves out stay English.
TEST(MenuState, ReasonsAndNotesReadTheCurrentLanguage) {
  const test::ScratchFolder folder("navo_menu_language");
  // LoadLanguageFrom is given the parent folder and the bare name "French", so the file has to be
  // at Languages/French.lng below it.
  std::filesystem::create_directories(folder.Path() / "Languages");
  TNavoLanguageFile file;
  // Each entry is keyed by the identifier of a user string and carries the English text beside its
  // translation. 2046 is the reason of Undo, 2010 that of InvertFace, and 2049 the note added to
  // the wizard's hint.
  file.WriteValue("User", UserStringIdentifier(2046), EnglishUserString(2046), "Rien à annuler.", true);
  file.WriteValue("User", UserStringIdentifier(2010), EnglishUserString(2010), "Choisissez d'abord une face.", true);
  file.WriteValue("User", UserStringIdentifier(2049), EnglishUserString(2049), "Pas dans cette version.", true);
  file.SaveToFile((folder.Path() / "Languages" / "French.lng").string());
  std::string refusal;
  // A null result means the file was refused; the test stops here, since the checks below would
  // only compare English texts.
  ASSERT_NE(LoadLanguageFrom(folder.Path(), "French", refusal), nullptr) << refusal;
  // The state and the hint are both computed while French is current. They keep their French text
  // after UnloadLanguage, whereas the ActionHint call in the last check runs after it and must
  // give English again.
  const TNavoMenuState state = ComputeMenuState(TNavoMenuFacts{}, "Undo");
  const std::string wizardHint = ActionHint(*FindMainAction("KeelRudderWizard"));
  UnloadLanguage();
  EXPECT_EQ(state.Actions.at("Undo").Why, "Rien à annuler.");
  EXPECT_EQ(state.Actions.at("InvertFace").Why, "Choisissez d'abord une face.");
  EXPECT_EQ(state.Actions.at("Redo").Why, "Nothing to redo.");
  EXPECT_TRUE(wizardHint.ends_with(" (Pas dans cette version.)")) << wizardHint;
  EXPECT_TRUE(ActionHint(*FindMainAction("KeelRudderWizard")).ends_with(" (Not available in this version.)"));
}

// The facts must agree with each other, since rules read several of them together. The test below
// lists each action these values enable, so changing one here can change that list.
TNavoMenuFacts HullWithSelection() {
  TNavoMenuFacts f;
  f.ControlPoints = 45;
  f.ControlEdges = 84;
  f.ControlFaces = 33;
  // Three points are selected and one of them is locked, a mix that enables PointsLock and
  // PointsUnlock at once.
  f.SelectedItems = f.SelectedPoints = 3;
  f.LockedPoints = f.SelectedLockedPoints = 1;
  f.ShowControlNet = true;
  f.ParticularsSet = true;
  f.FileChanged = f.FilenameSet = true;
  f.ChildWindows = 1;
  f.HullWindowActive = true;
  // View 1 is ViewProfile and mode 0 is ShadeWireframe, which gives two of the three expected
  // ticks; the third comes from ShowControlNet.
  f.ViewType = 1;
  f.ViewportMode = 0;
  f.UndoCount = 2;
  // A position equal to the count means that nothing has been undone: Undo is enabled and Redo is
  // not.
  f.UndoPosition = 2;
  f.UndoText = "point move";
  return f;
}

TEST(MenuState, HullWithThreeSelectedPointsOneLocked) {
  const TNavoMenuState state = ComputeMenuState(HullWithSelection(), "Undo");
  // What is left out is tested as well: Redo because no step is undone, ViewTanklist because there
  // are no tanks, and InvertFace because the selection holds points and no face.
  ExpectStates(state,
               {// display toggles
                "ShowControlNet", "ShowLeakPoints", "ShowInteriorEdges", "BothSides", "ShowHydrostatics",
                // the active hull window
                "ViewBodyplan", "ViewProfile", "Viewplan", "ViewPerspective", "ZoomExtents", "ShadeWireframe",
                "ShadeFlat", "ShadeDevelopable", "ShadeZebra", "ShadeCurvature", "ShadeEnvironment",
                // faces
                "IntersectionDialog", "CheckModel", "DesignHydrostatics", "HydrostaticsDialog", "ExportObj",
                "ExportDXFFaces", "MirrorFace", "HullformTransformation", "ExportIGES", "ExportNEF", "ExportSEF",
                "ExportPart", "ExportSTL", "CrossCurves", "InclinedHydrostatics", "ViewResistance", "MaxVCG",
                "ContainerArrangement", "EditCriticalPoints", "InterrogateSurface", "EditTanks",
                "EditLoadingConditions", "WindSilhouettes", "ExportTankMesh", "SubdivideControlNet", "ShowLinesplan",
                "ExportMichlet",
                // points and the file
                "MoveModel", "RotateModel", "ScaleModel", "InsertPlane", "PutAtBaseline", "FileInfo", "FairPoints",
                "FileSaveas", "FileSave", "CloseFile",
                // child windows
                "TileWindow", "CascadeWindow", "ImportPart", "KeelRudderWizard", "AddCylinder", "AddBox", "AddPoint",
                // the selection
                "Delete", "DeselectAll", "PointCollapse", "NewEdge", "CopyValues", "NewFace", "PointAlign",
                "PointsLock", "PointsUnlock", "PointsUnlockAll", "ExtractCriticalPoints",
                // undo
                "Undo", "ClearUndo"},
               {"ShowControlNet", "ViewProfile", "ShadeWireframe"});
  // The caption is the word passed in, a space and UndoText.
  EXPECT_EQ(state.UndoCaption, "Undo point move");
  EXPECT_TRUE(state.UndoHistoryEnabled);
}

TEST(MenuState, AfterUndoRedoIsEnabledAndUndoIsNot) {
  TNavoMenuFacts f;
  f.UndoCount = 2;
  // Position 0 of 2 means both steps are undone, so there is nothing before the position to undo
  // and two steps after it to redo.
  f.UndoPosition = 0;
  const TNavoMenuState state = ComputeMenuState(f, "Undo");
  EXPECT_FALSE(state.Actions.at("Undo").Enabled);
  EXPECT_TRUE(state.Actions.at("Redo").Enabled);
  EXPECT_EQ(state.UndoCaption, "Undo");
}

TEST(MenuState, EachViewAndShadingModeTicksOneViewAndOneShade) {
  // The index is the ViewType value, so the order of these names matters: 0 is ViewBodyplan and 3
  // is ViewPerspective.
  const char* views[] = {"ViewBodyplan", "ViewProfile", "Viewplan", "ViewPerspective"};
  struct TRow {
    int32_t Mode;
    const char* Shade;  // null: a mode without an action of its own
  };
  // Modes 5 and 8 must leave every shading action unticked instead of falling back to a neighbour.
  // For view 1 with mode 5, the only tick expected is ViewProfile.
  const TRow modes[] = {{0, "ShadeWireframe"}, {1, "ShadeFlat"},  {2, "ShadeCurvature"},   {3, "ShadeDevelopable"},
                        {4, "ShadeZebra"},     {5, nullptr},      {8, nullptr},         {9, "ShadeEnvironment"}};
  for (int32_t view = 0; view < 4; ++view)
    for (const TRow& row : modes) {
      SCOPED_TRACE(std::to_string(view) + "/" + std::to_string(row.Mode));
      TNavoMenuFacts f;
      f.ChildWindows = 1;
      f.HullWindowActive = true;
      f.ViewType = view;
      f.ViewportMode = row.Mode;
      TNames checked = {views[view]};
      if (row.Shade != nullptr) checked.insert(row.Shade);
      // The enabled set is the same for all 32 combinations, so neither the view nor the mode may
      // gate an action. The model is empty, so these actions depend on the window alone; AddPoint,
      // enabled for the hull above, is absent here.
      ExpectStates(ComputeMenuState(f, "Undo"),
                   {"ViewBodyplan", "ViewProfile", "Viewplan", "ViewPerspective", "ZoomExtents", "ShadeWireframe",
                    "ShadeFlat", "ShadeDevelopable", "ShadeZebra", "ShadeCurvature", "ShadeEnvironment",
                    "CloseFile", "TileWindow", "CascadeWindow", "ImportPart", "KeelRudderWizard", "AddCylinder",
                    "AddBox"},
                   checked);
    }
}

TEST(MenuState, RulesThatFollowWhatIsShown) {
  struct TRow {
    const char* Name;
    // A plain function pointer: the lambdas in the rows convert to it only as long as they capture
    // nothing.
    void (*Set)(TNavoMenuFacts&);
    const char* Action;
    bool Enabled, Checked;
  };
  const TRow rows[] = {
      {"hidden stations", [](TNavoMenuFacts& f) { f.Stations = 3; }, "ShowStations", true, false},
      {"hidden stations, 2D export", [](TNavoMenuFacts& f) { f.Stations = 3; }, "ExportDXF2DPolylines", false, false},
      {"shown buttocks, 2D export",
       [](TNavoMenuFacts& f) {
         // The stations stay hidden while the buttocks are shown. One shown family is enough for
         // the export, whereas the row before, with hidden stations alone, leaves it off.
         f.Stations = f.Buttocks = 3;
         f.ShowButtocks = true;
       },
       "ExportDXF2DPolylines", true, false},
      {"shown diagonals only, 2D export",
       [](TNavoMenuFacts& f) {
         // Diagonals do not count towards the 2D export, even when they are present and shown.
         f.Diagonals = 2;
         f.ShowDiagonals = true;
       },
       "ExportDXF2DPolylines", false, false},
      {"tanks shown, sounding pipes",
       [](TNavoMenuFacts& f) {
         f.Tanks = 1;
         f.ShowTanks = f.ShowSoundingPipes = true;
       },
       "ShowSoundingPipes", true, true},
      {"tanks hidden, sounding pipes",
       [](TNavoMenuFacts& f) {
         // The tick follows the ShowSoundingPipes flag even while hidden tanks disable the action,
         // so Enabled and Checked have to be computed separately.
         f.Tanks = 1;
         f.ShowSoundingPipes = true;
       },
       "ShowSoundingPipes", false, true},
      {"markers hidden, marker points", [](TNavoMenuFacts& f) { f.Markers = 2; }, "ShowMarkerPoints", false, false},
      {"no net shown, leak points",
       [](TNavoMenuFacts& f) { f.ControlPoints = 4; }, "ShowLeakPoints", false, false},
      {"interior edges shown, auto group",
       [](TNavoMenuFacts& f) {
         // Faces alone are not enough: the hull with a selection has 33 of them with interior
         // edges not shown, and LayerAutoGroup is off there.
         f.ControlFaces = 2;
         f.ShowInteriorEdges = true;
       },
       "LayerAutoGroup", true, false},
      {"changed empty model, save as", [](TNavoMenuFacts& f) { f.FileChanged = true; }, "FileSaveas", true, false},
      {"changed unnamed model, save", [](TNavoMenuFacts& f) { f.FileChanged = true; }, "FileSave", false, false},
      {"markers without NEF, marker export", [](TNavoMenuFacts& f) { f.Markers = 1; }, "ExportMarkers", false, false},
      {"two enabled draft marks", [](TNavoMenuFacts& f) {
         f.ParticularsSet = true;
         f.EnabledDraftMarks = 2;
       },
       "DraftReadings", true, false},
      {"online is never reported here", [](TNavoMenuFacts&) {}, "CheckForUpdates", false, false},
      {"DXF import, always", [](TNavoMenuFacts&) {}, "ImportDXF", true, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // Fresh facts for each row, so that nothing a previous row set carries over.
    TNavoMenuFacts f;
    row.Set(f);
    // The entry is copied because the computed state is a temporary that ends with this statement;
    // a reference into its map would dangle.
    const TNavoActionState s = ComputeMenuState(f, "Undo").Actions.at(row.Action);
    EXPECT_EQ(s.Enabled, row.Enabled);
    EXPECT_EQ(s.Checked, row.Checked);
  }
}

TEST(MainActions, OneHundredSixtyTwoNamedActionsEachWithCaptionAndHint) {
  std::set<std::string_view> names;
  for (const TNavoActionInfo& a : MainActions()) {
    SCOPED_TRACE(std::string(a.Name));
    EXPECT_FALSE(GetUserString(a.Caption).empty());
    EXPECT_FALSE(GetUserString(a.Hint).empty());
    names.insert(a.Name);
  }
  // Duplicates collapse in the set, so this count shows that the names are distinct as well as
  // numerous enough.
  EXPECT_EQ(names.size(), 162u);
  // Every action stands in a menu or on a tool bar, and every item names an action.
  std::set<std::string_view> placed;
  for (const TNavoMenuInfo& menu : MainMenus()) {
    SCOPED_TRACE(std::string(menu.Name));
    int32_t depth = 0;
    for (std::string_view item : menu.Items) {
      if (FindMainAction(item) != nullptr) placed.insert(item);
      // An item starting with '>' opens a submenu and "<" closes it, so ">A", "x", "<" runs
      // through depths 1, 1 and 0. The call to front() requires that no item is empty.
      depth += item.front() == '>' ? 1 : item == "<" ? -1 : 0;
      EXPECT_GE(depth, 0);
      EXPECT_TRUE(FindMainAction(item) != nullptr || item == "-" || item == "<" || item.front() == '>' ||
                  item.front() == '@')
          << item;
    }
    // A depth left above 0 means a submenu that was never closed.
    EXPECT_EQ(depth, 0);
  }
  // Tool bar items that name no action are passed over here, unlike menu items, which must be an
  // action or one of the known marks.
  for (const TNavoToolbarInfo& bar : MainToolbars())
    for (std::string_view item : bar.Items)
      if (FindMainAction(item) != nullptr) placed.insert(item);
  // An action found in neither a menu nor a tool bar makes the sets differ. Items that are not
  // actions never get into placed.
  EXPECT_EQ(placed, names);
}

// The hints of the imports say what each does to the model: loose points, a report of
// the drawing only, a net on the offsets (the surface inside them) or through curves.
TEST(MainActions, TheImportHintsSayWhatEachDoesToTheModel) {
  const struct {
    const char* action;
    std::vector<const char*> words;
  } cases[] = {
      {"ImportCoordinates", {"loose control points"}},
      {"ImportDXF", {"list", "not changed"}},
      {"ImportOffsets", {"control net", "inside them", "Surface..."}},
      {"ImportSurface", {"passes through"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    const TNavoActionInfo* action = FindMainAction(c.action);
    // This must stop the test, as the next line reads through the pointer.
    ASSERT_NE(action, nullptr);
    const std::string hint = GetUserString(action->Hint);
    // The words are fragments matched with their exact case anywhere in the hint, and all of a
    // case's words must occur. Rewording a hint is fine as long as it keeps them.
    for (const char* word : c.words) EXPECT_NE(hint.find(word), std::string::npos) << hint;
    EXPECT_EQ(hint.find("markers"), std::string::npos) << hint;
  }
}

}  // namespace
}  // namespace navo
