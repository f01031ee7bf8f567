// The suite's radio group: radio buttons in columns under a caption drawn as a tab.
// Form translation gives it its caption and hint but leaves its items in English.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/captioned_group.h"
#include "controls/form_kit.h"  // TNotifyEvent

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace navo {

class TNavoRadioGroup : public TNavoCaptionedGroup {
  Q_OBJECT

 public:
  explicit TNavoRadioGroup(QWidget* parent = nullptr);
  ~TNavoRadioGroup() override;

  const std::vector<std::string>& Items() const { return FItems; }
  void SetItems(const std::vector<std::string>& items);
  int32_t ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int32_t index);
  int32_t Columns() const { return FColumns; }
  void SetColumns(int32_t columns);
  QRadioButton* Button(int32_t index) const;

  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ArrangeButtons();

  std::vector<std::string> FItems;
  std::vector<QRadioButton*> FButtons;  // children of this widget
  QButtonGroup* FGroup;
  QGridLayout* FLayout;
  int32_t FItemIndex = -1;
  int32_t FColumns = 1;
};

}  // namespace navo
