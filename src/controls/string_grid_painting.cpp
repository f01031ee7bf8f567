// Painting the grid: lines, cells, buttons and gradients.
#include "controls/string_grid.h"
#include "controls/string_grid_conversions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "foundation/user_strings.h"

namespace navo {

using namespace string_grid;

namespace {

Qt::Alignment ToQtAlign(TAlignment align) {
  switch (align) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft;
}

// A line as the platform draws it: the end point itself stays blank.
void HorizontalLine(QPainter& painter, int32_t left, int32_t right, int32_t y, TColor color) {
  if (right <= left) return;
  painter.fillRect(QRect(left, y, right - left, 1), ToQColor(color));
}

}  // namespace

void TNavoStringGrid::paintEvent(QPaintEvent*) {
  // A grid without header rows still shows its first row as the header.
  if (FFixedRows == 0 && FOverrideRow0 && FRowCount > 1) SetFixedRows(1);
  // Texts come from the owner as they are painted: a column is widened once one would be cut.
  if (FFitTexts && NoteTextWidths()) SetFittedWidths(WidenColumnsToTexts(FColWidths, FTextWidths));
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ToQColor(FColor));
  DrawLines(painter);
  for (const int32_t row : PaintedRows()) {
    for (int32_t col = 0; col < FColCount; ++col) {
      const TRect r = CellRect(col, row);
      if (IsEmptyRect(r)) continue;
      painter.save();
      DrawCell(painter, col, row, r, FSelection.Contains(col, row));
      painter.restore();
    }
  }
  DrawEmptyHint(painter);
}

void TNavoStringGrid::SetEmptyHint(const std::string& value) {
  if (value == FEmptyHint) return;
  FEmptyHint = value;
  viewport()->update();
}

std::string TNavoStringGrid::ShownEmptyHint() const {
  const bool empty = FRowCount <= std::max(FFixedRows, FOverrideRow0 ? 1 : 0);
  if (!empty) return {};
  if (!FEmptyHint.empty()) return FEmptyHint;
  return FAllowInsert ? GetUserString(4207) : std::string();
}

// Under the header of a grid without rows, in the grid's font and a muted colour, wrapped
// to the grid's width.
void TNavoStringGrid::DrawEmptyHint(QPainter& painter) {
  const std::string hint = ShownEmptyHint();
  if (hint.empty()) return;
  const int32_t top = std::max(FixedHeight(), FRowHeights.empty() ? 0 : FRowHeights[0] + GapY()) + 6;
  const QRect area(8, top, std::max(0, viewport()->width() - 16), std::max(0, viewport()->height() - top - 4));
  if (area.isEmpty()) return;
  painter.save();
  painter.setFont(FFont);
  painter.setPen(QColor(90, 90, 90));
  painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(hint));
  painter.restore();
}

std::vector<int32_t> TNavoStringGrid::PaintedRows() const {
  std::vector<int32_t> rows;
  const int32_t visibleRows = VisibleRowCount();
  for (int32_t row = 0; row < FRowCount; ++row) {
    if (row >= FFixedRows && row < FTopRow) continue;
    const int32_t top = RowTop(row);
    if (top < 0 || top >= viewport()->height()) {
      if (row >= FFixedRows) break;
      continue;
    }
    if (RowIsPainted(row, FFixedRows, FTopRow, visibleRows)) rows.push_back(row);
  }
  return rows;
}

bool TNavoStringGrid::NoteTextWidths() {
  for (const int32_t row : PaintedRows())
    for (int32_t col = 0; col < FColCount; ++col) FTextWidths[col] = std::max(FTextWidths[col], TextWidthNeeded(col, row));
  // Known texts count too: a window that sets its own widths on resize may have narrowed a
  // column below what it has shown.
  for (int32_t col = 0; col < FColCount; ++col)
    if (FTextWidths[col] > FColWidths[col]) return true;
  return false;
}

