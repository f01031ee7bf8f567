// The modeller driven through its actions with scripted file and new-model dialogs: New
// with the dialog's defaults and with another size, Save as, Close, Open again with the
// hull, the hull-window layouts and the view settings back;
// a model from an older file version asked about before it is raised on Save;
// unsaved changes asked about; bad files on Open and on the command line leaving the
// open model as it was; a band selection; a save that cannot be written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMdiArea>
#include <QMouseEvent>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <tuple>

#include "commands/edit.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_dialogs.h"
#include "dialogs/modelling/modeller_start.h"
#include "foundation/file_buffer.h"
#include "model/background_image_data.h"
#include "platform/qt/qt_picture_reader.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

// The modeller's dialogs with the file and new-model dialogs answered from queues.
class TScriptedModellerDialogs : public TNavoModellerDialogs {
 public:
  using TNavoModellerDialogs::TNavoModellerDialogs;
  bool NewModel(TNavoNewModelInput& Input) override {
    if (NewModels.empty()) return false;
    const auto answer = NewModels.front();
    NewModels.pop_front();
    if (answer) Input = *answer;
    return answer.has_value();
  }
  bool OpenModelFileName(const std::string&, const std::string&, std::string& FileName) override {
    return Next(FileName);
  }
  bool SaveModelFileName(TNavoSaveAsRequest& Request) override {
    if (!SaveVersions.empty()) {
      const auto chosen = std::find(Request.Versions.begin(), Request.Versions.end(), SaveVersions.front());
      SaveVersions.pop_front();
      if (chosen != Request.Versions.end()) Request.VersionIndex = static_cast<int32_t>(chosen - Request.Versions.begin());
    }
    return Next(Request.FileName);
  }

  bool CopyPointValues(bool& X, bool& Y, bool& Z) override { return NextTicks(X, Y, Z); }
  bool ProjectPoints(bool& X, bool& Y, bool& Z) override { return NextTicks(X, Y, Z); }

  std::deque<std::optional<std::array<bool, 3>>> Ticks;  // X, Y, Z; none: Cancel
  std::deque<std::optional<TNavoNewModelInput>> NewModels;
  std::deque<std::optional<std::string>> FileNames;
  std::deque<TNavoFileVersion> SaveVersions;  // the version chosen in each save dialog

 private:
  bool NextTicks(bool& X, bool& Y, bool& Z) {
    if (Ticks.empty()) return false;
    const auto answer = Ticks.front();
    Ticks.pop_front();
    if (answer) std::tie(X, Y, Z) = std::tie((*answer)[0], (*answer)[1], (*answer)[2]);
    return answer.has_value();
  }
  bool Next(std::string& FileName) {
    if (FileNames.empty()) return false;
    const auto answer = FileNames.front();
    FileNames.pop_front();
    if (answer) FileName = *answer;
    return answer.has_value();
  }
};

std::string FileBytes(const std::string& Name) {
  std::ifstream file(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class ModellerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1100, 800);
    form.show();
    form.Edit().SetDialogs(&dialogs);
    form.StartNewModel();
  }
  void TearDown() override { form.Edit().SetDialogs(nullptr); }
  int32_t Points() { return form.NavoShip().Surface().NumberOfControlPoints(); }
  int32_t Faces() { return form.NavoShip().Surface().NumberOfControlFaces(); }

  test::ScratchFolder folder{"navo_modeller_files"};
  ScopedHeadlessUi ui;
  TMainForm form;
  TScriptedModellerDialogs dialogs{form};
};

TEST_F(ModellerFilesTest, StartsWithTheDefaultHullInFourWindows) {
  EXPECT_EQ(Points(), 30);
  EXPECT_EQ(Faces(), 20);
  EXPECT_EQ(form.HullWindows().size(), 4u);
  EXPECT_FALSE(form.NavoShip().FileChanged());
  EXPECT_TRUE(form.Action("FileSaveas")->isEnabled());
  // The shaded view shows the lit outside of the hull: most of the hull's pixels are
  // not near black (the layer's green is at most 128 before the light).
  TNavoViewport& shaded = *form.HullWindows()[3]->Viewport();
  ASSERT_EQ(shaded.ViewportMode(), vmShade);
  const TBitmap& picture = shaded.RenderToBitmap(300, 200);
  int32_t hull = 0, dark = 0;
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) {
      const uint32_t p = reinterpret_cast<const uint32_t*>(picture.ScanLine(y))[x];
      const uint32_t r = (p >> 16) & 255u, g = (p >> 8) & 255u, b = p & 255u;
      if (r == g && g == b) continue;  // the grey background and the lines
      ++hull;
      dark += g < 40u;
    }
  EXPECT_GT(hull, 2000);
  EXPECT_LT(dark * 4, hull);
  EXPECT_FALSE(form.Action("FileSave")->isEnabled());
}

