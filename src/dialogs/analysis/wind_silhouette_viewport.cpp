// The wind-silhouette window's profile viewport: the active silhouette over the hull's
// silhouette edges, the loading computer's drawings and a background picture, with the
// points of the active contour dragged by the mouse; and the view's actions.
#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/loading/loadicator_edit.h"
#include "controls/color_picker.h"
#include "controls/dialog_tool_bar.h"
#include "controls/string_grid.h"
#include "dialogs/analysis/wind_silhouette_dialog.h"
#include "foundation/user_strings.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "language/message_dialog.h"
#include "model/background_image_data.h"
#include "model/wind_silhouette.h"
#include "platform/input_fields.h"
#include "platform/qt/qt_panel.h"
#include "ship/background_pictures.h"
#include "ship/loadicator_data.h"
#include "ship/ship.h"
#include "ship/view/ship_viewport.h"
#include "ship/view/wind_silhouette_view.h"

namespace navo {

namespace {

// A point is picked within this many pixels of the press.
constexpr int32_t kPickDistance = 3;

// Looks the picture up afresh at each call instead of keeping a pointer, so a picture added or
// deleted in between is noticed. A negative index means the view has no silhouette picture, and
// callers must then handle null.
TNavoBackgroundImageData* SilhouettePicture(TNavoShip& Ship, TNavoViewType View) {
  const int32_t index = LastBackgroundImage(Ship, View, biSilhouette);
  return index >= 0 ? Ship.GetBackgroundImage(index) : nullptr;
}

// One filled view is enough: a ship with only a body plan drawing still counts, which matches
// RemoveDrawings emptying both views.
bool HasDrawings(const TNavoLoadicatorData& Data) {
  return Data.ProfileView().Count() > 0 || Data.BodyplanView().Count() > 0;
}

}  // namespace

// The viewport member is destroyed after this body but before the widget base deletes its
// children. Left to Qt, the panel would outlive the view it was built on.
TNavoWindSilhouetteDialog::~TNavoWindSilhouetteDialog() {
  // The panel shows the viewport: it goes first.
  delete FViewportPanel;
  FViewportPanel = nullptr;
}

// The actions exist before there is a viewport, so the handlers look FViewport up when triggered
// instead of capturing it. That also lets them work unchanged after CreateViewport has replaced
// it.
void TNavoWindSilhouetteDialog::BuildViewActions(QToolBar* ToolBar) {
  constexpr auto listed = TNavoActionListing::InForm;
  ToolBar->addSeparator();
  Print = AddFormAction(*this, ToolBar, {"Print", GetUserString(3689), ""}, listed);
  ZoomExtents = AddFormAction(*this, ToolBar, {"ZoomExtents", GetUserString(3593), GetUserString(4331)}, listed);
  ToolBar->addSeparator();
  ImportDXF = AddFormAction(*this, ToolBar, {"ImportDXF", GetUserString(3720), GetUserString(4332)}, listed);
  ShowDXF = AddFormAction(*this, ToolBar, {"ShowDXF", GetUserString(6414), GetUserString(4333), true}, listed);
  RemoveDXF = AddFormAction(*this, ToolBar, {"RemoveDXF", GetUserString(4334), GetUserString(4335)}, listed);
  ToolBar->addSeparator();
  BackgroundCopy = AddFormAction(
      *this, ToolBar, {"BackgroundCopy", GetUserString(4829), GetUserString(4336)}, listed);
  BackgroundLoad = AddFormAction(*this, ToolBar, {"BackgroundLoad", GetUserString(6415), GetUserString(4337)}, listed);
  BackgroundOrigin =
      AddFormAction(*this, ToolBar, {"BackgroundOrigin", GetUserString(3672), GetUserString(4338)}, listed);
  BackgroundSameXYScale =
      AddFormAction(*this, ToolBar, {"BackgroundSameXYScale", GetUserString(4339), "", true}, listed);
  BackgroundScale =
      AddFormAction(*this, ToolBar, {"BackgroundScale", GetUserString(2159), GetUserString(4340)}, listed);
  TransparentColor = AddFormAction(*this, ToolBar, {"TransparentColor", GetUserString(3674), ""}, listed);
  BackgroundShow =
      AddFormAction(*this, ToolBar, {"BackgroundShow", GetUserString(6414), GetUserString(4342), true}, listed);
  RemoveBackgroundImage = AddFormAction(*this, ToolBar, {"RemoveBackgroundImage", GetUserString(3395), ""}, listed);

  // Wraps each handler in the same frame: nothing happens without a viewport, and the enabled and
  // checked states are brought up to date afterwards. A handler that returns early still reaches
  // UpdateViewActions; one that throws does not.
  const auto on = [this](QAction* Action, auto Handler) {
    connect(Action, &QAction::triggered, this, GuardedHandler([this, Handler] {
              if (FViewport == nullptr) return;
              Handler();
              UpdateViewActions();
            }));
  };
  on(Print, [this] {
    if (FActiveSilhouette == nullptr) return;
    TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->View().ExtractBitmap(3000, 2000, true, true),
                                                         FActiveSilhouette->ShownName());
  });
  on(ZoomExtents, [this] { FViewport->ZoomExtents(); });
  // The view is fitted again only when the import reports success. The new drawings count in that
  // fit only while ShowDXF is checked, because ViewportExtents asks DrawingsShown.
  on(ImportDXF, [this] {
    if (TNavoEdit::OfShip(*FNavoship).Loadicator().ImportDXF(FNavoship->LoadicatorData().ProfileView()))
      FViewport->ZoomExtents();
  });
  // Qt flips a checkable action before it emits triggered, so the redraw already reads the new
  // state through DrawingsShown.
  on(ShowDXF, [this] { FViewport->Refresh(); });
  on(RemoveDXF, [this] { RemoveDrawings(); });
  on(BackgroundCopy, [this] { CopyHullBackground(); });
  // The command's step covers the window: the picture takes no step of its own here.
  on(BackgroundLoad, [this] { TNavoEdit::OfShip(*FNavoship).Modelling().BackgroundImage_Open(*FViewport, biSilhouette); });
  // Makes a handler that only switches the view's mode; the settings placed afterwards reach the
  // ship's picture through OnChangeBackground. The inner lambda copies Mode, since it outlives
  // this call.
  const auto mode = [this](TNavoViewportBackgroundMode Mode) {
    return [this, Mode] { FViewport->View().SetBackgroundMode(Mode); };
  };
  on(BackgroundOrigin, mode(emSetOrigin));
  on(BackgroundScale, mode(emSetScale));
  on(TransparentColor, mode(emSetTransparentColor));
  // Here and in BackgroundShow the picture's own flag is the state, not the action's check mark.
  // The flag is inverted and UpdateViewActions then sets the check from it, so the two cannot
  // drift apart.
  on(BackgroundSameXYScale, [this] {
    TNavoBackgroundImage& picture = FViewport->View().BackgroundImage();
    picture.SetSameXYScale(!picture.SameXYScale());
  });
  on(BackgroundShow, [this] {
    TNavoBackgroundImage& picture = FViewport->View().BackgroundImage();
    picture.SetVisible(!picture.Visible());
    FViewport->Refresh();
  });
  // Deletes only a picture the user can see, the same condition under which UpdateViewActions
  // enables the action.
  on(RemoveBackgroundImage, [this] {
    const TNavoBackgroundImage& picture = FViewport->View().BackgroundImage();
    if (picture.HasBitmap() && picture.Visible())
      TNavoEdit::OfShip(*FNavoship).Modelling().BackgroundImage_Delete(*FViewport, biSilhouette);
  });
}

