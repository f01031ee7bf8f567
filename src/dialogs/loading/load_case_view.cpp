// The editor's 3D view of the active case with its view and display switches. The case
// is drawn as the loading drawing draws it, in its floating position once solved. While a
// solve runs the view is locked and draws nothing: the drawing would put the case's
// calculator in its last position under the solver.
#include <QAction>
#include <QGridLayout>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <filesystem>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/calculation_runner.h"
#include "controls/tool_bar_rows.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/tanks/tank_windows.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/preferences.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/qt_scroll_bar.h"
#include "render/viewport.h"
#include "ship/ship.h"

namespace navo {

void TNavoLoadCasesDialog::BuildView(QWidget* Parent) {
  auto* layout = new QGridLayout(Parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = Add<QToolBar>("ViewToolbar", Parent);
  for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, int32_t>>{
           {"ViewBodyplan", 3659}, {"ViewProfile", 3660}, {"ViewPlan", 3912}, {"ViewPerspective", 3661}})
    AddAction(bar, name, GetUserString(caption), true);
  AddAction(bar, "ZoomExtents", GetUserString(3593));
  for (const auto& [name, caption] :
       std::initializer_list<std::pair<const char*, int32_t>>{{"ShowFixedLabels", 4822},
                                                              {"ShowTanklabels", 4823},
                                                              {"ShowHull", 256},
                                                              {"ShowEmptyTanks", 4824},
                                                              {"ShowTransparent", 4825},
                                                              {"ShowCriticalPoints", 373}})
    AddAction(bar, name, GetUserString(caption), true);
  AddAction(bar, "PrintView", GetUserString(4826));
  AddAction(bar, "SaveImage", GetUserString(3690));
  // On a narrow page the buttons go on in a second row rather than behind an arrow.
  layout->addWidget(new TNavoToolBarRows(bar, Parent), 0, 0, 1, 2);
  FViewport = std::make_unique<TNavoViewport>();
  ViewportPanel = Register(new TQtPanel(*FViewport, Parent), "Viewport");
  ViewportPanel->setMinimumSize(240, 160);
  layout->addWidget(ViewportPanel, 1, 0);
  auto* horizontal = new QScrollBar(Qt::Horizontal, Parent);
  horizontal->setObjectName("ScrollBar1");
  auto* vertical = new QScrollBar(Qt::Vertical, Parent);
  vertical->setObjectName("ScrollBar2");
  layout->addWidget(vertical, 1, 1);
  layout->addWidget(horizontal, 2, 0);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(0, 1);
  // The viewport shows the bars in perspective and turns the camera with them.
  FHorScrollBar = std::make_unique<TQtScrollBar>(horizontal);
  FVertScrollBar = std::make_unique<TQtScrollBar>(vertical);
  FViewport->SetHorScrollbar(FHorScrollBar.get());
  FViewport->SetVertScrollbar(FVertScrollBar.get());
  FViewport->SetViewType(fvPerspective);
  FViewport->SetViewportMode(vmShade);
  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  FViewport->OnRequestExtents = [this](TNavoViewport&, T3DCoordinate& Min, T3DCoordinate& Max) {
    ViewportRequestExtents(Min, Max);
  };
}

void TNavoLoadCasesDialog::BindViewActions() {
  const auto on = [this](const char* Name, std::function<void()> Handler) { BindAction(Name, std::move(Handler)); };
  for (const auto& [name, type] : std::initializer_list<std::pair<const char*, TNavoViewType>>{
           {"ViewBodyplan", fvBodyplan}, {"ViewProfile", fvProfile}, {"ViewPlan", fvPlan},
           {"ViewPerspective", fvPerspective}})
    on(name, [this, type] {
      FViewport->SetViewType(type);
      UpdateViewMenu();
    });
  on("ZoomExtents", [this] { FViewport->ZoomExtents(); });
  using TDisplay = TNavoLoadCaseListDisplay;
  const auto toggle = [this, on](const char* Name, bool (TDisplay::*Get)() const, void (TDisplay::*Set)(bool)) {
    on(Name, [this, Get, Set] {
      TDisplay& display = FNavoship->LoadCases().Display();
      (display.*Set)(!(display.*Get)());
      UpdateViewMenu();
      FViewport->Invalidate();
    });
  };
  toggle("ShowFixedLabels", &TDisplay::ShowFixedLabels, &TDisplay::SetShowFixedLabels);
  toggle("ShowTanklabels", &TDisplay::ShowTankLabels, &TDisplay::SetShowTankLabels);
  toggle("ShowHull", &TDisplay::ShowHull, &TDisplay::SetShowHull);
  toggle("ShowEmptyTanks", &TDisplay::ShowEmptyTanks, &TDisplay::SetShowEmptyTanks);
  toggle("ShowTransparent", &TDisplay::ShowTransparent, &TDisplay::SetShowTransparent);
  toggle("ShowCriticalPoints", &TDisplay::ShowCriticalPoints, &TDisplay::SetShowCriticalPoints);
  on("PrintView", [this] {
    if (TNavoLoadCase* lc = ActiveLoadcase())
      TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true),
                                                           lc->Description());
  });
  on("SaveImage", [this] { SaveViewToExportFolder(*FNavoship, *FViewport); });
}

void TNavoLoadCasesDialog::UpdateViewMenu() {
  if (FNavoship == nullptr || FViewport == nullptr) return;
  const bool active = ActiveLoadcase() != nullptr;
  const TNavoLoadCaseListDisplay& display = FNavoship->LoadCases().Display();
  const auto set = [this](const char* Name, bool Enabled, bool Checked) {
    QAction* a = Action(Name);
    a->setEnabled(Enabled);
    a->setChecked(Checked);
  };
  set("ShowFixedLabels", active, display.ShowFixedLabels());
  set("ShowTanklabels", active, display.ShowTankLabels());
  set("ShowHull", active, display.ShowHull());
  set("ShowEmptyTanks", active, display.ShowEmptyTanks());
  set("ShowTransparent", display.ShowHull(), display.ShowTransparent());
  set("ShowCriticalPoints", FNavoship->CriticalPoints().Count() > 0, display.ShowCriticalPoints());
  const TNavoViewType type = FViewport->ViewType();
  set("ViewBodyplan", true, type == fvBodyplan);
  set("ViewProfile", true, type == fvProfile);
  set("ViewPlan", true, type == fvPlan);
  set("ViewPerspective", true, type == fvPerspective);
  Action("ZoomExtents")->setEnabled(active);
  Action("PrintView")->setEnabled(active);
  Action("SaveImage")->setEnabled(true);
}

void TNavoLoadCasesDialog::ViewportRedraw() {
  if (FRunner->Running()) return;
  if (TNavoLoadCase* lc = ActiveLoadcase()) lc->Draw(*FViewport);
}

void TNavoLoadCasesDialog::ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (FNavoship == nullptr || FRunner->Running()) return;
  if (TNavoLoadCase* lc = ActiveLoadcase()) {
    lc->Extents(Min, Max);
    return;
  }
  FNavoship->HullExtents(Min, Max);
  // The hull of a symmetric model holds its port half only.
  Max.Y = std::max(Max.Y, -Min.Y);
  Min.Y = std::min(Min.Y, -Max.Y);
}

void TNavoLoadCasesDialog::ShowSolvedView() {
  TNavoLoadCase* lc = ActiveLoadcase();
  if (lc == nullptr || !lc->Solved() || !lc->EquilibriumFound()) return;
  if (FViewport->Zoomed()) FViewport->Invalidate();
  else FViewport->ZoomExtents();
}

}  // namespace navo
