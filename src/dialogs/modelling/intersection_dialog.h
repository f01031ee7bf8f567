// "Intersections": the stations, buttocks, waterlines or diagonals of the hull in a check
// list whose ticks switch each cut's curvature plot; one cut or a range of cuts added,
// single cuts (Delete key) or the whole family deleted, a family turned into markers.
// It works on the model directly: the command that opens it makes it one undo step.
#pragma once

#include <QAction>

#include <string>

#include "controls/standard_dialog.h"
#include "model/model_types.h"

namespace navo {

class TNavoCheckListBox;
class TNavoEdit;
class TNavoIntersection;
class TNavoShip;
template <class T>
class TNavoOwnedList;

class TNavoIntersectionDialog : public TNavoStandardDialog {
 public:
  explicit TNavoIntersectionDialog(QWidget* Parent = nullptr);

  // Shows the dialog modally on NavoShip; true when closed with OK (or "Close").
  bool Execute(TNavoShip& NavoShip, TNavoEdit& Edit);

  TNavoCheckListBox* ListBox = nullptr;
  QAction* Action(const std::string& Name) const;
  // The ticked family's type.
  TNavoIntersectionType FamilyType() const;

  void FillBox();
  void UpdateMenu();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TNavoOwnedList<TNavoIntersection>& Family() const;
  void SwitchFamily(const char* Name);
  void AddOne();
  void AddRange();
  void DeleteAll();
  void DeleteSelected();
  void ConvertToMarkers();

  TNavoShip* FNavoShip = nullptr;
  TNavoEdit* FEdit = nullptr;
  bool FFilling = false;
};

}  // namespace navo