TEST_F(ModellerFilesTest, NewWithDefaultsAndWithAnotherSize) {
  TNavoNewModelInput small;
  small.NCols = small.NRows = 3;
  dialogs.NewModels = {TNavoNewModelInput{}, small};
  form.Action("NewModel")->trigger();
  EXPECT_EQ(Points(), 30);
  EXPECT_TRUE(form.NavoShip().FileChanged());
  EXPECT_TRUE(form.windowTitle().endsWith(" *"));
  ui->Answers = {mrNo};  // the unsaved new model is not wanted
  form.Action("NewModel")->trigger();
  EXPECT_EQ(Points(), 9);
  EXPECT_EQ(Faces(), 4);
  EXPECT_EQ(ui->Shown.size(), 1u);
  // Undo brings the previous hull back.
  form.Action("Undo")->trigger();
  EXPECT_EQ(Points(), 30);
}

TEST_F(ModellerFilesTest, SaveAsCloseOpenAgainAndResaveByteForByte) {
  auto windows = form.HullWindows();
  windows[1]->Viewport()->SetZoom(1.5f);
  windows[3]->Viewport()->SetViewportMode(vmShadeZebra);
  form.Action("ShowInteriorEdges")->trigger();
  // The file's preview is a picture of the main window as it looks at the moment of
  // saving (its title, which actions are enabled), not part of the model: left out so
  // that the model, its layouts and its view settings are compared alone.
  form.NavoShip().ProjectSettings().SetSavePreview(false);
  const std::string name = folder.File("ship");
  dialogs.FileNames = {name};
  form.Action("FileSaveas")->trigger();
  const std::string file = name + ".nbm";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(form.NavoShip().FileChanged());
  EXPECT_TRUE(form.Action("FileSave")->isEnabled());

  form.Action("CloseFile")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Points(), 0);
  EXPECT_TRUE(form.HullWindows().empty());

  dialogs.FileNames = {file};
  form.Action("LoadFile")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Points(), 30);
  windows = form.HullWindows();
  ASSERT_EQ(windows.size(), 4u);
  EXPECT_TRUE(form.NavoShip().Display().ShowInteriorEdges());
  int32_t zebra = 0;
  for (TNavoHullWindow* w : windows) zebra += w->Viewport()->ViewportMode() == vmShadeZebra;
  EXPECT_EQ(zebra, 1);
  EXPECT_FALSE(form.NavoShip().FileChanged());
  EXPECT_TRUE(form.Action("FileSave")->isEnabled());

  // Saved again under another name, the file is the same byte for byte.
  const std::string again = folder.File("again.nbm");
  dialogs.FileNames = {again};
  form.Action("FileSaveas")->trigger();
  EXPECT_EQ(FileBytes(again).size(), FileBytes(file).size());
  EXPECT_TRUE(FileBytes(again) == FileBytes(file));
}

