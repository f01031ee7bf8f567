// The view of the developed-plates window: the dimension grid and the plates drawn over
// it, dragging a plate, and printing and saving the picture.
#include <QPageLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "commands/edit/developed_plates.h"
#include "controls/picture_output_questions.h"
#include "dialogs/modelling/developed_plates_window.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/developed_plate.h"
#include "geometry/units.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "platform/qt/qt_print_setup_dialog.h"
#include "platform/qt/qt_printer.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {

namespace {

constexpr long double kMostPlateGridLines = 500.0L;
constexpr int32_t kGridFontSize = 7;

void GridLine(TNavoViewport& View, const T3DCoordinate& A, const T3DCoordinate& B) {
  const TPoint a = View.Project(A), b = View.Project(B);
  View.DrawingCanvas().MoveTo(a.X, a.Y);
  View.DrawingCanvas().LineTo(b.X, b.Y);
}

// Centred on P; on screen kept within the view, since the grid reaches past the plates
// by a margin that the zoom to the plates' extents does not leave free.
void GridLabel(TNavoViewport& View, const T3DCoordinate& P, const std::string& Text) {
  const TPoint p = View.Project(P);
  TCanvas& canvas = View.DrawingCanvas();
  const int32_t w = canvas.TextWidth(Text), h = canvas.TextHeight(Text);
  int32_t x = p.X - w / 2, y = p.Y - h / 2;
  if (!View.Printing()) {
    // The inner max keeps the upper bound at 0 or more when the text is wider than the view, as
    // std::clamp needs a bound not below the lower one. In a view 300 wide, a text 40 wide at x =
    // 270 moves to 260.
    x = std::clamp(x, 0, std::max(0, View.Width() - w));
    y = std::clamp(y, 0, std::max(0, View.Height() - h));
  }
  canvas.TextOut(x, y, Text);
}

}  // namespace

void TNavoExpanedplatesDialog::DrawGrid() {
  TNavoViewport& view = *FViewport;
  const T3DCoordinate min = view.Min3D(), max = view.Max3D();
  // The lines run past the plates by 3.5 % of the diagonal of the extents, and the labels sit at
  // those outer ends: a diagonal of 10 gives 0.35.
  const float a = 0.035f * std::hypot(max.X - min.X, max.Y - min.Y, max.Z - min.Z);
  const TNavoUnitType units = FNavoShip->ProjectSettings().ProjectUnits();
  const int32_t paperWidth = std::max(1, static_cast<int32_t>(std::nearbyint(view.PrintScaleFactor())));
  view.SetFontName("Arial");
  view.SetFontSize(kGridFontSize);
  view.SetFontColor(FNavoShip->Preferences().FGridFontColor);
  view.SetBrushStyle(bsClear);
  // Each direction: its spacing, the range across it and along it.
  const auto lines = [&](bool Vertical) {
    const float spacing = Vertical ? FXGridSpacing : FYGridSpacing;
    const float from = Vertical ? min.X : min.Y, to = Vertical ? max.X : max.Y;
    // The side panel accepts 0 as a spacing, which means no lines in this direction; it has to
    // leave before the divisions below.
    if (spacing == 0.0f || !std::isfinite(spacing)) return false;
    // For a range of 10, a = 0.4 and a spacing of 0.01 this is 10.8 / 0.01 = 1080, so the
    // direction is left out rather than filled with lines.
    if (std::nearbyint((2.0L * a + (to - from)) / spacing) >= kMostPlateGridLines) return false;
    view.SetPenColor(Vertical ? FNavoShip->Preferences().FGridColor : RGBColor(225, 225, 225));
    view.SetPenStyle(psSolid);
    view.SetPenWidth(Vertical && view.Printing() ? paperWidth : 1);
    // k counts whole spacings, so the lines fall on multiples of the spacing and rounding does not
    // add up from line to line. It starts early and the test below drops what lies outside: from =
    // 0.3 and spacing 0.5 give k = 1 - 2 = -1, and the first line drawn is at 0.5.
    for (long double k = std::nearbyint(from / spacing) - 2.0L; k * spacing <= to; k += 1.0L) {
      const float v = static_cast<float>(k * spacing);
      if (v < from - 0.01f || v > to + 0.01f) continue;
      const T3DCoordinate p1 = Vertical ? MakePoint(v, min.Y - a, 0.0f) : MakePoint(min.X - a, v, 0.0f);
      const T3DCoordinate p2 = Vertical ? MakePoint(v, max.Y + a, 0.0f) : MakePoint(max.X + a, v, 0.0f);
      GridLine(view, p1, p2);
      std::string text;
      FormatDimension(units, text, v);
      GridLabel(view, p1, text);
      GridLabel(view, p2, text);
    }
    return true;
  };
  // Both calls are made before their results are joined, so one direction is still drawn when the
  // other is refused. FGridDrawn is then false and ViewportRedraw turns the plates' dimensions
  // off.
  const bool vertical = lines(true);
  const bool horizontal = lines(false);
  FGridDrawn = vertical && horizontal;
}

