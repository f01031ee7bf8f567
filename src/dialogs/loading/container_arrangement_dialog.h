// The container arrangement window: the spacings between containers, the bays with their
// hold and deck positions, per bay the rows in the hold and on deck with their heights
// and tiers, and the stowage plan drawn in its views. It edits the arrangement live; the
// arrangement's Edit puts it back on Cancel with every container in its old slots.
// Deleting slots that hold containers asks first and unloads only those containers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"

class QAction;
class QTabWidget;

namespace navo {

class TNavo2DContainerArrangement;
class TNavo2DContainerArrangementBay;
class TNavo2DContainerArrangementRow;
class TNavo2DContainerArrangementSlot;
class TNavoNumInput;
class TNavoStringGrid;
class TNavoViewport;
enum class TContainerBayCol : int32_t;
class TQtPanel;

class TNavoContainerArrangementDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoContainerArrangementDialog(QWidget* Parent = nullptr);
  ~TNavoContainerArrangementDialog() override;

  // Edits Arrangement modally; true on OK.
  bool Execute(TNavo2DContainerArrangement& Arrangement);
  // Execute's steps before the modal loop.
  void Prepare(TNavo2DContainerArrangement& Arrangement);
  // The bay of the bay grid's current row; null for the header or an empty row.
  TNavo2DContainerArrangementBay* GetActiveBay() const;
  void UpdateBays();
  void UpdateRows();
  void UpdateGeneralInfo();
  void UpdateMenu();
  TNavoViewport& Viewport() { return *FViewport; }

  QTabWidget* PageControl = nullptr;
  TNavoNumInput* NavoNumInput1 = nullptr;  // vertical tank-top spacing
  TNavoNumInput* NavoNumInput2 = nullptr;  // vertical spacing of the hatches
  TNavoNumInput* NavoNumInput3 = nullptr;  // vertical container spacing
  TNavoNumInput* NavoNumInput4 = nullptr;  // transverse container spacing
  TNavoNumInput* NavoNumInput5 = nullptr;  // total number of slots, read only
  TNavoStringGrid* BayGrid = nullptr;
  TNavoStringGrid* Grid = nullptr;
  QAction* Print = nullptr;
  QAction* DefaultViews = nullptr;
  QAction* ShowHullSurface = nullptr;
  QAction* ShowGrayScale = nullptr;

 private:
  void Build();
  void BuildGeneralPage(QWidget* Page);
  void BindBayGrid();
  void BindBayGridRows();
  // The bay of a row of the bay grid; null for the header or beyond the bays.
  TNavo2DContainerArrangementBay* BayOfRow(int32_t Row) const;
  void BindRowGrid();
  void ShowRowsOf(TNavo2DContainerArrangementBay* Bay);
  // The spacing Which (TNavo2DContainerArrangement::Spacing) as Input shows it, stored
  // through the arrangement's setter, which keeps its rule.
  void SetSpacing(int32_t Which, TNavoNumInput& Input);
  void SetBayValue(TNavo2DContainerArrangementBay& Bay, TContainerBayCol Col, const std::string& Text);
  void SetRowValue(TNavo2DContainerArrangementRow& Row, bool Tiers, const std::string& Text);
  // The containers standing in the slots that a change would remove: asks when there are
  // any; on Yes unloads them. False when the user keeps them.
  bool ReleaseSlots(const std::vector<TNavo2DContainerArrangementSlot*>& Slots);
  void GeometryChanged(bool Zoom);

  TNavo2DContainerArrangement* FArrangement = nullptr;
  TNavo2DContainerArrangementBay* FRowsBay = nullptr;  // the bay the row grid shows
  std::unique_ptr<TNavoViewport> FViewport;
  TQtPanel* FViewportPanel = nullptr;
};

}  // namespace navo
