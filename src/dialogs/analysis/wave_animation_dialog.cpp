/*
 * Animates a ship riding a passing wave in a perspective view and can record one loop of it as a
 * GIF. Execute prepares a hydrostatic calculation from the ship, runs the window modally and
 * releases the calculation afterwards. Animate computes a list of records, one for each wave
 * position kept; a timer then steps through them, and every tick loads a record into the
 * hydrostatics, redraws the hull moved to match and refills the table. FAnimIndex, counted from 1,
 * ties these together: the drawing, the table and the extents pass all find their record through
 * it. Recording follows the same ticks, starting and ending where the index wraps.
 */
#include "dialogs/analysis/wave_animation_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "controls/dialog_tool_bar.h"
#include "controls/num_input.h"
#include "controls/progress_bar.h"
#include "controls/user_text.h"
#include "foundation/faster_list.h"
#include "dialogs/analysis/analysis_viewport.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/drawing_hooks.h"
#include "loading/solver/report_text.h"
#include "model/hydrostatics/calc_wave_drawing.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/preferences.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

using report_text::Text;

constexpr double kGifOversize = 1.7;  // frames are drawn larger and scaled down, which smooths the edges
constexpr const char* kGifCredit = "www.vantrelia.example";

// Returns false when the user cancels and then leaves FileName as it was. The dialog's own
// overwrite question is switched off because SaveMovie asks it later, once the extension has been
// forced to .gif and the final name is known.
bool DefaultGifFileName(QWidget* Parent, const std::string& Folder, std::string& FileName) {
  const QString proposed = QString::fromStdString((std::filesystem::path(Folder) / FileName).string());
  const QString chosen = QFileDialog::getSaveFileName(Parent, QString(), proposed, UserText(4309),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
  if (chosen.isEmpty()) return false;
  FileName = chosen.toStdString();
  return true;
}

}  // namespace

TNavoWaveAnimationDialog::TNavoWaveAnimationDialog(QWidget* Parent)
    : TNavoForm("TNavoWaveAnimationDialog", Parent) {
  // The file question is a replaceable callback, so a caller can supply a name without a file
  // dialog. SaveMovie drops the movie quietly if the callback is empty, returns false or leaves an
  // empty name.
  AskGifFileName = [this](const std::string& Folder, std::string& FileName) {
    return DefaultGifFileName(this, Folder, FileName);
  };
  Build();
}

TNavoWaveAnimationDialog::~TNavoWaveAnimationDialog() {
  Timer->stop();
  // The panel shows the viewport: it goes first.
  delete FViewportPanel;
}