// The order matters. The old panel goes before the viewport it was built on is replaced, and the
// callbacks are bound before the new panel can ask the view to paint.
void TNavoWindSilhouetteDialog::CreateViewport() {
  delete FViewportPanel;
  FViewportPanel = nullptr;
  FViewport = std::make_unique<TNavoShipViewport>(*FNavoship);
  BindViewport();
  FViewportPanel = Register(new TQtPanel(FViewport->View(), FViewHost), "Viewport");
  FViewportPanel->setMinimumSize(320, 200);
  FViewHost->layout()->addWidget(FViewportPanel);
  TNavoViewport& view = FViewport->View();
  view.SetViewType(fvProfile);
  view.SetViewportMode(vmWireFrame);
  view.SetColor(FNavoship->Preferences().ViewportColor());
  // Must follow SetViewType, because the callback finds the picture by the view's type. It also
  // runs UpdateViewActions, which gives the actions their first states for this viewport.
  if (view.OnRequestBackgroundImage) view.OnRequestBackgroundImage(view);
}

// The callbacks capture the dialog and go through FViewport, which the dialog owns, so they cannot
// outlast either. They have to be bound again for each new viewport.
void TNavoWindSilhouetteDialog::BindViewport() {
  TNavoViewport& view = FViewport->View();
  view.OnRedraw = [this](TNavoViewport&) { RunGuarded([this] { ViewportRedraw(); }); };
  view.OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ViewportExtents(Min, Max);
  };
  view.OnMouseDown = [this](TNavoViewport&, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
    if (Button == mbLeft) RunGuarded([&] { ViewportMouseDown(X, Y); });
  };
  view.OnMouseMove = [this](TNavoViewport&, TShiftState, int32_t X, int32_t Y) {
    RunGuarded([&] { ViewportMouseMove(X, Y); });
  };
  // Releasing a button ends the drag. Clearing both fields lets the view pan and zoom again and
  // makes the next drag mark the cases anew.
  view.OnMouseUp = [this](TNavoViewport&, TMouseButton, TShiftState, int32_t, int32_t) {
    FSelectedPoint = -1;
    FDragMarked = false;
  };
  view.OnSelectWindowEvent = nullptr;
  view.OnKeyUp = nullptr;
  // While a point is held, mouse movement belongs to that point. The answer is only narrowed: a
  // refusal already in Allow stays a refusal.
  view.OnAllowPanOrZoomRequest = [this](TNavoViewport&, bool& Allow) { Allow = Allow && FSelectedPoint < 0; };
  view.OnAskBackgroundScale = InputQueryFields;
  view.OnBackgroundScaleRefused = ShowErrorDialog;
  // Brings the view in line with the ship: the assigned picture is loaded into it, or a bitmap
  // left from before is cleared when no picture is assigned any more.
  view.OnRequestBackgroundImage = [this](TNavoViewport& View) {
    if (const TNavoBackgroundImageData* shown = SilhouettePicture(*FNavoship, View.ViewType()))
      shown->UpdateViewport(*FViewport);
    else if (View.BackgroundImage().HasBitmap())
      FViewport->ResetBackgroundImage();
    UpdateViewActions();
  };
  // The picture placed with the mouse: its settings go to the picture the view shows,
  // under the command's step.
  view.OnChangeBackground = [this](TNavoViewport& View) {
    if (!View.BackgroundImage().HasBitmap()) return;
    if (TNavoBackgroundImageData* shown = SilhouettePicture(*FNavoship, View.ViewType())) shown->UpdateData(*FViewport);
  };
}

