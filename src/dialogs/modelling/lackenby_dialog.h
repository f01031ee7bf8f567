// The hull-form transformation dialog: the current form coefficients of the hull beside
// the desired ones, coupled to each other; the layers whose points may move; a body plan
// and a plan view with the sections, waterline and sectional-area curve as they were and
// after the last run; and the Transform button, each successful run its own undo step.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <memory>
#include <vector>

#include "commands/edit/hullform_transformation.h"
#include "controls/check_list_box.h"
#include "controls/form_kit.h"
#include "controls/num_input.h"

namespace navo {

class TNavoEdit;
class TNavoShip;
class TNavoSpline;
class TNavoSubdivisionLayer;
class TNavoViewport;
class TQtPanel;

class TNavoLackenbyDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoLackenbyDialog(QWidget* Parent = nullptr);
  ~TNavoLackenbyDialog() override;

  // Shows the dialog on Navoship; true when it closed with OK. Modified tells whether any
  // run succeeded.
  bool Execute(TNavoShip& Navoship, bool& Modified);

  // One row per quantity: current (read-only), desired, difference (read-only).
  static constexpr int32_t kRows = 5;
  QLineEdit* Edit[kRows] = {};
  TNavoNumInput* Input[kRows] = {};
  QLineEdit* Diff[kRows] = {};
  QLabel* Label4 = nullptr;  // weight unit
  QLabel* Label9 = nullptr;  // length unit
  QLabel* AftPrismatic = nullptr;
  QLabel* ForePrismatic = nullptr;
  QLabel* MaxDisplacement = nullptr;
  QComboBox* ComboBox = nullptr;         // "Displacement (Lackenby)", "Midship coefficient"
  TNavoNumInput* Iterations = nullptr;   // "Maximum no. of iterations"
  QCheckBox* Redraw = nullptr;           // "Redraw after each iteration"
  TNavoCheckListBox* LayerBox = nullptr;
  QLabel* Progress = nullptr;  // "Iteration " and its number while a run goes on
  QToolButton* Button1 = nullptr;       // Transform
  QToolButton* BitBtn1 = nullptr;       // OK
  QToolButton* BitBtn2 = nullptr;       // Cancel
  QToolButton* SpeedButton2 = nullptr;  // Print
  TNavoViewport& Viewport() { return *FViewport; }
  TNavoViewport& TopView() { return *FTopView; }

  // The current values as the dialog shows them.
  const TNavoHullformTransformation::TCurrent& Current() const { return FCurrent; }
  // True while a run iterates: Transform, OK, Cancel and closing wait for its end.
  bool Running() const { return FRunning; }

  // ---- Handlers ----
  void Button1Click();
  void SpeedButton2Click();
  void Input1AfterSetValue();
  void Input2AfterSetValue();  // also for the desired midship coefficient
  void Input3AfterSetValue();
  void ComboBoxChange();

 public:
  // Escape and the window's close button wait for a run's end.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  using TSplines = std::vector<std::unique_ptr<TNavoSpline>>;

  void UpdateData(TNavoSpline* AreaCurve);
  void UpdateDifferences();
  void FillLayerList();
  void SetRunning(bool Value);
  bool Iterated(int32_t Iteration);
  float VolumeOf(float Displacement) const;
  float DisplacementOf(float Volume) const;
  void ShowDesiredVolume(float Volume, int32_t Skip);

  // Drawing (lackenby_views.cpp).
  void BindViews();
  void CollectStations(TSplines& Stations);
  void CollectWaterline(TSplines& Waterline, float Height);
  void DrawCreases(TNavoViewport& View);
  std::unique_ptr<TNavoSpline> ScaledAreaCurve(const TNavoSpline& Fractions) const;
  void CreaseExtents(T3DCoordinate& Min, T3DCoordinate& Max, bool& Found, bool Symmetric);
  void ViewportRedraw();
  void ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  void TopViewRedraw();
  void TopViewRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max);

  TNavoShip* FNavoship = nullptr;
  std::unique_ptr<TNavoHullformTransformation> FTransformation;
  TNavoHullformTransformation::TCurrent FCurrent;
  std::unique_ptr<TNavoViewport> FViewport, FTopView;
  TQtPanel* FViewportPanel = nullptr;
  TQtPanel* FTopViewPanel = nullptr;
  TSplines FOriginalStations, FNewStations, FOriginalWaterline, FNewWaterline;
  std::unique_ptr<TNavoSpline> FOriginalSectionalAreaCurve, FNewSectionalAreaCurve;
  std::vector<TNavoSubdivisionLayer*> FLayers;  // the rows of the layer list
  bool FModified = false;
  bool FRunning = false;
};

}  // namespace navo
