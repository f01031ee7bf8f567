// The model's cranes: every dimension of the chosen crane in inputs on two pages, and the
// cranes drawn stowed on the hull in a 3D view. Edits act live on the crane; the load
// case editor around the dialog holds the undo step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"
#include "platform/value_types.h"

class QAction;
class QComboBox;
class QTabWidget;

namespace navo {

class TNavoColorDialog;
class TNavoLoadCrane;
class TNavoNumInput;
class TNavoShip;
class TNavoViewport;
class TQtPanel;
namespace controls {
class TNavoEdit;
}

class TNavoCraneDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoCraneDialog(QWidget* Parent = nullptr);
  ~TNavoCraneDialog() override;

  bool Execute(TNavoShip& Ship);
  // Execute's steps before the modal loop (tests drive the dialog after it).
  void Prepare(TNavoShip& Ship);
  TNavoLoadCrane* ActiveCrane() const;
  void SetActiveCrane(TNavoLoadCrane* Value);
  void UpdateCranes();
  void UpdateMenu();
  TNavoViewport& Viewport() { return *FViewport; }
  // The input of a caption ("Jib weight"); null for none.
  TNavoNumInput* Input(const std::string& Caption) const;

  QComboBox* ComboBox1 = nullptr;
  controls::TNavoEdit* NavoEdit1 = nullptr;
  TNavoColorDialog* ColorPanel = nullptr;
  QTabWidget* PageControl = nullptr;
  QAction* Shade = nullptr;
  QAction* ViewBodyplan = nullptr;
  QAction* ViewProfile = nullptr;
  QAction* ViewPlan = nullptr;
  QAction* ViewPerspective = nullptr;
  QAction* Addcrane = nullptr;
  QAction* DeleteCrane = nullptr;
  QAction* Print = nullptr;
  QAction* ZoomExtents = nullptr;

 private:
  // One input: its caption, what it shows of a crane and how a typed value reaches it.
  struct TField {
    std::string Caption;
    std::function<float(const TNavoLoadCrane&)> Get;
    std::function<void(TNavoLoadCrane&, float)> Set;
    TNavoNumInput* Input = nullptr;
  };
  void BuildFields(QWidget* General, QWidget* Mast);
  void AfterSetValue(const TField& Field);
  void ViewportRedraw();
  void ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  void DeleteActiveCrane();

  TNavoShip* FNavoship = nullptr;
  std::vector<TField> FFields;
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
};

}  // namespace navo