// The object names given here are part of the contract: Prepare looks up Unit1 to Unit6, and
// UpdateMenu looks up the inputs and labels, by name and without a null check. Renaming a widget
// here means changing those lookups too.
void TNavoWaveAnimationDialog::Build() {
  SetCaption(GetUserString(4310));
  auto* layout = new QVBoxLayout(this);
  auto* toolBar = Add<QToolBar>("ToolBar1");
  constexpr auto listed = TNavoActionListing::InForm;
  Animate = AddFormAction(*this, toolBar, {"Animate", GetUserString(6412), GetUserString(4311)}, listed);
  StopAnimation = AddFormAction(*this, toolBar, {"StopAnimation", GetUserString(6413), GetUserString(4312)}, listed);
  CreateMovie =
      AddFormAction(*this, toolBar, {"CreateMovie", GetUserString(4313), GetUserString(4314), true}, listed);
  ShadeTransparent =
      AddFormAction(*this, toolBar, {"ShadeTransparent", GetUserString(4825), GetUserString(4315), true}, listed);
  ShadeTransparent->setChecked(true);
  layout->addWidget(toolBar);

  auto* body = new QHBoxLayout;
  auto* side = new QVBoxLayout;
  auto* input = Add<QGroupBox>("GroupBox1");
  input->setTitle(UserText(6401));
  auto* grid = new QGridLayout(input);
  // captions and edits run in parallel: entry i of both lands in grid row i. The first six are
  // heel, displacement, wave length, wave height, LCG and VCG, in the order CalculateAnimationData
  // reads them; the last two are the GIF's width and height and get no unit label.
  const QString captions[8] = {UserText(295), UserText(4),   UserText(962),  UserText(964),
                               UserText(301), UserText(303), UserText(4316), UserText(4317)};
  TNavoNumInput** edits[8] = {&Input1, &Input2, &Input3, &Input4, &Input5, &Input6, &GifWidth, &GifHeight};
  for (int i = 0; i < 8; ++i) {
    auto* label = Add<QLabel>("Label" + std::to_string(i + 1), input);
    label->setText(captions[i]);
    grid->addWidget(label, i, 0);
    *edits[i] = Add<TNavoNumInput>(i < 6 ? "Input" + std::to_string(i + 1) : i == 6 ? "GifWidth" : "GifHeight", input);
    grid->addWidget(*edits[i], i, 1);
    if (i < 6) {
      auto* unit = Add<QLabel>("Unit" + std::to_string(i + 1), input);
      unit->setText("-");
      grid->addWidget(unit, i, 2);
    }
  }
  Input1->SetDecimals(2);
  for (TNavoNumInput* e : {Input2, Input3, Input4, Input5, Input6}) e->SetDecimals(3);
  for (TNavoNumInput* e : {GifWidth, GifHeight}) {
    e->SetDataType(dtInteger);
    e->SetMin(1);
    e->SetMax(kMaxGifSide);
    e->SetValidate(true);
  }
  GifWidth->SetValue(500);
  GifHeight->SetValue(300);
  side->addWidget(input);
  Grid = Add<QTableWidget>("Grid");
  Grid->setColumnCount(2);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->horizontalHeader()->hide();
  side->addWidget(Grid, 1);
  body->addLayout(side);

  FViewport = std::make_unique<TNavoViewport>();
  FViewport->SetViewType(fvPerspective);
  FViewport->SetViewportMode(vmShade);
  FViewportPanel = Register(new TQtPanel(*FViewport, this), "Viewport");
  FViewportPanel->setMinimumSize(360, 240);
  body->addWidget(FViewportPanel, 1);
  layout->addLayout(body, 1);

  ProgressBar = Add<TNavoProgressBar>("ProgressBar");
  ProgressBar->setMinimumHeight(18);
  ProgressBar->SetPosition(0);
  layout->addWidget(ProgressBar);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OKButton = Add<QToolButton>("OKButton");
  OKButton->setText(UserText(3875));
  CancelButton = Add<QToolButton>("CancelButton");
  CancelButton->setText(UserText(519));
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  Timer = new QTimer(this);
  // One record is shown every 100 ms, so a list of 20 records would loop in about two seconds.
  Timer->setInterval(100);
  connect(Timer, &QTimer::timeout, this, GuardedHandler([this] { TimerTimer(); }));
  // Both callbacks capture this and are kept by the viewport, which the dialog owns, so they
  // cannot be called after the dialog's members are gone.
  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ViewportRequestExtents(Min, Max);
  };
  connect(Animate, &QAction::triggered, this, GuardedHandler([this] { AnimateExecute(); }));
  connect(StopAnimation, &QAction::triggered, this, GuardedHandler([this] { StopAnimationExecute(); }));
  connect(CreateMovie, &QAction::triggered, this, GuardedHandler([this] { CreateMovieExecute(); }));
  connect(ShadeTransparent, &QAction::triggered, this, GuardedHandler([this] { FViewport->Invalidate(); }));
  connect(OKButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  resize(940, 600);
}

