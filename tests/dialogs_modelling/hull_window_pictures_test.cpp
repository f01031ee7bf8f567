// The hull window's picture entries driven through its context-menu actions: background
// pictures loaded, refused, replaced, cleared and adjusted, each one undo step; the
// view's picture as a report; and flow lines added by Alt+click or the menu entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/edit.h"
#include "controls/color_picker.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_dialogs.h"
#include "model/background_image_data.h"
#include "model/flow_line.h"
#include "model/preferences.h"
#include "platform/picture_reader.h"
#include "platform/qt/qt_picture_reader.h"
#include "platform/ui.h"
#include "dialogs/render/background_blend_dialog.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"

namespace navo {
namespace {

std::string PictureFileBytes(const std::string& Name) {
  std::ifstream file(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Keeps the size of each report picture, which is the caller's only while shown.
class TPictureReportDialogs : public TNavoScriptedEditDialogs {
 public:
  void ShowReport(const TNavoReportRequest& Report) override {
    TNavoScriptedEditDialogs::ShowReport(Report);
    for (const TBitmap* image : Report.Images) PictureSizes.emplace_back(image->Width(), image->Height());
  }
  std::vector<std::pair<int32_t, int32_t>> PictureSizes;
};

class HullWindowPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtPictureCodecs();
    form.resize(1200, 900);
    form.show();
    form.Edit().SetDialogs(&dialogs);
    form.StartNewModel();
    QApplication::processEvents();
  }
  void TearDown() override { form.Edit().SetDialogs(nullptr); }

  TNavoHullWindow* Window(TNavoViewType View) {
    for (TNavoHullWindow* w : form.HullWindows())
      if (w->Viewport()->ViewType() == View) return w;
    return nullptr;
  }
  // A picture file of Width x Height pixels in Format ("JPEG", "BMP").
  std::string PictureFile(const std::string& Name, int Width, int Height, const char* Format) {
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const std::string file = folder.File(Name);
    EXPECT_TRUE(picture.save(QString::fromStdString(file), Format));
    return file;
  }
  // Runs a context-menu entry of W as the user would: the menu's state first.
  void Run(TNavoHullWindow* W, const char* Name) {
    W->UpdateMenu();
    ASSERT_TRUE(W->Action(Name)->isEnabled()) << Name;
    W->Action(Name)->trigger();
  }
  void Load(TNavoHullWindow* W, const std::string& File) {
    dialogs.FileNameAnswers = {File};
    Run(W, "ImportBackGround");
  }
  void Click(TNavoHullWindow* W, TPoint At, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers) {
    const QPointF local(At.X, At.Y);
    QMouseEvent press(QEvent::MouseButtonPress, local, W->Panel()->mapToGlobal(local), Button, Button, Modifiers);
    QApplication::sendEvent(W->Panel(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, W->Panel()->mapToGlobal(local), Button, Qt::NoButton,
                        Modifiers);
    QApplication::sendEvent(W->Panel(), &release);
  }
  TPoint PixelOf(TNavoHullWindow* W, const T3DCoordinate& P) {
    W->Viewport()->PanelPaint();
    return W->Viewport()->Project(P);
  }
  TNavoShip& Ship() { return form.NavoShip(); }
  bool ShowsPicture(TNavoHullWindow* W) { return W->Viewport()->BackgroundImage().HasBitmap(); }

  test::ScratchFolder folder{"navo_hull_pictures"};
  ScopedHeadlessUi ui;
  TMainForm form;
  TPictureReportDialogs dialogs;
};

TEST_F(HullWindowPicturesTest, LoadedPictureIsKeptAsItsFileAndSpansFromTheOriginToTheRightEdge) {
  TNavoHullWindow* profile = Window(fvProfile);
  const std::string file = PictureFile("lines.jpg", 200, 80, "JPEG");
  const int32_t steps = Ship().UndoCount();
  Load(profile, file);
  ASSERT_EQ(Ship().NumberofBackgroundImages(), 1);
  const TNavoBackgroundImageData& data = *Ship().GetBackgroundImage(0);
  EXPECT_EQ(data.FAssignedView, fvProfile);
  EXPECT_EQ(data.FImageType, biHull);
  EXPECT_EQ(std::string(data.FImageData.Bytes().begin(), data.FImageData.Bytes().end()), PictureFileBytes(file));
  EXPECT_EQ(data.FOrigin.Y, 80);
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
  EXPECT_TRUE(Ship().FileChanged());
  EXPECT_TRUE(ShowsPicture(profile));
  EXPECT_FALSE(ShowsPicture(Window(fvPlan)));
  // The picture's lower left corner lies on the model origin, its right edge on the view's.
  const TPoint origin = PixelOf(profile, T3DCoordinate{0, 0, 0});
  const TNavoPlacement placed = profile->Viewport()->BackgroundImage().Placement();
  EXPECT_NEAR(placed.Left, origin.X, 1.0);
  EXPECT_NEAR(placed.Bottom, origin.Y, 1.0);
  EXPECT_NEAR(placed.Right, profile->Viewport()->Width(), 1.0);
  // A further picture in another view takes the first one's scale.
  Load(Window(fvPlan), PictureFile("plan.bmp", 50, 50, "BMP"));
  ASSERT_EQ(Ship().NumberofBackgroundImages(), 2);
  EXPECT_EQ(Ship().GetBackgroundImage(1)->FXScale, data.FXScale);
  EXPECT_EQ(Ship().GetBackgroundImage(1)->FQuality, 100);
  EXPECT_TRUE(ShowsPicture(Window(fvPlan)));
}

TEST_F(HullWindowPicturesTest, AFileThatIsNoPictureLeavesTheOldOneAndTakesNoStep) {
  TNavoHullWindow* profile = Window(fvProfile);
  const std::string good = PictureFile("good.jpg", 60, 40, "JPEG");
  Load(profile, good);
  ASSERT_EQ(Ship().NumberofBackgroundImages(), 1);
  const std::vector<uint8_t> before = Ship().GetBackgroundImage(0)->FImageData.Bytes();
  const std::string damaged = folder.File("damaged.jpg");
  std::ofstream(damaged, std::ios::binary) << "\xFF\xD8 not really a picture";
  const int32_t steps = Ship().UndoCount();
  ui->Shown.clear();
  Load(profile, damaged);  // the replace question is answered Yes
  ASSERT_EQ(Ship().NumberofBackgroundImages(), 1);
  EXPECT_EQ(Ship().GetBackgroundImage(0)->FImageData.Bytes(), before);
  EXPECT_EQ(Ship().UndoCount(), steps);
  EXPECT_TRUE(ShowsPicture(profile));
  ASSERT_EQ(ui->Shown.size(), 2u);  // the replace question, then why the file was refused
  EXPECT_NE(ui->Shown[0].dialog.Msg.find("already one backgroundimage"), std::string::npos);
  // Declining the question reads nothing.
  ui->Answers = {mrNo};
  dialogs.FileNameAnswers = {good};
  Run(profile, "ImportBackGround");
  EXPECT_EQ(dialogs.FileNameAnswers.size(), 1u);
  EXPECT_EQ(Ship().UndoCount(), steps);
}

TEST_F(HullWindowPicturesTest, ClearRemovesThePictureAndUndoBringsItBack) {
  TNavoHullWindow* profile = Window(fvProfile);
  Load(profile, PictureFile("clear.jpg", 60, 40, "JPEG"));
  TNavoHullWindow* second = form.NewHullWindow(fvProfile, vmWireFrame);
  ASSERT_TRUE(ShowsPicture(second));
  Ship().SetFileChanged(false);
  const int32_t steps = Ship().UndoCount();
  Run(profile, "Backgroundclear");
  EXPECT_EQ(Ship().NumberofBackgroundImages(), 0);
  EXPECT_FALSE(ShowsPicture(profile));
  EXPECT_FALSE(ShowsPicture(second));
  EXPECT_TRUE(Ship().FileChanged());
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
  form.Action("Undo")->trigger();
  EXPECT_EQ(Ship().NumberofBackgroundImages(), 1);
  EXPECT_TRUE(ShowsPicture(profile));
  // Undoing the load as well leaves no picture in any view.
  form.Action("Undo")->trigger();
  EXPECT_EQ(Ship().NumberofBackgroundImages(), 0);
  EXPECT_FALSE(ShowsPicture(profile));
  EXPECT_FALSE(ShowsPicture(second));
}

TEST_F(HullWindowPicturesTest, SettingsGoToThePictureTheViewShows) {
  TNavoHullWindow* profile = Window(fvProfile);
  Load(profile, PictureFile("first.jpg", 60, 40, "JPEG"));
  // A model from elsewhere may hold two pictures for one view: the newest is shown.
  auto older = std::make_unique<TNavoBackgroundImageData>(&Ship());
  older->FAssignedView = fvProfile;
  Ship().BackgroundImages().Insert(0, std::move(older));
  const int32_t steps = Ship().UndoCount();
  Run(profile, "SameXYScale");
  EXPECT_FALSE(Ship().GetBackgroundImage(0)->FSameXYScale);
  EXPECT_TRUE(Ship().GetBackgroundImage(1)->FSameXYScale);
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
  profile->UpdateMenu();
  EXPECT_TRUE(profile->Action("SameXYScale")->isChecked());
  // Hiding is the view's own matter: the picture stays, its entries wait.
  Run(profile, "BackgroundVisible");
  EXPECT_FALSE(profile->Viewport()->BackgroundImage().Visible());
  EXPECT_TRUE(ShowsPicture(profile));
  profile->UpdateMenu();
  EXPECT_FALSE(profile->Action("BackgroundOrigin")->isEnabled());
  EXPECT_TRUE(profile->Action("BackgroundVisible")->isEnabled());
  // The perspective view takes no picture.
  Window(fvPerspective)->UpdateMenu();
  EXPECT_FALSE(Window(fvPerspective)->Action("ImportBackGround")->isEnabled());
}

// The viewport asks nothing itself: the window asks for the clicked pixel's coordinates
// and shows why an answer was refused; an accepted one is one undo step.
TEST_F(HullWindowPicturesTest, ScaleModeAsksTheWindowsQuestionAndItShowsARefusal) {
  TNavoHullWindow* profile = Window(fvProfile);
  Load(profile, PictureFile("scale.jpg", 200, 80, "JPEG"));
  const float before = profile->Viewport()->BackgroundImage().XScale();
  // Far right of the origin, so that whole picture pixels measure the distance closely.
  const TPoint origin = PixelOf(profile, T3DCoordinate{0, 0, 0});
  const TPoint click{origin.X + (profile->Viewport()->Width() - origin.X) * 3 / 4, origin.Y - 20};
  const float clickedX = profile->Viewport()->ProjectBackTo2D(click).X;
  const int32_t steps = Ship().UndoCount();
  Run(profile, "BackgroundScale");
  ui->Shown.clear();
  ui->InputAnswers = {std::string("x"), std::string("1")};
  Click(profile, click, Qt::LeftButton, Qt::NoModifier);
  ASSERT_EQ(ui->Shown.size(), 3u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::InputQuery);
  EXPECT_EQ(ui->Shown[0].caption, "scale");
  EXPECT_EQ(ui->Shown[0].text, "New coordinate X:");
  EXPECT_EQ(ui->Shown[1].text, "New coordinate Y:");
  EXPECT_EQ(ui->Shown[2].kind, ShownMessage::Kind::MessageDialog);
  EXPECT_EQ(ui->Shown[2].dialog.Msg, "Invalid coordinate!");
  EXPECT_EQ(ui->Shown[2].dialog.DlgType, mtError);
  EXPECT_EQ(profile->Viewport()->BackgroundImage().XScale(), before);
  EXPECT_EQ(profile->Viewport()->BackgroundMode(), emSetScale);
  EXPECT_EQ(Ship().UndoCount(), steps);
  // The picture pixel under the click is put at x = 4: the scale grows by 4 / its x.
  ui->Shown.clear();
  ui->InputAnswers = {std::string("4"), std::string("1")};
  Click(profile, click, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(ui->Shown.size(), 2u);
  EXPECT_NEAR(profile->Viewport()->BackgroundImage().XScale(), before * 4.0f / clickedX, 0.02f * before * 4.0f / clickedX);
  EXPECT_EQ(profile->Viewport()->BackgroundMode(), emNormal);
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
}

TEST_F(HullWindowPicturesTest, ToleranceEntriesAreClampedAndNonNumbersRefused) {
  TNavoHullWindow* profile = Window(fvProfile);
  Load(profile, PictureFile("tolerance.jpg", 60, 40, "JPEG"));
  profile->Viewport()->BackgroundImage().SetTransparent(true);
  struct TCase {
    const char* Entry;
    int Expected;
    bool Refused;
  };
  const TCase cases[] = {{"300", 255, false}, {"-5", 0, false}, {"17", 17, false}, {"abc", 17, true}, {"", 17, true},
                         {"12x", 17, true}};
  for (const TCase& c : cases) {
    ui->Shown.clear();
    ui->InputAnswers = {std::string(c.Entry)};
    Run(profile, "BackgroundTolerance");
    EXPECT_EQ(profile->Viewport()->BackgroundImage().Tolerance(), c.Expected) << c.Entry;
    const bool refused = ui->Shown.size() == 2 && ui->Shown[1].dialog.Msg == "Invalid value!";
    EXPECT_EQ(refused, c.Refused) << c.Entry;
  }
  EXPECT_EQ(Ship().GetBackgroundImage(0)->FTolerance, 17);
}

TEST_F(HullWindowPicturesTest, SaveWritesThePictureAsAJpegFileUnderTheChosenName) {
  TNavoHullWindow* profile = Window(fvProfile);
  profile->UpdateMenu();
  EXPECT_FALSE(profile->Action("BackgroundExport")->isEnabled());  // no picture yet
  Load(profile, PictureFile("scan.jpg", 120, 50, "JPEG"));
  Ship().SetFileChanged(false);
  const int32_t steps = Ship().UndoCount();
  // The name typed without ".jpg" gets it.
  ui->Shown.clear();
  ui->FileAnswers = {folder.File("copy.png")};
  Run(profile, "BackgroundExport");
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::SaveFileDialog);
  EXPECT_EQ(ui->Shown[0].fileName, "image.jpg");
  EXPECT_EQ(ui->Shown[0].text, "Jpeg files (*.jpg)|*.jpg");
  EXPECT_EQ(ui->Shown[0].caption, Ship().Preferences().ExportDirectory());
  TBitmap written;
  std::string message;
  ASSERT_TRUE(ReadPictureFile(folder.File("copy.jpg"), written, message)) << message;
  EXPECT_EQ(written.Width(), 120);
  EXPECT_EQ(written.Height(), 50);
  EXPECT_FALSE(std::filesystem::exists(folder.File("copy.png")));
  // That file now exists under a name the dialog did not offer: declining keeps it.
  const std::string kept = PictureFileBytes(folder.File("copy.jpg"));
  std::ofstream(folder.File("copy.jpg"), std::ios::binary | std::ios::trunc) << "mine";
  ui->Shown.clear();
  ui->Answers = {mrNo};
  ui->FileAnswers = {folder.File("copy.png")};
  Run(profile, "BackgroundExport");
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_NE(ui->Shown[1].text.find("already exists"), std::string::npos);
  EXPECT_EQ(PictureFileBytes(folder.File("copy.jpg")), "mine");
  // A folder that does not exist: said why, nothing written.
  ui->Shown.clear();
  ui->FileAnswers = {folder.File("missing/picture.jpg")};
  Run(profile, "BackgroundExport");
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[1].kind, ShownMessage::Kind::MessageDialog);
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
  // Cancelled: nothing shown beyond the dialog. Saving never changes the model.
  ui->Shown.clear();
  ui->FileAnswers = {std::nullopt};
  Run(profile, "BackgroundExport");
  EXPECT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(Ship().UndoCount(), steps);
  EXPECT_FALSE(Ship().FileChanged());
  EXPECT_FALSE(kept.empty());
}

TEST_F(HullWindowPicturesTest, NonTransparentColourIsChosenInTheColourDialogAsOneStep) {
  TNavoHullWindow* profile = Window(fvProfile);
  Load(profile, PictureFile("colour.jpg", 60, 40, "JPEG"));
  profile->UpdateMenu();
  EXPECT_FALSE(profile->Action("NonTransparentColor")->isEnabled());  // not transparent yet
  profile->Viewport()->BackgroundImage().SetTransparent(true);
  std::vector<TColor> presets;
  std::optional<TColor> answer = RGBColor(10, 20, 30);
  TNavoColorDialog::TColorChooser kept = TNavoColorDialog::ColorChooser();
  TNavoColorDialog::ColorChooser() = [&](QWidget*, TColor Initial) {
    presets.push_back(Initial);
    return answer;
  };
  const int32_t steps = Ship().UndoCount();
  Run(profile, "NonTransparentColor");
  EXPECT_EQ(profile->Viewport()->BackgroundImage().NonTransparentColor(), RGBColor(10, 20, 30));
  EXPECT_EQ(Ship().GetBackgroundImage(0)->FNonTransparentColor, RGBColor(10, 20, 30));
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
  // Cancelled, or the same colour again: no step.
  answer = std::nullopt;
  Run(profile, "NonTransparentColor");
  answer = RGBColor(10, 20, 30);
  Run(profile, "NonTransparentColor");
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
  TNavoColorDialog::ColorChooser() = kept;
  // Without a colour of its own the dialog starts from white; then from the colour set.
  EXPECT_EQ(presets, (std::vector<TColor>{clWhite, RGBColor(10, 20, 30), RGBColor(10, 20, 30)}));
  form.Action("Undo")->trigger();
  EXPECT_EQ(Ship().GetBackgroundImage(0)->FNonTransparentColor, -1);
}

TEST_F(HullWindowPicturesTest, BlendingDialogShowsThePercentageAndOkIsOneStep) {
  TNavoHullWindow* profile = Window(fvProfile);
  Load(profile, PictureFile("blend.jpg", 60, 40, "JPEG"));
  struct TRun {
    int Position;
    bool Ok;
  };
  std::vector<std::string> percentages;
  const auto blend = [&](TRun R) {
    QTimer::singleShot(0, [&, R] {
      auto* dialog = qobject_cast<TNavoBackgroundBlendDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      percentages.push_back(dialog->Label2->text().toStdString());
      dialog->TrackBar1->setValue(R.Position);
      percentages.push_back(dialog->Label2->text().toStdString());
      // The view shows each position at once.
      EXPECT_EQ(profile->Viewport()->BackgroundImage().Alpha(), R.Position);
      if (R.Ok) dialog->OKButtonClick();
      else dialog->CancelButtonClick();
    });
    Run(profile, "BackgroundBlending");
  };
  const int32_t steps = Ship().UndoCount();
  blend({128, true});
  EXPECT_EQ(percentages, (std::vector<std::string>{"100%", "50%"}));
  EXPECT_EQ(Ship().GetBackgroundImage(0)->FBlendingValue, 128);
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
  // Cancel puts the view back and leaves the model as it was.
  blend({30, false});
  EXPECT_EQ(profile->Viewport()->BackgroundImage().Alpha(), 128);
  EXPECT_EQ(Ship().GetBackgroundImage(0)->FBlendingValue, 128);
  // OK on the value it started with changes nothing.
  blend({128, true});
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
  EXPECT_EQ(percentages.size(), 6u);
  form.Action("Undo")->trigger();
  EXPECT_EQ(Ship().GetBackgroundImage(0)->FBlendingValue, 255);
}

TEST_F(HullWindowPicturesTest, PrintShowsTheViewUprightAtHalfSizeInAReport) {
  TNavoHullWindow* profile = Window(fvProfile);
  Run(profile, "Print");
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  const TNavoReportRequest& report = dialogs.Reports[0];
  EXPECT_EQ(report.Title, "Vantrelia Profile view.");
  // The profile is long and low: rendered wide, it is turned to stand on the page.
  ASSERT_EQ(dialogs.PictureSizes.size(), 1u);
  const auto [width, height] = dialogs.PictureSizes[0];
  EXPECT_EQ(height, 3000);
  EXPECT_LT(width, height);
  ASSERT_EQ(report.Lines.size(), 9u);
  EXPECT_EQ(report.Lines[0], "<html>");
  const std::string half = "width=\"" + std::to_string(width / 2) + "\" height=\"1500\"";
  EXPECT_NE(report.Lines[4].find(half), std::string::npos) << report.Lines[4];
  EXPECT_EQ(report.Lines[8], "</html>");
}

TEST_F(HullWindowPicturesTest, AltClickAddsAFlowLineAsOneStepAndTheMenuEntryDoesTheSame) {
  TNavoHullWindow* profile = Window(fvProfile);
  const TPoint below = PixelOf(profile, T3DCoordinate{8.0f, 0.0f, 0.2f});
  const int32_t steps = Ship().UndoCount();
  Click(profile, below, Qt::LeftButton, Qt::AltModifier);
  ASSERT_EQ(Ship().NumberOfFlowLines(), 1);
  EXPECT_EQ(Ship().GetFlowline(0)->ProjectionView(), fvProfile);
  EXPECT_NEAR(Ship().GetFlowline(0)->ProjectionPoint().X, 8.0f, 0.1f);
  EXPECT_EQ(Ship().UndoCount(), steps + 1);
  EXPECT_TRUE(Ship().FileChanged());
  form.Action("Undo")->trigger();
  EXPECT_EQ(Ship().NumberOfFlowLines(), 0);
  // Where the window manager keeps Alt+click, the context menu opened there adds it.
  Click(profile, below, Qt::RightButton, Qt::NoModifier);
  Run(profile, "AddFlowline");
  ASSERT_EQ(Ship().NumberOfFlowLines(), 1);
  EXPECT_NEAR(Ship().GetFlowline(0)->ProjectionPoint().X, 8.0f, 0.1f);
  // Alt+click far above the water gives no line and no step.
  const int32_t after = Ship().UndoCount();
  Click(profile, PixelOf(profile, T3DCoordinate{6.0f, 0.0f, 50.0f}), Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(Ship().NumberOfFlowLines(), 1);
  EXPECT_EQ(Ship().UndoCount(), after);
  // In perspective Alt+click picks as a plain click does.
  TNavoHullWindow* perspective = Window(fvPerspective);
  Click(perspective, TPoint{perspective->Viewport()->Width() / 2, perspective->Viewport()->Height() / 2},
        Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(Ship().NumberOfFlowLines(), 1);
  perspective->UpdateMenu();
  EXPECT_FALSE(perspective->Action("AddFlowline")->isEnabled());
}

TEST_F(HullWindowPicturesTest, BodyPlanWithBothSidesStartsTheLineOnThePositiveSide) {
  form.Action("BothSides")->trigger();
  TNavoHullWindow* body = Window(fvBodyplan);
  body->Viewport()->ZoomExtents();
  // Two clicks mirrored about the centre line.
  const TPoint centre = PixelOf(body, T3DCoordinate{6.0f, 0.0f, 0.3f});
  const TPoint side = PixelOf(body, T3DCoordinate{6.0f, 0.6f, 0.3f});
  Click(body, TPoint{2 * centre.X - side.X, side.Y}, Qt::LeftButton, Qt::AltModifier);
  Click(body, side, Qt::LeftButton, Qt::AltModifier);
  ASSERT_EQ(Ship().NumberOfFlowLines(), 2) << centre.X << "," << centre.Y << " " << side.X << "," << side.Y << " of "
                                           << body->Viewport()->Width() << "x" << body->Viewport()->Height();
  const T2DCoordinate mirrored = Ship().GetFlowline(0)->ProjectionPoint();
  const T2DCoordinate direct = Ship().GetFlowline(1)->ProjectionPoint();
  EXPECT_GT(mirrored.X, 0.0f);
  EXPECT_NEAR(mirrored.X, direct.X, 0.02f);
  EXPECT_NEAR(mirrored.Y, direct.Y, 0.02f);
}

TEST_F(HullWindowPicturesTest, TheModellerShowsThePrintedViewInTheReportViewer) {
  TNavoModellerDialogs modeller(form);
  form.Edit().SetDialogs(&modeller);
  TNavoHullWindow* plan = Window(fvPlan);
  plan->UpdateMenu();
  QString shown;
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = modal->metaObject()->className();
      modal->close();
    }
  });
  plan->Action("Print")->trigger();
  EXPECT_EQ(shown.toStdString(), "navo::TNavoReportViewer");
  // The viewer's place is kept for the next report.
  EXPECT_GT(Ship().Preferences().FHTMLReportData.Width, 0.0f);
}

}  // namespace
}  // namespace navo
