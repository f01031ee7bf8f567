// The 2D arrangement window: its views (body plan, profile, plan at a distance) in a grid
// beside the drawing, their layout, what is drawn (hull, legend, grey scale, placed text),
// a default layout of chosen weight groups' tanks, and the drawing saved as a picture or
// printed. It edits the arrangement live; the arrangement puts itself back on Cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/form_kit.h"
#include "render/arrangement_viewport.h"

class QAction;
class QToolButton;

namespace navo {

class TNavo2DArrangement;
class TNavoShip;
class TNavoStringGrid;
class TNavoTank;
class TNavoViewport;
class TQtPanel;

// The widths of a grid's columns for a client Width: every column but the first gets
// min((Width − n − 2) / n, 75), the first what is left of Width − n − 2.
std::vector<int32_t> ArrangementColumnWidths(int32_t Width, int32_t Columns);
// The viewport of an arrangement window (see SetArrangementViewport) with the cursor's
// coordinates inside the view of Shown's drawing under it (none outside every view, or
// while Shown gives none).
void SetArrangementViewportWithCursor(TNavoViewport& Viewport, std::function<const TNavo2DArrangement*()> Shown);

// Writes Lines centred in View, in Arial at PointSize (kept within 8 to 12): what an
// arrangement window's view says in place of a drawing it has nothing for.
void DrawViewNotice(TNavoViewport& View, const std::vector<std::string>& Lines, int32_t PointSize);

class TNavoTankArrangementDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoTankArrangementDialog(QWidget* Parent = nullptr);
  ~TNavoTankArrangementDialog() override;

  bool Execute(TNavoShip& Ship, TNavo2DArrangement& Arrangement);
  void Prepare(TNavoShip& Ship, TNavo2DArrangement& Arrangement);
  void UpdateViews();
  void UpdateMenu();
  void GridResize();
  // The weight groups chosen in the selection window; their active tanks get the default views.
  void DefaultViewsExecute();
  // Asks for a file in the export folder and writes the drawing there as 2D DXF.
  void ExportDXFExecute();
  TNavoViewport& Viewport() { return *FViewport; }

  TNavoStringGrid* Grid = nullptr;
  QAction* ExportBmp = nullptr;
  QAction* ExportDXF = nullptr;
  QAction* Print = nullptr;
  QAction* DefaultViews = nullptr;
  QAction* LayoutDefault = nullptr;
  QAction* LayoutSideBySide = nullptr;
  QAction* Layoutvertical = nullptr;
  QAction* ShowLegend = nullptr;
  QAction* OptimizeText = nullptr;
  QAction* ShowHullSurface = nullptr;
  QAction* ShowGrayScale = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;

 private:
  void Build();
  void BindGrid();
  void Refresh(bool Zoom);
  // What the view shows in place of an arrangement without views: how to add one.
  void DrawHowToAddViews(TNavoViewport& View);
  TNavoShip* FNavoship = nullptr;
  TNavo2DArrangement* FTankArrangement = nullptr;
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
};

}  // namespace navo