// Must run before the window is shown: until FHydrostatics exists, drawing, calculating and
// ticking return at once. It computes the upright ship at the project draft with zero trim and
// offers the results as starting values for the inputs.
void TNavoWaveAnimationDialog::Prepare(TNavoShip& Navoship) {
  FNavoship = &Navoship;
  const TNavoProjectSettings& project = Navoship.ProjectSettings();
  FHull = std::make_unique<TNavoHydrostaticHull>(HydrostaticHullFromSurface(Navoship.Surface()));
  FSettings = std::make_unique<TNavoHydrostaticSettings>(HydrostaticSettingsFromProject(project));
  FHydrostatics = std::make_unique<TNavoHydrostaticCalc>(*FHull, *FSettings);
  TNavoModelTanks nonBuoyant;
  Navoship.TankList().AssembleNonBuoyantTanks(nonBuoyant);
  FHydrostatics->SetNonBuoyantTanks(nonBuoyant);
  FHydrostatics->SetTrim(0);
  FHydrostatics->SetDraft(project.ProjectDraft());
  FHydrostatics->Calculate();
  const TNavoHydrostaticsData& d = FHydrostatics->Data();
  Input1->SetValue(0);
  // A negative count is raised to 0 before the cast, since -1 would become 65535 as a uint16_t.
  Input2->SetDecimals(static_cast<uint16_t>(std::max(0, Navoship.WeightDecimals())));
  Input2->SetValue(d.Displacement);
  Input3->SetValue(project.FWavesettings.FWaveLength);
  Input4->SetValue(project.FWavesettings.FWaveHeight);
  // The proposed LCG is the longitudinal centre of buoyancy just calculated at zero trim, so
  // weight and buoyancy start out on the same vertical.
  Input5->SetValue(d.CenterOfBuoyancy.X);
  // The proposed VCG is only a starting guess at nine tenths of the height of the centre of
  // buoyancy: a centre at 2.0 gives 1.8.
  Input6->SetValue(0.9 * d.CenterOfBuoyancy.Z);
  FHydrostatics->Wavesettings().Assign(project.FWavesettings);
  std::string angle, weight, length;
  AngleUnitLabel(project.ProjectUnits(), angle);
  WeightUnitLabel(project.ProjectUnits(), weight);
  LengthUnitLabel(project.ProjectUnits(), length);
  findChild<QLabel*>("Unit1")->setText(QString::fromStdString(angle));
  findChild<QLabel*>("Unit2")->setText(QString::fromStdString(weight));
  for (const char* name : {"Unit3", "Unit4", "Unit5", "Unit6"})
    findChild<QLabel*>(name)->setText(QString::fromStdString(length));
  // Clearing the old results has to come before ZoomExtents below, because ViewportRequestExtents
  // would otherwise answer with the extents of an earlier animation instead of those of this ship.
  FData.clear();
  FDataCalculated = false;
  FAnimIndex = 0;
  ApplyPreferredViewport(Navoship.Preferences(), *FViewport);
  FViewport->ZoomExtents();
  FillGrid();
  UpdateMenu();
}

// The timer stops first so that no tick meets half-released data. FHydrostatics was built from the
// hull and the settings and is therefore released before them.
void TNavoWaveAnimationDialog::Finish() {
  Timer->stop();
  FGifImage.Clear();
  FData.clear();
  FDataCalculated = false;
  FHydrostatics.reset();
  FSettings.reset();
  FHull.reset();
}

bool TNavoWaveAnimationDialog::Execute(TNavoShip& Navoship) {
  Prepare(Navoship);
  const bool ok = ShowModal() == mrOk;
  Finish();
  return ok;
}

// While a calculation runs, closing is only noted: clearing FCalculatingData makes the progress
// callback return false, and CalculateAnimationData calls this method again with the stored result
// once it has unwound. Closing at once would let Execute go on to Finish and release FData while
// the calculation is still filling it.
void TNavoWaveAnimationDialog::done(int Result) {
  if (FCalculatingData) {
    // The calculation notices between positions and the window closes after it.
    FCalculatingData = false;
    FCloseAfterCalculation = Result;
    return;
  }
  Timer->stop();
  TNavoForm::done(Result);
}

