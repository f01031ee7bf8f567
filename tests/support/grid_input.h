// Driving a TNavoStringGrid as a user does and asking it what a cell shows.
#pragma once

#include <QString>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// Types Keys as a user types them, from the grid's current cell: each key goes where a
// user's keys go, into the open cell editor, else to the grid; '\t' is Tab, '\n' Enter.
inline void TypeKeys(TNavoStringGrid& Grid, const std::string& Keys) {
  for (char c : Keys) {
    QWidget* target = Grid.EditorMode() ? static_cast<QWidget*>(Grid.InplaceEditor()) : &Grid;
    if (c == '\t') QTest::keyClick(target, Qt::Key_Tab);
    else if (c == '\n') QTest::keyClick(target, Qt::Key_Return);
    else QTest::keyClicks(target, QString(QChar(c)));
  }
}

// Presses Key (with Mods) on the cell, as the keyboard does: Insert, Delete, Enter on a
// check box or button, Ctrl+C and Ctrl+V.
inline void PressKeyAt(TNavoStringGrid& Grid, int32_t Col, int32_t Row, Qt::Key Key,
                       Qt::KeyboardModifiers Mods = Qt::NoModifier) {
  Grid.FocusCell(Col, Row);
  Grid.setFocus();
  QTest::keyClick(&Grid, Key, Mods);
}

// Opens the drop-down of a cell and picks an item, as the mouse does.
inline void Choose(TNavoStringGrid& Grid, int32_t Col, int32_t Row, int Index) {
  Grid.FocusCell(Col, Row);
  Grid.ShowDropDown();
  QComboBox* combo = Grid.ComboBox();
  ASSERT_LT(Index, combo->count());
  combo->setCurrentIndex(Index);
  emit combo->activated(Index);
  Grid.HideDropDown();
}

// The items the drop-down of a cell offers.
inline std::vector<std::string> ChoicesAt(TNavoStringGrid& Grid, int32_t Col, int32_t Row) {
  Grid.FocusCell(Col, Row);
  Grid.ShowDropDown();
  std::vector<std::string> items;
  for (int i = 0; i < Grid.ComboBox()->count(); ++i) items.push_back(Grid.ComboBox()->itemText(i).toStdString());
  Grid.HideDropDown();
  return items;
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
