// The layout of every element: the style's font and page breaks around it, inline font
// changes, and the dispatch to what each kind of element does when drawn or measured.
#include <algorithm>
#include <optional>
#include <string>

#include "report/html_layout.h"

namespace navo {

namespace {

// The point size of a FONT-SIZE declaration ("8pt", "8"), kept to the font range.
std::optional<int32_t> StylePoints(std::string value) {
  for (char& c : value)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // The search restarts from the beginning after each removal until no PT is left, so "8pt"
  // becomes "8".
  for (size_t at = value.find("PT"); at != std::string::npos; at = value.find("PT")) value.erase(at, 2);
  const std::optional<int32_t> points = HTMLInteger(value);
  if (!points) return std::nullopt;
  return std::clamp(*points, TNavoHTML_FONT::kMinPointSize, TNavoHTML_FONT::kMaxPointSize);
}

}  // namespace

// True means that a font was pushed and the caller must pop it. That holds even when the size
// cannot be read, in which case the font stays as it was.
bool THTMLLayout::ApplyStyleFont(const TNavoHTMLObject& Element) {
  const std::optional<std::string> size = Element.StyleValue("FONT-SIZE");
  if (!size) return false;
  PushFont();
  if (const std::optional<int32_t> points = StylePoints(*size)) SetFontSize(*points);
  return true;
}

void THTMLLayout::Render(TNavoHTMLObject& Element) {
  const bool styled = Element.StyleObject() != nullptr;
  const bool pushed = styled && ApplyStyleFont(Element);
  // The break comes after the style's font is set, so NewPage carries that font to the new page.
  // At the top of the area there is no break, which avoids an empty page.
  if (styled && Element.StyleValue("PAGE-BREAK-BEFORE") && FCursor.Y > FMargin.Top) NewPage();
  RenderElement(Element);
  if (pushed) PopFont();
  // The font is popped first, so the page after the element starts with the surrounding font.
  if (styled && Element.StyleValue("PAGE-BREAK-AFTER") && FCursor.Y > FMargin.Top) NewPage();
}

// Uses the same style font as Render but leaves out the page breaks, because measuring must not
// move the cursor or add pages.
void THTMLLayout::Measure(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height) {
  const bool pushed = Element.StyleObject() != nullptr && ApplyStyleFont(Element);
  MeasureElement(Element, Width, Height);
  if (pushed) PopFont();
}

void THTMLLayout::RenderChildren(TNavoHTMLObject& Element) {
  for (int32_t i = 0; i < Element.ChildCount(); ++i) Render(*Element.Child(i));
}

// Children count as stacked, inline ones too: sizes of 100 by 40 and 60 by 40 give 100 by 80.
void THTMLLayout::MeasureChildren(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height) {
  Width = 0;
  Height = 0;
  for (int32_t i = 0; i < Element.ChildCount(); ++i) {
    int32_t w = 0, h = 0;
    Measure(*Element.Child(i), w, h);
    Width = std::max(Width, w);
    Height += h;
  }
}

// Turns a font element's size into points: a size in points is returned as it is, a level goes
// through the table, and a relative size first shifts the level of the current font. At 12 points
// the level is 3, so +1 gives level 4, which is 14 points.
int32_t THTMLLayout::FontPoints(const TNavoHTML_FONT& Font) const {
  if (Font.FSizeInPt) return Font.FSize;
  int32_t level = Font.FSize;
  if (Font.FRelative) {
    const int32_t current = FCurFontSize;
    const int32_t currentLevel = current <= 8    ? 1
                                 : current <= 10 ? 2
                                 : current <= 12 ? 3
                                 : current <= 14 ? 4
                                 : current <= 18 ? 5
                                 : current <= 24 ? 6
                                                 : 7;
    // The clamp keeps relative sizes within the table, so they never reach the two special cases
    // below.
    level = std::clamp(currentLevel + Font.FSize, 1, 7);
  }
  static constexpr int32_t kLevelPoints[] = {0, 8, 10, 12, 14, 18, 24, 36};
  if (level == 0) return FCurFontSize;
  if (level >= 1 && level <= 7) return kLevelPoints[level];
  // A number outside the levels is taken as points; SetFontSize brings it into the permitted
  // range.
  return level;
}

// Each branch that returns true has pushed exactly one font, which the caller must pop. Drawing
// and measuring differ: underline and colour are applied only when drawing.
bool THTMLLayout::ApplyInlineFont(const TNavoHTMLObject& Element, bool Drawing) {
  TCanvas& canvas = Canvas();
  if (dynamic_cast<const TNavoHTML_B*>(&Element)) {
    PushFont();
    canvas.Font.Style |= fsBold;
  } else if (dynamic_cast<const TNavoHTML_I*>(&Element)) {
    PushFont();
    canvas.Font.Style |= fsItalic;
  } else if (dynamic_cast<const TNavoHTML_U*>(&Element)) {
    if (!Drawing) return false;
    PushFont();
    canvas.Font.Style |= fsUnderline;
  } else if (dynamic_cast<const TNavoHTML_SUB*>(&Element) || dynamic_cast<const TNavoHTML_SUP*>(&Element)) {
    PushFont();
    // SetHeight leaves FCurFontSize alone, so a relative size inside still counts from the
    // surrounding text. Measuring keeps the full height and uses italics instead, which reserves
    // more room than the halved text takes.
    if (Drawing) canvas.Font.SetHeight(canvas.Font.Height() / 2);
    else canvas.Font.Style |= fsItalic;
  } else if (dynamic_cast<const TNavoHTML_TT*>(&Element) || dynamic_cast<const TNavoHTML_PRE*>(&Element)) {
    PushFont();
    SetFontName("Courier New");
  } else if (const auto* font = dynamic_cast<const TNavoHTML_FONT*>(&Element)) {
    PushFont();
    if (!font->FName.empty()) SetFontName(font->FName);
    // A size of 0 that is not in points leaves the size unchanged, just as a colour of -1 leaves
    // the colour.
    if (font->FSize != 0 || font->FSizeInPt) SetFontSize(FontPoints(*font));
    if (Drawing && font->FColor != -1) canvas.Font.Color = font->FColor;
  } else if (const auto* heading = dynamic_cast<const TNavoHTML_HEADER*>(&Element)) {
    static constexpr int32_t kHeadingPoints[] = {24, 18, 14, 12, 10, 8};
    PushFont();
    // FHeaderType indexes the table directly, so it must lie between 0 and 5; 0 is the largest
    // heading.
    SetFontSize(kHeadingPoints[heading->FHeaderType]);
    canvas.Font.Style |= fsBold;
  } else {
    return false;
  }
  return true;
}

// The casts are tried in order and the first match decides, so an object matching two of them is
// handled by the earlier one. What matches none is treated as inline: its font change, if it has
// one, surrounds its children.
void THTMLLayout::RenderElement(TNavoHTMLObject& Element) {
  if (auto* text = dynamic_cast<TNavoHTML_TEXT*>(&Element)) return RenderText(*text);
  if (auto* table = dynamic_cast<TNavoHTML_TABLE*>(&Element)) return RenderTable(*table);
  if (auto* row = dynamic_cast<TNavoHTML_TR*>(&Element)) return RenderRow(*row);
  if (auto* cell = dynamic_cast<TNavoHTML_TD*>(&Element)) return RenderCell(*cell);
  if (auto* image = dynamic_cast<TNavoHTML_IMG*>(&Element)) return RenderImage(*image);
  if (auto* rule = dynamic_cast<TNavoHTML_HR*>(&Element)) return RenderRule(*rule);
  if (dynamic_cast<TNavoHTML_SCRIPT*>(&Element)) return;
  if (auto* body = dynamic_cast<TNavoHTML_BODY*>(&Element)) {
    // Set without PushFont, because this is the base font that everything in the body starts from.
    SetFontName("Times New Roman");
    SetFontSize(8);
    Canvas().Font.Style = 0;
    Canvas().Font.Color = body->FTextColor;
    return RenderChildren(Element);
  }
  if (dynamic_cast<TNavoHTML_BR*>(&Element)) {
    if (Element.StyleValue("PAGE-BREAK-BEFORE") || Element.StyleValue("PAGE-BREAK-AFTER")) {
      // Render checks the same style around this call. Since each check needs the cursor below the
      // top, a break already made there is not repeated here.
      if (FCursor.Y > FMargin.Top) NewPage();
      return;
    }
    return NewLine();
  }
  if (dynamic_cast<TNavoHTML_DIV*>(&Element)) {
    EndLine();
    RenderChildren(Element);
    return EndLine();
  }
  if (dynamic_cast<TNavoHTML_P*>(&Element)) {
    EmptyLine();
    RenderChildren(Element);
    return EmptyLine();
  }
  if (dynamic_cast<TNavoHTML_CENTER*>(&Element)) {
    EndLine();
    // RenderImage reads this alignment; saving it lets nested elements return to the outer value.
    const TNavoHTMLAlignment saved = FObjectAlign;
    FObjectAlign = haCenter;
    RenderChildren(Element);
    FObjectAlign = saved;
    return;
  }
  if (dynamic_cast<TNavoHTML_BLOCKQUOTE*>(&Element)) return RenderBlockQuote(Element);
  if (dynamic_cast<TNavoHTML_HEADER*>(&Element)) {
    // Applied before EmptyLine, so the gap above is measured in the heading's font; PopFont
    // precedes the last NewLine, so the step below uses the surrounding font.
    ApplyInlineFont(Element, true);
    EmptyLine();
    RenderChildren(Element);
    EndLine();
    PopFont();
    NewLine();
    // Set last, because the children and a page break overwrite it; EmptyLine then adds no second
    // gap when a paragraph follows.
    FPrevRendered = &Element;
    return;
  }
  const bool sub = dynamic_cast<TNavoHTML_SUB*>(&Element) != nullptr;
  const bool pushed = ApplyInlineFont(Element, true);
  // Restoring the saved value instead of false keeps the text after a nested subscript lowered
  // within the outer one.
  const bool savedSub = FSubScript;
  if (sub) FSubScript = true;
  RenderChildren(Element);
  FSubScript = savedSub;
  if (pushed) PopFont();
}

void THTMLLayout::MeasureElement(TNavoHTMLObject& Element, int32_t& Width, int32_t& Height) {
  Width = 0;
  Height = 0;
  if (auto* text = dynamic_cast<TNavoHTML_TEXT*>(&Element)) return MeasureText(*text, Width, Height);
  if (auto* table = dynamic_cast<TNavoHTML_TABLE*>(&Element)) {
    // The table's sizes are already in printer pixels, unlike those from ImageSize, which are
    // scaled below.
    const THTMLTableLayout& layout = PrepareTable(*table);
    Width = layout.Width;
    Height = layout.Height;
    return;
  }
  if (auto* cell = dynamic_cast<TNavoHTML_TD*>(&Element)) return MeasureCell(*cell, FMargin.Right - FMargin.Left, Width, Height);
  if (auto* image = dynamic_cast<TNavoHTML_IMG*>(&Element)) {
    ImageSize(*image, Width, Height);
    Width = Scaled(Width);
    Height = Scaled(Height);
    return;
  }
  if (dynamic_cast<TNavoHTML_SCRIPT*>(&Element)) return;
  if (dynamic_cast<TNavoHTML_BR*>(&Element)) {
    // The same step that NewLine makes when the break is drawn.
    Height = Round(1.2 * TextHeight());
    return;
  }
  if (dynamic_cast<TNavoHTML_HR*>(&Element)) {
    Height = TextHeight();
    return;
  }
  const bool pushed = ApplyInlineFont(Element, false);
  MeasureChildren(Element, Width, Height);
  // Allows for the space above and below the block, in the font current here: at a text height of
  // 40 this adds 80.
  if (dynamic_cast<TNavoHTML_DIV*>(&Element) || dynamic_cast<TNavoHTML_P*>(&Element)) Height += 2 * TextHeight();
  if (pushed) PopFont();
}

}  // namespace navo