// Leaves FDataCalculated true only if the calculation ran through; with rejected inputs, a stop or
// a close request it stays false, and AnimateExecute checks that on return. Old results are
// dropped before the inputs are checked, so a rejected input also ends the previous animation's
// data.
void TNavoWaveAnimationDialog::CalculateAnimationData() {
  if (FNavoship == nullptr || FHydrostatics == nullptr) return;
  FDataCalculated = false;
  FData.clear();
  FAnimIndex = 0;
  TNavoWaveAnimationInput input;
  input.Heel = static_cast<float>(Input1->StoredValue());
  input.Displacement = static_cast<float>(Input2->StoredValue());
  input.WaveLength = static_cast<float>(Input3->StoredValue());
  input.WaveHeight = static_cast<float>(Input4->StoredValue());
  input.LCG = static_cast<float>(Input5->StoredValue());
  input.VCG = static_cast<float>(Input6->StoredValue());
  if (const std::string problem = WaveAnimationProblem(input); !problem.empty()) {
    MessageDialog(problem, mtWarning, ButtonSet({mbOK}), 0);
    return;
  }
  ProgressBar->SetMax(kWaveAnimationPositions - 1);
  ProgressBar->SetPosition(0);
  FCalculatingData = true;
  // The progress callback processes events, so a running timer could tick in the middle of the
  // calculation and read FData while it is being filled.
  Timer->stop();
  FCreateMovie = FGIFInitialized = false;
  CreateMovie->setChecked(false);
  UpdateMenu();
  // Whatever happens, the window is left idle and, when closing was asked, closes.
  struct TIdle {
    TNavoWaveAnimationDialog& Dialog;
    bool& Ready;
    ~TIdle() {
      Ready = Dialog.FCalculatingData;
      Dialog.FCalculatingData = false;
      Dialog.ProgressBar->SetPosition(0);
      Dialog.UpdateMenu();
    }
  };
  bool aborted = false;
  {
    const TIdle idle{*this, FDataCalculated};
    // These settings are for drawing: the calculation below gets its own input, while
    // ViewportRedraw and TransformPoint work from FHydrostatics. Heel is set once here because it
    // is the same for every record; ShowRecord sets what varies.
    FHydrostatics->SetHeelingAngle(input.Heel);
    TNavoWaveSettings& wave = FHydrostatics->Wavesettings();
    wave.FWaveLength = input.WaveLength;
    wave.FWaveHeight = input.WaveHeight;
    wave.FEnabled = true;
    CalculateWaveAnimation(*FNavoship, input, FData, [this](uint32_t Done) {
      ProgressBar->SetPosition(ProgressBar->Position() + Done);
      // Lets Stop, Cancel and the progress bar work during the run. A click handled here changes
      // FCalculatingData, which the next line reports back.
      QApplication::processEvents();
      return FCalculatingData;
    });
    // Has to be read inside the block, since the destructor of idle clears the flag on the way
    // out.
    aborted = !FCalculatingData;
  }
  // Comes after the block on purpose: done would only store the request again if FCalculatingData
  // were still set. The exchange empties the request, so it is carried out once, and the notice
  // about stopping is skipped when the window closes.
  if (const std::optional<int> close = std::exchange(FCloseAfterCalculation, std::nullopt)) {
    done(*close);
    return;
  }
  if (aborted) MessageDialog(GetUserString(294), mtWarning, ButtonSet({mbOK}), 0);
}