void TNavoStringGrid::DrawLines(QPainter& painter) {
  const int32_t width = viewport()->width();
  const int32_t height = viewport()->height();
  const int32_t fixedWidth = FixedWidth();
  const int32_t fixedHeight = FixedHeight();
  int32_t lastRight = 0;
  int32_t lastBottom = 0;
  for (int32_t c = 0; c < FColCount; ++c) {
    const int32_t left = ColumnLeft(c);
    if (left >= 0) lastRight = std::min(width, left + FColWidths[c] + GapX());
  }
  for (int32_t r = 0; r < FRowCount; ++r) {
    const int32_t top = RowTop(r);
    if (top >= 0) lastBottom = std::min(height, top + FRowHeights[r] + GapY());
  }
  if (GapX() > 0) {
    for (int32_t c = 0; c < FColCount; ++c) {
      const int32_t left = ColumnLeft(c);
      if (left < 0) continue;
      const int32_t x = left + FColWidths[c];
      if (x >= width) break;
      const bool fixedLines = FOptions & goFixedVertLine;
      const bool dataLines = FOptions & goVertLine;
      if (c < FFixedCols) {
        if (fixedLines) painter.fillRect(QRect(x, 0, 1, lastBottom), Qt::black);
        continue;
      }
      if (fixedLines) painter.fillRect(QRect(x, 0, 1, fixedHeight), Qt::black);
      if (dataLines) painter.fillRect(QRect(x, fixedHeight, 1, lastBottom - fixedHeight), ToQColor(clSilver));
    }
  }
  if (GapY() > 0) {
    for (int32_t r = 0; r < FRowCount; ++r) {
      const int32_t top = RowTop(r);
      if (top < 0) continue;
      const int32_t y = top + FRowHeights[r];
      if (y >= height) break;
      const bool fixedLines = FOptions & goFixedHorzLine;
      const bool dataLines = FOptions & goHorzLine;
      if (r < FFixedRows) {
        if (fixedLines) painter.fillRect(QRect(0, y, lastRight, 1), Qt::black);
        continue;
      }
      if (fixedLines) painter.fillRect(QRect(0, y, fixedWidth, 1), Qt::black);
      if (dataLines) painter.fillRect(QRect(fixedWidth, y, lastRight - fixedWidth, 1), ToQColor(clSilver));
    }
  }
}

void TNavoStringGrid::DrawGradient(QPainter& painter, TRect SpanRect, TRect PaintRect) {
  if (SpanRect.Top == SpanRect.Bottom) return;
  for (int32_t y = PaintRect.Top; y <= PaintRect.Bottom; ++y) {
    HorizontalLine(painter, PaintRect.Left, PaintRect.Right, y,
                   GradientLineColor(FFixedColor, y, SpanRect.Top, SpanRect.Bottom));
  }
}

