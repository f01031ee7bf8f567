#include "controls/grid_with_note.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/form_kit.h"
#include "controls/string_grid.h"

namespace navo {

TNavoGridWithNote AddGridWithNote(TNavoForm& Form, const std::string& GridName, const std::string& NoteName,
                                  QWidget* Parent) {
  TNavoGridWithNote built;
  built.Panel = new QWidget(Parent);
  auto* layout = new QVBoxLayout(built.Panel);
  layout->setContentsMargins(0, 0, 0, 0);
  built.Grid = Form.Add<TNavoStringGrid>(GridName, built.Panel);
  layout->addWidget(built.Grid, 1);
  built.Note = Form.Add<QLabel>(NoteName, built.Panel);
  built.Note->setWordWrap(true);
  // The note quotes names the user typed: never read as markup.
  built.Note->setTextFormat(Qt::PlainText);
  // Its lines wrap at the grid's width: a long note asks no room of its own beside it.
  built.Note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  built.Note->hide();
  layout->addWidget(built.Note);
  return built;
}

}  // namespace navo