void TNavoWaveAnimationDialog::AnimateExecute() {
  CalculateAnimationData();
  if (!FDataCalculated || FNavoship == nullptr) return;
  // One position gives no movement. The flag is taken back so that Current returns null and the
  // table and drawing fall back to the ship at rest.
  if (FData.size() < 2) {
    FDataCalculated = false;
    MessageDialog(Text(338), mtWarning, ButtonSet({mbOK}), 0);
    UpdateMenu();
    return;
  }
  // Runs through all positions once before the animation starts and collects the box that holds
  // the moved hull in every one of them. ZoomExtents then fits that box, so the hull stays in view
  // without the zoom changing from tick to tick.
  bool first = true;
  for (size_t i = 0; i < FData.size(); ++i) {
    // The index is set before the points are visited because TransformPoint takes its centre of
    // gravity and draft from Current.
    FAnimIndex = static_cast<int32_t>(i) + 1;
    ShowRecord(FData[i]);
    ForEachShownHullPoint(FNavoship->Surface(), [&](const T3DCoordinate& P) {
      const T3DCoordinate q = TransformPoint(P);
      if (first) {
        FMin3D = FMax3D = q;
        first = false;
      } else {
        GrowExtents(q, FMin3D, FMax3D);
      }
    });
  }
  FAnimIndex = 1;
  ShowRecord(FData.front());
  FViewport->ZoomExtents();
  // Started before UpdateMenu, which reads the timer to decide between Animate and Stop.
  Timer->start();
  FillGrid();
  UpdateMenu();
}

// Stops one thing at a time: while a movie is wanted or being recorded, the first press discards
// the movie and the animation runs on, and a second press stops the timer. During a calculation,
// clearing FCalculatingData makes the next progress call end it.
void TNavoWaveAnimationDialog::StopAnimationExecute() {
  FCalculatingData = false;
  if (FCreateMovie) {
    FCreateMovie = false;
    if (FGIFInitialized) {
      FGIFInitialized = false;
      ProgressBar->SetPosition(0);
      CreateMovie->setChecked(false);
      FGifImage.Clear();
    }
  } else {
    Timer->stop();
  }
  CreateMovie->setChecked(FCreateMovie);
  UpdateMenu();
}

// Runs for both checking and unchecking, and drops frames already collected either way. With 20
// records the index becomes 20, the next tick raises it to 21, wraps it to 1 and there begins
// recording, so the movie starts with the first record instead of wherever the animation happened
// to be.
void TNavoWaveAnimationDialog::CreateMovieExecute() {
  FGIFInitialized = false;
  FGifImage.Clear();
  FCreateMovie = CreateMovie->isChecked();
  FAnimIndex = static_cast<int32_t>(FData.size());  // the next tick starts the loop
  UpdateMenu();
}

// The one place where the 1-based index meets the 0-based list: index 1 gives FData[0]. Index 0,
// an index past the end or unfinished data gives null, which callers take as the ship at rest.
const TAnimateRecord* TNavoWaveAnimationDialog::Current() const {
  if (!FDataCalculated || FAnimIndex < 1 || FAnimIndex > static_cast<int32_t>(FData.size())) return nullptr;
  return &FData[static_cast<size_t>(FAnimIndex - 1)];
}

void TNavoWaveAnimationDialog::ShowRecord(const TAnimateRecord& Record) {
  TNavoWaveSettings& wave = FHydrostatics->Wavesettings();
  wave.FWaveTopLocation = Record.WaveTop;
  wave.FWaveLength = Record.WaveLength;
  wave.FWaveHeight = Record.WaveHeight;
  FHydrostatics->SetDraft(Record.Draft);
  FHydrostatics->SetTrim(Record.Trim);
}

T3DCoordinate TNavoWaveAnimationDialog::TransformPoint(const T3DCoordinate& P) const {
  const TAnimateRecord* r = Current();
  if (r == nullptr || FHydrostatics == nullptr) return P;
  const T3DCoordinate q = FHydrostatics->RotatePoint(T3DCoordinate{P.X - r->COG.X, P.Y, P.Z - r->COG.Z});
  return T3DCoordinate{q.X + r->COG.X, q.Y, q.Z + r->COG.Z - r->Draft};
}