void TNavoStringGrid::DrawCell(QPainter& painter, int32_t ACol, int32_t ARow, TRect ARect, bool selected) {
  TRect r = ARect;
  FCanvas.FontColor = clWindowText;
  const bool fixed = IsFixedCell(ACol, ARow, FFixedCols, FFixedRows, FOverrideRow0);
  TFontStyles style = StylesOf(FFont);
  if (fixed) style |= fsBold;
  const TNavoCellQuery query = QueryCell(ACol, ARow, "...", style);
  QFont font = WithStyles(FFont, query.FontStyle);
  const bool highlighted = IsHighlightedHeaderCell(ACol, ARow, FFixedCols, FFixedRows, FCol, FRow, FHighlightRow,
                                                   FHighlightCol);
  const TNavoCellType kind = query.CellType;
  if (kind == ctEmpty) {
    const TRect grown{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    painter.fillRect(ToQRect(grown), ToQColor(highlighted ? FHighlightColor : FColor));
    return;
  }
  std::string text = Cells(ACol, ARow);
  if (OnGetCellText) OnGetCellText(this, ACol, ARow, text);

  TColor textColor = FCanvas.FontColor;
  const bool fixedVertLines = FOptions & goFixedVertLine;
  if (fixed) {
    const TColor solid = highlighted ? FHighlightColor : FFixedColor;
    auto solidCell = [&](TRect cell) {
      painter.fillRect(ToQRect(cell), ToQColor(solid));
      if (!FCtl3D) return;
      HorizontalLine(painter, cell.Left, cell.Right, cell.Top, clWhite);
      HorizontalLine(painter, cell.Left, cell.Right, cell.Bottom - 1, clBlack);
    };
    if (FFixedRows > 1 && ARow < FFixedRows) {
      if (!fixedVertLines) r.Right += 1;
      TRect span = r;
      span.Top = RowTop(0);
      span.Bottom = RowTop(FFixedRows - 1) + FRowHeights[FFixedRows - 1];
      if (FUseGradient) {
        DrawGradient(painter, span, r);
      } else {
        solidCell(r);
      }
    } else if (FUseGradient) {
      DrawGradient(painter, r, r);
    } else {
      if (!fixedVertLines) r.Right += 1;
      solidCell(r);
    }
    textColor = highlighted ? FHighlightFontColor : FFixedFontColor;
  } else {
    // The open drop-down lies on its cell: around its rounded corners the cell shows the
    // list's own ground, as an editor's cell does, not the selection's colour.
    const bool underDropDown = FDropDownShown && ACol == FCol && ARow == FRow;
    const bool showSelected = selected && isEnabled() && !FHideSelection && !underDropDown;
    const bool needsEditRight = !showSelected && !underDropDown && query.CellColor == -1;
    const bool canEdit = needsEditRight ? CanEditCell(ACol, ARow) : true;
    const TColor background = underDropDown ? ComboColor(FColor)
                                            : DataCellBackground(kind, showSelected, query.CellColor, canEdit,
                                                                 FColor, FReadOnlyColor);
    if (showSelected) {
      textColor = clHighlightText;
      font = WithStyles(FFont, fsBold);
    } else if (kind == ctHeader) {
      r.Right += 1;
    }
    painter.fillRect(ToQRect(r), ToQColor(background));
    if (kind == ctHeader && !showSelected) {
      if (FCtl3D) HorizontalLine(painter, r.Left, r.Right + 1, r.Top, clWhite);
      HorizontalLine(painter, r.Left, r.Right + 1, r.Bottom - 1, clBlack);
    }
  }

  const TCellTextLayout layout = CellTextLayout(r, kind, query.CellAlign, FDefaultRowHeight, DropDownButtonWidth());
  if (kind == ctButtonEnabled || kind == ctButtonDisabled) {
    DrawCellButton(painter, kind, CellButtonRect(r, FDefaultRowHeight, query.CellAlign), query, ACol, ARow);
  } else if (kind == ctCheckBox || kind == ctCheckBoxGrayed) {
    DrawCellButton(painter, kind, CellButtonRect(r, FDefaultRowHeight, query.CellAlign), query, ACol, ARow);
  } else if (kind == ctDropDown || kind == ctDropDownGrayed) {
    DrawCellButton(painter, kind, CellDropDownRect(r, FDefaultRowHeight, DropDownButtonWidth()), query, ACol, ARow);
  }
  if (text.empty()) return;
  const QRect textRect = ToQRect(layout.TextRect);
  if (textRect.width() <= 0 || textRect.height() <= 0) return;
  painter.setFont(font);
  painter.setPen(ToQColor(textColor));
  painter.setClipRect(textRect);
  const QFontMetrics metrics(font);
  const QString elided = metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, textRect.width());
  painter.drawText(textRect, ToQtAlign(layout.Align) | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

void TNavoStringGrid::DrawCellButton(QPainter& painter, TNavoCellType kind, TRect button,
                                     const TNavoCellQuery& query, int32_t col, int32_t row) {
  QStyle* theme = style();
  if (kind == ctCheckBox || kind == ctCheckBoxGrayed) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = ToQRect(button);
    option.state = QStyle::State_None;
    if (kind == ctCheckBox) {
      option.state |= QStyle::State_Enabled | (query.Checked ? QStyle::State_On : QStyle::State_Off);
    } else {
      option.state |= QStyle::State_NoChange;
    }
    theme->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    return;
  }
  if (kind == ctDropDown || kind == ctDropDownGrayed) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = ToQRect(button);
    option.state = QStyle::State_Raised | (kind == ctDropDown ? QStyle::State_Enabled : QStyle::State_None);
    theme->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    QStyleOption arrow = option;
    arrow.rect = option.rect.adjusted(3, 3, -3, -3);
    theme->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    return;
  }
  // A push button, drawn in its normal state also when disabled.
  const TRect face{button.Left - 2, button.Top - 1, button.Right + 2, button.Bottom + 1};
  QStyleOptionButton option;
  option.initFrom(this);
  option.rect = ToQRect(face);
  option.state = QStyle::State_Enabled | QStyle::State_Raised;
  theme->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
  if (!query.BtnCaption.empty()) {
    painter.save();
    painter.setPen(ToQColor(clBtnText));
    painter.setFont(FFont);
    painter.drawText(ToQRect(face), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(query.BtnCaption));
    painter.restore();
  }
  if (!FImageList || !OnRequestImage) return;
  int32_t index = -1;
  OnRequestImage(this, col, row, index);
  if (index < 0 || index >= static_cast<int32_t>(FImageList->Images.size())) return;
  const QPixmap& image = FImageList->Images[index];
  const int32_t left = (face.Left + face.Right - image.width()) / 2;
  const int32_t top = (face.Top + face.Bottom - image.height()) / 2;
  if (kind == ctButtonEnabled) {
    painter.drawPixmap(left, top, image);
  } else {
    painter.drawPixmap(left, top, QIcon(image).pixmap(image.size(), QIcon::Disabled));
  }
}

}  // namespace navo
