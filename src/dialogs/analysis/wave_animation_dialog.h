// The hull floating freely in a regular wave whose crest passes along it: the 76
// equilibria are found once, then played in a loop by a timer in a shaded view with a
// table of the floating condition, and one loop can be recorded as an animated GIF. The
// window works on a calculation of its own: the model's hull is given its waterline
// plane and hooks only while the view draws, and nothing of the model changes but the
// export folder.
#pragma once

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "ship/hydrostatics/wave_animation.h"
#include "controls/form_kit.h"
#include "foundation/animated_gif.h"
#include "model/hydrostatics/hydrostatic_types.h"

class QAction;
class QTableWidget;
class QTimer;
class QToolButton;

namespace navo {

class TNavoHydrostaticCalc;
class TNavoNumInput;
class TNavoProgressBar;
class TNavoShip;
class TNavoViewport;
class TQtPanel;
struct TNavoHydrostaticHull;
struct TNavoHydrostaticSettings;

inline constexpr int32_t kMaxGifSide = 1000;

class TNavoWaveAnimationDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoWaveAnimationDialog(QWidget* Parent = nullptr);
  ~TNavoWaveAnimationDialog() override;

  bool Execute(TNavoShip& Navoship);
  // What Execute does before and after it shows the window.
  void Prepare(TNavoShip& Navoship);
  void Finish();

  // The handlers, public so tests drive them as the timer and the tool bar would.
  void CalculateAnimationData();
  void AnimateExecute();
  void StopAnimationExecute();
  void CreateMovieExecute();
  void TimerTimer();
  T3DCoordinate TransformPoint(const T3DCoordinate& P) const;

  const std::vector<TAnimateRecord>& Records() const { return FData; }
  int32_t AnimIndex() const { return FAnimIndex; }
  bool DataCalculated() const { return FDataCalculated; }
  bool Calculating() const { return FCalculatingData; }
  bool Recording() const { return FGIFInitialized; }
  const TAnimatedGif& Gif() const { return FGifImage; }
  TNavoViewport& Viewport() { return *FViewport; }
  // The save dialog of the recording: true with the chosen name (its folder included).
  // The window applies ".gif" and then asks before replacing a file.
  std::function<bool(const std::string& Folder, std::string& FileName)> AskGifFileName;

  TNavoNumInput* Input1 = nullptr;  // heeling angle
  TNavoNumInput* Input2 = nullptr;  // displacement
  TNavoNumInput* Input3 = nullptr;  // wave length
  TNavoNumInput* Input4 = nullptr;  // wave height
  TNavoNumInput* Input5 = nullptr;  // LCG
  TNavoNumInput* Input6 = nullptr;  // VCG
  TNavoNumInput* GifWidth = nullptr;
  TNavoNumInput* GifHeight = nullptr;
  QTableWidget* Grid = nullptr;
  TNavoProgressBar* ProgressBar = nullptr;
  QAction* Animate = nullptr;
  QAction* StopAnimation = nullptr;
  QAction* CreateMovie = nullptr;
  QAction* ShadeTransparent = nullptr;
  QTimer* Timer = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;

 public slots:
  // Closing stops a running calculation first (the window closes when it has ended)
  // and always stops the timer.
  void done(int Result) override;

 private:
  void Build();
  void UpdateMenu();
  void FillGrid();
  void ShowRecord(const TAnimateRecord& Record);
  void AddFrame();
  void SaveMovie();
  void ViewportRedraw();
  void ViewportRequestExtents(T3DCoordinate& Min, T3DCoordinate& Max);
  const TAnimateRecord* Current() const;

  TNavoShip* FNavoship = nullptr;
  std::unique_ptr<TNavoHydrostaticHull> FHull;
  std::unique_ptr<TNavoHydrostaticSettings> FSettings;
  std::unique_ptr<TNavoHydrostaticCalc> FHydrostatics;
  std::vector<TAnimateRecord> FData;
  bool FDataCalculated = false, FCalculatingData = false;
  int32_t FAnimIndex = 0, FLoops = 0;
  TAnimatedGif FGifImage;
  bool FCreateMovie = false, FGIFInitialized = false;
  T3DCoordinate FMin3D{0, 0, 0}, FMax3D{0, 0, 0};
  std::optional<int> FCloseAfterCalculation;
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
};

}  // namespace navo
