// The window in which the model is viewed, picked and edited: a child of the main
// window's multi-document area holding one ship viewport, the two scroll bars that turn
// its camera, its context menu and the view commands. It owns no model data.
#pragma once

#include <QMdiSubWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/modelling/hull_window_record.h"
#include "foundation/file_buffer.h"
#include "platform/screen_types.h"

class QAction;
class QMenu;

namespace navo {

class TNavoEdit;
class TNavoShip;
class TNavoShipViewport;
class TNavoViewport;
class TQtPanel;
class TQtScrollBar;

class TNavoHullWindow : public QMdiSubWindow {
 public:
  explicit TNavoHullWindow(QWidget* Parent = nullptr);
  ~TNavoHullWindow() override;

  TNavoShip* NavoShip() const { return FNavoShip; }
  // Moves the viewport from the old ship's list to Value's (none: the window shows nothing).
  void SetNavoShip(TNavoShip* Value);
  // Null while no ship is set.
  TNavoViewport* Viewport() const;
  TNavoShipViewport* ShipViewport() const { return FShipViewport.get(); }
  QWidget* Panel() const;
  bool AllowPanOrZoom() const { return FAllowPanOrZoom; }

  // The window record: state and place as fractions of ClientSize, then the viewport's.
  void SaveBinary(TNavoFileBuffer& Destination, const QSize& ClientSize) const;
  // Applies a record read by ReadHullWindowRecord.
  void ApplyRecord(const TNavoHullWindowPlacement& Placement, TNavoFileBuffer& ViewportRecord,
                   const QSize& ClientSize);
  void SetCaption();
  // The caption and the context menu's entries from the user-string table in the language
  // now loaded (one may be chosen while the window is open).
  void WordTexts();
  // Takes the picture away from the view when the model no longer holds one for it (an
  // undo or a read removed it).
  void DropRemovedPicture();
  // The context menu's state, then the main window's (OnUpdateMainMenu).
  void UpdateMenu();
  QAction* Action(const std::string& Name) const;
  QMenu* PopupMenu() const { return FPopupMenu; }

  std::function<void()> OnUpdateMainMenu;
  // Deselect all and the selection band go to the model's commands through these.
  std::function<void()> OnDeselectAll;
  std::function<void(TNavoViewport& Viewport, TPoint Start, TPoint End)> OnSelectWindow;

 protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  bool event(QEvent* Event) override;

 private:
  void BuildActions();
  void BindViewport();
  TNavoEdit& Edit() const;
  // A flow line from the point of the view plane under Pixel (Alt+click, or the context
  // menu's entry where the window manager keeps Alt+click for itself).
  void AddFlowLineAt(TPoint Pixel);
  // The background picture's entries and their state.
  void BuildBackgroundActions(QMenu* Menu);
  void UpdateBackgroundActions(TNavoViewport& View);
  void AskBackgroundTolerance();
  // The colour dialog, preset with the picture's non-transparent colour; OK sets it.
  void AskNonTransparentColor();
  // An entry and a submenu of the context menu, each captioned by a user-string number.
  QAction* AddAction(QMenu* Menu, const std::string& Name, int32_t Caption, bool Checkable,
                     std::function<void()> Handler);
  QMenu* AddMenu(QMenu* Menu, int32_t Caption);

  TNavoShip* FNavoShip = nullptr;
  // The viewport turns its camera by these bars and unbinds them when it goes, so they
  // are declared before it and outlive it.
  std::unique_ptr<TQtScrollBar> FHorScrollBar;
  std::unique_ptr<TQtScrollBar> FVertScrollBar;
  std::unique_ptr<TNavoShipViewport> FShipViewport;
  TQtPanel* FPanel = nullptr;
  QWidget* FHost = nullptr;
  QMenu* FPopupMenu = nullptr;
  std::map<std::string, QAction*> FActions;
  // Every entry and submenu of the context menu with the number of its caption.
  std::vector<std::pair<QAction*, int32_t>> FCaptions;
  bool FAllowPanOrZoom = false;
  // Where the context menu was last opened, in viewport pixels.
  TPoint FPopupPoint{};
};

// The view's caption: "Bodyplan view." .. "Perspective view."; empty for another value.
std::string HullViewCaption(int32_t ViewType);

}  // namespace navo