// Stores copies of the end points, so the lines stay as they were until this runs again, even if
// the surface changes. Edges are gathered from the surface's own list and from the inside and
// border of each control face. Duplicates are not filtered: an edge reached from two faces is
// stored twice and merely drawn over itself.
void TNavoWindSilhouetteDialog::CollectSilhouetteEdges() {
  FSilhEdges.clear();
  const TNavoSubdivisionSurface& surface = FNavoship->Surface();
  const auto add = [this](const TNavoSubdivisionEdge* Edge) {
    if (Edge != nullptr && Edge->SilhouetteEdge())
      FSilhEdges.emplace_back(Edge->StartPoint()->Coordinate(), Edge->EndPoint()->Coordinate());
  };
  for (int32_t i = 0; i < surface.NumberOfEdges(); ++i) add(surface.GetEdge(i));
  for (const auto& face : surface.ControlFaces()) {
    for (const auto& edge : face->InteriorEdges()) add(edge.get());
    for (const TNavoSubdivisionEdge* edge : face->ControlEdges()) add(edge);
  }
}

// The check mark alone is not enough, since it can stay on after RemoveDrawings has emptied both
// views.
bool TNavoWindSilhouetteDialog::DrawingsShown() const {
  return ShowDXF->isChecked() && HasDrawings(FNavoship->LoadicatorData());
}

