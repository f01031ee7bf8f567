// The inclined hydrostatics window: the hull floating at a typed heel, displacement and
// trim, shown as its main values in a grid, heeled with its waterlines in a view, and as
// the sectional areas of the heeled beside the upright position. Every input change
// recomputes. The hull's own waterline plane and hooks are set only while the view
// draws, so the model is left as it was.
#pragma once

#include <memory>
#include <vector>

#include "controls/form_kit.h"
#include "geometry/curves/spline.h"

class QAction;
class QLabel;
class QTableWidget;
class QToolButton;

namespace navo {

class TNavoInclinedHydrostatics;
class TNavoNumInput;
class TNavoShip;
class TNavoViewport;
class TQtPanel;

class TNavoInclinedHydrostaticsDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoInclinedHydrostaticsDialog(QWidget* Parent = nullptr);
  ~TNavoInclinedHydrostaticsDialog() override;

  bool Execute(TNavoShip& Ship);
  // What Execute does before and after it shows the window.
  void Prepare(TNavoShip& Ship);
  void Finish();

  // Recomputes everything from the inputs.
  void UpdateData();
  T3DCoordinate TransformPoint(const T3DCoordinate& P) const;
  TNavoViewport& Viewport() { return *FViewport; }
  const std::vector<std::unique_ptr<TNavoSpline>>& Waterlines() const { return FWaterplane; }
  bool Found() const;
  // The file "Save bitmap" writes: export folder, model name, "_inclined.bmp".
  std::string BitmapFileName() const;

  TNavoNumInput* Input1 = nullptr;  // heel
  TNavoNumInput* Input2 = nullptr;  // displacement
  TNavoNumInput* Input3 = nullptr;  // trim
  TNavoNumInput* Input4 = nullptr;  // number of waterlines, 0 .. 100
  QTableWidget* Grid = nullptr;
  QLabel* SACPicture = nullptr;
  QAction* Print = nullptr;
  QAction* ViewBodyPlan = nullptr;
  QAction* ViewProfile = nullptr;
  QAction* ViewPlan = nullptr;
  QAction* ViewPerspective = nullptr;
  QAction* ShowCriticalPoints = nullptr;
  QAction* ShowWireFrame = nullptr;
  QAction* ShowFlatShade = nullptr;
  QAction* SaveBitmap = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;

 protected:
  void FormResize() override;

 private:
  void Build();
  void FillGrid();
  void DrawSectionalAreas();
  void BuildWaterlines(int32_t Count);
  void ViewportRedraw();
  void ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  void UpdateMenu();

  TNavoShip* FNavoship = nullptr;
  std::unique_ptr<TNavoInclinedHydrostatics> FHydrostatics;
  std::vector<std::unique_ptr<TNavoSpline>> FWaterplane;
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
};

}  // namespace navo