void TNavoWaveAnimationDialog::TimerTimer() {
  if (FData.empty() || FHydrostatics == nullptr) return;
  ++FAnimIndex;
  if (FAnimIndex > static_cast<int32_t>(FData.size())) {
    // Recording sets FLoops to 0 at the first record, so the next wrap makes it 1 and saves. With
    // 20 records that is 20 frames, one for each position, and the first is not repeated at the
    // end.
    ++FLoops;
    FAnimIndex = 1;
    if (FGIFInitialized && FLoops > 0) SaveMovie();
  }
  // Stands after the wrap so that a recording requested by CreateMovieExecute begins on this same
  // tick. SaveMovie clears FCreateMovie, so a movie just saved does not start another one here.
  if (FCreateMovie && FAnimIndex == 1 && !FGIFInitialized) {
    FGIFInitialized = true;
    FGifImage.Clear();
    ProgressBar->SetMax(static_cast<uint32_t>(FData.size()));
    ProgressBar->SetPosition(0);
    FLoops = 0;
    UpdateMenu();
  }
  // The record is loaded before AddFrame and Invalidate, so the frame and the screen both show the
  // new position.
  ShowRecord(FData[static_cast<size_t>(FAnimIndex - 1)]);
  if (FGIFInitialized) {
    ProgressBar->SetPosition(ProgressBar->Position() + 1);
    AddFrame();
  }
  FViewport->Invalidate();
  FillGrid();
}