void TNavoWindSilhouetteDialog::ViewportRedraw() {
  TNavoViewport& view = FViewport->View();
  // Kept as a callback so that DrawWindSilhouetteView can place these lines within its own drawing
  // order. Without an active silhouette it is called directly, and the hull still shows.
  const auto underlay = [&] {
    view.SetPenColor(FNavoship->Preferences().FCreaseColor);
    view.SetPenWidth(1);
    view.SetPenStyle(psSolid);
    TCanvas& canvas = view.DrawingCanvas();
    for (const auto& [from, to] : FSilhEdges) {
      const TPoint a = view.Project(from);
      const TPoint b = view.Project(to);
      canvas.MoveTo(a.X, a.Y);
      canvas.LineTo(b.X, b.Y);
    }
    if (DrawingsShown()) FNavoship->LoadicatorData().Draw(view, std::optional<TNavoLoadicatorAttitude>{});
  };
  if (FActiveSilhouette == nullptr) {
    underlay();
    return;
  }
  const TNavoBackgroundImage& picture = view.BackgroundImage();
  // Stays -1 when no contour of the silhouette is the active one, as when the silhouette's own
  // node is selected.
  int32_t active = -1;
  for (int32_t i = 0; i < FActiveSilhouette->Count(); ++i)
    if (FActiveSilhouette->Items(i) == FActiveItem) active = i;
  DrawWindSilhouetteView(*FNavoship, view, *FActiveSilhouette, active, picture.HasBitmap() && picture.Visible(),
                         underlay);
}

// Starts from the silhouette's box, or the hull's when there is none, and passes that box on to
// the drawings. The fallback has to come last, because either step may give the box its size.
void TNavoWindSilhouetteDialog::ViewportExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (FActiveSilhouette != nullptr) {
    int32_t active = -1;
    for (int32_t i = 0; i < FActiveSilhouette->Count(); ++i)
      if (FActiveSilhouette->Items(i) == FActiveItem) active = i;
    WindSilhouetteViewExtents(*FNavoship, *FActiveSilhouette, active, Min, Max);
  } else {
    FNavoship->HullExtents(Min, Max);
  }
  if (DrawingsShown()) FNavoship->LoadicatorData().Extents(Min, Max);
  // An empty model and an empty silhouette still give the view a box.
  if (!(Min.X < Max.X || Min.Z < Max.Z)) {
    // Reached only when the box has no extent in X and none in Z: X from 0 to 50 with Z from 0 to
    // 0 is kept. Written as a negation, the test also catches NaN, for which both comparisons are
    // false.
    Min = {};
    Max = {1, 1, 1};
  }
}

// Starts a drag by finding the nearest contour point in pixels. Any earlier drag is forgotten
// first, so a press that hits nothing leaves no point selected.
void TNavoWindSilhouetteDialog::ViewportMouseDown(int32_t X, int32_t Y) {
  FSelectedPoint = -1;
  FDragMarked = false;
  if (FActiveItem == nullptr) return;
  TNavoViewport& view = FViewport->View();
  const TNavoSpline& curve = FActiveItem->Curve();
  int32_t nearest = -1;
  long best = 0;
  for (int32_t i = 0; i < curve.NumberOfPoints(); ++i) {
    const TPoint p = view.Project(curve.Points(i));
    // Points projected outside the view cannot be picked, even when the press is close to the
    // border.
    if (p.X < 0 || p.Y < 0 || p.X >= view.Width() || p.Y >= view.Height()) continue;
    // Rounding happens before the limit is applied: an offset of 3 and 1 pixels gives 3.16, rounds
    // to 3 and is picked, while 3 and 2 gives 3.61, rounds to 4 and is not. On equal distances the
    // strict comparison below keeps the lower index.
    const long distance = std::lround(std::hypot(static_cast<double>(p.X - X), static_cast<double>(p.Y - Y)));
    if (nearest < 0 || distance < best) {
      nearest = i;
      best = distance;
    }
  }
  if (nearest < 0 || best > kPickDistance) return;
  FSelectedPoint = nearest;
  // Grid rows run one ahead of the point indices, so point 0 focuses row 1.
  Grid->FocusCell(1, nearest + 1);
}

