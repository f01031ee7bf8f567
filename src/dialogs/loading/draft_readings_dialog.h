// The draft-readings window: the draughts read at port and starboard on each draft mark,
// the waterline fitted through them, the floating position and hydrostatics at it, and per
// mark the draughts that waterline gives with the difference from the reading. OK stores
// the readings in the marks; the command around it keeps the undo step.
#pragma once

#include <memory>
#include <optional>

#include "commands/edit.h"
#include "controls/form_kit.h"
#include "dialogs/loading/draft_readings_rows.h"
#include "platform/value_types.h"

class QAction;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace navo {

class TNavoHydrostaticCalc;
struct TNavoHydrostaticHull;
class TNavoShip;
class TNavoStringGrid;
struct TNavoHydrostaticSettings;

class TNavoDraftReadingsDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoDraftReadingsDialog(QWidget* Parent = nullptr);
  ~TNavoDraftReadingsDialog() override;

  bool Execute(TNavoShip& Ship);
  // Execute's steps before and after the modal loop; Finish stores the readings on OK.
  void Prepare(TNavoShip& Ship);
  void Finish(bool Ok);

  bool DraftCalculated() const { return FPlane.has_value(); }
  const T3DPlane& WaterlinePlane() const { return *FPlane; }
  const TNavoDraftMarkInputData& Readings() const { return FSpecDrafts; }
  void CalculateWaterlinePlane();
  // The hydrostatics at the fitted waterline, calculated; null without a plane.
  TNavoHydrostaticCalc* Hydrostatics();

  TNavoStringGrid* DraftGrid = nullptr;
  TNavoStringGrid* HydrostaticsGrid = nullptr;
  QAction* ShowReport = nullptr;
  QToolBar* ToolBar = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;

 protected:
  TNavoDraftReadingsDialog(QWidget* Parent, const std::string& ClassName);
  void FormShow() override;
  // After every fit, and after a changed plane.
  virtual void PlaneChanged() {}
  virtual void UpdateMenu();
  // The page holding the two grids.
  QWidget* DraftPage = nullptr;
  QVBoxLayout* Layout = nullptr;
  TNavoShip* FNavoship = nullptr;
  TNavoDraftMarkInputData FSpecDrafts;
  std::optional<T3DPlane> FPlane;
  std::unique_ptr<TNavoHydrostaticHull> FHull;
  std::unique_ptr<TNavoHydrostaticSettings> FSettings;

 private:
  void Build();
  void BindDraftGrid();
  void BindHydrostaticsGrid();
  // The readings of the mark in row Row of the draft grid; null for none.
  TDraftMarkReadings* ReadingsAt(int32_t Row);
  TNavoGridCell DraftCell(int32_t Col, int32_t Row);
  // What the figures grid shows of the fitted waterline; none without one.
  std::optional<TReadingFigures> Figures();
  std::unique_ptr<TNavoHydrostaticCalc> FHydrostatics;
};

}  // namespace navo
