// "Mesh generation": the model's CFD meshes in a list beside their properties (name,
// counts, box, method, colour, flags, layers) and a preview of the hull with every mesh.
// Edits go to the meshes at once; the command that opens it makes them one undo step.
// Saving waits for the CFD export and stays disabled until then.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include <array>
#include <memory>
#include <string>

#include "controls/standard_dialog.h"

namespace navo {

class TNavoCFDMesh;
class TNavoColorDialog;
class TNavoEdit;
class TNavoNumInput;
class TNavoShip;
class TNavoViewport;
class TQtPanel;
namespace controls {
class TNavoEdit;
}

class TNavoMeshBuilderDialog : public TNavoStandardDialog {
 public:
  explicit TNavoMeshBuilderDialog(QWidget* Parent = nullptr);
  ~TNavoMeshBuilderDialog() override;

  bool Execute(TNavoShip& Navoship, TNavoEdit& Edit);
  void SetActiveMesh(TNavoCFDMesh* Value);
  TNavoCFDMesh* ActiveMesh() const { return FActiveMesh; }
  void UpdateMeshes();
  void UpdateMeshProperties();
  void UpdatePanelInfo();
  void UpdateMenu();
  QAction* Action(const std::string& Name) const;

  QListWidget* ListBox = nullptr;
  controls::TNavoEdit* NavoEdit1 = nullptr;
  // Columns, rows, min. z, max. z, aft, forward, top panels.
  std::array<TNavoNumInput*, 7> Inputs{};
  // "-" and "+" of columns, rows and top panels.
  std::array<QToolButton*, 6> StepButtons{};
  QComboBox* ComboBox1 = nullptr;
  TNavoColorDialog* ColDlg = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // display normals
  QCheckBox* CheckBox2 = nullptr;  // close at top
  QCheckBox* CheckBox6 = nullptr;  // use all layers
  QToolButton* SpeedButton4 = nullptr;  // select layers
  QLabel* Label10 = nullptr;       // total number of panels
  QLabel* BuildMessage = nullptr;  // why the active mesh has no panels, when it has none

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Changed();  // the preview and the actions after a change of the active mesh
  void InputChanged(int32_t Index);
  void Step(int32_t Index, int32_t By);
  void DeleteSelected();

  TNavoShip* FNavoship = nullptr;
  TNavoEdit* FEdit = nullptr;
  TNavoCFDMesh* FActiveMesh = nullptr;
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FPanel = nullptr;
  bool FUpdating = false;
};

}  // namespace navo