TEST_F(ModellerFilesTest, AnOlderVersionIsKeptUnlessTheUserAgreesToRaiseIt) {
  const std::string file = folder.File("old.nbm");
  dialogs.FileNames = {file};
  dialogs.SaveVersions = {fv410};
  form.Action("FileSaveas")->trigger();
  ASSERT_EQ(form.NavoShip().FileVersion(), fv410);
  const auto openAgainAndChange = [&] {
    form.Action("CloseFile")->trigger();
    QApplication::processEvents();
    dialogs.FileNames = {file};
    form.Action("LoadFile")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Points(), 30);
    form.Action("SelectAll")->trigger();
    form.Action("PointsLock")->trigger();
    form.Action("PointsUnlockAll")->trigger();
    ASSERT_TRUE(form.NavoShip().FileChanged());
  };
  const auto questions = [&] {
    return std::count_if(ui->Shown.begin(), ui->Shown.end(), [](const ShownMessage& m) {
      return m.kind == ShownMessage::Kind::MessageDialog && m.dialog.Msg.find("4.10") != std::string::npos;
    });
  };

  // A model read from an older file asks on Save; No keeps the version and is not asked
  // again for this model.
  ASSERT_NO_FATAL_FAILURE(openAgainAndChange());
  EXPECT_EQ(form.NavoShip().FileVersion(), fv410);
  ui->Answers = {mrNo};
  form.Action("FileSave")->trigger();
  EXPECT_EQ(questions(), 1);
  EXPECT_EQ(form.NavoShip().FileVersion(), fv410);
  EXPECT_FALSE(form.NavoShip().FileChanged());
  form.Action("PointsLock")->trigger();
  form.Action("FileSave")->trigger();
  EXPECT_EQ(questions(), 1);
  EXPECT_FALSE(form.NavoShip().FileChanged());

  // Opened again, it asks again; Yes writes the newest version.
  ASSERT_NO_FATAL_FAILURE(openAgainAndChange());
  EXPECT_EQ(form.NavoShip().FileVersion(), fv410);
  ui->Answers = {mrYes};
  form.Action("FileSave")->trigger();
  EXPECT_EQ(questions(), 2);
  EXPECT_FALSE(form.NavoShip().FileChanged());
  ASSERT_NO_FATAL_FAILURE(openAgainAndChange());
  EXPECT_EQ(form.NavoShip().FileVersion(), CurrentFileVersion);
  EXPECT_EQ(form.HullWindows().size(), 4u);
}

TEST_F(ModellerFilesTest, AlignAndCopyValuesChangeOnlyTheTickedCoordinatesAndUndo) {
  std::vector<T3DCoordinate> before;
  for (int32_t i = 0; i < Points(); ++i) before.push_back(form.NavoShip().Surface().GetControlPoint(i)->Coordinate());
  const auto now = [&](int32_t i) { return form.NavoShip().Surface().GetControlPoint(i)->Coordinate(); };
  const struct {
    const char* Action;
    std::array<bool, 3> Ticks;
  } cases[] = {{"PointAlign", {false, false, true}}, {"CopyValues", {true, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Action);
    // Undo reads the model anew: the points are fetched again for each case.
    form.Action("SelectAll")->trigger();
    const std::vector<TNavoSubdivisionControlPoint*> selected = form.NavoShip().Surface().SelectedControlPoints();
    ASSERT_EQ(selected.size(), 30u);
    const T3DCoordinate first = selected.front()->Coordinate();
    ASSERT_TRUE(form.Action(c.Action)->isEnabled());
    // Cancel changes nothing.
    dialogs.Ticks = {std::nullopt};
    form.Action(c.Action)->trigger();
    EXPECT_FALSE(form.NavoShip().FileChanged());
    dialogs.Ticks = {c.Ticks};
    form.Action(c.Action)->trigger();
    EXPECT_TRUE(form.NavoShip().FileChanged());
    int32_t moved = 0;
    for (int32_t i = 0; i < Points(); ++i) {
      const T3DCoordinate p = now(i);
      if (!c.Ticks[0]) {
        EXPECT_EQ(p.X, before[i].X);
      }
      if (!c.Ticks[1]) {
        EXPECT_EQ(p.Y, before[i].Y);
      }
      if (!c.Ticks[2]) {
        EXPECT_EQ(p.Z, before[i].Z);
      }
      moved += !(p == before[i]);
    }
    EXPECT_GT(moved, 0);
    if (c.Ticks[0]) {
      for (TNavoSubdivisionControlPoint* point : selected) EXPECT_EQ(point->Coordinate().X, first.X);
    }
    form.Action("Undo")->trigger();
    for (int32_t i = 0; i < Points(); ++i) EXPECT_EQ(now(i), before[i]) << i;
    form.NavoShip().SetFileChanged(false);
  }
}

TEST_F(ModellerFilesTest, WindowsMadeOrTurnedAfterReadingShowTheirViewsHullPicture) {
  InstallQtPictureCodecs();
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "JPEG"));
  auto image = std::make_unique<TNavoBackgroundImageData>(&form.NavoShip());
  image->FAssignedView = fvProfile;
  ASSERT_TRUE(image->SetJpeg(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(jpeg.data()),
                                                      static_cast<size_t>(jpeg.size()))));
  form.NavoShip().BackgroundImages().Add(std::move(image));
  const std::string file = folder.File("pictured.nbm");
  dialogs.FileNames = {file};
  form.Action("FileSaveas")->trigger();
  form.Action("CloseFile")->trigger();
  QApplication::processEvents();
  dialogs.FileNames = {file};
  form.Action("LoadFile")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(form.NavoShip().NumberofBackgroundImages(), 1);
  const auto hasPicture = [](TNavoHullWindow* Window) { return Window->Viewport()->BackgroundImage().HasBitmap(); };
  TNavoHullWindow* profile = nullptr;
  for (TNavoHullWindow* w : form.HullWindows()) {
    if (w->Viewport()->ViewType() == fvProfile) profile = w;
    else EXPECT_FALSE(hasPicture(w)) << w->windowTitle().toStdString();
  }
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(hasPicture(profile));
  // Turned to a view without a picture it shows none; turned back, the picture again.
  profile->Viewport()->SetViewType(fvPlan);
  EXPECT_FALSE(hasPicture(profile));
  profile->Viewport()->SetViewType(fvProfile);
  EXPECT_TRUE(hasPicture(profile));
}

