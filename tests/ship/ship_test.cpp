/*
 * Drives a ship model without windows and checks its defaults, report text, clearing, selection,
 * ordering, display settings and weight groups. Tests that make a ship put a ScopedHeadlessUi in
 * scope first, so it outlives the model. Recording viewports and counting hooks show how often the
 * model calls out, and accessors show the state left behind. Viewports are registered by address
 * and declared after the ship, so they must be deleted from it before the test ends. Two tests
 * save a record, overwrite one float in its bytes and load the result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <span>

#include "geometry/geometry_error.h"
#include "model/model_reading.h"
#include "model/weight_group.h"
#include "model/model_fixture.h"

namespace navo {
namespace {

using test::RecordingViewport;

TEST(Ship, FreshModel) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  EXPECT_EQ(ship.FileVersion(), fv440);
  EXPECT_EQ(ship.Precision(), fpLow);
  EXPECT_EQ(ship.GetFilename(), "New model.nbm");
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(ship.UndoCount(), 0);
  // A fresh model owns two groups, so the first group added later gets index 2. The test stops
  // here on another count, because the next lines index both.
  ASSERT_EQ(ship.NumberOfWeightGroups(), 2);
  EXPECT_EQ(ship.GetWeightGroup(0)->Description(), "Lightship");
  EXPECT_TRUE(ship.GetWeightGroup(0)->PartOfLightShip());
  EXPECT_FALSE(ship.GetWeightGroup(0)->IncludeInLoadcases());
  EXPECT_EQ(ship.GetWeightGroup(1)->Description(), "Miscellaneous");
  EXPECT_FALSE(ship.GetWeightGroup(1)->PartOfLightShip());
  EXPECT_EQ(ship.WeightDecimals(), 3);
  EXPECT_EQ(ship.FSMDecimals(), 2);
  EXPECT_THROW(ship.GetStation(0), TNavoModelError);
  try {
    ship.GetMarker(-1);
  } catch (const TNavoModelError& error) {
    EXPECT_STREQ(error.what(), "Invalid marker-index");
  }
  EXPECT_THROW(ship.Surface().GetLayer(5), TNavoGeometryError);
  // A missing critical point comes back as a null pointer, whereas stations, markers and layers
  // throw, so callers have to test this result.
  EXPECT_EQ(ship.GetCriticalPoint(0), nullptr);
  ship.SetFilename("");
  EXPECT_EQ(ship.GetFilename(), "New model.nbm");
  // The extension is replaced, not appended, and the directory is kept.
  ship.SetFilename("/ships/barge.part");
  EXPECT_EQ(ship.GetFilename(), "/ships/barge.nbm");
}

TEST(Ship, ReportHeaderAndFooter) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.ProjectSettings().SetProjectName("Barge");
  std::vector<std::string> lines;
  ship.CreateOutputHeader("Hydrostatics", lines);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[1], "Hydrostatics");
  EXPECT_EQ(lines[3], "Project               :  Barge");
  EXPECT_EQ(lines[5], "Filename              :  New model.nbm");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the date itself open. Once a project length is set, the design length takes this line
  // instead.
  EXPECT_EQ(lines[7].rfind("Date      : ", 0), 0u);  // no main particulars yet
  ship.ProjectSettings().SetProjectLength(80.0f);
  // Emptied so that indices 7 and 11 count from the start of the second header.
  lines.clear();
  ship.CreateOutputHeader("Hydrostatics", lines);
  EXPECT_EQ(lines[7], "Design length         :     80.000 (m)");
  EXPECT_EQ(lines[11], "Relative water density :      1.025");
  std::vector<std::string> footer;
  ship.AddHTMLFooter(footer);
  ASSERT_EQ(footer.size(), 6u);
  EXPECT_EQ(footer[4], "NOTE 2: All calculated coefficients based on project length, draught and beam.");
}

TEST(Ship, ClearKeepsUndoFormsAndViewports) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ship.Preferences().FAutoBackup = false;
  RecordingViewport viewport;
  ship.AddViewport(&viewport);
  test::FillModel(ship);
  ship.Edit().CreateUndoObject("step");
  // Stands for a window with fixed bounds on a 1000 by 800 screen. Its setters discard their
  // input, as the test only counts the stored position.
  struct Form : TNavoFormPlacement {
    std::string ClassName() const override { return "TDialog"; }
    std::string Name() const override { return "Dialog"; }
    TScreenSize Screen() const override { return {1000, 800}; }
    TNavoFormBounds Bounds() const override { return {100, 80, 500, 400}; }
    void SetBounds(const TNavoFormBounds&) override {}
    TNavoWindowState WindowState() const override { return wsNormal; }
    void SetWindowState(TNavoWindowState) override {}
    std::vector<TNavoPlacedComponent> RememberedComponents() const override { return {}; }
    std::vector<TNavoPlacedComponent> AllComponents() const override { return {}; }
    void SetComponentBounds(const std::string&, const TNavoFormBounds&) override {}
    void SetViewportSettings(const std::string&, const TNavoViewportSettings&, bool) override {}
  } form;
  ship.Form_Store(form);
  // Clear empties the model's contents but keeps the undo step, the stored form position and the
  // registered viewport, whose background is reset once. The weight groups end at two, as in a
  // fresh model.
  ship.Clear();
  EXPECT_EQ(ship.UndoCount(), 1);
  EXPECT_EQ(ship.NumberOfFormPositions(), 1);
  EXPECT_EQ(ship.NumberOfViewports(), 1);
  EXPECT_EQ(viewport.ResetBackgroundCount, 1);
  EXPECT_EQ(ship.NumberOfWeightGroups(), 2);
  EXPECT_EQ(ship.NumberofMarkers(), 0);
  EXPECT_EQ(ship.NumberOfCriticalPoints(), 0);
  EXPECT_EQ(ship.Surface().NumberOfControlPoints(), 0);
  EXPECT_EQ(ship.ActiveControlPoint(), nullptr);
  EXPECT_EQ(ship.ProjectSettings().ProjectName(), "");
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_FALSE(ship.FileInformation().FileInfoAvailable);
  // The viewport is destroyed before the ship, so without this call the ship would still hold its
  // address.
  ship.DeleteViewport(&viewport);
}

TEST(Ship, SelectionFiresEveryTimeAndKeepsOneEntry) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  int fired = 0;
  ship.Surface().OnSelectItem = [&](void*) { ++fired; };
  TNavoCriticalPoint* a = ship.AddCriticalPoint();
  TNavoCriticalPoint* b = ship.AddCriticalPoint();
  // Selecting b before a lets the check below tell creation order from selection order: a, made
  // first, has to come out at index 0.
  b->SetSelected(true);
  a->SetSelected(true);
  // A repeated selection calls the hook again but adds no entry, hence three calls and two
  // selected points.
  a->SetSelected(true);
  EXPECT_EQ(fired, 3);
  ASSERT_EQ(ship.NumberOfselectedCriticalPoints(), 2);
  EXPECT_EQ(ship.SelectedCriticalPoints().Get(0), a);  // creation order, not address
  EXPECT_TRUE(a->Selected());
  EXPECT_EQ(a->Color(), ship.Preferences().FSelectColor);
  // Deleting takes the point out of the model's list and out of the selection, so both counts drop
  // from two to one.
  a->Delete();
  EXPECT_EQ(ship.NumberOfCriticalPoints(), 1);
  EXPECT_EQ(ship.NumberOfselectedCriticalPoints(), 1);

  // A base object without lists.
  TNavoShipBase plain(&ship);
  // With no list to enter, the request has no effect: the object stays unselected and the hook
  // count stays at 3.
  plain.SetSelected(true);
  EXPECT_FALSE(plain.Selected());
  EXPECT_EQ(plain.StorageIndex(), -1);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(plain.Color(), 0x0000FF);
  EXPECT_FALSE(plain.UseWave());
  plain.SetWaveData(nullptr);
  EXPECT_FALSE(plain.UseWave());
}

TEST(Ship, WaveHooksNeedAnEnabledWave) {
  struct Wave : TNavoWaveSource {
    bool WaveEnabled() const override { return Enabled; }
    void TransformWaveExtents(T3DCoordinate&, T3DCoordinate& Max) override { Max.Z += 1.0f; }
    T3DCoordinate TransformWaveVector(const T3DCoordinate& P) override { return MakePoint(P.X, P.Y, P.Z + 2.0f); }
    void TransformWaveTriangle(T3DCoordinate&, T3DCoordinate&, T3DCoordinate&) override {}
    bool Enabled = false;
  } wave;
  TNavoShipBase object(nullptr);
  object.SetWaveData(&wave);
  EXPECT_FALSE(object.UseWave());
  wave.Enabled = true;
  // The wave is handed over again after being enabled, so this test does not settle whether
  // enabling it alone would be enough.
  object.SetWaveData(&wave);
  ASSERT_TRUE(object.UseWave());
  // The source adds 2 to Z, so 3 becomes 5, which shows that the object passes the point on to it.
  EXPECT_EQ(object.OnWaveTransformation(MakePoint(1, 2, 3)), MakePoint(1, 2, 5));
  object.SetWaveData(nullptr);
  EXPECT_FALSE(object.UseWave());
}

TEST(Ship, MovePastTheEndAppends) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoCriticalPoint* a = ship.AddCriticalPoint();
  TNavoCriticalPoint* b = ship.AddCriticalPoint();
  TNavoCriticalPoint* c = ship.AddCriticalPoint();
  a->Move(2);  // equal to the remaining count: appended
  EXPECT_EQ(ship.GetCriticalPoint(2), a);
  EXPECT_TRUE(ship.FileChanged());
  // The order b, c, a becomes c, b, a.
  c->Move(0);
  EXPECT_EQ(ship.GetCriticalPoint(0), c);
  EXPECT_EQ(ship.GetCriticalPoint(1), b);
  // An index far past the end is not refused: c, b, a becomes c, a, b.
  b->Move(99);
  EXPECT_EQ(ship.GetCriticalPoint(2), b);
}

TEST(Ship, PrecisionAndBuild) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  RecordingViewport viewport;
  ship.AddViewport(&viewport);
  // Adding the viewport may already have zoomed, so later counts are compared with this baseline.
  const int zooms = viewport.ZoomExtentsCount;
  // A fresh model already has low precision, so this call changes nothing: no file change and no
  // zoom.
  ship.SetPrecision(fpLow);
  EXPECT_FALSE(ship.FileChanged());
  EXPECT_EQ(viewport.ZoomExtentsCount, zooms);
  ship.SetPrecision(fpHigh);
  EXPECT_TRUE(ship.FileChanged());
  EXPECT_EQ(ship.Surface().DesiredSubdivisionLevel(), 3);
  EXPECT_FALSE(ship.ProbabilisticDamageStability().NeedsRebuild);
  EXPECT_EQ(viewport.ZoomExtentsCount, zooms + 1);
  viewport.FZoom = 2.0f;
  ship.Redraw();
  EXPECT_EQ(viewport.RefreshCount, 1);
  ship.DeleteViewport(&viewport);
}

TEST(Display, ShowNormalsRepaintsOnlyWithSelectedFaces) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  RecordingViewport viewport;
  viewport.FZoom = 2.0f;
  ship.AddViewport(&viewport);
  TNavoDisplay& d = ship.Display();
  const int unselected = viewport.RefreshCount;
  // This also leaves the flag false, so the later call with true is a real change.
  d.SetShowNormals(false);
  EXPECT_EQ(viewport.RefreshCount, unselected);
  TNavoSubdivisionControlFace* face =
      ship.Surface().AddControlFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3);
  face->SetSelected(true);
  ASSERT_EQ(ship.Surface().NumberOfSelectedControlFaces(), 1);
  // Taken after the face is added and selected, so that repaints from those steps are not counted.
  const int selected = viewport.RefreshCount;
  d.SetShowNormals(true);
  EXPECT_EQ(viewport.RefreshCount, selected + 1);
  // Setting the value it already has does not repaint, even with a face selected.
  d.SetShowNormals(true);
  EXPECT_EQ(viewport.RefreshCount, selected + 1);
  ship.DeleteViewport(&viewport);
}

TEST(Display, CursorIncrementAndCurvatureScale) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  int fired = 0;
  ship.OnChangeCursorIncrement = [&](void*) { ++fired; };
  TNavoDisplay& d = ship.Display();
  // Zero is raised to the smallest increment, 1e-5.
  d.SetCursorIncrement(0.0f);
  EXPECT_FLOAT_EQ(d.CursorIncrement(), 1e-5f);
  EXPECT_EQ(fired, 1);
  // Cleared so that the check below sees only the second call, which fires the hook but does not
  // mark the model changed.
  ship.SetFileChanged(false);
  d.SetCursorIncrement(1e-5f);
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(ship.FileChanged());
  d.SetCurvatureScale(1.000005f);
  EXPECT_FALSE(ship.FileChanged());
  // Had 1.000005 been stored, one step up would miss 1.1 by at least 5e-6, more than
  // EXPECT_FLOAT_EQ allows, so this also shows that the tiny change was dropped.
  d.IncreaseCurvatureScale();
  EXPECT_FLOAT_EQ(d.CurvatureScale(), 1.1f);

  // A stored increment of 0 reads as 0.1.
  TNavoFileBuffer buffer;
  ship.SaveBinary(buffer);
  TNavoShip other;
  std::vector<uint8_t> bytes = test::Bytes(buffer);
  const float stored = 1e-5f;
  // The field is found by its value: the first four bytes equal to 1e-5 are taken as its place. An
  // earlier field holding the same value would be patched instead.
  const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(&stored),
                              reinterpret_cast<const uint8_t*>(&stored) + 4);
  ASSERT_NE(at, bytes.end());
  std::fill(at, at + 4, 0);
  TNavoFileBuffer patched;
  patched.Add(std::span<const uint8_t>(bytes));
  ASSERT_TRUE(other.LoadBinary(patched));
  // The reader does not apply the setter's floor: a stored zero becomes 0.1, while the setter
  // turns zero into 1e-5.
  EXPECT_FLOAT_EQ(other.Display().CursorIncrement(), 0.1f);
}

// Failing before: a user-defined permeability of NaN, 1e30 or -5 in the file opened
// without a word, and the damage report printed "NAN" while the case was solved as if
// 0.95. The group's record is refused, naming the field; 0 and 1 read as they stand.
TEST(WeightGroup, TheReaderRefusesAPermeabilityOutsideNothingToAll) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoWeightGroup* group = ship.AddWeightGroup();
  // The name's length fixes the offset below: 4 bytes of length, 4 letters, 4 for the colour, 1
  // and 1 for the flags and 4 for the type put the permeability at byte 18. A longer name would
  // move it.
  group->SetDescription("Void");
  group->SetWeightGroupType(pdUser);
  TNavoFileBuffer record;
  record.SetVersion(CurrentFileVersion);
  group->SaveBinary(record);
  // Description, colour, light ship, in load cases, type: then the permeability.
  const size_t at = 4 + 4 + 4 + 1 + 1 + 4;
  // Patches a fresh copy of the record and loads it into a new group, so no case affects the next.
  // Returns the refusal's text, or an empty string when the value was taken and reads back
  // exactly.
  const auto read = [&](float Permeability) -> std::string {
    std::vector<uint8_t> bytes(record.ValidBytes().begin(), record.ValidBytes().end());
    std::memcpy(bytes.data() + at, &Permeability, 4);
    TNavoFileBuffer source;
    source.SetVersion(CurrentFileVersion);
    source.Add(std::span<const uint8_t>(bytes));
    source.Reset();
    TNavoWeightGroup other(&ship);
    try {
      other.LoadBinary(source);
    } catch (const TNavoModelReadError& error) {
      return error.what();
    }
    EXPECT_EQ(other.UserDefinedPermeability(), Permeability);
    return {};
  };
  // An ordinary value has to load first, otherwise the refusals below would prove nothing about
  // the permeability.
  ASSERT_EQ(read(0.95f), "");
  EXPECT_EQ(read(0.0f), "");
  EXPECT_EQ(read(1.0f), "");
  EXPECT_EQ(read(std::numeric_limits<float>::quiet_NaN()), "The user-defined permeability is not a number (NaN).");
  EXPECT_EQ(read(1e30f), "The user-defined permeability 1e+30 lies outside its range, from 0 to 1.");
  EXPECT_EQ(read(-5.0f), "The user-defined permeability -5 lies outside its range, from 0 to 1.");
}

TEST(WeightGroup, SettersRefuseWhatTheyMust) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoWeightGroup* group = ship.AddWeightGroup();
  // A permeability beyond none or all is refused, never cut to 1 or 0 without a word.
  EXPECT_THROW(group->SetUserDefinedPermeability(1.7f), TNavoRefusedValueError);
  EXPECT_THROW(group->SetUserDefinedPermeability(-0.2f), TNavoRefusedValueError);
  // A refused value leaves the old one in place, here the 0.95 a new group starts with.
  EXPECT_FLOAT_EQ(group->UserDefinedPermeability(), 0.95f);
  int tank = 0;
  // An int stands for the tank, so in these calls the group may use the member's address but not
  // look inside it. Adding the same kind and address twice keeps one entry.
  group->AddItem({TNavoWeightGroupMemberKind::Tank, &tank});
  group->AddItem({TNavoWeightGroupMemberKind::Tank, &tank});
  EXPECT_EQ(group->NumberOfTanks(), 1);
  // Here the refusal is a notice and an unchanged flag, not an exception as for the permeability.
  group->SetPartOfLightShip(true);
  EXPECT_FALSE(group->PartOfLightShip());
  // The refusal reaches the model's edit object, which keeps it without windows.
  EXPECT_TRUE(ui->Shown.empty());
  EXPECT_EQ(ship.Edit().Notices().Items(), (std::vector<TNavoNotice>{{"This weightgroup contains tanks!"}}));
  // Once the tank is gone, the same call succeeds.
  group->RemoveItem({TNavoWeightGroupMemberKind::Tank, &tank});
  group->SetPartOfLightShip(true);
  EXPECT_TRUE(group->PartOfLightShip());
  EXPECT_FALSE(group->IncludeInLoadcases());
  EXPECT_EQ(group->WeightGroupindex(), 2);
}

TEST(WeightGroup, ColoursComeFromTheModelsRandomSource) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  // The two stubs give the ends of the draw, Range - 1 and 0, so each colour component runs from
  // 30 to 254. That fits 30 plus a draw from 225 values: 30 + 224 = 254.
  ship.RandomSource = [](int32_t Range) { return Range - 1; };
  EXPECT_EQ(ship.AddWeightGroup()->Color(), RGBColor(254, 254, 254));
  ship.RandomSource = [](int32_t) { return 0; };
  EXPECT_EQ(ship.AddWeightGroup()->Color(), RGBColor(30, 30, 30));
}

}  // namespace
}  // namespace navo
