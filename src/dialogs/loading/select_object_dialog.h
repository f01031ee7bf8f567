// "Select object": the cargo objects that lie under the mouse in an arrangement view,
// listed by description for the user to pick one.
#pragma once

#include <vector>

#include "controls/standard_dialog.h"

class QListWidget;

namespace navo {

class TNavoGeneralCargoObject;

class TNavoSelectObjectDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoSelectObjectDialog(QWidget* Parent = nullptr);

  // Lists Candidates (nulls skipped), the first selected; on OK with a selection Chosen
  // is the selected object, else null. True on OK.
  bool Execute(const std::vector<TNavoGeneralCargoObject*>& Candidates, TNavoGeneralCargoObject*& Chosen);

  QListWidget* ListBox1 = nullptr;

 private:
  std::vector<TNavoGeneralCargoObject*> FObjects;
};

}  // namespace navo