TEST_F(ModellerFilesTest, UnsavedChangesAskAndCancelKeepsTheModel) {
  form.NavoShip().SetFileChanged(true);
  ui->Answers = {mrCancel};
  dialogs.FileNames = {folder.File("other.nbm")};
  form.Action("LoadFile")->trigger();
  EXPECT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(Points(), 30);
  ui->Answers = {mrCancel};
  form.Action("CloseFile")->trigger();
  EXPECT_EQ(Points(), 30);
  EXPECT_EQ(form.HullWindows().size(), 4u);
}

TEST_F(ModellerFilesTest, BadFilesLeaveTheOpenModelAsItWas) {
  const std::string garbage = folder.File("garbage.nbm");
  std::ofstream(garbage, std::ios::binary) << "this is no model file at all";
  const std::string missing = folder.File("missing.nbm");
  for (const std::string& file : {garbage, missing}) {
    SCOPED_TRACE(file);
    const size_t shown = ui->Shown.size();
    const std::string title = form.windowTitle().toStdString();
    EXPECT_FALSE(form.OpenModel(file));
    EXPECT_EQ(Points(), 30);
    EXPECT_EQ(form.windowTitle().toStdString(), title);
    EXPECT_EQ(form.HullWindows().size(), 4u);
    ASSERT_GT(ui->Shown.size(), shown);
    EXPECT_NE(ui->ShownTexts()[shown].find(file), std::string::npos) << "the message names the file";
  }
  // On the command line: the message, then the new model in its hull windows, as a start
  // without a file gives; also for a name pasted with the brackets of a usage line.
  for (const std::string& file : {garbage, missing, std::string("[model.nbm]")}) {
    SCOPED_TRACE(file);
    const size_t shown = ui->Shown.size();
    std::unique_ptr<TMainForm> started = CreateModellerWindow(file);
    ASSERT_GT(ui->Shown.size(), shown);
    EXPECT_NE(ui->ShownTexts()[shown].find(file), std::string::npos) << "names the file";
    EXPECT_EQ(started->NavoShip().Surface().NumberOfControlPoints(), 30);
    EXPECT_EQ(started->HullWindows().size(), 4u);
    EXPECT_FALSE(started->NavoShip().FileChanged());
  }
}

// A file whose reader refuses a value (a water density of 1025, the kg/m³ habit) is named
// with the reader's reason, on File > Open as on the command line: the file, the refusal
// and what was refused, each on its own line.
TEST_F(ModellerFilesTest, ARefusedFileIsNamedWithItsReasonOnOpenAndAtStartUp) {
  TNavoShip& ship = form.NavoShip();
  ship.ProjectSettings().SetProjectWaterRelativeDensity(1.0137f);
  const std::string file = folder.File("dense.nbm");
  ASSERT_TRUE(form.Edit().File_Save(file));
  TNavoFileBuffer saved;
  saved.LoadFromFile(file);
  if (saved.Compressed()) saved.Decompress();
  std::vector<uint8_t> record(saved.ValidBytes().begin(), saved.ValidBytes().end());
  const float written = 1.0137f, typed = 1025.0f;
  const auto at = std::search(record.begin(), record.end(), reinterpret_cast<const uint8_t*>(&written),
                              reinterpret_cast<const uint8_t*>(&written) + sizeof written);
  ASSERT_NE(at, record.end());
  std::memcpy(&*at, &typed, sizeof typed);
  TNavoFileBuffer patched;
  patched.Add(std::span<const uint8_t>(record));
  ASSERT_TRUE(patched.SaveToFile(file));

  const auto refusal = [&](const std::function<void()>& Open) {
    const size_t shown = ui->Shown.size();
    Open();
    const std::vector<std::string> texts = ui->ShownTexts();
    EXPECT_EQ(texts.size(), shown + 1);
    return texts.size() > shown ? texts[shown] : std::string();
  };
  const std::string opened = refusal([&] { EXPECT_FALSE(form.OpenModel(file)); });
  const std::string heading = file + "\r\nError reading from file!\r\n";
  ASSERT_EQ(opened.substr(0, heading.size()), heading) << opened;
  const std::string reason = opened.substr(heading.size());
  EXPECT_NE(reason.find("density"), std::string::npos) << reason;
  std::unique_ptr<TMainForm> started;
  EXPECT_EQ(refusal([&] { started = CreateModellerWindow(file); }), opened);
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->NavoShip().Surface().NumberOfControlPoints(), 30);
}