void TNavoExpanedplatesDialog::ViewportRedraw() {
  if (FNavoShip == nullptr) return;
  const bool dimensions = Action("ShowDimensions")->isChecked();
  FGridDrawn = false;
  if (dimensions) DrawGrid();
  const TNavoUnitType units = FNavoShip->ProjectSettings().ProjectUnits();
  for (TNavoDevelopedPatch* plate : FPlates) {
    if (!plate->Visible || FFailed.contains(plate)) continue;
    plate->ShowDimensions = dimensions && FGridDrawn;
    plate->ShowBoundingBox = plate == FActive;
    plate->ShowSolid = Action("ShowFillColor")->isChecked();
    plate->ShadeSubmerged = Action("ShowSubmergedArea")->isChecked();
    plate->ShowInteriorEdges = Action("ShowInteriorEdges")->isChecked();
    plate->SetShowErrorEdges(Action("ShowErrorEdges")->isChecked());
    plate->ShowPartName = Action("ShowPartName")->isChecked();
    plate->ShowStations = Action("ShowStations")->isChecked();
    plate->ShowButtocks = Action("ShowButtocks")->isChecked();
    plate->ShowWaterlines = Action("ShowWaterlines")->isChecked();
    plate->ShowDiagonals = Action("ShowDiagonals")->isChecked();
    plate->SetXGrid(FXGridSpacing);
    plate->SetYGrid(FYGridSpacing);
    plate->SetUnits(units);
    try {
      plate->Draw(*FViewport);
    } catch (const std::exception& error) {
      // A plate that cannot be drawn is left out from now on and reported once, after
      // the paint, rather than on every repaint.
      FFailed.insert(plate);
      // The text is copied into the callback because error is gone by the time it runs. With this
      // as the context, the call is dropped if the window is destroyed first.
      const std::string message = plate->Name() + ": " + error.what();
      QTimer::singleShot(0, this, [message] { ShowErrorDialog(message); });
    }
  }
}

void TNavoExpanedplatesDialog::ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  // Without extents, a 2 by 2 square round the origin gives the zoom a range that is not empty.
  if (!DevelopedPlatesExtents(FPlates, true, Min, Max)) {
    Min = MakePoint(-1.0f, -1.0f, 0.0f);
    Max = MakePoint(1.0f, 1.0f, 0.0f);
  }
}

void TNavoExpanedplatesDialog::ViewportMouseDown(int32_t X, int32_t Y, bool Left) {
  if (!Left || FNavoShip == nullptr) return;
  const int32_t reach = FNavoShip->Preferences().FPointSize;
  // Searched backwards because the last plate in FPlates is drawn on top, so a click takes the
  // plate the user sees there.
  for (auto it = FPlates.rbegin(); it != FPlates.rend(); ++it) {
    TNavoDevelopedPatch* plate = *it;
    if (!plate->Visible || FFailed.contains(plate)) continue;
    if (plate->DistanceToCursor(X, Y, *FViewport) > reach) continue;
    // SetActivePatch reorders FPlates, which invalidates the iterator; the loop must be left
    // without another step, as the return below does.
    if (plate != FActive) SetActivePatch(plate);
    // Refuses the viewport's own panning until the button comes up, so that the mouse moves the
    // plate instead.
    FAllowPanOrZoom = false;
    FInitialPosition = TPoint{X, Y};
    return;
  }
}

void TNavoExpanedplatesDialog::ViewportMouseMove(int32_t X, int32_t Y, bool Left) {
  if (!Left || FAllowPanOrZoom || FActive == nullptr) return;
  // Both points are projected back to plate coordinates, so the plate follows the cursor at the
  // current zoom. The start then moves to the present point and each move adds just its own step:
  // going from 2.0 to 2.5 turns a translation of 1.0 into 1.5.
  const T2DCoordinate from = FViewport->ProjectBackTo2D(FInitialPosition);
  const T2DCoordinate to = FViewport->ProjectBackTo2D(TPoint{X, Y});
  const T2DCoordinate t = FActive->Translation();
  FActive->SetTranslation({t.X + (to.X - from.X), t.Y + (to.Y - from.Y)});
  FInitialPosition = TPoint{X, Y};
  FDragged = true;
  FViewport->Invalidate();
}

void TNavoExpanedplatesDialog::ViewportMouseUp() {
  // The drag may have changed the extents of the layout, so a view that is not zoomed is fitted
  // again; one the user has zoomed keeps its place.
  if (FDragged && !FViewport->Zoomed()) FViewport->ZoomExtents();
  FDragged = false;
  FAllowPanOrZoom = true;
}

void TNavoExpanedplatesDialog::PrintPlates() {
  if (FPrinter == nullptr || !FPrinter->Installed()) return;
  T3DCoordinate min{}, max{};
  ViewportRequestExtents(min, max);
  // The paper follows the layout's shape unless the user turns it in the set-up dialog.
  TPrintSetup setup;
  // A layout 12 wide and 5 high starts as landscape, a square one as portrait.
  setup.Landscape = max.X - min.X > max.Y - min.Y;
  TQtPrintSetupDialog dialog(this);
  if (!dialog.Execute(setup, 0)) return;
  // The page orientation is set through the Qt printer itself; another kind of printer skips this
  // step.
  if (auto* qt = dynamic_cast<TQtPrinter*>(FPrinter))
    qt->Printer().setPageOrientation(setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  const double metres = MetresPerUnit(FNavoShip->ProjectSettings().ProjectUnits());
  std::string message;
  if (!FViewport->Print(*FPrinter, metres, AskPrintScale, GetUserString(214), message) && !message.empty())
    ShowErrorDialog(message);
}

void TNavoExpanedplatesDialog::SaveBitmap() {
  namespace fs = std::filesystem;
  // A ship file named hull.ext gives hull_developments.bmp.
  const std::string name = fs::path(FNavoShip->GetFilename()).stem().string() + "_developments.bmp";
  const std::string file = (fs::path(FNavoShip->Preferences().ExportDirectory()) / name).string();
  std::string message;
  if (!FViewport->SaveAsBitmap(file, std::max(FViewport->Width(), 1), std::max(FViewport->Height(), 1),
                               AskReplacePicture, message) &&
      !message.empty())
    ShowErrorDialog(message);
}

}  // namespace navo
