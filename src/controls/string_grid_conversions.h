// Conversions the string grid's files share between the suite's types and Qt's.
#pragma once

#include <QFont>
#include <QRect>

#include "controls/control_types.h"
#include "platform/qt/qt_convert.h"
#include "platform/screen_types.h"

namespace navo::string_grid {

inline bool IsEmptyRect(TRect r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

inline TFontStyles StylesOf(const QFont& font) {
  TFontStyles styles = 0;
  if (font.bold()) styles |= fsBold;
  if (font.italic()) styles |= fsItalic;
  if (font.underline()) styles |= fsUnderline;
  if (font.strikeOut()) styles |= fsStrikeOut;
  return styles;
}

inline QFont WithStyles(QFont font, TFontStyles styles) {
  font.setBold(styles & fsBold);
  font.setItalic(styles & fsItalic);
  font.setUnderline(styles & fsUnderline);
  font.setStrikeOut(styles & fsStrikeOut);
  return font;
}

}  // namespace navo::string_grid