// The hull windows' layouts cut short after the model: the model opens, and the user hears
// of the damage from the command that read the file (the file buffer shows nothing).
TEST_F(ModellerFilesTest, LayoutsCutShortOpenTheModelAndSaySo) {
  const std::string file = folder.File("layouts.nbm");
  dialogs.FileNames = {file};
  form.Action("FileSaveas")->trigger();
  TNavoFileBuffer saved;
  saved.LoadFromFile(file);
  saved.Decompress();
  TNavoShip reader;
  ASSERT_TRUE(reader.LoadBinary(saved));
  // The model record and two bytes of the window count, stored without compression.
  const auto kept = saved.ValidBytes().first(static_cast<size_t>(saved.Position()) + 2);
  const std::string cut = folder.File("cut.nbm");
  std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(kept.data()),
                                             static_cast<std::streamsize>(kept.size()));
  ui->Shown.clear();
  ASSERT_TRUE(form.OpenModel(cut));
  EXPECT_EQ(Points(), 30);
  EXPECT_EQ(form.HullWindows().size(), 4u);
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].dialog.Msg, "Error reading from file!");
  EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
  // Whole layouts read without a word.
  ui->Shown.clear();
  ASSERT_TRUE(form.OpenModel(file));
  EXPECT_TRUE(ui->Shown.empty());
}

TEST_F(ModellerFilesTest, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheChange) {
  namespace fs = std::filesystem;
  const fs::path models = folder.Path() / "models";
  fs::create_directory(models);
  const std::string file = (models / "ship.nbm").string();
  dialogs.FileNames = {file};
  form.Action("FileSaveas")->trigger();
  const std::string saved = FileBytes(file);
  form.Action("SelectAll")->trigger();
  form.Action("Delete")->trigger();
  ASSERT_TRUE(form.NavoShip().FileChanged());
  // The folder moved away and a plain file in its place: nothing can be written there,
  // whoever runs the test.
  const fs::path moved = folder.Path() / "moved";
  fs::rename(models, moved);
  std::ofstream(models.string()) << "in the way";
  const size_t shown = ui->Shown.size();
  form.Action("FileSave")->trigger();
  EXPECT_TRUE(FileBytes((moved / "ship.nbm").string()) == saved);
  EXPECT_TRUE(form.NavoShip().FileChanged());
  EXPECT_TRUE(form.windowTitle().endsWith(" *"));
  EXPECT_GT(ui->Shown.size(), shown);  // the reason is shown
}

TEST_F(ModellerFilesTest, BandSelectsThePointsInsideIt) {
  TNavoHullWindow* profile = nullptr;
  for (TNavoHullWindow* w : form.HullWindows())
    if (w->Viewport()->ViewType() == fvProfile) profile = w;
  ASSERT_NE(profile, nullptr);
  form.MdiArea()->setActiveSubWindow(profile);
  QWidget* panel = profile->Panel();
  const auto send = [panel](QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Held) {
    QMouseEvent event(Type, QPointF(At), panel->mapToGlobal(QPointF(At)), Button, Held, Qt::ControlModifier);
    QApplication::sendEvent(panel, &event);
  };
  // A band over the whole view takes every point.
  send(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(panel->width() - 2, panel->height() - 2), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, QPoint(panel->width() - 2, panel->height() - 2), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(form.NavoShip().Surface().NumberOfSelectedControlPoints(), 30);
  EXPECT_TRUE(form.Action("DeselectAll")->isEnabled());
  form.Action("DeselectAll")->trigger();
  EXPECT_EQ(form.NavoShip().Surface().NumberOfSelectedControlPoints(), 0);
}

}  // namespace
}  // namespace navo
