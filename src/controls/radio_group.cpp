/*
 * Shows a list of texts as radio buttons with one chosen index, and draws frame and caption
 * itself. SetItems rebuilds the buttons and gives them their list position as id in the button
 * group, so the id a click reports is the item index. SetItemIndex brings the buttons in line with
 * a chosen index, and ArrangeButtons spreads them over the columns.
 */
#include "controls/radio_group.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPainter>
#include <QPolygon>
#include <QRadioButton>

#include "controls/control_types.h"
#include "platform/qt/event_guard.h"

namespace navo {

TNavoRadioGroup::TNavoRadioGroup(QWidget* parent)
    : TNavoCaptionedGroup(clBlack, {"Small Fonts", 7, true, clBlack}, parent),
      FGroup(new QButtonGroup(this)),
      FLayout(new QGridLayout(this)) {
  FGroup->setExclusive(true);
  // idClicked follows a user's click, not setChecked, so SetItemIndex changes the choice without
  // calling OnClick. The index is stored first, so that the handler reads the new one.
  connect(FGroup, &QButtonGroup::idClicked, this, GuardedHandler([this](int id) {
            FItemIndex = id;
            if (OnClick) OnClick(this);
          }));
}

TNavoRadioGroup::~TNavoRadioGroup() = default;

void TNavoRadioGroup::SetItems(const std::vector<std::string>& items) {
  for (QRadioButton* button : FButtons) {
    FGroup->removeButton(button);
    delete button;
  }
  FButtons.clear();
  FItems = items;
  for (size_t i = 0; i < FItems.size(); ++i) {
    auto* button = new QRadioButton(QString::fromStdString(FItems[i]), this);
    FGroup->addButton(button, static_cast<int>(i));
    FButtons.push_back(button);
  }
  // A choice that still exists in the new list is kept: index 2 survives a list of three items and
  // becomes -1 with two. The new buttons start unchecked, hence the call that follows.
  if (FItemIndex >= static_cast<int32_t>(FItems.size())) FItemIndex = -1;
  SetItemIndex(FItemIndex);
  ArrangeButtons();
}

void TNavoRadioGroup::SetItemIndex(int32_t index) {
  if (index < -1 || index >= static_cast<int32_t>(FButtons.size())) index = -1;
  FItemIndex = index;
  if (index >= 0) {
    FButtons[static_cast<size_t>(index)]->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while the buttons are cleared.
  FGroup->setExclusive(false);
  for (QRadioButton* button : FButtons) button->setChecked(false);
  FGroup->setExclusive(true);
}

void TNavoRadioGroup::SetColumns(int32_t columns) {
  // ArrangeButtons divides by the column count, so it must not fall below 1.
  columns = std::max(1, columns);
  if (columns == FColumns) return;
  FColumns = columns;
  ArrangeButtons();
}

QRadioButton* TNavoRadioGroup::Button(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(FButtons.size())) return nullptr;
  return FButtons[static_cast<size_t>(index)];
}

// Items fill the columns from the top down, one column after the other.
void TNavoRadioGroup::ArrangeButtons() {
  const int count = static_cast<int>(FButtons.size());
  // Rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 per column, filled 3, 3 and 1.
  const int perColumn = std::max(1, (count + FColumns - 1) / FColumns);
  for (int i = 0; i < count; ++i) FLayout->addWidget(FButtons[static_cast<size_t>(i)], i % perColumn, i / perColumn);
}

void TNavoRadioGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(ToQColor(clBtnShadow));
  painter.setBrush(palette().color(backgroundRole()));
  painter.drawRect(0, 0, width() - 1, height() - 1);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(ToQColor(clBtnFace));
  painter.drawRect(1, 1, width() - 3, height() - 3);

  const QFont font = PaintedCaptionFont();
  const QFontMetrics metrics(font);
  const int w = metrics.horizontalAdvance(title());
  const int h = metrics.height();
  painter.fillRect(QRect(QPoint(2, 2), QPoint(w + h + 2, h + 2)), ToQColor(FBackgroundcolor));

  // The caption box is a tab with a slanted edge, outlined with the rest of the group.
  const QPolygon outline({QPoint(2, h + 3), QPoint(2, height() - 2), QPoint(width() - 2, height() - 2),
                          QPoint(width() - 2, 2), QPoint(w + h + 4, 2), QPoint(w + 3, h + 3)});
  painter.setPen(ToQColor(clBtnHighlight));
  painter.drawPolygon(outline);

  painter.setFont(font);
  painter.setPen(ToQColor(FCaptionFont.Color));
  painter.drawText(5, 2 + metrics.ascent(), title());
}

}  // namespace navo
