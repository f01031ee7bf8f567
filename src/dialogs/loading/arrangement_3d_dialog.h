// The general arrangement of a load case's cargo objects: a grid of the objects with
// weight and centre of gravity, and the general-cargo arrangement's views in which the
// active object is moved, turned and scaled by dragging the handles of its box. Objects
// are added, imported, copied, pasted, edited and deleted in the grid. Inside the load
// case editor the editor's snapshot covers every change; on its own each change is one
// undo step, and a step that changed nothing is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"
#include "geometry/coordinates.h"
#include "platform/value_types.h"
#include "tanks/sections/arrangement_view.h"

class QAction;

namespace navo {

class TNavo2DGeneralCargoArrangement;
class TNavoGeneralCargoObject;
class TNavoLoadCase;
class TNavoShip;
class TNavoStringGrid;
class TNavoUndoObject;
class TNavoViewport;
class TQtPanel;

class TNavo3DArrangementDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavo3DArrangementDialog(QWidget* Parent = nullptr);
  ~TNavo3DArrangementDialog() override;

  // Shows LoadCase of Ship modally; OwnSteps: each change becomes an undo step of its
  // own (false inside a caller's snapshot). True on OK.
  bool Execute(TNavoShip& Ship, TNavoLoadCase& LoadCase, bool OwnSteps);
  void Prepare(TNavoShip& Ship, TNavoLoadCase& LoadCase, bool OwnSteps);
  // Puts the ship's state back as it was before Prepare (the active case, the object).
  void Finish();
  TNavoLoadCase* ActiveLoadCase() const { return FloadCase; }
  void UpdateGeneralCargoGrid();
  void UpdateMenu();
  // The grid row of Object; 0 when no row holds it.
  int32_t RowOfObject(const TNavoGeneralCargoObject* Object) const;
  TNavoGeneralCargoObject* ObjectOfRow(int32_t Row) const;
  // Whether the object of Row may be changed: there is one, and its case is not locked.
  bool ObjectEditable(int32_t Row) const;
  TNavoHitTestInfo ObjectState() const { return FObjectState; }
  TNavoGeneralCargoObject* ClipboardObject() const { return FClipBoardObject; }
  TNavoViewport& Viewport() { return *FViewport; }
  QWidget* ViewportPanel() const;
  TNavo2DGeneralCargoArrangement& Arrangement() const;

  TNavoStringGrid* GeneralCargoGrid = nullptr;
  QAction* Print = nullptr;
  QAction* EditArrangement = nullptr;
  QAction* NewModel = nullptr;
  QAction* ImportModel = nullptr;
  QAction* CutModel = nullptr;
  QAction* CopyModel = nullptr;
  QAction* PasteModel = nullptr;

 private:
  void Build();
  void BindGrid();
  void BindGridRows();
  void BindViewport();
  // Runs Change under an undo step named Text when the dialog keeps its own steps; the
  // step is dropped when the model file came out the same.
  template <class F>
  void Step(const std::string& Text, F&& Change);
  void InsertObject(int32_t Row);
  void DeleteObject(int32_t Row);
  void NewModelExecute();
  void CutModelExecute();
  void PasteModelExecute();
  void ImportModelExecute();
  void EditObject(TNavoGeneralCargoObject& Object);
  void SetActiveObject(TNavoGeneralCargoObject* Object);
  void Refresh();

  // ---- The viewport's mouse (arrangement_3d_mouse.cpp) ----
  void ViewportMouseDown(int32_t X, int32_t Y, bool Left);
  void ViewportMouseMove(int32_t X, int32_t Y);
  void ViewportMouseUp();
  void MoveStep(TNavoGeneralCargoObject& Object, int32_t X, int32_t Y);
  void RotateStep(TNavoGeneralCargoObject& Object, int32_t X, int32_t Y);
  void ResizeStep(TNavoGeneralCargoObject& Object, int32_t X, int32_t Y);

  TNavoShip* FNavoship = nullptr;
  TNavoLoadCase* FloadCase = nullptr;
  bool FOwnSteps = true;
  TNavoGeneralCargoObject* FClipBoardObject = nullptr;
  bool FAllowPanZoom = true;
  TNavoHitTestInfo FObjectState = htNone;
  bool FObjectModified = false;
  TRect FScaleReferenceRect{};
  TNavo2DArrangementView* FView = nullptr;
  TNavoTransformationMatrix FOriginalMatrix{};
  T3DCoordinate FOriginalSize;  // the object's extents when the drag began
  TPoint FPrevPosition{};
  std::unique_ptr<TNavoUndoObject> FDragStep;
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
};

}  // namespace navo
