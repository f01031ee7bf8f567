/*
 * Lists the candidate objects by description and hands back the one on the current row when the
 * user confirms.
 */
#include "dialogs/loading/select_object_dialog.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "foundation/user_strings.h"
#include "loading/cargo/general_cargo_object.h"

namespace navo {

TNavoSelectObjectDialog::TNavoSelectObjectDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoSelectObjectDialog") {
  SetCaption(GetUserString(4850));
  auto* layout = new QVBoxLayout(Panel2);
  ListBox1 = Add<QListWidget>("ListBox1", Panel2);
  layout->addWidget(ListBox1);
  // A double click picks the row and confirms in one go.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { OKButtonClick(); });
  resize(280, 260);
}

bool TNavoSelectObjectDialog::Execute(const std::vector<TNavoGeneralCargoObject*>& Candidates,
                                      TNavoGeneralCargoObject*& Chosen) {
  Chosen = nullptr;
  FObjects.clear();
  ListBox1->clear();
  // Nulls are skipped for both FObjects and the list box, so a row number is also the index into
  // FObjects. Chosen was cleared beforehand and therefore stays null on Cancel or with an empty
  // list.
  for (TNavoGeneralCargoObject* object : Candidates) {
    if (object == nullptr) continue;
    FObjects.push_back(object);
    ListBox1->addItem(QString::fromStdString(object->Description()));
  }
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  if (ShowModal() != mrOk) return false;
  const int row = ListBox1->currentRow();
  if (row >= 0 && row < static_cast<int>(FObjects.size())) Chosen = FObjects[static_cast<size_t>(row)];
  return true;
}

}  // namespace navo
