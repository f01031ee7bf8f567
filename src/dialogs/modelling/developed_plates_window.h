// The developed-plates window: the unrolled plates of the developable layers laid out
// flat, to be turned, mirrored and dragged into place, with their accuracy beside them,
// a dimension grid, and printing and three exports of the visible plates. The command
// that unrolled the plates owns them; the window changes only their layout and the
// export folder of the preferences.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/check_list_box.h"
#include "controls/form_kit.h"
#include "platform/screen_types.h"
#include "platform/value_types.h"

namespace navo {

class TNavoDevelopedPatch;
class TNavoEditDialogs;
class TNavoShip;
class TNavoViewport;
class TPrinter;
class TQtPanel;

class TNavoExpanedplatesDialog : public TNavoForm {
 public:
  explicit TNavoExpanedplatesDialog(QWidget* Parent = nullptr);
  ~TNavoExpanedplatesDialog() override;

  // Lays Plates out and shows them modally; false at once (nothing shown) without
  // plates. Exports ask their file names through Dialogs.
  bool Execute(TNavoShip& NavoShip, const std::vector<TNavoDevelopedPatch*>& Plates, TNavoEditDialogs& Dialogs);
  // Execute's steps before the window shows.
  void Prepare(TNavoShip& NavoShip, const std::vector<TNavoDevelopedPatch*>& Plates, TNavoEditDialogs& Dialogs);

  TNavoDevelopedPatch* GetActivePatch() const { return FActive; }
  void SetActivePatch(TNavoDevelopedPatch* Value);
  // The plates in drawing order: the active one last.
  const std::vector<TNavoDevelopedPatch*>& Plates() const { return FPlates; }
  float XGridSpacing() const { return FXGridSpacing; }
  float YGridSpacing() const { return FYGridSpacing; }
  TNavoViewport& Viewport() const { return *FViewport; }
  QAction* Action(const std::string& Name) const;
  // The printer Print uses (the system's by default); the caller keeps it alive.
  void SetPrinter(TPrinter* Printer) { FPrinter = Printer; }
  // The plates whose drawing failed since the window opened: skipped from then on.
  const std::set<const TNavoDevelopedPatch*>& FailedPlates() const { return FFailed; }
  // Whether both grid directions were drawn in the last paint.
  bool GridDrawn() const { return FGridDrawn; }

  TNavoCheckListBox* ListBox = nullptr;
  QLineEdit* Edit1 = nullptr;  // rotation
  QLineEdit* Edit2 = nullptr;  // x grid spacing
  QLineEdit* Edit3 = nullptr;  // y grid spacing
  QCheckBox* CheckBox1 = nullptr;  // mirror
  // The side panel's values and captions, by name: "MinimumEdgeError", "MaximumEdgeError",
  // "PartName", "Iterations", "MaximumAreaError", "TotalAreaError", "Width", "Height".
  std::map<std::string, QLabel*> Values;
  std::map<std::string, QLabel*> Captions;
  TQtPanel* ViewportPanel = nullptr;

 private:
  void BuildSidePanel(QWidget* Panel);
  void BuildToolBar();
  void FillList();
  void UpdatePanel();
  // A changed plate: zoom to extents at zoom 1, else repaint.
  void PlateChanged();
  void Rotate(float Degrees);
  void ListBoxClick();
  void Edit1Exit();
  void SpacingExit(QLineEdit* Edit, float& Spacing);
  void CheckBox1Click();
  void ViewportMouseDown(int32_t X, int32_t Y, bool Left);
  void ViewportMouseMove(int32_t X, int32_t Y, bool Left);
  void ViewportMouseUp();
  void ViewportRedraw();
  void ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  void DrawGrid();
  void PrintPlates();
  void SaveBitmap();

  TNavoShip* FNavoShip = nullptr;
  TNavoEditDialogs* FDialogs = nullptr;
  std::vector<TNavoDevelopedPatch*> FPlates;
  std::vector<TNavoDevelopedPatch*> FListPlates;  // in the list's order, which stays
  TNavoDevelopedPatch* FActive = nullptr;
  float FXGridSpacing = 1.0f;
  float FYGridSpacing = 1.0f;
  TPoint FInitialPosition{};
  bool FAllowPanOrZoom = true;
  bool FDragged = false;
  bool FGridDrawn = false;
  bool FFilling = false;
  std::set<const TNavoDevelopedPatch*> FFailed;
  std::unique_ptr<TNavoViewport> FViewport;
  std::unique_ptr<TPrinter> FSystemPrinter;
  TPrinter* FPrinter = nullptr;
  QToolBar* FToolBar = nullptr;
  std::map<std::string, QAction*> FActions;
};

}  // namespace navo
