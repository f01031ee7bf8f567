#include "controls/captioned_group.h"

#include <QFont>

#include "controls/form_kit.h"  // FormFont

namespace navo {

TNavoCaptionedGroup::TNavoCaptionedGroup(TColor background, const TNavoFontSpec& captionFont, QWidget* parent)
    : QGroupBox(parent), FBackgroundcolor(background), FCaptionFont(captionFont) {}

void TNavoCaptionedGroup::SetBackgroundColor(TColor value) {
  if (value == FBackgroundcolor) return;
  FBackgroundcolor = value;
  update();
}

void TNavoCaptionedGroup::SetCaptionFont(const TNavoFontSpec& value) {
  FCaptionFont = value;
  update();
}

QFont TNavoCaptionedGroup::PaintedCaptionFont() {
  CapCaptionFont(FCaptionFont);
  return FormFont(FCaptionFont.Name, FCaptionFont.Size, FCaptionFont.Bold);
}

}  // namespace navo