// The index is checked against the curve again at each move, because the contour may have lost
// points since the press.
void TNavoWindSilhouetteDialog::ViewportMouseMove(int32_t X, int32_t Y) {
  if (FSelectedPoint < 0 || FActiveItem == nullptr || FSelectedPoint >= FActiveItem->Curve().NumberOfPoints()) return;
  const T2DCoordinate at = FViewport->ProjectBackTo2D(TPoint{X, Y});
  if (!std::isfinite(at.X) || !std::isfinite(at.Y)) return;
  // The view's vertical axis is the model's Z, and contours lie in the centre plane, hence Y is 0.
  // A non-finite position was turned away above, so it never enters the curve.
  FActiveItem->Curve().SetPoints(FSelectedPoint, T3DCoordinate{at.X, 0.0f, at.Y});
  // A dragged contour is the user's: the cases on it lose their solution and "Auto
  // change" keeps it, once per drag.
  if (!FDragMarked) {
    ResetLoadCases(FActiveSilhouette);
    FActiveItem->FAutoGenerated = false;
    FDragMarked = true;
  }
  FViewport->Refresh();
  // Qt merges pending update requests, so a quick drag does not repaint the grid for every move.
  Grid->viewport()->update();
  UpdateAreas();
}

// A zoom of 1, within 1e-6, is taken as untouched and the view is fitted to the new contents. At a
// zoom of 1.25, for example, it is only redrawn and keeps the user's setting.
void TNavoWindSilhouetteDialog::RefreshView() {
  if (FViewport == nullptr) return;
  if (std::fabs(FViewport->Zoom() - 1.0f) < 1e-6f) FViewport->ZoomExtents();
  else FViewport->Refresh();
}

void TNavoWindSilhouetteDialog::UpdateViewActions() {
  if (FViewport == nullptr) return;
  const TNavoBackgroundImage& picture = FViewport->View().BackgroundImage();
  const bool loaded = picture.HasBitmap();
  const bool visible = loaded && picture.Visible();
  const TNavoLoadicatorData& data = FNavoship->LoadicatorData();
  Print->setEnabled(FActiveSilhouette != nullptr);
  ShowDXF->setEnabled(HasDrawings(data));
  RemoveDXF->setEnabled(HasDrawings(data));
  // Copying needs a hull picture assigned to the very view type shown, the same match
  // CopyHullBackground makes.
  bool hullPicture = false;
  for (int32_t i = 0; i < FNavoship->NumberofBackgroundImages(); ++i) {
    const TNavoBackgroundImageData* image = FNavoship->GetBackgroundImage(i);
    hullPicture |= image->FImageType == biHull && image->FAssignedView == FViewport->ViewType();
  }
  BackgroundCopy->setEnabled(hullPicture);
  for (QAction* a : {BackgroundOrigin, BackgroundSameXYScale, BackgroundScale, TransparentColor, RemoveBackgroundImage})
    a->setEnabled(visible);
  BackgroundShow->setEnabled(loaded);
  // setChecked emits toggled but not triggered, so setting the checks here does not run the
  // handlers again.
  BackgroundShow->setChecked(visible);
  BackgroundSameXYScale->setChecked(loaded && picture.SameXYScale());
}

// Nothing is touched without a yes. Show and Remove are disabled afterwards by the
// UpdateViewActions call that follows the handler.
void TNavoWindSilhouetteDialog::RemoveDrawings() {
  if (MessageDialog(GetUserString(87), mtWarning, ButtonSet({mbYes, mbNo}), 0) != mrYes) return;
  TNavoLoadicatorData& data = FNavoship->LoadicatorData();
  data.ProfileView().Clear();
  data.BodyplanView().Clear();
  FNavoship->SetFileChanged(true);
  FViewport->Refresh();
}

// Copies the first hull picture assigned to the shown view type and looks no further. Answering no
// ends the whole command; later pictures are not offered instead.
void TNavoWindSilhouetteDialog::CopyHullBackground() {
  for (int32_t i = 0; i < FNavoship->NumberofBackgroundImages(); ++i) {
    const TNavoBackgroundImageData* image = FNavoship->GetBackgroundImage(i);
    if (image->FImageType != biHull || image->FAssignedView != FViewport->ViewType()) continue;
    // One question for all the pictures the copy would replace.
    if (image->CopyReplaces(FViewport->ViewType(), biSilhouette, FNavoship->BackgroundImages()) &&
        MessageDialog(GetUserString(69) + "\n" + GetUserString(70), mtConfirmation, ButtonSet({mbYes, mbNo}), 0) !=
            mrYes)
      return;
    // Copy is given the ship's picture list and may change it, so the method returns afterwards
    // instead of continuing the loop over it.
    image->Copy(*FViewport, biSilhouette, FNavoship->BackgroundImages());
    FViewport->Refresh();
    return;
  }
}

}  // namespace navo
