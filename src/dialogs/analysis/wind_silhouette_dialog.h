// The wind-silhouette window: a tree of the model's silhouettes and their contours, a
// grid of the active contour's points (X, Z, knuckle), the properties of the active
// silhouette and contour, and the areas and centroids cut at the project draught.
// Edits are live on the model; the command around the window holds its one undo step,
// so nothing here takes a step of its own. Changing a contour marks the load cases
// that use its silhouette unsolved; deleting a silhouette moves the cases and the
// damage settings that point past it one place down and leaves those on it with none.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "controls/standard_dialog.h"
#include "platform/value_types.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace navo {

class TNavoColorDialog;
class TNavoNumInput;
class TNavoShip;
class TNavoShipViewport;
class TQtPanel;
class TNavoStringGrid;
class TNavoWindSilhouette;
class TNavoWindSilhouetteItem;

class TNavoWindSilhouetteDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoWindSilhouetteDialog(QWidget* Parent = nullptr);
  ~TNavoWindSilhouetteDialog() override;

  // Fills the tree from Navoship and selects its first node, as Execute does.
  void Prepare(TNavoShip& Navoship);
  // Shows the window modally; true for OK.
  bool Execute(TNavoShip& Navoship);

  TNavoWindSilhouette* ActiveSilhouette() const { return FActiveSilhouette; }
  TNavoWindSilhouetteItem* ActiveItem() const { return FActiveItem; }
  // Selects the node of the silhouette or contour and makes it active.
  void Select(TNavoWindSilhouette* Silhouette, TNavoWindSilhouetteItem* Item = nullptr);

  void NewSilhouetteExecute();
  void NewSilhouetteItemExecute();
  void CopyItemExecute();
  // The Delete key: the active contour, else the active silhouette.
  void DeleteSelection();
  // Moves Item to the end of Target's contours; false (and nothing moved) for a drop on
  // the item's own silhouette.
  bool DropItem(TNavoWindSilhouetteItem* Item, TNavoWindSilhouette* Target);
  // The texts of the area panel: rows lateral, wind, sail; columns area, LCG, VCG.
  std::string AreaText(int32_t Row, int32_t Col) const;

  // ---- The profile viewport (wind_silhouette_viewport.cpp) ----
  // The view of the active silhouette over the hull's outline; null before Prepare.
  TNavoShipViewport* Viewport() const { return FViewport.get(); }
  // The contour point being dragged, -1 for none.
  int32_t SelectedPoint() const { return FSelectedPoint; }
  // The hull's silhouette edges as drawn behind the contours, for as long as the window runs.
  const std::vector<std::pair<T3DCoordinate, T3DCoordinate>>& SilhouetteEdges() const { return FSilhEdges; }

  QTreeWidget* ItemsBox = nullptr;
  TNavoStringGrid* Grid = nullptr;
  QWidget* PropertiesPanel = nullptr;
  QComboBox* BilgeBox = nullptr;
  TNavoNumInput* BilgeArea = nullptr;
  QComboBox* ItemBox = nullptr;
  QLabel* ItemLabel = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // auto change
  QAction* Import = nullptr;
  QAction* Export = nullptr;
  QAction* NewSilhouette = nullptr;
  QAction* NewSilhouetteItem = nullptr;
  QAction* CopyItem = nullptr;
  TNavoColorDialog* ColorDialog = nullptr;
  QAction* Print = nullptr;
  QAction* ZoomExtents = nullptr;
  QAction* ImportDXF = nullptr;
  QAction* ShowDXF = nullptr;
  QAction* RemoveDXF = nullptr;
  QAction* BackgroundCopy = nullptr;
  QAction* BackgroundLoad = nullptr;
  QAction* BackgroundOrigin = nullptr;
  QAction* BackgroundSameXYScale = nullptr;
  QAction* BackgroundScale = nullptr;
  QAction* TransparentColor = nullptr;
  QAction* BackgroundShow = nullptr;
  QAction* RemoveBackgroundImage = nullptr;

 private:
  void Build();
  void BuildPanels(QWidget* Parent);
  void FillTree();
  QTreeWidgetItem* NodeOf(const void* Object) const;
  void SelectionChanged();
  void UpdateAreas();
  void UpdateActions();
  void UpdateGrid();
  // A contour's points changed: the cases of its silhouette are unsolved, and unless
  // only a knuckle flag moved the contour is no longer the hull's own.
  void ContourChanged(bool KnuckleOnly);
  void SetCell(int32_t Col, int32_t Row, const std::string& Text);
  void InsertPoint(int32_t Row);
  void DeletePoint(int32_t Row);
  void ResetLoadCases(const TNavoWindSilhouette* Silhouette);
  // The viewport part (wind_silhouette_viewport.cpp).
  void BuildViewActions(QToolBar* ToolBar);
  void CreateViewport();
  void BindViewport();
  void CollectSilhouetteEdges();
  void ViewportRedraw();
  void ViewportExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  void ViewportMouseDown(int32_t X, int32_t Y);
  void ViewportMouseMove(int32_t X, int32_t Y);
  void RefreshView();
  void UpdateViewActions();
  bool DrawingsShown() const;
  void RemoveDrawings();
  void CopyHullBackground();

  TNavoShip* FNavoship = nullptr;
  TNavoWindSilhouette* FActiveSilhouette = nullptr;
  TNavoWindSilhouetteItem* FActiveItem = nullptr;
  QLabel* FAreaLabels[3][3] = {};
  QLabel* FBilgeAreaUnit = nullptr;
  bool FUpdating = false;
  QWidget* FViewHost = nullptr;
  TQtPanel* FViewportPanel = nullptr;
  std::unique_ptr<TNavoShipViewport> FViewport;
  std::vector<std::pair<T3DCoordinate, T3DCoordinate>> FSilhEdges;
  int32_t FSelectedPoint = -1;
  // What the viewport showed last, to keep the user's zoom between contours.
  const TNavoWindSilhouetteItem* FShownItem = nullptr;
  const TNavoWindSilhouette* FShownSilhouette = nullptr;
  // Whether the running point drag has unsolved the cases and taken the contour from the hull.
  bool FDragMarked = false;
};

}  // namespace navo