// Adds the current view as one frame. With the starting size of 500 by 300 the view is drawn at
// 850 by 510 and scaled back to 500 by 300.
void TNavoWaveAnimationDialog::AddFrame() {
  const int32_t width = std::clamp(GifWidth->AsInteger(), 1, kMaxGifSide);
  const int32_t height = std::clamp(GifHeight->AsInteger(), 1, kMaxGifSide);
  const TBitmap large = FViewport->ExtractBitmap(static_cast<int32_t>(width * kGifOversize),
                                                 static_cast<int32_t>(height * kGifOversize), false, false);
  // No bitmap means no frame; SaveMovie checks the frame count before it asks for a file.
  if (large.Empty()) return;
  QImage image = ConstBitmapImage(large)
                     .scaled(std::max(1, static_cast<int>(large.Width() / kGifOversize)),
                             std::max(1, static_cast<int>(large.Height() / kGifOversize)), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
  {
    // The inner block ends the painter before the image is converted into a frame below; a
    // QPainter has to be finished before its image is used elsewhere.
    QPainter painter(&image);
    painter.setPen(QColor(128, 128, 128));
    // Qt draws a one-pixel outline one pixel beyond the given width and height, so a 500 pixel
    // wide image needs 499 for its right border to fall on the last column.
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    painter.setPen(Qt::black);
    painter.setFont(FormFont("Arial", 7, true));
    const QRect box(0, 0, image.width() - 5, image.height() - 5);
    painter.drawText(box, Qt::AlignRight | Qt::AlignBottom, kGifCredit);
  }
  FGifImage.AddFrame(BitmapFromImage(image));
}

// Resets the recording state before any question opens, so the movie counts as finished whatever
// the user answers. Frames are cleared at the end in every case: a refused name or a failed save
// means recording again. setChecked does not emit triggered, so CreateMovieExecute is not run from
// here.
void TNavoWaveAnimationDialog::SaveMovie() {
  FGIFInitialized = false;
  FCreateMovie = false;
  ProgressBar->SetPosition(0);
  CreateMovie->setChecked(false);
  if (FGifImage.FrameCount() > 0 && FNavoship != nullptr) {
    // No tick runs while the question is open.
    const bool running = Timer->isActive();
    Timer->stop();
    TNavoPreferences& preferences = FNavoship->Preferences();
    std::string name = std::filesystem::path(FNavoship->GetFilename()).stem().string() + ".gif";
    if (AskGifFileName && AskGifFileName(preferences.ExportDirectory(), name) && !name.empty()) {
      // Whatever extension was typed is replaced: both "movie" and "movie.avi" become "movie.gif".
      // This precedes the existence test so that the question concerns the file actually written.
      name = std::filesystem::path(name).replace_extension(".gif").string();
      std::error_code error;
      const bool replace =
          !std::filesystem::exists(name, error) ||
          MessageDialog(FormatUserString(2100, {name}), mtConfirmation,
                        ButtonSet({mbYes, mbNo}), 0) == mrYes;
      if (replace) {
        preferences.SetExportDirectory(std::filesystem::path(name).parent_path().string());
        std::string message;
        if (!FGifImage.SaveToFile(name, message)) MessageDialog(message, mtError, ButtonSet({mbOK}), 0);
      }
    }
    // The animation resumes only if it was running before and the window is still on screen.
    // UpdateMenu comes after this because it reads the timer.
    if (running && isVisible()) Timer->start();
  }
  FGifImage.Clear();
  UpdateMenu();
}

// Row 0 holds the headings and rows 1 to 8 the values of the current record. Without a record only
// the headings are filled, the other cells staying empty after clearContents.
void TNavoWaveAnimationDialog::FillGrid() {
  Grid->clearContents();
  const TAnimateRecord* r = Current();
  Grid->setRowCount(9);
  const auto cell = [&](int Row, int Column, const std::string& Text, bool Right) {
    auto* item = new QTableWidgetItem(QString::fromStdString(Text));
    if (Right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setItem(Row, Column, item);
  };
  cell(0, 0, Text(298), false);
  cell(0, 1, Text(442), false);
  if (r == nullptr) return;
  const TNavoCrosscurvesData& d = r->Data;
  const struct {
    int32_t Number;
    double Value;
    int32_t Decimals;
  } rows[8] = {{326, d.Draft, 3},
               {327, d.Trim, 3},
               {4, d.Displacement, -1},
               {11, d.CenterOfBuoyancy.X, 3},
               {474, std::fabs(d.CenterOfBuoyancy.Y), 3},
               {12, std::fabs(d.CenterOfBuoyancy.Z), 3},
               {377, d.KNSinPhi, 3},
               {328, d.GZ, 3}};
  for (int i = 0; i < 8; ++i) {
    cell(i + 1, 0, Text(rows[i].Number), false);
    cell(i + 1, 1, report_text::Number(rows[i].Value, rows[i].Decimals), true);
  }
}

void TNavoWaveAnimationDialog::ViewportRedraw() {
  if (FNavoship == nullptr || FHydrostatics == nullptr) return;
  TNavoShip& ship = *FNavoship;
  TNavoSubdivisionSurface& surface = ship.Surface();
  TNavoViewport& view = *FViewport;
  // Everything the hull is given for this drawing goes back when it ends, also on a throw.
  const TNavoScopedValue<bool> mirror(surface.DrawMirror, surface.DrawMirror);
  const TNavoScopedValue<bool> interior(surface.ShowInteriorEdges, surface.ShowInteriorEdges);
  const TNavoScopedValue<bool> shade(surface.ShadeUnderWater, surface.ShadeUnderWater);
  const TNavoScopedValue<T3DPlane> plane(surface.WaterlinePlane, surface.WaterlinePlane);
  const TNavoScopedValue<bool> net(surface.ShowControlNet, surface.ShowControlNet);
  ship.ApplySurfaceSettings();
  surface.ShowControlNet = false;  // the net does not ride the wave
  surface.DrawMirror = true;
  surface.ShowInteriorEdges = false;
  surface.ShadeUnderWater = true;
  surface.WaterlinePlane = FHydrostatics->WaterlinePlane();
  TOnRequestTransformation moved = [this](T3DCoordinate P, T3DCoordinate& Result) { Result = TransformPoint(P); };
  const TNavoScopedValue<TOnRequestTransformation> hook(surface.OnRequestTransformation, std::move(moved));
  // The declaration order matters: bound refers to wave and is destroyed before it. Without a
  // current record null is bound, so no wave is applied to the hull.
  const TNavoCalcWave wave(*FHydrostatics);
  const TNavoBoundWave bound(surface, Current() != nullptr ? &wave : nullptr);
  const int32_t transparency = std::clamp<int32_t>(ship.Preferences().FLoadCaseHullTransparency, 0, 255);
  TFasterList layers;
  for (const auto& layer : surface.Layers()) {
    if (!ShownInAnalysisView(*layer)) continue;
    // Only layers that count in the hydrostatics are cut for the waterline further down; the
    // others are still drawn.
    if (layer->UseInHydrostatics()) layers.Add(layer.get());
    // The preference can make a layer more transparent but not less: with a limit of 100, a layer
    // at 255 is drawn at 100 and one at 60 stays at 60. With shading off, each layer is drawn
    // opaque.
    const uint8_t alpha =
        ShadeTransparent->isChecked() ? static_cast<uint8_t>(std::min<int32_t>(layer->AlphaBlend, transparency)) : 255;
    const TNavoScopedValue<uint8_t> blend(layer->AlphaBlend, alpha);
    const bool visible = layer->Visible();
    // A layer that passed the test above is drawn even if it is switched off in the model, and its
    // own setting is put back afterwards.
    layer->SetVisible(true);
    layer->Draw(view);
    layer->SetVisible(visible);
  }
  // The waterline where the wave meets the hull.
  TFasterList curves;
  surface.IntersectPlane(FHydrostatics->WaterlinePlane(), true, layers, curves);
  for (int32_t k = 0; k < curves.Count(); ++k) {
    // The list hands over plain pointers, and each curve is owned and freed here after it has been
    // drawn.
    std::unique_ptr<TNavoSpline> curve(curves.ItemAs<TNavoSpline>(k));
    curve->SetColor(ship.Preferences().FWaterlineColor);
    curve->SetPenWidth(2);
    // The cut is made on the hull where it lies in the model, so its points get the same movement
    // as the hull to land on the drawn surface.
    for (int32_t p = 0; p < curve->NumberOfPoints(); ++p) curve->SetPoints(p, TransformPoint(curve->Points(p)));
    // One step beyond the surface's own offset, so that the line and the shading it lies on do not
    // compete at equal depth.
    curve->SetZBufferOffset(surface.ZBufferOffset() + 1);
    curve->Draw(view);
  }
}

// While an animation is loaded the box covering all its positions is used, not that of the
// position shown; otherwise the ship's own extents are given.
void TNavoWaveAnimationDialog::ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (FDataCalculated && !FData.empty()) {
    Min = FMin3D;
    Max = FMax3D;
    return;
  }
  if (FNavoship != nullptr) FNavoship->Surface().Extents(Min, Max);
}

// Derives every enabled state from the timer and the two flags, so it has to be called after any
// of them changes. Animate and the six ship and wave inputs are open only when idle, since a
// change would not reach the records already calculated.
void TNavoWaveAnimationDialog::UpdateMenu() {
  const bool busy = Timer->isActive() || FCalculatingData;
  Animate->setEnabled(!busy);
  StopAnimation->setEnabled(busy);
  CreateMovie->setEnabled(!Animate->isEnabled());
  ShadeTransparent->setEnabled(!FCalculatingData);
  const bool inputs = !StopAnimation->isEnabled();
  for (int i = 1; i <= 6; ++i) {
    findChild<QWidget*>("Input" + QString::number(i))->setEnabled(inputs);
    findChild<QWidget*>("Label" + QString::number(i))->setEnabled(inputs);
  }
  // The size is fixed once a movie is requested, so that all its frames come out equal.
  const bool gif = CreateMovie->isEnabled() && !FCreateMovie;
  for (const char* name : {"GifWidth", "GifHeight", "Label7", "Label8"}) findChild<QWidget*>(name)->setEnabled(gif);
  // The window's own buttons are off until the movie is saved or Stop discards it.
  OKButton->setEnabled(!FCreateMovie);
  CancelButton->setEnabled(!FCreateMovie);
}

}  // namespace navo
