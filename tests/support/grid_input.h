// Driving a TNavoStringGrid as a user does and asking it what a cell shows.
#pragma once

#include <QString>
#include <QTest>

#include <cstdint>
#include <string>

#include "controls/string_grid.h"

namespace navo::test {

// Types Text into the cell as a user does: the first character opens the editor.
inline void TypeInto(TNavoStringGrid& Grid, int32_t Col, int32_t Row, const std::string& Text) {
  Grid.FocusCell(Col, Row);
  Grid.setFocus();
  const QString text = QString::fromStdString(Text);
  QTest::keyClicks(&Grid, text.left(1));
  if (text.size() > 1) QTest::keyClicks(Grid.InplaceEditor(), text.mid(1));
  QTest::keyClick(Grid.InplaceEditor(), Qt::Key_Return);
}

// The text the grid shows in a cell.
inline std::string Cell(TNavoStringGrid& Grid, int32_t Col, int32_t Row) {
  std::string value;
  Grid.OnGetCellText(&Grid, Col, Row, value);
  return value;
}

// What the grid's owner says about a cell: kind, alignment, tick, colour and style.
inline TNavoCellQuery CellQuery(TNavoStringGrid& Grid, int32_t Col, int32_t Row) {
  TNavoCellQuery q;
  Grid.OnGetCellType(&Grid, Col, Row, q.CellType, q.CellAlign, q.Checked, q.BtnCaption, q.CellColor, q.FontStyle);
  return q;
}

}  // namespace navo::test
